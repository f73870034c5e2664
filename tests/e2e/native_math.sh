#!/usr/bin/env bash
# Native equations through LibreOffice: a document with in-line formulas
# ($..$ and \(..\)), displays, a matrix, an aligned display with numbers, a
# \label and \eqref, and a formula with a command the math reader does not
# know (amsmath's \genfrac), converted with
# the configuration beside quillet (as shipped: target=modern,
# formulas=native).  LibreOffice must open every formula as a formula object
# whose StarMath text is the structure meant, show the equation numbers at
# the right of their rows and the same numbers where \eqref stands, and
# show the formula it cannot read as a picture (TeX Live there) or, with a
# configuration without the LaTeX commands, as its source in italics; a
# warning names its line and the command.
# Usage: native_math.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, its Math module, latex, dvips, gs or
# python3 is missing.
. "$(dirname "$0")/lib.sh"
e2e_need soffice latex dvips gs python3
[ -e "$(dirname "$(readlink -f "$soffice")")/libsmlo.so" ] ||
  { echo "LibreOffice Math not installed (package libreoffice-math): skipped"; exit 77; }
e2e_workdir
e2e_test_config fonts.cfg direct.cfg ignore.cfg
mkdir tmp
cat > native.tex <<'TEX'
\documentclass{article}
\usepackage{amsmath}
\begin{document}
In-line $a=\frac{b+1}{c}$, \(\sqrt{x}\) and $\sum_{i=1}^{n} i^2$.
\[ \left( \int_0^1 f(t)\,dt \right)^2 \]
A matrix:
\begin{equation}\label{eq:m}
M = \begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix}
\end{equation}
Rows:
\begin{align}
a &= b + c \label{eq:a}\\
  &= d \nonumber\\
e &= f \tag{T}
\end{align}
By \eqref{eq:a} and \eqref{eq:m}; unknown: $\genfrac{}{}{0pt}{}{a}{b} + 1$.
\end{document}
TEX

e2e_run quillet.log "quillet did not convert native.tex" env TMPDIR="$work/tmp" "$quillet" -o native.rtf native.tex
# The same without the LaTeX commands: the unknown formula as its source.
grep -v '^latextmp=\|^dvi2pbm=\|^latexbatch=\|^dvi2pbmbatch=' "$(dirname "$quillet")/config.cfg" > config.cfg
e2e_run plain.log "quillet did not convert native.tex without formula commands" \
  env TMPDIR="$work/tmp" "$quillet" -o plain.rtf native.tex
rm config.cfg
e2e_libreoffice native.fodt
e2e_libreoffice plain.fodt

python3 - native.fodt plain.fodt quillet.log plain.log native.rtf <<'PY'
import html, re, sys
from e2echeck import check, finish

def paragraphs(name):
    """Each paragraph: its text (objects as [OBJ]) and its objects' StarMath."""
    body = open(name, encoding='utf-8').read()
    body = body[body.find('<office:body>'):]
    out = []
    for p in re.findall(r'<text:(?:p|h)\b[^>]*?(?:/>|>.*?</text:(?:p|h)>)', body, re.S):
        maths = [html.unescape(m) for m in re.findall(r'StarMath 5.0">([^<]*)<', p)]
        text = re.sub(r'<draw:frame.*?</draw:frame>', '[OBJ]', p, flags=re.S)
        text = re.sub(r'<text:tab/>', '\t', text)
        out.append((html.unescape(re.sub(r'<[^>]+>', '', text)), maths))
    return out

def squeeze(s):
    return re.sub(r'\s+', '', s)

paras = paragraphs(sys.argv[1])
maths = [squeeze(m) for _, ms in paras for m in ms]
text = '\n'.join(t for t, _ in paras)
# What each formula is, in StarMath as LibreOffice writes it for the
# Office Math elements (blanks aside): worked out from the source.
expected = [
    'a={b+1}over{c}',
    'sqrt{x}',
    'sumfrom{i=1}to{n}{{i}^{2}}',
    '{left(intfrom{0}to{1}{f(t)dt}right)}^{2}',
    'M=left(matrix{1#0##0#1}right)',
    'a', '\u2062=b+c', '\u2062=d', 'e', '\u2062=f',
]
check('every formula is a formula object of the structure meant (found %s)' % maths,
      maths[:len(expected)] == expected)
check('the unknown formula is no object', len(maths) == len(expected))
# The paragraphs that hold objects: the in-line ones, the display, the
# equation, the three aligned rows, the last one (its picture).
rows = [t for t, _ in paras if '[OBJ]' in t]
check('seven paragraphs hold objects (found %d)' % len(rows), len(rows) == 7)
if len(rows) == 7:
    check('the equation shows (1) at the right of its row (%r)' % rows[2], rows[2].endswith('\t(1)'))
    check('the aligned rows show (2), nothing, (T) (%r)' % rows[3:6],
          [t.rsplit('\t', 1)[-1] if '\t(' in t else '' for t in rows[3:6]] == ['(2)', '', '(T)'])
check('\\eqref shows the numbers of its labels', 'By (2) and (1);' in text)
rtf = open(sys.argv[5], encoding='latin-1').read()
check('the unknown formula is a picture', '\\pngblip' in rtf)
log = open(sys.argv[3], encoding='latin-1').read()
check('one warning names its line and the command (%r)' % log.strip().splitlines()[-3:],
      len(re.findall(r'formula at line 16 of native\.tex: \\genfrac not understood, written as a picture', log)) == 1)
plain = '\n'.join(t for t, _ in paragraphs(sys.argv[2]))
check('without the LaTeX commands it is its source as text', '\\genfrac{}{}{0pt}{}{a}{b} + 1' in plain)
plain_log = open(sys.argv[4], encoding='latin-1').read()
check('and the warning says so', 'formula at line 16 of native.tex: \\genfrac not understood, written as its source text' in plain_log)
finish()
PY
