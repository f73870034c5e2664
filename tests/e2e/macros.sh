#!/usr/bin/env bash
# A document that defines its own macros and environments, converted with
# the configuration that the build puts beside quillet (target=modern) as a
# user would, and opened in LibreOffice.  The PDF's text must show what the
# macros expand to in the running text, in an environment of the document's,
# and in formulas converted as text; nothing of the preamble's definitions
# may stand before the title.  With -M every formula goes to a real LaTeX:
# the run succeeds only when the formula documents hold the expansions (a
# formula document knows none of the definitions), and each formula comes
# back as a picture.
# Usage: macros.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, TeX Live, Ghostscript, pdftotext or
# python3 is missing.
. "$(dirname "$0")/lib.sh"
e2e_need soffice latex dvips gs pdftotext python3
e2e_workdir
mkdir tmp
grep -qx 'target=modern' "$(dirname "$quillet")/config.cfg" ||
  { echo "FAIL: the config.cfg beside quillet does not say target=modern"; exit 1; }

cat > paper.tex <<'TEX'
\documentclass{article}
\usepackage{amsmath}
\newcommand{\ip}[2]{\langle #1, #2 \rangle}
\newcommand{\project}{Quillet Macro Check}
\newcommand\greet[2][Dear]{#1 #2,}
\def\pair(#1,#2){#2 and #1}
\DeclareMathOperator{\Tr}{Tr}
\newenvironment{remark}[1][Remark]{\par\textbf{#1.} }{\par}
\newcommand{\beq}{\begin{equation}}
\newcommand{\eeq}{\end{equation}}
\providecommand{\mark}{``\textregistered''}
\begin{document}
\section{The \project}
\greet{reader} the pair reads \pair(first,second).
An inner product $\ip{u}{v} = 0$ in the text.
\beq
\Tr(A) = \ip{a}{b}
\eeq
\begin{remark}[Note] Environments of the document keep their text.\end{remark}
\end{document}
TEX

e2e_run quillet.log "quillet did not convert paper.tex" "$quillet" -k paper.tex
e2e_libreoffice paper.pdf
pdftotext -enc UTF-8 paper.pdf paper.txt
e2e_run quillet-m.log "quillet -M did not convert paper.tex (a formula document lacks a definition?)" \
  env TMPDIR="$work/tmp" "$quillet" -M -o pictures.rtf paper.tex
e2e_libreoffice pictures.odt odt

python3 - paper.txt pictures.odt <<'PY'
import re, sys
from e2echeck import check, finish, odt_part
text = open(sys.argv[1], encoding='utf-8').read()
flat = ' '.join(text.split())
check('the heading shows the macro in it: "The Quillet Macro Check"', 'The Quillet Macro Check' in flat)
check('the optional argument\'s default: "Dear reader,"', 'Dear reader,' in flat)
check('delimited parameters swap: "second and first"', 'second and first' in flat)
check('the formula as text shows the inner product\'s comma and its arguments',
      re.search(r'u\s*,\s*v', flat) is not None)
check('the math operator is its name: "Tr"', 'Tr' in flat)
check('the environment of the document: its title and its text',
      'Note.' in flat and 'Environments of the document keep their text.' in flat)
first = flat.split('The Quillet Macro Check')[0]
check('nothing of the preamble before the heading (found %r)' % first[:40], first.strip() in ('', '1'))
content = odt_part(sys.argv[2])
pictures = len(re.findall(r'<draw:image', content))
check('under -M both formulas are pictures (found %d)' % pictures, pictures == 2)
finish()
PY
