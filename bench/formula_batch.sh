#!/usr/bin/env bash
# Rendering formulas through a real LaTeX: a generated article with FORMULAS
# in-line formulas (default 300), of which a third are distinct (each comes
# three times), converted with -M three ways, each timed once:
#
#   one at a time  every formula rendered with its own LaTeX and bitmap run.
#                  quillet renders a repeated formula once, so this run takes
#                  a copy of the article in which every occurrence is written
#                  differently (trailing blanks inside the formula, which TeX
#                  ignores): the work of rendering each one, same pictures.
#   with the cache the article itself: each distinct formula rendered once.
#   with -j        the article in one batch: one LaTeX run, one bitmap run.
#
# The three RTF files must be the same byte for byte; the script says so.
# The configuration is the one beside quillet (the shipped config.cfg says
# target=modern: PNG pictures).
# Needs latex, dvips and gs (texlive-latex-base, ghostscript).
#
#   bench/formula_batch.sh [build/bin/quillet] [FORMULAS]
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
formulas=${2:-300}
distinct=$((formulas / 3))
for tool in latex dvips gs; do
  command -v "$tool" > /dev/null || { echo "$tool not installed"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/
mkdir "$work/tmp"
cd "$work"

# Formula k of the article is distinct formula (k * 37) mod DISTINCT, so
# that repeats lie far apart; with BLANKS, occurrence r of a distinct formula
# carries r trailing blanks.
generate() {
  awk -v n="$formulas" -v d="$distinct" -v blanks="$1" 'BEGIN {
    print "\\documentclass{article}\n\\begin{document}"
    for (k = 0; k < n; k++) {
      i = (k * 37) % d
      if (i % 4 == 0) f = "x_{" i "}^2 + y_{" i "}"
      else if (i % 4 == 1) f = "\\frac{a_{" i "}}{b+" i "}"
      else if (i % 4 == 2) f = "\\sqrt{" i "+z}"
      else f = "\\sum_{j=1}^{" i "} j^2"
      pad = ""
      if (blanks) { for (r = 0; r < seen[i]; r++) pad = pad " " }
      seen[i]++
      printf "Some words of running text before formula %d, $%s%s$, and after it.\n", k, f, pad
      if (k % 10 == 9) print ""
    }
    print "\\end{document}"
  }'
}
generate 0 > article.tex
generate 1 > each.tex

seconds() {
  local start end
  start=$(date +%s.%N)
  TMPDIR=$work/tmp "$quillet" "$@" > /dev/null 2>&1 || { echo "quillet $* failed"; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}
# The shipped config.cfg asks for the batch: --no-batch renders one at a time.
one=$(seconds -M --no-batch -o each.rtf each.tex)
cache=$(seconds -M --no-batch -o cache.rtf article.tex)
batch=$(seconds -M -j -o batch.rtf article.tex)

same=no
cmp -s each.rtf cache.rtf && cmp -s cache.rtf batch.rtf && same=yes
target=$(sed -n 's/^target=//p' config.cfg | tail -n 1)
echo "$formulas in-line formulas, $distinct distinct, rendered with -M (target=${target:-classic}):"
awk -v o="$one" -v c="$cache" -v b="$batch" -v n="$formulas" -v d="$distinct" 'BEGIN {
  printf "  one at a time   %8.2f s   (%d LaTeX runs)\n", o, n
  printf "  with the cache  %8.2f s   (%d LaTeX runs)   %5.1f x faster\n", c, d, o / c
  printf "  with -j         %8.2f s   (1 LaTeX run)     %5.1f x faster\n", b, o / b
}'
echo "  the three RTF files are the same byte for byte: $same"
echo "  left in TMPDIR: $(ls -A tmp | wc -l) files"
[ "$same" = yes ]
