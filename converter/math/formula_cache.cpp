#include "math/formula_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"
#include "math/pbm_picture.h"
#include "png_picture.h"
#include "writer.h"

namespace {

// The first line of every entry; a new format (or a change in how formulas
// are rendered) takes a new number, and the old entries are misses.
constexpr std::string_view kEntryMagic = "quillet formula cache 1\n";
// Entries are small (a formula's picture); a file larger than this is no entry.
constexpr off_t kLargestEntry = 16 << 20;
// A temporary entry file older than this (seconds) is no run's any more.
constexpr time_t kStaleTemporary = 3600;

// The folder of the cache: $XDG_CACHE_HOME/quillet where that is an absolute
// path, else $HOME/.cache/quillet; empty without an absolute HOME (the
// password database is not asked: the programs are linked statically, where
// its lookup would need the shared libraries after all).
std::string CacheFolderPath() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/quillet";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.cache/quillet";
}

// Makes the folder and those above it that are missing, for the owner only.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  mkdir(path.c_str(), 0700);
}

// Opens the cache folder at the first use; a folder that is a link, not the
// user's own or writable by others is not used, with a warning once.
int CacheFolder(Conversion& q) {
  FormulaCacheState& cache = q.math.cache;
  if (cache.checked) return cache.folder;
  cache.checked = true;
  cache.path = CacheFolderPath();
  if (cache.path.empty()) {
    warning(q, "neither XDG_CACHE_HOME nor HOME names a folder: formulas are not cached");
    return -1;
  }
  MakeFolders(cache.path);
  const int fd = open(cache.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  std::string problem;
  if (fd < 0) {
    problem = "it cannot be opened" + Reason(errno);
  } else if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
    problem = "it is not yours";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    problem = "others may write to it";
  }
  if (!problem.empty()) {
    if (fd >= 0) close(fd);
    warning(q, StrFormat("the formula cache %s is not used: %s", cache.path.c_str(), problem.c_str()));
    return -1;
  }
  cache.folder = fd;
  return fd;
}

void PutPart(std::string& key, std::string_view part) {
  key += std::to_string(part.size());
  key += ':';
  key.append(part.data(), part.size());
}

// Everything the picture depends on, each part preceded by its length, so
// that no two different formulas share a key whatever bytes their parts hold.
std::string CacheKey(const Conversion& q, const FormulaText& text) {
  std::string key;
  key.reserve(text.head.size() + text.source.size() + 256);
  PutPart(key, q.self->writer->pictures == &kModernPictures ? "png" : "wbitmap");
  PutPart(key, q.config.LaTeXingCommand);
  PutPart(key, q.config.PBMingCommand);
  PutPart(key, q.config.LaTeXingBatch);
  PutPart(key, q.config.PBMingBatch);
  PutPart(key, std::to_string(text.code));
  PutPart(key, text.size);
  PutPart(key, text.head);
  PutPart(key, text.source);
  return key;
}

// Two 64-bit FNV-1a sums with different seeds: the entry's file name.
std::string EntryName(const std::string& key) {
  uint64_t a = 14695981039346656037ULL, b = 0x9e3779b97f4a7c15ULL;
  for (unsigned char c : key) {
    a = (a ^ c) * 1099511628211ULL;
    b = (b ^ c) * 0x100000001b3ULL + 0x632be59bd9b4e019ULL;
  }
  return StrFormat("%016llx%016llx.entry", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
}

bool ReadAll(int fd, std::string& bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestEntry) return false;
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t n = read(fd, &bytes[have], bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    have += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A decimal length and its line end at `at`, which moves past them.
bool ReadLength(std::string_view bytes, size_t& at, size_t& value) {
  value = 0;
  const size_t start = at;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - start < 10) {
    value = value * 10 + static_cast<size_t>(bytes[at++] - '0');
  }
  return at > start && at < bytes.size() && bytes[at++] == '\n';
}

}  // namespace

FormulaCacheState::~FormulaCacheState() {
  if (folder >= 0) close(folder);
}

