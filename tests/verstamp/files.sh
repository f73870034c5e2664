#!/usr/bin/env bash
# verstamp run as a user runs it, on headers a folder of cases cannot hold:
# a FIFO, an unreadable or write-protected file, a file size limit, a linked
# header, standard output on a full device.  Usage: files.sh VERSTAMP
. "$(dirname "$0")/../lib/files_lib.sh" verstamp
# A copy of the program, so that another user can run it too.
copy_program "$1" verstamp
cd "$work" || exit 99
# The console after the clock line, which shows the time of the run.
console_head=1

# fresh NAME: a new directory NAME holding a header, made current.
fresh() {
  fresh_dir "$1"
  printf '%s\n' "$header" > version.h
}
header='x revision: 1.09, date: 1 January 1998- 10:00:00 ";'
stamped='^x revision: 1\.10, date: [1-9][0-9]? [A-Z][a-z]+ [0-9]{4}- [0-2][0-9]:[0-5][0-9]:[0-6][0-9] ";$'

# A FIFO is refused at once, not waited on.
fresh fifo
rm version.h && mkfifo version.h
timeout 10 ../verstamp > out.txt
[ $? -eq 1 ] || fail "fifo: status"
expect_console "Source 'version.h' is not a regular file!\nStop - Program terminated.\n"

# A header the user may not read is not "not found".
fresh unreadable
chmod 0000 version.h
as_user ../verstamp > out.txt
status=$?
if [ $status -eq 77 ]; then
  echo "skipped: unreadable header (no unprivileged user)"
else
  [ $status -eq 1 ] || fail "unreadable: status $status"
  expect_console "Source 'version.h' not readable! 13 (Permission denied)\nStop - Program terminated.\n"
  chmod 0644 version.h
  expect_file version.h "$header\n"
fi

# A write-protected header is not replaced, though its folder is writable.
fresh protected
chmod 0444 version.h
as_user ../verstamp > out.txt
status=$?
if [ $status -eq 77 ]; then
  echo "skipped: write-protected header (no unprivileged user)"
else
  [ $status -eq 1 ] || fail "write-protected: status $status"
  tail -n +2 out.txt | head -n 2 > found.txt
  expect_file found.txt "Found: $header\nOld Version number=1.09\n"
  sed -n 4p out.txt | grep -Eq "$stamped" || fail "write-protected: new line $(sed -n 4p out.txt)"
  tail -n 2 out.txt > end.txt
  expect_file end.txt "Error writing 'version.h'! 13 (Permission denied) - 'version.h' not changed!\nStop - Program terminated.\n"
  expect_file version.h "$header\n"
  expect_no_leftovers
fi

# Past the file size limit (1 KiB) the header cannot be written whole: it
# stays as it was, not emptied.
fresh limited
head -c 3000 /dev/zero | tr '\0' '#' >> version.h
cp version.h before.h
(ulimit -f 1; exec ../verstamp) > out.txt
[ $? -eq 1 ] || fail "size limit: status"
tail -n 2 out.txt > end.txt
expect_file end.txt "Error writing 'version.h'! 27 (File too large) - 'version.h' not changed!\nStop - Program terminated.\n"
cmp -s version.h before.h || fail "size limit: version.h changed"
expect_no_leftovers

# A linked header: the link stays, the file it points to is stamped and
# keeps its mode.
fresh linked
mkdir src && mv version.h src/ && chmod 0640 src/version.h && ln -s src/version.h version.h
../verstamp > out.txt
[ $? -eq 0 ] || fail "linked: status"
[ -L version.h ] && [ "$(readlink version.h)" = src/version.h ] || fail "linked: no longer the link"
[ "$(stat -c %a src/version.h)" = 640 ] || fail "linked: mode $(stat -c %a src/version.h)"
grep -Eq "$stamped" src/version.h || fail "linked: not stamped: $(cat src/version.h)"
expect_no_leftovers

# Standard output on a full device: the header is stamped, but the run fails
# and says why.
fresh console-full
../verstamp > /dev/full 2> err.txt
[ $? -eq 1 ] || fail "full standard output: status"
expect_file err.txt 'Error writing standard output! 28 (No space left on device)\n'
grep -Eq "$stamped" version.h || fail "full standard output: not stamped"

finish
