#include "core/scanner.h"

#include <string_view>
#include <utility>

#include "core/current_input.h"
#include "core/environments.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/tables.h"
#include "core/text.h"
#include "core/translate.h"
#include "core/utf8.h"

namespace {

// What the main loop does after an action.
enum class Next { Continue, SkipTail, Return };

// "Then return if due": after a group close, the runs nested deeper than the
// one that opened the group return one after the other.
bool ReturnIfDue(CoreState& q) {
  if (q.ret > 0) {
    --q.ret;
    --q.RecursLevel;
    return true;
  }
  return false;
}

void BeginParagraph(CoreState& q) { q.hooks->before_text(*q.self); }

// Counts a run of the byte c that starts with the byte just read.  The byte
// that ends the run is consumed; *ended_at_end tells whether the input ran out.
int ReadRun(CoreState& q, int c, bool* ended_at_end) {
  int n = 1;
  int next;
  while ((next = q.fTex.get()) == c) ++n;
  *ended_at_end = next == kEnd;
  return n;
}

void GiveBackUnlessEnd(CoreState& q, bool ended_at_end) {
  if (!ended_at_end) q.fTex.unget();
}

void RepeatText(CoreState& q, const char* text, int n) {
  for (int i = 0; i < n; ++i) q.fRtf.put(text);
}

// Quotes, dashes and guillemets: runs whose length picks the RTF text.
void QuoteRun(CoreState& q, int c) {
  BeginParagraph(q);
  bool at_end;
  int n = ReadRun(q, c, &at_end);
  switch (c) {
    case '\'':
      if (n == 2) q.fRtf.put("\\'94"); else RepeatText(q, "\\rquote ", n);
      break;
    case '`':
      if (n == 2) q.fRtf.put("\\'93"); else RepeatText(q, "\\lquote ", n);
      break;
    case '-':
      if (n == 2) q.fRtf.put("\\endash ");
      else if (n == 3) q.fRtf.put("\\emdash ");
      else RepeatText(q, "-", n);
      break;
    case '<':
      if (n == 2) q.fRtf.put("\\ldblquote "); else RepeatText(q, "<", n);
      break;
    case '>':
      if (n == 2) q.fRtf.put("\\rdblquote "); else RepeatText(q, ">", n);
      break;
  }
  GiveBackUnlessEnd(q, at_end);
}

// Formula delimiters: the formula handler runs while the byte after the run
// is still consumed; the step back follows its return.
void DollarRun(CoreState& q) {
  bool at_end;
  int n = ReadRun(q, '$', &at_end);
  if (n > 2 && q.KeepGoing) {
    // Under -k the run is read as TeX reads it, two dollars at a time: the
    // input steps back to just after the third, as if the run had been two
    // long, and the rest is read again after the formula delimiter.
    warning(q, StrFormat("%d consecutive $ at line %d read as $$ and the rest after it", n,
                         static_cast<int>(q.linenumber)),
            "more than two consecutive $", "$");
    for (int i = 0; i < n - 2; ++i) q.fTex.unget();
    at_end = false;
    n = 2;
  }
  if (n > 2) error(q, StrFormat("More than two consecutive $ at line %d", static_cast<int>(q.linenumber)));
  q.hooks->formula_delimiter(*q.self, n == 1 ? kFormulaDollar : kFormulaDoubleDollar);
  GiveBackUnlessEnd(q, at_end);
}

void LineFeed(CoreState& q) {
  q.tabcounter = 0;
  if (q.InputLineEmpty == 1) {
    q.hooks->empty_line(*q.self, 0);
  } else if (q.IgnoreSpaces == 0 && q.bInDocument == 1) {
    q.fRtf.put(' ');
  }
  q.InputLineEmpty = 1;
}

// Code page 850 bytes 128..255 and the RTF text each is written as (null: rejected).
const char* const kCode850[128] = {
    "\\'c7", "\\'fc", "\\'e9", "\\'e2", "\\'e4", "\\'e0", "\\'e5", "\\'e7",  // 0x80
    "\\'ea", "\\'eb", "\\'e8", "\\'ef", "\\'ee", "\\'ec", "\\'c4", "\\'c5",  // 0x88
    "\\'c9", "\\'e6", "\\'c6", "\\'f4", "\\'f6", "\\'f2", "\\'fb", "\\'f9",  // 0x90
    "\\'ff", "\\'d6", "\\'dc", "\\'f8", nullptr, "\\'d8", nullptr, nullptr,  // 0x98
    "\\'e1", "\\'ed", "\\'f3", "\\'fa", nullptr, nullptr, nullptr, nullptr,  // 0xA0
    "\\'bf", nullptr, nullptr, nullptr, nullptr, "\\'a1", "\\ldblquote ", "\\rdblquote ",  // 0xA8
    nullptr, nullptr, nullptr, nullptr, nullptr, "\\'c1", "\\'c2", "\\'c0",  // 0xB0
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 0xB8
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 0xC0
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 0xC8
    nullptr, nullptr, "\\'ca", "\\'cb", "\\'c8", nullptr, "\\'cd", "\\'ce",  // 0xD0
    "\\'cf", nullptr, nullptr, nullptr, nullptr, nullptr, "\\'cc", nullptr,  // 0xD8
    "\\'d3", "\\'df", "\\'d4", "\\'d2", nullptr, nullptr, nullptr, nullptr,  // 0xE0
    nullptr, "\\'da", "\\'db", "\\'d9", nullptr, nullptr, nullptr, nullptr,  // 0xE8
    nullptr, nullptr, nullptr, nullptr, nullptr, "\\'a7", nullptr, nullptr,  // 0xF0
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 0xF8
};

// A character of UTF-8 input that starts with the byte just read: its
// other bytes are read too, and it is written as the code page's escape or
// as Unicode.  A broken sequence is written as "?" after a warning.  As all
// text, nothing is written before the document.
void Utf8Character(CoreState& q) {
  const std::string& text = q.fTex.text();
  const size_t start = q.fTex.position() - 1;
  const Utf8Char c = DecodeUtf8(std::string_view(text).substr(start));
  for (size_t i = 1; i < c.length; ++i) q.fTex.get();
  if (!c.valid) {
    std::string bytes;
    for (size_t i = 0; i < c.length; ++i) {
      bytes += StrFormat("\\x%02x", static_cast<unsigned char>(text[start + i]));
    }
    warning(q, StrFormat("broken UTF-8 sequence %s at line %d written as ?", bytes.c_str(),
                         static_cast<int>(q.linenumber)),
            "broken UTF-8 sequence", bytes);
  }
  if (q.bInDocument != 1) return;
  BeginParagraph(q);
  q.fRtf.put(c.valid ? RtfOfCharacter(c.code) : std::string("?"));
  q.ParDone = 0;
}

// An 8-bit character of a text that is no valid UTF-8, read as Latin-1
// (config.cfg's encoding=auto); the code page's free bytes stay unsupported.
void Latin1Character(CoreState& q, int k) {
  const uint32_t code = Windows1252Code(k);
  if (code == 0) {
    errorchar(q, k);
    return;
  }
  if (q.bInDocument != 1) return;
  BeginParagraph(q);
  q.fRtf.put(RtfOfCharacter(code));
  q.ParDone = 0;
}

void OrdinaryCharacter(CoreState& q, int k) {
  if (q.Code850 && k >= 128) {
    Trace(q, "\nkchar=%d, cThis='%c'", k, k);
    if (const char* text = kCode850[k - 128]) {
      BeginParagraph(q);
      q.fRtf.put(text);
    } else {
      errorchar(q, k);
    }
    return;
  }
  if (q.CodeISO && k >= 128) {
    if (k <= 195) {
      errorchar(q, k);
    } else {
      BeginParagraph(q);
      // "\'%2x": the accepted codes all have two hexadecimal digits.
      static const char kHex[] = "0123456789abcdef";
      q.fRtf.put("\\'");
      q.fRtf.put(kHex[k >> 4]);
      q.fRtf.put(kHex[k & 15]);
    }
    return;
  }
  if (k >= 128 && q.InputUTF8) {
    Utf8Character(q);
    return;
  }
  if (k >= 128 && q.InputLatin1) {
    Latin1Character(q, k);
    return;
  }
  if (k >= 128) errorchar(q, k);
  if (q.bInDocument == 1) {
    BeginParagraph(q);
    if (IsAsciiLetter(k) && q.MathMode[q.iEnvCount] != 0) {
      q.fRtf.put("{\\i ");
      q.fRtf.put(static_cast<char>(k));
      q.fRtf.put('}');
    } else {
      q.fRtf.put(static_cast<char>(k));
    }
    q.ParDone = 0;
  }
}

// A run of plain bytes in the document body outside formulas: the same as
// handling them one by one, since a paragraph start owes its text only once.
// A blank right after a plain byte is written as itself (it follows a
// character that is no blank, and spaces are not being dropped after text),
// so it joins the run unless blanks become ties inside a box.  Outside a box
// a line end between plain bytes joins too: the line held text, so the line
// end is the blank that LineFeed writes, and it starts the count of the
// characters of the next line.
bool CopyPlainRun(CoreState& q, int c, int* cLast) {
  if (!kPlain.is[c] || q.bInDocument != 1 || q.MathMode[q.iEnvCount] != 0) return false;
  if (q.ShortVerbCount != 0 && q.ShortVerb[c]) return false;
  BeginParagraph(q);
  const bool outside_box = q.mbox == 0;
  for (;;) {
    size_t n;
    const char* run = q.fTex.take_plain_run(outside_box, &n);
    const size_t whole = n;
    n = CutAtShortVerb(q, run, n);
    q.fRtf.put(run, n);
    q.tabcounter += static_cast<int>(n);
    *cLast = static_cast<unsigned char>(run[n - 1]);
    if (n < whole || !outside_box || !q.fTex.next_pair_is('\n', kPlain.is)) break;
    if (q.ShortVerbCount != 0 && q.ShortVerb[static_cast<unsigned char>(q.fTex.text()[q.fTex.position() + 1])]) {
      break;
    }
    q.fTex.get();
    ++q.linenumber;
    q.fRtf.put(' ');
    q.tabcounter = 1;
    q.fTex.get();  // the first byte of the next line, which the run goes on from
  }
  q.ParDone = 0;
  q.IgnoreSpaces = 0;
  q.InputLineEmpty = 0;
  return true;
}

// Pops the pairs that the command left on the level stack while the top two
// are equal, so that repeated commands at one level do not pile up.
void TidyStack(CoreState& q) {
  for (;;) {
    int al, ab, bl, bb;
    if (Pop(q, al, ab) == 0) {
      Push(q, al, ab);
      return;
    }
    if (Pop(q, bl, bb) == 0) {
      Push(q, bl, bb);
      return;
    }
    if (al == bl && ab == bb) {
      Push(q, bl, bb);
      continue;
    }
    Push(q, bl, bb);
    Push(q, al, ab);
    return;
  }
}

// Under -k, after a command or an exponent: the pairs that a stored text
// converted by its handler left above the brace level now in force are
// dropped before the tidying.  They belong to a run that has ended, and no
// later group close reaches them before the pair beneath them, which the
// command pushed at this brace level; left there, a paragraph of a hundred
// formulas with exponents fills the level stack, where the exact rules end
// the run.
void DropEndedPairs(CoreState& q) {
  while (q.top >= 2 && q.stack[q.top] > q.BracketLevel) q.top -= 2;
}

// A control sequence; *cThis becomes what the blank rule should see next.
Next ControlSequence(CoreState& q, int* cThis, int cLast) {
  size_t p1 = q.fRtf.tell();
  Push(q, q.RecursLevel, q.BracketLevel);
  TranslateCommand(q);
  if (q.KeepGoing) DropEndedPairs(q);
  TidyStack(q);
  if (ReturnIfDue(q)) return Next::Return;
  *cThis = '\\';
  // Blanks after a command that wrote nothing are dropped as if they followed a blank.
  if (q.fRtf.tell() == p1) *cThis = cLast == '\n' ? '\n' : ' ';
  return Next::Continue;
}

// A closing brace: closes the group and finds the run that was going when the
// group was opened; every run nested deeper returns.
Next GroupClose(CoreState& q) {
  PopEnvironment(q, kLevelGroup);
  --q.BracketLevel;
  int L = q.RecursLevel;
  int l, b;
  Pop(q, l, b);
  for (;;) {
    Pop(q, l, b);
    if (b < q.BracketLevel) break;
    L = l;
  }
  Push(q, l, b);
  q.ret = q.RecursLevel - L;
  Push(q, L, q.BracketLevel);
  return ReturnIfDue(q) ? Next::Return : Next::Continue;
}

// Under -k: a tie, a superscript or a subscript mark in the preamble (in a
// definition the exact rules do not read) is skipped, as all preamble text
// is.  The exact rules end the run there.
bool SkipPreambleMark(CoreState& q, int c) {
  if (q.bInDocument != 0) return false;
  if (!q.KeepGoing) numerror(q, 2);
  const std::string mark(1, static_cast<char>(c));
  warning(q, StrFormat("%s before \\begin{document} at line %d skipped", mark.c_str(),
                       static_cast<int>(q.linenumber)),
          "preamble character skipped", mark);
  return true;
}

// A comment runs to the line end.  Under -k one in the last line of a file
// without a line end runs to the end of the input instead of ending the run.
void SkipComment(CoreState& q) {
  if (!q.KeepGoing) {
    IgnoreTo(q, '\n');
    return;
  }
  for (;;) {
    const int c = q.fTex.get();
    if (c == '\n') {
      q.fTex.unget();
      return;
    }
    if (c == kEnd) {
      warning(q, StrFormat("comment at line %d ends the input without a line end",
                           static_cast<int>(q.linenumber)),
              "comment at the end of the input", q.latexname);
      return;
    }
  }
}

Next Exponent(CoreState& q, int code) {
  if (SkipPreambleMark(q, code == kLevelSuperscript ? '^' : '_')) return Next::Continue;
  Push(q, q.RecursLevel, q.BracketLevel);
  q.hooks->exponent(*q.self, code);
  if (q.KeepGoing) {
    DropEndedPairs(q);
    TidyStack(q);
  }
  return ReturnIfDue(q) ? Next::Return : Next::Continue;
}

Next Blank(CoreState& q, int cLast) {
  if (q.bInDocument == 0) return Next::SkipTail;
  if (cLast != ' ' && cLast != '\n' && q.IgnoreSpaces == 0) {
    if (q.mbox) q.fRtf.put("\\~"); else q.fRtf.put(' ');
  }
  return Next::Continue;
}

// Text before the class line is never written (the file starts with the
// prologue); the first line that holds some is kept for the warning.
void NoteTextBeforeClassLine(CoreState& q, int c) {
  if (q.bInDocument == 1 || q.cls.text_before_class_line > 0) return;
  switch (c) {
    case ' ': case '\n': case '%': case '\\': case '{': case '}': case 4:
      return;
    default:
      q.cls.text_before_class_line = q.linenumber;
  }
}

// A $ right after a backquote that follows a control word (\catcode`$=3,
// \char`$) is the character code of the dollar, as TeX reads it, never a
// formula: taken for one, it opened a formula that ran to the end of the
// input.  After an opening quote (``$x$'', `$y$') it opens a formula.
bool DollarIsCharacterCode(const CoreState& q, int cLast) {
  if (cLast != '`') return false;
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();  // just past the $
  if (p < 3 || text[p - 1] != '$' || text[p - 2] != '`') return false;
  p -= 2;
  while (p > 0 && text[p - 1] == ' ') --p;
  const size_t word_end = p;
  while (p > 0 && IsAsciiLetter(text[p - 1])) --p;
  return p < word_end && p > 0 && text[p - 1] == '\\';
}

// Acts on one byte; may replace *cThis for the blank rule.
Next Act(CoreState& q, int* cThis, int cLast) {
  if (q.ShortVerbCount != 0 && q.ShortVerb[*cThis]) {
    q.hooks->short_verb(*q.self, *cThis);
    return Next::Continue;
  }
  switch (*cThis) {
    case '\n': LineFeed(q); return Next::Continue;
    case ' ': return Blank(q, cLast);
    case '%':
      SkipComment(q);
      *cThis = ' ';
      return Next::Continue;
    case '\\': return ControlSequence(q, cThis, cLast);
    case '{':
      Push(q, q.RecursLevel, q.BracketLevel);
      ++q.BracketLevel;
      PushEnvironment(q, kLevelGroup);
      return Next::Continue;
    case '}':
      if (q.KeepGoing && !CloseLevelsBeforeBrace(q)) return Next::Continue;
      return GroupClose(q);
    case '$':
      if (DollarIsCharacterCode(q, cLast)) {
        OrdinaryCharacter(q, '$');
        return Next::Continue;
      }
      DollarRun(q);
      return Next::Continue;
    case '&': q.hooks->alignment_tab(*q.self); return Next::Continue;
    case '~':
      if (SkipPreambleMark(q, '~')) return Next::Continue;
      q.fRtf.put("\\~");
      return Next::Continue;
    case '"':
      BeginParagraph(q);
      q.hooks->double_quote(*q.self);
      return Next::Continue;
    case '\'': case '`': case '-': case '<': case '>':
      QuoteRun(q, *cThis);
      return Next::Continue;
    case '^': return Exponent(q, kLevelSuperscript);
    case '_': return Exponent(q, kLevelSubscript);
    case 4: return Next::Continue;
    case '\r':
      error(q, StrFormat("error in input file: %s at linenumber: %ld", q.latexname.c_str(),
                      static_cast<long>(q.linenumber)));
    default:
      OrdinaryCharacter(q, *cThis);
      return Next::Continue;
  }
}

}  // namespace

