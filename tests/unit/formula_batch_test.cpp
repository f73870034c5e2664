// Formulas rendered once per run and in one batch (-j): whole conversions
// with the stand-in commands of the golden cases, compared with the run that
// renders one formula at a time, and the small pieces the batch is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "math/equations.h"
#include "math/formula_batch.h"
#include "math/formula_store.h"
#include "run.h"
#include "test_conversion.h"

#ifndef QUILLET_TEST_CONFIG_DIR
#error "QUILLET_TEST_CONFIG_DIR must name the test configuration directory"
#endif

namespace {

// A fresh working directory holding the test configuration, which is also
// TMPDIR while the object lives.  Formulas 1 to 3 have pictures of their own
// and formulas 2 and 5 a depth, so that a picture or depth put in another
// formula's place shows in the RTF.
class WorkDir {
 public:
  WorkDir() {
    char tmpl[] = "/tmp/quillet-batch.XXXXXX";
    dir_ = mkdtemp(tmpl);
    EXPECT_EQ(std::system(("cp -r " QUILLET_TEST_CONFIG_DIR "/. " + dir_ + "/").c_str()), 0);
    char here[4096];
    saved_ = getcwd(here, sizeof here) ? here : "/";
    if (const char* old = std::getenv("TMPDIR")) saved_tmpdir_ = old, had_tmpdir_ = true;
    EXPECT_EQ(chdir(dir_.c_str()), 0);
    setenv("TMPDIR", dir_.c_str(), 1);
    Write("picture-eqn-1.pbm", std::string("P4\n8 1\n\x90", 8));
    Write("picture-eqn-2.pbm", std::string("P4\n8 1\n\x88", 8));
    Write("picture-eqn-3.pbm", std::string("P4\n16 2\n\x01\x80\x00\x01", 12));
    Write("depth-eqn-2", "2.5pt\n");
    Write("depth-eqn-5", "1.94444pt\n");
  }
  ~WorkDir() {
    EXPECT_EQ(chdir(saved_.c_str()), 0);
    if (had_tmpdir_) setenv("TMPDIR", saved_tmpdir_.c_str(), 1); else unsetenv("TMPDIR");
    EXPECT_EQ(std::system(("rm -rf " + dir_).c_str()), 0);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the directory that begin with `prefix`.
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> found;
    DIR* d = opendir(dir_.c_str());
    for (dirent* e = d ? readdir(d) : nullptr; e != nullptr; e = readdir(d)) {
      if (std::string(e->d_name).rfind(prefix, 0) == 0) found.push_back(e->d_name);
    }
    if (d) closedir(d);
    return found;
  }
  // The private directories of runs that are still there.
  std::vector<std::string> RunDirectories() const { return Names("quillet-"); }
  // How often the LaTeXing stand-in ran on a formula of its own: it keeps a
  // copy of every document it is given.
  size_t SingleDocuments() const { return Names("captured-eqn-").size() - Names("captured-eqn-batch").size(); }

