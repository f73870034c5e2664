#include "math/equations.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "characters/font_state.h"
#include "config/trust.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/verbatim.h"
#include "math/formulas.h"
#include "math/pbm_picture.h"
#include "math/shell_command.h"

namespace {

// What each rendering code puts around the source, where its source ends,
// and whether the document measures the depth of its box.
struct Frame {
  int code;
  const char* end_marker;
  bool measures_depth;
  bool after_dollar_run;  // reached from a run of $: the scanner has read one byte on
  const char* opening;    // after the line of the size command
  const char* closing;    // right after the source
};

// clang-format off
const Frame kFrames[] = {
  {kRenderInline,        "$",                  true,  true,  "\\setbox\\uuu=\\hbox{$",                "$}"},
  {kRenderDollarDisplay, "$$",                 false, true,  "$$",                                    "$$"},
  {kRenderDisplayMath,   "\\end{displaymath}", false, false, "$$",                                    "$$"},
  {kRenderMath,          "\\end{math}",        true,  false, "\\setbox\\uuu=\\hbox{$",                "$}"},
  {kRenderBrackets,      "\\]",                false, false, "\\[",                                   "\\]"},
  {kRenderPicture,       "\\end{picture}",     true,  false, "\\setbox\\uuu=\\vbox{\\begin{picture}", "\\end{picture}}"},
  {kRenderMusic,         "\\end{music}",       false, false, "\\begin{music}\n",                      "\\end{music}"},
};
// clang-format on

// The in-line frames set the material in a box; the document writes the
// box's depth to the depth file, then ships the box out.
constexpr const char* kWriteDepth = "\\immediate\\write\\zzz{\\the\\dp\\uuu}\\closeout\\zzz\\box\\uuu\\par";

const Frame* FrameFor(int code) {
  for (const Frame& f : kFrames) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

// TeX's largest dimension is just under 16384pt; a depth file that says more
// is no box depth.
constexpr double kLargestDepth = 16384;

EquationNames NamesFor(const std::string& dir, int n) {
  EquationNames names;
  names.TeXoutputNone = StrFormat("eqn-%d", n);
  names.TeXoutput = dir + "/" + names.TeXoutputNone;
  names.TeXoutputName = names.TeXoutput + ".tmp";
  names.TeXoutputLog = names.TeXoutput + ".log";
  names.TeXoutputAux = names.TeXoutput + ".aux";
  names.PBMname = names.TeXoutput + ".pbm";
  names.DepthName = names.TeXoutput + ".dat";
  return names;
}

// The files of one formula: the document, LaTeX's companions of it and every
// by-product that a pair of commands may leave under the formula's stem.
void RemoveFiles(const EquationNames& names) {
  DeleteFile(names.TeXoutputName, "");
  DeleteFile(names.TeXoutputLog, "");
  DeleteFile(names.TeXoutputAux, "");
  for (const char* suffix : {".pcx", ".ps", ".ppm", ".pgm", ".pbm", ".dvi", ".dat"}) {
    DeleteFile(names.TeXoutput, suffix);
  }
}

// Where the temporary files go: TMPDIR, or /tmp without it; a relative
// TMPDIR is taken from the starting directory.
std::string TempRoot(const CoreState& q) {
  const char* env = std::getenv("TMPDIR");
  std::string root = env != nullptr && *env != '\0' ? env : "/tmp";
  if (root[0] != '/' && !q.InitialDir.empty()) root = q.InitialDir + "/" + root;
  return root;
}

// A directory of this run's own inside TMPDIR, made at the first formula:
// only this run writes there, so no name in it can be planted or taken by
// another conversion.  The commands get it as their TMPDIR.
void MakeRunDirectory(Conversion& q) {
  if (!q.math.RunDir.empty()) return;
  const std::string root = TempRoot(q);
  std::string path = root + "/quillet-XXXXXX";
  if (mkdtemp(&path[0]) == nullptr) {
    error(q, StrFormat("Cannot create a temporary directory in %s", root.c_str()));
  }
  q.math.RunDir = path;
  q.math.KeepFiles = q.Debug != 0;
}

// A key without a command would run the file name itself as a command.
void CheckCommand(Conversion& q, const std::string& command, const char* key) {
  if (command.find_first_not_of(" \t") == std::string::npos) {
    error(q, StrFormat("config.cfg gives no command for the key %s: formulas cannot be rendered", key));
  }
}

void WriteToDocument(Conversion& q, const OutputBuffer& text) {
  const std::string_view bytes = text.bytes();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), q.math.fMathTeX);
}

