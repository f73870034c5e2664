#include "math/equations.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "characters/font_state.h"
#include "config/trust.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/verbatim.h"
#include "external/command_runner.h"
#include "external/private_folder.h"
#include "macros/expansion.h"
#include "math/display_rows.h"
#include "math/formula_file.h"
#include "math/formula_batch.h"
#include "math/formula_cache.h"
#include "math/formula_store.h"
#include "math/formulas.h"
#include "math/pbm_picture.h"
#include "math/render_progress.h"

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
  bool amsmath;           // the frame is an amsmath environment
};

// clang-format off
const Frame kFrames[] = {
  {kRenderInline,        "$",                  true,  true,  "\\setbox\\uuu=\\hbox{$",                "$}",              false},
  {kRenderParen,         "\\)",                true,  false, "\\setbox\\uuu=\\hbox{$",                "$}",              false},
  {kRenderDollarDisplay, "$$",                 false, true,  "$$",                                    "$$",              false},
  {kRenderDisplayMath,   "\\end{displaymath}", false, false, "$$",                                    "$$",              false},
  {kRenderMath,          "\\end{math}",        true,  false, "\\setbox\\uuu=\\hbox{$",                "$}",              false},
  {kRenderBrackets,      "\\]",                false, false, "\\[",                                   "\\]",             false},
  {kRenderPicture,       "\\end{picture}",     true,  false, "\\setbox\\uuu=\\vbox{\\begin{picture}", "\\end{picture}}", false},
  {kRenderMusic,         "\\end{music}",       false, false, "\\begin{music}\n",                      "\\end{music}",    false},
  // The amsmath displays are typeset in their starred forms: the picture
  // shows no number of LaTeX's own counting.
  {kRenderAlign,         "\\end{align}",       false, false, "\\begin{align*}",     "\\end{align*}",     true},
  {kRenderAlignStar,     "\\end{align*}",      false, false, "\\begin{align*}",     "\\end{align*}",     true},
  {kRenderGather,        "\\end{gather}",      false, false, "\\begin{gather*}",    "\\end{gather*}",    true},
  {kRenderGatherStar,    "\\end{gather*}",     false, false, "\\begin{gather*}",    "\\end{gather*}",    true},
  {kRenderMultline,      "\\end{multline}",    false, false, "\\begin{multline*}",  "\\end{multline*}",  true},
  {kRenderMultlineStar,  "\\end{multline*}",   false, false, "\\begin{multline*}",  "\\end{multline*}",  true},
  {kRenderFlalign,       "\\end{flalign}",     false, false, "\\begin{flalign*}",   "\\end{flalign*}",   true},
  {kRenderFlalignStar,   "\\end{flalign*}",    false, false, "\\begin{flalign*}",   "\\end{flalign*}",   true},
  {kRenderEquationStar,  "\\end{equation*}",   false, false, "\\begin{equation*}",  "\\end{equation*}",  true},
  {kRenderEquation,      "\\end{equation}",    false, false, "\\begin{equation*}",  "\\end{equation*}",  true},
  {kRenderParen,         "\\)",                 true,  false, "\\setbox\\uuu=\\hbox{$",                "$}",              false},
  {kRenderEqnarray,      "\\end{eqnarray}",    false, false, "\\begin{eqnarray*}",  "\\end{eqnarray*}",  false},
  {kRenderEqnarrayStar,  "\\end{eqnarray*}",   false, false, "\\begin{eqnarray*}",  "\\end{eqnarray*}",  false},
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

// Under -k a formula that cannot be rendered comes out as text after this
// warning, where the exact rules end the run.
void NotRendered(Conversion& q, const std::string& problem, const std::string& file, int32_t line) {
  warning(q, StrFormat("%s not rendered (%s), converted as text", FormulaPlace(file, line).c_str(),
                       problem.c_str()),
          "formula not rendered", "render");
}

// The private folder, made at the first formula.  With `keep_going` (-k) a
// folder that cannot be made leaves the formula unrendered (false, after a
// warning).
bool MakeRunDirectory(Conversion& q, bool keep_going) {
  std::string problem;
  if (MakePrivateFolder(q, problem)) return true;
  if (!keep_going) error(q, problem);
  NotRendered(q, problem, q.latexname, q.linenumber);
  return false;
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

// Copies the source up to its end marker, the marker read too and given back.
std::string CopyPlainSource(Conversion& q, const Frame& frame) {
  OutputBuffer source;
  OutVerbatim(q, source, frame.end_marker, 0);
  size_t back = std::strlen(frame.end_marker) - (frame.after_dollar_run ? 1 : 0);
  while (back-- > 0) q.fTex.unget();
  return std::string(source.bytes());
}

// Copies the source up to its end marker and sets the input so that the
// scanner reads the marker next.  From a run of $ the scanner has read one
// byte past the run and gives one byte back itself after the opening.  A
// source copied ahead (ExpandedEndComes) is taken as it is.
std::string CopyFormulaSource(Conversion& q, const Frame& frame) {
  if (q.math.has_source_ahead) {
    q.math.has_source_ahead = false;
    return std::move(q.math.source_ahead);
  }
  if (frame.after_dollar_run) q.fTex.unget();
  // With macros of the document's own, the formula's document gets their
  // expansions, since it has none of their definitions.
  if (q.DocumentMacros) return CopyExpandedFormula(q, frame.end_marker);
  return CopyPlainSource(q, frame);
}

// Under -k with macros of the document's own, whose expansions may give the
// end marker: the source is copied now, as CopyFormulaSource copies it, and
// kept for the formula's opening.  When the input runs out first, it goes
// back to where it stood and the end does not come.  (A formula begun in a
// text pushed by an expansion cannot be gone back to once that text is read:
// it keeps what it read and ends the run, as under the exact rules.)
bool ExpandedEndComes(Conversion& q, const Frame& frame) {
  if (frame.after_dollar_run) q.fTex.unget();
  const InputSource::Mark start = q.fTex.mark();
  const int32_t line = q.linenumber;
  bool ran_out = false;
  std::string copy = CopyExpandedFormula(q, frame.end_marker, &ran_out);
  if (!ran_out) {
    q.math.source_ahead = std::move(copy);
    q.math.source_ahead_line = line;
    q.math.has_source_ahead = true;
    return true;
  }
  if (!q.fTex.rewind(start)) numerror(q, 1);
  q.linenumber = line;
  if (frame.after_dollar_run) q.fTex.get();
  return false;
}

// Forgets the open formula; a document written for it goes with its files.
void DropOpenFormula(Conversion& q) {
  if (q.math.fMathTeX != nullptr) std::fclose(q.math.fMathTeX);
  q.math.fMathTeX = nullptr;
  if (q.math.FilesInUse) RemoveEquationFiles(q.math.names);
  q.math.FilesInUse = false;
  q.math.OpenCode = 0;
  q.math.open_repeats = kNoFormula;
  q.math.open_unrendered = false;
}

// Creates the document of q.math.names and writes it up to and including
// the source.  A document that cannot be created ends the run; with
// `keep_going` (-k) it gives false (the reason in `problem`).
bool StartDocument(Conversion& q, const FormulaText& text, std::string& problem, bool keep_going) {
  RemoveEquationFiles(q.math.names);
  if (!keep_going) {
    OpenMathTeX(q, q.math.names.TeXoutputName, &q.math.fMathTeX);
  } else if (!CreateMathTeX(q.math.names.TeXoutputName, &q.math.fMathTeX)) {
    problem = StrFormat("Error opening Math-TeX-file %s%s", q.math.names.TeXoutputName.c_str(),
                        Reason(errno).c_str());
    return false;
  }
  q.math.FilesInUse = true;
  OutputBuffer doc;
  WriteEquationHead(q, doc, text.code);
  if (MeasuresDepth(text.code)) WriteDepthPreamble(doc, q.math.names.TeXoutputNone);
  WriteFrameOpening(doc, text.code, text.size);
  doc.put(text.source);
  WriteToDocument(q, doc);
  return true;
}

// Writes the frame's closing and the end of the document, and closes it.
void FinishDocument(Conversion& q, int code) {
  OutputBuffer closing;
  WriteFrameClosing(closing, code);
  if (MeasuresDepth(code)) closing.put(kWriteDepth);
  closing.put("\n\\end{document}\n");
  WriteToDocument(q, closing);
  CloseMath(q, &q.math.fMathTeX);
}

// One of the two commands of a formula: its name in messages and the
// message of its failure, which formats the command line and the status.
// One line each: what LaTeX itself said stands on the lines before, and the
// formula's place follows.
struct FormulaStep {
  const char* name;
  const char* failure;
};
constexpr FormulaStep kLaTeXing = {"LaTeXing procedure", "LaTeXing procedure '%s' cannot be executed, result= %d"};
constexpr FormulaStep kPBMing = {"Conversion to PBM procedure",
                                 "Conversion to PBM procedure '%s' cannot be executed, result %d"};

// What went wrong in a step, empty when nothing did.
std::string StepProblem(const FormulaStep& step, const std::string& line, const CommandOutcome& outcome,
                        int limit) {
  if (outcome.timed_out) {
    return StrFormat("%s '%s' was stopped after %d seconds (config.cfg timelimit)", step.name, line.c_str(),
                     limit);
  }
  return outcome.status == 0 ? "" : StrFormat(step.failure, line.c_str(), outcome.status);
}

// Under -k: one step on `name` within the limit of one formula; a failure
// given as its message.
std::string RunKeepingGoing(Conversion& q, const std::string& command, const std::string& name,
                            const FormulaStep& step) {
  std::string line;
  const CommandOutcome outcome = RunFormulaCommand(q, command, name, q.config.TimeLimit, line);
  return StepProblem(step, line, outcome, q.config.TimeLimit);
}

// Under -k: the steps of RenderDocument, each checked; what went wrong is
// returned (empty: `picture` holds the picture).
std::string RenderKeepingGoing(Conversion& q, int code, int32_t line, OutputBuffer& picture) {
  const EquationNames& names = q.math.names;
  std::string problem = RunKeepingGoing(q, q.config.LaTeXingCommand, names.TeXoutputName, kLaTeXing);
  int depth = 0;
  if (problem.empty() && MeasuresDepth(code)) {
    std::string text;
    const BoundedRead read = ReadTextFileWithin(names.DepthName, text);
    if (read.status == BoundedRead::kComplete) {
      depth = DepthInHalfPoints(q, text, line);
    } else {
      problem = StrFormat("Error opening output LaTeX data file %s%s", names.DepthName.c_str(),
                          Reason(read.error).c_str());
    }
  }
  RestoreInitialDir(q);
  if (problem.empty()) problem = RunKeepingGoing(q, q.config.PBMingCommand, names.TeXoutputNone, kPBMing);
  RestoreInitialDir(q);
  if (problem.empty()) problem = PbmProblem(q, names.PBMname);
  if (problem.empty()) PbmToRtf(q, picture, names.PBMname, depth);
  return problem;
}

// Runs both commands on the finished document and gives its picture, the
// group closed; the files go afterwards.  With `keep_going` (-k) a step
// that fails gives false, its reason in `problem`.
bool RenderDocument(Conversion& q, int code, const std::string& file, int32_t line, std::string& result,
                    std::string& problem, bool keep_going) {
  OutputBuffer picture;
  // A fatal message of a step names the formula, wherever the input stands.
  ErrorContext context(q, FormulaPlace(file, line));
  if (keep_going) {
    problem = RenderKeepingGoing(q, code, line, picture);
  } else {
    RunLaTeXing(q, line);
    const int depth = MeasuresDepth(code) ? ReadDepth(q, line) : 0;
    RestoreInitialDir(q);
    RunPBMing(q, line);
    RestoreInitialDir(q);
    PbmToRtf(q, picture, q.math.names.PBMname, depth);
  }
  picture.put('}');
  if (!q.external.KeepFiles) RemoveEquationFiles(q.math.names);
  q.math.FilesInUse = false;
  result = std::string(picture.bytes());
  return problem.empty();
}

// Under -k, in place of the picture of a formula that cannot be rendered
// when the RTF is written out (under -j): its source as text.
std::string SourceAsText(const std::string& source) {
  std::string text = "{";
  for (char c : source) {
    if (c == '\\' || c == '{' || c == '}') text += '\\';
    text += c == '\n' ? ' ' : c;
  }
  return text + "}";
}

std::string FormulaStem(int number) { return StrFormat("eqn-%d", number); }

// What the formula of `frame` with `source` makes its document of: the head
// and size command in force, and the source (an amsmath frame's without
// its labels, which the converter sets itself).
FormulaText FormulaTextOf(Conversion& q, const Frame& frame, std::string source) {
  FormulaText text;
  text.code = frame.code;
  OutputBuffer head;
  WriteEquationHead(q, head, frame.code);
  text.head = std::string(head.bytes());
  const char* size = q.LatexSize[q.iEnvCount];
  text.size = size != nullptr ? size : "\\normalsize";
  text.source = frame.amsmath ? WithoutLabels(source) : std::move(source);
  return text;
}

bool HasCommand(const std::string& command) { return command.find_first_not_of(" \t") != std::string::npos; }

// Runs one of the two commands on `name` for the formula closed at
// `formula_line`; a non-zero status ends the run with the step's failure, a
// command stopped at the time limit with a message naming the formula's line.
void RunOrStop(Conversion& q, const FormulaStep& step, const std::string& command, const std::string& name,
               int32_t formula_line) {
  std::string line;
  const CommandOutcome outcome = RunFormulaCommand(q, command, name, q.config.TimeLimit, line);
  const std::string problem = StepProblem(step, line, outcome, q.config.TimeLimit);
  if (problem.empty()) return;
  if (outcome.timed_out) {
    error(q, StrFormat("%s: the formula at line %d cannot be rendered", problem.c_str(),
                       static_cast<int>(formula_line)));
  }
  error(q, problem);
}

// A formula that an earlier run rendered: kept as a formula met before, so
// that its closing writes the picture as a repeat's; kNoFormula for none.
size_t FromCache(Conversion& q, const FormulaText& text) {
  std::string picture;
  if (!FindCachedPicture(q, text, picture)) return kNoFormula;
  const size_t index = AddFormula(q, text, q.math.EqNumber, q.linenumber);
  RenderedFormula& formula = q.math.formulas[index];
  formula.picture = std::move(picture);
  formula.rendered = formula.from_cache = true;
  return index;
}

}  // namespace

std::string FormulaPlace(const std::string& file, int32_t line) {
  return StrFormat("formula at line %d of %s", static_cast<int>(line), file.c_str());
}

MathState::~MathState() {
  if (fMathTeX != nullptr) std::fclose(fMathTeX);
}

void DeleteFile(const std::string& filename, const char* suffix) {
  unlink((filename + suffix).c_str());
}

EquationNames NamesFor(const std::string& dir, const std::string& stem) {
  EquationNames names;
  names.TeXoutputNone = stem;
  names.TeXoutput = dir + "/" + stem;
  names.TeXoutputName = names.TeXoutput + ".tmp";
  names.TeXoutputLog = names.TeXoutput + ".log";
  names.TeXoutputAux = names.TeXoutput + ".aux";
  names.PBMname = names.TeXoutput + ".pbm";
  names.DepthName = names.TeXoutput + ".dat";
  return names;
}

void RemoveEquationFiles(const EquationNames& names) {
  DeleteFile(names.TeXoutputName, "");
  DeleteFile(names.TeXoutputLog, "");
  DeleteFile(names.TeXoutputAux, "");
  for (const char* suffix : {".pcx", ".ps", ".ppm", ".pgm", ".pbm", ".dvi", ".dat"}) {
    DeleteFile(names.TeXoutput, suffix);
  }
}

void WriteEquationHead(Conversion& q, OutputBuffer& doc, int code) {
  doc.put("\\documentclass");
  if (q.cls.PointSize == "11pt") doc.put("[11pt]");
  if (q.cls.PointSize == "12pt") doc.put("[12pt]");
  doc.put("{article}");
  for (const std::string& line : q.cls.UsePackages) {
    doc.put('\n');
    doc.put(line);
  }
  const Frame* frame = FrameFor(code);
  if (frame != nullptr && frame->amsmath) doc.put("\n\\usepackage{amsmath}");
  doc.put("\n\\begin{document}\n\\thispagestyle{empty}");
}

void WriteDepthPreamble(OutputBuffer& doc, const std::string& stem) {
  doc.put("\n\\newbox\\uuu\n\\newwrite\\zzz\n\\immediate\\openout\\zzz=");
  doc.put(stem);
  doc.put(".dat");
}

void WriteFrameOpening(OutputBuffer& doc, int code, const std::string& size) {
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return;
  doc.put('\n');
  doc.put(size);
  doc.put('\n');
  doc.put(frame->opening);
}

bool WriteFrameClosing(OutputBuffer& doc, int code) {
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return false;
  doc.put(frame->closing);
  return true;
}

bool MeasuresDepth(int code) {
  const Frame* frame = FrameFor(code);
  return frame != nullptr && frame->measures_depth;
}

RunningCommand StartFormulaCommand(Conversion& q, const std::string& command, const std::string& name,
                                   int time_limit, std::string& line) {
  line = command + " " + ShellQuote(name);
  if (q.Debug) Message(q, line);
  ExternalCommand run;
  run.line = line;
  run.time_limit = time_limit;
  // A formula's document reads and writes only where TeX finds its own files
  // and below the folder it runs in: no absolute name, no "..", no dot file.
  run.environment = {"openin_any=p", "openout_any=p"};
  return StartExternalCommand(q, run);
}

CommandOutcome FinishFormulaCommand(Conversion& q, RunningCommand& command) {
  const CommandOutcome outcome = FinishCommand(command);
  Trace(q, "\nresult is %d", outcome.status);
  return outcome;
}

CommandOutcome RunFormulaCommand(Conversion& q, const std::string& command, const std::string& name,
                                 int time_limit, std::string& line) {
  RunningCommand running = StartFormulaCommand(q, command, name, time_limit, line);
  std::vector<RunningCommand*> one{&running};
  AwaitAnyCommand(one);
  return FinishFormulaCommand(q, running);
}

void RunLaTeXing(Conversion& q, int32_t formula_line) {
  RunOrStop(q, kLaTeXing, q.config.LaTeXingCommand, q.math.names.TeXoutputName, formula_line);
}

int ReadDepth(Conversion& q, int32_t line) {
  const std::string& name = q.math.names.DepthName;
  std::string text;
  const BoundedRead read = ReadTextFileWithin(name, text);
  if (read.status != BoundedRead::kComplete) {
    error(q, StrFormat("Error opening output LaTeX data file %s%s", name.c_str(), Reason(read.error).c_str()));
  }
  return DepthInHalfPoints(q, text, line);
}

int DepthInHalfPoints(Conversion& q, const std::string& text, int32_t line) {
  char* end = nullptr;
  double depth = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) depth = 0;
  Trace(q, "\nLine %d, Depth=%f", static_cast<int>(line), depth);
  if (!(depth > 0)) return 0;
  if (depth > kLargestDepth) depth = kLargestDepth;
  return static_cast<int>(2 * (depth + 0.5));
}

