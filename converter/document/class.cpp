#include "document/class.h"

#include "characters/document_language.h"
#include "document/short_verb.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"

namespace {

constexpr int kStyleSize = 99;
// A \usepackage line is kept whole, however long.
constexpr int kWholeArgument = 1 << 30;

// The next input byte, left in the input.
int PeekByte(Conversion& q) {
  const int c = q.fTex.get();
  q.fTex.unget();
  return c;
}

void SetBaseSize(Conversion& q, int size, const char* point_size) {
  q.cls.fontsize = size;
  q.curr_fontsize[q.iEnvCount] = size;
  q.curr_fontsize[0] = size;
  q.curr_fontsize[1] = size;
  q.cls.PointSize = point_size;
}

void ApplyOption(Conversion& q, const std::string& word) {
  if (word == "11pt") {
    SetBaseSize(q, 22, "11pt");
  } else if (word == "12pt") {
    SetBaseSize(q, 24, "12pt");
  } else if (word == "german") {
    q.cls.GermanMode = 1;
    ++q.cls.german_levels_pending;
  } else if (word == "twocolumn") {
    q.cls.twocolumn = 1;
  } else if (word == "titlepage") {
    q.cls.titlepage = 1;
  }
  // "twoside" and every other word change nothing.
}

// The comma-separated words of `style`, up to the first empty one.  Blanks
// are not trimmed, so " german" is no option.
void ApplyOptions(Conversion& q, std::string style) {
  for (;;) {
    const std::string word = GetSubString(style, ',');
    if (word.empty()) return;
    ApplyOption(q, word);
  }
}

void SetClass(Conversion& q, const std::string& name) {
  if (name == "article") q.cls.article = 1;
  if (name == "report") q.cls.report = 1;
  if (name == "book") q.cls.book = 1;
  q.writer->short_verbs->class_loaded(q, name);
}

// The byte after the blanks that follow the command name, left unread.
int PeekPastBlanks(const Conversion& q) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && text[p] == ' ') ++p;
  return p < text.size() ? static_cast<unsigned char>(text[p]) : kEnd;
}

// Under -k a class line with neither options nor a class (the name tested
// in a macro, \ifx\documentclass...) and one after the first are skipped:
// LaTeX takes neither, and the exact rules write a prologue for each, the
// second in the middle of the file.
bool SkipClassLine(Conversion& q) {
  const int c = PeekPastBlanks(q);
  const int line = static_cast<int>(q.linenumber);
  if (c != '[' && c != '{') {
    warning(q, StrFormat("\\documentclass at line %d without a class, skipped", line),
            "class line skipped", "no class");
    return true;
  }
  if (!q.cls.prologue_written) return false;
  while (q.fTex.get() == ' ') {
  }
  q.fTex.unget();
  std::string argument;
  GetOptParam(q, argument, kStyleSize);
  GetParam(q, argument, kStyleSize);
  warning(q, StrFormat("second \\documentclass at line %d skipped", line), "class line skipped", "second");
  return true;
}

}  // namespace

void CmdDocumentStyle(Conversion& q, int) {
  if (q.KeepGoing && SkipClassLine(q)) return;
  q.cls.article = q.cls.report = q.cls.book = 0;
  bool options_read = false;
  int c = ' ';
  while (c == ' ') c = ReadRequired(q);
  for (;;) {
    q.fTex.unget();
    std::string style;
    if (c == '[') {
      GetOptParam(q, style, kStyleSize);
      options_read = true;
      NoteLanguageOptions(q, style);
    } else if (c == '{') {
      GetParam(q, style, kStyleSize);
      SetClass(q, style);
    } else {
      EndDocumentStyle(q);
      return;
    }
    // Once an option list was read, the class name after it goes through the
    // option words too (it matches none).
    if (options_read) ApplyOptions(q, style);
    c = ReadRequired(q);
  }
}

// The whole line, options and all, goes into every formula document, so a
// formula can use what any package of the document gives it.
void CmdUsePackage(Conversion& q, int) {
  const bool has_options = PeekByte(q) == '[';
  std::string options;
  GetOptParam(q, options, kWholeArgument);
  GetParam(q, q.cls.UsePackageText, kWholeArgument);
  if (q.Debug) Message(q, StrFormat("\\usepackage=|%s|", q.cls.UsePackageText.c_str()));
  std::string line = "\\usepackage";
  if (has_options) line += "[" + options + "]";
  q.cls.UsePackages.push_back(line + "{" + q.cls.UsePackageText + "}");
  NotePackageLanguages(q, q.cls.UsePackageText, options);
}

void PrepareClasslessInput(Conversion& q) {
  if (!q.config.classless_as_article) return;
  const std::string& text = q.fTex.text();
  for (const char* opening : {"\\documentclass", "\\documentstyle", "\\begin{document}"}) {
    if (text.find(opening) != std::string::npos) return;
  }
  Message(q, StrFormat("%s has no \\documentclass: converted as the body of an article", q.latexname.c_str()));
  // The opening stands on the first line, so that every line keeps its number.
  std::string body = "\\documentclass{article}\\begin{document}";
  body.reserve(body.size() + text.size() + 16);
  body += text;
  if (!body.empty() && body.back() != '\n') body += '\n';
  body += "\\end{document}\n";
  q.fTex = InputSource(std::move(body));
}
