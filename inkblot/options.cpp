#include "options.h"

#include <cstddef>

#include "console_text.h"

namespace {

// Reads one group of option letters (args[i] without its '-').  Returns false
// after a bad option.
bool ReadLetters(const std::vector<std::string>& args, std::size_t& i,
                 const std::string& progname, std::ostream& err, InkblotOptions& options) {
  const std::string& group = args[i];
  for (std::size_t k = 1; k < group.size(); ++k) {
    const char letter = group[k];
    if (letter == 'i') {
      options.invert_bits = true;
    } else if (letter == 'o') {
      if (k + 1 < group.size()) {
        options.output = group.substr(k + 1);
      } else if (i + 1 < args.size()) {
        options.output = args[++i];
      } else {
        err << progname << ": option requires an argument -- 'o'\n";
        return false;
      }
      options.has_output = true;
      return true;
    } else {
      err << progname << ": invalid option -- '" << EscapeControlBytes(std::string(1, letter))
          << "'\n";
      return false;
    }
  }
  return true;
}

}  // namespace

InkblotOptions ReadOptions(const std::vector<std::string>& args, const std::string& progname,
                           std::ostream& err) {
  InkblotOptions options;
  bool options_ended = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      if (!ReadLetters(args, i, progname, err, options)) {
        options.bad_option = true;
        return options;
      }
    } else {
      options.inputs.push_back(arg);
    }
  }
  return options;
}

bool OptionsComplete(const InkblotOptions& options) {
  return !options.bad_option && options.has_output && options.inputs.size() == 1;
}
