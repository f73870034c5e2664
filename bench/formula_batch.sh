#!/usr/bin/env bash
# Rendering formulas through a real LaTeX: a generated article with FORMULAS
# distinct formulas (default 350; in-line ones of four kinds, every seventh a
# display), converted with -M -j, against a floor made by hand in the same
# run:
#
#   floor          one LaTeX document of the same formulas, one page each,
#                  typeset by latex, turned into PostScript by dvips on a page
#                  cut to the top 2.5 inches (-T) and into one PBM bitmap per
#                  page by Ghostscript: the three programs' own time, one run
#                  of each, none of quillet's work (no cropping, no PNG).
#   -M -j          quillet with the cache off (--no-cache), every formula
#                  rendered.
#   first, cached  quillet with an empty cache of its own, twice: the first
#                  run renders and keeps every picture, the second finds them.
#
# Each is the best of REPEATS runs (default 3).  The RTF of the three quillet
# runs must be the same byte for byte.  With ONE_AT_A_TIME=1 the article is
# also converted with --no-batch (every formula a LaTeX run of its own: about
# a minute for 350), whose RTF must be the same too.  The configuration is the
# one beside quillet (the shipped config.cfg: target=modern, PNG pictures).
# Needs latex, dvips and gs (texlive-latex-base, ghostscript).
#
#   bench/formula_batch.sh [build/bin/quillet] [FORMULAS]
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
formulas=${2:-350}
repeats=${REPEATS:-3}
for tool in latex dvips gs; do
  command -v "$tool" > /dev/null || { echo "$tool not installed"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/
mkdir "$work/tmp" "$work/floor"
cd "$work"

# Formula k: one of four in-line kinds, every seventh a display.
formula() {
  awk -v n="$formulas" -v form="$1" 'BEGIN {
    for (k = 0; k < n; k++) {
      if (k % 4 == 0) f = "x_{" k "}^2 + y_{" k "}"
      else if (k % 4 == 1) f = "\\frac{a_{" k "}}{b+" k "}"
      else if (k % 4 == 2) f = "\\sqrt{" k "+z}"
      else f = "\\sum_{j=1}^{" k "} j^2"
      display = k % 7 == 3
      if (form == "article") {
        if (display) printf "Before display %d\n\\[ %s \\]\nand after it.\n", k, f
        else printf "Some words of running text before formula %d, $%s$, and after it.\n", k, f
        if (k % 10 == 9) print ""
      } else {
        print "\\thispagestyle{empty}"
        if (display) printf "\\[%s\\]\n", f
        else printf "\\setbox0=\\hbox{$%s$}\\box0\\par\n", f
        print "\\clearpage"
      }
    }
  }'
}
{
  printf '\\documentclass{article}\n\\begin{document}\n'
  formula article
  printf '\\end{document}\n'
} > article.tex
{
  printf '\\documentclass{article}\n\\begin{document}\n'
  formula pages
  printf '\\end{document}\n'
} > floor/pages.tex

now() { date +%s.%N; }
# The best of `repeats` runs of a command, in seconds; `before` runs first
# each time, untimed.
best() {
  local before=$1 start end t best=
  shift
  for _ in $(seq "$repeats"); do
    eval "$before"
    start=$(now)
    "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(now)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
    best=$(awk -v a="${best:-$t}" -v b="$t" 'BEGIN { print (b < a ? b : a) }')
  done
  echo "$best"
}

floor_run() {
  cd floor
  latex -interaction=batchmode pages.tex < /dev/null
  dvips -q -D 300 -T 8.27in,2.5in -o pages.ps pages.dvi
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r300 -sOutputFile=page-%d.pbm pages.ps < /dev/null
  cd ..
}
run_quillet() { TMPDIR=$work/tmp "$quillet" "$@"; }

floor=$(best 'rm -f floor/page-*.pbm' floor_run)
batch=$(best : run_quillet --no-cache -M -j -o batch.rtf article.tex)
export XDG_CACHE_HOME=$work/cache
first=$(best 'rm -rf "$XDG_CACHE_HOME"' run_quillet -M -j -o first.rtf article.tex)
cached=$(best : run_quillet -M -j -o cached.rtf article.tex)
unset XDG_CACHE_HOME

same=no
cmp -s batch.rtf first.rtf && cmp -s first.rtf cached.rtf && same=yes
target=$(sed -n 's/^target=//p' config.cfg | tail -n 1)
echo "$formulas distinct formulas (1 in 7 displayed), -M -j, target=${target:-classic}, $(nproc) cores, best of $repeats:"
awk -v f="$floor" -v b="$batch" -v c1="$first" -v c2="$cached" 'BEGIN {
  printf "  floor: latex + dvips -T + gs, one run each   %7.3f s\n", f
  printf "  quillet -M -j --no-cache                      %7.3f s   %5.2f x the floor\n", b, b / f
  printf "  quillet -M -j, empty cache                    %7.3f s\n", c1
  printf "  quillet -M -j, second run from the cache      %7.3f s   %5.1f x faster than the first\n", c2, c1 / c2
}'
echo "  the RTF files are the same byte for byte: $same"
if [ "${ONE_AT_A_TIME:-0}" = 1 ]; then
  repeats=1
  one=$(best : run_quillet --no-cache --no-batch -M -o one.rtf article.tex)
  alike=no
  cmp -s one.rtf batch.rtf && alike=yes
  echo "  one at a time (--no-batch)                    $(printf '%7.3f' "$one") s; the same RTF: $alike"
  [ "$alike" = yes ]
fi
echo "  left in TMPDIR: $(ls -A tmp | wc -l) files"
[ "$same" = yes ]
