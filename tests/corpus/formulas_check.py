#!/usr/bin/env python3
"""Counts the formulas of converted documents against the formula objects
that LibreOffice made of them (see formulas.sh).

    formulas_check.py DOCS OUT

DOCS holds each NAME.tex with quillet's NAME.rtf, NAME.log and NAME.status;
OUT holds LibreOffice's NAME.fodt.  For each document:

  formulas  the formulas of its body, found in the source: $..$, $$..$$,
            \\(..\\), \\[..\\] and the math environments, outside comments,
            \\verb, verbatim-like environments and figures (which quillet
            skips whole); for a run that stopped, those before the line its
            last message names;
  other     those written as a picture or as text, each named by quillet's
            warning "formula at line N: ... not understood";
  zones     the math zones of the RTF ({\\mmath groups; a display of rows has
            one or more a row);
  objects   LibreOffice's formula objects, and how many StarMath parsed
            whole (an error leaves an empty <mrow/> in the object).

The share of formulas that became objects is (formulas - other) / formulas,
counted where every zone became an object.  Exit status 1 when that share
is under 95 %, or when a zone is no object or no object that parses.
"""
import os
import re
import sys

MATH_ENVIRONMENTS = {'equation', 'equation*', 'align', 'align*', 'gather', 'gather*', 'multline',
                     'multline*', 'flalign', 'flalign*', 'eqnarray', 'eqnarray*', 'displaymath', 'math',
                     'alignat', 'alignat*'}
SKIPPED = {'verbatim', 'verbatim*', 'Verbatim', 'Verbatim*', 'BVerbatim', 'LVerbatim', 'lstlisting',
           'minted', 'comment', 'filecontents', 'filecontents*', 'figure', 'figure*', 'macrocode',
           'macrocode*', 'alltt'}


def formula_lines(tex):
    """The line of every formula of the document's body."""
    start = tex.find('\\begin{document}')
    if start < 0:
        return []
    lines = []
    i = start + len('\\begin{document}')
    line = tex.count('\n', 0, i) + 1
    n = len(tex)

    def advance(to):
        nonlocal i, line
        line += tex.count('\n', i, to)
        i = to

    while i < n:
        c = tex[i]
        if c == '%':
            j = tex.find('\n', i)
            advance(n if j < 0 else j)
            continue
        if c == '\\':
            m = re.match(r'\\(begin|end)\s*\{([^}]*)\}', tex[i:])
            if m and m.group(1) == 'begin' and m.group(2) in SKIPPED:
                end = tex.find('\\end{%s}' % m.group(2), i)
                advance(n if end < 0 else end + len(m.group(2)) + 6)
                continue
            if m and m.group(1) == 'begin' and m.group(2) in MATH_ENVIRONMENTS:
                lines.append(line)
                end = tex.find('\\end{%s}' % m.group(2), i)
                advance(n if end < 0 else end + len(m.group(2)) + 6)
                continue
            if m and m.group(1) == 'end' and m.group(2) == 'document':
                break
            m = re.match(r'\\verb\*?([^a-zA-Z\s*])', tex[i:])
            if m:
                end = tex.find(m.group(1), i + m.end())
                advance(n if end < 0 else end + 1)
                continue
            if tex.startswith('\\(', i) or tex.startswith('\\[', i):
                close = '\\)' if tex[i + 1] == '(' else '\\]'
                lines.append(line)
                end = tex.find(close, i + 2)
                advance(n if end < 0 else end + 2)
                continue
            advance(i + 2)
            continue
        if c == '$':
            marker = '$$' if tex.startswith('$$', i) else '$'
            lines.append(line)
            j = i + len(marker)
            while j < n and not tex.startswith(marker, j):
                j += 2 if tex[j] == '\\' else 1
            advance(min(n, j + len(marker)))
            continue
        advance(i + 1)
    return lines


def stop_line(status, log):
    """The line a run stopped at: none for a run that finished."""
    if status == 0:
        return None
    found = re.findall(r'line(?:number)?:? (\d+)', log)
    return int(found[-1]) if found else 0


def objects(fodt):
    found = re.findall(r'<draw:object>(.*?)</draw:object>', fodt, re.S)
    maths = [o for o in found if 'StarMath 5.0' in o]
    return len(maths), sum(1 for o in maths if '<mrow/>' not in o)


def main():
    docs, out = sys.argv[1], sys.argv[2]
    total = reached_total = other_total = 0
    bad = []
    print('%-32s %6s %8s %6s %6s %8s %7s' % ('document', 'status', 'formulas', 'other', 'zones', 'objects', 'parsed'))
    for name in sorted(f[:-4] for f in os.listdir(docs) if f.endswith('.tex')):
        base = os.path.join(docs, name)
        tex = open(base + '.tex', encoding='latin-1').read()
        log = open(base + '.log', encoding='latin-1').read() if os.path.exists(base + '.log') else ''
        status = int(open(base + '.status').read().strip() or 1)
        stop = stop_line(status, log)
        lines = [ln for ln in formula_lines(tex) if stop is None or ln <= stop]
        other = len([m for m in re.findall(r'formula at line (\d+): .* not understood', log)
                     if stop is None or int(m) <= stop])
        rtf = open(base + '.rtf', encoding='latin-1').read() if os.path.exists(base + '.rtf') else ''
        zones = rtf.count('{\\mmath')
        fodt_name = os.path.join(out, name + '.fodt')
        fodt = open(fodt_name, encoding='utf-8').read() if os.path.exists(fodt_name) else ''
        made, parsed = objects(fodt)
        if zones != made or made != parsed:
            bad.append(name)
        total += len(lines)
        other_total += min(other, len(lines))
        reached_total += 1
        if lines or zones:
            print('%-32s %6d %8d %6d %6d %8d %7d' % (name, status, len(lines), other, zones, made, parsed))
    share = 100.0 * (total - other_total) / total if total else 100.0
    print('formulas that became formula objects: %d of %d (%.1f %%)' % (total - other_total, total, share))
    for name in bad:
        print('FAIL %s: not every math zone of the RTF is a formula object that StarMath parses' % name)
    if share < 95.0:
        print('FAIL: under 95 %')
    return 1 if bad or share < 95.0 else 0


if __name__ == '__main__':
    sys.exit(main())
