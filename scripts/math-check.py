#!/usr/bin/env python3
"""Formula by formula: what LibreOffice makes of quillet's equations, beside
what it makes of pandoc's (texmath's) equations of the same formulas.

    scripts/math-check.py [--driver build-tests/bin/math_rtf_driver] [--quillet build/bin/quillet]
                          [--show N] [FORMULAS.json ...]

The formulas are JSON lists of {"doc", "kind", "tex"} (default: the two
files of /work/shared/formulas).  Each goes into a paragraph of its own that
begins with the marker [Fn]:
  - through the math reader and writer alone (math_rtf_driver, the tests'
    build) into one RTF, or with --quillet through quillet itself from one
    LaTeX document;
  - through `pandoc -s doc.tex -o doc.docx` from the same LaTeX document.
LibreOffice (headless, a private profile per run) turns both into flat ODT,
and the formula objects are read back: their StarMath text (the annotation)
and whether StarMath could parse it (an error leaves an empty <mrow/> in the
object's MathML).  Then, for every formula that both made into objects, the
structures are counted (fractions, scripts and limits, roots, large
operators, delimiters, matrices and stacks) and compared.

Prints the figures, then the formulas that differ (the first N of each kind
with --show N).  Exit status 0; this is a measurement, not a test.
"""
import argparse
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict

DEFAULT_FORMULAS = ['/work/shared/formulas/corpus.json', '/work/shared/formulas/papers.json']


def latex_document(formulas):
    """The formulas as one LaTeX document, a paragraph each after its marker."""
    lines = ['\\documentclass{article}', '\\usepackage{amsmath}', '\\usepackage{amssymb}',
             '\\begin{document}', '']
    for n, f in enumerate(formulas, 1):
        kind, tex = f['kind'], f['tex']
        if kind == 'inline':
            lines.append('[F%d] $%s$' % (n, tex))
        elif kind == 'display':
            lines += ['[F%d]' % n, '\\[', tex, '\\]']
        else:
            lines += ['[F%d]' % n, '\\begin{%s}' % kind, tex, '\\end{%s}' % kind]
        lines.append('')
    lines.append('\\end{document}')
    return '\n'.join(lines) + '\n'


def driver_input(formulas):
    return ''.join('@@ %s\n%s\n' % (f['kind'], f['tex']) for f in formulas)


def to_fodt(path, work):
    """LibreOffice's flat ODT of `path`, made with a profile of its own."""
    profile = tempfile.mkdtemp(prefix='lo-', dir=work)
    subprocess.run(['soffice', '-env:UserInstallation=file://' + profile, '--headless', '--norestore',
                    '--convert-to', 'fodt', '--outdir', work, path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900,
                   env=dict(os.environ, HOME=profile))
    out = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + '.fodt')
    return open(out, encoding='utf-8').read() if os.path.exists(out) else ''


PARAGRAPH = re.compile(r'<text:(?:p|h)\b[^>]*?(?:/>|>.*?</text:(?:p|h)>)', re.S)
OBJECT = re.compile(r'<draw:object>(.*?)</draw:object>', re.S)
ANNOTATION = re.compile(r'<annotation encoding="StarMath 5.0">(.*?)</annotation>', re.S)
MARKER = re.compile(r'\[F(\d+)\]')


def objects_by_formula(fodt):
    """{n: [(starmath, parsed_ok), ...]} and {n: paragraph text} for each marker."""
    body = fodt[fodt.find('<office:body>'):]
    found, text = defaultdict(list), {}
    current = None
    for para in PARAGRAPH.findall(body):
        plain = html.unescape(re.sub(r'<[^>]+>', '', OBJECT.sub('', para)))
        m = MARKER.search(plain)
        if m:
            current = int(m.group(1))
            text[current] = plain
        if current is None:
            continue
        for obj in OBJECT.findall(para):
            ann = ANNOTATION.search(obj)
            starmath = html.unescape(ann.group(1)) if ann else ''
            found[current].append((starmath, '<mrow/>' not in obj))
    return found, text


# StarMath words by the structure they stand for.
STRUCTURES = {
    'fraction': {'over', 'frac'},
    'script': {'^', '_', 'rsub', 'rsup', 'lsub', 'lsup', 'csub', 'csup', 'from', 'to', 'sub', 'sup'},
    'root': {'sqrt', 'nroot'},
    'operator': {'sum', 'prod', 'coprod', 'int', 'iint', 'iiint', 'lint', 'llint', 'lllint', 'oper',
                 'intersection', 'union'},
    'delimiter': {'left'},
    'matrix': {'matrix', 'stack'},
}


def tokens(starmath):
    # Quoted text is one token; braces and brackets stand apart.
    return re.findall(r'"[^"]*"|[{}()\[\]]|[^\s{}()\[\]]+', starmath)


