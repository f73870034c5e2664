// The state of one conversion that the core owns: options and names, the
// streams, the scanner's counters and level stack, the environment stack and
// the per-level formatting arrays that every push copies.
//
// Topics keep their own state in structs of their own (state/, gathered by
// conversion.h); the `Conversion` object derives from `CoreState` and holds one
// of each.  Core code works on `CoreState` and reaches topic behaviour only
// through the tables and hooks that the top level wires (commands.cpp).
#pragma once
#include <cstdint>
#include <cstddef>
#include <optional>
#include <map>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/class_settings.h"
#include "core/input.h"
#include "core/late_output.h"
#include "core/output.h"
#include "console_stream.h"
#include "file_identity.h"
#include "replace_file.h"

struct Conversion;
struct CommandArray;
struct TopicHooks;
class CommandIndex;

// Every handler of a command table row: the conversion and the row's parameter.
using Handler = void (*)(Conversion& q, int code);

constexpr int kBeginFlag = 0x8000;   // or-ed into an environment's parameter at \begin
constexpr int kMaxLevels = 100;      // per-level arrays, indexed by iEnvCount
constexpr int kLevelSlack = 2;       // room for the German table pushed beside the document level
constexpr int kStackPairs = 149;     // the scanner's level stack holds this many pairs
constexpr size_t kSpareTexts = 16;   // string buffers kept for stored texts (SpareText)

struct CoreState {
  CoreState(std::ostream& out, std::ostream& err, const CommandIndex& tables, const TopicHooks& hooks)
      : tables(&tables), hooks(&hooks), fStd(out), fErr(err) {
    // Room for every spare buffer, so that giving one back never allocates.
    spare_texts.reserve(kSpareTexts);
  }
  CoreState(const CoreState&) = delete;
  CoreState& operator=(const CoreState&) = delete;

  Conversion* self = nullptr;          // the whole conversion, handed to handlers
  const CommandIndex* tables;          // the command tables, ready for lookup
  const TopicHooks* hooks;

  // Options and names.
  std::string progname;
  std::string latexname = "stdin";
  std::string TexPath;                // the main input's path as given; empty for standard input
  std::string InitialDir;
  std::string ProgramDir;             // directory of the running executable
  std::string BuiltinConfigDir;       // installed share/quillet
  std::string HelperDir;              // installed libexec/quillet: the formula helper scripts
  int Debug = 0;
  int Code850 = 0;
  int CodeISO = 0;
  int AutoNumItems = 0;
  int MakeEquationsTeX = 0;
  int MakeMathsTeX = 0;
  int BatchFormulas = 0;              // -j: formulas rendered in one batch at the end
  int FormulaCache = 0;               // config.cfg cache=yes without --no-cache: pictures of earlier runs
  int KeepGoing = 0;   // -k: where the exact rules stop on input that LaTeX
                       // accepts, warn and go on with the closest sound reading
  int CodeUTF8 = 0;    // -C UTF-8: 8-bit input is read as UTF-8
  int AutoEncoding = 0;  // config.cfg encoding=auto: each file UTF-8 when it is valid UTF-8, else Latin-1
  int Quiet = 0;       // -q: no progress and no warnings on the console, errors only
  int ShowProgress = 0;  // config.cfg progress=yes on a terminal: formulas counted on standard error

  // Streams.
  InputSource fTex;
  std::vector<std::string> spare_texts;  // buffers for stored texts (SpareText)
  OutputBuffer fRtf;
  LateOutput late;                     // slots of fRtf filled when it is written out
  ReplacementFile fRtfFile;            // where fRtf's bytes go at the end of the run
  bool RtfFileOpen = false;            // fRtfFile is prepared and not yet written
  // -o -: fRtf's bytes go to standard output instead of fRtfFile, and the
  // console is standard error.  The commands that render formulas then write
  // their own output to standard error too, so that only RTF reaches it.
  std::ostream* RtfStdout = nullptr;
  std::optional<FileIdentity> StdoutIdentity;  // the file standard output writes, if one
  // The files read and written, so that the RTF file never replaces an input:
  // the main input (or standard input, when it is a file) and the file that
  // the RTF name stands for, if it exists.
  std::optional<FileIdentity> TexIdentity;
  std::optional<FileIdentity> RtfIdentity;
  // Bytes of the input files held at once: the main input and the included
  // files being read, which together stay within the input size limit.
  size_t InputBytesHeld = 0;
  std::ostream& fStd;                  // diagnostics (standard output)
  // fStd's buffer, when the run has one of its own: how much was written.
  const ConsoleStreamBuf* console_buffer = nullptr;
  std::ostream& fErr;                  // the few messages that also go to standard error

