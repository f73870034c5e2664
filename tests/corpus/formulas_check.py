#!/usr/bin/env python3
"""How the formulas of the corpus open in LibreOffice (see formulas.sh).

    formulas_check.py FORMULAS.json EXPECTED.fodt DOCS OUT

DOCS holds each converted NAME.rtf, NAME.status and NAME.trace (the lines
"Formula at line N written as ..." of the same run's -D trace: every formula
the converter's formula writer met, and what it wrote: an equation of K math
zones, a picture, its source text, spaces, or nothing, left to the text
form), OUT LibreOffice's NAME.fodt of each RTF.  FORMULAS.json lists the
formulas of the corpus documents ({"doc", "kind", "tex"}: those that LaTeX
typesets alone, in document order), and EXPECTED.fodt is LibreOffice's
reading of them one by one, each after its marker [Fn], as the math reader
and writer alone write them: the StarMath text each formula's objects
should have.

For each document whose RTF LibreOffice opens (a run that stops leaves an
RTF cut short, which it does not open, formulas or not):
  - every math zone of the RTF must be a formula object whose StarMath
    parses whole (an error leaves an empty <mrow/>): else the check fails;
  - met: the formulas read from their source (as equations, pictures or
    source text; those left to the text form and those of spaces alone are
    no formulas to the writer) and of these the equations, which became
    the objects;
  - listed: the formulas of FORMULAS.json in the document (but those of
    spaces alone), and of these those found among its objects with their
    expected StarMath (each object counted once).
Prints a line a document and both shares; exit status 1 only when a zone is
no good object.
"""
import html
import json
import os
import re
import sys
from collections import Counter, defaultdict

PARAGRAPH = re.compile(r'<text:(?:p|h)\b[^>]*?(?:/>|>.*?</text:(?:p|h)>)', re.S)
OBJECT = re.compile(r'<draw:object>(.*?)</draw:object>', re.S)
ANNOTATION = re.compile(r'<annotation encoding="StarMath 5.0">(.*?)</annotation>', re.S)


def maths(fodt):
    """The objects of an ODT in order: (StarMath without blanks, parsed whole)."""
    found = []
    for obj in OBJECT.findall(fodt):
        ann = ANNOTATION.search(obj)
        if ann:
            found.append((re.sub(r'\s+', '', html.unescape(ann.group(1))), '<mrow/>' not in obj))
    return found


def expected_by_formula(fodt):
    """{n: [StarMath of each object of formula n]} from the markers [Fn];
    None for a formula of spaces alone, which is written as those spaces."""
    body = fodt[fodt.find('<office:body>'):]
    found, current = defaultdict(list), None
    for para in PARAGRAPH.findall(body):
        text = html.unescape(re.sub(r'<[^>]+>', '', OBJECT.sub('', para)))
        m = re.search(r'\[F(\d+)\]', text)
        if m:
            current = int(m.group(1))
            if 'SPACES' in text:
                found[current] = None
                continue
        if current is not None and found[current] is not None:
            found[current] += [s for s, _ in maths(para)]
    return found


def main():
    formulas = json.load(open(sys.argv[1], encoding='utf-8'))
    expected = expected_by_formula(open(sys.argv[2], encoding='utf-8').read())
    docs, out = sys.argv[3], sys.argv[4]
    by_doc = defaultdict(list)
    for n, f in enumerate(formulas, 1):
        by_doc[os.path.splitext(f['doc'])[0]].append(n)
    met_total = equations_total = listed_total = found_total = 0
    bad, closed = [], []
    print('%-20s %6s %6s %9s %6s %7s %6s %6s' %
          ('document', 'status', 'met', 'equations', 'zones', 'objects', 'listed', 'found'))
    for name in sorted(set(by_doc) | {f[:-4] for f in os.listdir(docs) if f.endswith('.rtf')}):
        base = os.path.join(docs, name)
        status = int(open(base + '.status').read().strip() or 1) if os.path.exists(base + '.status') else -1
        trace = open(base + '.trace', encoding='latin-1').read() if os.path.exists(base + '.trace') else ''
        written = re.findall(r'^Formula at line \d+ (.*)$', trace, re.M)
        met = [w for w in written if w not in ('left to the text form', 'written as spaces')]
        equations = [w for w in met if w.startswith('written as an equation')]
        rtf = open(base + '.rtf', encoding='latin-1').read() if os.path.exists(base + '.rtf') else ''
        zones = rtf.count('{\\mmath')
        fodt_name = os.path.join(out, name + '.fodt')
        listed = [n for n in by_doc.get(name, []) if expected.get(n, []) is not None]
        if not listed and not written:
            continue
        if not os.path.exists(fodt_name):
            closed.append((name, len(met), len(listed)))
            print('%-20s %6d %6d %9s %6d %7s %6d %6s' % (name, status, len(met), '-', zones, '-', len(listed), '-'))
            continue
        objects = maths(open(fodt_name, encoding='utf-8').read())
        if len(objects) != zones or not all(ok for _, ok in objects):
            bad.append(name)
        left = Counter(s for s, _ in objects)
        found = 0
        for n in listed:
            want = Counter(expected.get(n) or [])
            if want and all(left[s] >= k for s, k in want.items()):
                left.subtract(want)
                found += 1
        met_total += len(met)
        equations_total += len(equations)
        listed_total += len(listed)
        found_total += found
        print('%-20s %6d %6d %9d %6d %7d %6d %6d' % (name, status, len(met), len(equations), zones,
                                                    sum(1 for _, ok in objects if ok), len(listed), found))

    def share(part, whole):
        return '%d of %d (%.1f %%)' % (part, whole, 100.0 * part / whole if whole else 100.0)

    print('formulas met that became formula objects:       %s' % share(equations_total, met_total))
    print('formulas listed found as the objects they are:  %s' % share(found_total, listed_total))
    for name, met, listed in closed:
        print('not opened: %s (the run stopped; %d formulas met, %d listed)' % (name, met, listed))
    for name in bad:
        print('FAIL %s: not every math zone of the RTF is a formula object that StarMath parses' % name)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
