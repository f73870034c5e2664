#!/usr/bin/env bash
# What the document's own macros cost: a generated body of running text in
# which one word in fifty is a call of one of three macros (one with an
# argument, one without, one with delimited parameters), against the same
# text with every call written out as LaTeX would expand it.  Both convert to
# the same RTF (checked).  Converted with the config.cfg beside quillet (the
# shipped one says target=modern, under which macros are expanded), turn
# about, RUNS times each (default 5); prints the median seconds of each and
# how much longer the text with the calls takes.
#
#   bench/macro_calls.sh [build/bin/quillet] [SIZE_MB]     (default 20 MB)
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
size=${2:-20}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/ 2>/dev/null || true
cd "$work"

# Writes calls.tex and written.tex: the same words, every fiftieth a call of
# \pkg{word}, \etal{} or \pair(word,x) in the first, its expansion in the second.
awk -v target=$((size * 1000000)) 'BEGIN {
  srand(7);
  n = split("the of and a to in is was that for it with as his on be at by had not are but from or have an they which one you were her all she there would their we him been has when who will more no if out so", w, " ");
  head = "\\documentclass{article}\n";
  print head "\\newcommand{\\pkg}[1]{\\textbf{#1}}\n\\newcommand\\etal{et al.}\n\\def\\pair(#1,#2){#1 and #2}\n\\begin{document}" > "calls.tex";
  print head "\\begin{document}" > "written.tex";
  bytes = 0; col = 0; count = 0;
  while (bytes < target) {
    word = w[int(rand() * n) + 1];
    call = word; out = word;
    if (++count % 50 == 0) {
      k = count / 50 % 3;
      if (k == 0) { call = "\\pkg{" word "}"; out = "\\textbf{" word "}" }
      else if (k == 1) { call = "\\etal{} " word; out = "et al.{} " word }
      else { call = "\\pair(" word ",x)"; out = word " and x" }
    }
    sep = col > 72 ? "\n" : (col ? " " : "");
    if (col > 72) col = 0;
    printf "%s%s", sep, call > "calls.tex";
    printf "%s%s", sep, out > "written.tex";
    col += length(call) + 1; bytes += length(call) + 1;
    if (count % 400 == 0) { print "\n" > "calls.tex"; print "\n" > "written.tex"; col = 0 }
  }
  print "\n\\end{document}" > "calls.tex";
  print "\n\\end{document}" > "written.tex";
}'

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for ((i = 0; i < runs; i++)); do
  seconds "$quillet" -o calls.rtf calls.tex >> calls.times
  seconds "$quillet" -o written.rtf written.tex >> written.times
done
same=no
cmp -s calls.rtf written.rtf && same=yes
calls=$(median < calls.times) written=$(median < written.times)
printf '%d MB of running text, one word in fifty a macro call (median of %d runs):\n' "$size" "$runs"
printf '  with the calls        %6.3f s\n  written out           %6.3f s\n' "$calls" "$written"
printf '  the calls cost        %6.1f %%\n' "$(echo "($calls / $written - 1) * 100" | bc -l)"
printf '  the two RTF files are the same byte for byte: %s\n' "$same"
