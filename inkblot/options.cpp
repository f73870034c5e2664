/*
 * Walks the arguments once from index 1 and sorts them into flags, an output name and input names.
 * Letter groups go to ReadLetters, which may take the next argument as a value and advance the
 * shared index, so the main loop does not read that value as a file name. The first bad option
 * stops the walk with bad_option set, and OptionsComplete then rejects the result.
 */
#include "options.h"

#include <cstddef>

#include "console_text.h"

namespace {

// The value of an option letter at group[k]: the rest of the group, or the
// next argument.  False when there is none.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, std::size_t k,
                 std::string& value) {
  const std::string& group = args[i];
  // In "-oout.rtf" the letter is at k = 1 and the value is "out.rtf". In "-o out.rtf" the group
  // has ended, so the next argument is taken whole, even if it begins with '-'.
  if (k + 1 < group.size()) {
    value = group.substr(k + 1);
  } else if (i + 1 < args.size()) {
    value = args[++i];
  } else {
    return false;
  }
  return true;
}

// -p names the picture format; png is the one besides the default bitmap.
bool ReadPictureFormat(const std::string& value, const std::string& progname, std::ostream& err,
                       InkblotOptions& options) {
  if (value == "png") {
    options.png_picture = true;
    return true;
  }
  err << progname << ": unknown picture format '" << EscapeControlBytes(value)
      << "' for -p (png is known)\n";
  return false;
}

// Reads one group of option letters (args[i] without its '-').  Returns false
// after a bad option.
bool ReadLetters(const std::vector<std::string>& args, std::size_t& i,
                 const std::string& progname, std::ostream& err, InkblotOptions& options) {
  const std::string& group = args[i];
  for (std::size_t k = 1; k < group.size(); ++k) {
    const char letter = group[k];
    if (letter == 'i') {
      options.invert_bits = true;
    } else if (letter == 'o' || letter == 'p') {
      std::string value;
      if (!OptionValue(args, i, k, value)) {
        err << progname << ": option requires an argument -- '" << letter << "'\n";
        return false;
      }
      // A value uses up the rest of the group, so the letter loop ends here: "-pi" asks for a
      // format named i and does not invert.
      if (letter == 'p') return ReadPictureFormat(value, progname, err, options);
      options.output = value;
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
    // The exact forms are tested before the "--" prefix, which would otherwise report them as
    // unrecognized.
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && (arg == "--help" || arg == "--version")) {
      (arg == "--help" ? options.help : options.version) = true;
      return options;
    } else if (!options_ended && arg.compare(0, 2, "--") == 0) {
      err << progname << ": unrecognized option '" << EscapeControlBytes(arg) << "'\n";
      options.bad_option = true;
      return options;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      if (!ReadLetters(args, i, progname, err, options)) {
        options.bad_option = true;
        return options;
      }
    } else {
      // A lone "-" lands here too, as does everything after "--".
      options.inputs.push_back(arg);
    }
  }
  return options;
}

bool OptionsComplete(const InkblotOptions& options) {
  return !options.bad_option && options.has_output && options.inputs.size() == 1;
}