  // Whether the input being read is UTF-8: -C UTF-8, or under -k an input
  // file that is valid UTF-8 with 8-bit bytes in it.  Kept with the input:
  // an included file has its own, a stored text keeps that of its source.
  int InputUTF8 = 0;
  // Whether the input being read is Latin-1: under config.cfg's
  // encoding=auto, an input file with 8-bit bytes that is no valid UTF-8.
  int InputLatin1 = 0;
  // Whether the input being read is a file (not a stored text).
  int input_is_file = 1;

  // The first argument in a file that was longer than its buffer and cut
  // (line 0: none yet).  Text converted from it may run out with groups
  // open: the "unexpected end" met there is a nesting too deep to be kept.
  struct CutArgument {
    int32_t line = 0;
    std::string file;
    int size = 0;
  } cut_argument;

  // What the run is working on where it does not read the input (a formula
  // rendered at the end of the run, for one): fatal messages name it, in
  // parentheses after their text.  Empty otherwise.
  std::string error_context;

  // Warnings under -k: those of one kind about one subject are shown once;
  // all are counted by kind for the summary at the end of the run.
  std::map<std::string, int> warning_counts;
  std::unordered_set<std::string> warnings_shown;

  // Scanner.
  int32_t linenumber = 1;
  int RecursLevel = 0;
  int BracketLevel = 1;
  int ret = 0;
  int AcceptInputText = 1;
  // Under -k: \end{document} came inside an open group, whose RTF groups
  // are still open when the document ends.
  bool EndedInOpenGroup = false;
  int InputLineEmpty = 1;
  int IgnoreSpaces = 0;
  int tabcounter = 0;
  int stack[2 * kStackPairs + 2] = {};
  int top = 0;

  // Environment stack.
  const CommandArray* Environments[kMaxLevels + kLevelSlack] = {};
  int iEnvCount = 0;
  int environ_type[kMaxLevels + kLevelSlack] = {};
  int environ_mode[kMaxLevels + kLevelSlack] = {};
  int bInDocument = 0;
  // A number given to every level when it is pushed, never the same twice:
  // what the document defines inside a level lasts while the level with
  // that number is open.
  uint32_t level_serial[kMaxLevels + kLevelSlack] = {};
  uint32_t levels_pushed = 0;
  // The document has defined a macro or an environment of its own: the
  // dispatcher asks the hooks for them first.
  bool DocumentMacros = false;
  // The level inside which \makeatletter made @ a letter (0: outside every
  // group): as a category code, it ends when that level closes.
  int at_letter_level = 0;

  // Per-level formatting state, copied from the enclosing level on every push.
  int curr_fontsize[kMaxLevels + kLevelSlack] = {20};
  int curr_fontnumb[kMaxLevels + kLevelSlack] = {};
  int curr_fontbold[kMaxLevels + kLevelSlack] = {};
  int curr_fontital[kMaxLevels + kLevelSlack] = {};
  int curr_fontscap[kMaxLevels + kLevelSlack] = {};
  const char* LatexSize[kMaxLevels + kLevelSlack] = {"\\normalsize"};
  char alignment[kMaxLevels + kLevelSlack] = {'j'};
  int parindent[kMaxLevels + kLevelSlack] = {360};
  int MathMode[kMaxLevels + kLevelSlack] = {};

  // Short verbatim characters (\MakeShortVerb{\|}): the scanner hands each
  // one to its hook, and a braced argument takes what stands between two of
  // them as it stands, so that a brace there counts for no group.
  bool ShortVerb[256] = {};
  int ShortVerbCount = 0;

  // Flags that the scanner reads for other topics.
  int DefaultIndent = 360;   // first-line indent of the document body
  int ParDone = 0;           // a paragraph end was written and no text since
  int mbox = 0;              // inside \mbox: blanks become ties
  int TABBING_ON = 0;        // inside tabbing
  // Where the current tabbing line began in fRtf, and the environment levels
  // and brace groups open there: \kill rewinds to it only while the same
  // are open, so that it never cuts through the "{" or "}" of a group.
  size_t pos_begin_kill = 0;
  int levels_begin_kill = 0;
  int brackets_begin_kill = 0;

  ClassSettings cls;
};