// Copies the source up to its end marker and sets the input so that the
// scanner reads the marker next.  From a run of $ the scanner has read one
// byte past the run and gives one byte back itself after the opening.
void CopyFormulaSource(Conversion& q, OutputBuffer& doc, const Frame& frame) {
  if (frame.after_dollar_run) q.fTex.unget();
  OutVerbatim(q, doc, frame.end_marker, 0);
  size_t back = std::strlen(frame.end_marker) - (frame.after_dollar_run ? 1 : 0);
  while (back-- > 0) q.fTex.unget();
}

// Drops the open document, if any, with its files.
void AbandonEquation(Conversion& q) {
  if (q.math.OpenCode == 0) return;
  if (q.math.fMathTeX != nullptr) std::fclose(q.math.fMathTeX);
  q.math.fMathTeX = nullptr;
  RemoveFiles(q.math.names);
  q.math.OpenCode = 0;
}

// Runs one of the two commands on `name`; a non-zero status ends the run with
// `failure`, which formats the command line and the status.
void RunOrStop(Conversion& q, const std::string& command, const std::string& name,
               const char* failure) {
  const std::string line = command + " " + ShellQuote(name);
  if (q.Debug) Message(q, line);
  const int result = RunCommandLine(q, line, q.math.RunDir);
  Trace(q, StrFormat("\nresult is %d", result));
  if (result != 0) error(q, StrFormat(failure, line.c_str(), result));
}

}  // namespace

MathState::~MathState() {
  if (fMathTeX != nullptr) std::fclose(fMathTeX);
  if (RunDir.empty() || KeepFiles) return;
  if (OpenCode != 0) RemoveFiles(names);
  rmdir(RunDir.c_str());
}

void DeleteFile(const std::string& filename, const char* suffix) {
  unlink((filename + suffix).c_str());
}

void WriteEquationHead(Conversion& q, OutputBuffer& doc) {
  doc.put("\\documentclass");
  if (q.cls.PointSize == "11pt") doc.put("[11pt]");
  if (q.cls.PointSize == "12pt") doc.put("[12pt]");
  doc.put("{article}");
  for (const std::string& line : q.cls.UsePackages) {
    doc.put('\n');
    doc.put(line);
  }
  doc.put("\n\\begin{document}\n\\thispagestyle{empty}");
}

void WriteFrameOpening(Conversion& q, OutputBuffer& doc, int code) {
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return;
  if (frame->measures_depth) {
    doc.put("\n\\newbox\\uuu\n\\newwrite\\zzz\n\\immediate\\openout\\zzz=");
    doc.put(q.math.names.TeXoutputNone);
    doc.put(".dat");
  }
  const char* size = q.LatexSize[q.iEnvCount];
  doc.put('\n');
  doc.put(size != nullptr ? size : "\\normalsize");
  doc.put('\n');
  doc.put(frame->opening);
}

bool WriteFrameClosing(OutputBuffer& doc, int code) {
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return false;
  doc.put(frame->closing);
  if (frame->measures_depth) doc.put(kWriteDepth);
  doc.put("\n\\end{document}\n");
  return true;
}

void RunLaTeXing(Conversion& q) {
  RunOrStop(q, q.config.LaTeXingCommand, q.math.names.TeXoutputName,
            "LaTeXing procedure\n '%s'\n cannot be executed, result= %d");
}

