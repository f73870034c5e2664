#!/usr/bin/env bash
# Converts a document with tables and a tabbing block and opens the RTF in
# LibreOffice (headless), which turns it into an OpenDocument text; the
# checks read that document's XML, so they see what a word processor made
# of the RTF: real table rows with each cell in its column, the widths of
# the columns, the borders of the '|' marks, a centred table, a last row
# written without \\, and tab stops from tabbing with the killed line gone.
# Then a ruled table under target=modern, as flat OpenDocument: the \hline
# and \cline rules are top and bottom borders of exactly the cells below or
# above them (a double line for \hline\hline), beside the | borders.
# Usage: tables.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when LibreOffice or python3 is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need soffice python3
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
exit $status
