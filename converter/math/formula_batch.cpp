#include "math/formula_batch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "conversion.h"
#include "core/files.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"
#include "math/equations.h"
#include "math/formula_file.h"
#include "math/pbm_picture.h"
#include "math/render_progress.h"
#include "pbm_reader.h"

namespace {

// The batch document is <dir>/eqn-batch.tmp; its pages become
// <dir>/eqn-batch-1.pbm, eqn-batch-2.pbm and on.
constexpr const char* kBatchStem = "eqn-batch";

// A page bitmap at 300 dots per inch takes about a megabyte, and all of a
// batch's pages are there at once: a document with more formulas than this
// is rendered in batches of this many, eqn-batch, eqn-batch2 and on, so
// that TMPDIR never has to hold more than some 200 megabytes of them.
constexpr size_t kFormulasPerBatch = 200;

std::string BatchStem(int part) {
  return part == 1 ? std::string(kBatchStem) : StrFormat("%s%d", kBatchStem, part);
}

// Pieces of source whose effect outlives the formula: a global assignment,
// a LaTeX counter (footnotes step one), an allocation, a font parameter.
// In a document shared with other formulas such a formula could change how
// a later one looks, so it is rendered in a document of its own.
const char* const kLastingChanges[] = {
    "\\global", "\\gdef", "\\xdef", "counter", "\\new", "\\fontdimen", "\\hyphenchar", "\\skewchar",
    "\\footnote",
};

bool ChangesLaterFormulas(const std::string& source) {
  for (const char* piece : kLastingChanges) {
    if (source.find(piece) != std::string::npos) return true;
  }
  return false;
}

bool Blank(const std::string& command) { return command.find_first_not_of(" \t") == std::string::npos; }

// Whether config.cfg names both batch commands; says so once when it does not.
bool BatchCommandsThere(Conversion& q) {
  if (!q.math.batch_checked) {
    q.math.batch_checked = true;
    const char* missing = Blank(q.config.LaTeXingBatch)  ? "latexbatch"
                          : Blank(q.config.PBMingBatch) ? "dvi2pbmbatch"
                                                        : nullptr;
    if (missing != nullptr) {
      warning(q, StrFormat("config.cfg gives no command for the key %s: formulas are rendered one at a time",
                           missing));
    }
    q.math.batch_usable = missing == nullptr;
  }
  return q.math.batch_usable;
}

// The text of a formula's slot: its picture.  Before the batch has run (when
// a fatal error ends the conversion) there is none, and the formula's group
// stays empty.
void FillFormulaPicture(Conversion& q, size_t key, std::string& out) {
  if (key < q.math.formulas.size()) out += q.math.formulas[key].picture;
}

// The formulas that have a slot in the RTF and no picture yet, in the order
// they were first met.
std::vector<size_t> WaitingFormulas(const Conversion& q) {
  std::vector<bool> waiting(q.math.formulas.size(), false);
  for (const LateSlot& slot : q.late.slots()) {
    if (slot.fill == FillFormulaPicture && slot.key < waiting.size()) {
      waiting[slot.key] = !q.math.formulas[slot.key].rendered;
    }
  }
  std::vector<size_t> queue;
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (waiting[i]) queue.push_back(i);
  }
  return queue;
}

// One page of the batch: the size line, frame and source of the formula's
// own document.  It writes the page it begins on to the depth file, and an
// in-line frame its box depth, each line tagged with the formula's number.
void WritePage(OutputBuffer& doc, const RenderedFormula& formula) {
  const FormulaText& text = formula.text;
  doc.put("\n\\thispagestyle{empty}");
  doc.put(StrFormat("\n\\immediate\\write\\zzz{formula %d page \\the\\count0}", formula.number));
  WriteFrameOpening(doc, text.code, text.size);
  doc.put(text.source);
  WriteFrameClosing(doc, text.code);
  if (MeasuresDepth(text.code)) {
    doc.put(StrFormat("\\immediate\\write\\zzz{formula %d depth \\the\\dp\\uuu}\\box\\uuu\\par", formula.number));
  }
  doc.put("\n\\clearpage");
}

