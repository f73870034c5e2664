#!/usr/bin/env bash
# Renders formulas through a real LaTeX with the helper scripts and the
# config.cfg that the build puts beside quillet: in-line formulas (one with a
# depth, one without), displayed ones, an eqnarray and a picture, converted
# with -M, and one that needs a package of the author's own, found in the
# directory quillet was started in.  Every formula must come back as a
# picture of plausible size, cropped to its ink, the in-line ones with a depth
# lowered, and nothing may be left in TMPDIR.  (Under target=modern the
# eqnarray is a displayed formula, a picture too; the classic RTF keeps it as
# text between banners.)  It runs twice: with the
# configuration as shipped (target=modern, PNG pictures, decoded here) and
# with target=classic (\wbitmap0 pictures); the two must hold the same
# pictures.
# Usage: formulas.sh [QUILLET]   (default: build/bin/quillet)
# Exits 77 (skipped) when latex, dvips or gs is not installed.
. "$(dirname "$0")/lib.sh"
e2e_need latex dvips gs python3
e2e_workdir
# The fonts of the tests, but no config.cfg: the one beside quillet is used.
e2e_test_config fonts.cfg direct.cfg ignore.cfg
mkdir tmp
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

# Once with the config.cfg beside quillet (target=modern: PNG pictures), once
# with a copy of it that asks for target=classic (\wbitmap0 pictures).
e2e_run quillet.log "quillet did not convert formulas.tex" \
  env TMPDIR="$work/tmp" "$quillet" -M -o modern.rtf formulas.tex
sed 's/^target=.*$/target=classic/' "$(dirname "$quillet")/config.cfg" > config.cfg
grep -qx 'target=classic' config.cfg || { echo "no target line in the config.cfg beside quillet"; exit 1; }
e2e_run quillet.log "quillet did not convert formulas.tex with target=classic" \
  env TMPDIR="$work/tmp" "$quillet" -M -o classic.rtf formulas.tex

python3 - classic.rtf modern.rtf "$work/tmp" <<'PY'
import os, re, struct, sys, zlib
from e2echeck import check, finish

def bitmap_pictures(rtf):
    """The \\wbitmap0 pictures: lowering, size, goal size, and the rows as bit strings."""
    found = []
    pattern = (r'\{(?:\\dn(\d+))?\\pict\\wbitmap0\\picw(\d+)\\pich(\d+)\\wbmbitspixel1\\wbmplanes1'
               r'\\wbmwidthbytes(\d+)\n\\picwgoal(\d+)\\pichgoal(\d+)\n\\picscalex100\\picscaley100\n'
               r'((?:[0-9a-f]+\n)*)\}')
    for m in re.finditer(pattern, rtf):
        dn, w, h, wb, gw, gh = (int(v) if v else 0 for v in m.groups()[:6])
        rows = m.group(7).split()
        ok = len(rows) == h and wb == (w + 15) // 16 * 2 and all(len(r) == 2 * wb for r in rows)
        bits = [''.join(format(int(r[i:i + 2], 16), '08b') for i in range(0, len(r), 2))[:w]
                for r in rows] if ok else []
        found.append(dict(dn=dn, w=w, h=h, gw=gw, gh=gh, bits=bits, ok=ok))
    return found

