/*
 * Turns the argument list into a CommandLine and later carries that into the converter's state.
 * ReadCommandLine touches no CoreState: it hands short groups to Letters and long options to
 * LongOption, which record flags, values and complaints in the CommandLine. ApplyCommandLine then
 * prints the complaints, sets a flag for each recorded letter and tries each code page. The quiet,
 * strict, no_cache and one_at_a_time fields are not applied here and stay in the CommandLine for
 * the caller.
 */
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

// Sets the flag of a -C value; false for a value that names no code page.
bool CodePage(CoreState& q, const std::string& value) {
  // Flags are only set, never cleared: with -C 850 -C ISO both Code850 and CodeISO end up as 1.
  // The comparison is exact, so "iso" is refused.
  if (value == "850") {
    q.Code850 = 1;
  } else if (value == "ISO") {
    q.CodeISO = 1;
  } else if (NamesUTF8(value)) {
    q.CodeUTF8 = 1;
  } else {
    warning(q, StrFormat("Code Page %s not accepted.", value.c_str()));
    return false;
  }
  if (!q.Quiet) q.fStd << "\nConverting Code Page=" << value;
  return true;
}

void Flag(CoreState& q, char letter) {
  switch (letter) {
    case 'D': q.Debug = 1; break;
    case 'I': q.AutoNumItems = 1; break;
    case 'k': q.KeepGoing = 1; break;
    case 'm': q.MakeEquationsTeX = 1; break;
    // -M includes what -m does, so -M, -mM and -Mm leave the same flags set.
    case 'M': q.MakeEquationsTeX = 1; q.MakeMathsTeX = 1; break;
    case 'j': q.BatchFormulas = 1; break;
    default: break;  // -P does nothing; -V and -q are the line's own
  }
}

// A long option; false for one quillet does not know.
bool LongOption(CommandLine& line, const std::string& arg) {
  if (arg == "--help") {
    // An earlier error wins over --help: after "-x --help" help stays false and the usage error
    // stands. As -V also sets error_flag, it has the same effect on a later --help or --version.
    line.help = !line.error_flag;
  } else if (arg == "--version") {
    line.version = !line.error_flag;
  } else if (arg == "--strict") {
    line.strict = true;
  } else if (arg == "--no-cache") {
    line.no_cache = true;
  } else if (arg == "--no-batch") {
    line.one_at_a_time = true;
  } else if (arg == "--quiet") {
    line.quiet = true;
  } else {
    return false;
  }
  return true;
}

// One group of option letters, args[i] without its '-'; a letter that takes
// a value may take the next argument, moving i.
void Letters(CommandLine& line, const std::vector<std::string>& args, size_t& i, const std::string& progname) {
  const std::string& arg = args[i];
  for (size_t k = 1; k < arg.size(); ++k) {
    const char letter = arg[k];
    // A value ends the group, since the rest of the argument belongs to it: "-mCISO" records m and
    // the code page "ISO", and "-mC ISO" gives the same. The next argument is taken whatever it
    // looks like, so "-o -" works, and "-o --help" names a file.
    if (letter == 'C' || letter == 'o') {
      std::string value;
      if (k + 1 < arg.size()) {
        value = arg.substr(k + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        line.complaints.push_back(progname + ": option requires an argument -- '" + letter + "'");
        line.error_flag = true;
        return;
      }
      if (letter == 'C') {
        // Code pages pile up in order, whereas a repeated -o keeps only the last name.
        line.code_pages.push_back(value);
      } else {
        line.has_output = true;
        line.output = value;
      }
      return;
    }
    // strchr also finds the terminating NUL of its string, so a NUL letter has to be refused
    // before the search. A letter added here needs its case in Flag and its line in HelpText.
    if (letter == '\0' || std::strchr("PIVDMmjkq", letter) == nullptr) {
      line.complaints.push_back(progname + ": invalid option -- '" + letter + "'");
      line.error_flag = true;
      // The rest of the group is still read: "-xm" complains about x and records m.
      continue;
    }
    if (letter == 'V') line.error_flag = true;  // the version, then the usage
    if (letter == 'q') line.quiet = true;
    line.letters += letter;
  }
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& progname) {
  CommandLine line;
  size_t i = 1;
  // --help or --version ends option reading at once; the arguments after it become operands, with
  // no complaint about them.
  for (; i < args.size() && !line.help && !line.version; ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // A lone "-" is an operand, the standard stream, and so is an empty argument. Options after
    // the first operand are not recognised: in "in.tex -m" both are operands.
    if (arg.size() < 2 || arg[0] != '-') break;
    if (arg[1] == '-') {
      if (!LongOption(line, arg)) {
        line.complaints.push_back(progname + ": unrecognized option '" + arg + "'");
        line.error_flag = true;
      }
      continue;
    }
    Letters(line, args, i, progname);
  }
  for (; i < args.size(); ++i) line.operands.push_back(args[i]);
  return line;
}

bool RtfToStandardOutput(const CommandLine& line) {
  // Once -o is given it alone decides: "-o out.rtf -" reads standard input yet writes to a file,
  // so this is false.
  if (line.has_output) return line.output == kStandardStream;
  return line.operands.size() == 1 && line.operands[0] == kStandardStream;
}

bool ApplyCommandLine(CoreState& q, const CommandLine& line) {
  for (const std::string& complaint : line.complaints) q.fErr << complaint << '\n';
  for (char letter : line.letters) Flag(q, letter);
  bool accepted = true;
  // CodePage stands left of && so that it runs for each value even after a refusal: "-C foo -C
  // ISO" warns about foo, still sets CodeISO, and returns false.
  for (const std::string& value : line.code_pages) accepted = CodePage(q, value) && accepted;
  return accepted;
}

std::string HelpText(const std::string& progname) {
  return "Usage: " + progname + " [options] [inputfile]\n" +
         "Converts a LaTeX document (and the files it includes) to RTF.\n"
         "\n"
         "  -o outfile    write the RTF to outfile; - writes it to standard output\n"
         "                (the console messages then go to standard error).  Without\n"
         "                -o the RTF file is the input's name with .rtf for its\n"
         "                extension\n"
         "  -C codepage   read 8-bit characters as code page 850, ISO (8859-1) or\n"
         "                UTF-8; an unknown code page is a usage error\n"
         "  -k            keep going where the exact rules stop on input that LaTeX\n"
         "                accepts\n"
         "  --strict      the exact rules even where config.cfg asks for more (no -k,\n"
         "                8-bit characters only as -C says)\n"
         "  -m            render displayed formulas through LaTeX as pictures\n"
         "  -M            render all formulas through LaTeX as pictures\n"
         "  -j            render all formulas in one batch at the end\n"
         "  --no-batch    render formulas one at a time, even where config.cfg asks\n"
         "                for the batch\n"
         "  --no-cache    render every formula, even where config.cfg keeps the\n"
         "                pictures of earlier runs, and keep none\n"
         "  -I            number list items automatically\n"
         "  -D            print trace lines of every step\n"
         "  -q, --quiet   show errors only: no progress and no warnings\n"
         "  -P            accepted; does nothing\n"
         "  -V            show the version and the usage line (status 1)\n"
         "  --help        show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "The inputfile - reads the LaTeX text from standard input and writes the\n"
         "RTF to standard output unless -o names a file; -o without an inputfile\n"
         "reads standard input too.\n"
         "Exit status: 0 after a conversion, 1 after a usage error, 255 after an\n"
         "error (the RTF written so far is kept).\n";
}
