#include "run.h"

#include <climits>
#include <sys/stat.h>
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
#include "bibliography/citations.h"
#include "document/class.h"
#include "document/dropped.h"
#include "document/partial_rtf.h"
#include "document/references.h"
#include "document/titles.h"
#include "math/formula_batch.h"
#include "math/formula_cache.h"
#include "math/render_progress.h"
#include "tables_and_hooks.h"
#include "version.h"

// Where the build installs the configuration and the helper scripts, from
// the root and from the folder of the programs.
#ifndef QUILLET_DATADIR
#define QUILLET_DATADIR "/usr/local/share/quillet"
#endif
#ifndef QUILLET_HELPERDIR
#define QUILLET_HELPERDIR "/usr/local/libexec/quillet"
#endif
#ifndef QUILLET_DATADIR_FROM_BINDIR
#define QUILLET_DATADIR_FROM_BINDIR "../share/quillet"
#endif
#ifndef QUILLET_HELPERDIR_FROM_BINDIR
#define QUILLET_HELPERDIR_FROM_BINDIR "../libexec/quillet"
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

// An installed folder of the suite, found from the program's own folder so
// that an install moved elsewhere (another prefix, DESTDIR) finds its own:
// `relative` from `program_dir` when that folder is there, else `absolute`,
// where the build put it.
std::string InstalledDir(const std::string& program_dir, std::string relative, const std::string& absolute) {
  if (program_dir.empty() || relative.empty() || relative[0] == '/') return absolute;
  std::string dir = program_dir;
  while (relative.compare(0, 3, "../") == 0 && dir.rfind('/') != std::string::npos && dir.rfind('/') > 0) {
    dir.erase(dir.rfind('/'));
    relative.erase(0, 3);
  }
  dir += "/" + relative;
  struct stat info {};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? dir : absolute;
}

// paper.tex gives paper.rtf: the name cut at its last '.', then ".rtf".  A
// name without any '.' keeps its whole text: paper gives paper.rtf.
std::string DeriveOutputName(const std::string& input) {
  size_t dot = input.rfind('.');
  return (dot == std::string::npos ? input : input.substr(0, dot)) + ".rtf";
}

// The version line of --version: the banner's text without its final blank.
std::string VersionLine(const std::string& progname) {
  std::string text = Version;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return progname + " " + text + "\n";
}

// The run from the options to the closing messages; throws FatalExit.
int Run(Conversion& q, const CommandLine& line, std::istream& in, const std::optional<FileIdentity>& in_file) {
  PushEnvironment(q, kLevelPreamble);
  PushEnvironment(q, kLevelDocument);
  if (!q.Quiet) q.fStd << q.progname << ":\n " << Version;
  SaveInitialDir(q);
  if (const char* emtexdir = std::getenv("EMTEXDIR")) {
    if (!q.Quiet) q.fStd << "\nFound EMTEXDIR=" << emtexdir;
  }

  const bool code_pages_read = ApplyCommandLine(q, line);
  // With neither an input file nor -o there is no name to write to: the
  // usage says what to give.  A code page that quillet cannot read would
  // leave every 8-bit character wrong: the usage says what it reads.
  const bool nothing_named = line.operands.empty() && !line.has_output;
  if (line.error_flag || !code_pages_read || line.operands.size() > 1 || nothing_named) {
    OutputError(q, StrFormat("Usage: %s [-o outfile -C codepage] inputfile", q.progname.c_str()));
    return 1;
  }
  std::string output = line.output;
  const std::string* input = nullptr;
  if (line.operands.size() == 1 && line.operands[0] != kStandardStream) {
    input = &line.operands[0];
    q.latexname = EscapeControlBytes(*input);
    if (input->size() > kNameLimit) error(q, "LaTeX name too long!");
    std::string default_output = DeriveOutputName(*input);
    if (default_output.size() > kNameLimit) error(q, "LaTeX name too long!");
    if (!line.has_output) {
      output = default_output;
      Progress(q, "Output taken from LaTeX name: " + EscapeControlBytes(output));
    }
  }
  GetConfigs(q, q.config);
  UseTarget(q, q.config.target);
  ApplyShippedDefaults(q, q.config, line);
  UseFormulaForm(q, q.config.formulas);
  CmdPaper(q, kDefaultPage);
  PrepareTex(q, input, in, in_file);
  PrepareClasslessInput(q);
  PrepareRtf(q, output);
  Push(q, 1, 0);
  Convert(q);
  ReportMissingLabels(q);
  ReportUnknownCitations(q);
  ReportDroppedContent(q);
  ClosePartGroups(q);
  q.fRtf.put("}}}}}");
  CloseTex(q);
  // -j: the pictures of the formulas that wait in their slots.
  RenderFormulaBatch(q);
  TrimFormulaCache(q);
  EndRenderProgress(q);
  if (q.EndedInOpenGroup) q.writer->partial_rtf->end_in_open_group(q);
  const bool written = CloseRtf(q);
  RemoveFontlist(q);
  ReportWarningCounts(q);
  Message(q, StrFormat("Final iEnvCount=%d", q.iEnvCount));
  // An RTF file that could not be written is no successful conversion.
  if (!written) return kFatalStatus;
  Progress(q, "Convert successfull");
  return 0;
}

