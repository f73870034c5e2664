// The commands of the math reader: what each one makes of its arguments.
// Symbols, large operators, function names and accents come from the symbol
// table; the commands with arguments of their own are the rows below.
#include <string_view>
#include <unordered_map>
#include <utility>

#include "math/native/math_reader_state.h"
#include "math/native/math_symbols.h"

namespace {

// A form picks one case of the switch in MathReader::ReadCommand. Commands that differ only in a
// detail share a form and are told apart by the other columns of their row.
enum class Form : uint8_t {
  kFraction,      // \frac and kin
  kBinomial,      // \binom and kin
  kRoot,          // \sqrt[n]{x}
  kLeft,          // \left ... \right
  kBig,           // \big( and kin: the delimiter at one size; `run` its class
  kAlphabet,      // \mathbf{..}: its argument in `variant`
  kSwitch,        // \bf: the rest of the group in `variant`
  kStyle,         // \displaystyle (param 1) and kin (0)
  kText,          // \text{..}: ordinary text in `variant`
  kSpace,         // \quad: `text` as space
  kNothing,       // \!, \relax, \strut: nothing to show
  kPhantom,       // \phantom, \hphantom
  kVPhantom,      // \vphantom: no width, nothing to show
  kOperatorName,  // \operatorname (param 0), \operatorname* (1), \mathop (2)
  kOverUnder,     // \overset (param 1), \underset (0), \stackrel (2)
  kNot,           // \not: the relation after it, struck through
  kModulo,        // \pmod (0), \bmod (1), \pod (2), \mod (3)
  kBoxed,
  kSubstack,
  kBegin,
  kArgumentOnly,  // \ensuremath, \smash, \mathstrut-like wrappers: the argument as it is
  kColor,         // \color{c}: the colour dropped
  kTextColor,     // \textcolor{c}{x}: x
  kExtensibleArrow, // \xrightarrow[below]{above}: `text` the arrow
  kAtomClass,     // \mathbin{..} and kin: the argument as one atom of class `run`
  kLength,        // \hspace{len}, \mspace{len}: a space
  kTeXSkip,       // \kern, \mkern, \hskip, \mskip: a length without braces
  kRule,          // \rule[raise]{width}{height}
  kArrayRule,     // \hline, \hdashline, \cline{..}: lines of an array, not drawn
  kMisplaced,     // \\, \end, \right, \middle, \limits out of place
};

// One row of the command table. What `param` means depends on the form, and `text`, `variant` and
// `run` count only for the forms that read them, so a new row has to be checked against its case
// in ReadCommand.
struct Command {
  const char* name;
  Form form;
  int param;
  const char* text;
  MathVariant variant;
  RunClass run;
};

// Short fillers for the columns a row doesn't use. In the \big rows O does have a meaning: the
// class is then taken from the delimiter itself.
constexpr MathVariant N = MathVariant::kNormal;
constexpr RunClass O = RunClass::kOrdinary;

// clang-format off
const Command kCommands[] = {
  {"frac",        Form::kFraction,  0, "", N, O},
  {"dfrac",       Form::kFraction,  1, "", N, O},
  {"tfrac",       Form::kFraction,  2, "", N, O},
  {"cfrac",       Form::kFraction,  3, "", N, O},
  {"binom",       Form::kBinomial,  0, "", N, O},
  {"dbinom",      Form::kBinomial,  1, "", N, O},
  {"tbinom",      Form::kBinomial,  2, "", N, O},
  {"sqrt",        Form::kRoot,      0, "", N, O},
  {"left",        Form::kLeft,      0, "", N, O},
  {"big",         Form::kBig,       0, "", N, O},
  {"Big",         Form::kBig,       0, "", N, O},
  {"bigg",        Form::kBig,       0, "", N, O},
  {"Bigg",        Form::kBig,       0, "", N, O},
  {"bigl",        Form::kBig,       0, "", N, RunClass::kOpening},
  {"Bigl",        Form::kBig,       0, "", N, RunClass::kOpening},
  {"biggl",       Form::kBig,       0, "", N, RunClass::kOpening},
  {"Biggl",       Form::kBig,       0, "", N, RunClass::kOpening},
  {"bigr",        Form::kBig,       0, "", N, RunClass::kClosing},
  {"Bigr",        Form::kBig,       0, "", N, RunClass::kClosing},
  {"biggr",       Form::kBig,       0, "", N, RunClass::kClosing},
  {"Biggr",       Form::kBig,       0, "", N, RunClass::kClosing},
  {"bigm",        Form::kBig,       0, "", N, RunClass::kRelation},
  {"Bigm",        Form::kBig,       0, "", N, RunClass::kRelation},
  {"biggm",       Form::kBig,       0, "", N, RunClass::kRelation},
  {"Biggm",       Form::kBig,       0, "", N, RunClass::kRelation},
  {"mathrm",      Form::kAlphabet,  0, "", MathVariant::kUpright, O},
  {"mathup",      Form::kAlphabet,  0, "", MathVariant::kUpright, O},
  {"mathnormal",  Form::kAlphabet,  0, "", MathVariant::kNormal, O},
  {"mathit",      Form::kAlphabet,  0, "", MathVariant::kItalic, O},
  {"mathbf",      Form::kAlphabet,  0, "", MathVariant::kBold, O},
  {"boldsymbol",  Form::kAlphabet,  0, "", MathVariant::kBoldItalic, O},
  {"bm",          Form::kAlphabet,  0, "", MathVariant::kBoldItalic, O},
  {"pmb",         Form::kAlphabet,  0, "", MathVariant::kBoldItalic, O},
  {"mathsf",      Form::kAlphabet,  0, "", MathVariant::kSansSerif, O},
  {"mathtt",      Form::kAlphabet,  0, "", MathVariant::kMonospace, O},
  {"mathcal",     Form::kAlphabet,  0, "", MathVariant::kScript, O},
  {"mathscr",     Form::kAlphabet,  0, "", MathVariant::kScript, O},
  {"mathbb",      Form::kAlphabet,  0, "", MathVariant::kDoubleStruck, O},
  {"mathfrak",    Form::kAlphabet,  0, "", MathVariant::kFraktur, O},
  {"rm",          Form::kSwitch,    0, "", MathVariant::kUpright, O},
  {"mit",         Form::kSwitch,    0, "", MathVariant::kNormal, O},
  {"it",          Form::kSwitch,    0, "", MathVariant::kItalic, O},
  {"bf",          Form::kSwitch,    0, "", MathVariant::kBold, O},
  {"sf",          Form::kSwitch,    0, "", MathVariant::kSansSerif, O},
  {"tt",          Form::kSwitch,    0, "", MathVariant::kMonospace, O},
  {"cal",         Form::kSwitch,    0, "", MathVariant::kScript, O},
  {"displaystyle",      Form::kStyle, 1, "", N, O},
  {"textstyle",         Form::kStyle, 0, "", N, O},
  {"scriptstyle",       Form::kStyle, 0, "", N, O},
  {"scriptscriptstyle", Form::kStyle, 0, "", N, O},
  {"text",        Form::kText,      0, "", MathVariant::kNormal, O},
  {"textrm",      Form::kText,      0, "", MathVariant::kNormal, O},
  {"textnormal",  Form::kText,      0, "", MathVariant::kNormal, O},
  {"textup",      Form::kText,      0, "", MathVariant::kNormal, O},
  {"textmd",      Form::kText,      0, "", MathVariant::kNormal, O},
  {"mbox",        Form::kText,      0, "", MathVariant::kNormal, O},
  {"hbox",        Form::kText,      0, "", MathVariant::kNormal, O},
  {"textbf",      Form::kText,      0, "", MathVariant::kBold, O},
  {"textit",      Form::kText,      0, "", MathVariant::kItalic, O},
  {"emph",        Form::kText,      0, "", MathVariant::kItalic, O},
  {"textsl",      Form::kText,      0, "", MathVariant::kItalic, O},
  {"textsf",      Form::kText,      0, "", MathVariant::kSansSerif, O},
  {"texttt",      Form::kText,      0, "", MathVariant::kMonospace, O},
  // Spaces of math: thin 3mu, medium 4mu, thick 5mu, \quad 18mu.
  {",",           Form::kSpace,     0, "\u2009", N, O},
  {"thinspace",   Form::kSpace,     0, "\u2009", N, O},
  {":",           Form::kSpace,     0, "\u205F", N, O},
  {">",           Form::kSpace,     0, "\u205F", N, O},
  {"medspace",    Form::kSpace,     0, "\u205F", N, O},
  {";",           Form::kSpace,     0, "\u2004", N, O},
  {"thickspace",  Form::kSpace,     0, "\u2004", N, O},
  {" ",           Form::kSpace,     0, "\u00A0", N, O},
  {"enspace",     Form::kSpace,     0, "\u2002", N, O},
  {"enskip",      Form::kSpace,     0, "\u2002", N, O},
  {"quad",        Form::kSpace,     0, "\u2003", N, O},
  {"qquad",       Form::kSpace,     0, "\u2003\u2003", N, O},
  {"!",           Form::kNothing,   0, "", N, O},
  {"negthinspace",  Form::kNothing, 0, "", N, O},
  {"negmedspace",   Form::kNothing, 0, "", N, O},
  {"negthickspace", Form::kNothing, 0, "", N, O},
  {"relax",       Form::kNothing,   0, "", N, O},
  // The expansion of an environment of the document's own is a group of
  // these; in math they make no subformula, unlike braces.
  {"begingroup",  Form::kNothing,   0, "", N, O},
  {"endgroup",    Form::kNothing,   0, "", N, O},
  {"nonscript",   Form::kNothing,   0, "", N, O},
  {"strut",       Form::kNothing,   0, "", N, O},
  {"mathstrut",   Form::kNothing,   0, "", N, O},
  {"allowbreak",  Form::kNothing,   0, "", N, O},
  {"nobreak",     Form::kNothing,   0, "", N, O},
  {"/",           Form::kNothing,   0, "", N, O},
  // amsthm's end-of-proof mark moved into the formula: the proof's end
  // writes its square.
  {"qedhere",     Form::kNothing,   0, "", N, O},
  {"phantom",     Form::kPhantom,   0, "", N, O},
  {"hphantom",    Form::kPhantom,   0, "", N, O},
  {"vphantom",    Form::kVPhantom,  0, "", N, O},
  {"operatorname", Form::kOperatorName, 0, "", N, O},
  {"mathop",      Form::kOperatorName, 2, "", N, O},
  {"overset",     Form::kOverUnder, 1, "", N, O},
  {"underset",    Form::kOverUnder, 0, "", N, O},
  {"stackrel",    Form::kOverUnder, 2, "", N, O},
  {"not",         Form::kNot,       0, "", N, O},
  {"pmod",        Form::kModulo,    0, "", N, O},
  {"bmod",        Form::kModulo,    1, "", N, O},
  {"pod",         Form::kModulo,    2, "", N, O},
  {"mod",         Form::kModulo,    3, "", N, O},
  {"boxed",       Form::kBoxed,     0, "", N, O},
  {"substack",    Form::kSubstack,  0, "", N, O},
  {"begin",       Form::kBegin,     0, "", N, O},
  {"ensuremath",  Form::kArgumentOnly, 0, "", N, O},
  {"smash",       Form::kArgumentOnly, 1, "", N, O},
  {"color",       Form::kColor,     0, "", N, O},
  {"textcolor",   Form::kTextColor, 0, "", N, O},
  {"xrightarrow", Form::kExtensibleArrow, 0, "\u2192", N, O},
  {"xleftarrow",  Form::kExtensibleArrow, 0, "\u2190", N, O},
  {"xLeftarrow",  Form::kExtensibleArrow, 0, "\u21D0", N, O},
  {"xRightarrow", Form::kExtensibleArrow, 0, "\u21D2", N, O},
  {"xleftrightarrow", Form::kExtensibleArrow, 0, "\u2194", N, O},
  {"xLeftrightarrow", Form::kExtensibleArrow, 0, "\u21D4", N, O},
  {"xmapsto",     Form::kExtensibleArrow, 0, "\u21A6", N, O},
  {"mathord",     Form::kAtomClass, 0, "", N, RunClass::kOrdinary},
  {"mathbin",     Form::kAtomClass, 0, "", N, RunClass::kBinary},
  {"mathrel",     Form::kAtomClass, 0, "", N, RunClass::kRelation},
  {"mathopen",    Form::kAtomClass, 0, "", N, RunClass::kOpening},
  {"mathclose",   Form::kAtomClass, 0, "", N, RunClass::kClosing},
  {"mathpunct",   Form::kAtomClass, 0, "", N, RunClass::kPunctuation},
  {"mathinner",   Form::kAtomClass, 0, "", N, RunClass::kOrdinary},
  {"hspace",      Form::kLength,    0, "", N, O},
  {"mspace",      Form::kLength,    0, "", N, O},
  {"kern",        Form::kTeXSkip,   0, "", N, O},
  {"mkern",       Form::kTeXSkip,   0, "", N, O},
  {"hskip",       Form::kTeXSkip,   0, "", N, O},
  {"mskip",       Form::kTeXSkip,   0, "", N, O},
  {"rule",        Form::kRule,      0, "", N, O},
  {"hline",       Form::kArrayRule, 0, "", N, O},
  {"hdashline",   Form::kArrayRule, 0, "", N, O},
  {"cline",       Form::kArrayRule, 1, "", N, O},
  {"\\",          Form::kMisplaced, 0, "", N, O},
  {"cr",          Form::kMisplaced, 0, "", N, O},
  {"end",         Form::kMisplaced, 0, "", N, O},
  {"right",       Form::kMisplaced, 0, "", N, O},
  {"middle",      Form::kMisplaced, 0, "", N, O},
  {"limits",      Form::kMisplaced, 0, "", N, O},
  {"nolimits",    Form::kMisplaced, 0, "", N, O},
};

// \not before these is their negated character.
struct Negation {
  // Both are UTF-8 texts of a whole run, and `plain` has to equal the run's text exactly for the
  // pair to apply.
  const char* plain;
  const char* negated;
};
const Negation kNegations[] = {
  {"=", "\u2260"},       {"<", "\u226E"},       {">", "\u226F"},
  {"\u2208", "\u2209"},  {"\u220B", "\u220C"},  {"\u2261", "\u2262"},
  {"\u2264", "\u2270"},  {"\u2265", "\u2271"},  {"\u2282", "\u2284"},
  {"\u2283", "\u2285"},  {"\u2286", "\u2288"},  {"\u2287", "\u2289"},
  {"\u223C", "\u2241"},  {"\u2248", "\u2249"},  {"\u2245", "\u2247"},
  {"\u2243", "\u2244"},  {"\u2223", "\u2224"},  {"\u2225", "\u2226"},
  {"\u227A", "\u2280"},  {"\u227B", "\u2281"},  {"\u2203", "\u2204"},
  {"\u2192", "\u219B"},  {"\u2190", "\u219A"},  {"\u2194", "\u21AE"},
  {"\u21D2", "\u21CF"},  {"\u21D0", "\u21CD"},  {"\u21D4", "\u21CE"},
  {"\u22A2", "\u22AC"},  {"\u22A8", "\u22AD"},  {"\u224D", "\u226D"},
};
// clang-format on

std::unordered_map<std::string_view, const Command*> IndexCommands() {
  // The keys are views of the names in kCommands and the values point at its rows, which is sound
  // because that table lasts as long as the program. Should a name stand in two rows, emplace
  // keeps the first.
  std::unordered_map<std::string_view, const Command*> index;
  for (const Command& command : kCommands) index.emplace(command.name, &command);
  return index;
}
// Built once at start-up and only read afterwards.
const auto kCommandIndex = IndexCommands();

// Makes a node of `kind` with `child` as its first child. The child is moved in, so the caller's
// node is spent.
MathNode Wrap(MathArena* arena, MathKind kind, MathNode child) {
  MathNode node(arena, kind);
  node.children.reserve(2);  // kOverUnder adds its limit
  node.children.push_back(std::move(child));
  return node;
}

// Puts fixed delimiters around a body, as \binom needs. The callers pass literals, so the texts
// outlast the node.
MathNode Delimited(MathArena* arena, const char* open, const char* close, MathNode body) {
  MathNode node = Wrap(arena, MathKind::kDelimited, std::move(body));
  node.open = open;
  node.close = close;
  return node;
}

// The runs of a row joined into one text, for \operatorname; false when the
// row holds more than runs.
bool JoinRuns(const MathNode& row, std::string& text) {
  // Nested rows are walked in order, so braces inside a name don't matter: {a{b}c} gives "abc". A
  // row without children gives true and adds nothing. On false, `text` may already hold the part
  // that was joined before the other node turned up.
  for (const MathNode& child : row.children) {
    if (child.kind == MathKind::kRow) {
      if (!JoinRuns(child, text)) return false;
    } else if (child.kind == MathKind::kRun) {
      // A star in a name is meant as a character, so the raised binary operator is turned back
      // into a plain *.
      text += child.run == RunClass::kBinary && child.text == "\u2217" ? "*" : child.text;
    } else {
      return false;
    }
  }
  return true;
}

// A length given as LaTeX writes it, "0pt" or "-3mu": whether it is no
// wider than nothing.
bool IsNoWidth(std::string_view length) {
  // Only the sign and the leading number are looked at, never the unit. "0pt" gives true, since
  // the scan stops at the p having seen only zeros; "0.5em" gives false at the 5; "-3mu" gives
  // true at the sign.
  size_t i = 0;
  while (i < length.size() && (length[i] == ' ' || length[i] == '+')) ++i;
  if (i < length.size() && length[i] == '-') return true;
  bool digits = false;
  for (; i < length.size() && ((length[i] >= '0' && length[i] <= '9') || length[i] == '.'); ++i) {
    if (length[i] != '0' && length[i] != '.') return false;
    digits = true;
  }
  // Without a digit there is no number to judge, as with a length given by a command, and the
  // length then counts as having a width.
  return digits;
}

}  // namespace

