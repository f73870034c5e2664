// The one exception type of the converter: a fatal message has been printed
// and the run must end with `status`.  Only the library entry point catches it.
#pragma once

struct FatalExit {
  int status;
};

// The exit status of a fatal error (the -1 of the original tool, as Linux reports it).
constexpr int kFatalStatus = 255;