void WriteBatchDocument(Conversion& q, OutputBuffer& doc, const std::vector<size_t>& queue) {
  doc.put(q.math.formulas[queue.front()].text.head);
  WriteDepthPreamble(doc, q.math.names.TeXoutputNone);
  for (size_t index : queue) WritePage(doc, q.math.formulas[index]);
  doc.put("\n\\immediate\\closeout\\zzz\n\\end{document}\n");
}

// What the depth file says of one formula of the batch.
struct PageOfFormula {
  int page = 0;
  int page_lines = 0;
  int depth_lines = 0;
  std::string depth;     // as TeX wrote it, with its unit
};

// A decimal number at p, which moves past it; false for none or one past long.
bool ReadNumber(const char*& p, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(p, &end, 10);
  if (end == p || errno != 0) return false;
  p = end;
  return true;
}

bool Skip(const char*& p, const char* word) {
  const size_t n = std::strlen(word);
  if (std::strncmp(p, word, n) != 0) return false;
  p += n;
  return true;
}

// One line of the depth file: "formula N page P" or "formula N depth D".
// Lines of no formula in the batch are passed over.
void ReadDepthLine(const std::string& line, const std::unordered_map<long, size_t>& position,
                   std::vector<PageOfFormula>& pages) {
  const char* p = line.c_str();
  long number = 0;
  if (!Skip(p, "formula ") || !ReadNumber(p, number)) return;
  const auto found = position.find(number);
  if (found == position.end()) return;
  PageOfFormula& entry = pages[found->second];
  long page = 0;
  if (Skip(p, " page ") && ReadNumber(p, page) && *p == '\0' && page > 0 && page <= 0x7fffffff) {
    entry.page = static_cast<int>(page);
    ++entry.page_lines;
  } else if (Skip(p, " depth ")) {
    entry.depth = p;
    ++entry.depth_lines;
  }
}

// Reads the depth file of the batch: every formula must begin a page of its
// own, later than the formula before it, and every in-line one must have
// its depth.  A formula told of twice (its source may write to the file as
// well) cannot be trusted either.
bool ReadBatchFile(Conversion& q, const std::vector<size_t>& queue, std::vector<PageOfFormula>& pages,
                   std::string& why) {
  const std::string& path = q.math.names.DepthName;
  std::string text;
  if (!ReadTextFile(path, text)) {
    why = StrFormat("no depth file %s", path.c_str());
    return false;
  }
  std::unordered_map<long, size_t> position;
  for (size_t k = 0; k < queue.size(); ++k) position.emplace(q.math.formulas[queue[k]].number, k);
  pages.assign(queue.size(), PageOfFormula());
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    ReadDepthLine(text.substr(at, end - at), position, pages);
    at = end + 1;
  }
  int last = 0;
  for (size_t k = 0; k < queue.size(); ++k) {
    const RenderedFormula& formula = q.math.formulas[queue[k]];
    const PageOfFormula& entry = pages[k];
    if (entry.page_lines > 1 || entry.depth_lines > 1) {
      why = StrFormat("%s tells of formula %d twice", path.c_str(), formula.number);
      return false;
    }
    if (entry.page_lines == 0 || entry.page <= last) {
      why = StrFormat("formula %d does not begin a page of its own", formula.number);
      return false;
    }
    last = entry.page;
    if (MeasuresDepth(formula.text.code) && entry.depth_lines == 0) {
      why = StrFormat("no depth of formula %d in %s", formula.number, path.c_str());
      return false;
    }
  }
  return true;
}

std::string PageName(const EquationNames& names, int page) {
  return StrFormat("%s-%d.pbm", names.TeXoutput.c_str(), page);
}

// Whether the file is there, a regular file, and begins as a PBM bitmap
// does.  Opened without waiting, so that a FIFO in its place cannot hold
// the run.
bool LooksLikePbm(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  char magic[2] = {};
  ssize_t n = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) n = read(fd, magic, sizeof magic);
  close(fd);
  return n > 0 && IsPbmMagic(std::string_view(magic, static_cast<size_t>(n)));
}

// Creates the document of batch `part` in the run's directory and writes it whole.
void WriteBatchFile(Conversion& q, const std::vector<size_t>& queue, int part) {
  MathState& m = q.math;
  m.names = NamesFor(q.external.RunDir, BatchStem(part));
  RemoveEquationFiles(m.names);
  OutputBuffer doc;
  WriteBatchDocument(q, doc, queue);
  OpenMathTeX(q, m.names.TeXoutputName, &m.fMathTeX);
  m.FilesInUse = true;
  const std::string_view bytes = doc.bytes();
  std::fwrite(bytes.data(), 1, bytes.size(), m.fMathTeX);
  CloseMath(q, &m.fMathTeX);
}

