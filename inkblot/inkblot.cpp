#include "inkblot.h"

#include <cstring>

#include "bounded_read.h"
#include "console_text.h"
#include "convert_image.h"
#include "file_identity.h"
#include "messages.h"
#include "options.h"
#include "pbm_reader.h"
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
         "Turns a PBM bitmap (P4 or P1) into an RTF picture group in a file of its own.\n"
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

// Names and bytes from the command line or the image, as the console shows them.
std::string Shown(const std::string& text) { return EscapeControlBytes(text); }

// Reads the image whole, within the input size limit: its raster is checked
// against its size before any of it is converted.
std::string ReadImage(Console& con, const std::string& name) {
  std::string bytes;
  const BoundedRead read = ReadFileBounded(
      name, kInputSizeLimit, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); },
      [&bytes](std::size_t size) { bytes.reserve(size); });
  if (read.status == BoundedRead::kTooLarge) {
    error(con, "Image file " + Shown(name) + " is larger than " + kInputSizeLimitText);
  }
  // A directory opens for reading on Linux but cannot be read: it fails here too.
  if (read.status != BoundedRead::kComplete) error(con, "Error opening image file " + Shown(name) + Reason(read.error));
  return bytes;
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

// Reads and checks the header, with a progress line for the magic number and
// one for the size as each is read.
PbmHeader ReadHeader(Console& con, const std::string& bytes, const std::string& name) {
  const PbmHeader header = ReadPbmHeader(bytes);
  Message(con, "File header='" + Shown(std::string(header.magic, 2)) + "'");
  const bool sized = header.fault != PbmHeader::kNotPnm && header.fault != PbmHeader::kNotBitmap &&
                     header.fault != PbmHeader::kNoSize;
  if (sized) {
    Message(con, "Line length=" + std::to_string(header.width) +
                     ", Line number=" + std::to_string(header.height));
  }
  if (header.fault != PbmHeader::kNone) error(con, PbmFaultText(header, Shown(name)));
  return header;
}

// A picture needs a pixel, and the file must hold every pixel its size
// declares: that is known before anything is converted or written, so a
// header of a few bytes cannot make a picture of hundreds of megabytes.
void CheckPixels(Console& con, const PbmHeader& header, const PbmRaster& raster, bool png) {
  const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height);
  if (header.width == 0 || header.height == 0) {
    error(con, "Image size " + size + ": a " + (png ? "PNG" : "bitmap") +
                   " picture needs at least one pixel");
  }
  const long long needed = static_cast<long long>(header.width) * header.height;
  if (raster.pixels < needed) {
    error(con, "Image size " + size + " needs " + std::to_string(needed) +
                   " pixels, the file holds " + std::to_string(raster.pixels));
  }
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
  const std::string bytes = ReadImage(con, input);
  ReplacementFile rtf_file;
  OpenRtf(con, options.output, input, rtf_file);
  ReplacementStreamBuf rtf_buffer(rtf_file);
  std::ostream rtf(&rtf_buffer);
  Message(con, "Input file  " + Shown(input));
  Message(con, "Output file " + Shown(options.output));

  const PbmHeader header = ReadHeader(con, bytes, input);
  std::string plain_rows;
  const PbmRaster raster = ReadPbmRaster(bytes, header, plain_rows);
  CheckPixels(con, header, raster, options.png_picture);
  if (options.png_picture) {
    WritePngPicture(con, raster.rows, rtf, header.width, header.height, options.invert_bits);
  } else {
    WriteImageHeader(rtf, header.width, header.height);
    ConvertImage(raster.rows, rtf, con, header.width, header.height, options.invert_bits);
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
    const int status = ConvertFile(con, options);
    // Every message begins its own line; the last one is ended here, so
    // that the shell's prompt starts on a line of its own.
    out << '\n';
    return status;
  } catch (const InkblotFatal& fatal) {
    return fatal.status;
  }
}
