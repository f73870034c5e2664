#!/usr/bin/env bash
# Every document of the shared corpus and of the shared papers finishes with
# the shipped configuration (the config.cfg beside QUILLET), converted as it
# is and with -M -j (every formula typeset by LaTeX, in one batch), and every
# RTF that a run leaves opens in LibreOffice as a document.
#
#   tests/corpus/finish.sh QUILLET
#
# A run "finishes" when it ends by itself within $QUILLET_FINISH_TIMEOUT
# seconds (default 600) with status 0, 1 or 255 ($QUILLET_FINISH_OPTIONS
# names other option sets, separated by commas: ",-M -j" by default): a stop with a message is
# listed, a crash, a sanitizer report or a hang fails.  The folders are
# looked for in $QUILLET_CORPUS and $QUILLET_PAPERS, then beside the checkout
# (../shared, ../../shared); the test is skipped (77) when neither is there,
# or without LibreOffice, latex or python3.  The conversions run side by
# side ($QUILLET_FINISH_JOBS at once, default one per core up to 8), each in a copy of its
# document's folder; LibreOffice opens the RTF files in as many batches.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
limit=${QUILLET_FINISH_TIMEOUT:-600}
# The option sets, separated by commas: none, and -M -j.
IFS=, read -r -a option_sets <<< "${QUILLET_FINISH_OPTIONS:-,-M -j}"
[ ${#option_sets[@]} -gt 0 ] || option_sets=("")
jobs=${QUILLET_FINISH_JOBS:-$(n=$(nproc); echo $((n < 8 ? n : 8)))}

find_dir() {  # find_dir VARIABLE-VALUE NAME
  local d
  for d in "$1" "$root/../shared/$2" "$root/../../shared/$2"; do
    if [ -n "$d" ] && [ -d "$d" ]; then (cd "$d" && pwd); return; fi
  done
}
corpus=$(find_dir "${QUILLET_CORPUS:-}" corpus)
papers=$(find_dir "${QUILLET_PAPERS:-}" papers)
if [ -z "$corpus" ] && [ -z "$papers" ]; then echo "SKIP: no shared corpus or papers"; exit 77; fi
for tool in python3 latex dvips gs; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
soffice=$(command -v soffice || command -v libreoffice || true)
[ -n "$soffice" ] || { echo "SKIP: LibreOffice is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-finish.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
# $QUILLET_FINISH_KEEP set: the scratch folder stays, for a look at the files.
[ -n "${QUILLET_FINISH_KEEP:-}" ] && echo "scratch folder: $work" || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runs" "$work/tmp"

# One line per run: a name, the folder to copy, the main file in it, the options.
{
  if [ -n "$corpus" ]; then
    for tex in "$corpus"/*.tex; do
      name=corpus-$(basename "$tex" .tex)
      for options in "${option_sets[@]}"; do
        printf '%s\t%s\t%s\t%s\n' "$name$(tr -d ' ' <<< "$options")" "$corpus" "$(basename "$tex")" "$options"
      done
    done
  fi
  if [ -n "$papers" ]; then
    for dir in "$papers"/*/; do
      [ -f "$dir/MAIN" ] || continue
      name=paper-$(basename "$dir")
      main=$(head -n 1 "$dir/MAIN")
      for options in "${option_sets[@]}"; do
        printf '%s\t%s\t%s\t%s\n' "$name$(tr -d ' ' <<< "$options")" "${dir%/}" "$main" "$options"
      done
    done
  fi
} > "$work/runs.tsv"

# One run: a copy of the folder, quillet in the main file's folder.
convert() {
  local name=$1 dir=$2 main=$3 options=$4 run=$work/runs/$1
  mkdir -p "$run/doc"
  cp -r "$dir"/. "$run/doc"/
  local sub
  sub=$(dirname "$main")
  local file
  file=$(basename "$main")
  local stem=${file%.*}
  # shellcheck disable=SC2086
  (cd "$run/doc/$sub" && TMPDIR=$work/tmp timeout "$limit" "$quillet" $options -o "$run/$name.rtf" "$file" \
    > "$run/log" 2> "$run/err" < /dev/null; echo $? > "$run/status")
  : "$stem"
}
export -f convert
export work limit quillet
tr '\t' '\036' < "$work/runs.tsv" | xargs -d '\n' -P "$jobs" -I{} bash -c \
  'IFS=$'"'"'\036'"'"' read -r a b c d <<< "{}"; convert "$a" "$b" "$c" "$d"'

# LibreOffice opens the RTF files in $jobs batches side by side, each with a
# profile of its own ($QUILLET_FINISH_OFFICE=no leaves that out: the
# sanitizer build's run, whose RTF bytes the plain build's run opens).
office=${QUILLET_FINISH_OFFICE:-yes}
mkdir -p "$work/out"
if [ "$office" != no ]; then
  ls "$work"/runs/*/*.rtf > "$work/rtfs.txt" 2> /dev/null
  split -n "l/$jobs" "$work/rtfs.txt" "$work/batch."
  for batch in "$work"/batch.*; do
    [ -s "$batch" ] || continue
    (HOME=$work/home-${batch##*.} timeout 1800 "$soffice" "-env:UserInstallation=file://$work/profile-${batch##*.}" \
      --headless --norestore --convert-to txt:Text --outdir "$work/out" $(cat "$batch") \
      > "$work/soffice-${batch##*.}.log" 2>&1) &
  done
  wait
fi

python3 - "$work" "$limit" "$office" <<'PY'
import os, re, sys
work, limit, office = sys.argv[1], sys.argv[2], sys.argv[3] != 'no'
rows, failures = [], []
for line in open(os.path.join(work, 'runs.tsv')):
    name = line.split('\t')[0]
    run = os.path.join(work, 'runs', name)
    status = int((open(os.path.join(run, 'status')).read().strip() or '0'))
    log = open(os.path.join(run, 'log'), encoding='latin-1').read()
    err = open(os.path.join(run, 'err'), encoding='latin-1').read()
    m = re.search(r'ERROR:\s*(.*)', log)
    reason = m.group(1).strip()[:60] if m else ''
    problems = []
    if status == 124:
        problems.append('hang: more than %s s' % limit)
    elif status not in (0, 1, 255):
        problems.append('crash: status %d' % status)
    if re.search(r'AddressSanitizer|LeakSanitizer|runtime error:', err):
        problems.append('sanitizer report')
    opens = '-'
    if office and os.path.exists(os.path.join(run, name + '.rtf')):
        txt = os.path.join(work, 'out', name + '.txt')
        if not os.path.exists(txt) or os.path.getsize(txt) == 0:
            opens = 'no'
            problems.append('LibreOffice did not open the RTF')
        elif re.search(r'\\rtf1|fonttbl|stylesheet', open(txt, encoding='utf-8', errors='replace').read()):
            opens = 'code'
            problems.append('LibreOffice shows RTF code')
        else:
            opens = 'yes'
    rows.append((name, str(status), opens, reason))
    if problems:
        failures.append('%s: %s' % (name, '; '.join(problems)))
w = max(len(r[0]) for r in rows)
print('%-*s  status  opens  reason of a stop' % (w, 'run'))
for r in rows:
    print('%-*s  %6s  %5s  %s' % (w, r[0], r[1], r[2], r[3]))
print('\n%d runs, %d with status 0' % (len(rows), len([r for r in rows if r[1] == '0'])))
for f in failures:
    print('FAIL ' + f)
sys.exit(1 if failures else 0)
PY
