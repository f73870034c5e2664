#!/usr/bin/env bash
# The RTF of target=modern as a word processor shows it.  A document with
# numbered sections, a nested list, references before and after their
# labels, a \pageref, \today, an in-line and a displayed formula (typeset by
# TeX Live, -M) and an inkblot picture pasted into the RTF is converted with
# the configuration that the build puts beside quillet (target=modern).
# LibreOffice turns the RTF into PDF and OpenDocument: the PDF's text must
# show the heading numbers 1 and 1.1, the numbers the references point to,
# the page, today's date, and the ODT must hold the three pictures and the
# headings as an outline.  A second document, in French by its babel line,
# must come out with French as its language and its date in French words.
# Usage: modern.sh [QUILLET]   (default: build/bin/quillet; inkblot beside it)
# Exits 77 (skipped) when LibreOffice, TeX Live, Ghostscript, pdftotext or
# python3 is missing.
. "$(dirname "$0")/lib.sh"
inkblot=$(dirname "$quillet")/inkblot
e2e_need soffice latex dvips gs pdftotext python3

e2e_workdir
mkdir tmp
# No configuration file here: quillet takes the shipped ones beside it.
grep -qx 'target=modern' "$(dirname "$quillet")/config.cfg" ||
  { echo "FAIL: the config.cfg beside quillet does not say target=modern"; exit 1; }

cat > paper.tex <<'TEX'
\documentclass{article}
\begin{document}
\section{Introduction}\label{sec:intro}
See Section~\ref{sec:details} for details, and item~\ref{it:inner} on
page~\pageref{sec:details}. Written on \today.
An in-line formula $x^2+y^2$ sits in the text.
\[ \int_0^1 f(t)\,dt \]
\begin{enumerate}
\item First\label{it:first}
\begin{enumerate}
\item Inner one
\item Inner two\label{it:inner}
\end{enumerate}
\item Second
\end{enumerate}
A blot: INKBLOTPICTURE
\subsection{Details}\label{sec:details}
Back to Section~\ref{sec:intro} and item~\ref{it:first}.
\end{document}
TEX

cat > lettre.tex <<'TEX'
\documentclass{article}
\usepackage[french]{babel}
\begin{document}
\section{Bonjour}
Fait le \today.
\end{document}
TEX

# A 150 x 40 picture: a frame and a diagonal, black on white.
python3 - <<'PY'
w, h = 150, 40
rows = []
for y in range(h):
    bits = [x in (0, w - 1) or y in (0, h - 1) or x == y * w // h for x in range(w)]
    row = bytearray((w + 7) // 8)
    for x, black in enumerate(bits):
        if black:
            row[x // 8] |= 0x80 >> (x % 8)
    rows.append(bytes(row))
open('blot.pbm', 'wb').write(b'P4\n%d %d\n' % (w, h) + b''.join(rows))
PY

e2e_run quillet.log "quillet did not convert the document" env TMPDIR="$work/tmp" "$quillet" -M paper.tex
e2e_run lettre.log "quillet did not convert the French document" "$quillet" lettre.tex
e2e_run inkblot.log "inkblot did not convert the picture" "$inkblot" -i -p png -o blot.rtf blot.pbm
# The picture group goes where the marker word stands, as a user pastes it.
python3 - <<'PY' || exit 1
rtf = open('paper.rtf', encoding='latin-1').read()
if rtf.count('INKBLOTPICTURE') != 1:
    raise SystemExit('FAIL: the marker is not in the RTF once')
open('paper.rtf', 'w', encoding='latin-1').write(
    rtf.replace('INKBLOTPICTURE', open('blot.rtf', encoding='latin-1').read()))
PY

for target in paper.pdf paper.odt lettre.odt; do
  e2e_libreoffice $target
done
pdftotext -layout paper.pdf paper.txt

python3 - <<'PY'
import datetime, re, struct, zipfile
from e2echeck import check, finish

text = open('paper.txt', encoding='utf-8').read().replace('\xa0', ' ')
flat = re.sub(r'\s+', ' ', text)
check('heading 1 Introduction', re.search(r'(?m)^\s*1\s+Introduction\s*$', text) is not None)
check('heading 1.1 Details', re.search(r'(?m)^\s*1\.1\s+Details\s*$', text) is not None)
check('references before their labels: Section 1.1, item 1b',
      'See Section 1.1 for details, and item 1b on' in flat)
check('the page of a label: page 1', 'page 1. Written on' in flat)
check('references after their labels: Section 1, item 1', 'Back to Section 1 and item 1.' in flat)
check('the nested list: 1. (a) (b) 2.',
      re.search(r'1\. First (\S+ )?\(a\) Inner one \(b\) Inner two (\S+ )?2\. Second', flat) is not None)
today = datetime.date.today()
dates = {'%s %d, %d' % (d.strftime('%B'), d.day, d.year)
         for d in (today, today - datetime.timedelta(days=1))}
check("today's date in words (%s)" % ' or '.join(sorted(dates)), any('Written on %s.' % d in flat for d in dates))

odt = zipfile.ZipFile('paper.odt')
content = odt.read('content.xml').decode('utf-8')
pictures = [n for n in odt.namelist() if n.startswith('Pictures/')]
check('three pictures in the ODT (found %d)' % len(pictures), len(pictures) == 3)
check('three images drawn in the text (found %d)' % content.count('<draw:image'),
      content.count('<draw:image') == 3)
sizes = []
for name in pictures:
    data = odt.read(name)
    if data[:8] == b'\x89PNG\r\n\x1a\n':
        sizes.append(struct.unpack('>II', data[16:24]))
check('the pictures are PNG (%d of %d)' % (len(sizes), len(pictures)), len(sizes) == len(pictures))
check('the inkblot picture, 150 x 40 pixels, is among them (%s)' % sizes, (150, 40) in sizes)
formulas = [s for s in sizes if s != (150, 40)]
check('two formula pictures of a plausible size at 300 dpi (%s)' % formulas,
      len(formulas) == 2 and all(20 <= w <= 600 and 10 <= h <= 300 for w, h in formulas))
check('the headings are the outline: Introduction on level 1, Details on level 2',
      re.search(r'<text:h [^>]*text:outline-level="1"[^>]*>(?:(?!</text:h>).)*Introduction', content) and
      re.search(r'<text:h [^>]*text:outline-level="2"[^>]*>(?:(?!</text:h>).)*Details', content))

lettre = zipfile.ZipFile('lettre.odt')
styles = lettre.read('styles.xml').decode('utf-8')
standard = re.search(r'<style:style style:name="Standard".*?</style:style>', styles, re.S)
check('French is the language of the default paragraph style',
      standard is not None and 'fo:language="fr"' in standard.group(0))
words = re.sub(r'<[^>]+>', ' ', lettre.read('content.xml').decode('utf-8')).replace('\xa0', ' ')
months = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre',
          'octobre', 'novembre', 'décembre']
french = {'%d%s %s %d' % (d.day, 'er' if d.day == 1 else '', months[d.month - 1], d.year)
          for d in (today, today - datetime.timedelta(days=1))}
check("today's date in French (%s)" % ' or '.join(sorted(french)),
      any(d in re.sub(r'\s+', ' ', words) for d in french))
finish()
PY
