// What a run keeps of its configuration files: the target, the form of
// formulas and the formula commands of config.cfg, the font list of fonts.cfg, and direct.cfg and
// ignore.cfg as read on their first use.
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "file_identity.h"

// Where a configuration file was found: the path as the search tried it, and
// the file that was read there.
struct CfgSource {
  std::string path;
  std::optional<FileIdentity> identity;
};

// What the RTF is written for (config.cfg key target): classic, the bytes the
// converter has always written, or modern, what today's word processors show
// (heading numbers as text, reference numbers filled in, dates in words, the
// document's language, PNG pictures).  The handlers write through the writer
// of the target (writer.h), chosen once when config.cfg has been read.
enum class RtfTarget { kClassic, kModern };

// How formulas are written when no -m or -M asks for pictures (config.cfg
// key formulas): text, as the converter has always written them, or native
// equations (RTF math) that word processors open as editable formulas.
enum class FormulaForm { kText, kNative };

// Far more than any formula takes, and yet a hang ends within a minute.
constexpr int kDefaultTimeLimit = 60;
constexpr int kLargestTimeLimit = 86400;

struct ConfigState {
  RtfTarget target = RtfTarget::kClassic;
  FormulaForm formulas = FormulaForm::kText;
  std::string LaTeXingCommand;  // latextmp: runs LaTeX on an equation file
  std::string PBMingCommand;    // dvi2pbm: turns LaTeX's output into a PBM bitmap
  std::string LaTeXingBatch;    // latexbatch: runs LaTeX on the batch of formulas (-j)
  std::string PBMingBatch;      // dvi2pbmbatch: turns every page of it into a PBM bitmap
  // What a new user gets without asking; each takes effect under
  // target=modern only, so that target=classic stays the exact rules.
  bool keep_going = false;      // keepgoing=yes: -k unless --strict
  bool auto_encoding = false;   // encoding=auto: UTF-8 or Latin-1 by the file, unless -C or --strict
  bool batch = false;           // batch=yes: -j unless --no-batch
  bool progress = false;        // progress=yes: "formulas: N/M" on a terminal's standard error
  // Under target=modern: a main input without a class line is read as the
  // body of an article, so that its text is kept (set by the run, not a key).
  bool classless_as_article = false;
  // timelimit: the seconds one outside command may take for one formula
  // (a batch gets more, by its size) before it is stopped as failed.
  int TimeLimit = kDefaultTimeLimit;
  // target=modern: the programs that figures and bibliographies need, named
  // without their arguments, which quillet gives.
  std::string GhostscriptCommand;  // ghostscript: renders PDF and EPS figures to PNG
  std::string BibtexCommand;       // bibtex: makes the reference list from .bib files
  // The config.cfg the commands come from, which must be trusted before
  // any is run.
  CfgSource source;
  bool trusted = false;         // the trust check has passed in this run
};

// What a file found once needs for later lookups: the trace lines that its
// search wrote under -D, repeated at every later lookup as a new search would
// write them.  The search order, and so its result, cannot change during a
// run: the working directory, RTFPATH and the program's place stay the same.
struct CfgFileCache {
  bool loaded = false;
  std::string search_trace;
};

struct FontListEntry {
  std::string texName;  // the LaTeX-side name, first field of the fonts.cfg line
  std::string rtfName;  // the name written into the RTF font table
};

// The fonts of the last font table written, in file order; the position of a
// font is its RTF \f number.  Until a table is written the list is empty and
// every lookup gives 0.
struct FontList {
  std::vector<FontListEntry> fonts;    // one per font line, then one with both names empty
  int fontcount = 0;                   // fonts read from fonts.cfg
  // The LaTeX-side name looked up last and its number: every font switch
  // asks for the family of its font, nearly always the one asked for before.
  std::string last_tex_name;
  int last_tex_number = -1;            // -1: none looked up since the table was read
};

// One piece of a direct translation: text written as it stands, or a font
// name whose number in the font table is written.
struct DirectPiece {
  bool is_font = false;
  std::string text;
};

// What the first direct.cfg line for a name makes the command do.
struct DirectEntry {
  enum End {
    kComplete,      // the text ended at its point
    kMissingPoint,  // a '#' or the line end came first
    kBadFontName,   // a font name without its closing star, or too long
  };
  std::vector<DirectPiece> pieces;
  End end = kComplete;
};

// A file of entry lines (direct.cfg, ignore.cfg) as read on its first use:
// the first entry of each name, and whether a line too long stops every
// lookup that gets that far.
template <class Entry>
struct CfgEntryTable {
  CfgFileCache file;
  std::unordered_map<std::string, Entry> entries;
  bool long_line = false;
};

// direct.cfg: the translation of each name.
using DirectCommands = CfgEntryTable<DirectEntry>;

// How much input after a command that ignore.cfg lists belongs to it.
enum class IgnoreKind {
  kNumber,        // NUMBER, MEASURE, OTHER: a value up to the next blank or line end
  kMeasure,       // (-k reads each as TeX reads it)
  kOther,
  kCommand,       // COMMAND: everything up to the next control word
  kSingle,        // SINGLE: nothing
  kUnknown,       // any other word: the entry does not count
  kMissingPoint,  // the kind is not ended by a point
};

// ignore.cfg: the kind of each name.
using IgnoreList = CfgEntryTable<IgnoreKind>;

struct ConfigFiles {
  FontList fonts;
  DirectCommands direct;
  IgnoreList ignore;
};
