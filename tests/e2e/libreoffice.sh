#!/usr/bin/env bash
# End-to-end check with a real word processor: converts a LaTeX document with
# quillet, has LibreOffice (headless) turn the RTF into plain text, and checks
# that the words of the document's body are in that text.
#
#   tests/e2e/libreoffice.sh [QUILLET [SAMPLE.tex]]
#
# QUILLET defaults to build/bin/quillet, SAMPLE.tex to the bundled
# examples/sample.tex.  The configuration files beside QUILLET are used.
# Exits 77 (skipped) when LibreOffice's soffice is not installed.
. "$(dirname "$0")/lib.sh"
sample=$(readlink -f "${2:-$root/examples/sample.tex}")
e2e_need soffice

e2e_workdir
cp "$sample" sample.tex
e2e_run quillet.log "quillet did not convert the sample" "$quillet" sample.tex
e2e_libreoffice sample.txt txt:Text

# Read as RTF, none of the control words may show as text (a file that
# LibreOffice took for plain text would still hold every word).
if grep -qE 'rtf1|fonttbl|stylesheet|\\par' sample.txt; then
  echo "FAIL: LibreOffice's text shows RTF control words:"; head -c 2000 sample.txt; exit 1
fi

# The words of the body: the text between \begin{document} and
# \end{document} without footnotes (the text export leaves them out), taken
# as the blank-separated tokens made of letters only, of four letters or more.
words=$(perl -0777 -ne '
  s/.*?\\begin\{document\}//s; s/\\end\{document\}.*//s;
  s/\\footnote\{[^{}]*\}//gs;
  for (split /\s+/) { s/[.,;:!?()]+$//; s/^[(]+//; print "$_\n" if /^[A-Za-z]{4,}$/ }' sample.tex | sort -u)
if [ -z "$words" ]; then
  echo "FAIL: no words found in the sample's body"; exit 1
fi

missing=0
checked=0
for w in $words; do
  checked=$((checked + 1))
  if ! grep -qw -- "$w" sample.txt; then
    echo "missing from LibreOffice's text: $w"
    missing=$((missing + 1))
  fi
done
if [ "$missing" -ne 0 ]; then
  echo "FAIL: $missing of $checked words missing; LibreOffice's text was:"
  cat sample.txt
  exit 1
fi
echo "PASS: all $checked words of the sample are in LibreOffice's text"

# The references as a reader sees them once LibreOffice has laid the pages
# out: no "Error: Reference source not found" where a bookmark was lost.  The
# sample's label stands at the end of its paragraph and holds no number; a
# second document puts a numbered one after a footnote in its paragraph,
# which LibreOffice ends a character early.
command -v pdftotext > /dev/null || { echo "pdftotext not installed: the references were not checked"; exit 0; }
cat > notes.tex <<'TEX'
\documentclass{article}
\begin{document}
\section{First}
A sentence with a note.\footnote{The note.} And the label after it.\label{first}

\section{Second}
See section~\ref{first} on page~\pageref{first}.
\end{document}
TEX
e2e_run quillet-notes.log "quillet did not convert notes.tex" "$quillet" notes.tex
e2e_libreoffice sample.pdf
e2e_libreoffice notes.pdf
pdftotext sample.pdf sample-pdf.txt
pdftotext notes.pdf notes-pdf.txt
fail=0
if grep -q "Reference source not found" sample-pdf.txt notes-pdf.txt; then
  echo "FAIL: LibreOffice lost a bookmark:"; grep -h "Reference source not found" sample-pdf.txt notes-pdf.txt; fail=1
fi
grep -q "quotation on page 1 and to note" sample-pdf.txt ||
  { echo "FAIL: the sample's references, as LibreOffice shows them:"; grep -A1 refers sample-pdf.txt; fail=1; }
grep -q "See section 1 on page 1\." notes-pdf.txt ||
  { echo "FAIL: a label after a footnote, as LibreOffice shows its reference:"; grep See notes-pdf.txt; fail=1; }
[ $fail -eq 0 ] || exit 1
echo "PASS: LibreOffice shows the references of the sample and of a label after a footnote"
