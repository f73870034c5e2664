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
