// inkblot's command line: [-i] -o outfile inputfile, read in the getopt
// manner (option letters "io:").
#pragma once
#include <ostream>
#include <string>
#include <vector>

struct InkblotOptions {
  bool invert_bits = false;     // -i
  std::string output;           // -o outfile
  bool has_output = false;
  std::vector<std::string> inputs;  // the non-option arguments
  bool bad_option = false;      // an unknown letter or -o without its file
};

// Reads args[1...].  As GNU getopt does, options and file names may come in
// any order, letters may be grouped ("-io out.rtf"), "-oFILE" is accepted and
// "--" ends the options.  A bad option is reported on `err` in getopt's words
// and stops the reading.
InkblotOptions ReadOptions(const std::vector<std::string>& args, const std::string& progname,
                           std::ostream& err);

// True when the options name exactly one input file and an output file.
bool OptionsComplete(const InkblotOptions& options);
