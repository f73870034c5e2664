#include "math/formula_batch.h"

#include <algorithm>
#include <sched.h>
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
#include "math/formula_cache.h"
#include "math/formula_file.h"
#include "math/pbm_picture.h"
#include "math/render_progress.h"
#include "pbm_reader.h"

namespace {

// The batch document is <dir>/eqn-batch.tmp; its pages become
// <dir>/eqn-batch-1.pbm, eqn-batch-2.pbm and on.
constexpr const char* kBatchStem = "eqn-batch";

// A page bitmap at 300 dots per inch takes about a megabyte (a page cut to
// its formula far less, but not every page is), and all of a batch's pages
// are there at once: no batch holds more formulas than this, so that TMPDIR
// never has to hold more than some 200 megabytes of one batch's pages.
constexpr size_t kFormulasPerBatch = 200;
// Below this many formulas a batch of its own costs more in starting LaTeX
// and Ghostscript than it saves by running beside another.
constexpr size_t kSmallestParallelBatch = 40;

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

// Pieces of source that can put ink above or below the formula's box (a
// box made to look smaller, material moved up or down, a picture's \put
// outside its frame).  The page of such a formula is rendered whole.
const char* const kInkOutsideItsBox[] = {
    "\\raise", "\\lower", "\\smash", "\\vspace", "\\vskip", "\\vbox", "\\vtop", "\\put", "\\special",
};

// Whether the batch page of the formula may be cut to the rows around its
// material: Ghostscript then fills and writes a fraction of the page.
bool CutsItsPage(const FormulaText& text) {
  if (text.code == kRenderPicture) return false;
  for (const char* piece : kInkOutsideItsBox) {
    if (text.source.find(piece) != std::string::npos) return false;
  }
  return true;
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

// Each page of the batch that may be cut tells dvips, through a header
// (a "!" special), how far down its material goes: the top of the text area
// and the height of the material on the page, in TeX's scaled points.  At
// the beginning of each page (bop-hook) that PostScript sets a page size of
// the rows from half an inch above the text to half an inch below the
// material (in steps of 128 rows, so that most pages keep one size and
// Ghostscript seldom sets up a new one), and moves the origin by whole
// device pixels, so that every glyph lands on the pixels it has on the whole
// page: the picture cropped from the cut page is the whole page's, bit for
// bit.  A page without a window, and a landscape one, keeps the whole paper.
// A DVI tool that knows no such header renders whole pages: the pictures
// are the same.
constexpr const char* kPageWindows =
    "\n\\special{! userdict begin /QuilletWindows 256 dict def /QuilletDict 16 dict def"
    "\n/QuilletRows {VResolution mul 4736286.72 div} def"
    "\n/bop-hook {QuilletDict begin 1 index /page exch def /size [hsize vsize] def /shift 0 def"
    "\n QuilletWindows page known isls not and {QuilletWindows page get aload pop /height exch def /top exch def"
    "\n /rows vsize VResolution mul 72 div def /margin VResolution 2 div def"
    "\n /y0 top QuilletRows margin sub floor 0 max def"
    "\n /y1 top height add QuilletRows margin add y0 sub 128 div ceiling 128 mul y0 add def"
    "\n y1 rows lt {/size [hsize y1 y0 sub 72 mul VResolution div] def"
    " /shift y1 72 mul VResolution div vsize sub def} if} if"
    "\n currentpagedevice /PageSize get aload pop size aload pop 3 -1 roll sub abs 0.01 gt 3 1 roll sub abs 0.01 gt or"
    "\n {<< /PageSize size >> setpagedevice} if 0 shift translate end} def end}"
    // \www{N}, after formula N's material: its window, when the material
    // ended on the page it began (\vvv).
    "\n\\def\\www#1{\\par\\ifnum\\count0=\\vvv\\relax\\immediate\\write\\zzz{formula #1 window}%"
    "\n\\special{! QuilletWindows \\vvv\\space[\\number\\dimexpr1in+\\voffset+\\topmargin+\\headheight+\\headsep\\relax"
    "\\space\\number\\dimexpr\\pagetotal+\\pagedepth\\relax] put}\\fi}";

// One page of the batch: the size line, frame and source of the formula's
// own document.  It writes the page it begins on to the depth file, and an
// in-line frame its box depth, each line tagged with the formula's number;
// a page that may be cut, its window.
void WritePage(OutputBuffer& doc, const RenderedFormula& formula) {
  const FormulaText& text = formula.text;
  const bool cut = CutsItsPage(text);
  doc.put("\n\\thispagestyle{empty}");
  doc.put(StrFormat("\n\\immediate\\write\\zzz{formula %d page \\the\\count0}", formula.number));
  if (cut) doc.put("\\edef\\vvv{\\the\\count0}");
  WriteFrameOpening(doc, text.code, text.size);
  doc.put(text.source);
  WriteFrameClosing(doc, text.code);
  if (MeasuresDepth(text.code)) {
    doc.put(StrFormat("\\immediate\\write\\zzz{formula %d depth \\the\\dp\\uuu}\\box\\uuu\\par", formula.number));
  }
  if (cut) doc.put(StrFormat("\\www{%d}", formula.number));
  doc.put("\n\\clearpage");
}

void WriteBatchDocument(Conversion& q, OutputBuffer& doc, const std::vector<size_t>& queue,
                        const std::string& stem) {
  doc.put(q.math.formulas[queue.front()].text.head);
  WriteDepthPreamble(doc, stem);
  doc.put(kPageWindows);
  for (size_t index : queue) WritePage(doc, q.math.formulas[index]);
  doc.put("\n\\immediate\\closeout\\zzz\n\\end{document}\n");
}

// What the depth file says of one formula of the batch.
struct PageOfFormula {
  int page = 0;
  int page_lines = 0;
  int depth_lines = 0;
  std::string depth;     // as TeX wrote it, with its unit
  bool cut = false;      // its page was cut to a window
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
  } else if (Skip(p, " window") && *p == '\0') {
    entry.cut = true;
  }
}

// One batch of the run: its formulas, files and where its commands stand.
// Batches run side by side, each typesetting, then bitmapping, then giving
// its pictures while the others' commands still run.
struct BatchPart {
  int part = 1;                  // eqn-batch, eqn-batch2, ...
  std::vector<size_t> queue;     // its formulas
  EquationNames names;
  std::vector<PageOfFormula> pages;
  std::vector<int> depths;       // half-points, of the in-line ones
  enum Stage { kWaiting, kTypesetting, kBitmapping, kDone } stage = kWaiting;
  RunningCommand command;
  std::string line;              // the command line running
  int limit = 0;
  bool rendered = false;
  bool rejected = false;         // LaTeX stopped at the batch's document
  std::string why;               // why it failed
  std::vector<size_t> alone;     // formulas whose ink reached the edge of a cut page
};

// Reads the depth file of the batch: every formula must begin a page of its
// own, later than the formula before it, and every in-line one must have
// its depth.  A formula told of twice (its source may write to the file as
// well) cannot be trusted either.
bool ReadBatchFile(Conversion& q, BatchPart& batch) {
  const std::string& path = batch.names.DepthName;
  std::string text;
  if (!ReadTextFile(path, text)) {
    batch.why = StrFormat("no depth file %s", path.c_str());
    return false;
  }
  std::unordered_map<long, size_t> position;
  for (size_t k = 0; k < batch.queue.size(); ++k) position.emplace(q.math.formulas[batch.queue[k]].number, k);
  std::vector<PageOfFormula>& pages = batch.pages;
  pages.assign(batch.queue.size(), PageOfFormula());
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    ReadDepthLine(text.substr(at, end - at), position, pages);
    at = end + 1;
  }
  int last = 0;
  for (size_t k = 0; k < batch.queue.size(); ++k) {
    const RenderedFormula& formula = q.math.formulas[batch.queue[k]];
    const PageOfFormula& entry = pages[k];
    if (entry.page_lines > 1 || entry.depth_lines > 1) {
      batch.why = StrFormat("%s tells of formula %d twice", path.c_str(), formula.number);
      return false;
    }
    if (entry.page_lines == 0 || entry.page <= last) {
      batch.why = StrFormat("formula %d does not begin a page of its own", formula.number);
      return false;
    }
    last = entry.page;
    if (MeasuresDepth(formula.text.code) && entry.depth_lines == 0) {
      batch.why = StrFormat("no depth of formula %d in %s", formula.number, path.c_str());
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

// Creates the document of the batch in the run's directory and writes it whole.
void WriteBatchFile(Conversion& q, BatchPart& batch) {
  batch.names = NamesFor(q.external.RunDir, BatchStem(batch.part));
  RemoveEquationFiles(batch.names);
  OutputBuffer doc;
  WriteBatchDocument(q, doc, batch.queue, batch.names.TeXoutputNone);
  FILE* file = nullptr;
  OpenMathTeX(q, batch.names.TeXoutputName, &file);
  const std::string_view bytes = doc.bytes();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  CloseMath(q, &file);
}

// Why a batch command did not do its work: stopped at its limit, or its status.
std::string StoppedOrFailed(const char* step, const std::string& line, const CommandOutcome& outcome, int limit) {
  if (outcome.timed_out) {
    return StrFormat("%s '%s' was stopped after %d seconds (config.cfg timelimit)", step, line.c_str(), limit);
  }
  return StrFormat("%s '%s' gave result %d", step, line.c_str(), outcome.status);
}

void StartStep(Conversion& q, BatchPart& batch, const std::string& command, const std::string& name) {
  batch.limit = BatchTimeLimit(q.config.TimeLimit, batch.queue.size());
  batch.command = StartFormulaCommand(q, command, name, batch.limit, batch.line);
}

// Writes the batch's document and starts LaTeX on it.
void StartBatch(Conversion& q, BatchPart& batch) {
  WriteBatchFile(q, batch);
  batch.stage = BatchPart::kTypesetting;
  StartStep(q, batch, q.config.LaTeXingBatch, batch.names.TeXoutputName);
}

// After the LaTeXing batch command: the depth file gives the page each
// formula begins and the depths in half-points.
bool Typeset(Conversion& q, BatchPart& batch, const CommandOutcome& outcome) {
  if (outcome.status != 0 || outcome.timed_out) {
    batch.why = StoppedOrFailed("LaTeXing procedure", batch.line, outcome, batch.limit);
    batch.rejected = true;
    return false;
  }
  const bool read = ReadBatchFile(q, batch);
  RestoreInitialDir(q);
  if (!read) return false;
  batch.depths.assign(batch.queue.size(), 0);
  for (size_t k = 0; k < batch.queue.size(); ++k) {
    const RenderedFormula& formula = q.math.formulas[batch.queue[k]];
    Trace(q, "\nFormula %d is page %d of the batch", formula.number, batch.pages[k].page);
    if (MeasuresDepth(formula.text.code)) {
      batch.depths[k] = DepthInHalfPoints(q, batch.pages[k].depth, formula.line);
    }
  }
  return true;
}

// After the PBMing batch command: every page that begins a formula must be
// there as a PBM bitmap.
bool Bitmapped(Conversion& q, BatchPart& batch, const CommandOutcome& outcome) {
  RestoreInitialDir(q);
  if (outcome.status != 0 || outcome.timed_out) {
    batch.why = StoppedOrFailed("Conversion to PBM procedure", batch.line, outcome, batch.limit);
    return false;
  }
  for (const PageOfFormula& page : batch.pages) {
    if (!LooksLikePbm(PageName(batch.names, page.page))) {
      batch.why = StrFormat("no PBM bitmap %s", PageName(batch.names, page.page).c_str());
      return false;
    }
  }
  return true;
}

// Every formula of the batch gets the picture of the page it begins; one
// whose ink reaches the edge of a cut page may have more beyond it, and is
// rendered on its own afterwards.
void TakePictures(Conversion& q, BatchPart& batch) {
  MathState& m = q.math;
  for (size_t k = 0; k < batch.queue.size(); ++k) {
    RenderedFormula& formula = m.formulas[batch.queue[k]];
    ScannedPbm scanned;
    PreparePbm(q, PageName(batch.names, batch.pages[k].page), scanned.image);
    ScanPbm(q, scanned);
    if (batch.pages[k].cut && InkReachesTopOrBottom(scanned)) {
      Trace(q, "\nFormula %d reaches the edge of its page: rendered on its own", formula.number);
      batch.alone.push_back(batch.queue[k]);
      continue;
    }
    OutputBuffer picture;
    WriteScannedPbm(q, picture, scanned, batch.depths[k]);
    picture.put('}');
    formula.picture = std::string(picture.bytes());
    formula.rendered = true;
    CachePicture(q, formula.text, formula.picture);
  }
}

void RemoveBatchFiles(Conversion& q, BatchPart& batch) {
  if (q.external.KeepFiles) return;
  std::vector<int> pages;
  for (const PageOfFormula& page : batch.pages) pages.push_back(page.page);
  RemoveEquationFiles(batch.names);
  RemoveBatchPages(batch.names, pages);
}

// The command of the batch has ended: the next step starts, or the batch
// is done, its pictures taken or its failure told in `why`.
void Advance(Conversion& q, BatchPart& batch) {
  const CommandOutcome outcome = FinishFormulaCommand(q, batch.command);
  if (batch.stage == BatchPart::kTypesetting) {
    if (Typeset(q, batch, outcome)) {
      batch.stage = BatchPart::kBitmapping;
      StartStep(q, batch, q.config.PBMingBatch, batch.names.TeXoutputNone);
      return;
    }
  } else if (Bitmapped(q, batch, outcome)) {
    TakePictures(q, batch);
    batch.rendered = true;
  }
  batch.stage = BatchPart::kDone;
  RemoveBatchFiles(q, batch);
}

// The batches whose commands run; a fatal error in between (a page that is
// no bitmap) ends the others' commands too.
class RunningBatches {
 public:
  explicit RunningBatches(std::vector<BatchPart>& batches) : batches_(batches) {}
  ~RunningBatches() {
    for (BatchPart& batch : batches_) {
      if (batch.stage == BatchPart::kTypesetting || batch.stage == BatchPart::kBitmapping) {
        FinishCommand(batch.command);
      }
    }
  }
  RunningBatches(const RunningBatches&) = delete;
  RunningBatches& operator=(const RunningBatches&) = delete;

 private:
  std::vector<BatchPart>& batches_;
};

bool Running(const BatchPart& batch) {
  return batch.stage == BatchPart::kTypesetting || batch.stage == BatchPart::kBitmapping;
}

// Runs the batches, up to `at_once` of them side by side; each is done when
// the function returns.
void RunBatches(Conversion& q, std::vector<BatchPart>& batches, size_t at_once, size_t done, size_t total) {
  RunningBatches guard(batches);
  size_t next = 0;
  std::vector<RunningCommand*> commands;
  std::vector<BatchPart*> owners;
  for (;;) {
    size_t running = 0;
    for (const BatchPart& batch : batches) running += Running(batch) ? 1 : 0;
    for (; running < at_once && next < batches.size(); ++next, ++running) StartBatch(q, batches[next]);
    if (running == 0) return;
    commands.clear();
    owners.clear();
    for (BatchPart& batch : batches) {
      if (!Running(batch)) continue;
      commands.push_back(&batch.command);
      owners.push_back(&batch);
    }
    BatchPart& ended = *owners[AwaitAnyCommand(commands)];
    Advance(q, ended);
    if (ended.stage == BatchPart::kDone) {
      done += ended.queue.size();
      if (ended.rendered) ShowRenderProgress(q, done, total);
    }
  }
}

// The formulas of a batch that did not give them, rendered one at a time.
void RenderAlone(Conversion& q, const std::vector<size_t>& formulas) {
  for (size_t index : formulas) RenderOneFormula(q, q.math.formulas[index]);
}


// Where the rendering of a document's batches stands.
struct BatchProgress {
  size_t done;     // formulas rendered
  size_t total;
};

void RenderEach(Conversion& q, const std::vector<size_t>& queue, BatchProgress& progress) {
  for (size_t index : queue) {
    RenderOneFormula(q, q.math.formulas[index]);
    ShowRenderProgress(q, ++progress.done, progress.total);
  }
}

void TakeWhatFailed(Conversion& q, const std::vector<BatchPart>& batches, BatchProgress& progress, bool first);

// The formulas of a batch that LaTeX stopped at: each half is tried as a
// batch of its own, and a half that LaTeX stops at again is split again,
// down to one formula, which is rendered alone.  One formula that LaTeX
// rejects so costs a few batch runs more, not one run for every formula of
// the batch; the pictures are the same either way.
void RenderInHalves(Conversion& q, const std::vector<size_t>& queue, int part, BatchProgress& progress) {
  if (queue.size() == 1) {
    RenderEach(q, queue, progress);
    return;
  }
  const auto middle = queue.begin() + static_cast<std::ptrdiff_t>(queue.size() / 2);
  for (const std::vector<size_t>& formulas : {std::vector<size_t>(queue.begin(), middle),
                                              std::vector<size_t>(middle, queue.end())}) {
    if (formulas.size() == 1) {
      RenderEach(q, formulas, progress);
      continue;
    }
    std::vector<BatchPart> half(1);
    half[0].queue = formulas;
    // The halves run one after the other, when every batch has ended: they
    // take the files of the batch they come from.
    half[0].part = part;
    RunBatches(q, half, 1, progress.done, progress.total);
    TakeWhatFailed(q, half, progress, false);
  }
}

// After a round of batches: the formulas whose ink reached the edge of a
// cut page are rendered alone; a batch that LaTeX stopped at is rendered in
// halves; one that failed after LaTeX (no bitmap, no depth line) says
// nothing of its formulas, which are rendered one at a time.  Batch by
// batch in the order of the document, as without -j.
void TakeWhatFailed(Conversion& q, const std::vector<BatchPart>& batches, BatchProgress& progress, bool first) {
  for (const BatchPart& batch : batches) {
    if (batch.rendered) {
      RenderAlone(q, batch.alone);
      progress.done += batch.queue.size();
      continue;
    }
    const bool halved = batch.rejected && (batch.queue.size() > 2 || !first);
    if (first) {
      warning(q, StrFormat(halved ? "the formulas could not be rendered in one batch (%s): they are rendered in "
                                    "smaller batches, halved until each renders or one formula is left"
                                  : "the formulas could not be rendered in one batch (%s): they are rendered one at "
                                    "a time",
                           batch.why.c_str()));
    } else {
      Trace(q, "\nA half batch of %d formulas failed too (%s)", static_cast<int>(batch.queue.size()),
            batch.why.c_str());
    }
    if (halved) {
      RenderInHalves(q, batch.queue, batch.part, progress);
    } else {
      RenderEach(q, batch.queue, progress);
    }
  }
}

}  // namespace

BatchPlan PlanBatches(size_t formulas, size_t cores) {
  BatchPlan plan;
  if (formulas == 0) return plan;
  size_t at_once = std::min({cores, kMostBatchesAtOnce, formulas / kSmallestParallelBatch});
  if (at_once < 1) at_once = 1;
  size_t batches = std::max(at_once, (formulas + kFormulasPerBatch - 1) / kFormulasPerBatch);
  plan.per_batch = (formulas + batches - 1) / batches;
  plan.at_once = at_once;
  return plan;
}

size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<size_t>(online) : 1;
}

bool JoinsBatch(Conversion& q, const FormulaText& text) {
  if (!q.BatchFormulas || !BatchCommandsThere(q)) return false;
  if (text.code == kRenderMusic || ChangesLaterFormulas(text.source)) return false;
  if (q.math.batch_head.empty()) q.math.batch_head = text.head;
  return text.head == q.math.batch_head;
}

void QueueForBatch(Conversion& q, size_t index) { ReserveLateText(q, FillFormulaPicture, index); }

void RenderFormulaBatch(Conversion& q) {
  const std::vector<size_t> queue = WaitingFormulas(q);
  if (queue.empty()) return;
  const BatchPlan plan = PlanBatches(queue.size(), UsableCores());
  std::vector<BatchPart> batches;
  for (size_t from = 0; from < queue.size(); from += plan.per_batch) {
    const size_t to = std::min(queue.size(), from + plan.per_batch);
    BatchPart batch;
    batch.part = static_cast<int>(batches.size()) + 1;
    batch.queue.assign(queue.begin() + from, queue.begin() + to);
    batches.push_back(std::move(batch));
  }
  ShowRenderProgress(q, 0, queue.size());
  RunBatches(q, batches, plan.at_once, 0, queue.size());
  BatchProgress progress{0, queue.size()};
  TakeWhatFailed(q, batches, progress, true);
}

void RemoveBatchPages(const EquationNames& names, const std::vector<int>& pages) {
  for (int page = 1; unlink(PageName(names, page).c_str()) == 0; ++page) {
  }
  for (int page : pages) DeleteFile(PageName(names, page), "");
}
