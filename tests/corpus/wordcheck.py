#!/usr/bin/env python3
"""The word-level check over real documents: are the words that pdflatex
typesets found in what LibreOffice shows of quillet's RTF?

For every document of the shared corpus (TeX Live manuals) and of the shared
papers, all copied to a scratch folder first:

- the reference: the text of pdflatex's PDF (the papers bring theirs as
  REFERENCE.txt; a corpus document is typeset here, twice, and its text kept
  in the cache folder so that the next run need not typeset it again; a
  document of which pdflatex makes no PDF is skipped);
- the output: quillet -k with the configuration beside it (the shipped one
  says target=modern), the RTF turned into PDF by LibreOffice (several at a
  time, each with a profile of its own), and that PDF's text;

both through `pdftotext -enc UTF-8`.  Words are compared as a multiset after
folding case, ligatures, accents typeset apart from their letter, and the
hyphenation at line ends: recall is the share of the reference's words found
in the output, precision the share of the output's words found in the
reference.  The table shows both per document, then their means.

    wordcheck.py QUILLET [--cache DIR] [--jobs N] [--only PATTERN] [--show N] [--min-recall R]
                 [--min-precision P] [--low L] [--max-low-share S]

Fails (status 1) when a mean falls below its minimum, or more than the share
S of the documents has recall or precision below L; skipped (status 77) when
pdflatex, LibreOffice, pdftotext or the shared documents are missing.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Accents that a font without accented letters typesets apart from their
# letter (OT1's ´e): dropped, so that the word stays whole.
SPACING_ACCENTS = dict.fromkeys(map(ord, '\u00b4\u0060\u00a8\u02c6\u02dc\u00b8\u02c7\u02d8\u02d9\u02da\u02dd\u02db\u00af'))


def words(text):
    """The multiset of the words of a text as pdftotext gives it."""
    text = text.translate(SPACING_ACCENTS)
    # A word broken at a line end: "exam-" and "ple" on the next line.
    text = re.sub(r'(\w)-\n\s*([a-z])', r'\1\2', text)
    text = unicodedata.normalize('NFKD', text)
    text = ''.join(c for c in text if unicodedata.category(c) != 'Mn')
    return collections.Counter(re.findall(r'\w+', text.casefold()))


def shares(reference, output):
    common = sum((reference & output).values())
    ref_total, out_total = sum(reference.values()), sum(output.values())
    recall = common / ref_total if ref_total else 1.0
    precision = common / out_total if out_total else (1.0 if not ref_total else 0.0)
    return recall, precision


def find_dir(env, name):
    for d in (os.environ.get(env, ''), os.path.join(ROOT, '..', 'shared', name),
              os.path.join(ROOT, '..', '..', 'shared', name)):
        if d and os.path.isdir(d):
            return os.path.abspath(d)
    return None


def run(cmd, cwd, timeout):
    try:
        return subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return 'timeout'


def pdf_text(pdf):
    out = subprocess.run(['pdftotext', '-enc', 'UTF-8', pdf, '-'], stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=120)
    return out.stdout.decode('utf-8', 'replace') if out.returncode == 0 else None


class Document:
    def __init__(self, group, name, folder, main):
        self.group, self.name, self.folder, self.main = group, name, folder, main
        self.reference = None      # the reference text, or None: skipped
        self.note = ''
        self.rtf = None
        self.output = None


def corpus_documents(corpus):
    docs = []
    for f in sorted(os.listdir(corpus)):
        if f.endswith('.tex'):
            docs.append(Document('corpus', f[:-4], corpus, f))
    return docs


def paper_documents(papers):
    docs = []
    for d in sorted(os.listdir(papers)):
        folder = os.path.join(papers, d)
        if not os.path.isfile(os.path.join(folder, 'MAIN')):
            continue
        main = open(os.path.join(folder, 'MAIN'), encoding='utf-8').read().strip()
        doc = Document('papers', d, folder, main)
        ref = os.path.join(folder, 'REFERENCE.txt')
        if os.path.isfile(ref):
            doc.reference = open(ref, encoding='utf-8', errors='replace').read()
        else:
            doc.note = 'no REFERENCE.txt'
        docs.append(doc)
    return docs


def typeset_reference(doc, scratch, cache):
    """pdflatex twice on a scratch copy of a corpus document; the text is
    cached under the hash of the source."""
    source = open(os.path.join(doc.folder, doc.main), 'rb').read()
    key = '%s-%s' % (doc.name, hashlib.sha256(source).hexdigest()[:16])
    cached = os.path.join(cache, key + '.txt')
    skipped = os.path.join(cache, key + '.none')
    if os.path.isfile(cached):
        doc.reference = open(cached, encoding='utf-8').read()
        return
    if os.path.isfile(skipped):
        doc.note = 'pdflatex makes no PDF'
        return
    work = os.path.join(scratch, 'pdflatex', doc.name)
    os.makedirs(work)
    shutil.copy(os.path.join(doc.folder, doc.main), work)
    for _ in range(2):
        status = run(['pdflatex', '-interaction=nonstopmode', doc.main], work, 300)
    pdf = os.path.join(work, doc.main[:-4] + '.pdf')
    text = pdf_text(pdf) if os.path.isfile(pdf) else None
    if text is None:
        open(skipped, 'w').close()
        doc.note = 'pdflatex makes no PDF'
        return
    with open(cached, 'w', encoding='utf-8') as f:
        f.write(text)
    doc.reference = text
    if status != 0:
        doc.note = 'pdflatex errors'


def convert(doc, quillet, scratch, options):
    work = os.path.join(scratch, 'convert', doc.group, doc.name)
    shutil.copytree(doc.folder, work)
    main = os.path.join(work, doc.main)
    status = run([quillet] + options + [os.path.basename(main)], os.path.dirname(main), 300)
    rtf = main[:-4] + '.rtf' if main.endswith('.tex') else main + '.rtf'
    if status not in (0, 1, 255) or not os.path.isfile(rtf):
        doc.note = 'quillet status %s' % status
        return
    if status != 0:
        doc.note = 'quillet status %s' % status
    doc.rtf = rtf


def office_text(doc, soffice, profiles, home):
    profile = profiles.get()
    try:
        outdir = os.path.dirname(doc.rtf)
        run([soffice, '-env:UserInstallation=file://' + profile, '--headless', '--norestore',
             '--convert-to', 'pdf', '--outdir', outdir, doc.rtf], outdir, 600)
    finally:
        profiles.put(profile)
    pdf = doc.rtf[:-4] + '.pdf'
    doc.output = pdf_text(pdf) if os.path.isfile(pdf) else None
    if doc.output is None:
        doc.note = (doc.note + '; ' if doc.note else '') + 'LibreOffice makes no PDF'


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    p.add_argument('quillet')
    p.add_argument('--cache', default=os.path.join(tempfile.gettempdir(), 'quillet-wordcheck-cache'))
    p.add_argument('--jobs', type=int, default=4)
    p.add_argument('--options', default='-k', help='the options of every quillet run')
    p.add_argument('--min-recall', type=float, default=0.0)
    p.add_argument('--min-precision', type=float, default=0.0)
    p.add_argument('--low', type=float, default=0.8)
    p.add_argument('--max-low-share', type=float, default=1.0)
    p.add_argument('--only', help='compare only the documents whose name matches this pattern')
    p.add_argument('--show', type=int, default=0, metavar='N',
                   help='print the N most frequent missing and extra words of each document')
    args = p.parse_args()

    soffice = shutil.which('soffice') or shutil.which('libreoffice')
    for tool, path in (('pdflatex', shutil.which('pdflatex')), ('LibreOffice', soffice),
                       ('pdftotext', shutil.which('pdftotext'))):
        if not path:
            print('SKIP: %s is not installed' % tool)
            return 77
    corpus, papers = find_dir('QUILLET_CORPUS', 'corpus'), find_dir('QUILLET_PAPERS', 'papers')
    if not corpus and not papers:
        print('SKIP: no shared corpus nor papers (set QUILLET_CORPUS and QUILLET_PAPERS)')
        return 77
    quillet = os.path.abspath(args.quillet)
    options = args.options.split()
    os.makedirs(args.cache, exist_ok=True)

    docs = (corpus_documents(corpus) if corpus else []) + (paper_documents(papers) if papers else [])
    if args.only:
        docs = [d for d in docs if re.search(args.only, d.name)]
    scratch = tempfile.mkdtemp(prefix='quillet-wordcheck.')
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            list(pool.map(lambda d: typeset_reference(d, scratch, args.cache),
                          [d for d in docs if d.group == 'corpus']))
            compared = [d for d in docs if d.reference is not None]
            list(pool.map(lambda d: convert(d, quillet, scratch, options), compared))
            profiles = queue.Queue()
            for i in range(args.jobs):
                profiles.put(os.path.join(scratch, 'profile-%d' % i))
            home = os.path.join(scratch, 'home')
            os.makedirs(home)
            os.environ['HOME'] = home
            list(pool.map(lambda d: office_text(d, soffice, profiles, home), [d for d in compared if d.rtf]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    print('%-7s %-34s %8s %8s %7s %9s  %s' % ('set', 'document', 'ref', 'out', 'recall', 'precision', 'note'))
    rows = []
    for d in docs:
        if d.reference is None:
            print('%-7s %-34s %8s %8s %7s %9s  skipped: %s' % (d.group, d.name[:34], '-', '-', '-', '-', d.note))
            continue
        ref = words(d.reference)
        out = words(d.output or '')
        recall, precision = shares(ref, out)
        rows.append((recall, precision))
        print('%-7s %-34s %8d %8d %7.3f %9.3f  %s' % (d.group, d.name[:34], sum(ref.values()),
                                                       sum(out.values()), recall, precision, d.note))
        if args.show:
            for label, diff in (('missing', ref - out), ('extra', out - ref)):
                print('    %s: %s' % (label, ' '.join('%s×%d' % wc for wc in diff.most_common(args.show))))
    if not rows:
        print('SKIP: no document could be compared')
        return 77
    mean_recall = sum(r for r, _ in rows) / len(rows)
    mean_precision = sum(p for _, p in rows) / len(rows)
    low = sum(1 for r, p in rows if r < args.low or p < args.low)
    print('\n%d documents compared: mean recall %.3f, mean precision %.3f; %d below %.2f (%.0f%%)'
          % (len(rows), mean_recall, mean_precision, low, args.low, 100.0 * low / len(rows)))
    failed = []
    if mean_recall < args.min_recall:
        failed.append('mean recall %.3f below %.3f' % (mean_recall, args.min_recall))
    if mean_precision < args.min_precision:
        failed.append('mean precision %.3f below %.3f' % (mean_precision, args.min_precision))
    if low > args.max_low_share * len(rows):
        failed.append('%d documents below %.2f, more than %.0f%%' % (low, args.low, 100 * args.max_low_share))
    for f in failed:
        print('FAIL: ' + f)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
