/*
 * Finds a configuration file among several places and turns the lines of config.cfg into settings.
 * `open_cfg` returns the text of the first candidate that can be read, or ends the run.
 * `GetConfigs` passes that text line by line to `ReadConfigLine`, which stores the values in
 * `ConfigState`. `ApplyShippedDefaults` then carries the switches over to the flags of
 * `CoreState`, so it needs both config.cfg and the command line read before it.
 */
#include "config/search.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "config/cfg_lines.h"
#include "console_text.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/text.h"
#include "state/config.h"

namespace {

// `path` from the root, so that it names the same file after the run has
// changed its directory (formulas are rendered elsewhere).
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[PATH_MAX];
  // Without a current directory to ask for, the relative path is kept and still depends on where
  // the run stands later.
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

}  // namespace

std::string open_cfg(CoreState& q, const std::string& name, CfgSource* source) {
  const char* rtfpath = std::getenv("RTFPATH");
  Trace(q, "\n%s: Libdir=%s|", q.progname.c_str(), q.BuiltinConfigDir.c_str());
  Trace(q, "\nPath to quillet executable = %s", q.ProgramDir.c_str());

  // The order decides, since the first complete read wins. RTFPATH is taken as one directory and
  // not split at colons: with /a:/b the candidate for fonts.cfg is "/a:/b/fonts.cfg". An unset
  // RTFPATH or an empty ProgramDir adds no candidate.
  std::vector<std::string> candidates{name};
  if (rtfpath != nullptr) candidates.push_back(StrFormat("%s/%s", rtfpath, name.c_str()));
  if (!q.ProgramDir.empty()) candidates.push_back(q.ProgramDir + "/" + name);
  candidates.push_back(q.BuiltinConfigDir + "/" + name);

  std::string contents;
  // Why none could be read: a file that is there and cannot be read says
  // more than the places where there is none.
  int reason = ENOENT;
  for (const std::string& path : candidates) {
    Trace(q, "\ntrying to open:%s|", path.c_str());
    const BoundedRead read = ReadTextFileWithin(path, contents);
    // A file that is too large or not regular ends the run here; the later places are not tried in
    // its stead.
    if (read.status == BoundedRead::kTooLarge) {
      error(q, StrFormat("Configuration file %s is larger than %s", EscapeControlBytes(path).c_str(),
                         kInputSizeLimitText));
    }
    if (read.status == BoundedRead::kNotRegular) {
      error(q, StrFormat("Configuration file %s is not a regular file", EscapeControlBytes(path).c_str()));
    }
    if (read.status != BoundedRead::kComplete) {
      // The first error other than ENOENT is kept: EACCES at the first place and ENOENT at the
      // rest reports EACCES.
      if (reason == ENOENT && read.error != 0) reason = read.error;
      continue;
    }
    // The identity comes from the read itself, so that a later check can tell whether the path
    // still leads to the same file.
    if (source != nullptr) *source = CfgSource{AbsolutePath(path), read.identity};
    return contents;
  }
  error(q, StrFormat("Cannot open file '%s'%s.", name.c_str(), Reason(reason).c_str()));
}

