#!/usr/bin/env bash
# The real papers, theses and notes of the shared set (../shared/papers
# beside the checkout, or the folder that QUILLET_PAPERS names; skipped when
# there is none, or without LibreOffice or python3), each converted as a
# user converts it: a scratch copy, from the folder of its MAIN file, with
# -k and the configuration beside quillet (the shipped one, target=modern).
# LibreOffice opens every RTF in one call and saves it as OpenDocument, and
# the checks read that document, as a reader sees it:
#   - every figure whose file is there is shown: a placeholder
#     "[figure: name]" stands only for a name that no file answers (with
#     pdfLaTeX's endings, beside the main file or in its \graphicspath);
#   - every citation is resolved: a key reported unknown is not in the .bbl
#     beside the main file (or, without one, in the .bib files), so LaTeX
#     would not find it either;
#   - the reference list has all its entries: one bookmark _BibN an entry of
#     the .bbl beside the document (or, without one, of BibTeX's list);
#   - a document that asks for a table of contents has one that LibreOffice
#     takes for its own index, with entries.
# A document that stops with a message (status 1 or 255) is listed with the
# reason and fails the check: its RTF is cut short.
#   tests/corpus/papers.sh QUILLET
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
limit=${QUILLET_CORPUS_TIMEOUT:-120}

dir=
for d in "${QUILLET_PAPERS:-}" "$root/../shared/papers" "$root/../../shared/papers"; do
  if [ -n "$d" ] && [ -d "$d" ]; then dir=$(cd "$d" && pwd); break; fi
