// Whether the commands of a config.cfg may be run.
//
// config.cfg is looked for in the current directory first, so converting a
// folder that someone else prepared would otherwise run whatever its
// config.cfg names as the LaTeX and bitmap commands.  Its commands are run
// only from a file that the user running quillet, or root, owns and that
// nobody else may change.
#pragma once
#include <sys/types.h>

#include <string>

struct Conversion;

// Why `user` may not run the commands of the configuration file at `path`,
// or an empty text when they may: the file (reached through its links) must
// belong to `user` or to root, and neither its group nor others may write it.
std::string ConfigTrustProblem(const std::string& path, uid_t user);

// Ends the run with a message naming the config.cfg that was read and why,
// unless its commands may be run by the user running quillet.  Called before
// the first external command; the file is looked at once per run.
void RequireTrustedConfig(Conversion& q);
// The same without ending the run: why the commands may not be run, or an
// empty text when they may (a figure or a bibliography is then left out,
// with a warning, rather than the conversion).
std::string TrustedConfigProblem(Conversion& q);
// Whether they may be run, asked without a message (true once the check
// has passed).
bool ConfigTrusted(Conversion& q);
