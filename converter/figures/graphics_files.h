// Where \includegraphics finds its file: the names LaTeX tries for it and
// the rule of which files a figure may read.
//
// The rule: a figure is read only from the document's own folder (the
// folder of the main file, from which LaTeX runs) or a folder below it,
// with every link resolved first.  An absolute name, a name that climbs out
// with "..", or a link that points elsewhere is refused, although LaTeX
// itself would read it: converting a document that someone sent must not
// embed pictures of the rest of the disk into the RTF.  The TeX
// installation's own pictures (mwe's example-image) are not looked for.
#pragma once
#include <string>
#include <vector>

// pdfLaTeX's endings for a name given without one, in its order, and the
// PostScript ones that latex and dvips read (.eps, .ps).
const std::vector<std::string>& DefaultGraphicsExtensions();

// The file name of \includegraphics as LaTeX reads it: the braces that
// protect dots and the quotes around a name with blanks taken off, and the
// blanks around it.
std::string GraphicsFileName(const std::string& argument);

// The paths tried for `name`, in LaTeX's order: a name that ends in one of
// the `extensions` as it stands, any other with each ending appended and
// then as it stands; each first in the document's folder `folder`, then in
// each of the `paths` of \graphicspath (relative to the folder).  An
// absolute name is tried without the folders.
std::vector<std::string> CandidatePaths(const std::string& folder, const std::string& name,
                                        const std::vector<std::string>& paths,
                                        const std::vector<std::string>& extensions);

// The folder of the document whose main file is `main_file` ("" for
// standard input: the current folder).
std::string DocumentFolder(const std::string& main_file);

// Whether `path` names a regular file (through its links).
bool IsRegularFile(const std::string& path);

// Whether the file at `path` lies inside `folder` (or below it) once both
// are resolved through their links; `real` is then the resolved path.
bool InsideFolder(const std::string& folder, const std::string& path, std::string& real);
