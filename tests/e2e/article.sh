#!/usr/bin/env bash
# Converts the plain article and opens the RTF in LibreOffice (headless),
# which turns it into an OpenDocument text; the checks then read that
# document's XML, so they see what a word processor made of the RTF:
# the paragraphs, bold and italic text, accented letters and real footnotes.
# Usage: article.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=${1:-$root/build/bin/quillet}
case $quillet in /*) ;; *) quillet=$PWD/$quillet ;; esac
soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then echo "LibreOffice not installed: skipped"; exit 77; fi
command -v python3 > /dev/null || { echo "python3 not installed: skipped"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/article.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/quillet/config/* "$work"/
cp "$here/article.tex" "$work"/
cd "$work" || exit 1

if ! "$quillet" article.tex > quillet.log 2>&1; then
  echo "quillet failed:"; cat quillet.log; exit 1
fi
# A private profile, so that a running or half-set-up LibreOffice of the
# user does not interfere.
if ! HOME=$work timeout 180 "$soffice" -env:UserInstallation=file://"$work"/profile --headless \
     --convert-to odt article.rtf > soffice.log 2>&1 || [ ! -s article.odt ]; then
  echo "LibreOffice did not open article.rtf:"; cat soffice.log; exit 1
fi

python3 - article.odt <<'PY'
import re, sys, zipfile
xml = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode('utf-8')
failures = []

def check(what, ok):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)

# Names of the automatic text styles that are bold or italic.
def styles_with(prop):
    names = set()
    for m in re.finditer(r'<style:style style:name="([^"]+)"[^>]*>(.*?)</style:style>', xml, re.S):
        if re.search(prop, m.group(2)):
            names.add(m.group(1))
    return names

def spans(names):
    text = []
    for m in re.finditer(r'<text:span text:style-name="([^"]+)">(.*?)</text:span>', xml, re.S):
        if m.group(1) in names:
            text.append(re.sub(r'<[^>]+>', '', m.group(2)))
    return ' '.join(text)

def paragraphs_containing(needle, names):
    for m in re.finditer(r'<text:p text:style-name="([^"]+)"[^>]*>(.*?)</text:p>', xml, re.S):
        if needle in re.sub(r'<[^>]+>', '', m.group(2)):
            return m.group(1) in names
    return False

plain = re.sub(r'<[^>]+>', '', xml)
bold = styles_with(r'fo:font-weight="bold"')
italic = styles_with(r'fo:font-style="italic"')
check('bold words are bold', 'bold words' in spans(bold))
check('a bold group is bold', 'a bold group' in spans(bold))
check('italic words are italic', 'italic words' in spans(italic))
check('emphasised words are italic', 'emphasised words' in spans(italic))
check('text after the groups is plain', 'ends at its brace' not in spans(bold))
notes = re.findall(r'<text:note [^>]*text:note-class="footnote".*?</text:note>', xml, re.S)
check('two real footnotes', len(notes) == 2)
check('the first footnote holds its text', any('This is the first footnote.' in n for n in notes))
check('bold inside a footnote', any('bold' in spans(bold) for n in notes))
for word in ['café', 'naïve', 'garçon', 'île', 'señor', 'crème brûlée', 'Übung', 'Étude']:
    check('accented word ' + word, word in plain)
check('no RTF control word leaks into the text', '\\' not in plain)
check('paragraphs joined across source lines', 'line break in the source, which joins' in plain)
centre = styles_with(r'fo:text-align="center"')
check('the centred line is centred', paragraphs_containing('A centred line', centre))
check('a bookmark for the label', 'text:bookmark' in xml and 'par:noindent' in xml)
sys.exit(1 if failures else 0)
PY
