#!/usr/bin/env bash
# Converts a document with tables and a tabbing block and opens the RTF in
# LibreOffice (headless), which turns it into an OpenDocument text; the
# checks read that document's XML, so they see what a word processor made
# of the RTF: real table rows with each cell in its column, the widths of
# the columns, the borders of the '|' marks, a centred table, a last row
# written without \\, and tab stops from tabbing with the killed line gone.
# Then a ruled table under target=modern, as flat OpenDocument: the \hline
# and \cline rules are top and bottom borders of exactly the cells below or
# above them (a double line for \hline\hline), beside the | borders.  And
# the tables of today's LaTeX under target=modern: a booktabs table (its
# \toprule and \bottomrule heavier than its \midrule, a \cmidrule over its
# columns only) with a \multicolumn heading as one spanned cell and a
# \multirow cell spanning two rows, centred by \centering; a tabularx as wide
# as the page's text, its X column taking the rest; a longtable over two
# pages, its head its first row and the RTF's header row, which Word repeats
# on every page (LibreOffice 7.4 reads no header row from RTF: a note says
# whether it repeats it), its caption above it and its last foot's rule below
# its last row.
# Usage: tables.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice, pdftotext or python3 is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need soffice python3 pdftotext
e2e_workdir
e2e_test_config
cp "$here/tables.tex" .

e2e_run quillet.log "quillet did not convert tables.tex" "$quillet" tables.tex
e2e_libreoffice tables.odt

status=0
python3 - tables.odt <<'PY' || status=1
import re, sys
from e2echeck import check, finish, odt_part, untagged
xml = odt_part(sys.argv[1])

def text(fragment):
    return untagged(fragment).strip()

def style_props(name):
    m = re.search(r'<style:style style:name="%s"[^>]*>(.*?)</style:style>' % re.escape(name), xml, re.S)
    return m.group(1) if m else ''

def inches(value):
    return float(value[:-2]) if value.endswith('in') else float('nan')

tables = re.findall(r'<table:table table:name="[^"]*" table:style-name="([^"]+)">(.*?)</table:table>', xml, re.S)
check('two tables', len(tables) == 2)
rows = []
for _, body in tables:
    cells_of = []
    for row in re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', body, re.S):
        cells = [text(c) for c in re.findall(r'<table:table-cell[^>]*>(.*?)</table:table-cell>', row, re.S)]
        if any(cells):
            cells_of.append(cells)
    rows.append(cells_of)

if len(tables) == 2:
    first, second = rows
    check('first table: a row with each cell in its column',
          ['Apple', 'Red', 'Grows on trees in orchards'] in first)
    check('first table: the last row, written without \\\\, is a row of its own',
          ['Banana', 'Yellow', 'Grows in bunches'] in first)
    check('centred table: its rows and cells', second == [['Left', 'Right'], ['North', 'South']])

    name1, body1 = tables[0]
    widths = [inches(w) for w in re.findall(
        r'style:column-width="([^"]+)"',
        ''.join(style_props(c) for c in re.findall(r'<table:table-column table:style-name="([^"]+)"', body1)))]
    # Three columns of 17/4 cm from the 17 cm line, then the p{3cm} column.
    check('column widths: two default columns and the p{3cm} one ' + str(widths),
          len(widths) == 3 and all(abs(w - 2418 / 1440) < 0.01 for w in widths[:2])
          and abs(widths[2] - 1707 / 1440) < 0.01)
    cell_styles = set(re.findall(r'<table:table-cell table:style-name="([^"]+)"', body1))
    borders = ''.join(style_props(s) for s in cell_styles)
    check('bordered table: the | marks are cell borders', 'fo:border-left="0.75pt solid' in borders
          and 'fo:border-right="0.75pt solid' in borders)
    check('centred table is centred', 'table:align="center"' in style_props(tables[1][0]))
    check('first table stays at the left margin', 'table:align="center"' not in style_props(name1))

plain = text(xml)
check('the killed tabbing line is gone', 'Name' not in plain and 'Value' not in plain)
for line, value in (('Total', '12'), ('Count', '3')):
    m = re.search(r'<text:p text:style-name="([^"]+)"[^>]*(?<!/)>((?:(?!</text:p>).)*%s(?:(?!</text:p>).)*)</text:p>' % line, xml, re.S)
    ok = m is not None and re.search(r'%s\s*<text:tab/>\s*%s' % (line, value), m.group(2)) is not None
    check('tabbing line %s: a tab before %s' % (line, value), ok)
    stops = re.findall(r'<style:tab-stop style:position="([^"]+)"', style_props(m.group(1))) if m else []
    # The \= after six characters of the killed line: a stop at 1 cm.
    check('tabbing line %s: the stop of the killed line at 1 cm %s' % (line, stops),
          len(stops) == 1 and abs(inches(stops[0]) - 567 / 1440) < 0.01)
check('no RTF control word leaks into the text', '\\' not in plain)
finish()
PY

