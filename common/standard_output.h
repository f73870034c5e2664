// The last step of every program: making sure its console output arrived.
#pragma once

// Flushes std::cout and the C standard output.  Returns 0 when everything
// written to them reached the file, else the errno of the failure (EIO when
// the system gave none), so a full disk or a closed standard output ends the
// run with a failure instead of a silent status 0.
int FlushStandardOutput();
