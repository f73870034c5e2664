// \include and \input: a source file converted in place of the command, with
// its own name and line numbers, in a group of its own.  A name that asks for
// the German style switches German mode on instead.
#pragma once
#include <cstddef>
#include <string>

struct Conversion;
struct CoreState;

void CmdInclude(Conversion& q, int code);

// A file that the document names (an included file, a file listing) read as
// the include rules read one: whole, together with the files that include
// it within the input size limit, never the RTF file itself (that ends the
// run before anything is written), its NUL bytes dropped.  False when it
// cannot be read, with the system's reason (an errno) in `reason`; `fatal`
// then ends the run, as the exact rules do for an included file.  Only a
// regular file is read: another kind is refused (`refused` set; a message
// that ends the run when `fatal`, else a warning).
bool ReadIncludedFile(Conversion& q, const std::string& filename, const std::string& shown, std::string& text,
                      bool fatal, int& reason, bool& refused);

// Counts a file's text among the input held while it is read.
class HeldInput {
 public:
  HeldInput(CoreState& q, size_t bytes);
  ~HeldInput();
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;

 private:
  CoreState& q_;
  size_t bytes_;
};

// Converts the whole of `text`, a file's contents named `shown` in messages,
// in place of the input, as \input converts the file (a .bbl of the
// reference list).
void ConvertFileText(Conversion& q, std::string text, const std::string& shown);