void RunPBMing(Conversion& q, int32_t formula_line) {
  RunOrStop(q, kPBMing, q.config.PBMingCommand, q.math.names.TeXoutputNone, formula_line);
}

void RenderOneFormula(Conversion& q, RenderedFormula& formula) {
  q.math.names = NamesFor(q.external.RunDir, FormulaStem(formula.number));
  std::string problem;
  if (StartDocument(q, formula.text, problem, q.KeepGoing)) {
    FinishDocument(q, formula.text.code);
    RenderDocument(q, formula.text.code, formula.file, formula.line, formula.picture, problem, q.KeepGoing);
  }
  if (!problem.empty()) {
    NotRendered(q, problem, formula.file, formula.line);
    formula.picture = SourceAsText(formula.text.source);
  } else {
    CachePicture(q, formula.text, formula.picture);
  }
  formula.rendered = true;
}

const char* EndMarkerOf(int code) {
  const Frame* frame = FrameFor(code);
  return frame == nullptr ? nullptr : frame->end_marker;
}

bool ReadsPastItsOpening(int code) {
  const Frame* frame = FrameFor(code);
  return frame != nullptr && frame->after_dollar_run;
}

bool EndOfFormulaComes(Conversion& q, int code) {
  const Frame* frame = FrameFor(code);
  if (!q.KeepGoing || frame == nullptr || q.fTex.depth() != 0) return true;
  const std::string_view text(q.fTex.text());
  // After a run of $ the byte read past the run is the formula's first.
  const size_t position = q.fTex.position();
  const size_t from = frame->after_dollar_run && position > 0 ? position - 1 : position;
  MathState::MissingMarker& missing = q.math.missing_marker;
  if (missing.marker == frame->end_marker && missing.text == text.data() && missing.size == text.size() &&
      from >= missing.from) {
    return false;
  }
  if (text.find(frame->end_marker, from) != std::string_view::npos) return true;
  // A macro of the document's own may still give the marker.
  if (q.DocumentMacros) return ExpandedEndComes(q, *frame);
  missing = {frame->end_marker, text.data(), text.size(), from};
  return false;
}