 private:
  std::string dir_, saved_, saved_tmpdir_;
  bool had_tmpdir_ = false;
};

struct Outcome {
  int status;
  std::string console;
  std::string rtf;
  size_t single_documents = 0;          // formulas rendered on their own
  std::vector<std::string> left_behind; // private directories still there
};

Outcome Convert(const WorkDir& work, const std::string& tex, std::vector<std::string> options) {
  work.Write("in.tex", tex);
  std::vector<std::string> args{"quillet"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", "out.rtf", "in.tex"});
  std::istringstream in;
  std::ostringstream out, err;
  Outcome run;
  run.status = RunQuillet(args, in, out, err);
  run.console = out.str();
  run.rtf = work.Read("out.rtf");
  run.single_documents = work.SingleDocuments();
  run.left_behind = work.RunDirectories();
  return run;
}

// The same in a working directory of its own, gone afterwards, with the
// config.cfg of the tests followed by `config_lines`.
Outcome ConvertAlone(const std::string& tex, const std::vector<std::string>& options,
                     const std::string& config_lines = "") {
  WorkDir work;
  if (!config_lines.empty()) work.Write("config.cfg", work.Read("config.cfg") + config_lines);
  return Convert(work, tex, options);
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

std::string Document(const std::string& body) {
  return "\\documentclass{article}\n\\begin{document}\n" + body + "\n\\end{document}\n";
}

// Sixty in-line formulas, twenty of them distinct, in running text.
std::string ManyFormulas() {
  std::string body;
  for (int i = 0; i < 60; ++i) body += "and $x_{" + std::to_string(i % 20) + "}$ ";
  return body;
}

struct SameRtfCase {
  const char* name;
  std::string tex;
  std::vector<std::string> options;  // -j is added for the batch
};

TEST(BatchAndOneAtATime, GiveTheSameRtf) {
  const SameRtfCase cases[] = {
      {"every kind", Document("$a$ and $$b$$ \\[c\\] \\begin{displaymath}d\\end{displaymath} "
                              "\\begin{math}e\\end{math} \\begin{picture}(1,1)f\\end{picture} end"),
       {"-M"}},
      {"repeats of one source in other kinds",
       Document("$x$ $y$ $x$ \\[x\\] $x$ $y$ \\[x\\] \\begin{math}x\\end{math}"), {"-M"}},
      {"repeats in other sizes", Document("{\\large $x$} $x$ {\\small $x$ {\\large $x$}} $x$"), {"-M"}},
      {"killed lines",
       Document("\\begin{tabbing}\n$a$ abc \\= $b$ \\kill\n$a$ \\> $c$ \\\\\n$d$ \\= x \\kill\n"
                "\\end{tabbing}\n$b$"),
       {"-M"}},
      {"footnotes, headings, boxes and tables",
       Document("\\section{On $x$}\ntext\\footnote{see $y$ and \\[z\\]} \\mbox{$x$}\n"
                "\\begin{tabular}{ll} $a$ & $b$ \\\\ $a$ & c \\end{tabular}"),
       {"-M"}},
      {"formulas rendered at once among waiting ones",
       Document("$x$ $\\global\\let\\q=x$ $x$ \\begin{music}m\\end{music} $y$ $\\global\\let\\q=x$"), {"-M"}},
      {"class size and packages",
       "\\documentclass[12pt]{article}\n\\usepackage{amsmath}\n\\begin{document}\n$x$ \\[y\\] $x$\n\\end{document}\n",
       {"-M"}},
      {"displays only", Document("$a$ \\[b\\] $a$ $$c$$ \\[b\\]"), {"-m"}},
      {"pictures without switches", Document("\\begin{picture}(1,1)a\\end{picture} $b$ \\[c\\]"), {}},
      {"no formula at all", Document("just text"), {"-M"}},
      {"many formulas", Document(ManyFormulas()), {"-M"}},
  };
  for (const SameRtfCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome one = ConvertAlone(c.tex, c.options);
    std::vector<std::string> batch_options = c.options;
    batch_options.push_back("-j");
    const Outcome batch = ConvertAlone(c.tex, batch_options);
    EXPECT_EQ(one.status, 0) << one.console;
    EXPECT_EQ(batch.status, 0) << batch.console;
    EXPECT_NE(one.rtf, "");
    EXPECT_EQ(batch.rtf, one.rtf);
    EXPECT_LE(batch.single_documents, one.single_documents);
    EXPECT_EQ(Count(batch.console, "WARNING"), Count(one.console, "WARNING")) << batch.console;
    EXPECT_EQ(one.left_behind, std::vector<std::string>());
    EXPECT_EQ(batch.left_behind, std::vector<std::string>());
  }
}

TEST(FormulasRenderedOnce, ManyRepeatsRunTheCommandsOncePerDistinctFormula) {
  const Outcome run = ConvertAlone(Document(ManyFormulas()), {"-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.single_documents, 20u);
  EXPECT_EQ(Count(run.rtf, "\\pict"), 60u);
  WorkDir work;
  const Outcome batch = Convert(work, Document(ManyFormulas()), {"-M", "-j"});
  EXPECT_EQ(batch.single_documents, 0u);
  EXPECT_EQ(Count(work.Read("captured-eqn-batch.tex"), "\\clearpage"), 20u);
  EXPECT_EQ(Count(batch.rtf, "\\pict"), 60u);
}

// The widths of the pictures in the RTF, in order.
std::vector<int> PictureWidths(const std::string& rtf) {
  std::vector<int> widths;
  for (size_t at = rtf.find("\\picw"); at != std::string::npos; at = rtf.find("\\picw", at + 1)) {
    if (rtf.compare(at, 9, "\\picwgoal") != 0) widths.push_back(std::atoi(rtf.c_str() + at + 5));
  }
  return widths;
}

// target=modern writes the pictures as PNG through the same picture writer,
// the batch's pictures too; in a table, the rows of a formula alone keep
// their place between the rules either way.
TEST(BatchAndOneAtATime, GiveTheSameRtfUnderTargetModern) {
  const std::string documents[] = {
      Document("$a$ and $$b$$ \\[c\\] \\begin{math}e\\end{math} \\begin{picture}(1,1)f\\end{picture} $a$"),
      Document("\\begin{tabbing}\n$a$ abc \\= $b$ \\kill\n$a$ \\> $c$ \\\\\n\\end{tabbing}"),
      Document("\\begin{tabular}{l}\n\\hline\n$a$\\hline\n$b$\\end{tabular}"),
  };
  for (const std::string& tex : documents) {
    const Outcome one = ConvertAlone(tex, {"-M"}, "target=modern\n");
    const Outcome batch = ConvertAlone(tex, {"-M", "-j"}, "target=modern\n");
    EXPECT_EQ(one.status, 0) << one.console;
    EXPECT_NE(one.rtf.find("\\pngblip"), std::string::npos);
    EXPECT_EQ(batch.rtf, one.rtf);
    EXPECT_EQ(batch.left_behind, std::vector<std::string>());
  }
}

// The split of a run's formulas: one batch for a few dozen, one per core
// (at most eight) when each gets forty or more, and never more than 200 in
// one batch.
TEST(BatchPlan, BatchesFromTheFormulaCountAndTheCores) {
  struct Case {
    size_t formulas, cores, per_batch, at_once;
  };
  const Case cases[] = {
      {1, 15, 1, 1},     {60, 15, 60, 1},   {79, 2, 79, 1},    {80, 2, 40, 2},     {205, 1, 103, 1},
      {205, 15, 41, 5},  {350, 2, 175, 2},  {350, 15, 44, 8},  {5000, 4, 200, 4},  {400, 0, 200, 1},
  };
  for (const Case& c : cases) {
    const BatchPlan plan = PlanBatches(c.formulas, c.cores);
    EXPECT_EQ(plan.per_batch, c.per_batch) << c.formulas << " formulas on " << c.cores << " cores";
    EXPECT_EQ(plan.at_once, c.at_once) << c.formulas << " formulas on " << c.cores << " cores";
  }
}

// More formulas than one batch takes: each batch document holds its share,
// eqn-batch, eqn-batch2 and on, and each formula gets the page of its own
// batch, whichever batch ends first.
TEST(BatchAndOneAtATime, ManyFormulasGoInSeveralBatches) {
  std::string body;
  for (int i = 0; i < 205; ++i) body += "$x_{" + std::to_string(i) + "}$ ";
  WorkDir work;
  work.Write("picture-eqn-201.pbm", std::string("P4\n8 1\n\x88", 8));
  const Outcome batch = Convert(work, Document(body), {"-M", "-j"});
  EXPECT_EQ(batch.status, 0) << batch.console;
  EXPECT_EQ(batch.single_documents, 0u);
  const BatchPlan plan = PlanBatches(205, UsableCores());
  size_t pages = 0, batches = 0;
  for (int part = 1;; ++part) {
    const std::string stem = part == 1 ? "eqn-batch" : "eqn-batch" + std::to_string(part);
    const std::string document = work.Read("captured-" + stem + ".tex");
    if (document.empty()) break;
    ++batches;
    const size_t here = Count(document, "\\clearpage");
    EXPECT_EQ(here, std::min<size_t>(plan.per_batch, 205 - pages)) << stem;
    EXPECT_NE(document.find("\\immediate\\openout\\zzz=" + stem + ".dat\n"), std::string::npos);
    pages += here;
  }
  EXPECT_EQ(pages, 205u);
  EXPECT_EQ(batches, (205 + plan.per_batch - 1) / plan.per_batch);
  // Formulas 1, 2, 3 and 201 have pictures of their own (4, 5, 9 and 5
  // pixels wide), every other one the common picture (3 wide).
  const std::vector<int> widths = PictureWidths(batch.rtf);
  ASSERT_EQ(widths.size(), 205u);
  for (size_t i = 0; i < widths.size(); ++i) {
    const int expected = i == 0 ? 4 : i == 1 ? 5 : i == 2 ? 9 : i == 200 ? 5 : 3;
    EXPECT_EQ(widths[i], expected) << "formula " << i + 1;
  }
  EXPECT_EQ(batch.left_behind, std::vector<std::string>());
}

// One formula that LaTeX rejects fails its batch: the batch is halved, and
// a half that fails halved again, so that only the formulas of the last
// failing pair are rendered on their own, with the pictures they have one at
// a time.  Eight formulas, the sixth rejected: batches of 8, 1-4, 5-8, 5-6
// and 7-8, then formulas 5 and 6 alone; under -k the sixth comes out as its
// source.
TEST(BatchAndOneAtATime, AFailedBatchIsRenderedInHalves) {
  std::string body;
  for (int i = 1; i <= 8; ++i) body += i == 6 ? "$\\rejected$ " : "$x_{" + std::to_string(i) + "}$ ";
  WorkDir work;
  const Outcome batch = Convert(work, Document(body), {"-M", "-j", "-k"});
  EXPECT_EQ(batch.status, 0) << batch.console;
  EXPECT_EQ(Count(batch.console, "rendered in smaller batches"), 1u) << batch.console;
  // The last batch is that of formulas 7 and 8.
  const std::string last = work.Read("captured-eqn-batch.tex");
  EXPECT_EQ(Count(last, "\\clearpage"), 2u);
  EXPECT_NE(last.find("{formula 7 page"), std::string::npos);
  EXPECT_EQ(batch.single_documents, 2u);
  EXPECT_EQ(work.Names("captured-eqn-5.tex").size(), 1u);
  EXPECT_EQ(work.Names("captured-eqn-6.tex").size(), 1u);
  EXPECT_EQ(PictureWidths(batch.rtf), (std::vector<int>{4, 5, 9, 3, 3, 3, 3}));
  EXPECT_NE(batch.rtf.find("{\\\\rejected}"), std::string::npos);
  EXPECT_EQ(batch.left_behind, std::vector<std::string>());
}

// The batch commands come from config.cfg as the others do: a config.cfg
// that others may write stops the run at the first formula, before anything
// waits for a batch that would run them.
TEST(BatchAndOneAtATime, AnUntrustedConfigStopsTheRunAtTheFirstFormula) {
  WorkDir work;
  ASSERT_EQ(std::system("chmod 0666 config.cfg"), 0);
  const Outcome run = Convert(work, Document("$x$ $y$"), {"-M", "-j"});
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.console.find("config.cfg are not run: it is writable by its group and by others"),
            std::string::npos)
      << run.console;
  EXPECT_EQ(work.Names("captured-").size(), 0u);
  EXPECT_EQ(run.left_behind, std::vector<std::string>());
}

TEST(FormulasRenderedOnce, TheDebugTraceNamesTheFormulaRepeated) {
  WorkDir work;
  const Outcome run = Convert(work, Document("$x$ $y$ $x$"), {"-M", "-D"});
  EXPECT_NE(run.console.find("\nFormula 3 is formula 1 again: rendered once"), std::string::npos)
      << run.console;
}

// The depth file of a batch of three formulas, $x$ \[y\] $z$, as the
// LaTeXing command leaves it, and whether the batch is taken or falls back
// (with the reason the warning gives).
struct DepthFileCase {
  const char* name;
  const char* text;
  const char* failure;  // nullptr: the batch gives the pictures
};

TEST(BatchDepthFile, EveryFormulaBeginsAPageAndInLineOnesHaveADepth) {
  const DepthFileCase cases[] = {
      {"in order", "formula 1 page 1\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\nformula 3 depth 0.0pt\n",
       nullptr},
      {"any order, other lines passed over",
       "junk\nformula 3 depth 0.0pt\nformula 9 page 1\nformula 2 page 4\nformula 1 depth 2.5pt\n"
       "formula 3 page 7\nformula 1 page 2\nformula x page 3\n",
       nullptr},
      {"a page missing", "formula 1 page 1\nformula 1 depth 2.5pt\nformula 3 page 3\nformula 3 depth 0.0pt\n",
       "formula 2 does not begin a page of its own"},
      {"two on one page",
       "formula 1 page 1\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 2\nformula 3 depth 0.0pt\n",
       "formula 3 does not begin a page of its own"},
      {"pages going back",
       "formula 1 page 2\nformula 1 depth 2.5pt\nformula 2 page 1\nformula 3 page 3\nformula 3 depth 0.0pt\n",
       "formula 2 does not begin a page of its own"},
      {"a page told twice",
       "formula 1 page 1\nformula 1 page 1\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\n"
       "formula 3 depth 0.0pt\n",
       "eqn-batch.dat tells of formula 1 twice"},
      {"a depth told twice",
       "formula 1 page 1\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\nformula 3 depth 0.0pt\n"
       "formula 3 depth 1pt\n",
       "eqn-batch.dat tells of formula 3 twice"},
      {"page 0", "formula 1 page 0\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\nformula 3 depth 0.0pt\n",
       "formula 1 does not begin a page of its own"},
      {"a page past every number",
       "formula 1 page 99999999999999999999\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\n"
       "formula 3 depth 0.0pt\n",
       "formula 1 does not begin a page of its own"},
      {"a page with more after it",
       "formula 1 page 1x\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\nformula 3 depth 0.0pt\n",
       "formula 1 does not begin a page of its own"},
      {"a depth missing", "formula 1 page 1\nformula 1 depth 2.5pt\nformula 2 page 2\nformula 3 page 3\n",
       "no depth of formula 3 in "},
      {"empty", "", "formula 1 does not begin a page of its own"},
  };
  for (const DepthFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir work;
    work.Write("dat", c.text);
    work.Write("write-dat", ": > \"$TMPDIR/eqn-batch.dvi\"; cp dat \"$TMPDIR/eqn-batch.dat\"\n");
    work.Write("pages", "for p in 1 2 3 4 5 6 7; do cp picture.pbm \"$TMPDIR/$1-$p.pbm\"; done\n");
    work.Write("config.cfg",
               "latextmp=sh stand-in-latex\ndvi2pbm=sh stand-in-dvi2pbm\n"
               "latexbatch=sh write-dat\ndvi2pbmbatch=sh pages\n");
    const Outcome run = Convert(work, Document("$x$ \\[y\\] $z$"), {"-M", "-j"});
    EXPECT_EQ(run.status, 0) << run.console;
    const size_t warning = run.console.find("WARNING: the formulas could not be rendered in one batch (");
    if (c.failure == nullptr) {
      EXPECT_EQ(warning, std::string::npos) << run.console;
      EXPECT_EQ(run.single_documents, 0u);
      // The depth of formula 1 from the batch's file, not formula 1's own.
      EXPECT_EQ(Count(run.rtf, "{\\dn6\\pict"), 1u) << run.rtf;
    } else {
      EXPECT_NE(warning, std::string::npos) << run.console;
      EXPECT_NE(run.console.find(c.failure, warning), std::string::npos) << run.console;
      EXPECT_EQ(run.single_documents, 3u);
    }
    EXPECT_EQ(Count(run.rtf, "\\pict"), 3u);
    EXPECT_EQ(run.left_behind, std::vector<std::string>());
  }
}

TEST(JoinsBatch, OnlyFormulasThatCannotChangeLaterOnesAndShareTheHead) {
  TestConversion t;
  t.q.BatchFormulas = 1;
  t.q.config.LaTeXingBatch = "latex-batch";
  t.q.config.PBMingBatch = "pbm-batch";
  const FormulaText plain{kRenderInline, "head", "\\normalsize", "x^2"};
  EXPECT_TRUE(JoinsBatch(t.q, plain));
  for (const char* source : {"\\global\\let\\a=b", "\\gdef\\a{b}", "\\xdef\\a{b}", "\\setcounter{page}{3}",
                             "\\stepcounter{equation}", "\\newlength{\\l}", "\\fontdimen2\\font=1pt",
                             "\\hyphenchar\\font=-1", "\\skewchar\\font=-1", "x\\footnote{y}"}) {
    FormulaText text = plain;
    text.source = source;
    EXPECT_FALSE(JoinsBatch(t.q, text)) << source;
  }
  FormulaText music = plain;
  music.code = kRenderMusic;
  EXPECT_FALSE(JoinsBatch(t.q, music));
  FormulaText other_head = plain;
  other_head.head = "another head";
  EXPECT_FALSE(JoinsBatch(t.q, other_head));
  FormulaText display = plain;
  display.code = kRenderBrackets;
  EXPECT_TRUE(JoinsBatch(t.q, display));
  t.q.BatchFormulas = 0;
  EXPECT_FALSE(JoinsBatch(t.q, plain));
  EXPECT_EQ(t.out.str(), "");
}

TEST(JoinsBatch, WithoutTheBatchCommandsOneWarningAndNoBatch) {
  for (const char* missing : {"latexbatch", "dvi2pbmbatch"}) {
    TestConversion t;
    t.q.BatchFormulas = 1;
    t.q.config.LaTeXingBatch = std::string(missing) == "latexbatch" ? " \t" : "latex-batch";
    t.q.config.PBMingBatch = std::string(missing) == "dvi2pbmbatch" ? "" : "pbm-batch";
    const FormulaText plain{kRenderInline, "head", "\\normalsize", "x"};
    EXPECT_FALSE(JoinsBatch(t.q, plain));
    EXPECT_FALSE(JoinsBatch(t.q, plain));
    EXPECT_EQ(t.out.str(), "\nWARNING: config.cfg gives no command for the key " + std::string(missing) +
                               ": formulas are rendered one at a time");
  }
}

TEST(FindFormula, KindSizeHeadAndSourceAllCount) {
  TestConversion t;
  const FormulaText text{kRenderInline, "ab", "c", "d"};
  const size_t index = AddFormula(t.q, text, 4, 7);
  EXPECT_EQ(FindFormula(t.q, text), index);
  EXPECT_EQ(t.q.math.formulas[index].number, 4);
  EXPECT_EQ(t.q.math.formulas[index].line, 7);
  EXPECT_FALSE(t.q.math.formulas[index].rendered);
  const FormulaText others[] = {
      {kRenderMath, "ab", "c", "d"}, {kRenderInline, "ab", "c", "e"}, {kRenderInline, "ab", "\\large", "d"},
      {kRenderInline, "ax", "c", "d"},
      // The same bytes, cut elsewhere between the parts.
      {kRenderInline, "a", "bc", "d"}, {kRenderInline, "ab", "", "cd"}, {kRenderInline, "abc", "", "d"},
  };
  for (const FormulaText& other : others) {
    EXPECT_EQ(FindFormula(t.q, other), kNoFormula) << other.code << " " << other.head << " " << other.size;
  }
  // Two sizes of one length.
  const FormulaText large{kRenderInline, "ab", "\\large", "d"};
  EXPECT_EQ(FindFormula(t.q, large), kNoFormula);
  const size_t large_index = AddFormula(t.q, large, 5, 8);
  EXPECT_EQ(FindFormula(t.q, large), large_index);
  EXPECT_EQ(FindFormula(t.q, FormulaText{kRenderInline, "ab", "\\small", "d"}), kNoFormula);
}

}  // namespace
