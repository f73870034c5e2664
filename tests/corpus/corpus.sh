#!/usr/bin/env bash
# Converts every LaTeX document of a folder with quillet -k, all in a scratch
# copy, then opens all the RTF files in LibreOffice (headless, in one call)
# and prints a table: document, exit status, warnings, whether LibreOffice
# read it as a document, how much of its running text it shows, and the
# reason of any stop.
#
#   tests/corpus/corpus.sh QUILLET DIR     (DIR "shared": the shared corpus)
#
# The shared corpus is looked for in $QUILLET_CORPUS, then beside the
# checkout (../shared/corpus, ../../shared/corpus); without it the check is
# skipped (status 77), as it is without LibreOffice or python3.
#
# Fails on a crash, a sanitizer report, a hang (more than $QUILLET_CORPUS_TIMEOUT
# seconds, default 60, for one document), an RTF that LibreOffice cannot open
# or shows as RTF code, or one that shows less than half of the document's
# running text.  The configuration beside QUILLET is used (the shipped one
# says target=modern, whose pictures LibreOffice reads).  A run that stops with a message (status 1 or 255) is listed
# but is not a failure: the table says why it stopped.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
dir=$2
limit=${QUILLET_CORPUS_TIMEOUT:-60}
# The options of every run; -k unless QUILLET_CORPUS_OPTIONS says otherwise
# (an empty value: the exact rules alone, to compare).
options=${QUILLET_CORPUS_OPTIONS--k}

if [ "$dir" = shared ]; then
  dir=
  for d in "${QUILLET_CORPUS:-}" "$root/../shared/corpus" "$root/../../shared/corpus"; do
    if [ -n "$d" ] && [ -d "$d" ]; then dir=$(cd "$d" && pwd); break; fi
  done
  if [ -z "$dir" ]; then
    echo "SKIP: no shared corpus (set QUILLET_CORPUS, or place it at ../shared/corpus beside the checkout)"
    exit 77
  fi
fi
command -v python3 > /dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
soffice=$(command -v soffice || command -v libreoffice || true)

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-corpus.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs" "$work/out" "$work/home"
cp "$dir"/*.tex "$work/docs"/
cd "$work/docs" || exit 1

fail=0
for tex in *.tex; do
  doc=${tex%.tex}
  # shellcheck disable=SC2086
  timeout "$limit" "$quillet" $options "$tex" > "$doc.log" 2> "$doc.err" < /dev/null
  echo $? > "$doc.status"
done

# Opens the RTF files named in a folder with LibreOffice and writes their
# text to $work/out.  One call for all files keeps LibreOffice's start-up to
# once; a private profile keeps a user's LibreOffice out of it.
open_in_office() {
  ls "$1"/*.rtf > /dev/null 2>&1 || return 0
  HOME="$work/home" timeout 900 "$soffice" "-env:UserInstallation=file://$work/profile" --headless \
    --norestore --convert-to txt:Text --outdir "$work/out" "$1"/*.rtf >> "$work/soffice.log" 2>&1
}

[ -n "$soffice" ] && open_in_office "$work/docs"

python3 - "$work/docs" "$work/out" "${soffice:+yes}" "$limit" <<'PY' || fail=1
import glob, os, re, sys
docs, out, have_office, limit = sys.argv[1], sys.argv[2], sys.argv[3] == 'yes', sys.argv[4]

def body_words(tex):
    """Words of the running text: the body without comments, verbatim-like
    blocks, control words and their braced arguments' names."""
    text = open(tex, encoding='latin-1').read()
    m = re.search(r'\\begin\{document\}(.*?)(\\end\{document\}|$)', text, re.S)
    body = m.group(1) if m else text
    body = re.sub(r'(?<!\\)%.*', '', body)
    body = re.sub(r'\\begin\{(verbatim\*?|lstlisting|[LB]?Verbatim\*?|minted|comment)\}.*?'
                  r'\\end\s*\{\1\}', ' ', body, flags=re.S)
    body = re.sub(r'\\(verb|Verb)\*?(.).*?\2', ' ', body)
    # Commands with one-word arguments (\label{x}, \begin{itemize},
    # \setcounter{page}{4}) name things; they are no running text.
    body = re.sub(r'\\[A-Za-z@]+\*?\s*(\[[^\]]*\]\s*)*(\{[^{}\s]*\}\s*)+', ' ', body)
    body = re.sub(r'\\[A-Za-z@]+', ' ', body)
    words = set()
    for w in re.split(r'[^A-Za-z]+', body):
        if len(w) >= 6:
            words.add(w)
    return words

failures = []
rows = []
for tex in sorted(glob.glob(os.path.join(docs, '*.tex'))):
    doc = os.path.basename(tex)[:-4]
    base = os.path.join(docs, doc)
    status = int(open(base + '.status').read().strip() or 0)
    log = open(base + '.log', encoding='latin-1').read()
    err = open(base + '.err', encoding='latin-1').read()
    m = re.search(r'^Warnings: (\d+)', log, re.M)
    warnings = m.group(1) if m else '0'
    reason = ''
    m = re.search(r'ERROR:\s*(.*(?:\n(?!Program aborted).*)?)', log)
    if m:
        reason = ' '.join(m.group(1).split())[:70]
    problems = []
    if status == 124:
        problems.append('hang: more than %s s' % limit)
    elif status not in (0, 1, 255):
        problems.append('crash: status %d' % status)
    if re.search(r'AddressSanitizer|LeakSanitizer|runtime error:', err):
        problems.append('sanitizer report')
    opens = shown = '-'
    if have_office and os.path.exists(base + '.rtf'):
        txt = os.path.join(out, doc + '.txt')
        if not os.path.exists(txt) or os.path.getsize(txt) == 0:
            problems.append('LibreOffice did not open the RTF')
            opens = 'no'
        else:
            text = open(txt, encoding='utf-8', errors='replace').read()
            if re.search(r'rtf1|fonttbl|stylesheet', text):
                problems.append('LibreOffice shows RTF code')
                opens = 'code'
            else:
                opens = 'yes'
            # The share of the body's words (of six letters or more) that
            # LibreOffice shows; a body of fewer than 20 such words has too
            # little running text to measure.
            words = body_words(tex)
            found = set(re.split(r'[^A-Za-z]+', text))
            share = len([w for w in words if w in found]) / max(len(words), 1)
            if len(words) >= 20:
                shown = '%d%%' % round(100 * share)
                if share < 0.5:
                    problems.append('only %s of the running text shown' % shown)
    rows.append((doc, str(status), warnings, opens, shown, reason))
    if problems:
        failures.append('%s: %s' % (doc, '; '.join(problems)))

widths = [max(len(r[i]) for r in rows + [('document', 'status', 'warnings', 'opens', 'text', '')])
          for i in range(5)]
head = ('document', 'status', 'warnings', 'opens', 'text', 'reason of a stop')
fmt = '%-{}s  %{}s  %{}s  %-{}s  %{}s  %s'.format(*widths)
print(fmt % head)
for r in rows:
    print(fmt % r)
finished = len([r for r in rows if r[1] == '0'])
print('\n%d of %d documents finish with status 0' % (finished, len(rows)))
if not have_office:
    print('LibreOffice is not installed: the RTF files were not opened')
for f in failures:
    print('FAIL ' + f)
sys.exit(1 if failures else 0)
PY
[ -n "$soffice" ] || [ "$fail" -ne 0 ] || exit 77
exit $fail
