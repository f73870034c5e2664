/*
 * Carries out one stamping run: the header is read and checked, the old revision is cut out of its
 * first line, raised and formatted, and a new line is built around it. A step that fails prints
 * its reason and ends the run with status 1, and the write comes last, after the checks have
 * passed. Positions in the old line are counted from 1 while std::string counts from 0, hence the
 * `- 1` where they are used.
 */
#include "verstamp.h"

#include <cstring>
#include <string>

#include "console_text.h"
#include "fixed_text.h"
#include "revision.h"
#include "stamp_line.h"
#include "version_file.h"

namespace {

// Where the old revision stands in the old line, counted from 1: it runs
// from `start` (just after "revision: ") to `end` - 1 (just before ", date:").
struct RevisionPlace {
  std::size_t start = 0;
  std::size_t end = 0;
};

bool FindRevision(const FixedText& old_line, RevisionPlace& place) {
  const std::size_t revision = old_line.chars.find("revision: ");
  const std::size_t date = old_line.chars.find(", date:");
  if (revision == std::string::npos || date == std::string::npos) return false;
  // `find` counts from 0, so 1 is added, and 10 is the length of "revision: ": found at index 20,
  // the number starts at position 31.
  place.start = revision + 1 + 10;
  place.end = date + 1;
  // False when the first ", date:" stands before the number. Equal positions pass: the revision is
  // then empty, reads as 0 and becomes 0.01.
  return place.end >= place.start;
}

std::string RightTrimmed(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// "N (reason)": the errno and the system's words for it.
std::string Reason(int error) { return std::to_string(error) + " (" + std::strerror(error) + ")"; }

void ReportReadFailure(const ReadResult& read, std::ostream& out) {
  switch (read.status) {
    case ReadStatus::kMissing:
      out << "Source 'version.h' not found! " << read.error << '\n';
      break;
    case ReadStatus::kNotRegular:
      out << "Source 'version.h' is not a regular file!\n";
      break;
    default:
      out << "Source 'version.h' not readable! " << Reason(read.error) << '\n';
      break;
  }
}

// The file read and checked; returns false (after saying why) when there is
// nothing to stamp.
bool ReadHeader(const std::string& path, VersionFile& file, std::ostream& out) {
  const ReadResult read = ReadVersionFile(path, file);
  if (read.status != ReadStatus::kRead) {
    ReportReadFailure(read, out);
    return false;
  }
  if (file.too_large) {
    out << "'version.h' too large - 'version.h' not changed!\n";
    return false;
  }
  if (file.empty) {
    out << "'version.h' empty!\n";
    return false;
  }
  return true;
}

// The old revision raised by 0.01, as its text; nothing after saying why not.
std::optional<std::string> RaisedRevision(const std::string& old_version, std::ostream& out) {
  const std::optional<float> old_revision = ReadRevision(old_version);
  out << "Old Version number=" << EscapeControlBytes(RightTrimmed(old_version)) << '\n';
  if (!old_revision) {
    out << "Old version number not readable - 'version.h' not changed!\n";
    return std::nullopt;
  }
  const float revision = *old_revision + 0.01f;
  std::optional<std::string> text = FormatRevision(revision);
  // 99999.99 still fits the 8 characters; 100000.00 needs nine and is refused.
  if (!text) out << "New version number too large - 'version.h' not changed!\n";
  return text;
}

int Stamp(const std::string& directory, const ClockTime& now, std::ostream& out) {
  const std::string path = directory + "/version.h";
  VersionFile file;
  if (!ReadHeader(path, file, out)) return 1;
  // Just the first 120 characters are searched, so both markers must lie within them.
  const FixedText old_line(kLineLength, file.first_line);
  out << "Found: " << EscapeControlBytes(Trimmed(old_line)) << '\n';

  RevisionPlace place;
  if (!FindRevision(old_line, place)) {
    out << "No 'revision: ' followed by ', date:' in 'version.h' - 'version.h' not changed!\n";
    return 1;
  }
  // With start 31 and end 35 this takes 4 characters from index 30, such as "1.01".
  const std::string old_version = old_line.chars.substr(place.start - 1, place.end - place.start);
  const std::optional<std::string> revision = RaisedRevision(old_version, out);
  if (!revision) return 1;

  const FixedText new_line =
      BuildStampLine(std::string_view(old_line.chars).substr(0, place.start - 1), *revision, now);
  // Checked before the write, so that a line that lost its closing quote does not reach the
  // header.
  if (new_line.cut) {
    out << "New line longer than 120 characters - 'version.h' not changed!\n";
    return 1;
  }
  out << EscapeControlBytes(Trimmed(new_line)) << '\n';

  // The padding is trimmed off, and the old line end and the remaining bytes go back as they were
  // read; a file without a line end gains "\n".
  const int error = WriteVersionFile(path, Trimmed(new_line) + file.line_end + file.rest);
  if (error != 0) {
    out << "Error writing 'version.h'! " << Reason(error) << " - 'version.h' not changed!\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunVerstamp(const std::string& directory, const ClockTime& now, std::ostream& out) {
  out << FormatClockLine(now) << '\n';
  const int status = Stamp(directory, now, out);
  out << "Stop - Program terminated.\n";
  return status;
}