void LevelStackFull(CoreState& q) {
  AbortToBoth(q, "\n" + q.progname + ": ERROR: too deep nesting -> internal stack-overflow");
}

void LevelStackEmpty(CoreState& q) {
  AbortToBoth(q, StrFormat("\n%s: ERROR: error in LaTeX-File: %s at linenumber: %ld\n-> internal stack-overflow",
                           q.progname.c_str(), q.latexname.c_str(), static_cast<long>(q.linenumber)));
}

void IgnoreTo(CoreState& q, int cEnd) {
  for (;;) {
    // Not a counted read: a line feed that ends the skip is given back.
    int c = ReadRequired(q);
    if (c == cEnd) {
      if (cEnd == '\n') q.fTex.unget();
      return;
    }
    if (c == '\n') {
      ++q.linenumber;
      q.InputLineEmpty = 1;
    }
  }
}

int Convert(CoreState& q) {
  int cLast = '\n';
  ++q.RecursLevel;
  Push(q, q.RecursLevel, q.BracketLevel);
  for (;;) {
    int cThis = q.fTex.get();
    if (cThis == kEnd || q.AcceptInputText == 0) break;
    if (CopyPlainRun(q, cThis, &cLast)) continue;
    if (cThis == '\n') ++q.linenumber;
    if (cThis == '\t') cThis = ' ';
    if (cThis != ' ' && cThis != '\n' && cThis != '%') q.IgnoreSpaces = 0;
    if (cThis != ' ' && cThis != '\n') q.InputLineEmpty = 0;
    if (q.cls.prologue_written == 0) NoteTextBeforeClassLine(q, cThis);
    Next next = Act(q, &cThis, cLast);
    if (next == Next::Return) return 1;
    if (next == Next::SkipTail) continue;
    ++q.tabcounter;
    cLast = cThis;
  }
  --q.RecursLevel;
  return 1;
}

void ConvertString(CoreState& q, const std::string& text, int32_t first_line) {
  SpareText stored(q);
  stored->reserve(text.size() + 3);
  *stored += '{';
  *stored += text;
  *stored += "}\4";
  ConvertStoredText(q, *stored, first_line);
}

void ConvertStoredText(CoreState& q, std::string& stored, int32_t first_line) {
  ScopedInput input(q, std::move(stored));
  q.linenumber = first_line;
  ++q.BracketLevel;
  Convert(q);
  --q.BracketLevel;
  stored = input.Restore();
}
