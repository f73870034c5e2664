#!/usr/bin/env bash
# The command line as a user meets it, for what golden cases cannot hold:
#   - --help and --version of all four programs (status 0, standard output
#     only, a last line end), and the man pages and the bash completion in
#     step with --help: every option --help names is in the program's man
#     page and in its completion; the man pages render without warnings;
#   - quillet in pipes with the shipped configuration: the RTF on standard
#     output is the same bytes as the RTF file, and standard output holds
#     nothing else; the same for unfurl;
#   - the defaults of the shipped config.cfg (target=modern): UTF-8 and
#     Latin-1 recognised, -k, -j, a document without a class line; and
#     --strict and target=classic keeping the exact rules;
#   - the progress of rendering on a terminal (a pty made by script), and
#     none without one;
#   - verstamp refusing arguments, with version.h untouched.
# Usage: cli.sh BIN-DIR SOURCE-DIR   (BIN-DIR holds the four programs and the
# shipped configuration, SOURCE-DIR is the source tree)
. "$(dirname "$0")/../lib/files_lib.sh" cli
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
quillet=$bin/quillet unfurl=$bin/unfurl inkblot=$bin/inkblot verstamp=$bin/verstamp
cd "$work" || exit 99

# --- help and version ------------------------------------------------------

# The options that --help of PROGRAM names: every word of its option lines
# that begins with a dash.
help_options() {
  "$1" --help | sed -n 's/^  \(-[^ ].*\)/\1/p' | sed 's/   .*//' | tr ',' '\n' |
    sed -n 's/^ *\(-[-a-zA-Z]*\).*/\1/p' | sort -u
}

for program in quillet unfurl inkblot verstamp; do
  exe=$bin/$program
  for option in --help --version; do
    "$exe" "$option" > out.txt 2> err.txt
    status=$?
    [ $status -eq 0 ] || fail "$program $option: status $status"
    [ -s out.txt ] || fail "$program $option: nothing on standard output"
    [ -s err.txt ] && fail "$program $option: standard error holds $(head -c 200 err.txt)"
    [ "$(tail -c 1 out.txt | od -An -c | tr -d ' ')" = '\n' ] || fail "$program $option: no line end at the end"
  done
  [ "$("$exe" --version | wc -l)" -eq 1 ] || fail "$program --version: more than one line"
  "$exe" --help | head -n 1 | grep -q "^Usage: " || fail "$program --help: the first line is no usage line"
done
version=$(sed -n 's/^[^"]*"\(.*\)".*$/\1/p;q' "$src/converter/version.h" | sed 's/ *$//')
[ "$("$quillet" --version)" = "$quillet $version" ] || fail "quillet --version: $("$quillet" --version)"
[ "$("$inkblot" --version)" = "inkblot, 0.1" ] || fail "inkblot --version: $("$inkblot" --version)"
[ "$("$unfurl" --version)" = "unfurl routine, version 1.5" ] || fail "unfurl --version: $("$unfurl" --version)"

# Every option of quillet's --help, as the user reads it there.
expected_options='--help --no-batch --no-cache --quiet --strict --version -C -D -I -M -P -V -j -k -m -o -q'
[ "$(help_options "$quillet" | tr '\n' ' ' | sed 's/ $//')" = "$expected_options" ] ||
  fail "quillet --help names: $(help_options "$quillet" | tr '\n' ' ')"
