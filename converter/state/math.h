// What rendering formulas keeps through one conversion: the formula count,
// the files of the formula whose LaTeX document is open, and every distinct
// formula met so far with its picture once rendered.  Math mode itself (`MathMode`) is
// per-level state and lives with the environment stack.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct NativeRoom;

// The names of one document's files: a formula's (stem eqn-N) or a batch's.
struct EquationNames {
  std::string TeXoutputName;  // <dir>/<stem>.tmp: the LaTeX document
  std::string TeXoutputLog;   // <dir>/<stem>.log
  std::string TeXoutputAux;   // <dir>/<stem>.aux
  std::string PBMname;        // <dir>/<stem>.pbm: the bitmap read back
  std::string TeXoutput;      // <dir>/<stem>: stem of the by-products
  std::string TeXoutputNone;  // <stem>: the bare stem
  std::string DepthName;      // <dir>/<stem>.dat: the depth the document writes
};

// What a formula's own document is made of, apart from its file names: two
// formulas with the same text give the same picture.
struct FormulaText {
  int code = 0;        // the rendering code: which frame
  std::string head;    // class line, package lines, \begin{document}, page style
  std::string size;    // the size command in force at the formula
  std::string source;  // as copied from the input
};

// One distinct formula of the run.
struct RenderedFormula {
  FormulaText text;
  int number = 0;          // EqNumber of its first occurrence: its own file names
  int32_t line = 0;        // the input line of that occurrence's closing
  std::string file;        // the input file it stands in, as messages name it
  bool rendered = false;
  bool from_cache = false; // its picture is an earlier run's
  std::string picture;     // the RTF picture group with its closing "}"
};

// config.cfg cache=yes: the folder of the pictures of earlier runs
// (math/formula_cache.h), opened at the first formula.
struct FormulaCacheState {
  FormulaCacheState() = default;
  FormulaCacheState(const FormulaCacheState&) = delete;
  FormulaCacheState& operator=(const FormulaCacheState&) = delete;
  ~FormulaCacheState();  // closes the folder
  bool checked = false;  // the folder was looked for
  int folder = -1;       // open while the cache is used
  std::string path;
  bool written = false;  // entries were added: the folder is trimmed at the end
  unsigned temporaries = 0;  // names the next temporary entry file
};

struct MathState {
  MathState() = default;
  MathState(const MathState&) = delete;
  MathState& operator=(const MathState&) = delete;
  // Closes a formula document left open; its files go with the private
  // folder (state/external.h).
  ~MathState();

  // Formulas, pictures and music pieces begun so far; names the files.
  int EqNumber = 0;

  // The level of the open amsmath display (target=modern), whose & aligns
  // and is no tabular cell; 0 when none is open.
  int AlignedLevel = 0;

  // The numbers of the open display's rows as shown beside them ("(1)",
  // "(A)", "" for a row without), one for all its rows with `one_number`
  // (equation, multline); how many of them are written already.
  std::vector<std::string> display_numbers;
  bool one_number = false;
  size_t numbers_written = 0;
  // The open formula was written whole at its opening (formulas=native): its
  // closing writes nothing of it.
  bool written_at_opening = false;
  // The math font's number in the font table (formulas=native), -1 before.
  int math_font = -1;
  // Room for the RTF of one native equation, kept for the next one, and
  // the room its reading and writing take (native_formulas.cpp).
  std::string rtf;
  std::unique_ptr<NativeRoom, void (*)(NativeRoom*)> native_room{nullptr, nullptr};

  // The formula between its opening and its closing: its code (0 when none)
  // and text, and the formula it repeats (npos when it is new).
  int OpenCode = 0;
  FormulaText open;
  size_t open_repeats = static_cast<size_t>(-1);
  bool open_unrendered = false;  // -k: its document could not be made; it comes out as text
  int32_t open_line = 0;         // the input line its source begins on
  // Under -k, the last search for an end marker that failed: `marker` does
  // not come in the text at `text` (of `size` bytes) from `from` on.
  struct MissingMarker {
    const char* marker = nullptr;
    const char* text = nullptr;
    size_t size = 0;
    size_t from = 0;
  };
  MissingMarker missing_marker;
  // Under -k with the document's own macros: the source of the formula
  // that opens next, copied ahead to see whether its end comes.
  std::string source_ahead;
  int32_t source_ahead_line = 0;
  bool has_source_ahead = false;

  // The files in use: a formula's LaTeX document (open while fMathTeX is) and
  // its by-products, or a batch's with its page bitmaps (the pages that its
  // formulas begin, once the depth file has told them).
  EquationNames names;
  bool FilesInUse = false;
  std::vector<int> BatchPages;
  FILE* fMathTeX = nullptr;

  // Every distinct formula, in the order of first closing, and where each
  // stands by its key: a formula that comes again is rendered once.
  std::vector<RenderedFormula> formulas;
  std::unordered_map<std::string, size_t> formula_index;

  // -j: whether the batch commands are there (checked at the first formula),
  // and the head of the batch document, which every formula in it shares.
  // config.cfg progress=yes on a terminal: how many formulas were rendered,
  // and whether the progress line stands on the terminal, with how much
  // console text there was when it was drawn.
  int rendered_count = 0;
  bool progress_shown = false;
  size_t progress_console_mark = 0;

  FormulaCacheState cache;

  bool batch_checked = false;
  bool batch_usable = false;
  // The last batch failed at its LaTeXing step (a formula LaTeX stops at,
  // or one that runs past the limit), not at the bitmaps after it.
  bool batch_rejected = false;
  std::string batch_head;
};
