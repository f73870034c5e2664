// Labels as RTF bookmarks, \ref and \pageref as RTF fields whose result the
// word processor computes, and the counters whose numbers a \label names.
//
// In the target=modern RTF a bookmark holds, as hidden text, the number of
// what its \label labels (the innermost numbered heading, item, footnote,
// equation or caption), which LibreOffice's REF fields show; a \ref's result
// holds that number already, also for a label further on.  How each target
// writes them: reference_writer.h.
#pragma once
#include <string>

#include "state/references.h"

struct Conversion;

// \label itself (kSetLabel), or a reference in a ReferenceStyle: \ref and
// \pageref, and under target=modern also the kin of \ref (\eqref, \autoref,
// \cref, \Cref).
constexpr int kSetLabel = 1;
void CmdLabel(Conversion& q, int code);

// What a \label names from here on: the number of the thing just begun, and
// its kind (a LaTeX counter name), which \autoref and \cref name; a
// theorem-like kind names itself by its title.
void SetLabelNumber(Conversion& q, const std::string& number, const char* kind,
                    const std::string& title = std::string());
// Steps a counter numbered within the heading number `within` (none when
// empty) and gives its number ("3", "2.3"): it starts anew when `within`
// differs from the one it was last counted in, `counted_within`.
std::string StepCounterWithin(int& value, std::string& counted_within, const std::string& within);
// Steps a counter numbered within chapters and gives its number ("3", "2.3").
std::string NextNumberInChapter(Conversion& q, ChapterCounter& counter);
// Sets the label `name` to `target` now, with its bookmark, for a display
// whose body may go to LaTeX unread; a \label of that name met before
// ForgetLabelsAhead writes nothing.
void SetLabelAhead(Conversion& q, const std::string& name, const LabelTarget& target);
void ForgetLabelsAhead(Conversion& q);
// A list, footnote or equation begins or ends: what a \label names inside
// it does not reach past its end.
void OpenLabelScope(Conversion& q);
void CloseLabelScope(Conversion& q);
// At the end of a modern run: a warning for every \ref and \pageref whose
// label the document never set.
void ReportMissingLabels(Conversion& q);
