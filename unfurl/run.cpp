// The run sequence: the command line, the two file names, the files, the
// expansion loop, and the end of the result file.
#include <string>

#include "state.h"
#include "unfurl.h"

namespace {

constexpr size_t kFileNameWidth = 80;

// The name that stands for standard input as the source and for standard
// output as the result.
constexpr const char kStandardStream[] = "-";

// The command line: options first, as GNU getopt reads them, then up to two
// names.  "-" alone is a name; "--" ends the options.
struct UnfurlLine {
  bool help = false;
  bool version = false;
  bool quiet = false;
  std::string complaint;  // an unknown option, in getopt's words
  std::vector<std::string> names;
};

UnfurlLine ReadCommandLine(const std::vector<std::string>& args) {
  UnfurlLine line;
  size_t i = 1;
  for (; i < args.size() && line.complaint.empty() && !line.help && !line.version; ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    if (arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "-q" || arg == "--quiet") {
      line.quiet = true;
    } else if (arg[1] == '-') {
      line.complaint = "unrecognized option '" + arg + "'";
    } else {
      line.complaint = "invalid option -- '" + arg.substr(1, 1) + "'";
    }
  }
  for (; i < args.size(); ++i) line.names.push_back(args[i]);
  return line;
}

const char kUsage[] = "Usage: unfurl [-q] [source [result]]\n";

const char kHelp[] =
    "Usage: unfurl [-q] [source [result]]\n"
    "Expands the macros that a LaTeX document defines for itself (\\newcommand,\n"
    "\\renewcommand, \\def), with the files it pulls in by \\input, into one LaTeX\n"
    "file that quillet converts.\n"
    "\n"
    "  source        the document; - reads standard input.  Asked for when\n"
    "                missing\n"
    "  result        the expanded file, created or replaced; - writes standard\n"
    "                output (the messages then go to standard error), as does\n"
    "                a missing result after the source -.  Asked for when\n"
    "                missing\n"
    "  -q, --quiet   show errors only: no progress and no unknown commands\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 after the expansion, 1 after an error (the result then\n"
    "holds what was written so far) or a usage error.\n";

// A name as the argument or the answer gave it; trailing blanks are not
// part of it.
std::string NameOf(std::string text) {
  text.resize(trimlen(text));
  return text;
}

std::string AskIfBlank(Unfurl& u, std::string name, const char* prompt) {
  name = NameOf(std::move(name));
  if (!name.empty()) return name;
  Say(u.con, {Text(prompt)});
  return NameOf(ReadAnswer(u.con));
}

[[noreturn]] void OpeningError(Unfurl& u, int status, const std::string& name) {
  Say(u.con, {Text("file opening error")});
  Say(u.con, {Text("iostat="), Number(status), Reason(status)});
  Fail(u.con, {Text("file:"), Field(name, kFileNameWidth)});
}

int Run(Unfurl& u, const std::vector<std::string>& names, std::istream& in, std::ostream& out,
        const StandardFiles& files) {
  const std::string source = AskIfBlank(u, names.size() > 0 ? names[0] : "", "nom du fichier source ?");
  const bool from_stdin = source == kStandardStream;
  InputFile input;
  const int opened = from_stdin ? input.Open(in, files.in) : input.Open(source);
  if (opened == InputFile::kTooLarge) FailTooLarge(u.con, source, kFileNameWidth);
  if (opened != 0) OpeningError(u, opened, source);

  // Standard input holds the document: no answer can be read from it.
  const std::string given = names.size() > 1 ? names[1] : from_stdin ? kStandardStream : "";
  const std::string result = AskIfBlank(u, given, "nom du fichier resultat ?");
  const int status =
      result == kStandardStream ? u.result.Open(out, files.out, input) : u.result.Open(result, input);
  if (status == ResultFile::kIsTheSource) {
    Fail(u.con, {Text("result file is the source file:"), Field(result, kFileNameWidth)});
  }
  if (status != 0) OpeningError(u, status, result);

  StartReading(u, source, std::move(input));
  init_stocker(u);
  stocker(u);
  if (LineUnwritten(u)) put_line(u);
  u.reader.files.clear();
  if (!u.result.WriteLine("\\endinput")) FailResultTooLarge(u.con);
  Tell(u.con, {Text("Macro expansion finished")});
  if (const int error = u.result.Close()) {
    Say(u.con, {Text("erreur ecriture:"), Number(error), Reason(error)});
    Fail(u.con, {Text("file:"), Field(result, kFileNameWidth)});
  }
  return 0;
}

// Whether the result goes to standard output, by the names alone.
bool ResultToStdout(const std::vector<std::string>& names) {
  if (names.size() > 1) return names[1] == kStandardStream;
  return names.size() == 1 && names[0] == kStandardStream;
}

}  // namespace

int RunUnfurl(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              const StandardFiles& files) {
  const UnfurlLine line = ReadCommandLine(args);
  if (line.help || line.version) {
    out << (line.help ? kHelp : std::string(kUnfurlVersion) + "\n");
    return 0;
  }
  if (!line.complaint.empty() || line.names.size() > 2) {
    err << "unfurl: " << (line.complaint.empty() ? "more than two names" : line.complaint) << '\n' << kUsage;
    return 1;
  }
  // With the result on standard output, the messages go to standard error.
  const bool to_stdout = ResultToStdout(line.names);
  Unfurl u(Console{to_stdout ? err : out, in, line.quiet});
  int status = 0;
  try {
    status = Run(u, line.names, in, out, files);
  } catch (const UnfurlFatal& fatal) {
    u.result.Close();  // the result keeps what was written so far
    status = fatal.status;
  }
  return status;
}
