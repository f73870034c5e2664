#include "run.h"

#include <climits>
#include <unistd.h>

#include "config/fonts.h"
#include "config/search.h"
#include "console_stream.h"
#include "console_text.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/class.h"
#include "document/partial_rtf.h"
#include "document/references.h"
#include "document/titles.h"
#include "math/formula_batch.h"
#include "tables_and_hooks.h"
#include "version.h"

#ifndef QUILLET_DATADIR
#define QUILLET_DATADIR "/usr/local/share/quillet"
#endif

namespace {

constexpr size_t kNameLimit = 255;

// The directory of the running program: where /proc/self/exe points, else
// the directory part of the name it was started by.
std::string FindProgramDir(const std::string& argv0) {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : argv0;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// paper.tex gives paper.rtf: the name cut at its last '.', then ".rtf".  A
// name without any '.' keeps its whole text: paper gives paper.rtf.
std::string DeriveOutputName(const std::string& input) {
  size_t dot = input.rfind('.');
  return (dot == std::string::npos ? input : input.substr(0, dot)) + ".rtf";
}

// The run from the options to the closing messages; throws FatalExit.
int Run(Conversion& q, const std::vector<std::string>& args, std::istream& in,
        const std::optional<FileIdentity>& in_file) {
  PushEnvironment(q, kLevelPreamble);
  PushEnvironment(q, kLevelDocument);
  // Both names are shown in messages only; a line feed in them must not
  // start a line of its own.
  q.progname = EscapeControlBytes(args.empty() ? "quillet" : args[0]);
  q.fStd << q.progname << ":\n " << Version;
  SaveInitialDir(q);
  if (const char* emtexdir = std::getenv("EMTEXDIR")) q.fStd << "\nFound EMTEXDIR=" << emtexdir;

  CommandLine line = ParseCommandLine(q, args);
  // With neither an input file nor -o there is no name to write to: the
  // usage says what to give.
  const bool nothing_named = line.operands.empty() && !line.has_output;
  if (line.error_flag || line.operands.size() > 1 || nothing_named) {
    OutputError(q, StrFormat("Usage: %s [-o outfile -C codepage] inputfile", q.progname.c_str()));
    return 1;
  }
  std::string default_output;
  const std::string* input = nullptr;
  if (line.operands.size() == 1) {
    input = &line.operands[0];
    q.latexname = EscapeControlBytes(*input);
    if (input->size() > kNameLimit) error(q, "LaTeX name too long!");
    default_output = DeriveOutputName(*input);
    if (default_output.size() > kNameLimit) error(q, "LaTeX name too long!");
  }
  if (!line.has_output) {
    line.output = default_output;
    OutputError(q, "Output taken from LaTeX name: " + EscapeControlBytes(line.output));
  }
  GetConfigs(q, q.config);
  UseTarget(q, q.config.target);
  CmdPaper(q, kDefaultPage);
  PrepareTex(q, input, in, in_file);
  PrepareRtf(q, line.output);
  Push(q, 1, 0);
  Convert(q);
  ReportMissingLabels(q);
  ClosePartGroups(q);
  q.fRtf.put("}}}}}");
  CloseTex(q);
  // -j: the pictures of the formulas that wait in their slots.
  RenderFormulaBatch(q);
  const bool written = CloseRtf(q);
  RemoveFontlist(q);
  ReportWarningCounts(q);
  Message(q, StrFormat("Final iEnvCount=%d", q.iEnvCount));
  // An RTF file that could not be written is no successful conversion.
  if (!written) return kFatalStatus;
  OutputError(q, "Convert successfull");
  return 0;
}

}  // namespace

int RunQuillet(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const std::optional<FileIdentity>& in_file) {
  // Messages quote names, labels and input text: on the way to the console
  // their control bytes are escaped.
  ConsoleStreamBuf out_buffer(out.rdbuf());
  ConsoleStreamBuf err_buffer(err.rdbuf());
  std::ostream console(&out_buffer);
  std::ostream console_err(&err_buffer);
  int status = 0;
  {
    Conversion q(console, console_err, QuilletTables(), QuilletHooks());
    q.ProgramDir = FindProgramDir(args.empty() ? std::string() : args[0]);
    q.BuiltinConfigDir = QUILLET_DATADIR;
    try {
      status = Run(q, args, in, in_file);
    } catch (const FatalExit& fatal) {
      q.writer->partial_rtf->end_partial_rtf(q);
      FlushPartialRtf(q);
      ReportWarningCounts(q);
      status = fatal.status;
    }
  }
  // A console write that failed fails the caller's stream, as writing to it
  // directly would have.
  if (console.bad()) out.setstate(std::ios::badbit);
  if (console_err.bad()) err.setstate(std::ios::badbit);
  return status;
}