# The shipped target, with the test configuration's stand-in commands.
sed -i '/^target=/d' config.cfg && echo target=modern >> config.cfg
cat > rules.tex <<'EOF'
\documentclass{article}
\begin{document}
\begin{tabular}{|ll|}
\hline
Top & A \\
\hline\hline
Middle & B \\ \cline{2-2}
Bottom & C \\
\hline
\end{tabular}
\end{document}
EOF
e2e_run rules.log "quillet did not convert rules.tex" "$quillet" rules.tex
e2e_libreoffice rules.fodt

python3 - rules.fodt <<'PY' || status=1
import re, sys
from e2echeck import check, finish, untagged
xml = open(sys.argv[1], encoding='utf-8').read()

def borders(style):
    m = re.search(r'<style:style style:name="%s" style:family="table-cell">(.*?)</style:style>'
                  % re.escape(style), xml, re.S)
    found = dict(re.findall(r'fo:border-(top|bottom|left|right)="([^"]*)"', m.group(1) if m else ''))
    # A side is none, solid or double; LibreOffice writes the widths it chose.
    return tuple(next((k for k in ('double', 'solid') if k in found.get(side, '')), 'none')
                 for side in ('top', 'bottom', 'left', 'right'))

table = re.search(r'<table:table .*?</table:table>', xml, re.S)
rows = re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', table.group(0) if table else '', re.S)
got = [[(untagged(body).strip(), borders(style)) for style, body in
        re.findall(r'<table:table-cell table:style-name="([^"]+)"[^>]*>(.*?)</table:table-cell>', row, re.S)]
       for row in rows]
# (text, (top, bottom, left, right)) of every cell, row by row.
want = [[('Top', ('solid', 'none', 'solid', 'none')), ('A', ('solid', 'none', 'none', 'solid'))],
        [('Middle', ('double', 'none', 'solid', 'none')), ('B', ('double', 'none', 'none', 'solid'))],
        [('Bottom', ('none', 'solid', 'solid', 'none')), ('C', ('solid', 'solid', 'none', 'solid'))]]
texts = [[cell[0] for cell in row] for row in got]
check('modern: three rows, no empty one %s' % texts, texts == [[cell[0] for cell in row] for row in want])
for number, (row_got, row_want) in enumerate(zip(got, want), 1):
    check('modern: the rules of row %d %s' % (number, [cell[1] for cell in row_got]), row_got == row_want)
finish()
PY

{
  cat <<'EOF'
\documentclass{article}
\begin{document}
\begin{table}[h]
\centering
\begin{tabular}{lrr}
\toprule
 & \multicolumn{2}{c}{Measured} \\
\cmidrule(lr){2-3}
Sample & Mass & Volume \\
\midrule
\multirow{2}{*}{Alpha} & 10 & 20 \\
 & 11 & 21 \\
Beta & 12 & 22 \\
\bottomrule
\end{tabular}
\caption{Booktabs}
\end{table}

\noindent\begin{tabularx}{\textwidth}{|l|X|}
\hline
Key & A long explanation that wraps in the X column, which takes the rest of the line \\
\hline
\end{tabularx}

\begin{longtable}{lr}
\caption{Long}\label{long}\\
\toprule
Name & Value \\
\midrule
\endfirsthead
\toprule
Name & Value \\
\midrule
\endhead
\bottomrule
\endlastfoot
EOF
  for i in $(seq 1 70); do echo "Row$i & $((i * 3)) \\\\"; done
  printf '%s\n' '\end{longtable}' '\end{document}'
} > today.tex
e2e_run today.log "quillet did not convert today.tex" "$quillet" today.tex
e2e_libreoffice today.fodt
e2e_libreoffice today.pdf
pdftotext -layout today.pdf today.txt

python3 - today.fodt today.txt today.rtf <<'PY' || status=1
import re, sys
from e2echeck import check, finish, untagged
xml = open(sys.argv[1], encoding='utf-8').read()
pdf = open(sys.argv[2], encoding='utf-8').read()
rtf = open(sys.argv[3], encoding='latin-1').read()

def style(name, family):
    m = re.search(r'<style:style style:name="%s" style:family="%s"[^>]*>(.*?)</style:style>'
                  % (re.escape(name), family), xml, re.S)
    return m.group(1) if m else ''

def points(value):
    m = re.match(r'([0-9.]+)(pt|in|cm)', value or '')
    return float(m.group(1)) * {'pt': 1, 'in': 72, 'cm': 72 / 2.54}[m.group(2)] if m else 0.0

def attribute(name, text):
    m = re.search(r'%s="([^"]+)"' % name, text)
    return m.group(1) if m else ''

def cell_borders(attrs):
    props = style(attribute('table:style-name', attrs), 'table-cell')
    found = dict(re.findall(r'fo:border-(top|bottom|left|right)="([^"]*)"', props))
    whole = attribute('fo:border', props)
    if whole:
        found = dict.fromkeys(('top', 'bottom', 'left', 'right'), whole)
    return {side: points(v.split()[0]) if v != 'none' else 0.0 for side, v in found.items()}

