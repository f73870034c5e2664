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
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
quillet=$(readlink -f "${1:-$root/build/bin/quillet}")
sample=$(readlink -f "${2:-$root/examples/sample.tex}")

if ! command -v soffice > /dev/null 2>&1; then
  echo "SKIP: soffice (LibreOffice) is not installed; install libreoffice-writer to run this check"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/sample.tex"
cd "$work" || exit 1

if ! "$quillet" sample.tex > quillet.log 2>&1; then
  echo "FAIL: quillet did not convert the sample:"; cat quillet.log; exit 1
fi

# A profile and home of its own, so that the check runs as any user (root in
# CI included) and never touches a real LibreOffice profile.
mkdir -p home profile out
if ! HOME="$work/home" timeout 240 soffice "-env:UserInstallation=file://$work/profile" \
     --headless --norestore --convert-to txt:Text --outdir "$work/out" sample.rtf > soffice.log 2>&1; then
  echo "FAIL: LibreOffice could not convert the RTF:"; cat soffice.log; exit 1
fi
if [ ! -s out/sample.txt ]; then
  echo "FAIL: LibreOffice wrote no text:"; cat soffice.log; exit 1
fi

# Read as RTF, none of the control words may show as text (a file that
# LibreOffice took for plain text would still hold every word).
if grep -qE 'rtf1|fonttbl|stylesheet|\\par' out/sample.txt; then
  echo "FAIL: LibreOffice's text shows RTF control words:"; head -c 2000 out/sample.txt; exit 1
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
  if ! grep -qw -- "$w" out/sample.txt; then
    echo "missing from LibreOffice's text: $w"
    missing=$((missing + 1))
  fi
done
if [ "$missing" -ne 0 ]; then
  echo "FAIL: $missing of $checked words missing; LibreOffice's text was:"
  cat out/sample.txt
  exit 1
fi
echo "PASS: all $checked words of the sample are in LibreOffice's text"
