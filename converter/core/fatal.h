// The one exception type of the converter: a fatal message has been printed
// and the run must end with `status`.  Only the library entry point catches it.
#pragma once

struct FatalExit {
  int status;
};

// The exit status after a fatal error: 255, the value that a shell sees for
// exit(-1).
constexpr int kFatalStatus = 255;