bool CanRenderFormulas(Conversion& q) {
  return HasCommand(q.config.LaTeXingCommand) && HasCommand(q.config.PBMingCommand) && ConfigTrusted(q);
}

bool RenderPictureOf(Conversion& q, int code, const std::string& source, int32_t line, std::string& picture,
                     std::string& problem) {
  const Frame* frame = FrameFor(code);
  if (frame == nullptr || !MakeRunDirectory(q, true)) {
    problem = "no document";
    return false;
  }
  FormulaText text = FormulaTextOf(q, *frame, source);
  const size_t known = FindFormula(q, text);
  if (known != kNoFormula && q.math.formulas[known].rendered) {
    picture = q.math.formulas[known].picture;
    return true;
  }
  if (known == kNoFormula && FindCachedPicture(q, text, picture)) {
    RenderedFormula& formula = q.math.formulas[AddFormula(q, text, q.math.EqNumber, line)];
    formula.picture = picture;
    formula.rendered = formula.from_cache = true;
    return true;
  }
  q.math.names = NamesFor(q.external.RunDir, FormulaStem(q.math.EqNumber));
  if (!StartDocument(q, text, problem, true)) return false;
  FinishDocument(q, code);
  const bool rendered = RenderDocument(q, code, q.latexname, line, picture, problem, true);
  CountRenderedFormula(q);
  if (!rendered) return false;
  RenderedFormula& formula = q.math.formulas[AddFormula(q, text, q.math.EqNumber, line)];
  formula.picture = picture;
  formula.rendered = true;
  CachePicture(q, text, picture);
  return true;
}

