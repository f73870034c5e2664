// Under -k: an \end or a } that finds another environment innermost.  The
// exact rules end the run there.  Keeping going, the environments that stand
// before the level it closes are closed first, each as its own \end would
// close it; one that has nothing open to close is skipped.
#pragma once
#include <string>

#include "core/state.h"

// Before \end{name}: false when it closes nothing open and is to be skipped
// (an \end{document} that cannot reach the document level ends the
// conversion there instead).
bool CloseLevelsBeforeEnd(CoreState& q, const std::string& name);
// Before a }: false when no group is open for it and it is to be skipped.
bool CloseLevelsBeforeBrace(CoreState& q);
// Makes the nearest level whose code lies in [first, last] the innermost,
// closing the levels before it (`closer` names what closes them, for the
// warnings); false when none can be reached.
bool CloseLevelsBeforeRange(CoreState& q, int first, int last, const std::string& closer);
