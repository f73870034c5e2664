#include "figures/graphics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bounded_read.h"
#include "conversion.h"
#include "core/dimensions.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/rtf_aside.h"
#include "figures/figure_rendering.h"
#include "figures/graphics_files.h"
#include "figures/graphics_options.h"
#include "hex_text.h"
#include "image_info.h"
#include "png_picture.h"
#include "twips.h"

namespace {

// No picture a word processor shows needs more than this.
constexpr size_t kLargestFigureFile = size_t{256} << 20;
// The space between the two columns of a two-column page (\colsx709).
constexpr int kColumnGap = 709;

// What a file holds, by its first bytes.
enum class FileKind { kImage, kPdf, kPostScript, kOther };

FileKind KindOf(const std::string& head) {
  if (head.compare(0, 4, "\x89PNG") == 0 || head.compare(0, 2, "\xff\xd8") == 0) return FileKind::kImage;
  if (head.compare(0, 5, "%PDF-") == 0) return FileKind::kPdf;
  if (head.compare(0, 2, "%!") == 0 || head.compare(0, 4, "\xc5\xd0\xd3\xc6") == 0) return FileKind::kPostScript;
  return FileKind::kOther;
}

bool ReadFile(const std::string& path, size_t limit, std::string& bytes, std::string& problem) {
  bytes.clear();
  const BoundedRead read = ReadFileBounded(
      path, limit, [&bytes](const char* data, size_t n) { bytes.append(data, n); },
      [&bytes](size_t n) { bytes.reserve(n); });
  if (read.status == BoundedRead::kComplete) return true;
  problem = read.status == BoundedRead::kTooLarge ? "the file is larger than 256 MiB" : "the file cannot be read";
  return false;
}

// The first bytes of a file, enough to tell its kind.
std::string HeadOf(const std::string& path) {
  char bytes[8];
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "";
  const size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  return std::string(bytes, n);
}

// The picture of PNG or JPEG bytes, with the size the file gives itself.
void PictureOfImage(const std::string& bytes, MadePicture& made) {
  std::string why;
  const std::optional<ImageInfo> info = ReadImageInfo(bytes, &why);
  if (!info) {
    made.problem = why;
    return;
  }
  // The file's pixels at its resolution, or at 72 dots per inch, as pdfTeX
  // takes a picture that gives none.
  made.ok = true;
  made.width = info->width / (info->dpi_x > 0 ? info->dpi_x : 72.0) * kTwipsPerInch;
  made.height = info->height / (info->dpi_y > 0 ? info->dpi_y : 72.0) * kTwipsPerInch;
  made.blip = StrFormat("%s\\picw%d\\pich%d", info->kind == ImageKind::kPng ? "\\pngblip" : "\\jpegblip",
                        info->width, info->height);
  made.hex.clear();
  AppendHexLines(made.hex, bytes, kPngHexBytesPerLine);
}

// Reads (or renders) the file at `path`, turned by `angle` where that is
// done by rendering.
MadePicture MakePicture(Conversion& q, const std::string& path, int page, int angle) {
  MadePicture made;
  const FileKind kind = KindOf(HeadOf(path));
  if (kind == FileKind::kOther) {
    made.problem = "it is no PNG, JPEG, PDF or PostScript file";
    return made;
  }
  if (kind == FileKind::kImage) {
    std::string bytes;
    if (ReadFile(path, kLargestFigureFile, bytes, made.problem)) PictureOfImage(bytes, made);
    return made;
  }
  std::string png;
  const FigureSource source = kind == FileKind::kPdf ? FigureSource::kPdf : FigureSource::kPostScript;
  if (!RenderFigure(q, path, source, page, angle, png, made.problem)) return made;
  PictureOfImage(png, made);
  made.turned = angle;
  if (!made.ok) made.problem = "Ghostscript's picture cannot be read: " + made.problem;
  return made;
}

// The text column's width: a picture is made no wider.
int ColumnWidth(const Conversion& q) {
  const bool across = !q.figures.floats.empty() && q.figures.floats.back().across_columns;
  if (q.cls.twocolumn == 1 && !across) return (q.cls.textwidth - kColumnGap) / 2;
  return q.cls.textwidth;
}

// One warning a figure name, however often the document shows it.
void Note(Conversion& q, const std::string& text, const std::string& name) {
  if (q.figures.named_missing.insert(name).second) warning(q, text, "figure not shown", name);
}

// The visible mark of a figure that cannot be shown.
void PutPlaceholder(Conversion& q, const std::string& name) {
  DoBeginparagraph(q);
  q.fRtf.put("[figure: " + RtfEscaped(name) + "]");
  q.ParDone = 0;
}

// Where a name was looked for, for the message: the document's folder and
// those of \graphicspath.
std::string Folders(const FigureState& f) {
  std::string folders = "the document's folder";
  for (size_t i = 0; i < f.graphics_path.size(); ++i) {
    folders += (i + 1 == f.graphics_path.size() ? " or " : ", ") + f.graphics_path[i];
  }
  return folders;
}

// The path of the file for `name`, or empty after the warning that says
// why there is none.
std::string FindFile(Conversion& q, const std::string& name) {
  const FigureState& f = q.figures;
  const std::string folder = DocumentFolder(q.TexPath);
  const std::vector<std::string> candidates = CandidatePaths(
      folder, name, f.graphics_path, f.extensions_declared ? f.extensions : DefaultGraphicsExtensions());
  const int line = static_cast<int>(q.linenumber);
  for (const std::string& candidate : candidates) {
    if (!IsRegularFile(candidate)) continue;
    std::string real;
    if (InsideFolder(folder, candidate, real)) return real;
    Note(q, StrFormat("figure %s at line %d: %s lies outside the document's folder, not read; shown as "
                      "[figure: %s]", name.c_str(), line, candidate.c_str(), name.c_str()), name);
    return "";
  }
  Note(q, StrFormat("figure %s at line %d not found in %s, shown as [figure: %s]", name.c_str(), line,
                    Folders(f).c_str(), name.c_str()), name);
  return "";
}

// One length of the options, or 0 (with a warning) when it cannot be measured.
int MeasuredLength(Conversion& q, const std::string& key, const std::string& value) {
  const Length length = TextLength(q, value);
  if (length.how == Length::kMeasured && length.twips > 0) return length.twips;
  warning(q, StrFormat("%s=%s of \\includegraphics at line %d cannot be measured, ignored", key.c_str(),
                       value.c_str(), static_cast<int>(q.linenumber)),
          "figure size not measured", key);
  return 0;
}

// The angle as a quarter turn; any other is reported and dropped.
int QuarterTurn(Conversion& q, const std::string& value) {
  char* end = nullptr;
  const double degrees = std::strtod(value.c_str(), &end);
  const long turn = std::lround(degrees);
  if (end != value.c_str() && std::fabs(degrees - turn) < 1e-6 && turn % 90 == 0) {
    return static_cast<int>(((turn % 360) + 360) % 360);
  }
  warning(q, StrFormat("angle=%s of \\includegraphics at line %d is no quarter turn, ignored", value.c_str(),
                       static_cast<int>(q.linenumber)),
          "figure angle not applied", value);
  return 0;
}

// The request of graphicx's options (and epsfig's, which share their
// names); the file name of epsfig's file= or figure= goes to `name`.
GraphicsRequest ReadRequest(Conversion& q, const std::string& options, std::string* name) {
  GraphicsRequest request;
  for (const auto& [key, value] : SplitKeyValues(options)) {
    if (key == "width") {
      request.width = MeasuredLength(q, key, value);
    } else if (key == "height" || key == "totalheight") {
      request.height = MeasuredLength(q, key, value);
    } else if (key == "scale") {
      request.scale = std::strtod(value.c_str(), nullptr);
    } else if (key == "keepaspectratio") {
      request.keep_aspect = value != "false";
    } else if (key == "angle" || key == "rotate") {
      request.angle = QuarterTurn(q, value);
      continue;
    } else if (key == "page") {
      request.page = std::max(1, std::atoi(value.c_str()));
    } else if ((key == "file" || key == "figure") && name != nullptr) {
      *name = value;
    }
    if (request.angle != 0 && (key == "width" || key == "height" || key == "totalheight" || key == "scale")) {
      request.size_after_angle = true;
    }
  }
  return request;
}

void PutPicture(Conversion& q, const MadePicture& made, const GraphicsRequest& request) {
  // A rendered figure is turned already: it is sized as the picture it is.
  GraphicsRequest asked = request;
  if (made.turned != 0) {
    asked.angle = 0;
    asked.size_after_angle = false;
  }
  const PictureSize size = SizePicture(made.width, made.height, asked, ColumnWidth(q));
  DoBeginparagraph(q);
  q.fRtf.put_pieces("{\\pict", made.blip.c_str(), "\\picwgoal", size.width, "\\pichgoal", size.height, "\n");
  q.fRtf.put(made.hex);
  q.fRtf.put('}');
  q.ParDone = 0;
}

void ShowFigure(Conversion& q, const std::string& argument, const GraphicsRequest& request) {
  const std::string name = GraphicsFileName(argument);
  if (name.empty()) {
    Note(q, StrFormat("\\includegraphics at line %d without a file name, shown as [figure: ]",
                      static_cast<int>(q.linenumber)), "");
    PutPlaceholder(q, name);
    return;
  }
  const std::string path = FindFile(q, name);
  if (path.empty()) {
    PutPlaceholder(q, name);
    return;
  }
  // A file is read (and rendered) once, however often it is shown.
  const std::string key = StrFormat("%s\n%d\n%d", path.c_str(), request.page, request.angle);
  auto found = q.figures.pictures.find(key);
  if (found == q.figures.pictures.end()) {
    found = q.figures.pictures.emplace(key, MakePicture(q, path, request.page, request.angle)).first;
    const MadePicture& made = found->second;
    if (made.ok && request.angle != 0 && made.turned == 0) {
      warning(q, StrFormat("angle=%d of figure %s at line %d not applied: only PDF and PostScript figures "
                           "are turned", request.angle, name.c_str(), static_cast<int>(q.linenumber)),
              "figure angle not applied", name);
    }
    if (!made.ok) {
      Note(q, StrFormat("figure %s at line %d cannot be shown (%s), shown as [figure: %s]", name.c_str(),
                        static_cast<int>(q.linenumber), made.problem.c_str(), name.c_str()), name);
    }
  }
  if (!found->second.ok) {
    PutPlaceholder(q, name);
    return;
  }
  PutPicture(q, found->second, request);
}

}  // namespace