void BeginLatexEquation(Conversion& q, int code) {
  Trace(q, "\n BeginLatexEquation(%d), Environt=%d", code, q.environ_mode[q.iEnvCount]);
  const Frame* frame = FrameFor(code);
  if (frame == nullptr) return;
  CheckCommand(q, q.config.LaTeXingCommand, "latextmp");
  CheckCommand(q, q.config.PBMingCommand, "dvi2pbm");
  // Nothing of the formula is made before the commands are known to come
  // from a config.cfg that no one else could have written.
  RequireTrustedConfig(q);
  // Every formula is closed before the next one opens; should one be left,
  // it goes rather than leaking its file.
  DropOpenFormula(q);
  if (!MakeRunDirectory(q, q.KeepGoing)) {
    // The formula is read as text; a source copied ahead is that text.
    if (q.math.has_source_ahead) {
      q.math.has_source_ahead = false;
      ConvertString(q, q.math.source_ahead, q.math.source_ahead_line);
    }
    return;
  }

  FormulaText& text = q.math.open;
  q.math.open_line = q.linenumber;
  text = FormulaTextOf(q, *frame, CopyFormulaSource(q, *frame));
  q.math.OpenCode = code;
  q.math.open_repeats = FindFormula(q, text);
  if (q.math.open_repeats == kNoFormula) q.math.open_repeats = FromCache(q, text);
  // A formula met before, or one that waits for the batch, needs no document now.
  if (q.math.open_repeats != kNoFormula || JoinsBatch(q, text)) return;
  q.math.names = NamesFor(q.external.RunDir, FormulaStem(q.math.EqNumber));
  std::string problem;
  if (!StartDocument(q, text, problem, q.KeepGoing)) {
    NotRendered(q, problem, q.latexname, q.linenumber);
    q.math.open_unrendered = true;
  }
}