// Why a batch command did not do its work: stopped at its limit, or its status.
std::string StoppedOrFailed(const char* step, const std::string& line, const CommandOutcome& outcome, int limit) {
  if (outcome.timed_out) {
    return StrFormat("%s '%s' was stopped after %d seconds (config.cfg timelimit)", step, line.c_str(), limit);
  }
  return StrFormat("%s '%s' gave result %d", step, line.c_str(), outcome.status);
}

// Runs the LaTeXing batch command and reads the depth file: the page each
// formula begins (kept in BatchPages) and the depths in half-points.
bool TypesetBatch(Conversion& q, const std::vector<size_t>& queue, std::vector<int>& depths,
                  std::string& why) {
  MathState& m = q.math;
  std::string line;
  const int limit = BatchTimeLimit(q.config.TimeLimit, queue.size());
  const CommandOutcome outcome = RunFormulaCommand(q, q.config.LaTeXingBatch, m.names.TeXoutputName, limit, line);
  if (outcome.status != 0 || outcome.timed_out) {
    why = StoppedOrFailed("LaTeXing procedure", line, outcome, limit);
    m.batch_rejected = true;
    return false;
  }
  std::vector<PageOfFormula> pages;
  const bool read = ReadBatchFile(q, queue, pages, why);
  RestoreInitialDir(q);
  if (!read) return false;
  depths.assign(queue.size(), 0);
  for (size_t k = 0; k < queue.size(); ++k) {
    const RenderedFormula& formula = m.formulas[queue[k]];
    m.BatchPages.push_back(pages[k].page);
    Trace(q, "\nFormula %d is page %d of the batch", formula.number, pages[k].page);
    if (MeasuresDepth(formula.text.code)) depths[k] = DepthInHalfPoints(q, pages[k].depth, formula.line);
  }
  return true;
}

// Runs the PBMing batch command; every page that begins a formula must be
// there as a PBM bitmap.
bool BitmapBatch(Conversion& q, size_t formulas, std::string& why) {
  MathState& m = q.math;
  std::string line;
  const int limit = BatchTimeLimit(q.config.TimeLimit, formulas);
  const CommandOutcome outcome = RunFormulaCommand(q, q.config.PBMingBatch, m.names.TeXoutputNone, limit, line);
  RestoreInitialDir(q);
  if (outcome.status != 0 || outcome.timed_out) {
    why = StoppedOrFailed("Conversion to PBM procedure", line, outcome, limit);
    return false;
  }
  for (int page : m.BatchPages) {
    if (!LooksLikePbm(PageName(m.names, page))) {
      why = StrFormat("no PBM bitmap %s", PageName(m.names, page).c_str());
      return false;
    }
  }
  return true;
}

// Every formula of the queue gets the picture of the page it begins.
void TakePictures(Conversion& q, const std::vector<size_t>& queue, const std::vector<int>& depths) {
  MathState& m = q.math;
  for (size_t k = 0; k < queue.size(); ++k) {
    RenderedFormula& formula = m.formulas[queue[k]];
    OutputBuffer picture;
    PbmToRtf(q, picture, PageName(m.names, m.BatchPages[k]), depths[k]);
    picture.put('}');
    formula.picture = std::string(picture.bytes());
    formula.rendered = true;
  }
}

// Renders the queue in one batch; false with the reason in `why` when
// anything the commands left is not as it must be.  The files stay for the
// caller.
bool RunBatch(Conversion& q, const std::vector<size_t>& queue, int part, std::string& why) {
  WriteBatchFile(q, queue, part);
  std::vector<int> depths;
  if (!TypesetBatch(q, queue, depths, why) || !BitmapBatch(q, queue.size(), why)) return false;
  TakePictures(q, queue, depths);
  return true;
}