void CmdIncludeGraphics(Conversion& q, int code) {
  std::string options;
  std::string name;
  if (code == kIncludeGraphics) {
    const int c = ReadRequired(q);
    if (c != '*') q.fTex.unget();
    GetOptParam(q, options, 1023);
    // The graphics package's bounding box, [llx,lly][urx,ury]: no size keys.
    std::string second;
    if (ReadRequired(q) == '[') {
      q.fTex.unget();
      GetOptParam(q, second, 1023);
      options.clear();
    } else {
      q.fTex.unget();
    }
    GetParam(q, name, 1023);
  } else if (code == kEpsfig) {
    GetParam(q, options, 1023);
  } else if (code == kEpsfbox) {
    std::string bounding_box;
    GetOptParam(q, bounding_box, 1023);
    GetParam(q, name, 1023);
  } else {
    return;
  }
  // In the preamble (a page head's logo) nothing is written: the file is
  // neither read nor rendered.
  if (q.bInDocument != 1) return;
  const GraphicsRequest request = ReadRequest(q, options, code == kEpsfig ? &name : nullptr);
  ShowFigure(q, name, request);
}

void CmdGraphicsPath(Conversion& q, int) {
  std::string argument;
  GetParam(q, argument, 4095);
  // {{figs/}{images/}}: each braced group one folder.
  q.figures.graphics_path.clear();
  std::string folder;
  int depth = 0;
  for (const char c : argument) {
    if (c == '{') {
      if (depth++ == 0) folder.clear();
      continue;
    }
    if (c == '}') {
      if (--depth == 0) q.figures.graphics_path.push_back(folder);
      continue;
    }
    if (depth > 0) folder += c;
  }
}

void CmdGraphicsExtensions(Conversion& q, int) {
  std::string argument;
  GetParam(q, argument, 1023);
  q.figures.extensions.clear();
  for (const auto& [extension, value] : SplitKeyValues(argument)) q.figures.extensions.push_back(extension);
  q.figures.extensions_declared = true;
}
