#include "math/render_progress.h"

#include <unistd.h>

#include <string>

#include "conversion.h"
#include "core/text.h"

namespace {

// Whether the console messages reach the terminal that shows the progress:
// standard error under -o -, else standard output.
bool ConsoleOnTheTerminal(const Conversion& q) {
  return isatty(q.RtfStdout != nullptr ? STDERR_FILENO : STDOUT_FILENO) != 0;
}

size_t ConsoleBytes(const Conversion& q) { return q.console_buffer != nullptr ? q.console_buffer->BytesWritten() : 0; }

// Writes straight to the terminal: the console stream would escape the
// carriage return that draws the line again in place.
void ToTerminal(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

}  // namespace

void ShowRenderProgress(Conversion& q, size_t done, size_t total) {
  if (!q.ShowProgress) return;
  MathState& m = q.math;
  const bool console_on_terminal = ConsoleOnTheTerminal(q);
  // What the console holds back must reach the terminal before the line.
  if (console_on_terminal) q.fStd.flush();
  // A message written since the line was drawn stands after it: the count
  // goes on below.  The console's messages end without a line end, so the
  // first line goes below the last of them too.
  const bool console_moved = !m.progress_shown || ConsoleBytes(q) != m.progress_console_mark;
  std::string text = console_moved && console_on_terminal ? "\n" : "\r";
  text += total > 0 ? StrFormat("formulas: %zu/%zu", done, total) : StrFormat("formulas: %zu", done);
  ToTerminal(text);
  m.progress_shown = true;
  m.progress_console_mark = ConsoleBytes(q);
}

void CountRenderedFormula(Conversion& q) {
  ++q.math.rendered_count;
  ShowRenderProgress(q, static_cast<size_t>(q.math.rendered_count), 0);
}

void EndRenderProgress(Conversion& q) {
  MathState& m = q.math;
  if (!m.progress_shown) return;
  m.progress_shown = false;
  // On a terminal that shows the console too, the next message starts a
  // line of its own, as every message does.
  if (!ConsoleOnTheTerminal(q)) ToTerminal("\n");
}
