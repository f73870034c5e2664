// inkblot's command line: [-i] [-p png] -o outfile inputfile, read in the
// getopt manner (option letters "io:p:").
#pragma once
#include <ostream>
#include <string>
#include <vector>

struct InkblotOptions {
  bool invert_bits = false;     // -i
  bool png_picture = false;     // -p png: the picture as a PNG (\pngblip), not a \wbitmap0
  std::string output;           // -o outfile
  bool has_output = false;
  std::vector<std::string> inputs;  // the non-option arguments
  bool bad_option = false;      // an unknown letter, -o or -p without its value, an unknown -p
  bool help = false;            // --help: the usage of every option
  bool version = false;         // --version
};

// Reads args[1...].  As GNU getopt does, options and file names may come in
// any order, letters may be grouped ("-io out.rtf"), "-oFILE" is accepted and
// "--" ends the options.  A bad option is reported on `err` in getopt's words
// and stops the reading.  --help and --version stop it too.
InkblotOptions ReadOptions(const std::vector<std::string>& args, const std::string& progname,
                           std::ostream& err);

// True when the options name exactly one input file and an output file.
bool OptionsComplete(const InkblotOptions& options);
