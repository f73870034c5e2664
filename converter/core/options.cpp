#include "core/options.h"

#include <cstring>

#include "core/messages.h"
#include "core/text.h"

namespace {

// UTF-8 goes beyond the two code pages of old; its names are taken in the
// spellings people type.
bool NamesUTF8(const std::string& value) {
  return value == "UTF-8" || value == "utf8" || value == "UTF8" || value == "utf-8";
}

void CodePage(CoreState& q, const std::string& value) {
  if (value == "850") {
    q.Code850 = 1;
  } else if (value == "ISO") {
    q.CodeISO = 1;
  } else if (NamesUTF8(value)) {
    q.CodeUTF8 = 1;
  } else {
    warning(q, StrFormat("Code Page %s not accepted.", value.c_str()));
    return;
  }
  q.fStd << "\nConverting Code Page=" << value;
}

void Flag(CoreState& q, CommandLine& line, char letter) {
  switch (letter) {
    case 'D': q.Debug = 1; break;
    case 'I': q.AutoNumItems = 1; break;
    case 'P': break;
    case 'k': q.KeepGoing = 1; break;
    case 'm': q.MakeEquationsTeX = 1; break;
    case 'M': q.MakeEquationsTeX = 1; q.MakeMathsTeX = 1; break;
    case 'j': q.BatchFormulas = 1; break;
    default: line.error_flag = true; break;  // -V
  }
}

}  // namespace

CommandLine ParseCommandLine(CoreState& q, const std::vector<std::string>& args) {
  CommandLine line;
  size_t i = 1;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    for (size_t k = 1; k < arg.size(); ++k) {
      char letter = arg[k];
      if (letter == 'C' || letter == 'o') {
        std::string value;
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          q.fErr << q.progname << ": option requires an argument -- '" << letter << "'\n";
          line.error_flag = true;
          break;
        }
        if (letter == 'C') {
          CodePage(q, value);
        } else {
          line.has_output = true;
          line.output = value;
        }
        break;
      }
      if (std::strchr("PIVDMmjk", letter) == nullptr || letter == '\0') {
        q.fErr << q.progname << ": invalid option -- '" << letter << "'\n";
        line.error_flag = true;
        continue;
      }
      Flag(q, line, letter);
    }
  }
  for (; i < args.size(); ++i) line.operands.push_back(args[i]);
  return line;
}