def png_rows(data):
    """The rows of a one-bit greyscale PNG as bit strings (0 black), and its size."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    at, idat, size = 8, b'', None
    while at < len(data):
        n, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if struct.unpack('>I', data[at + 8 + n:at + 12 + n])[0] != zlib.crc32(kind + body):
            return None
        if kind == b'IHDR':
            size = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + n
    if size is None or size[2:] != (1, 0, 0, 0, 0):
        return None
    w, h = size[:2]
    raw, stride = zlib.decompress(idat), (size[0] + 7) // 8 + 1
    if len(raw) != stride * h or any(raw[y * stride] != 0 for y in range(h)):
        return None
    return w, h, [''.join(format(b, '08b') for b in raw[y * stride + 1:(y + 1) * stride])[:w] for y in range(h)]

def png_pictures(rtf):
    """The \\pngblip pictures, decoded."""
    found = []
    pattern = (r'\{(?:\\dn(\d+))?\\pict\\pngblip\\picw(\d+)\\pich(\d+)\n\\picwgoal(\d+)\\pichgoal(\d+)\n'
               r'\\picscalex100\\picscaley100\n((?:[0-9a-f]+\n)*)\}')
    for m in re.finditer(pattern, rtf):
        dn, w, h, gw, gh = (int(v) if v else 0 for v in m.groups()[:5])
        decoded = png_rows(bytes.fromhex(''.join(m.group(6).split())))
        ok = decoded is not None and decoded[:2] == (w, h)
        found.append(dict(dn=dn, w=w, h=h, gw=gw, gh=gh, bits=decoded[2] if ok else [], ok=ok))
    return found

def check_pictures(kind, rtf, pictures):
    check('%s: seven pictures: x, y, the sum, two displays, the picture, the own macro (found %d)'
          % (kind, len(pictures)), len(pictures) == 7)
    if len(pictures) == 7:
        x, y, total, integral, pythagoras, line, reals = pictures
        for name, p in zip(['x', 'y', 'sum', 'integral', 'a^2+b^2=c^2', 'picture', 'R'], pictures):
            check('%s: %s: rows match the header' % (kind, name), p['ok'])
            # Cropped to the ink: a black (0) bit in the first and last row and column.
            bits = p['bits']
            cropped = bool(bits) and '0' in bits[0] and '0' in bits[-1] and \
                any(b[0] == '0' for b in bits) and any(b[-1] == '0' for b in bits)
            check('%s: %s: cropped to its black pixels' % (kind, name), cropped)
            check('%s: %s: goal size at 300 dpi' % (kind, name), abs(p['gw'] - p['w'] * 1445.4 / 300) < 1.5)
        check(kind + ': x: a letter of 10 pt, some 10 to 40 pixels', 10 <= x['w'] <= 40 and 10 <= x['h'] <= 40)
        check(kind + ': x has no depth: not lowered', x['dn'] == 0)
        check(kind + ': y has a depth: lowered by a few half-points', 2 <= y['dn'] <= 8)
        check(kind + ': the sum is lowered too', total['dn'] > 0)
        check(kind + ': the integral is wider and taller than a letter',
              integral['w'] > 2 * x['w'] and integral['h'] > x['h'])
        check(kind + ': displays are not lowered', integral['dn'] == 0 and pythagoras['dn'] == 0)
        check(kind + ': the picture: a 20 pt line, about 83 pixels square',
              75 <= line['w'] <= 90 and 75 <= line['h'] <= 90)

classic, modern = (open(name, encoding='latin-1').read() for name in sys.argv[1:3])
bitmaps, pngs = bitmap_pictures(classic), png_pictures(modern)
# Under target=modern eqnarray is a display as align is one: a picture too,
# after the two other displays; the classic RTF keeps it text with banners.
check('modern: eight pictures, the eqnarray sixth (found %d)' % len(pngs), len(pngs) == 8)
eqnarray = pngs.pop(5) if len(pngs) == 8 else None
check('modern: the eqnarray is a display picture, not lowered, wider than a letter',
      eqnarray is not None and eqnarray['ok'] and eqnarray['dn'] == 0 and eqnarray['w'] > 2 * pngs[0]['w'])
check('modern: no banner of the eqnarray', 'EQNARRAY' not in modern)
check_pictures('classic', classic, bitmaps)
check_pictures('modern', modern, pngs)
check('classic: the eqnarray stays text with its banners',
      '***begin of environment: EQNARRAY ***' in classic and '***end of environment: EQNARRAY ***' in classic)
check('classic: no PNG picture', '\\pngblip' not in classic)
check('modern: no bitmap picture', '\\wbitmap' not in modern)
check('both targets give the same pictures: size, goal size, lowering and pixels',
      [(p['dn'], p['w'], p['h'], p['gw'], p['gh'], p['bits']) for p in bitmaps] ==
      [(p['dn'], p['w'], p['h'], p['gw'], p['gh'], p['bits']) for p in pngs])
left = os.listdir(sys.argv[3])
check('nothing is left in TMPDIR (found %s)' % left, left == [])
finish()
PY
