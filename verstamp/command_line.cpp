/*
 * Settles whether a run may go on to stamp: with no argument it may, a lone known option is
 * answered on `out`, and anything else is refused on `err`, followed by the usage line.
 */
#include "command_line.h"

#include "console_text.h"

namespace {

const char kUsage[] = "Usage: verstamp [--help | --version]\n";

const char kHelp[] =
    "Usage: verstamp [--help | --version]\n"
    "Raises the revision number in version.h of the current directory by 0.01\n"
    "and stamps the date and time into it, for the converter's banner.  It\n"
    "takes no arguments; any other argument is refused and version.h is left\n"
    "as it is.\n"
    "\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 after version.h was stamped, 1 when it was left unchanged\n"
    "or after a usage error.\n";

}  // namespace

VerstampAction ReadArguments(const std::vector<std::string>& args, const std::string& version,
                             std::ostream& out, std::ostream& err) {
  // args[0] is the program name, so one entry, or none, means that nothing was typed after it.
  if (args.size() <= 1) return VerstampAction::kStamp;
  const std::string& first = args[1];
  // The count must be exactly two: `--help extra` falls through to the refusal.
  if (args.size() == 2 && first == "--help") {
    out << kHelp;
    return VerstampAction::kDone;
  }
  if (args.size() == 2 && first == "--version") {
    out << "verstamp, quillet " << version << '\n';
    return VerstampAction::kDone;
  }
  const std::string shown = EscapeControlBytes(first);
  // A lone `-` has no option letter to show, so it is refused as a plain argument.
  if (first.size() > 1 && first[0] == '-') {
    err << "verstamp: " << (first[1] == '-' ? "unrecognized option '" + shown + "'"
                                            : "invalid option -- '" + shown.substr(1, 1) + "'")
        << '\n';
  } else {
    err << "verstamp: takes no arguments: '" << shown << "'\n";
  }
  err << kUsage;
  return VerstampAction::kUsageError;
}