// Renders one batch and removes its files; false (the reason in `why`)
// when it fails.
bool RenderOneBatch(Conversion& q, const std::vector<size_t>& queue, int part, std::string& why) {
  q.math.batch_rejected = false;
  const bool rendered = RunBatch(q, queue, part, why);
  if (!q.external.KeepFiles) {
    RemoveEquationFiles(q.math.names);
    RemoveBatchPages(q.math.names, q.math.BatchPages);
  }
  q.math.FilesInUse = false;
  q.math.BatchPages.clear();
  return rendered;
}

// The formulas of a batch, one at a time.
void RenderEach(Conversion& q, const std::vector<size_t>& queue, size_t done, size_t total) {
  for (size_t index : queue) {
    RenderOneFormula(q, q.math.formulas[index]);
    ShowRenderProgress(q, ++done, total);
  }
}

// The formulas of a batch that LaTeX stopped at: each half is tried as a
// batch of its own, and a half that LaTeX stops at again is split again,
// down to one formula, which is rendered alone.  One formula that LaTeX
// rejects so costs a few batch runs more, not one run for every formula of
// the batch; the pictures are the same either way.  A batch that fails
// after LaTeX (no bitmap, no depth line) says nothing of its formulas: they
// are rendered one at a time.  `done` of `total` formulas were rendered
// before.
void RenderInHalves(Conversion& q, const std::vector<size_t>& queue, int part, size_t done, size_t total) {
  if (queue.size() == 1) {
    RenderEach(q, queue, done, total);
    return;
  }
  const auto middle = queue.begin() + static_cast<std::ptrdiff_t>(queue.size() / 2);
  for (const std::vector<size_t>& half : {std::vector<size_t>(queue.begin(), middle),
                                          std::vector<size_t>(middle, queue.end())}) {
    std::string why;
    if (half.size() > 1 && RenderOneBatch(q, half, part, why)) {
      ShowRenderProgress(q, done + half.size(), total);
    } else if (half.size() == 1 || q.math.batch_rejected) {
      if (half.size() > 1) {
        Trace(q, "\nA half batch of %d formulas failed too (%s)", static_cast<int>(half.size()), why.c_str());
      }
      RenderInHalves(q, half, part, done, total);
    } else {
      RenderEach(q, half, done, total);
    }
    done += half.size();
  }
}

// Renders one batch; when it fails, its formulas are rendered in halves
// (RenderInHalves).  `done` of `total` formulas were rendered before.
void RenderBatchPart(Conversion& q, const std::vector<size_t>& queue, int part, size_t done, size_t total) {
  std::string why;
  ShowRenderProgress(q, done, total);
  if (RenderOneBatch(q, queue, part, why)) {
    ShowRenderProgress(q, done + queue.size(), total);
    return;
  }
  const bool halved = q.math.batch_rejected && queue.size() > 2;
  warning(q, StrFormat(halved ? "the formulas could not be rendered in one batch (%s): they are rendered in smaller "
                                "batches, halved until each renders or one formula is left"
                              : "the formulas could not be rendered in one batch (%s): they are rendered one at a time",
                       why.c_str()));
  if (halved) {
    RenderInHalves(q, queue, part, done, total);
  } else {
    RenderEach(q, queue, done, total);
  }
}

}  // namespace

bool JoinsBatch(Conversion& q, const FormulaText& text) {
  if (!q.BatchFormulas || !BatchCommandsThere(q)) return false;
  if (text.code == kRenderMusic || ChangesLaterFormulas(text.source)) return false;
  if (q.math.batch_head.empty()) q.math.batch_head = text.head;
  return text.head == q.math.batch_head;
}

void QueueForBatch(Conversion& q, size_t index) { ReserveLateText(q, FillFormulaPicture, index); }

void RenderFormulaBatch(Conversion& q) {
  const std::vector<size_t> queue = WaitingFormulas(q);
  int part = 1;
  for (size_t from = 0; from < queue.size(); from += kFormulasPerBatch, ++part) {
    const size_t to = std::min(queue.size(), from + kFormulasPerBatch);
    RenderBatchPart(q, std::vector<size_t>(queue.begin() + from, queue.begin() + to), part, from, queue.size());
  }
}

void RemoveBatchPages(const EquationNames& names, const std::vector<int>& pages) {
  for (int page = 1; unlink(PageName(names, page).c_str()) == 0; ++page) {
  }
  for (int page : pages) DeleteFile(PageName(names, page), "");
}
