#!/usr/bin/env bash
# Converts a report (title block with a footnote in the title, abstract,
# chapters, sections and subsections, one starred, nested lists) and a
# letter, checks the numbering that the RTF carries, and opens both in
# LibreOffice (headless), which turns them into OpenDocument texts; the
# checks then read that XML, so they see what a word processor made of the
# RTF: the title block first, every heading and item in order, the title's
# footnote, and the letter's paragraphs with their alignment.
# Usage: structure.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need soffice python3
e2e_workdir
e2e_test_config
cp "$here/structure-report.tex" "$here/structure-letter.tex" .

for doc in structure-report structure-letter; do
  e2e_run $doc.log "quillet did not convert $doc.tex" "$quillet" $doc.tex
  e2e_libreoffice $doc.odt
done

python3 - <<'PY'
import re
from e2echeck import check, finish, odt_part, untagged

def paragraphs(odt):
    """The document's paragraphs in order: (style name, text), footnotes left out."""
    xml = odt_part(odt)
    body = re.sub(r'<text:note .*?</text:note>', '', xml, flags=re.S)
    found = []
    for m in re.finditer(r'<text:(?:p|h)\b([^>]*)>(.*?)</text:(?:p|h)>', body, re.S):
        style = re.search(r'text:style-name="([^"]+)"', m.group(1))
        text = untagged(m.group(2)).replace('&apos;', "'").strip()
        if text:
            found.append((style.group(1) if style else '', text))
    return xml, found

def in_order(texts, wanted):
    joined = '\n'.join(texts)
    at = 0
    for w in wanted:
        i = joined.find(w, at)
        if i < 0:
            return 'missing or out of order: ' + w
        at = i + len(w)
    return ''

# The numbers the report's RTF carries.
rtf = open('structure-report.rtf', encoding='latin-1').read()
for number in ['1.', '1.1', '1.1.1', '1.1.1.1', '2.', '2.1']:
    check('heading number %s in a \\pntext group' % number,
          re.search(r'\{\\pntext\\pard\\plain[^{}]* ' + re.escape(number) + r'\\tab\}', rtf) is not None)
for label in [r'\~\~1.', r'\~\~2.', '(a)', '(b)']:
    check('list label %s' % label, ('{\\b ' + label + '\\tab}') in rtf)
check('the title footnote is marked with a star',
      '\\footnote \\pard\\plain\\qj \\lang1031{\\up6\\f0\\b0\\i0\\scaps0 \\fs14 *}' in rtf)

# What LibreOffice made of the report.
xml, paras = paragraphs('structure-report.odt')
texts = [t for _, t in paras]
check('the title block comes first',
      len(texts) >= 3 and texts[0].startswith('A Report on Structure') and texts[1] == 'Ann Writer'
      and texts[2] == '1 May 1998')
problem = in_order(texts, [
    'A Report on Structure', 'Ann Writer', '1 May 1998', 'Abstract:',
    'This abstract says what the report holds.', 'Getting Started', 'The first chapter opens here.',
    'First Steps', 'Section text comes next.', 'Small Details', 'Subsection words follow.',
    'Finer Points', 'Deeper words stand here.', 'Unnumbered Aside', 'Aside words stand here.',
    'Apples are red', 'Pears are green', '1.', 'Counted one', '2.', 'Counted two',
    '(a)', 'Lettered first', '(b)', 'Lettered second', 'Term', 'Its meaning',
    'Second Chapter', 'Another Section', 'Closing words.'])
check('every heading and item in order' + (' (' + problem + ')' if problem else ''), not problem)
notes = re.findall(r'<text:note [^>]*text:note-class="footnote".*?</text:note>', xml, re.S)
check('the title holds a real footnote', any('Written for the test.' in n for n in notes))
check('no RTF control word leaks into the text', not any('\\' in t for t in texts))

# What LibreOffice made of the letter.
xml, paras = paragraphs('structure-letter.odt')
texts = [t for _, t in paras]
problem = in_order(texts, ['Mr Reader', '12 Long Street', 'Dear Mr Reader,', 'Thank you for your letter.',
                           'Yours sincerely,', 'Ann Writer', 'P.S. A postscript line.'])
check('the letter in order' + (' (' + problem + ')' if problem else ''), not problem)
right = set(m.group(1) for m in re.finditer(
    r'<style:style style:name="([^"]+)"[^>]*>(?:(?!</style:style>).)*fo:text-align="end"', xml, re.S))
def aligned(text):
    return any(t == text and s in right for s, t in paras)
check('the address is set to the right', aligned('12 Long Street'))
check('the signature is set to the right', aligned('Ann Writer'))
check('the opening is not set to the right', not aligned('Dear Mr Reader,'))
finish()
PY