done
[ -n "$dir" ] || { echo "SKIP: no shared papers (set QUILLET_PAPERS, or place them at ../shared/papers)"; exit 77; }
command -v python3 > /dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
soffice=$(command -v soffice || command -v libreoffice || true)
[ -n "$soffice" ] || { echo "SKIP: LibreOffice is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-papers.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs" "$work/out" "$work/home"
rtfs=()
for paper in "$dir"/*/; do
  name=$(basename "$paper")
  [ -f "$paper/MAIN" ] || continue
  cp -r "$paper" "$work/docs/$name"
  main=$(tr -d '\n' < "$paper/MAIN")
  folder=$work/docs/$name/$(dirname "$main")
  file=$(basename "$main")
  (cd "$folder" && timeout "$limit" "$quillet" -k "$file" > "$work/out/$name.log" 2>&1 < /dev/null
   echo $? > "$work/out/$name.status")
  rtf=$folder/${file%.*}.rtf
  if [ -f "$rtf" ]; then
    cp "$rtf" "$work/out/$name.rtf"
    rtfs+=("$work/out/$name.rtf")
  fi
done
if [ ${#rtfs[@]} -gt 0 ]; then
  HOME="$work/home" timeout 1800 "$soffice" "-env:UserInstallation=file://$work/profile" --headless \
    --norestore --convert-to odt --outdir "$work/out" "${rtfs[@]}" > "$work/soffice.log" 2>&1
fi

python3 - "$dir" "$work/docs" "$work/out" <<'PY'
import glob, os, re, sys, zipfile
source, docs, out = sys.argv[1:4]
ENDINGS = ['.pdf', '.png', '.jpg', '.mps', '.jpeg', '.jbig2', '.jb2', '.PDF', '.PNG', '.JPG', '.JPEG',
           '.JBIG2', '.JB2', '.eps', '.EPS', '.ps', '']

def sources(folder):
    """The text of every .tex file of a document, comments taken out."""
    texts = []
    for path in glob.glob(os.path.join(folder, '**', '*.tex'), recursive=True):
        text = open(path, encoding='latin-1').read()
        texts.append(re.sub(r'(?<!\\)%.*', '', text))
    return '\n'.join(texts)

def graphics_folders(text):
    folders = ['']
    for m in re.finditer(r'\\graphicspath\s*\{((?:\{[^{}]*\})+)\}', text):
        folders += re.findall(r'\{([^{}]*)\}', m.group(1))
    return folders

failures, rows = [], []
for paper in sorted(os.listdir(docs)):
    root = os.path.join(docs, paper)
    main = open(os.path.join(root, 'MAIN')).read().strip()
    folder = os.path.join(root, os.path.dirname(main))
    job = os.path.splitext(os.path.basename(main))[0]
    status = int(open(os.path.join(out, paper + '.status')).read().strip() or 0)
    log = open(os.path.join(out, paper + '.log'), encoding='utf-8', errors='replace').read()
    problems = []
    if status != 0:
        m = re.search(r'ERROR:\s*(.*(?:\n(?!Program aborted).*)?)', log)
        problems.append('stopped with status %d: %s' % (status, ' '.join(m.group(1).split())[:80] if m else '?'))
    odt_path = os.path.join(out, paper + '.odt')
    if not os.path.exists(odt_path):
        problems.append('LibreOffice made no document')
        failures.append('%s: %s' % (paper, '; '.join(problems)))
        rows.append((paper, str(status), '-', '-', '-', '-'))
        continue
    odt = zipfile.ZipFile(odt_path)
    content = odt.read('content.xml').decode('utf-8')
    text = re.sub(r'<[^>]+>', '', content).replace('\xa0', ' ')
    tex = sources(folder)

    # Figures: a placeholder only where no file answers the name.
    pictures = content.count('<draw:image')
    shown_missing = []
    for name in sorted(set(re.findall(r'\[figure: ([^\]]*)\]', text))):
        for sub in graphics_folders(tex):
            if any(os.path.isfile(os.path.join(folder, sub, name + e)) for e in ENDINGS):
                shown_missing.append(name)
                break
    if shown_missing:
        problems.append('figures there but not shown: ' + ', '.join(shown_missing))

    # Citations: an unknown key is in none of the lists LaTeX would read:
    # the .bbl beside the main file, or without one (BibTeX is run) the .bib
    # files.
    job_bbl = os.path.join(folder, job + '.bbl')
    lists = [job_bbl] if os.path.exists(job_bbl) else glob.glob(os.path.join(root, '**', '*.bib'), recursive=True)
    bib_text = ''.join(open(path, encoding='latin-1').read() for path in lists)
    unknown = sorted(set(re.findall(r'citation (\S+) at line \d+ of .*?: no \\bibitem', log)))
    findable = [k for k in unknown if re.search(r'(\\bibitem(\[[^\]]*\])?\{|@\w+\s*\{\s*)' + re.escape(k) + r'[,}]',
                                                 bib_text)]
    if findable:
        problems.append('citations of keys the bibliography has, shown as ?: ' + ', '.join(findable[:5]))

    # The reference list: an entry an item of the .bbl beside the document.
    entries = len(set(re.findall(r'text:name="(_Bib\d+)"', content)))
    bbl = os.path.join(folder, job + '.bbl')
    cited = re.search(r'\\(cite|citep|citet|nocite)\b', tex) is not None
    if os.path.exists(bbl):
        items = len(re.findall(r'\\bibitem\b', open(bbl, encoding='latin-1').read()))
        if entries != items:
            problems.append('reference list: %d of the %d entries of %s.bbl' % (entries, items, job))
    elif cited and re.search(r'\\bibliography\{', tex) and entries == 0:
        problems.append('no reference list from the .bib files')

    # The table of contents.
    toc = '-'
    if re.search(r'\\tableofcontents', tex):
        m = re.search(r'<text:table-of-content .*?<text:index-body>(.*?)</text:index-body>', content, re.S)
        lines = len(re.findall(r'<text:p ', m.group(1))) if m else 0
        toc = str(lines)
        if lines == 0:
            problems.append('no table of contents that LibreOffice knows, with entries')

    rows.append((paper, str(status), str(pictures), str(len(unknown)), str(entries), toc))
    if problems:
        failures.append('%s: %s' % (paper, '; '.join(problems)))

head = ('document', 'status', 'pictures', 'unknown keys', 'entries', 'toc lines')
widths = [max(len(r[i]) for r in rows + [head]) for i in range(6)]
fmt = '  '.join('%%-%ds' % w if i == 0 else '%%%ds' % w for i, w in enumerate(widths))
print(fmt % head)
for r in rows:
    print(fmt % r)
for f in failures:
    print('FAIL ' + f)
sys.exit(1 if failures else 0)
PY
