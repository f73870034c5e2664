#include "core/current_input.h"

#include <utility>

#include "core/messages.h"

int ReadRequired(CoreState& q) {
  const int c = q.fTex.get();
  if (c == kEnd) numerror(q, 1);
  return c;
}

int ReadRequiredCounted(CoreState& q) {
  const int c = ReadRequired(q);
  if (c == '\n') ++q.linenumber;
  return c;
}

ScopedInput::ScopedInput(CoreState& q, std::string text)
    : ScopedInput(q, std::move(text), q.latexname) {}

ScopedInput::ScopedInput(CoreState& q, std::string text, std::string name)
    : q_(q),
      saved_input_(std::exchange(q.fTex, InputSource(std::move(text)))),
      saved_name_(std::exchange(q.latexname, std::move(name))),
      saved_line_(std::exchange(q.linenumber, 1)) {}

ScopedInput::~ScopedInput() {
  q_.fTex = std::move(saved_input_);
  q_.latexname = std::move(saved_name_);
  q_.linenumber = saved_line_;
}
