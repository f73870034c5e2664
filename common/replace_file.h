// Replacing an output file whole or not at all.
//
// The new contents go to a fresh file beside the target, created exclusively
// under an unpredictable name; only when they are complete and on disk is that
// file renamed over the target, in one step.  A run that fails, is killed or
// meets a full disk therefore leaves the old file exactly as it was.
//
//   ReplacementFile out;
//   if (int e = out.Open("paper.rtf")) ...           // nothing written yet
//   out.Write(data, size);                            // into the new file
//   if (int e = out.Commit()) ...                     // old file still there
//
// A target that is a symbolic link has the file it points to replaced; the
// link stays.  An existing target keeps its permission bits (and, where the
// system allows, its owner), and a write-protected one is refused as an
// in-place write would be.  A target that exists but is no regular file (a
// device such as /dev/null, a FIFO) cannot be replaced and is written in place.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // A file that was opened and not committed is removed: the target stays.
  ~ReplacementFile();

  // Prepares to replace `target`.  Returns 0, or the errno that keeps the
  // target from being written (its directory is missing or not writable, the
  // target is a directory or write-protected).
  int Open(const std::string& target);

  // Appends `size` bytes.  Returns 0, or the errno of the first failed write;
  // after a failure further writes do nothing and Commit fails with it.
  int Write(const char* data, std::size_t size);

  // Puts the new file in the target's place.  Returns 0, or the errno of the
  // step that failed; then the new file is removed and the target untouched.
  int Commit();

  // Drops what was written; the target stays as it was.
  void Discard();

 private:
  int OpenInPlace();
  int CreateBeside();
  int MoveIntoPlace();

  int fd_ = -1;
  std::string target_;  // the file to replace, links resolved
  std::string temp_;    // the new file; empty when writing in place
  int error_ = 0;       // the first failed write
};

// Writes `contents` as the whole new contents of `target` through a
// ReplacementFile.  Returns 0 or the errno of the failure; after a failure
// the target is as it was.
int ReplaceFileWhole(const std::string& target, std::string_view contents);
