#!/usr/bin/env bash
# unfurl run as a user runs it, where a folder of golden cases cannot go:
# links to the source and the result, an included file that is the result,
# a file size limit, inputs over the size limit (/dev/zero among them),
# standard output on a full device.
# Usage: files.sh UNFURL
. "$(dirname "$0")/../lib/files_lib.sh" unfurl
unfurl=$(readlink -f "$1")
cd "$work" || exit 99
pad80() { printf '%-80s' "$1"; }

printf 'The source stays.\n' > doc.tex
banner=' unfurl routine, version 1.5\n'

# A hard link and a symbolic link reach the source under other names.
ln doc.tex hard.tex
ln -s doc.tex soft.tex
for link in hard.tex soft.tex; do
  "$unfurl" doc.tex $link > out.txt 2> err.txt
  [ $? -eq 1 ] || fail "$link: status"
  expect_file out.txt " result file is the source file:\n $(pad80 $link)\n"
  expect_file doc.tex 'The source stays.\n'
done

# An included file that is the result would be lost when the result
# replaces it: the run stops, and nothing of the result is kept.
printf 'Before.\n\\input chap\nAfter.\n' > book.tex
printf 'The chapter stays.\n' > chap.tex
"$unfurl" book.tex chap.tex > out.txt 2> err.txt
[ $? -eq 1 ] || fail "included result: status"
expect_file out.txt "${banner} result file is the included file:$(printf '%-40s' chap)\n"
expect_file chap.tex 'The chapter stays.\n'
expect_no_leftovers

# Past the file size limit (1 KiB) the result cannot be written whole: the
# old result stays.
for i in $(seq 100); do echo "line $i of a document that is longer than one kilobyte"; done > big.tex
printf 'old\n' > out.tex
(ulimit -f 1; exec "$unfurl" big.tex out.tex) > out.txt 2> err.txt
[ $? -eq 1 ] || fail "size limit: status"
expect_file out.txt "${banner} Macro expansion finished\n erreur ecriture: 27 (File too large)\n file:\n $(pad80 out.tex)\n"
expect_file err.txt ''
expect_file out.tex 'old\n'
expect_no_leftovers

# A result that is a link stays a link; the file it points to is replaced
# and keeps its mode.
printf 'old\n' > kept.tex && chmod 0640 kept.tex && ln -s kept.tex link.tex
"$unfurl" doc.tex link.tex > out.txt 2> err.txt
[ $? -eq 0 ] || fail "linked result: status"
[ -L link.tex ] && [ "$(readlink link.tex)" = kept.tex ] || fail "linked result: no longer the link"
[ "$(stat -c %a kept.tex)" = 640 ] || fail "linked result: mode $(stat -c %a kept.tex)"
expect_file kept.tex 'The source stays.\n\\endinput\n'

# Inputs have a size limit of 1 GiB: a larger source is refused before it
# is read, an endless one (/dev/zero as the source) once it passes the
# limit, and an included file when the files being read reach it together.
# An included file must be a regular file: /dev/zero is refused unread.
truncate -s $((1024 * 1024 * 1024 + 1)) huge.tex
truncate -s $((1024 * 1024 * 1024)) part.tex
printf '\\input part.tex\n' > whole.tex
printf 'x\n\\input /dev/./zero\n' > endless.tex
ln -s /dev/zero zero.tex
# too_large SOURCE MESSAGE: the run on SOURCE stops with MESSAGE.
too_large() {
  timeout 20 "$unfurl" "$1" result.tex > out.txt 2> err.txt
  [ $? -eq 1 ] || fail "$1: status"
  expect_file out.txt "$2"
}
too_large huge.tex " input larger than 1 GiB\n file:\n $(pad80 huge.tex)\n"
too_large zero.tex " input larger than 1 GiB\n file:\n $(pad80 zero.tex)\n"
[ -e result.tex ] && fail "a source too large: result.tex made"
too_large whole.tex "${banner} input larger than 1 GiB\n file:$(printf '%-40s' part.tex)\n"
too_large endless.tex "${banner} not a regular file\n file:$(printf '%-40s' /dev/./zero)\n"
# A FIFO with no writer: an open that waited would hang the run.
mkfifo pipe.tex && printf 'x\n\\input pipe.tex\n' > fifo.tex
too_large fifo.tex "${banner} not a regular file\n file:$(printf '%-40s' pipe.tex)\n"

# A doubling \def bomb of 10 KB would write more than 1 GiB: the result
# stops at the size limit with a message and status 1, within seconds, its
# words written as they come, so the memory stays flat (300 MB here, where
# the sanitizers are not in the way; the word of 1 GiB was once held whole).
{
  printf '\\def\\ba{%s}\n' "$(head -c 1000 /dev/zero | tr '\0' x)"
  prev=ba
  for n in bb bc bd be bf bg bh bi bj; do printf '\\def\\%s{\\%s\\%s}\n' $n $prev $prev; prev=$n; done
  for _ in $(seq 2200); do printf '\\bj\n'; done
} > bomb.tex
memory=$( (ulimit -v 300000; "$unfurl" /nonexistent/x /dev/null > /dev/null 2>&1; echo $?) )
start=$(date +%s)
if [ "$memory" = 1 ]; then
  (ulimit -v 300000; timeout 120 "$unfurl" bomb.tex /dev/null > out.txt 2> err.txt)
else
  timeout 120 "$unfurl" bomb.tex /dev/null > out.txt 2> err.txt
fi
status=$?
[ $status -eq 1 ] || fail "bomb: status $status"
expect_file out.txt "${banner} result larger than 1 GiB: expansion stopped\n"
echo "the bomb stopped after $(($(date +%s) - start)) s"

# A console that cannot be written fails the run, once the result is written.
"$unfurl" doc.tex out.tex > /dev/full 2> err.txt
[ $? -eq 1 ] || fail "full console: status"
expect_file err.txt 'unfurl: error writing standard output: No space left on device\n'
expect_file out.tex 'The source stays.\n\\endinput\n'

finish