namespace {

// A yes/no key of what a new user gets: yes or no, anything else reported.
bool ReadSwitch(CoreState& q, const std::string& label, const std::string& value, const char* on) {
  // `on` is the word that switches the key on, "auto" for encoding and "yes" for the others. A
  // value that is not understood counts as no, so batch=maybe after batch=yes leaves batch off.
  if (value == on) return true;
  if (value != "no") {
    warning(q, StrFormat("config.cfg: %s %s not understood (%s or no), ignored", label.c_str(), value.c_str(), on));
  }
  return false;
}

// target=classic writes the converter's exact RTF, target=modern what today's
// word processors show.  Another value changes nothing.
void ReadTarget(CoreState& q, ConfigState& config, const std::string& value) {
  if (value == "classic") {
    config.target = RtfTarget::kClassic;
  } else if (value == "modern") {
    config.target = RtfTarget::kModern;
  } else {
    warning(q, StrFormat("config.cfg: target %s not understood (classic or modern), ignored",
                         value.c_str()));
  }
}

// formulas=text writes formulas as the converter always has, formulas=native
// as equations.  Another value changes nothing.
void ReadFormulaForm(CoreState& q, ConfigState& config, const std::string& value) {
  if (value == "text") {
    config.formulas = FormulaForm::kText;
  } else if (value == "native") {
    config.formulas = FormulaForm::kNative;
  } else {
    warning(q, StrFormat("config.cfg: formulas %s not understood (text or native), ignored", value.c_str()));
  }
}

// timelimit: whole seconds from 1 to a day; another value changes nothing.
void ReadTimeLimit(CoreState& q, ConfigState& config, const std::string& value) {
  char* end = nullptr;
  const long seconds = std::strtol(value.c_str(), &end, 10);
  // strtol stops at the first character that is no digit, so "60s" fails on `*end`. The empty
  // value needs its own test, because there `end` already stands at the terminator. A number too
  // large for long comes back as LONG_MAX and fails the upper bound.
  if (value.empty() || *end != '\0' || seconds < 1 || seconds > kLargestTimeLimit) {
    warning(q, StrFormat("config.cfg: timelimit %s not understood (whole seconds from 1 to %d), ignored",
                         value.c_str(), kLargestTimeLimit));
    return;
  }
  config.TimeLimit = static_cast<int>(seconds);
}

void ReadConfigLine(CoreState& q, ConfigState& config, std::string line) {
  // The length is taken before trimming: 256 characters pass, 257 end the run.
  if (line.size() > 256) error(q, "line too long in CONFIG.CFG - only 256 characters.");
  TrimTrailingControls(line);
  if (!line.empty() && line[0] == '#') return;
  // The first '=' splits the line, so a command may hold more of them: "bibtex=run a=b" gives the
  // label "bibtex" and the command "run a=b". Blanks before the '=' stay in the label, and "batch
  // =yes" is therefore not understood.
  size_t eq = line.find('=');
  if (eq == std::string::npos) {
    if (!line.empty()) warning(q, StrFormat("in config.cfg, line '%s' has no '=', ignored", line.c_str()));
    return;
  }
  std::string label = line.substr(0, eq);
  std::string command = line.substr(eq + 1);
  TrimTrailingControls(command);
  Trace(q, "\nlabel   =|%s|", label.c_str());
  Trace(q, "\ncommand =|%s|", command.c_str());
  if (label == "latextmp") {
    config.LaTeXingCommand = command;
  } else if (label == "dvi2pbm") {
    config.PBMingCommand = command;
  } else if (label == "target") {
    ReadTarget(q, config, command);
  } else if (label == "formulas") {
    ReadFormulaForm(q, config, command);
  } else if (label == "latexbatch") {
    config.LaTeXingBatch = command;
  } else if (label == "dvi2pbmbatch") {
    config.PBMingBatch = command;
  } else if (label == "keepgoing") {
    config.keep_going = ReadSwitch(q, label, command, "yes");
  } else if (label == "encoding") {
    config.auto_encoding = ReadSwitch(q, label, command, "auto");
  } else if (label == "batch") {
    config.batch = ReadSwitch(q, label, command, "yes");
  } else if (label == "progress") {
    config.progress = ReadSwitch(q, label, command, "yes");
  } else if (label == "timelimit") {
    ReadTimeLimit(q, config, command);
  } else if (label == "ghostscript") {
    config.GhostscriptCommand = command;
  } else if (label == "bibtex") {
    config.BibtexCommand = command;
  } else {
    warning(q, StrFormat("config.cfg: specification %s not understood, ignored", label.c_str()));
  }
}

}  // namespace

int GetConfigs(CoreState& q, ConfigState& config) {
  std::string text = open_cfg(q, "config.cfg", &config.source);
  // Lines are applied in file order, so a key given twice ends with what its last line sets.
  for (const std::string& line : SplitCfgLines(text)) ReadConfigLine(q, config, line);
  return 0;
}

void ApplyShippedDefaults(CoreState& q, ConfigState& config, const CommandLine& line) {
  // This stands before the test of the target because it holds for classic output too.
  if (line.one_at_a_time) q.BatchFormulas = 0;
  if (config.target != RtfTarget::kModern) return;
  config.classless_as_article = true;
  const bool code_page_given = q.Code850 || q.CodeISO || q.CodeUTF8;
  // The flags are only raised here, never cleared, so one that is already set stays set when
  // config.cfg says no.
  if (config.keep_going && !line.strict) q.KeepGoing = 1;
  if (config.auto_encoding && !line.strict && !code_page_given) q.AutoEncoding = 1;
  if (config.batch && !line.one_at_a_time) q.BatchFormulas = 1;
  // Progress is for a person watching: a log file or a pipe gets none.
  if (config.progress && !q.Quiet && isatty(STDERR_FILENO)) q.ShowProgress = 1;
}
