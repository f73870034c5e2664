/*
 * Writes console text to q.fStd, most of it held back by q.Quiet, and ends the run on fatal errors
 * by throwing FatalExit. Under KeepGoing the warnings share two records in the state:
 * warning_counts grows with each warning, while warnings_shown decides whether its text is
 * printed. Fatal texts ignore Quiet; numerror goes through error, which adds error_context,
 * whereas FatalToBoth writes its text bare.
 */
#include "core/messages.h"

#include <cstdarg>

#include "core/fatal.h"
#include "core/text.h"

void Message(CoreState& q, const std::string& text) {
  if (!q.Quiet) q.fStd << '\n' << text;
}

void Progress(CoreState& q, const std::string& text) {
  if (!q.Quiet) OutputError(q, text);
}

void WarningText(CoreState& q, const std::string& text) {
  if (!q.Quiet) q.fStd << text;
}

void OutputError(CoreState& q, const std::string& text) { q.fStd << '\n' << text; }

// Warnings that name no kind are told apart by their text alone.
constexpr const char* kOtherWarnings = "other warnings";

// The text doubles as the subject, so under KeepGoing two warnings that differ only in a line
// number are both shown.
void warning(CoreState& q, const std::string& text) { warning(q, text, kOtherWarnings, text); }

void warning(CoreState& q, const std::string& text, const char* kind, const std::string& subject) {
  if (q.KeepGoing) {
    ++q.warning_counts[kind];
    // Counting comes first, so repeats and silenced warnings still reach the totals. The line feed
    // keeps kind and subject apart in the joined key.
    if (!q.warnings_shown.insert(std::string(kind) + '\n' + subject).second) return;
  }
  if (!q.Quiet) OutputError(q, "WARNING: " + text);
}

void ReportWarningCounts(CoreState& q) {
  if (!q.KeepGoing || q.Quiet) return;
  long total = 0;
  for (const auto& kind : q.warning_counts) total += kind.second;
  Message(q, StrFormat("Warnings: %ld", total));
  for (const auto& kind : q.warning_counts) {
    Message(q, StrFormat("%8d  %s", kind.second, kind.first.c_str()));
  }
}

void error(CoreState& q, const std::string& text) {
  std::string shown = text;
  if (!q.error_context.empty()) {
    // On the message's own line where it has one, else on a line of its own.
    shown += (!shown.empty() && shown.back() == '\n' ? "(" : " (") + q.error_context + ")";
  }
  OutputError(q, q.progname + ": ERROR: " + shown);
  OutputError(q, "Program aborted\n");
  throw FatalExit{kFatalStatus};
}

void numerror(CoreState& q, int num) {
  // An argument cut short is reported with the file and line stored at the cut, in place of the
  // current position.
  if (num == 1 && !q.input_is_file && q.cut_argument.line > 0) {
    const CoreState::CutArgument& cut = q.cut_argument;
    error(q, StrFormat("too deep nesting in: %s at linenumber: %ld (an argument longer than %d characters "
                       "is cut there, with groups open)",
                       cut.file.c_str(), static_cast<long>(cut.line), cut.size));
  }
  const char* prefix = num == 1 ? "unexpected end of input file in: "
                                : "unexpected command or character in: ";
  error(q, StrFormat("%s%s%s%ld%s", prefix, q.latexname.c_str(), " at linenumber: ",
                  static_cast<long>(q.linenumber), "\n"));
}

void errorchar(CoreState& q, int byte) {
  // The byte is also the subject: under KeepGoing each distinct character is shown once, at its
  // first line.
  std::string one(1, static_cast<char>(byte));
  warning(q, StrFormat("Unsupported input character %s at line %d", one.c_str(),
                    static_cast<int>(q.linenumber)),
          "unsupported input character", one);
}

void FatalToBoth(CoreState& q, const std::string& text) {
  q.fErr << text;
  // With the RTF on standard output both name standard error: once is enough.
  if (&q.fStd != &q.fErr) q.fStd << text;
  throw FatalExit{kFatalStatus};
}

void AbortToBoth(CoreState& q, const std::string& text) { FatalToBoth(q, text + "\nprogram aborted\n"); }

void Trace(CoreState& q, const char* format, ...) {
  // Leaving before va_start means no formatting work is done without -D.
  if (!q.Debug) return;
  va_list arguments;
  va_start(arguments, format);
  q.fStd << StrFormatList(format, arguments);
  va_end(arguments);
}
