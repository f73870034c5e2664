#!/usr/bin/env bash
# Renders the formulas of one small article through a real LaTeX twice, with
# the helper scripts that the build puts beside quillet: one formula at a
# time, and with -j in one batch; both for target=classic (\wbitmap0
# pictures) and target=modern (PNG pictures).  The two RTF files of a target
# must be the same byte for byte; the batch must have run LaTeX and the
# bitmap script once each (no fallback); a formula written twice must come
# out as the same picture as the same formula written with an extra blank,
# which is rendered on its own; and nothing may be left in TMPDIR.
# Usage: formula_batch.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when latex, dvips or gs is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need latex dvips gs python3
# The helper scripts where the build puts them, as quillet finds them.
helpers=$(dirname "$quillet")/../libexec/quillet

e2e_workdir
e2e_test_config fonts.cfg direct.cfg ignore.cfg
mkdir tmp
# The helper scripts, each call counted in calls.log.
for key in latextmp dvi2pbm latexbatch dvi2pbmbatch; do
  case $key in latex*) script=quillet-latex ;; *) script=quillet-dvi2pbm ;; esac
  extra=""
  [ "$key" = dvi2pbmbatch ] && extra=" --pages"
  printf '#!/bin/sh\necho %s >> %s/calls.log\nexec %s/%s%s "$@"\n' \
    "$key" "$work" "$helpers" "$script" "$extra" > "$key.sh"
  echo "$key=sh $work/$key.sh"
done > commands.cfg

cat > article.tex <<'TEX'
\documentclass[12pt]{article}
\begin{document}
Letters $x$ and $y$, a sum $\sum_{i=1}^n i^2$, a root $\sqrt{a+b}$ and
$x$ again, then $x $ with a blank, $y_1^2$ and $\frac{p}{q}$.
\[ \int_0^1 f(t)\,dt \]
{\large $x$} in a larger size, and $\alpha \le \beta$.
$$ a^2 + b^2 = c^2 $$
\begin{tabbing}
$z$ \= col \kill
$x$ \> $y$ \\
\end{tabbing}
A picture: \begin{picture}(20,10)\put(0,0){\line(2,1){20}}\end{picture}.
\end{document}
TEX

fail=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}
for target in classic modern; do
  { cat commands.cfg; echo "target=$target"; } > config.cfg
  chmod go-w config.cfg
  for mode in one batch; do
    options=(-M)
    [ $mode = batch ] && options+=(-j)
    : > calls.log
    e2e_run $mode.log "quillet ${options[*]} did not convert article.tex" \
      env TMPDIR="$work/tmp" "$quillet" "${options[@]}" -o $mode.rtf article.tex
    sort calls.log | uniq -c | sed "s/^/$target, $mode: /"
    cp calls.log $mode.calls
  done
  check "$target: the batch RTF is the one-at-a-time RTF, byte for byte" 'cmp one.rtf batch.rtf'
  check "$target: the batch ran LaTeX once and the bitmap script once" \
    '[ "$(sort batch.calls | tr "\n" " ")" = "dvi2pbmbatch latexbatch " ]'
  check "$target: one at a time ran no batch command" '! grep -q batch one.calls'
  check "$target: no warning with -j" '! grep -q WARNING batch.log'
  check "$target: nothing is left in TMPDIR" '[ -z "$(ls -A tmp)" ]'
  python3 - one.rtf "$target" <<'PY' || fail=1
import re, sys
from e2echeck import check, finish
rtf, target = open(sys.argv[1]).read(), sys.argv[2]
kind = r'\\pngblip' if target == 'modern' else r'\\wbitmap0'
pictures = re.findall(r'\{(?:\\dn\d+)?\\pict[^{}]*?' + kind + r'.*?\n\}', rtf, re.S)
print('pictures: %d' % len(pictures))
# x, y, sum, root, x, "x ", y_1^2, frac, integral, large x, alpha, pythagoras,
# the tabbing line's x and y (z is killed), the picture.
ok = len(pictures) == 15
checks = [('fifteen pictures', ok)]
if ok:
    x = pictures[0]
    checks += [
        ('x written twice is one picture', x == pictures[4] == pictures[12]),
        ('x with a blank, rendered on its own, is the same picture', pictures[5] == x),
        ('x in a larger size is another picture', pictures[9] != x),
    ]
for what, good in checks:
    check(target + ': ' + what, good)
finish()
PY
done
exit $fail
