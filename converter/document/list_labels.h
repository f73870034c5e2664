// Item labels of the RTF lists (target=modern): LaTeX's labels per list
// level, the label forms of the enumitem and enumerate packages read into a
// counter style with text around it, and those labels as text.
#pragma once
#include <string>

#include "state/lists.h"

// LaTeX's label of a list of `kind` (kLevelItemize, kLevelEnumerate) on its
// `kind_depth`-th level: "•", "–", "∗", "·" and "1.", "(a)", "i.", "A.".
// Past the fourth level the fourth's.
LabelFormat DefaultLabel(int kind, int kind_depth);

// A label as enumitem's label= writes it ("(\alph*)", "\textbf{\arabic*.}",
// "$\bullet$", "--"): the counter \arabic*, \alph*, \Alph*, \roman* or
// \Roman* (or \arabic{enumi} and kin) with the text around it, bold or
// italic where \textbf, \bfseries, \textit, \emph and kin say so; a label
// without a counter is a bullet.  Commands it does not know are dropped.
LabelFormat ReadEnumitemLabel(const std::string& latex);
// The enumerate package's short form ("(a)", "i.", "A)", "Step 1:"): the
// first of 1, a, A, i, I outside braces is the counter.  False when the
// text names no counter.
bool ReadShortLabel(const std::string& latex, LabelFormat& format);

// The number in a counter style: "3", "c", "C", "iii", "III"; empty for
// the styles without a number.
std::u32string CounterText(CounterStyle style, int number);
// The label of an item with `number`.
std::u32string LabelText(const LabelFormat& format, int number);

// A text as RTF: ASCII as it stands (the RTF syntax characters escaped),
// the rest as the escapes of core/utf8.h.
std::string RtfText(const std::u32string& text);
// UTF-8 (or, where it is not valid UTF-8, Latin-1) bytes as characters.
std::u32string DecodeText(const std::string& bytes);
