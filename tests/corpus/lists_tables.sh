#!/usr/bin/env bash
# The lists and tables of real documents as LibreOffice reads them: the
# shared corpus and the shared papers (each copied to a scratch directory)
# are converted with quillet -k and the configuration beside QUILLET (the
# shipped one says target=modern), and LibreOffice turns every RTF file into
# a flat OpenDocument text in one call.  Then, per document:
#
# - every item of an itemize, enumerate or description list of the LaTeX
#   source whose first word LibreOffice shows at all must stand in a list
#   item (text:list-item) of the document: a list is a list, not paragraphs
#   that look like one;
# - no table cell may show a rule command (\hline, \toprule, \cmidrule, ...)
#   or a piece of a column specification (|c|, p{3cm}, @{}, >{...}) as text.
#
#   tests/corpus/lists_tables.sh QUILLET [CORPUS PAPERS]
#
# The folders are looked for as corpus.sh looks for the corpus ($QUILLET_CORPUS,
# $QUILLET_PAPERS, then beside the checkout); without either, or without
# LibreOffice or python3, the check is skipped (status 77).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
find_dir() {
  local d
  for d in "$@"; do
    if [ -n "$d" ] && [ -d "$d" ]; then (cd "$d" && pwd); return; fi
  done
}
corpus=$(find_dir "${2:-}" "${QUILLET_CORPUS:-}" "$root/../shared/corpus" "$root/../../shared/corpus")
papers=$(find_dir "${3:-}" "${QUILLET_PAPERS:-}" "$root/../shared/papers" "$root/../../shared/papers")
if [ -z "$corpus" ] && [ -z "$papers" ]; then
  echo "SKIP: neither the shared corpus nor the shared papers are there"
  exit 77
fi
command -v python3 > /dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
soffice=$(command -v soffice || command -v libreoffice || true)
[ -n "$soffice" ] || { echo "SKIP: LibreOffice is not installed"; exit 77; }
limit=${QUILLET_CORPUS_TIMEOUT:-60}

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-lists-tables.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/rtf" "$work/src" "$work/out" "$work/home"

# convert NAME DIR FILE: converts FILE in DIR to rtf/NAME.rtf; the LaTeX
# files of DIR are the document's source for the checks.
convert() {
  local name=$1 dir=$2 file=$3
  (cd "$dir" && timeout "$limit" "$quillet" -k -o "$work/rtf/$name.rtf" "$file" > "$work/rtf/$name.log" 2>&1 < /dev/null)
  echo $? > "$work/rtf/$name.status"
  mkdir -p "$work/src/$name"
  (cd "$dir" && find . -name '*.tex' -exec cp --parents {} "$work/src/$name"/ \;)
}

if [ -n "$corpus" ]; then
  mkdir -p "$work/corpus"
  cp "$corpus"/*.tex "$work/corpus"/
  for tex in "$work/corpus"/*.tex; do
    name=corpus-$(basename "$tex" .tex)
    (cd "$work/corpus" && timeout "$limit" "$quillet" -k -o "$work/rtf/$name.rtf" "$(basename "$tex")" \
       > "$work/rtf/$name.log" 2>&1 < /dev/null)
    echo $? > "$work/rtf/$name.status"
    mkdir -p "$work/src/$name"
    cp "$tex" "$work/src/$name"/
  done
fi
if [ -n "$papers" ]; then
  for paper in "$papers"/*/; do
    [ -f "$paper/MAIN" ] || continue
    name=paper-$(basename "$paper")
    cp -r "$paper" "$work/$name"
    main=$(head -n 1 "$paper/MAIN")
    convert "$name" "$work/$name/$(dirname "$main")" "$(basename "$main")"
  done
fi

