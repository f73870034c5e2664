#!/usr/bin/env bash
# inkblot run as a user runs it, where a folder of golden cases cannot go:
# hard links, a file size limit, a kill halfway, standard output on a full
# device.  Usage: files.sh INKBLOT
. "$(dirname "$0")/../lib/files_lib.sh" inkblot
inkblot=$(readlink -f "$1")
cd "$work" || exit 99
run() { (exec -a inkblot "$inkblot" "$@") > out.txt 2> err.txt; }

printf 'P4\n8 2\n\x14\x00' > page.pbm
picture='{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\n\\picwgoal38\\pichgoal9\n\\picscalex100\\picscaley100\n1400\n0000\n}\n'
banner='inkblot:\n inkblot, 0.1\n'
steps='Input file  page.pbm\nOutput file %s\nFile header='"'P4'"'\nLine length=8, Line number=2\nNbitsPerLine=16\nNumber of significant bits expected: 16\n Number of significant bits written 16\n Number of total bits written 32\n Number of total bits expected 32'

# A hard link is the image under another name.
ln page.pbm hard.rtf
run -o hard.rtf page.pbm
[ $? -eq 255 ] || fail "hard link: status"
expect_file out.txt "${banner}inkblot: ERROR: RTF-file hard.rtf is the image file itself\nProgram aborted\n"
expect_file page.pbm 'P4\n8 2\n\x14\x00'
rm hard.rtf

# A symbolic link as output stays a link, and the file it points to keeps
# its mode.
printf 'old\n' > kept.rtf
chmod 0751 kept.rtf
ln -s kept.rtf link.rtf
run -o link.rtf page.pbm
[ $? -eq 0 ] || fail "link: status"
[ -L link.rtf ] && [ "$(readlink link.rtf)" = kept.rtf ] || fail "link: no longer the link"
[ "$(stat -c %a kept.rtf)" = 751 ] || fail "link: mode $(stat -c %a kept.rtf)"
expect_file kept.rtf "$picture"
expect_no_leftovers

# Past the file size limit (1 KiB) the write fails: the old file stays.
{ printf 'P4\n800 10\n'; head -c 1000 /dev/zero; } > big.pbm
printf 'old\n' > out.rtf
(ulimit -f 1; exec -a inkblot "$inkblot" -o out.rtf big.pbm) > out.txt 2> err.txt
[ $? -eq 255 ] || fail "size limit: status"
expect_file out.txt "${banner}Input file  big.pbm\nOutput file out.rtf\nFile header='P4'\nLine length=800, Line number=10\nNbitsPerLine=800\nNumber of significant bits expected: 8000\n Number of significant bits written 8000\n Number of total bits written 8000\n Number of total bits expected 8000\nWARNING: error closing RTF-File (File too large)\n"
expect_file err.txt ''
expect_file out.rtf 'old\n'
expect_no_leftovers

# Killed while it waits for the rest of the image: the old file stays, and
# no new one was begun (the image is read whole before the picture).
mkfifo slow.pbm
(exec -a inkblot "$inkblot" -o out.rtf slow.pbm) > out.txt 2>&1 &
pid=$!
exec 3> slow.pbm
printf 'P4\n8 2\n\x14' >&3
for _ in $(seq 100); do
  ls -l "/proc/$pid/fd" 2> /dev/null | grep -q 'slow\.pbm' && break
  sleep 0.1
done
ls -l "/proc/$pid/fd" 2> /dev/null | grep -q 'slow\.pbm' || fail "kill: the image is not being read"
kill -KILL "$pid"
wait "$pid" 2> /dev/null
exec 3>&-
expect_file out.rtf 'old\n'
expect_no_leftovers
rm -f slow.pbm

# Standard output on a full device: the picture is written, but the run
# fails and says why.
rm -f out.rtf
(exec -a inkblot "$inkblot" -o out.rtf page.pbm) > /dev/full 2> err.txt
[ $? -eq 255 ] || fail "full standard output: status"
expect_file err.txt 'inkblot: ERROR: Error writing standard output: No space left on device\n'
expect_file out.rtf "$picture"

# The same run with room on standard output, for comparison.
run -o out.rtf page.pbm
[ $? -eq 0 ] || fail "plain run: status"
expect_file out.txt "${banner}$(printf "$steps" out.rtf)\n"

# An image over the input size limit is refused before it is read (a sparse
# file: no disk space is used).
truncate -s 1025M over.pbm
rm -f out.rtf
run -o out.rtf over.pbm
[ $? -eq 255 ] || fail "over the size limit: status"
expect_file out.txt "${banner}inkblot: ERROR: Image file over.pbm is larger than 1 GiB\nProgram aborted\n"
[ ! -e out.rtf ] || fail "over the size limit: out.rtf written"
rm -f over.pbm

# Fifteen bytes that declare a gigapixel are refused before anything is
# allocated: where the sanitizers are not in the way, the runs must fit in
# 50 MB, and neither form writes a picture.
printf 'P4\n32767 32767\n' > huge.pbm
memory=$( (ulimit -v 50000; "$inkblot" > /dev/null 2>&1; echo $?) )
[ "$memory" = 1 ] || echo "memory not bounded in this build: the huge header runs without a limit"
for form in "" "-p png"; do
  rm -f out.rtf
  if [ "$memory" = 1 ]; then (ulimit -v 50000; run $form -o out.rtf huge.pbm); else run $form -o out.rtf huge.pbm; fi
  [ $? -eq 255 ] || fail "huge header $form: status"
  expect_file out.txt "${banner}Input file  huge.pbm\nOutput file out.rtf\nFile header='P4'\nLine length=32767, Line number=32767\ninkblot: ERROR: Image size 32767 x 32767 needs 1073676289 pixels, the file holds 0\nProgram aborted\n"
  [ ! -e out.rtf ] || fail "huge header $form: out.rtf written"
  expect_no_leftovers
done

finish
