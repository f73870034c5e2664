// The command line of quillet, read in the manner of POSIX getopt with the
// option letters "PIVDMmjkqC:o:": letters may be grouped, C and o take a value
// (attached or as the next argument), and options end at the first argument
// that is not one, or at "--".  Long options (--help, --version, --strict,
// --no-batch, --quiet) stand alone, as GNU getopt_long reads them.
//
// Reading the line changes nothing: the run first learns from it where the
// RTF and the console go, then applies it (ApplyCommandLine) once the banner
// is written.
#pragma once
#include <string>
#include <vector>

#include "core/state.h"

struct CommandLine {
  bool error_flag = false;      // usage is printed
  bool help = false;            // --help: the usage of every option, status 0
  bool version = false;         // --version: the version alone, status 0
  bool has_output = false;
  std::string output;           // the value of -o
  std::vector<std::string> operands;
  std::string letters;          // the flag letters given, in order
  std::vector<std::string> code_pages;  // the -C values, in order
  bool quiet = false;           // -q, --quiet
  bool strict = false;          // --strict: the exact rules, whatever config.cfg asks
  bool one_at_a_time = false;   // --no-batch: formulas rendered one at a time
  bool no_cache = false;        // --no-cache: no pictures of earlier runs, none kept
  // The parser's own diagnostics, for standard error: unknown options and
  // missing values, one line each.
  std::vector<std::string> complaints;
};

// The name that stands for standard input as the input file and for
// standard output as the RTF file.
inline constexpr const char kStandardStream[] = "-";

// Reads args[1...]; `progname` opens the diagnostics.
CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& progname);

// Whether the RTF goes to standard output: -o -, or - as the input file
// without -o.  Every console message then goes to standard error.
bool RtfToStandardOutput(const CommandLine& line);

// Writes the diagnostics to q.fErr, sets the option flags in q and reports
// the -C values.  Returns false when a -C value is none that quillet reads:
// the run then ends with the usage message.
bool ApplyCommandLine(CoreState& q, const CommandLine& line);

// The usage of every option, for --help.
std::string HelpText(const std::string& progname);
