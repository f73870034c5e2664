#!/usr/bin/env bash
# Lists under the shipped target (target=modern) as LibreOffice reads them:
# the RTF is opened headless and saved as flat OpenDocument, whose text:list
# elements are LibreOffice's own lists, and as PDF, whose text shows the
# labels it draws.  Checked: nested itemize and enumerate are nested lists
# with LaTeX's labels per level (•, –, ∗, · and 1., (a), i., A.), a later
# paragraph of an item stays at the item's indent without a number, \\ in an
# item breaks its line, a description's terms are bold in a list without
# labels, and enumitem's label=, start= and resume, \setcounter{enumi} and
# \item[*] give the labels LaTeX prints.
# Usage: lists.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, pdftotext or python3 is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need soffice python3 pdftotext
e2e_workdir
e2e_test_config
sed -i '/^target=/d' config.cfg && echo target=modern >> config.cfg
cat > lists.tex <<'EOF'
\documentclass{article}
\usepackage{enumitem}
\begin{document}
\begin{itemize}
\item Apple
  \begin{itemize}
  \item Banana
    \begin{itemize}
    \item Cherry
      \begin{itemize}
      \item Damson
      \end{itemize}
    \end{itemize}
  \end{itemize}
\end{itemize}

\begin{enumerate}
\item Eagle
  \begin{enumerate}
  \item Falcon
    \begin{enumerate}
    \item Gannet
      \begin{enumerate}
      \item Heron
      \end{enumerate}
    \end{enumerate}
  \end{enumerate}
\item Ibis

  Jackdaw continues the item.
\item Kestrel \\ Lark on a new line
\end{enumerate}

\begin{description}
\item[Mango] Nectarine explains the term.
\end{description}

\begin{enumerate}[label=(\alph*), start=3]
\item Oriole
\end{enumerate}
Text between.
\begin{enumerate}[resume]
\item Penguin
\setcounter{enumi}{9}
\item Quail
\item[*] Raven
\end{enumerate}
\end{document}
EOF
e2e_run quillet.log "quillet did not convert lists.tex" "$quillet" lists.tex
e2e_libreoffice lists.fodt
e2e_libreoffice lists.pdf
pdftotext -layout lists.pdf lists.txt

python3 - lists.fodt lists.txt <<'PY'
import re, sys
from e2echeck import check, finish, untagged
xml = open(sys.argv[1], encoding='utf-8').read()
shown = open(sys.argv[2], encoding='utf-8').read()
body = xml[xml.find('<office:text'):]

# Every paragraph with the lists around it: (text, depth, in an item, the
# style of the outermost list, the paragraph's style).
paragraphs = []
lists = []
items = 0
for tag in re.finditer(r'<text:list(?: [^>]*)?>|</text:list>|<text:list-item>|</text:list-item>|'
                       r'<text:p text:style-name="([^"]+)"[^>]*?(?:/>|>(.*?)</text:p>)', body, re.S):
    t = tag.group(0)
    if t.startswith('<text:list-item'):
        items += 1
    elif t == '</text:list-item>':
        items -= 1
    elif t.startswith('<text:list'):
        style = re.search(r'text:style-name="([^"]+)"', t)
        lists.append(style.group(1) if style else (lists[-1] if lists else None))
    elif t == '</text:list>':
        lists.pop()
    else:
        paragraphs.append((' '.join(untagged(tag.group(2) or '').split()), len(lists), items > 0,
                           lists[0] if lists else None, tag.group(1), tag.group(2) or ''))

def para(word):
    return next((p for p in paragraphs if p[0].startswith(word)), None)

def levels(style):
    """(prefix, format, suffix) or the bullet of the first four levels of a list style."""
    m = re.search(r'<text:list-style style:name="%s"[^>]*>(.*?)</text:list-style>' % re.escape(style or ''), xml, re.S)
    found = []
    for kind, attrs in re.findall(r'<text:list-level-style-(number|bullet)([^>]*)>', m.group(1) if m else '')[:4]:
        get = lambda name: (re.search(r'%s="([^"]*)"' % name, attrs) or [None, ''])[1]
        found.append(get('text:bullet-char') if kind == 'bullet'
                     else get('style:num-prefix') + get('style:num-format') + get('style:num-suffix'))
    return found

def margin(style):
    m = re.search(r'<style:style style:name="%s"[^>]*>.*?fo:margin-left="([^"]+)"' % re.escape(style), xml, re.S)
    return m.group(1) if m else None

for words, want in ((('Apple', 'Banana', 'Cherry', 'Damson'), ['•', '–', '∗', '·']),
                    (('Eagle', 'Falcon', 'Gannet', 'Heron'), ['1.', '(a)', 'i.', 'A.'])):
    found = [para(w) for w in words]
    ok = all(p is not None and p[2] for p in found)
    check('%s: list items %s' % (words[0], [bool(p and p[2]) for p in found]), ok)
    if ok:
        check('%s: nested one list deeper each %s' % (words[0], [p[1] for p in found]),
              [p[1] for p in found] == [1, 2, 3, 4] and len(set(p[3] for p in found)) == 1)
        check('%s: the labels of the levels %s' % (words[0], levels(found[0][3])), levels(found[0][3]) == want)

for label, word in (('1.', 'Eagle'), ('(a)', 'Falcon'), ('i.', 'Gannet'), ('A.', 'Heron'), ('2.', 'Ibis'),
                    ('3.', 'Kestrel'), ('(c)', 'Oriole'), ('4.', 'Penguin'), ('10.', 'Quail'), ('*', 'Raven')):
    check('LibreOffice shows "%s %s"' % (label, word), re.search(r'%s\s+%s' % (re.escape(label), word), shown))

ibis, jackdaw = para('Ibis'), para('Jackdaw')
check('a later paragraph of an item is in no list item', jackdaw is not None and not jackdaw[2])
check('and stands at the indent of the item text (%s, %s)' % (jackdaw and margin(jackdaw[4]), ibis and margin(ibis[4])),
      jackdaw is not None and ibis is not None and margin(jackdaw[4]) == margin(ibis[4]) is not None)
kestrel = para('Kestrel')
check('\\\\ in an item breaks the line of its paragraph',
      kestrel is not None and kestrel[2] and 'Lark' in kestrel[0] and '<text:line-break/>' in kestrel[5])

mango = para('Mango')
check('description: the item is a list item', mango is not None and mango[2])
if mango:
    span = re.search(r'<text:span text:style-name="([^"]+)">Mango', mango[5])
    bold = span and re.search(r'<style:style style:name="%s"[^>]*>.*?fo:font-weight="bold"' % span.group(1), xml, re.S)
    check('description: the term is bold', bool(bold))
    check('description: its list draws no label %s' % levels(mango[3])[:1], levels(mango[3])[:1] == [''])
finish()
PY
