// The converter's console messages.  Every form starts with a line feed so
// each message begins a line of its own.  The fatal forms print and then end
// the run by throwing FatalExit.
#pragma once
#include <string>
#include <utility>

#include "core/state.h"

// Progress and trace lines; -q silences them.
void Message(CoreState& q, const std::string& text);
void OutputError(CoreState& q, const std::string& text);
// A result that tells of progress ("Convert successfull") in the form of
// OutputError; -q silences it.
void Progress(CoreState& q, const std::string& text);
// A warning that some topic writes as it stands, line feeds and all; -q
// silences it.
void WarningText(CoreState& q, const std::string& text);
// -q silences warnings; under -k they are still counted.
void warning(CoreState& q, const std::string& text);
// A warning of a `kind` that may come many times, about `subject` (the
// command, environment or character it concerns).  Without -k it is the
// plain warning; under -k it is shown the first time only, and counted.
void warning(CoreState& q, const std::string& text, const char* kind, const std::string& subject);
// Under -k: how many warnings of each kind the run gave, shown at its end.
void ReportWarningCounts(CoreState& q);
[[noreturn]] void error(CoreState& q, const std::string& text);
// 1: unexpected end of input; 2: unexpected command or character.
[[noreturn]] void numerror(CoreState& q, int num);
void errorchar(CoreState& q, int byte);
// The few fatal messages that bypass `error`: written to standard error and
// standard output alike, then the run ends.
[[noreturn]] void FatalToBoth(CoreState& q, const std::string& text);
// The same with the line "program aborted" after the text.
[[noreturn]] void AbortToBoth(CoreState& q, const std::string& text);
// While it lives, fatal messages end with "(what)": the place in the
// document that the run is working on away from its input position.
class ErrorContext {
 public:
  ErrorContext(CoreState& q, std::string what) : q_(q), saved_(std::move(q.error_context)) {
    q.error_context = std::move(what);
  }
  ~ErrorContext() { q_.error_context = std::move(saved_); }
  ErrorContext(const ErrorContext&) = delete;
  ErrorContext& operator=(const ErrorContext&) = delete;

 private:
  CoreState& q_;
  std::string saved_;
};

// A trace line, written only under -D.  It is formatted only then: trace
// lines stand in the busiest handlers (every command, every `$`), where
// formatting a text that nobody reads would cost more than the handler.
void Trace(CoreState& q, const char* format, ...) __attribute__((format(printf, 2, 3)));
