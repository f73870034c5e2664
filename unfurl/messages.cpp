/*
 * Builds messages from items that already hold their final text, so Say only joins and wraps them.
 * Fail goes through Say and then throws, so code after it does not run; quiet mode silences Tell
 * alone.
 */
#include "messages.h"

#include <cstring>

#include "bounded_read.h"
#include "console_text.h"

namespace {

constexpr size_t kColumns = 80;

}  // namespace

Item Text(std::string_view s) { return Item{EscapeControlBytes(s)}; }

Item Field(std::string_view s, size_t width) {
  std::string text = EscapeControlBytes(s);
  if (text.size() < width) text.append(width - text.size(), ' ');
  return Item{text};
}

Item Number(long n) { return Item{" " + std::to_string(n)}; }

void Say(Console& con, std::initializer_list<Item> items) {
  std::string lines = " ";
  size_t column = 1;  // the leading blank
  for (const Item& item : items) {
    // An item longer than a whole line still goes on the line it starts.
    if (column > 1 && column + item.text.size() > kColumns) {
      // At column 30 an item of 50 bytes still fits, since the sum is exactly 80; one of 51 bytes
      // moves down whole.
      lines += "\n ";
      column = 1;
    }
    lines += item.text;
    column += item.text.size();
  }
  lines += '\n';
  con.out << lines;
}

void Tell(Console& con, std::initializer_list<Item> items) {
  if (!con.quiet) Say(con, items);
}

Item Reason(int error) { return Item{std::string(" (") + std::strerror(error) + ")"}; }

void Fail(Console& con, std::initializer_list<Item> items) {
  Say(con, items);
  throw UnfurlFatal{1};
}

void FailTooLarge(Console& con, std::string_view name, size_t width) {
  Say(con, {Text(std::string("input larger than ") + kInputSizeLimitText)});
  Fail(con, {Text("file:"), Field(name, width)});
}

void FailResultTooLarge(Console& con) {
  Fail(con, {Text(std::string("result larger than ") + kInputSizeLimitText + ": expansion stopped")});
}

std::string ReadAnswer(Console& con) {
  // Prompts may still sit in the stream's buffer, and must appear before the read waits for
  // typing.
  con.out.flush();
  std::string answer;
  // A last line without a line feed still counts as an answer.
  if (!std::getline(con.in, answer)) return "";
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return answer;
}
