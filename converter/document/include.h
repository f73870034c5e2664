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
// then ends the run, as the exact rules do for an included file.
bool ReadIncludedFile(Conversion& q, const std::string& filename, const std::string& shown, std::string& text,
                      bool fatal, int& reason);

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
