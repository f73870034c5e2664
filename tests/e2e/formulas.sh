#!/usr/bin/env bash
# Renders formulas through a real LaTeX with the helper scripts and the
# config.cfg that the build puts beside quillet: in-line formulas (one with a
# depth, one without), displayed ones, an eqnarray and a picture, converted
# with -M, and one that needs a package of the author's own, found in the
# directory quillet was started in.  Every formula must come back as a picture of plausible size,
# cropped to its ink, the in-line ones with a depth lowered, and nothing may
# be left in TMPDIR.
# Usage: formulas.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when latex, dvips or gs is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=${1:-$root/build/bin/quillet}
case $quillet in /*) ;; *) quillet=$PWD/$quillet ;; esac
for tool in latex dvips gs python3; do
  command -v "$tool" > /dev/null || { echo "$tool not installed: skipped"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/formulas.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The fonts of the tests, but no config.cfg: the one beside quillet is used.
cp "$root"/tests/quillet/config/fonts.cfg "$root"/tests/quillet/config/direct.cfg \
   "$root"/tests/quillet/config/ignore.cfg "$work"/
mkdir "$work/tmp"
cd "$work" || exit 1
printf '\\newcommand{\\R}{\\mathbf{R}}\n' > mymacros.sty
cat > formulas.tex <<'TEX'
\documentclass{article}
\usepackage{mymacros}
\begin{document}
Letters $x$ and $y$ in the text, and a sum $\sum_{i=1}^n i^2$.
\[ \int_0^1 f(t)\,dt \]
$$ a^2 + b^2 = c^2 $$
\begin{eqnarray}
a & = & b
\end{eqnarray}
A picture: \begin{picture}(40,20)\put(0,0){\line(1,1){20}}\end{picture}, and $\R$.
\end{document}
TEX

if ! TMPDIR=$work/tmp "$quillet" -M formulas.tex > quillet.log 2>&1; then
  echo "quillet failed:"; cat quillet.log; exit 1
fi

python3 - formulas.rtf "$work/tmp" <<'PY'
import os, re, sys
rtf = open(sys.argv[1]).read()
failures = []

def check(what, ok):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)

pictures = []
pattern = (r'\{(?:\\dn(\d+))?\\pict\\wbitmap0\\picw(\d+)\\pich(\d+)\\wbmbitspixel1\\wbmplanes1'
           r'\\wbmwidthbytes(\d+)\n\\picwgoal(\d+)\\pichgoal(\d+)\n\\picscalex100\\picscaley100\n'
           r'((?:[0-9a-f]+\n)*)\}')
for m in re.finditer(pattern, rtf):
    dn, w, h, wb, gw, gh = (int(v) if v else 0 for v in m.groups()[:6])
    rows = m.group(7).split()
    pictures.append(dict(dn=dn, w=w, h=h, wb=wb, gw=gw, gh=gh, rows=rows))

check('seven pictures: x, y, the sum, two displays, the picture, the own macro (found %d)' % len(pictures),
      len(pictures) == 7)
if len(pictures) == 7:
    x, y, total, integral, pythagoras, line, reals = pictures
    for name, p in zip(['x', 'y', 'sum', 'integral', 'a^2+b^2=c^2', 'picture', 'R'], pictures):
        ok = (len(p['rows']) == p['h'] and p['wb'] == (p['w'] + 15) // 16 * 2
              and all(len(r) == 2 * p['wb'] for r in p['rows']))
        check(name + ': rows match the header', ok)
        # Cropped to the ink: a black (0) bit in the first and last row and column.
        bits = [''.join(format(int(r[i:i + 2], 16), '08b') for i in range(0, len(r), 2))[:p['w']]
                for r in p['rows']] if ok else []
        cropped = bool(bits) and '0' in bits[0] and '0' in bits[-1] and \
            any(b[0] == '0' for b in bits) and any(b[-1] == '0' for b in bits)
        check(name + ': cropped to its black pixels', cropped)
        check(name + ': goal size at 300 dpi', abs(p['gw'] - p['w'] * 1445.4 / 300) < 1.5)
    check('x: a letter of 10 pt, some 10 to 40 pixels', 10 <= x['w'] <= 40 and 10 <= x['h'] <= 40)
    check('x has no depth: not lowered', x['dn'] == 0)
    check('y has a depth: lowered by a few half-points', 2 <= y['dn'] <= 8)
    check('the sum is lowered too', total['dn'] > 0)
    check('the integral is wider and taller than a letter', integral['w'] > 2 * x['w'] and integral['h'] > x['h'])
    check('displays are not lowered', integral['dn'] == 0 and pythagoras['dn'] == 0)
    check('the picture: a 20 pt line, about 83 pixels square',
          75 <= line['w'] <= 90 and 75 <= line['h'] <= 90)
check('the eqnarray stays text with its banners',
      '***begin of environment: EQNARRAY ***' in rtf and '***end of environment: EQNARRAY ***' in rtf)
left = os.listdir(sys.argv[2])
check('nothing is left in TMPDIR (found %s)' % left, left == [])
sys.exit(1 if failures else 0)
PY