void EndLatexEquation(Conversion& q, int code) {
  if (FrameFor(code) == nullptr) error(q, StrFormat("Illegal code to EndLatexEquation %d", code));
  if (q.math.OpenCode != code) {
    DropOpenFormula(q);
    return;
  }
  std::string problem;
  if (q.math.open_unrendered) {
    problem = "no document";  // told when its document could not be made
  } else if (q.math.open_repeats != kNoFormula) {
    WriteRepeatedFormula(q, q.math.open_repeats);
  } else if (!q.math.FilesInUse) {
    QueueForBatch(q, AddFormula(q, q.math.open, q.math.EqNumber, q.linenumber));
  } else {
    FinishDocument(q, code);
    std::string picture;
    const bool rendered = RenderDocument(q, code, q.latexname, q.linenumber, picture, problem, q.KeepGoing);
    CountRenderedFormula(q);
    if (rendered) {
      RenderedFormula& formula = q.math.formulas[AddFormula(q, q.math.open, q.math.EqNumber, q.linenumber)];
      formula.picture = picture;
      formula.rendered = true;
      CachePicture(q, formula.text, formula.picture);
      q.fRtf.put(formula.picture);
    } else {
      NotRendered(q, problem, q.latexname, q.linenumber);
    }
  }
  q.ParDone = 0;
  q.math.OpenCode = 0;
  q.math.open_repeats = kNoFormula;
  q.math.open_unrendered = false;
  // Under -k a formula that could not be rendered is converted as text, as
  // without -m and -M; it is not kept, so that one coming again is tried anew.
  // Its lines are those of the input, where the author looks for them.
  if (!problem.empty()) ConvertString(q, q.math.open.source, q.math.open_line);
}