tables = []
for t in re.finditer(r'<table:table table:name="[^"]+" table:style-name="([^"]+)"[^>]*>(.*?)</table:table>', xml, re.S):
    rows = []
    for row in re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', t.group(2), re.S):
        cells = []
        for c in re.finditer(r'<table:(covered-)?table-cell([^>]*?)(?:/>|>(.*?)</table:(?:covered-)?table-cell>)',
                             row, re.S):
            cells.append({'covered': bool(c.group(1)), 'attrs': c.group(2),
                          'text': ' '.join(untagged(c.group(3) or '').split()), 'borders': cell_borders(c.group(2))})
        rows.append(cells)
    tables.append((style(t.group(1), 'table'), rows, t.group(2)))
check('three tables', len(tables) == 3)

if len(tables) == 3:
    props, rows, _ = tables[0]
    texts = [[c['text'] for c in r] for r in rows]
    check('booktabs: centred by \\centering', 'table:align="center"' in props)
    head = rows[0][1] if len(rows[0]) > 1 else {}
    check('booktabs: the \\multicolumn heading is one cell over two columns %s' % texts[:1],
          head.get('text') == 'Measured' and 'table:number-columns-spanned="2"' in head.get('attrs', ''))
    top = rows[0][0]['borders'].get('top', 0)
    cmid = [c['borders'].get('top', 0) for c in rows[1]]
    mid = rows[2][0]['borders'].get('top', 0)
    bottom = rows[4][0]['borders'].get('bottom', 0) if len(rows) > 4 else 0
    check('booktabs: \\toprule and \\bottomrule heavier than \\midrule (%.2f, %.2f > %.2f)' % (top, bottom, mid),
          top > mid > 0 and bottom > mid)
    check('booktabs: the \\cmidrule{2-3} under the heading alone, thinner still %s' % cmid,
          len(cmid) == 3 and cmid[0] == 0 and 0 < cmid[1] < mid and 0 < cmid[2] < mid)
    alpha = rows[2][0]
    check('booktabs: the \\multirow cell spans two rows, the one below covered',
          alpha['text'] == 'Alpha' and 'table:number-rows-spanned="2"' in alpha['attrs'] and rows[3][0]['covered'])
    check('booktabs: every row has its cells %s' % texts,
          [t[1:] for t in texts] == [['Measured', ''], ['Mass', 'Volume'], ['10', '20'], ['11', '21'], ['12', '22']])

    props, rows, body = tables[1]
    layout = re.search(r'<style:page-layout-properties[^>]*fo:page-width="[^"]+"[^>]*>', xml)
    layout = layout.group(0) if layout else ''
    line = (points(attribute('fo:page-width', layout)) - points(attribute('fo:margin-left', layout))
            - points(attribute('fo:margin-right', layout)))
    table_width = points(attribute('style:width', props))
    check('tabularx: as wide as the page\'s text (%.1f pt of %.1f)' % (table_width, line),
          line > 0 and abs(table_width - line) < 2)
    columns = [points(attribute('style:column-width', style(c, 'table-column')))
               for c in re.findall(r'<table:table-column table:style-name="([^"]+)"', body)]
    check('tabularx: the X column takes the rest %s' % columns, len(columns) == 2 and columns[1] > 4 * columns[0])

    props, rows, body = tables[2]
    # The first cell also holds the label's number as hidden text.
    texts = [[re.sub(r'^\d+(?=Name)', '', c['text']) for c in r] for r in rows]
    check('longtable: its head is its first row %s' % texts[:1], texts[:1] == [['Name', 'Value']])
    check('longtable: the body\'s rows follow in order', [t[0] for t in texts[1:]] == ['Row%d' % i for i in range(1, 71)])
    check('longtable: the last foot\'s \\bottomrule is the last row\'s bottom border',
          rows[-1][0]['borders'].get('bottom', 0) > 0)
    pages = pdf.split('\f')
    check('longtable: over two pages', len(pages) >= 2 and 'Row1\n' not in pages[1] and 'Row70' in pages[1])
    check('longtable: its caption above it', re.search(r'Table 2: Long\s+Name\s+Value', pdf) is not None)
    definitions = re.findall(r'\\trowd [^\n]*', rtf)
    marked = [d for d in definitions if '\\trhdr' in d]
    check('longtable: its head row, alone, is the RTF\'s header row', len(marked) == 1 and
          'Name' in rtf.split(marked[0], 1)[1].split('\\row', 1)[0])
    repeated = '<table:table-header-rows>' in body or (len(pages) >= 2 and 'Name' in pages[1])
    print('note LibreOffice %s the header row on the second page' % ('repeats' if repeated else 'does not repeat'))
finish()
PY
exit $status