def structure(objects):
    """The structures of the objects' StarMath, counted.  Brackets that
    StarMath pairs itself ("( a )") count as delimiters as "left ( a right )"
    does: texmath writes every pair of brackets as a delimiter, quillet only
    those that must stretch or carry scripts."""
    counts = Counter()
    for starmath, _ in objects:
        after_left = False
        for tok in tokens(starmath):
            for kind, words in STRUCTURES.items():
                if tok in words:
                    counts[kind] += 1
            if tok in ('(', '[') and not after_left:
                counts['delimiter'] += 1
            after_left = tok == 'left'
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--driver', default='build-tests/bin/math_rtf_driver')
    parser.add_argument('--quillet', help='convert through quillet (its config.cfg) instead of the driver')
    parser.add_argument('--show', type=int, default=10)
    parser.add_argument('--keep', help='keep the work files in this folder')
    parser.add_argument('files', nargs='*', default=DEFAULT_FORMULAS)
    args = parser.parse_args()
    if shutil.which('soffice') is None:
        print('LibreOffice (soffice) is not installed: nothing measured')
        return 0

    formulas = []
    for name in args.files:
        formulas += json.load(open(name, encoding='utf-8'))
    work = args.keep or tempfile.mkdtemp(prefix='math-check-')
    os.makedirs(work, exist_ok=True)
    tex = os.path.join(work, 'formulas.tex')
    open(tex, 'w', encoding='utf-8').write(latex_document(formulas))

    rtf = os.path.join(work, 'formulas.rtf')
    if args.quillet:
        quillet = os.path.abspath(args.quillet)
        subprocess.run([quillet, '-k', '-C', 'UTF-8', '-o', rtf, tex], cwd=work,
                       stdout=open(os.path.join(work, 'quillet.log'), 'w'), stderr=subprocess.STDOUT)
    else:
        with open(rtf, 'w', encoding='utf-8') as out:
            subprocess.run([os.path.abspath(args.driver)], input=driver_input(formulas), text=True,
                           stdout=out, check=True)
    docx = os.path.join(work, 'pandoc.docx')
    pandoc_ok = shutil.which('pandoc') is not None and subprocess.run(
        ['pandoc', '-s', tex, '-o', docx], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    ours, our_text = objects_by_formula(to_fodt(rtf, work))
    theirs, _ = objects_by_formula(to_fodt(docx, work)) if pandoc_ok else ({}, {})

    total = len(formulas)
    made = [n for n in range(1, total + 1) if ours.get(n)]
    parsed = [n for n in made if all(ok for _, ok in ours[n])]
    not_read = [n for n in range(1, total + 1) if 'NOT READ' in our_text.get(n, '')]
    their_made = [n for n in range(1, total + 1) if theirs.get(n)]
    their_parsed = [n for n in their_made if all(ok for _, ok in theirs[n])]
    both = [n for n in made if n in theirs and theirs[n]]
    agree, differ = [], defaultdict(list)
    rows_apart = []
    for n in both:
        a, b = structure(ours[n]), structure(theirs[n])
        # A display of rows is a paragraph a row here, texmath's one matrix:
        # the rest of the structure is compared.
        if len(ours[n]) > 1 and len(theirs[n]) == 1 and theirs[n][0][0].startswith('matrix') and b['matrix']:
            b['matrix'] -= 1
            rows_apart.append(n)
        a, b = +a, +b
        if a == b:
            agree.append(n)
        else:
            kinds = sorted(k for k in set(a) | set(b) if a[k] != b[k])
            differ[','.join(kinds)].append(n)

    def pct(part, whole):
        return '%d of %d (%.1f %%)' % (part, whole, 100.0 * part / whole if whole else 0)

    print('formulas:                               %d' % total)
    print('quillet: formula objects                %s' % pct(len(made), total))
    print('quillet: objects StarMath parses whole  %s' % pct(len(parsed), total))
    if not args.quillet:
        print('quillet: not read (written otherwise)   %d' % len(not_read))
    if pandoc_ok:
        print('pandoc:  formula objects                %s' % pct(len(their_made), total))
        print('pandoc:  objects StarMath parses whole  %s' % pct(len(their_parsed), total))
        print('both made objects:                      %d' % len(both))
        print('same structure:                         %s' % pct(len(agree), len(both)))
        print('  (rows as paragraphs of their own, texmath\'s as a matrix: %d)' % len(rows_apart))
    for reason in sorted(not_read and ['not read']):
        print('\nnot read (%d):' % len(not_read))
        for n in not_read[:args.show]:
            print('  F%d %s' % (n, our_text[n].split('NOT READ:', 1)[1].strip()))
    broken = [n for n in made if n not in parsed]
    if broken:
        print('\nStarMath could not parse all of quillet\'s objects (%d):' % len(broken))
        for n in broken[:args.show]:
            print('  F%d %r\n      %s' % (n, formulas[n - 1]['tex'][:120], ' || '.join(s for s, _ in ours[n])[:300]))
    for kinds, ns in sorted(differ.items(), key=lambda kv: -len(kv[1])):
        print('\ndifferent %s (%d):' % (kinds, len(ns)))
        for n in ns[:args.show]:
            print('  F%d %r' % (n, formulas[n - 1]['tex'][:120]))
            print('      quillet: %s' % ' || '.join(s for s, _ in ours[n])[:300])
            print('      pandoc:  %s' % ' || '.join(s for s, _ in theirs[n])[:300])
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
