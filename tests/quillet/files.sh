#!/usr/bin/env bash
# quillet run as a user runs it, where a folder of golden cases cannot go:
# links and standard input that name the output, endless inputs (/dev/zero,
# a FIFO), a file over the size limit, a file size limit on the output, a
# console on a full device, names holding control bytes.
# Usage: files.sh QUILLET CONFIG-DIR
. "$(dirname "$0")/../lib/files_lib.sh" quillet
# A copy of the program, so that another user can run it too; the test
# configuration lies beside it.
copy_program "$1" quillet
cp "$2"/* "$work"/ || exit 99
cp "$2/../config-modern/config.cfg" "$work/config-modern.cfg" || exit 99
# q runs it under the name quillet, as messages show it.
printf '#!/usr/bin/env bash\nexec -a quillet "$(dirname "$0")/quillet" "$@"\n' > "$work/q"
chmod 0755 "$work/q"
cd "$work" || exit 99
# The console after the banner and the line of the starting directory.
console_head=3

# run ARGS...: quillet in the current directory, console in out.txt and
# err.txt; a run that hangs is stopped.
run() { timeout 20 "$work/q" "$@" > out.txt 2> err.txt; }
# fresh NAME: a new directory NAME holding the configuration and paper.tex,
# made current.
fresh() {
  fresh_dir "$1"
  cp "$work"/*.cfg "$work/paper.tex" . || exit 99
}
printf '\\begin{document}\nText\n\\end{document}\n' > paper.tex
rtf=' Text }}}}}}}\n'

# Names of the input as the output: a symbolic link (through a second one),
# a hard link, and standard input read from the output file.  Each stops
# before anything is written, and the input stays as it was.
fresh same-file
ln -s paper.tex middle && ln -s middle soft.rtf && ln paper.tex hard.rtf
for output in soft.rtf hard.rtf; do
  run -o "$output" paper.tex
  [ $? -eq 255 ] || fail "$output: status"
  expect_console "quillet: ERROR: RTF-file $output is the LaTeX file itself\nProgram aborted\n"
done
run -o paper.tex < paper.tex
[ $? -eq 255 ] || fail "standard input: status"
expect_console 'quillet: ERROR: RTF-file paper.tex is the LaTeX file itself\nProgram aborted\n'
run -o soft.rtf < hard.rtf
[ $? -eq 255 ] || fail "standard input through links: status"
cmp -s paper.tex "$work/paper.tex" || fail "paper.tex changed: $(cat paper.tex)"
[ -L soft.rtf ] || fail "soft.rtf: no longer a link"
expect_no_leftovers
# Standard input from a pipe, or from another file, is no output's input.
cat paper.tex | run -o piped.rtf
[ $? -eq 0 ] || fail "pipe: status"
expect_file piped.rtf "$rtf"

# Endless inputs stop at the size limit with a message naming them, at once
# and without growing: their NUL bytes are dropped as they arrive.  Where
# the sanitizers are not in the way, the runs have to fit in 300 MB.
fresh endless
ln -s /dev/zero zero.tex
printf '\\begin{document}\nA \\input{/dev/./zero} B\n' > dev.tex
printf '\\begin{document}\nA \\input{zero} B\n' > link.tex
mkfifo stream.tex
memory=$( (ulimit -v 300000; "$work/quillet" -V > /dev/null 2>&1; echo $?) )
[ "$memory" = 1 ] || echo "memory not bounded in this build: the endless inputs run without a limit"
bounded() {
  if [ "$memory" = 1 ]; then (ulimit -v 300000; run "$@"); else run "$@"; fi
}
bounded /dev/zero
[ $? -eq 255 ] || fail "/dev/zero: status"
expect_console 'Output taken from LaTeX name: /dev/zero.rtf\nquillet: ERROR: LATEX-file /dev/zero is larger than 1 GiB\nProgram aborted\n'
bounded -o out.rtf < /dev/zero
[ $? -eq 255 ] || fail "standard input /dev/zero: status"
expect_console 'quillet: ERROR: LATEX-file stdin is larger than 1 GiB\nProgram aborted\n'
# An include must be a regular file: a device is refused before it is read.
for name in dev link; do
  bounded $name.tex
  [ $? -eq 255 ] || fail "$name.tex: status"
  included=$([ $name = dev ] && echo /dev/./zero || echo zero.tex)
  expect_console "Output taken from LaTeX name: $name.rtf\nquillet: ERROR: Include file $included is not a regular file\nProgram aborted\n"
  # The partial RTF of a fatal error is kept.
  expect_file $name.rtf ' A '
done
cat /dev/zero > stream.tex &
background=$!
bounded stream.tex
[ $? -eq 255 ] || fail "FIFO: status"
expect_console 'Output taken from LaTeX name: stream.rtf\nquillet: ERROR: LATEX-file stream.tex is larger than 1 GiB\nProgram aborted\n'
kill "$background" 2> /dev/null
wait "$background" 2> /dev/null
background=

# A FIFO where quillet looks for a configuration file or an include (with no
# writer, an open that waited would hang the run) is refused with a message
# at once; under -k the include is skipped and the rest converts.
fresh fifos
printf '\\begin{document}\nA \\unknowncommand B\n\\end{document}\n' > direct.tex
printf '\\begin{document}\nA \\input{part} B\n\\end{document}\n' > include.tex
rm direct.cfg && mkfifo direct.cfg part.tex
run direct.tex
[ $? -eq 255 ] || fail "FIFO direct.cfg: status"
expect_console 'Output taken from LaTeX name: direct.rtf\nquillet: ERROR: Configuration file direct.cfg is not a regular file\nProgram aborted\n'
rm direct.cfg && cp "$work/direct.cfg" .
run include.tex
[ $? -eq 255 ] || fail "FIFO include: status"
expect_console 'Output taken from LaTeX name: include.rtf\nquillet: ERROR: Include file part.tex is not a regular file\nProgram aborted\n'
run -k include.tex
[ $? -eq 0 ] || fail "FIFO include under -k: status"
grep -q 'WARNING: Include file part.tex is not a regular file (line 2), skipped' out.txt ||
  fail "FIFO include under -k: $(cat out.txt)"
grep -q ' A B ' include.rtf || fail "FIFO include under -k: $(cat include.rtf)"
rm config.cfg && mkfifo config.cfg
run paper.tex
[ $? -eq 255 ] || fail "FIFO config.cfg: status"
expect_console 'Output taken from LaTeX name: paper.rtf\nquillet: ERROR: Configuration file config.cfg is not a regular file\nProgram aborted\n'

# A regular file over the limit is refused before it is read; so is an
# included file that would take the input past it together with the file
# that includes it.
fresh too-large
truncate -s $((1024 * 1024 * 1024 + 1)) big.tex
truncate -s $((1024 * 1024 * 1024)) part.tex
printf '\\begin{document}\n\\input{part.tex}\n' > main.tex
run big.tex
[ $? -eq 255 ] || fail "1 GiB + 1: status"
expect_console 'Output taken from LaTeX name: big.rtf\nquillet: ERROR: LATEX-file big.tex is larger than 1 GiB\nProgram aborted\n'
run main.tex
[ $? -eq 255 ] || fail "1 GiB included: status"
expect_console 'Output taken from LaTeX name: main.rtf\nquillet: ERROR: Include file part.tex makes the input larger than 1 GiB\nProgram aborted\n'

# Under target=modern a file listing is read as an included file is: a FIFO
# or a device is no regular file and is skipped with a warning, never waited
# for; a regular file that would take the input past the limit together
# with the file that lists it ends the run.
fresh listings
cp "$work/config-modern.cfg" config.cfg && chmod go-w config.cfg
mkfifo pipe.txt
printf '\\begin{document}\nA \\verbatiminput{pipe.txt} \\lstinputlisting{/dev/zero} B\n\\end{document}\n' > fifo.tex
run fifo.tex
[ $? -eq 0 ] || fail "FIFO listing: status"
grep -q '^WARNING: file listing pipe.txt at line 2 is no regular file, skipped$' out.txt || fail "FIFO listing: $(cat out.txt)"
grep -q '^WARNING: file listing /dev/zero at line 2 is no regular file, skipped$' out.txt || fail "device listing: $(cat out.txt)"
truncate -s $((1024 * 1024 * 1024)) part.txt
printf '\\begin{document}\n\\VerbatimInput{part.txt}\n' > big.tex
run big.tex
[ $? -eq 255 ] || fail "1 GiB listing: status"
expect_console 'Output taken from LaTeX name: big.rtf\nquillet: ERROR: Include file part.txt makes the input larger than 1 GiB\nProgram aborted\n'

# Past the file size limit (1 KiB) the RTF file cannot be written whole: the
# old one stays, after a conversion and after a fatal error alike.
fresh limited
{ printf '\\begin{document}\n'; head -c 3000 /dev/zero | tr '\0' 'x'; printf '\n'; } > long.tex
cp long.tex broken.tex && printf '\\verb+x+\n' >> broken.tex
for input in long broken; do
  printf 'old\n' > $input.rtf
  (ulimit -f 1; run $input.tex)
  [ $? -eq 255 ] || fail "size limit, $input: status"
  expect_file $input.rtf 'old\n'
done
expect_no_leftovers

# A linked output stays a link; the file it points to gets the RTF and keeps
# its mode.  A FIFO is written in place.
fresh outputs
printf 'old\n' > kept.rtf && chmod 0640 kept.rtf && ln -s kept.rtf link.rtf
run -o link.rtf paper.tex
[ $? -eq 0 ] || fail "linked output: status"
[ -L link.rtf ] && [ "$(readlink link.rtf)" = kept.rtf ] || fail "linked output: no longer the link"
[ "$(stat -c %a kept.rtf)" = 640 ] || fail "linked output: mode $(stat -c %a kept.rtf)"
expect_file kept.rtf "$rtf"
mkfifo pipe.rtf
cat pipe.rtf > from-pipe.txt &
reader=$!
run -o pipe.rtf paper.tex
[ $? -eq 0 ] || fail "FIFO output: status"
wait "$reader"
expect_file from-pipe.txt "$rtf"
expect_no_leftovers

# A console on a full device: the RTF is written, but the run fails and
# says why.
fresh console-full
timeout 20 "$work/q" paper.tex > /dev/full 2> err.txt
[ $? -eq 255 ] || fail "full standard output: status"
expect_file err.txt 'quillet: ERROR: Error writing standard output: No space left on device\n'
expect_file paper.rtf "$rtf"

# Control bytes in the program's name and in file names reach the console
# escaped; a line feed cannot start a line of its own.
fresh names
(exec -a $'qu\033[2J\nillet' "$work/quillet" $'a\nb.tex') > out.txt
[ $? -eq 255 ] || fail "names: status"
head -n 1 out.txt > banner.txt
expect_file banner.txt 'qu\\x1b[2J\\x0aillet:\n'
expect_console 'Output taken from LaTeX name: a\\x0ab.rtf\nqu\\x1b[2J\\x0aillet: ERROR: Error opening LATEX-file a\\x0ab.tex (No such file or directory)\nProgram aborted\n'
printf '\\begin{document}\n\\verb|x' > $'c\nd.tex'
run -o out.rtf $'c\nd.tex'
[ $? -eq 255 ] || fail "names in messages: status"
expect_console 'quillet: ERROR: unexpected end of input file in: c\\x0ad.tex at linenumber: 2\n\nProgram aborted\n'

# With -m the formula commands of config.cfg run only from a file that the
# user or root owns and that neither its group nor others may write; any
# other stops the run before a command runs or a temporary file is made.
# Without -m the file is not looked at.
fresh trust
printf '\\begin{document}\nA \\[x\\] B\n\\end{document}\n' > f.tex
printf 'latextmp=touch %s/ran\ndvi2pbm=false\n' "$PWD" > config.cfg
mkdir -m 0777 tmp
refused() {  # refused WHY COMMAND...: the run stops, saying WHY, and runs nothing
  local why=$1
  shift
  rm -f ran f.rtf
  TMPDIR=$PWD/tmp "$@" -m f.tex > out.txt
  [ $? -eq 255 ] || fail "trust, $why: status"
  expect_console "Output taken from LaTeX name: f.rtf\nquillet: ERROR: The commands of $PWD/config.cfg are not run: $why\nProgram aborted\n"
  [ -e ran ] && fail "trust, $why: a command ran"
  [ -z "$(ls tmp)" ] || fail "trust, $why: files made in TMPDIR: $(ls tmp)"
}
trusted() {  # trusted WHAT COMMAND...: the first command runs
  local what=$1
  shift
  rm -f ran f.rtf
  TMPDIR=$PWD/tmp "$@" -m f.tex > out.txt
  [ -e ran ] || fail "trust, $what: the command did not run: $(tail -n 3 out.txt)"
}
chmod 0664 config.cfg && refused "it is writable by its group" "$work/q"
chmod 0646 config.cfg && refused "it is writable by others" "$work/q"
chmod 0622 config.cfg && refused "it is writable by its group and by others" "$work/q"
run f.tex
[ $? -eq 0 ] || fail "trust without -m: status"
chmod 0644 config.cfg && trusted "own file" "$work/q"
if [ "$(id -u)" -eq 0 ] && as_user true; then
  # Root's file is trusted by everyone; another user's file by no one else.
  trusted "root's file" as_user "$work/q"
  chown 1234 config.cfg
  refused "it belongs to user 1234, not to you (user 65534) or root" as_user "$work/q"
else
  echo "skipped: config.cfg of another user (needs root and setpriv)"
fi

# A write-protected output in a folder the user may write is not replaced;
# an input the user may not read is not "not found" but refused.
fresh protected
printf 'old\n' > paper.rtf && chmod 0444 paper.rtf
as_user "$work/q" paper.tex > out.txt
status=$?
if [ $status -eq 77 ]; then
  echo "skipped: write-protected output (no unprivileged user)"
else
  [ $status -eq 255 ] || fail "write-protected: status $status"
  expect_console 'Output taken from LaTeX name: paper.rtf\nquillet: ERROR: Error opening RTF-file paper.rtf (Permission denied)\nProgram aborted\n'
  expect_file paper.rtf 'old\n'
  expect_no_leftovers
fi

finish
