#!/usr/bin/env bash
# Throughput and peak memory of quillet on a body-heavy document: paragraphs
# of ordinary words with quotes, dashes, groups and comments, about SIZE_MB
# megabytes of LaTeX.  Prints MB/s and the peak resident size against the
# budget of three times input plus output.
#
#   bench/body_throughput.sh [build/bin/quillet] [SIZE_MB]
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
size_mb=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/ 2>/dev/null || true
cd "$work"

awk -v target=$((size_mb * 1000000)) 'BEGIN {
  srand(1);
  split("the of and a to in is was that for it with as his on be at by had not are but from or have an they which one you were her all she there would their we him been has when who will more no if out so said what up", w, " ");
  n = length(w); bytes = 0;
  print "\\begin{document}";
  while (bytes < target) {
    line = "";
    for (i = 0; i < 12; i++) line = line w[int(rand() * n) + 1] " ";
    r = int(rand() * 8);
    if (r == 0) line = line "``quoted'"'"''"'"' words --- dashes";
    if (r == 1) line = line "{grouped text} % a comment";
    if (r == 2) line = line "\n";
    print line; bytes += length(line) + 1;
  }
  print "\\end{document}";
}' > body.tex

in_bytes=$(stat -c %s body.tex)
start=$(date +%s.%N)
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "%M %U %S" -o rss.txt "$quillet" -o body.rtf body.tex > console.txt
else
  "$quillet" -o body.rtf body.tex > console.txt
fi
end=$(date +%s.%N)
out_bytes=$(stat -c %s body.rtf)
awk -v s="$start" -v e="$end" -v b="$in_bytes" 'BEGIN { printf "input %.1f MB in %.3f s: %.0f MB/s\n", b / 1e6, e - s, b / 1e6 / (e - s) }'
if [ -f rss.txt ]; then
  read -r kb user sys < rss.txt
  awk -v kb="$kb" -v u="$user" -v s="$sys" -v i="$in_bytes" -v o="$out_bytes" \
    'BEGIN { printf "cpu %.2f s user + %.2f s system\npeak memory %.1f MB; budget 3 x (input + output) = %.1f MB\n", u, s, kb / 1024, 3 * (i + o) / 1048576 }'
fi
