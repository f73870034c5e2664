#include "inkblot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "console_text.h"
#include "convert_image.h"
#include "file_identity.h"
#include "messages.h"
#include "options.h"
#include "pbm_input.h"
#include "picture_header.h"
#include "png_output.h"
#include "replace_file.h"
#include "replacement_stream.h"

namespace {

const char kVersion[] = "inkblot, 0.1";

// The system's words for a failure, after the message: " (Permission
// denied)"; nothing when the system gave none.
std::string Reason(int failure) {
  return failure != 0 ? std::string(" (") + std::strerror(failure) + ")" : std::string();
}

std::string HelpText(const std::string& progname) {
  return "Usage: " + progname + " [-i] [-p png] -o outfile inputfile\n" +
         "Turns a raw PBM bitmap (P4) into an RTF picture group in a file of its own.\n"
         "\n"
         "  -o outfile    the file the picture group goes to (required)\n"
         "  -i            invert every bit (a PBM black pixel is then written as 0,\n"
         "                as the converter writes its formula pictures)\n"
         "  -p png        the picture as a one-bit PNG (\\pngblip), which LibreOffice\n"
         "                shows, in place of a \\wbitmap0 bitmap\n"
         "  --help        show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "Exit status: 0 after a conversion, 1 after a usage error, 255 after an\n"
         "error.\n";
}

// The picture format keeps its sizes in 16-bit signed fields, and this bound
// also keeps every bit count of the conversion inside an int.
const int kLargestSide = 32767;

// Names and bytes from the command line or the image, as the console shows them.
std::string Shown(const std::string& text) { return EscapeControlBytes(text); }

void OpenImage(Console& con, const std::string& name, std::ifstream& file) {
  std::error_code ec;
  // A directory opens for reading on Linux but cannot be read: refuse it here.
  errno = 0;
  if (std::filesystem::is_directory(name, ec)) {
    errno = EISDIR;
  } else {
    file.open(name, std::ios::binary);
  }
  if (!file.is_open()) error(con, "Error opening image file " + Shown(name) + Reason(errno));
}

// Prepares the new RTF file, which replaces the old one only when the run
// completes.  The same-file test comes first and follows links, so no name of
// the image (the image itself, a symbolic or hard link to it) is written over.
void OpenRtf(Console& con, const std::string& name, const std::string& image,
             ReplacementFile& file) {
  if (IsSameRegularFile(IdentityOfPath(name), IdentityOfPath(image))) {
    error(con, "RTF-file " + Shown(name) + " is the image file itself");
  }
  if (const int failure = file.Open(name)) error(con, "Error opening RTF-file " + Shown(name) + Reason(failure));
}

// Reads and checks the magic "P4"; a missing byte counts as a blank.
void ReadMagic(Console& con, PbmInput& pbm) {
  int first = pbm.Get();
  int pnmtype = pbm.Get();
  if (first < 0) first = ' ';
  if (pnmtype < 0) pnmtype = ' ';
  const std::string magic{static_cast<char>(first), static_cast<char>(pnmtype)};
  Message(con, "File header='" + Shown(magic) + "'");
  if (first != 'P') error(con, "input file is not a PNM file");
  if (pnmtype != '4') error(con, "only PBM one bit/pixel format accepted");
}

// Width and height follow the magic at once; a comment line is not read, so
// sizes that are not numbers stay 0.
void ReadImageSize(Console& con, PbmInput& pbm, int& width, int& height) {
  if (ReadDecimal(pbm, width)) ReadDecimal(pbm, height);
  Message(con, "Line length=" + std::to_string(width) + ", Line number=" + std::to_string(height));
  if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide) {
    error(con, "Image size " + std::to_string(width) + " x " + std::to_string(height) +
                   " out of range 0 to " + std::to_string(kLargestSide));
  }
  if (!IgnoreTo(pbm, '\n')) error(con, "End of input file found before image text");
}

// Ends the picture group and puts the new file in place of the old.  Returns
// the exit status: a file that could not be written completely is a failed
// run, even though the message is a warning, and the old file stays.
int CloseRtf(Console& con, std::ostream& rtf, ReplacementFile& file) {
  rtf << "}\n";
  rtf.flush();
  if (const int failure = file.Commit()) {
    warning(con, "error closing RTF-File" + Reason(failure));
    return 255;
  }
  return 0;
}

int ConvertFile(Console& con, const InkblotOptions& options) {
  const std::string& input = options.inputs.front();
  std::ifstream image;
  OpenImage(con, input, image);
  ReplacementFile rtf_file;
  OpenRtf(con, options.output, input, rtf_file);
  ReplacementStreamBuf rtf_buffer(rtf_file);
  std::ostream rtf(&rtf_buffer);
  Message(con, "Input file  " + Shown(input));
  Message(con, "Output file " + Shown(options.output));

  PbmInput pbm(image);
  ReadMagic(con, pbm);
  int width = 0;
  int height = 0;
  ReadImageSize(con, pbm, width, height);
  if (options.png_picture) {
    WritePngPicture(con, pbm, rtf, width, height, options.invert_bits);
  } else {
    WriteImageHeader(rtf, width, height);
    ConvertImage(pbm, rtf, con, width, height, options.invert_bits);
  }
  return CloseRtf(con, rtf, rtf_file);
}

}  // namespace

int RunInkblot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Console con{out, Shown(args.empty() ? std::string("inkblot") : args.front())};
  const InkblotOptions options = ReadOptions(args, con.progname, err);
  if (options.help || options.version) {
    out << (options.help ? HelpText(con.progname) : std::string(kVersion) + "\n");
    return 0;
  }
  out << con.progname << ":\n " << kVersion;
  if (!OptionsComplete(options)) {
    // The usage line ends its line, so that the shell's prompt does not
    // run on after it.
    OutputError(con, "Usage: " + con.progname + " [-o outfile] inputfile\n");
    return 1;
  }
  try {
    return ConvertFile(con, options);
  } catch (const InkblotFatal& fatal) {
    return fatal.status;
  }
}
