#!/usr/bin/env bash
# End-to-end check of inkblot as the README shows it: Ghostscript draws a page
# as a raw PBM (with the comment line it writes after the magic number),
# inkblot -i -p png makes the picture group, a two-line RTF document holds
# it, and LibreOffice must show it as one picture of the page's size, black
# where the page is black.  The same page in Ghostscript's plain PBM must give
# the same picture.
#
#   tests/e2e/inkblot.sh [QUILLET]
#
# inkblot is taken from beside QUILLET.  Exits 77 (skipped) when LibreOffice
# or Ghostscript is not installed.
. "$(dirname "$0")/lib.sh"
inkblot=$(dirname "$quillet")/inkblot
e2e_need soffice gs pdftoppm

e2e_workdir
# One inch by half an inch, a black bar in the middle.
cat > page.ps <<'PS'
%!PS
<< /PageSize [72 36] >> setpagedevice
newpath 10 10 moveto 52 0 rlineto 0 16 rlineto -52 0 rlineto closepath fill
showpage
PS
for device in pbmraw pbm; do
  e2e_run gs-$device.log "Ghostscript did not draw the page" \
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=$device -r300 -sOutputFile=page-$device.pbm page.ps
  e2e_run inkblot-$device.log "inkblot did not convert the $device page" \
    "$inkblot" -i -p png -o picture-$device.rtf page-$device.pbm
done
head -c 2 page-pbm.pbm | grep -q P1 || { echo "FAIL: Ghostscript's pbm device wrote no plain PBM"; exit 1; }
grep -q '^Line length=300, Line number=150$' inkblot-pbmraw.log ||
  { echo "FAIL: inkblot did not read the size:"; cat inkblot-pbmraw.log; exit 1; }
cmp -s picture-pbmraw.rtf picture-pbm.rtf ||
  { echo "FAIL: the plain and the raw PBM give different pictures"; exit 1; }

{ printf '{\\rtf1\\ansi\n'; cat picture-pbmraw.rtf; printf '}\n'; } > page.rtf
e2e_libreoffice page.fodt
e2e_libreoffice page.pdf
e2e_run pdftoppm.log "pdftoppm did not render the page" pdftoppm -gray -r 72 -f 1 -l 1 page.pdf shown
python3 - <<'PY'
import glob, re
from e2echeck import check, finish
xml = open('page.fodt', encoding='utf-8').read()
frames = re.findall(r'<draw:frame[^>]*>', xml)
check('one picture frame, found %d' % len(frames), len(frames) == 1)
size = re.search(r'svg:width="([0-9.]+)in" svg:height="([0-9.]+)in"', frames[0] if frames else '')
check('a frame of 1 x 0.5 inch, found %s' % (size.groups() if size else 'none',),
      size is not None and abs(float(size.group(1)) - 1.0) < 0.01 and abs(float(size.group(2)) - 0.5) < 0.01)
check('the picture is a PNG held in the document', re.search(r'<office:binary-data>\s*iVBORw0KGgo', xml) is not None)
# The dark pixels of the rendered page at 72 dots per inch: the bar, 52 x 16
# points, give or take a pixel of scaling.
pgm = open(glob.glob('shown*.pgm')[0], 'rb').read()
fields = pgm.split(maxsplit=4)
width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
dark = [(i % width, i // width) for i, v in enumerate(pixels[:width * height]) if v < 128]
xs = [x for x, _ in dark]
ys = [y for _, y in dark]
box = (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if dark else (0, 0)
check('a black bar of 52 x 16 points shown, found %d x %d' % box,
      abs(box[0] - 52) <= 2 and abs(box[1] - 16) <= 2)
finish()
PY