int ReadDepth(Conversion& q) {
  const std::string& name = q.math.names.DepthName;
  std::string text;
  if (!ReadTextFile(name, text)) {
    error(q, StrFormat("Error opening output LaTeX data file %s", name.c_str()));
  }
  // TeX writes the depth in points with its unit, as 1.94444pt.
  char* end = nullptr;
  double depth = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) depth = 0;
  Trace(q, StrFormat("\nLine %d, Depth=%f", static_cast<int>(q.linenumber), depth));
  if (!(depth > 0)) return 0;
  if (depth > kLargestDepth) depth = kLargestDepth;
  return static_cast<int>(2 * (depth + 0.5));
}

void RunPBMing(Conversion& q) {
  RunOrStop(q, q.config.PBMingCommand, q.math.names.TeXoutputNone,
            "Conversion to PBM procedure '%s'\n cannot be executed, result %d");
}

void RemoveEquationFiles(Conversion& q) { RemoveFiles(q.math.names); }

void BeginLatexEquation(Conversion& q, int code) {
  Trace(q, StrFormat("\n BeginLatexEquation(%d), Environt=%d", code, q.environ_mode[q.iEnvCount]));
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return;
  CheckCommand(q, q.config.LaTeXingCommand, "latextmp");
  CheckCommand(q, q.config.PBMingCommand, "dvi2pbm");
  // Nothing of the formula is made before the commands are known to come
  // from a config.cfg that no one else could have written.
  RequireTrustedConfig(q);
  // Every document is closed before the next formula opens; should one be
  // left, it goes rather than leaking its file.
  AbandonEquation(q);
  MakeRunDirectory(q);
  q.math.names = NamesFor(q.math.RunDir, q.math.EqNumber);
  RemoveFiles(q.math.names);
  OpenMathTeX(q, q.math.names.TeXoutputName, &q.math.fMathTeX);
  q.math.OpenCode = code;

  OutputBuffer doc;
  WriteEquationHead(q, doc);
  WriteFrameOpening(q, doc, code);
  CopyFormulaSource(q, doc, *frame);
  WriteToDocument(q, doc);
}

void EndLatexEquation(Conversion& q, int code) {
  OutputBuffer closing;
  if (!WriteFrameClosing(closing, code)) {
    error(q, StrFormat("Illegal code to EndLatexEquation %d", code));
  }
  if (q.math.OpenCode != code) {
    AbandonEquation(q);
    return;
  }
  WriteToDocument(q, closing);
  CloseMath(q, &q.math.fMathTeX);

  RunLaTeXing(q);
  const int depth = FrameFor(code)->measures_depth ? ReadDepth(q) : 0;
  RestoreInitialDir(q);
  RunPBMing(q);
  RestoreInitialDir(q);
  PbmToRtf(q, q.fRtf, q.math.names.PBMname, depth);
  q.fRtf.put('}');
  q.ParDone = 0;

  if (!q.math.KeepFiles) RemoveFiles(q.math.names);
  q.math.OpenCode = 0;
}

void CmdFigure(Conversion& q, int code) {
  Trace(q, StrFormat("\n CmdFigure(%d), MathMode=%d, iEnvCount=%d", code, q.MathMode[q.iEnvCount],
                     q.iEnvCount));
  switch (code) {
    case kBeginFlag | kRenderPicture:
      PushEnvironment(q, kLevelPicture);
      ++q.math.EqNumber;
      CmdSetFont(q, 1);
      BeginLatexEquation(q, kRenderPicture);
      break;
    case kRenderPicture:
      EndLatexEquation(q, kRenderPicture);
      PopEnvironment(q, kLevelPicture);
      break;
    case kBeginFlag | kRenderMusic:
      PushEnvironment(q, kLevelMusic);
      BeginDisplayParagraph(q);
      BeginLatexEquation(q, kRenderMusic);
      break;
    case kRenderMusic:
      EndLatexEquation(q, kRenderMusic);
      DoParCmd(q);
      PopEnvironment(q, kLevelMusic);
      break;
    default:
      break;
  }
}
