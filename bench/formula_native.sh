#!/usr/bin/env bash
# What writing formulas as native equations costs beside writing them as
# text, per byte of formula source.  A generated article holds FORMULAS
# formulas (default 20000) of the usual mix: letters and scripts, fractions,
# roots, sums with limits, Greek, functions, \left..\right, a matrix and an
# aligned display now and then, between sentences of running text.  In one
# run, turn about (RUNS times each, default 5, the median counted):
#
#   native   the article with config.cfg saying formulas=native
#   text     the same article with formulas=text, the classic text form
#   none     the article with every formula taken out, its text kept
#
# The cost of the formulas is a conversion's time less that of "none"; the
# script prints it per formula byte for both forms and their ratio
# (native / text).  The configuration is the one beside quillet, with its
# formulas line set; no formula is rendered (no -m, -M).
#
#   bench/formula_native.sh [build/bin/quillet] [FORMULAS]
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
formulas=${2:-20000}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for form in native text none; do
  mkdir "$form"
  cp "$(dirname "$quillet")"/*.cfg "$form"/
  sed -i '/^formulas=/d' "$form/config.cfg"
  echo "formulas=${form/none/text}" >> "$form/config.cfg"
done

# FORMULAS formulas, each from one of twelve patterns with its numbers
# varied; with NONE every formula is left out (its delimiters too).
generate() {
  awk -v n="$formulas" -v none="$1" 'BEGIN {
    print "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}"
    for (k = 0; k < n; k++) {
      i = k % 97
      p = k % 12
      if (p == 0) f = "$x_{" i "}^2 + y_{" i "} = z$"
      else if (p == 1) f = "$\\frac{a_{" i "}+1}{b^{" i "}}$"
      else if (p == 2) f = "$\\sqrt{" i "+\\alpha}$"
      else if (p == 3) f = "$\\sum_{j=1}^{" i "} j^2 \\leq \\infty$"
      else if (p == 4) f = "$\\sin(\\theta_" i ") + \\log x$"
      else if (p == 5) f = "$\\left(\\frac{1}{" i "}\\right)^{n}$"
      else if (p == 6) f = "\\[ \\int_0^{" i "} f(t)\\,dt = F(" i ") - F(0) \\]"
      else if (p == 7) f = "$\\mathbb{R}^{" i "} \\to \\mathcal{L}$"
      else if (p == 8) f = "\\begin{equation} M_{" i "} = \\begin{pmatrix} 1 & " i " \\\\ 0 & 1 \\end{pmatrix} \\end{equation}"
      else if (p == 9) f = "\\begin{align} a &= b + " i " \\\\ c &= d \\nonumber \\end{align}"
      else if (p == 10) f = "$\\hat{x} \\cdot \\vec{v}_{" i "}$"
      else f = "$|x - " i "| < \\epsilon$"
      if (none) f = ""
      printf "Some words of running text before formula %d, %s and after it.\n", k, f
      if (k % 10 == 9) print ""
    }
    print "\\end{document}"
  }'
}
generate 0 > native/paper.tex
cp native/paper.tex text/paper.tex
generate 1 > none/paper.tex
formula_bytes=$(( $(wc -c < native/paper.tex) - $(wc -c < none/paper.tex) ))

# The seconds of one conversion.
time_one() {
  local start end
  start=$(date +%s.%N)
  (cd "$1" && "$quillet" -o paper.rtf paper.tex > quillet.log 2>&1) || { echo "quillet failed in $1:"; tail "$1/quillet.log"; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
declare -A times
for ((r = 0; r < runs; r++)); do
  for form in native text none; do times[$form]+="$(time_one "$form") "; done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
native=$(echo "${times[native]}" | median)
text=$(echo "${times[text]}" | median)
none=$(echo "${times[none]}" | median)
zones=$(grep -o '{\\mmath' native/paper.rtf | wc -l)
echo "article: $formulas formulas, $formula_bytes bytes of formula source; $zones math zones written"
printf 'conversion (median of %d): native %.3f s, text %.3f s, without formulas %.3f s\n' "$runs" "$native" "$text" "$none"
awk -v a="$native" -v b="$text" -v c="$none" -v bytes="$formula_bytes" 'BEGIN {
  na = (a - c) / bytes * 1e9; tx = (b - c) / bytes * 1e9
  printf "per formula byte: native %.1f ns, text %.1f ns; native / text = %.2f\n", na, tx, (tx > 0 ? na / tx : 0)
}'