// An entry: the magic line, the lengths of key and picture on a line each,
// the key, the picture, and the CRC-32 of all before it in 8 hex digits.
std::string CacheEntryBytes(const std::string& key, const std::string& picture) {
  std::string bytes(kEntryMagic);
  bytes += std::to_string(key.size()) + "\n" + std::to_string(picture.size()) + "\n";
  bytes += key;
  bytes += picture;
  bytes += StrFormat("%08x", static_cast<unsigned>(PngCrc32(bytes)));
  return bytes;
}

bool ReadCacheEntry(const std::string& bytes, const std::string& key, std::string& picture) {
  const std::string_view all(bytes);
  if (all.substr(0, kEntryMagic.size()) != kEntryMagic) return false;
  size_t at = kEntryMagic.size(), key_size = 0, picture_size = 0;
  if (!ReadLength(all, at, key_size) || !ReadLength(all, at, picture_size)) return false;
  if (key_size != key.size() || all.size() - at != key_size + picture_size + 8) return false;
  const size_t end = at + key_size + picture_size;
  if (all.substr(at, key_size) != key) return false;
  if (StrFormat("%08x", static_cast<unsigned>(PngCrc32(all.substr(0, end)))) != all.substr(end)) return false;
  picture.assign(bytes, at + key_size, picture_size);
  return true;
}

bool FindCachedPicture(Conversion& q, const FormulaText& text, std::string& picture) {
  if (!q.FormulaCache) return false;
  const int folder = CacheFolder(q);
  if (folder < 0) return false;
  const std::string key = CacheKey(q, text);
  const std::string name = EntryName(key);
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  const bool read = ReadAll(fd, bytes);
  // Its time is its last use: the trimming drops what no run has needed longest.
  if (read) futimens(fd, nullptr);
  close(fd);
  if (!read || !ReadCacheEntry(bytes, key, picture)) {
    Trace(q, "\nFormula cache: entry %s is damaged or another formula's, ignored", name.c_str());
    return false;
  }
  return true;
}

void CachePicture(Conversion& q, const FormulaText& text, const std::string& picture) {
  if (!q.FormulaCache) return;
  const int folder = CacheFolder(q);
  if (folder < 0) return;
  const std::string key = CacheKey(q, text);
  const std::string name = EntryName(key);
  // A temporary name of this process alone; the rename puts the entry in
  // place whole, over any entry of the same name.
  const std::string temporary = StrFormat(".%s.%ld.%u.tmp", name.c_str(), static_cast<long>(getpid()),
                                          q.math.cache.temporaries++);
  const int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = WriteAll(fd, CacheEntryBytes(key, picture));
  const bool closed = close(fd) == 0;
  if (written && closed && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) {
    q.math.cache.written = true;
  } else {
    unlinkat(folder, temporary.c_str(), 0);
  }
}

void TrimFormulaCache(Conversion& q) {
  FormulaCacheState& cache = q.math.cache;
  if (!cache.written || cache.folder < 0) return;
  const int fd = openat(cache.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (dir == nullptr) {
    if (fd >= 0) close(fd);
    return;
  }
  struct Entry {
    struct timespec used;
    off_t size;
    std::string name;
  };
  std::vector<Entry> entries;
  long long total = 0;
  const time_t now = time(nullptr);
  for (const struct dirent* e = readdir(dir); e != nullptr; e = readdir(dir)) {
    const std::string_view name(e->d_name);
    const bool entry = name.size() > 6 && name.substr(name.size() - 6) == ".entry";
    const bool temporary = name.size() > 4 && name[0] == '.' && name.substr(name.size() - 4) == ".tmp";
    if (!entry && !temporary) continue;
    struct stat info {};
    if (fstatat(cache.folder, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    // What a run that was stopped while writing left behind.
    if (temporary) {
      if (info.st_mtim.tv_sec + kStaleTemporary < now) unlinkat(cache.folder, e->d_name, 0);
      continue;
    }
    entries.push_back({info.st_mtim, info.st_size, e->d_name});
    total += info.st_size;
  }
  closedir(dir);
  const long long limit = q.config.CacheLimit;
  if (total <= limit) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec : a.used.tv_nsec < b.used.tv_nsec;
  });
  for (const Entry& entry : entries) {
    if (total <= limit) break;
    if (unlinkat(cache.folder, entry.name.c_str(), 0) == 0) total -= entry.size;
  }
}
