// The private folder of one conversion, in which every outside command
// works, and its removal.
#pragma once
#include <string>

struct Conversion;

// Makes q.external.RunDir inside TMPDIR (or /tmp) at the first call; later
// calls find it made.  A folder that cannot be made gives false and the
// reason in `problem`.  While the folder exists, SIGINT, SIGTERM and SIGHUP
// remove it (and end any command running) before quillet ends by the signal.
bool MakePrivateFolder(Conversion& q, std::string& problem);

// Removes `path` and everything below it without following a link.  Safe to
// call from a signal handler: it allocates nothing and uses only system calls.
void RemoveFolderTree(const char* path);
