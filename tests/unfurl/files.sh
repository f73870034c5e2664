#!/usr/bin/env bash
# unfurl run as a user runs it, where a folder of golden cases cannot go:
# links to the source, a file size limit, standard output on a full device.
# Usage: files.sh UNFURL
set -u
unfurl=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/unfurl-files.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 99
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect_file NAME CONTENTS: NAME holds exactly CONTENTS (a printf format).
expect_file() {
  printf "$2" > .expected
  cmp -s "$1" .expected || fail "$1 holds $(od -c "$1" | head -3)"
}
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

# Past the file size limit (1 KiB) the result cannot be written whole.
for i in $(seq 100); do echo "line $i of a document that is longer than one kilobyte"; done > big.tex
(ulimit -f 1; exec "$unfurl" big.tex out.tex) > out.txt 2> err.txt
[ $? -eq 1 ] || fail "size limit: status"
expect_file out.txt "${banner} Macro expansion finished\n erreur ecriture: 27\n file:\n $(pad80 out.tex)\n"
expect_file err.txt ''
[ "$(stat -c %s out.tex)" = 1024 ] || fail "size limit: out.tex holds $(stat -c %s out.tex) bytes"

# A console that cannot be written fails the run, once the result is written.
"$unfurl" doc.tex out.tex > /dev/full 2> err.txt
[ $? -eq 1 ] || fail "full console: status"
expect_file err.txt 'unfurl: error writing standard output: No space left on device\n'
expect_file out.tex 'The source stays.\n\\endinput\n'

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
