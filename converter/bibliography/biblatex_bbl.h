// The .bbl file that biber writes for biblatex: its entries (\entry{key}
// ... \endentry, with \name, \list, \field and \verb parts) read and set as
// the \bibitem entries of a thebibliography list in a plain numeric style,
// "Given Family, Given Family, and Given Family. Title. Journal,
// volume(number):pages, year.", which the reference list then converts.
#pragma once
#include <string>

// Whether `bbl` is biber's (rather than BibTeX's thebibliography).
bool IsBiblatexBbl(const std::string& bbl);

// The entries of `bbl` as LaTeX text: \begin{thebibliography}{n}, one
// \bibitem[{Family}(Year)]{key} an entry (natbib's label, so that
// \textcite can name the authors), \end{thebibliography}.  The list is
// numbered: the caller sets the numeric style.
std::string BiblatexAsThebibliography(const std::string& bbl);
