#!/usr/bin/env bash
# Converts the plain article and opens the RTF in LibreOffice (headless),
# which turns it into an OpenDocument text; the checks then read that
# document's XML, so they see what a word processor made of the RTF:
# the paragraphs, bold and italic text, accented letters and real footnotes.
# Usage: article.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need soffice python3
e2e_workdir
e2e_test_config
cp "$here/article.tex" .

e2e_run quillet.log "quillet did not convert article.tex" "$quillet" article.tex
e2e_libreoffice article.odt

python3 - article.odt <<'PY'
import re, sys
from e2echeck import check, finish, odt_part, untagged
xml = odt_part(sys.argv[1])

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
            text.append(untagged(m.group(2)))
    return ' '.join(text)

def paragraphs_containing(needle, names):
    for m in re.finditer(r'<text:p text:style-name="([^"]+)"[^>]*>(.*?)</text:p>', xml, re.S):
        if needle in untagged(m.group(2)):
            return m.group(1) in names
    return False

plain = untagged(xml)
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
finish()
PY