void CmdFigure(Conversion& q, int code) {
  Trace(q, "\n CmdFigure(%d), MathMode=%d, iEnvCount=%d", code, q.MathMode[q.iEnvCount],
                     q.iEnvCount);
  switch (code) {
    case kBeginFlag | kRenderPicture:
      // Under -k a picture whose end never comes is read as text, as a
      // formula is (EndOfFormulaComes): its source would be the rest of the
      // document.
      if (!EndOfFormulaComes(q, kRenderPicture)) {
        warning(q, StrFormat("picture at line %d of %s has no \\end{picture} before the end of the input: "
                             "read as text",
                             static_cast<int>(q.linenumber), q.latexname.c_str()),
                "formula not closed", "picture");
        break;
      }
      PushEnvironment(q, kLevelPicture);
      ++q.math.EqNumber;
      CmdSetFont(q, kFontRoman);
      BeginLatexEquation(q, kRenderPicture);
      break;
    case kRenderPicture:
      EndLatexEquation(q, kRenderPicture);
      PopEnvironment(q, kLevelPicture);
      break;
    case kBeginFlag | kRenderMusic:
      if (!EndOfFormulaComes(q, kRenderMusic)) {
        warning(q, StrFormat("music at line %d of %s has no \\end{music} before the end of the input: "
                             "read as text",
                             static_cast<int>(q.linenumber), q.latexname.c_str()),
                "formula not closed", "music");
        break;
      }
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
