/*
 * Turns the argument of a figure command into a bare file name, lists the paths where that file
 * may be, and tests a path found on disk. A caller takes the document's folder, walks the
 * candidates in order, stops at the first regular file and then asks whether it resolves inside
 * the folder. Only the last two steps touch the disk; the rest is string work.
 */
#include "figures/graphics_files.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

const std::vector<std::string>& DefaultGraphicsExtensions() {
  static const std::vector<std::string> kExtensions = {
      ".pdf", ".png", ".jpg", ".mps", ".jpeg", ".jbig2", ".jb2", ".PDF", ".PNG", ".JPG",
      ".JPEG", ".JBIG2", ".JB2", ".eps", ".EPS", ".ps"};
  return kExtensions;
}

std::string GraphicsFileName(const std::string& argument) {
  std::string name;
  for (const char c : argument) {
    if (c != '{' && c != '}' && c != '"') name += c;
  }
  const size_t first = name.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  const size_t last = name.find_last_not_of(" \t\n");
  return name.substr(first, last - first + 1);
}

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // Strictly longer, so a name that is nothing but ".png" has no ending and still gets the others
  // appended. Case counts: "a.Png" matches neither ".png" nor ".PNG".
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool HasExtension(const std::string& name, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (EndsWith(name, extension)) return true;
  }
  return false;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::vector<std::string> CandidatePaths(const std::string& folder, const std::string& name,
                                        const std::vector<std::string>& paths,
                                        const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  if (!HasExtension(name, extensions)) {
    for (const std::string& extension : extensions) names.push_back(name + extension);
  }
  names.push_back(name);
  std::vector<std::string> candidates;
  // Endings vary slowest: with folder "/d", path "figs/" and endings .pdf and .png, "a" gives
  // /d/a.pdf, /d/figs/a.pdf, /d/a.png, /d/figs/a.png, /d/a, /d/figs/a.
  for (const std::string& each : names) {
    if (!each.empty() && each[0] == '/') {
      candidates.push_back(each);
      continue;
    }
    candidates.push_back(Joined(folder, each));
    for (const std::string& path : paths) {
      if (path.empty()) continue;
      candidates.push_back(path[0] == '/' ? Joined(path, each) : Joined(folder, Joined(path, each)));
    }
  }
  return candidates;
}

std::string DocumentFolder(const std::string& main_file) {
  const size_t slash = main_file.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/x.tex" the cut below would leave an empty string, which Joined takes as no folder.
  if (slash == 0) return "/";
  return main_file.substr(0, slash);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool InsideFolder(const std::string& folder, const std::string& path, std::string& real) {
  char resolved_folder[PATH_MAX];
  char resolved_path[PATH_MAX];
  if (realpath(folder.c_str(), resolved_folder) == nullptr) return false;
  if (realpath(path.c_str(), resolved_path) == nullptr) return false;
  const std::string root(resolved_folder);
  const std::string file(resolved_path);
  // The closing slash keeps "/a/doc2/x.png" from passing as a file below "/a/doc".
  const std::string prefix = root == "/" ? root : root + "/";
  if (file.compare(0, prefix.size(), prefix) != 0) return false;
  real = file;
  return true;
}