ls "$work"/rtf/*.rtf > /dev/null 2>&1 || { echo "FAIL: no RTF file was written"; exit 1; }
HOME="$work/home" timeout 1200 "$soffice" "-env:UserInstallation=file://$work/profile" --headless \
  --norestore --convert-to fodt --outdir "$work/out" "$work"/rtf/*.rtf > "$work/soffice.log" 2>&1

python3 - "$work/src" "$work/out" "$work/rtf" <<'PY'
import glob, os, re, sys
src, out, rtf = sys.argv[1], sys.argv[2], sys.argv[3]

def body_of(tex):
    """The LaTeX with comments and verbatim-like blocks taken out."""
    tex = re.sub(r'(?<!\\)%.*', '', tex)
    return re.sub(r'\\begin\{(verbatim\*?|lstlisting|[LB]?Verbatim\*?|minted|comment|filecontents\*?)\}'
                  r'.*?\\end\s*\{\1\}', ' ', tex, flags=re.S)

def first_words(text):
    """The first five words of an item (three letters or more each; four at
    least), its own label, commands and formulas left out: enough that the
    words stand together nowhere else."""
    # The item's first paragraph (a later one is no list item), up to a
    # short verbatim delimiter (| of \MakeShortVerb), whose text the
    # converter does not read as verbatim.
    text = re.split(r'\n\s*\n|\\begin\{|\\par\b|\|', text)[0]
    text = re.sub(r'^\s*\[[^\]]*\]', ' ', text)
    text = re.sub(r'\\[A-Za-z@]+\*?(\[[^\]]*\])?(\{[^{}]*\})?', ' ', text)
    text = re.sub(r'\$[^$]*\$', ' ', text)
    words = re.findall(r'[A-Za-z]{3,}', text)
    return words[:5] if len(words) >= 4 else None

def item_phrases(tex, lost_lines):
    """The first words of the items of the lists of a LaTeX text: the items
    of itemize, enumerate and description.  An item on a line where the
    converter reported \\item outside any list is left out: the list's
    \\begin was lost before (in a construct the converter does not read),
    which the converter says, and which is no fault of lists."""
    phrases = []
    lost = 0
    for env in re.finditer(r'\\begin\{(itemize|enumerate|description)\}(.*?)\\end\{\1\}', tex, re.S):
        start = env.start(2)
        inner = env.group(2)
        # An inner list's items are found when its own environment is.
        inner = re.sub(r'\\begin\{(itemize|enumerate|description)\}.*?\\end\{\1\}',
                       lambda m: '\n' * m.group(0).count('\n'), inner, flags=re.S)
        for item in re.finditer(r'\\item\b', inner):
            line = tex.count('\n', 0, start + item.start()) + 1
            if line in lost_lines or line + 1 in lost_lines:
                lost += 1
                continue
            words = first_words(inner[item.end():item.end() + 300].split('\\item', 1)[0])
            if words:
                phrases.append(words)
    return phrases, lost

def plain(xml):
    """The text of some XML, its words separated by single blanks."""
    return ' '.join(re.findall(r'[A-Za-z]{3,}', re.sub(r'<[^>]+>', ' ', xml)))

def untag(xml):
    return re.sub(r'<[^>]+>', ' ', xml)

def hidden_free(xml):
    return re.sub(r'<text:span text:style-name="[^"]*"/>', '', xml)

rule_words = re.compile(r'\\?\b(hline|cline|toprule|midrule|bottomrule|cmidrule|addlinespace|specialrule|'
                        r'multicolumn|multirow|endfirsthead|endhead|endlastfoot|endfoot)\b')
# A specification's pieces: two columns or more with their rules (|l|c|),
# \multicolumn's arguments run together (2|c|), @{..}, >{..}, p{3cm},
# *{3}{..}.  A single |l| is no sign: it is short verbatim in a manual.
spec_bits = re.compile(r'((\|[lcrpmbX]){2,}\||\d\|[lcr]\||@\{|!\{|>\{|<\{|\b[pmb]\{\d|\*\{\d+\}\{)')

# Documents whose lists are lost before the list code sees them, for a
# reason the converter reports itself (under -k once per kind of warning,
# so the lines of the later ones are not known).
lost_upstream = {
    'corpus-lineno': 'lineno quotes commands between ~ marks as short verbatim, which the converter '
                     'does not read: ~\\output~ reads a definition and the \\begin of the list with it',
}

failures = []
rows = []
for fodt in sorted(glob.glob(os.path.join(out, '*.fodt'))):
    name = os.path.basename(fodt)[:-5]
    xml = open(fodt, encoding='utf-8', errors='replace').read()
    body = xml[xml.find('<office:body'):]
    log = open(os.path.join(rtf, name + '.log'), encoding='latin-1').read()
    lost_lines = set(int(n) for n in re.findall(r'command: item at line (\d+) not found', log))
    phrases, lost = [], 0
    for texfile in glob.glob(os.path.join(src, name, '**', '*.tex'), recursive=True):
        tex = body_of(open(texfile, encoding='latin-1').read())
        found, gone = item_phrases(tex, lost_lines)
        phrases += found
        lost += gone
    # The text of the paragraphs inside lists, and of the whole document.
    listed = ' \n '.join(plain(m.group(1)) for m in
                         re.finditer(r'<text:list-item>(.*?)</text:list-item>', body, re.S))
    shown = plain(body)
    seen = [p for p in phrases if ' '.join(p) in shown]
    outside = [' '.join(p) for p in seen if ' '.join(p) not in listed]
    if outside and name in lost_upstream:
        print('NOTE %s: items shown outside lists (%s): %s' % (name, lost_upstream[name], '; '.join(outside[:3])))
    elif outside:
        failures.append('%s: items shown outside lists: %s' % (name, '; '.join(outside[:6])))
    bad = []
    for cell in re.findall(r'<table:table-cell[^>]*>(.*?)</table:table-cell>', body, re.S):
        text = ' '.join(untag(cell).split())
        if rule_words.search(text) or spec_bits.search(text):
            bad.append(text[:60])
    if bad:
        failures.append('%s: table cells show LaTeX: %s' % (name, ' / '.join(bad[:5])))
    tables = body.count('<table:table ')
    rows.append((name, str(len(phrases)), str(len(seen)), str(len(outside)), str(lost), str(tables), str(len(bad))))

# A conversion that stopped (the table of corpus.sh says why) leaves a
# partial RTF, which LibreOffice may not open: it is listed, not checked.
for status_file in sorted(glob.glob(os.path.join(rtf, '*.status'))):
    name = os.path.basename(status_file)[:-7]
    status = open(status_file).read().strip()
    if status != '0':
        rows.append((name, 'stopped (status %s)' % status, '', '', '', '', ''))
    elif not os.path.exists(os.path.join(out, name + '.fodt')):
        failures.append('%s: LibreOffice did not open the RTF' % name)
rows.sort()

head = ('document', 'items', 'shown', 'outside lists', 'list lost before', 'tables', 'cells with LaTeX')
widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
fmt = '  '.join('%%-%ds' % w if i == 0 else '%%%ds' % w for i, w in enumerate(widths))
print(fmt % head)
for r in rows:
    print(fmt % r)
for f in failures:
    print('FAIL ' + f)
sys.exit(1 if failures else 0)
PY
