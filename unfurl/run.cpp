// The run sequence: the two file names, the files, the expansion loop, and
// the end of the result file.
#include <string>

#include "state.h"
#include "unfurl.h"

namespace {

constexpr size_t kFileNameWidth = 80;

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
  Say(u.con, {Text("iostat="), Number(status)});
  Fail(u.con, {Text("file:"), Field(name, kFileNameWidth)});
}

int Run(Unfurl& u, const std::vector<std::string>& args) {
  const std::string source =
      AskIfBlank(u, args.size() > 1 ? args[1] : "", "nom du fichier source ?");
  InputFile input;
  const int opened = input.Open(source);
  if (opened == InputFile::kTooLarge) FailTooLarge(u.con, source, kFileNameWidth);
  if (opened != 0) OpeningError(u, opened, source);

  const std::string result =
      AskIfBlank(u, args.size() > 2 ? args[2] : "", "nom du fichier resultat ?");
  const int status = u.result.Open(result, input);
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
  Say(u.con, {Text("Macro expansion finished")});
  if (const int error = u.result.Close()) {
    Say(u.con, {Text("erreur ecriture:"), Number(error)});
    Fail(u.con, {Text("file:"), Field(result, kFileNameWidth)});
  }
  return 0;
}

}  // namespace

int RunUnfurl(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  Unfurl u(Console{out, in});
  int status = 0;
  try {
    status = Run(u, args);
  } catch (const UnfurlFatal& fatal) {
    u.result.Close();  // the result keeps what was written so far
    status = fatal.status;
  }
  return status;
}