// Reads the delimiter after \left, \right, \middle or a \big. False means that the failure has
// been reported, so the callers return at once. True can still come with an empty `text`, which
// the callers treat as a delimiter that shows nothing.
bool MathReader::ReadDelimiter(std::string_view& text) {
  SkipSpace();
  // Taken after the blanks, so that a failure points at the delimiter itself.
  const size_t at = pos_;
  if (AtEnd()) {
    Fail("a delimiter missing at the end", at);
    return false;
  }
  std::string_view name;
  if (Peek() == '\\') {
    const std::string_view control = PeekControl();
    // The name is cut from the source with its backslash, hence the + 1: \langle has six letters
    // and gives seven bytes. This has to happen before ReadControl, which moves pos_ past it.
    name = source().substr(pos_, control.size() + 1);
    ReadControl();
  } else {
    // Without a backslash the delimiter is a single byte, such as ( or |.
    name = source().substr(pos_, 1);
    ++pos_;
  }
  if (!FindDelimiter(name, text)) {
    Fail(std::string(name) + " as a delimiter", at);
    return false;
  }
  return true;
}

// Turns one command into a node. `name` comes without its backslash, and the reader already stands
// behind it, so the arguments are read from pos_ on. `at` serves only to say where a failure lies.
// A command with nothing to show gives an absent node; so does a failed one in many cases, and
// failed() tells the two apart.
MathNode MathReader::ReadCommand(std::string_view name, size_t at) {
  // The symbol tables first: symbols are most of a formula's commands.
  const MathEntry* entry = FindMathEntry(name);
  // A name found in the symbol tables is not looked up here, so a row of kCommands with the same
  // name would have no effect.
  const auto row = entry != nullptr ? kCommandIndex.end() : kCommandIndex.find(name);
  if (row == kCommandIndex.end()) {
    // Neither table knows the name, so the formula fails instead of losing the command silently.
    if (entry == nullptr) {
      Fail("\\" + std::string(name), at);
      return MathNode::Absent();
    }
    if (const MathSymbol* symbol = entry->symbol) {
      MathNode run = Run(symbol->text, symbol->run);
      // An upright symbol gives way to a bold or italic alphabet around it and keeps the variant
      // Run gave it. Under the other variants, the normal one included, it is set upright.
      const bool bold = variant() == MathVariant::kBold || variant() == MathVariant::kBoldItalic;
      if (symbol->upright && !bold && variant() != MathVariant::kItalic) run.variant = MathVariant::kUpright;
      return run;
    }
    // Limits go under and over only when the operator allows it and the formula is in display
    // style, so the same \\sum has them at its side in a line of text.
    if (const LargeOperator* op = entry->large_operator) {
      MathNode node(arena());
      node.kind = MathKind::kLargeOperator;
      node.text = op->text;
      node.limits_under = op->limits_under && display_style();
      // All three places exist from the start, so later code can fill them by index: the first two
      // begin absent, and the third is an empty node.
      node.children.assign(3, MathNode::Absent());
      node.children[2] = MathNode(arena());
      return node;
    }
    if (const FunctionName* function = entry->function) {
      MathNode run = Run(function->text, RunClass::kFunctionName);
      // A function name stays upright whatever alphabet surrounds it.
      run.variant = MathVariant::kUpright;
      run.limits_under = function->limits_under && display_style();
      return run;
    }
    // The accents are built in four shapes: a character in `text`, a bar, a brace as a group
    // character, or an arrow as a second child.
    if (const MathAccent* accent = entry->accent) {
      MathNode base;
      {
        // This branch runs before the scope that the commands below share, so it opens its own.
        // The scope ends as soon as the argument is read, and a switch inside it can't reach what
        // follows the accent.
        GroupScope scope(*this);
        base = ReadArgument();
      }
      switch (accent->form) {
        case AccentForm::kAccent: {
          MathNode node = Wrap(arena(), MathKind::kAccent, std::move(base));
          node.text = accent->text;
          return node;
        }
        case AccentForm::kBarOver:
        case AccentForm::kBarUnder: {
          MathNode node = Wrap(arena(), MathKind::kBar, std::move(base));
          node.over = accent->form == AccentForm::kBarOver;
          return node;
        }
        case AccentForm::kBraceOver:
        case AccentForm::kBraceUnder: {
          MathNode node = Wrap(arena(), MathKind::kGroupChar, std::move(base));
          node.text = accent->text;
          node.over = accent->form == AccentForm::kBraceOver;
          return node;
        }
        case AccentForm::kArrowOver:
        case AccentForm::kArrowUnder: {
          MathNode node = Wrap(arena(), MathKind::kOverUnder, std::move(base));
          // An arrow is a run of its own above or below the base, and takes the second place that
          // Wrap reserved.
          node.children.push_back(Run(accent->text, RunClass::kOrdinary));
          node.over = accent->form == AccentForm::kArrowOver;
          return node;
        }
      }
    }
    // Reached when an entry holds none of the four kinds handled above.
    Fail("\\" + std::string(name), at);
    return MathNode::Absent();
  }

  const Command& command = *row->second;
  // A switch lasts to the end of the group it stands in; every other
  // command keeps what it changes to its own arguments.
  if (command.form == Form::kSwitch) {
    // This has to stay ahead of the GroupScope below, whose end would undo the change before the
    // next letter is read.
    set_variant(command.variant);
    return MathNode::Absent();
  }
  if (command.form == Form::kStyle) {
    // Only \displaystyle turns display style on; the three others turn it off. What it governs
    // here is whether later operators and function names take their limits above and below.
    set_display_style(command.param == 1);
    return MathNode::Absent();
  }
  // From here on, changes of variant or style end with this call, on each of the many returns.
  GroupScope scope(*this);
  switch (command.form) {
    case Form::kFraction: {
      if (command.param == 3) {
        std::string ignored;  // \cfrac[l]: where the numerator stands
        ReadRawOptional(ignored);
      }
      MathNode node(arena());
      node.kind = MathKind::kFraction;
      node.children.reserve(2);
      // The order of the two calls is the order in the source: numerator first, then denominator.
      node.children.push_back(ReadArgument());
      node.children.push_back(ReadArgument());
      return node;
    }
    // \binom{n}{k} is a fraction without its bar, set between parentheses. Its three spellings are
    // read alike.
    case Form::kBinomial: {
      MathNode fraction(arena());
      fraction.kind = MathKind::kFraction;
      fraction.children.reserve(2);
      fraction.no_bar = true;
      fraction.children.push_back(ReadArgument());
      fraction.children.push_back(ReadArgument());
      return Delimited(arena(), "(", ")", std::move(fraction));
    }
    // The degree is always the first child and the radicand the second. \sqrt{x} therefore gets an
    // absent first child, so that the places don't shift.
    case Form::kRoot: {
      MathNode node(arena());
      node.kind = MathKind::kRadical;
      node.children.reserve(2);
      SkipSpace();
      if (Peek() == '[') {
        ++pos_;
        node.children.push_back(ReadRow(kAtBracket));
        // ReadRow stops in front of the ] and leaves it to be taken here. The test of failed()
        // keeps an earlier failure from being followed by a second one about the bracket.
        if (!failed() && !TakeChar(']')) Fail("a [ without its ]", at);
      } else {
        node.children.push_back(MathNode::Absent());
      }
      node.children.push_back(ReadArgument());
      return node;
    }
    // Each turn of the loop reads one part, up to a \middle or the \right. \left( a \middle| b
    // \right) gives two children, "(" as open, "|" as separator and ")" as close.
    case Form::kLeft: {
      MathNode node(arena());
      node.kind = MathKind::kDelimited;
      std::string_view open;
      if (!ReadDelimiter(open)) return node;
      node.open = open;
      for (;;) {
        node.children.push_back(ReadRow(kAtRight));
        if (failed()) return node;
        // ReadRow also returns at the end of the source, where there is no control to read, so
        // this test has to come before ReadControl.
        if (AtEnd()) {
          Fail("\\left without its \\right", at);
          return node;
        }
        const std::string_view which = ReadControl();
        std::string_view delimiter;
        if (!ReadDelimiter(delimiter)) return node;
        if (which == "right") {
          node.close = delimiter;
          return node;
        }
        // The node has room for one separator, so the first \middle decides and later ones only
        // divide the parts. An empty delimiter is stored as an invisible character, which shows
        // nothing but still counts as set.
        if (node.separator.empty()) node.separator = delimiter.empty() ? std::string_view("\u2062") : delimiter;
      }
    }
    case Form::kBig: {
      std::string_view delimiter;
      if (!ReadDelimiter(delimiter)) return MathNode::Absent();
      // An empty delimiter shows nothing at any size, so no run is made.
      if (delimiter.empty()) return MathNode::Absent();
      RunClass run = command.run;
      // Plain \big takes its class from the character, so \big( opens as ( does. This works for
      // one-byte delimiters only; longer UTF-8 texts stay ordinary. \bigl, \bigr and \bigm bring
      // their class in their row.
      if (run == RunClass::kOrdinary && delimiter.size() == 1) run = ClassOfCharacter(delimiter[0]);
      return Run(delimiter, run);
    }
    case Form::kAlphabet: {
      // Set before the argument is read, because its runs are made with the variant in force at
      // that moment. The scope above restores the old one.
      set_variant(command.variant);
      MathNode node = ReadArgument();
      return node;
    }
    case Form::kSwitch:
    case Form::kStyle:
      return MathNode::Absent();  // read above
    case Form::kText:
      return ReadTextArgument(command.variant);
    case Form::kSpace:
      return Run(command.text, RunClass::kSpace);
    case Form::kNothing:
      return MathNode::Absent();
    case Form::kPhantom:
      return Wrap(arena(), MathKind::kPhantom, ReadArgument());
    case Form::kVPhantom:
      // The argument is read and dropped, so that the reader moves past it and a mistake inside it
      // is still noticed.
      ReadArgument();
      return MathNode::Absent();
    case Form::kOperatorName: {
      // The table's names have no star, so \operatorname* arrives as \operatorname with a * still
      // to be read. For \mathop a following * is left alone.
      const bool star = command.param == 1 || (command.param == 0 && TakeChar('*'));
      set_variant(MathVariant::kUpright);
      const MathNode argument = ReadArgument();
      std::string text;
      // Tested before the join, so that a failed argument isn't reported again as one of more than
      // letters.
      if (failed()) return MathNode::Absent();
      if (!JoinRuns(argument, text)) {
        // \mathop may hold any formula, so one that can't be joined into a name is passed on
        // whole. For \operatorname the same content is a failure.
        if (command.param == 2) return argument;  // \mathop{\sum'}: as it is
        Fail("\\operatorname of more than letters", at);
        return MathNode::Absent();
      }
      // `text` is local to this case, so the node gets the arena's copy, which outlasts the call.
      MathNode run = Run(arena()->Keep(text), RunClass::kFunctionName);
      // \mathop and the starred form ask for limits underneath, but as with \lim this holds in
      // display style only.
      run.limits_under = (star || command.param == 2) && display_style();
      return run;
    }
    // The source gives the limit before the base, while the node keeps the base first. Both are
    // therefore read into locals and stored in the other order.
    case Form::kOverUnder: {
      MathNode limit = ReadArgument();
      MathNode base = ReadArgument();
      MathNode node(arena());
      node.kind = MathKind::kOverUnder;
      node.over = command.param != 0;
      node.run = RunClass::kOrdinary;
      if (base.kind == MathKind::kRun) node.run = base.run;
      // The whole takes the class of its base, so that \overset{?}{=} is still a relation. A base
      // in braces can be a row holding a single run, and this looks inside it; a longer base
      // leaves the node ordinary.
      if (base.kind == MathKind::kRow && base.children.size() == 1 && base.children[0].kind == MathKind::kRun) {
        node.run = base.children[0].run;
      }
      // \stackrel makes a relation whatever its base is.
      if (command.param == 2) node.run = RunClass::kRelation;
      node.children.push_back(std::move(base));
      node.children.push_back(std::move(limit));
      return node;
    }
    case Form::kNot: {
      MathNode next = ReadArgument();
      if (failed()) return next;
      MathNode* run = &next;
      // The symbol may come wrapped in a row of one. The pointer reaches into `next`, so changing
      // the run changes the node that is returned.
      if (run->kind == MathKind::kRow && run->children.size() == 1) run = &run->children[0];
      if (run->kind != MathKind::kRun) {
        Fail("\\not before no symbol", at);
        return next;
      }
      // A character made for the negation is preferred: \not before ∈ (U+2208) gives ∉ (U+2209).
      for (const Negation& negation : kNegations) {
        if (run->text == negation.plain) {
          run->text = negation.negated;
          return next;
        }
      }
      // A symbol without a pair keeps its text and gets a combining character behind it. The new
      // text is local, so the arena has to keep it.
      run->text = arena()->Keep(std::string(run->text) + "\u0338");  // the long solidus over it
      return next;
    }
    case Form::kModulo: {
      MathNode row(arena());
      MathNode mod = Run("mod", RunClass::kFunctionName);
      // Set by hand, since an alphabet around the command would otherwise reach the word.
      mod.variant = MathVariant::kUpright;
      // \bmod stands between its operands and takes no argument; what follows is read as the next
      // part of the formula. The binary class gives it the spacing of an operator.
      if (command.param == 1) {
        mod.run = RunClass::kBinary;
        row.children.push_back(std::move(mod));
        return row;
      }
      MathNode argument = ReadArgument();
      const bool parens = command.param != 3;
      // \pmod{n} gives a quad, "(", "mod", a space, n and ")". \pod{n} leaves out the word and the
      // space after it, and \mod{n} leaves out the quad and the parentheses.
      if (parens) {
        row.children.push_back(Run("\u2003", RunClass::kSpace));
        row.children.push_back(Run("(", RunClass::kOpening));
      }
      if (command.param != 2) {
        row.children.push_back(std::move(mod));
        row.children.push_back(Run("\u2004", RunClass::kSpace));
      }
      row.children.push_back(std::move(argument));
      if (parens) row.children.push_back(Run(")", RunClass::kClosing));
      return row;
    }
    case Form::kBoxed:
      return Wrap(arena(), MathKind::kBox, ReadArgument());
    case Form::kSubstack: {
      SkipSpace();
      if (Peek() != '{') {
        Fail("\\substack without its argument", at);
        return MathNode::Absent();
      }
      ++pos_;
      MathNode stack(arena());
      stack.kind = MathKind::kStack;
      for (;;) {
        stack.children.push_back(ReadRow(kAtBrace | kAtRowEnd));
        if (failed()) return stack;
        // A row ends at the }, at the end of the source or at a \\. The first two are ruled out in
        // turn, so that the ReadControl at the foot of the loop can only meet the \\.
        if (Peek() == '}') {
          ++pos_;
          return stack;
        }
        if (AtEnd()) {
          Fail("a { without its }", at);
          return stack;
        }
        ReadControl();  // the \\ between the lines
      }
    }
    case Form::kBegin:
      // Only \begin itself has been read; the environment's name and body are left to
      // ReadEnvironment.
      return ReadEnvironment(at);
    case Form::kArgumentOnly: {
      std::string ignored;
      // \smash may have a [t] or [b] in front of its argument. It is taken out so that it doesn't
      // show up as part of the formula.
      if (command.param == 1) ReadRawOptional(ignored);
      return ReadArgument();
    }
    case Form::kColor:
      // The colour is read raw, because its name would otherwise be set as a product of letters.
      // What follows the command is read as usual.
      ReadRawArgument("\\color");
      return MathNode::Absent();
    case Form::kTextColor:
      ReadRawArgument("\\textcolor");
      return ReadArgument();
    // \xrightarrow[n]{f} becomes the arrow with f over it, and that whole with n under it. The
    // bracket comes first in the source, so `below` is read first though it is wrapped last.
    case Form::kExtensibleArrow: {
      MathNode below;
      SkipSpace();
      const bool has_below = Peek() == '[';
      if (has_below) {
        ++pos_;
        below = ReadRow(kAtBracket);
        if (!failed() && !TakeChar(']')) Fail("a [ without its ]", at);
      }
      MathNode above = ReadArgument();
      MathNode arrow = Run(command.text, RunClass::kRelation);
      // An empty {} reads as a row without children and leaves the arrow bare. A run has no
      // children either, so the kind is tested too, or a single letter could be lost.
      if (!above.children.empty() || above.kind != MathKind::kRow) {
        MathNode node = Wrap(arena(), MathKind::kOverUnder, std::move(arrow));
        node.children.push_back(std::move(above));
        node.over = true;
        // Each wrapping repeats the class, because the outermost node is the one that the
        // neighbours see.
        node.run = RunClass::kRelation;
        arrow = std::move(node);
      }
      if (has_below && !below.children.empty()) {
        MathNode node = Wrap(arena(), MathKind::kOverUnder, std::move(arrow));
        node.children.push_back(std::move(below));
        node.run = RunClass::kRelation;
        arrow = std::move(node);
      }
      return arrow;
    }
    case Form::kAtomClass: {
      MathNode argument = ReadArgument();
      MathNode* run = &argument;
      // Only a lone run, bare or in a row of one, gets the new class; the parts of a longer
      // argument keep their own.
      if (run->kind == MathKind::kRow && run->children.size() == 1) run = &run->children[0];
      if (run->kind == MathKind::kRun) run->run = command.run;
      return argument;
    }
    case Form::kLength: {
      // Takes the star of \hspace*, which makes no difference to the result.
      TakeChar('*');
      const std::string length = ReadRawArgument("\\hspace");
      // The length isn't measured: zero or negative gives nothing, and anything else one em space.
      // So \hspace{2cm} shows a space and \hspace{-3pt} none.
      if (failed() || IsNoWidth(length)) return MathNode::Absent();
      return Run("\u2003", RunClass::kSpace);
    }
    case Form::kTeXSkip: {
      // A TeX length: sign, digits, unit, and for a skip its plus and minus parts.
      SkipSpace();
      // No braces mark the end of this length, so it is found by scanning and then cut out of the
      // source from here.
      const size_t start = pos_;
      while (!AtEnd() && (Peek() == '-' || Peek() == '+' || Peek() == '.' || (Peek() >= '0' && Peek() <= '9'))) ++pos_;
      while (!AtEnd() && ((Peek() >= 'a' && Peek() <= 'z'))) ++pos_;
      const std::string_view length = source().substr(start, pos_ - start);
      if (length.empty()) {
        Fail("\\" + std::string(name) + " without a length", at);
        return MathNode::Absent();
      }
      // As in \hspace the size isn't kept, but the space is a thin one: \mkern3mu gives U+2009 and
      // \kern-3mu nothing.
      return IsNoWidth(length) ? MathNode::Absent() : Run("\u2009", RunClass::kSpace);
    }
    case Form::kRule: {
      std::string raise;
      ReadRawOptional(raise);
      // The width comes first and is the only part that matters. The raise and the height are read
      // so that the reader gets past them.
      const std::string width = ReadRawArgument("\\rule");
      ReadRawArgument("\\rule");
      if (failed()) return MathNode::Absent();
      // A rule of no width is a strut, which only holds the line apart.
      if (IsNoWidth(width)) return MathNode::Absent();
      // A rule with a width would be visible, and no node is made for it here, so the formula
      // fails instead of dropping it.
      Fail("\\rule", at);
      return MathNode::Absent();
    }
    case Form::kArrayRule:
      // \cline{1-2} has an argument and \hline has none. Left unread, the column numbers would
      // appear in the formula.
      if (command.param == 1) ReadRawArgument("\\cline");
      return MathNode::Absent();
    case Form::kMisplaced:
      Fail("\\" + std::string(name) + " out of place", at);
      return MathNode::Absent();
  }
  // Each form returns inside the switch, so this line catches a form that is added to the enum
  // without a case of its own.
  Fail("\\" + std::string(name), at);
  return MathNode::Absent();
}
