#!/usr/bin/env bash
# A small paper as a reader gets it: converted with the configuration that
# the build puts beside quillet (target=modern), opened in LibreOffice, read
# back from its PDF and OpenDocument.  The paper has a PNG, a JPEG and a PDF
# figure (Ghostscript renders the PDF one), a figure whose file is missing,
# a table of contents, a \thanks, an abstract, numeric citations from the
# .bbl that BibTeX wrote beside it (sorted and compressed by the cite
# package) and an appendix; a second paper cites in natbib's author-year
# style from its .bbl.  The checks: every figure whose file is there is a
# picture of the file's kind and size, the missing one a placeholder; the
# captions and the references to them; the citations as numbers and as
# author-year labels, each a link to its entry; the reference lists whole;
# the table of contents an index that LibreOffice knows, its entries in the
# PDF; the abstract on the title page; the appendix lettered.
# Usage: papers.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, Ghostscript, pdftotext or python3 is
# missing.
. "$(dirname "$0")/lib.sh"
e2e_need soffice gs pdftotext python3
e2e_workdir
grep -qx 'target=modern' "$(dirname "$quillet")/config.cfg" ||
  { echo "FAIL: the config.cfg beside quillet does not say target=modern"; exit 1; }

# The figures: a 120 x 60 PNG, a 64 x 32 JPEG at 72 dpi, a 2 x 1 inch PDF.
python3 - <<'PY'
import struct, zlib
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
raw = b''.join(b'\x00' + bytes((255, 0, 0)) * 120 for _ in range(60))
open('red.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 120, 60, 8, 2, 0, 0, 0))
                            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
PY
cat > box.eps <<'PS'
%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 144 72
0 0 moveto 144 0 lineto 144 72 lineto 0 72 lineto closepath 0 0 1 setrgbcolor fill showpage
PS
e2e_run gs.log "Ghostscript did not make the test figures" sh -c '
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dEPSCrop -sOutputFile=plot.pdf box.eps &&
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=jpeg -r32 -dEPSCrop -sOutputFile=photo.jpg box.eps'

cat > paper.tex <<'TEX'
\documentclass{article}
\usepackage{graphicx}
\usepackage{cite}
\title{Figures and References\thanks{Written for the test.}}
\author{Ann Author}
\begin{document}
\maketitle
\begin{abstract}
An abstract that stays on the first page.
\end{abstract}
\tableofcontents
\section{Introduction}
Knuth says so~\cite{knuth}, and three agree~\cite{lamport,knuth,goossens}.
Figure~\ref{fig:red} is red and Figure~\ref{fig:plot} blue.
\begin{figure}[htb]
\centering
\includegraphics[width=2in]{red}
\caption{A red box}\label{fig:red}
\end{figure}
\section{Methods}
\begin{figure}[htb]
\centering
\includegraphics{plot}
\includegraphics{photo}
\caption{A blue box, rendered and photographed}\label{fig:plot}
\end{figure}
\begin{figure}[htb]
\includegraphics{gone}
\caption{A figure whose file is missing}
\end{figure}
\appendix
\section{Extra}\label{app}
See \ref{app}.
\bibliographystyle{plain}
\bibliography{refs}
\end{document}
TEX
cat > paper.bbl <<'BBL'
\begin{thebibliography}{1}

\bibitem{goossens}
Michel Goossens, Frank Mittelbach, and Alexander Samarin.
\newblock {\em The {\LaTeX} Companion}.
\newblock Addison-Wesley, 1994.

\bibitem{knuth}
Donald~E. Knuth.
\newblock {\em The {\TeX}book}.
\newblock Addison-Wesley, 1984.

\bibitem{lamport}
Leslie Lamport.
\newblock {\em {\LaTeX}: A Document Preparation System}.
\newblock Addison-Wesley, 1994.

\end{thebibliography}
BBL

cat > natbib.tex <<'TEX'
\documentclass{article}
\usepackage{natbib}
\begin{document}
As \citet{knuth} showed, and as others agree \citep{lamport,knuth}.
\bibliographystyle{plainnat}
\bibliography{refs}
\end{document}
TEX
cat > natbib.bbl <<'BBL'
\begin{thebibliography}{2}
\providecommand{\natexlab}[1]{#1}

\bibitem[Knuth(1984)]{knuth}
Donald~E. Knuth.
\newblock \emph{The {\TeX}book}.
\newblock Addison-Wesley, 1984.

\bibitem[Lamport(1994)]{lamport}
Leslie Lamport.
\newblock \emph{{\LaTeX}: A Document Preparation System}.
\newblock Addison-Wesley, 1994.

\end{thebibliography}
BBL

e2e_run quillet.log "quillet did not convert the paper" "$quillet" paper.tex
e2e_run natbib.log "quillet did not convert the natbib paper" "$quillet" natbib.tex
for target in paper.pdf paper.odt natbib.odt; do
  e2e_libreoffice $target
done
pdftotext -layout paper.pdf paper.txt
pdftotext -layout -f 1 -l 1 paper.pdf page1.txt

python3 - <<'PY'
import re, struct, zipfile
from e2echeck import check, finish, untagged

log = open('quillet.log', encoding='utf-8', errors='replace').read()
text = re.sub(r'\s+', ' ', open('paper.txt', encoding='utf-8').read().replace('\xa0', ' '))
page1 = re.sub(r'\s+', ' ', open('page1.txt', encoding='utf-8').read())
odt = zipfile.ZipFile('paper.odt')
content = odt.read('content.xml').decode('utf-8')
words = re.sub(r'\s+', ' ', untagged(content).replace('\xa0', ' '))

# The figures: three pictures, of their files' kinds, at their sizes.
kinds = []
for name in sorted(n for n in odt.namelist() if n.startswith('Pictures/')):
    data = odt.read(name)
    if data[:8] == b'\x89PNG\r\n\x1a\n':
        kinds.append(('png', struct.unpack('>II', data[16:24])))
    elif data[:2] == b'\xff\xd8':
        kinds.append(('jpeg', None))
check('three pictures in the ODT: %s' % kinds, len(kinds) == 3)
check('the PNG figure as it is, 120 x 60 pixels', ('png', (120, 60)) in kinds)
check('the JPEG figure as it is', ('jpeg', None) in kinds)
check('the PDF figure rendered as a PNG of 2 x 1 inches at 200 dpi',
      ('png', (400, 200)) in kinds)
frames = re.findall(r'<draw:frame[^>]*svg:width="([0-9.]+)in"[^>]*svg:height="([0-9.]+)in"', content)
check('the PNG figure 2 inches wide, as width=2in asks (%s)' % frames,
      any(abs(float(w) - 2) < 0.02 and abs(float(h) - 1) < 0.02 for w, h in frames))
check('the PDF figure at its own size, 2 x 1 inches',
      sum(1 for w, h in frames if abs(float(w) - 2) < 0.02 and abs(float(h) - 1) < 0.02) >= 2)
check('the missing figure shows its placeholder', '[figure: gone]' in text)
check('one warning names the missing figure', log.count('figure gone') == 1)
check('captions numbered: Figure 1, 2 and 3',
      'Figure 1: A red box' in text and 'Figure 2: A blue box, rendered and photographed' in text
      and 'Figure 3: A figure whose file is missing' in text)
check('references to the figures: Figure 1 and Figure 2',
      'Figure 1 is red and Figure 2 blue' in text)

# Citations: numbers in the order of the list, compressed by the cite package.
check('a citation as its number: [2]', 'Knuth says so [2]' in text)
check('three citations sorted and compressed: [1–3]', 'three agree [1–3]' in text)
links = re.findall(r'<text:a [^>]*xlink:href="#(_Bib\d)"', content)
check('citations link to the entries: %s' % sorted(set(links)), set(links) == {'_Bib1', '_Bib2', '_Bib3'})
check('the entries are the bookmarks the links name',
      all('<text:bookmark-start text:name="%s"/>' % b in content or
          '<text:bookmark text:name="%s"/>' % b in content for b in ('_Bib1', '_Bib2', '_Bib3')))
check('the reference list under its heading, every entry numbered',
      re.search(r'References \[1\] Michel Goossens.*\[2\] Donald E\. Knuth.*\[3\] Leslie Lamport', text) is not None)

# The table of contents: an index LibreOffice knows, its entries shown.
check('the table of contents is an index of LibreOffice', '<text:table-of-content ' in content)
check('its entries in the PDF: 1 Introduction, 2 Methods, A Extra',
      re.search(r'Contents 1 Introduction\.+\?? ?2 Methods\.+\?? ?A Extra', text) is not None)

# The title page: the \thanks footnote, the abstract under its heading.
check('the abstract stays on the first page, under its heading, with the title',
      'Figures and References' in page1 and re.search(r'Abstract An abstract that stays', page1) is not None)
check('the \\thanks note is a footnote', 'Written for the test.' in words and '<text:note ' in content)
check('the appendix is lettered, and so is its reference', re.search(r'A Extra See A\.', text) is not None)

natbib = zipfile.ZipFile('natbib.odt').read('content.xml').decode('utf-8')
ntext = re.sub(r'\s+', ' ', untagged(natbib).replace('\xa0', ' '))
check('author-year: As Knuth (1984) showed', 'As Knuth (1984) showed' in ntext)
check('author-year in parentheses: (Lamport, 1994; Knuth, 1984)', '(Lamport, 1994; Knuth, 1984)' in ntext)
check('author-year entries without numbers', 'Donald E. Knuth. The TeXbook' in ntext.replace('T E X', 'TeX') or
      'Donald E. Knuth.' in ntext and '[1]' not in ntext)
nlinks = re.findall(r'<text:a [^>]*xlink:href="#(_Bib\d)"', natbib)
check('author-year citations link to the entries: %s' % sorted(set(nlinks)), set(nlinks) == {'_Bib1', '_Bib2'})
finish()
PY
