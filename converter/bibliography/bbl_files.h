// Where the reference list comes from (target=modern): \bibliography{names}
// reads the .bbl that BibTeX wrote beside the document under the job's name
// (the main file's name with .bbl); where there is none but the .bib files
// are there, BibTeX is run on them in the run's private folder, on a
// minimal .aux of the keys cited (those of the rest of the file too) and the
// document's \bibliographystyle (plain when it names none; a .bst beside the
// document is found), and its result read.  biblatex's \printbibliography
// reads the .bbl that biber wrote (biblatex_bbl.h).  Each is read once.
//
// BibTeX is the program that config.cfg's key `bibtex` names, run as the
// formula commands are (external/command_runner.h): only from a config.cfg
// that the user alone may change, with config.cfg's time limit.
#pragma once

struct Conversion;

void CmdBibliography(Conversion& q, int code);
void CmdBibliographyStyle(Conversion& q, int code);
// biblatex: \addbibresource[options]{file.bib} and \printbibliography[options].
void CmdAddBibResource(Conversion& q, int code);
void CmdPrintBibliography(Conversion& q, int code);