for program in quillet unfurl inkblot; do
  page=$src/man/$program.1
  [ -f "$page" ] || { fail "no man page $page"; continue; }
  # The page as man shows it: roff's \- is a plain dash there.
  shown=$(MANWIDTH=200 man -l "$page" 2> /dev/null)
  # The words the completion offers for options, from the program's function.
  offered=" $(sed -n "/^_$program() {/,/^}/p" "$src/share/bash-completion/quillet" |
              sed -n "s/.*compgen -W '\(-[^']*\)'.*/\1/p" | tr '\n' ' ') "
  for option in $(help_options "$bin/$program"); do
    grep -qe "$option" <<< "$shown" || fail "$program.1 does not name $option"
    [[ $offered == *" $option "* ]] || fail "the completion of $program does not offer $option"
  done
  warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man -l $program.1 warns: $warnings"
  warnings=$(groff -ww -man -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff -ww -man on $program.1 warns: $warnings"
done
bash -n "$src/share/bash-completion/quillet" || fail "the completion file is no valid bash"
completions=$(bash -c 'shopt -s extglob; . "$1"; COMP_WORDS=(quillet --no); COMP_CWORD=1; _quillet; echo "${COMPREPLY[*]}"' _ "$src/share/bash-completion/quillet")
[ "$completions" = "--no-batch --no-cache" ] || fail "quillet --no<TAB> completes to: $completions"

# --- pipes ----------------------------------------------------------------

# The shipped configuration beside quillet converts, from a folder with no
# configuration of its own.
mkdir pipes && cd pipes || exit 99
cp "$src/examples/sample.tex" .
export SOURCE_DATE_EPOCH=86400  # the same \today in every run
"$quillet" -o file.rtf sample.tex > file.log 2>&1 || fail "sample.tex to a file: $(tail -n 3 file.log)"
"$quillet" -o - sample.tex > stdout.rtf 2> stdout.log || fail "sample.tex to standard output"
cmp -s file.rtf stdout.rtf || fail "the RTF on standard output is not the RTF file's bytes"
"$quillet" - < sample.tex > stdin.rtf 2> stdin.log || fail "standard input to standard output"
cmp -s file.rtf stdin.rtf || fail "the RTF of standard input is not the RTF file's bytes"
cat sample.tex | "$quillet" -q -o piped.rtf - > piped.log 2>&1 || fail "a pipe to a file"
cmp -s file.rtf piped.rtf || fail "the RTF of a pipe is not the RTF file's bytes"
[ -s piped.log ] && fail "-q: the console holds $(head -c 200 piped.log)"
grep -q "Convert successfull" stdout.log || fail "-o -: the console is not on standard error"
[ -e ./- ] && fail "-o - made a file named -"
# Standard output that is the input file itself is refused before anything
# is written.
cp sample.tex same.tex
"$quillet" -o - same.tex >> same.tex 2> same.log
status=$?
[ $status -eq 255 ] || fail "-o - into the input: status $status"
grep -q "RTF-file stdout is the LaTeX file itself" same.log || fail "-o - into the input: $(tail -n 2 same.log)"
cmp -s same.tex sample.tex || fail "-o - wrote into its input"
# The commands that render formulas write to standard error: standard
# output holds the RTF alone, with a formula that stands in for LaTeX.
printf '\\documentclass{article}\n\\begin{document}\n$x$\n\\end{document}\n' > f.tex
printf 'latextmp=echo on standard output; sh %s\ndvi2pbm=echo on standard output; sh %s\ntarget=modern\n' \
  "$src/tests/quillet/config/stand-in-latex" "$src/tests/quillet/config/stand-in-dvi2pbm" > config.cfg
chmod go-w config.cfg
cp "$src/tests/quillet/config/picture.pbm" "$src"/tests/quillet/config/{fonts,direct,ignore}.cfg .
TMPDIR=$PWD "$quillet" -M -o - f.tex > f-stdout.rtf 2> f.log || fail "a formula with -o -: $(tail -n 3 f.log)"
TMPDIR=$PWD "$quillet" -M -o f-file.rtf f.tex > /dev/null 2>&1
cmp -s f-stdout.rtf f-file.rtf || fail "with a formula, standard output holds more than the RTF"
grep -q "on standard output" f.log || fail "the formula commands' output is not on standard error"
rm config.cfg fonts.cfg direct.cfg ignore.cfg
# A fatal message that goes to both consoles is written once under -o -.
"$quillet" -o - "$src/tests/quillet/fixtures/deep-nesting.tex" > /dev/null 2> nest.log
[ "$(grep -c 'too deep nesting' nest.log)" -eq 1 ] || fail "-o -: the nesting message $(grep -c 'too deep nesting' nest.log) times"
# unfurl in a pipe into quillet: the same RTF as through files.
printf '\\documentclass{article}\n\\newcommand{\\hi}[1]{Hello, #1.}\n\\begin{document}\n\\hi{world}\n\\end{document}\n' > m.tex
"$unfurl" m.tex m-expanded.tex > /dev/null && "$quillet" -q -o m-file.rtf m-expanded.tex ||
  fail "unfurl and quillet through files"
"$unfurl" - < m.tex 2> unfurl.log | "$quillet" -q -o m-pipe.rtf - || fail "unfurl and quillet in a pipe"
cmp -s m-file.rtf m-pipe.rtf || fail "unfurl | quillet gives other bytes than through files"
grep -q "Hello, world" m-pipe.rtf || fail "unfurl | quillet lost the text"
grep -q "Macro expansion finished" unfurl.log || fail "unfurl -: the messages are not on standard error"
cd "$work" || exit 99

# --- the shipped defaults -------------------------------------------------

mkdir defaults && cd defaults || exit 99
printf '\\documentclass{article}\n\\begin{document}\ncaf\xc3\xa9 na\xc3\xafve\n\\end{document}\n' > utf8.tex
printf '\\documentclass{article}\n\\begin{document}\ncaf\xe9 na\xefve\n\\end{document}\n' > latin1.tex
for doc in utf8 latin1; do
  "$quillet" $doc.tex > $doc.log 2>&1 || fail "$doc.tex: status $?"
  grep -q "caf\\\\'e9 na\\\\'efve" $doc.rtf || fail "$doc.tex: the accents are not in the RTF"
  grep -q "Unsupported input character" $doc.log && fail "$doc.tex: $(grep -m1 Unsupported $doc.log)"
done
grep -q "utf8.tex read as UTF-8" utf8.log || fail "no word that utf8.tex was read as UTF-8"
grep -q "latin1.tex read as Latin-1" latin1.log || fail "no word that latin1.tex was read as Latin-1"
"$quillet" --strict utf8.tex > strict.log 2>&1
grep -q "Unsupported input character" strict.log || fail "--strict still reads UTF-8 by itself"
# -k by default: a lone carriage return is a line end (the exact rules stop).
printf '\\documentclass{article}\n\\begin{document}\nOld\rMac\n\\end{document}\n' > cr.tex
"$quillet" cr.tex > cr.log 2>&1 || fail "-k is not the default: $(tail -n 2 cr.log)"
"$quillet" --strict cr.tex > cr-strict.log 2>&1 && fail "--strict: a carriage return did not stop the run"
# A document without a class line keeps its text, inside the document's
# group: the group that "{\rtf1" opens closes after the text (the closing
# braces after it are the fixed end of every document the converter writes).
printf 'Hello \\textbf{world}.\n' > hello.tex
"$quillet" hello.tex > hello.log 2>&1 || fail "hello.tex: status $?"
python3 - hello.rtf <<'PY' || fail "hello.rtf: the text is not inside the document's group: $(tail -c 200 hello.rtf)"
import re, sys
rtf = open(sys.argv[1], encoding="latin-1").read()
depth, closed_at = 0, None
for match in re.finditer(r"\\.|[{}]", rtf, re.S):
    depth += {"{": 1, "}": -1}.get(match.group(), 0)
    if depth == 0 and closed_at is None:
        closed_at = match.start()
text = rtf[:closed_at] if closed_at is not None else ""
sys.exit(0 if rtf.startswith("{\\rtf1") and "Hello " in text and "world}}." in text else 1)
PY
if command -v soffice > /dev/null; then
  HOME=$PWD timeout 240 soffice -env:UserInstallation=file://"$PWD"/profile --headless --convert-to txt:Text hello.rtf > soffice.log 2>&1
  grep -q "Hello world\." hello.txt || fail "LibreOffice does not show the text of hello.tex: $(cat hello.txt soffice.log | head -c 300)"
fi
# target=classic keeps the exact rules whatever the other keys ask.
mkdir classic && sed 's/^target=modern$/target=classic/' "$bin/config.cfg" > classic/config.cfg
chmod go-w classic/config.cfg
cp cr.tex utf8.tex classic/
(cd classic && "$quillet" cr.tex > cr.log 2>&1) && fail "target=classic: a carriage return did not stop the run"
(cd classic && "$quillet" utf8.tex > utf8.log 2>&1)
grep -q "Unsupported input character" classic/utf8.log || fail "target=classic still reads UTF-8 by itself"
cd "$work" || exit 99

# --- the batch and the progress of rendering --------------------------------

mkdir progress && cd progress || exit 99
cp "$src"/tests/quillet/config/* .
{ echo "latextmp=echo one >> calls; sh stand-in-latex"; echo "dvi2pbm=sh stand-in-dvi2pbm"
  echo "latexbatch=echo batch >> calls; sh stand-in-latex"; echo "dvi2pbmbatch=sh stand-in-dvi2pbm --pages"
  echo "target=modern"; echo "batch=yes"; echo "progress=yes"; } > config.cfg
chmod go-w config.cfg
printf '\\documentclass{article}\n\\begin{document}\n$a$ $b$ $c$\n\\end{document}\n' > f.tex
TMPDIR=$PWD script -qec "$quillet -M f.tex" /dev/null > tty.txt 2>&1 || fail "on a terminal: status $?"
tr '\r' '\n' < tty.txt | grep -qx "formulas: 3/3" || fail "no progress on a terminal: $(tr '\r' '|' < tty.txt | tail -c 300)"
[ "$(cat calls)" = "batch" ] || fail "batch=yes: the formulas were rendered by $(tr '\n' ' ' < calls)"
rm calls
TMPDIR=$PWD "$quillet" -M f.tex > out.txt 2> err.txt || fail "without a terminal: status $?"
grep -q "formulas:" out.txt err.txt && fail "progress without a terminal"
rm -f calls
TMPDIR=$PWD "$quillet" -M --no-batch f.tex > /dev/null 2>&1
[ "$(tr '\n' ' ' < calls)" = "one one one " ] || fail "--no-batch: the formulas were rendered by $(tr '\n' ' ' < calls)"
cd "$work" || exit 99

# --- verstamp ---------------------------------------------------------------

mkdir stamp && cd stamp || exit 99
printf 'x revision: 1.09, date: 1 January 1998- 10:00:00 ";\n' > version.h
cp version.h before.h
for args in "--versoin" "-v" "version.h" "--help --version"; do
  # shellcheck disable=SC2086
  "$verstamp" $args > out.txt 2> err.txt
  status=$?
  [ $status -eq 1 ] || fail "verstamp $args: status $status"
  grep -q "^Usage: verstamp" err.txt || fail "verstamp $args: no usage on standard error"
  cmp -s version.h before.h || fail "verstamp $args changed version.h"
done
"$verstamp" --version > /dev/null && cmp -s version.h before.h || fail "verstamp --version changed version.h"
cd "$work" || exit 99

finish