// Ends the console's last line, so that the shell's prompt does not run on
// after it.
void EndLastLine(std::ostream& console, const ConsoleStreamBuf& buffer) {
  if (!buffer.AtLineStart()) console << '\n';
}

}  // namespace

int RunQuillet(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const std::optional<FileIdentity>& in_file,
               const std::optional<FileIdentity>& out_file) {
  // Both names are shown in messages only; a line feed in them must not
  // start a line of its own.
  const std::string progname = EscapeControlBytes(args.empty() ? "quillet" : args[0]);
  const CommandLine line = ReadCommandLine(args, progname);
  // Messages quote names, labels and input text: on the way to the console
  // their control bytes are escaped.
  ConsoleStreamBuf out_buffer(out.rdbuf());
  ConsoleStreamBuf err_buffer(err.rdbuf());
  std::ostream console(&out_buffer);
  std::ostream console_err(&err_buffer);
  if (line.help || line.version) {
    console << (line.help ? HelpText(progname) : VersionLine(progname));
    if (console.bad()) out.setstate(std::ios::badbit);
    return 0;
  }
  // With the RTF on standard output, the console is standard error.
  const bool rtf_to_stdout = RtfToStandardOutput(line);
  std::ostream& messages = rtf_to_stdout ? console_err : console;
  ConsoleStreamBuf& messages_buffer = rtf_to_stdout ? err_buffer : out_buffer;
  // Without the banner the first message starts the first line.
  if (line.quiet) messages_buffer.DropLeadingLineFeed();
  int status = 0;
  {
    Conversion q(messages, console_err, QuilletTables(), QuilletHooks());
    q.progname = progname;
    q.console_buffer = &messages_buffer;
    q.Quiet = line.quiet;
    if (rtf_to_stdout) {
      q.RtfStdout = &out;
      q.StdoutIdentity = out_file;
    }
    q.ProgramDir = FindProgramDir(args.empty() ? std::string() : args[0]);
    q.BuiltinConfigDir = InstalledDir(q.ProgramDir, QUILLET_DATADIR_FROM_BINDIR, QUILLET_DATADIR);
    q.HelperDir = InstalledDir(q.ProgramDir, QUILLET_HELPERDIR_FROM_BINDIR, QUILLET_HELPERDIR);
    try {
      status = Run(q, line, in, in_file);
    } catch (const FatalExit& fatal) {
      EndRenderProgress(q);
      q.writer->partial_rtf->end_partial_rtf(q);
      FlushPartialRtf(q);
      ReportWarningCounts(q);
      status = fatal.status;
    }
  }
  EndLastLine(messages, messages_buffer);
  if (!rtf_to_stdout) EndLastLine(console_err, err_buffer);
  // A console write that failed fails the caller's stream, as writing to it
  // directly would have.
  if (console.bad()) out.setstate(std::ios::badbit);
  if (console_err.bad()) err.setstate(std::ios::badbit);
  return status;
}
