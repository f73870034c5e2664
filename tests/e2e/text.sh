#!/usr/bin/env bash
# The text of target=modern as a word processor shows it: accents on every
# kind of letter, font declarations that combine (bold italic, small caps in
# sans serif), boxes (framed, raised, made, a parbox, a minipage, a margin
# note), colours, short verbatim and a file listing, and babel's German
# shorthands.  A document is converted with the configuration that the build
# puts beside quillet (target=modern); LibreOffice turns the RTF into PDF and
# OpenDocument.  The PDF's text must hold every word and character, none of
# the colour names, and the short verbatim text as written; the ODT must give
# the words their attributes: bold and italic, small capitals in Arial, red
# and blue, a yellow background, a border, the typewriter font.
# Usage: text.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, pdftotext or python3 is missing.
. "$(dirname "$0")/lib.sh"
e2e_need soffice pdftotext python3

e2e_workdir
# No configuration file here: quillet takes the shipped ones beside it.
grep -qx 'target=modern' "$(dirname "$quillet")/config.cfg" ||
  { echo "FAIL: the config.cfg beside quillet does not say target=modern"; exit 1; }

cat > text.tex <<'TEX'
\documentclass{article}
\usepackage[dvipsnames]{xcolor}
\usepackage{shortvrb}
\MakeShortVerb{\|}
\begin{document}
Accents: \v{c} \H{o} \k{a} \=a \u{g} \c{s} \.z \r{a} \d{s} \b{b} \t{oo}
na\"{\i}ve \l\'od\'z \ng\ \AE\ \ss.

Fonts: \textit{\textbf{bolditalic}} {\sffamily\scshape sanscaps}
\textbf{\textsl{boldslanted}} {\itshape\bfseries declared}\normalfont{} plainword.

Boxes: \fbox{framedword} \mbox{boxedword} \makebox[2cm]{madeword}
\raisebox{3pt}{raisedword} \parbox{4cm}{parboxword}
\begin{minipage}{5cm}minipageword\end{minipage}
Text\marginpar{marginword} goes on.

Colours: \textcolor{red}{redword} {\color{blue}blueword}
\colorbox{yellow}{yellowword} \textcolor{ForestGreen}{greenword} after.

Verbatim: |\section{Title}| and \verbatiminput{listing.txt}

\foreignlanguage{ngerman}{Gr"u"se "`Zitat"'}
\end{document}
TEX
printf 'listed line one\nlisted {line} two\n' > listing.txt

e2e_run quillet.log "quillet did not convert the document" "$quillet" text.tex
e2e_libreoffice text.pdf
e2e_libreoffice text.fodt
pdftotext -layout text.pdf text.txt || { echo "FAIL: pdftotext did not read text.pdf"; exit 1; }

python3 - <<'PY'
import re
from e2echeck import check, finish, untagged

text = re.sub(r'\s+', ' ', open('text.txt', encoding='utf-8').read())
for word in ['č', 'ő', 'ą', 'ā', 'ğ', 'ş', 'ż', 'å', 'ṣ', 'ḇ', 'o\u0361o', 'naïve', 'łódź', 'ŋ', 'Æ', 'ß',
             'bolditalic', 'boldslanted', 'declared', 'plainword',
             'framedword', 'boxedword', 'madeword', 'raisedword', 'parboxword', 'minipageword',
             'marginword', 'goes on',
             'redword', 'blueword', 'yellowword', 'greenword',
             r'\section{Title}', 'listed line one', 'listed {line} two',
             'Grüße', '„Zitat“']:
    check('the PDF shows %s' % word, word in text)
check('small capitals show their letters', 'sanscaps' in text.lower())
for leak in ['redredword', 'blueblueword', 'yellowyellowword', 'ForestGreen', 'dvipsnames']:
    check('no colour name leaks (%s)' % leak, leak not in text)
check('the short verbatim makes no heading', re.search(r'\b1 Title\b', text) is None)

fodt = open('text.fodt', encoding='utf-8').read()
styles = {}
for m in re.finditer(r'<style:style style:name="([^"]+)" style:family="text"[^>]*>(.*?)</style:style>', fodt, re.S):
    styles[m.group(1)] = m.group(2)


def attributes(word):
    """The text properties of the span that holds the word."""
    for m in re.finditer(r'<text:span text:style-name="([^"]+)">(.*?)</text:span>', fodt, re.S):
        if word in untagged(m.group(2)):
            return styles.get(m.group(1), '')
    return ''


def has(word, *properties):
    props = attributes(word)
    return all(p in props for p in properties)


check('bold italic from \\textit{\\textbf}', has('bolditalic', 'fo:font-weight="bold"', 'fo:font-style="italic"'))
check('\\textsl in \\textbf stays bold', has('boldslanted', 'fo:font-weight="bold"', 'fo:font-style="italic"'))
check('declarations combine', has('declared', 'fo:font-weight="bold"', 'fo:font-style="italic"'))
check('small capitals in sans serif', has('sanscaps', 'fo:font-variant="small-caps"', 'Arial'))
check('\\normalfont ends them', 'fo:font-weight="bold"' not in attributes('plainword'))
check('red text', has('redword', 'fo:color="#ff0000"'))
check('blue text', has('blueword', 'fo:color="#0000ff"'))
check('dvipsnames colour', has('greenword', 'fo:color="#00e000"'))
check('yellow background', has('yellowword', 'fo:background-color="#ffff00"'))
check('framed box', has('framedword', 'border="0.51pt solid'))
check('raised box', has('raisedword', 'style:text-position'))
check('short verbatim in the typewriter font', has('\\section{Title}', 'Courier New'))
finish()
PY
