#!/usr/bin/env bash
# unfurl expands a document that defines macros with and without parameters
# (by \newcommand and \def), includes a file and holds a verbatim block;
# quillet then converts the result without a warning about those macros.
# Usage: then_quillet.sh UNFURL QUILLET CONFIG-DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
unfurl=$(readlink -f "$1") quillet=$(readlink -f "$2") config=$(readlink -f "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/then-quillet.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here"/e2e/*.tex "$config"/* "$work"/
cd "$work" || exit 1
fail=0
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
lacks() {  # lacks FILE PATTERN...: none of the patterns is in the file
  local file=$1; shift
  ! grep -q "${@/#/-e}" "$file"
}

"$unfurl" doc.tex flat.tex > unfurl.log
check "unfurl succeeds" [ $? -eq 0 ]
sed '/\\begin{verbatim}/,/\\end{verbatim}/d' flat.tex > outside-verbatim.tex
check "no macro definition is left" lacks flat.tex '\\newcommand' '\\def'
check "no macro call is left" lacks outside-verbatim.tex '\\product' '\\strong' '\\pair' '\\aside'
check "the verbatim block is kept as it stands" grep -qx '\\product stays as it is' flat.tex

"$quillet" flat.tex > quillet.log 2>&1
check "quillet succeeds" [ $? -eq 0 ]
check "quillet reports no unknown command" lacks quillet.log 'not found'
check "quillet gives no \\def warning" lacks quillet.log 'def not interpreted'
rtf=$(tr -d '\n' < flat.rtf)
has() { [[ $rtf == *"$1"* ]]; }
check "text from the macro without parameters" has 'quillet{} converts'
check "the argument in bold" has '\b {\fs20 bold words}'
check "both arguments of the \\def macro" has 'salt and pepper'
check "the argument of a body written over lines, in italics" has '\i {\fs20 An aside in italics.}'
check "the included file, expanded" has 'The chapter uses quillet{} too,'
check "bold inside the included file" has '{\fs20 in bold}'
if [ $fail -ne 0 ]; then
  echo "--- unfurl:"; cat unfurl.log; echo "--- flat.tex:"; cat flat.tex
  echo "--- quillet:"; cat quillet.log
fi
exit $fail
