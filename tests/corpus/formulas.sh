#!/usr/bin/env bash
# The formulas of the shared corpus as LibreOffice opens them: every
# document converted with the configuration beside quillet (as shipped:
# target=modern, formulas=native) and no option, and again with -k (which
# reads the documents whole), in a scratch copy; LibreOffice turns the RTF
# files into flat ODT, and formulas_check.py counts, document by document,
# the formulas of its source that quillet reached, those it wrote some
# other way (each names itself in a warning), the math zones of the RTF and
# the formula objects LibreOffice made of them, and whether StarMath parsed
# each whole.  It prints the table and the share of formulas that became
# objects, and fails when that share is under 95 % in either run, or when a
# math zone of the RTF is not an object that StarMath parses.
#
#   tests/corpus/formulas.sh QUILLET
#
# The corpus is looked for as corpus.sh looks for it; without it, LibreOffice
# with its Math module, or python3, the check is skipped (status 77).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
dir=
for d in "${QUILLET_CORPUS:-}" "$root/../shared/corpus" "$root/../../shared/corpus"; do
  if [ -n "$d" ] && [ -d "$d" ]; then dir=$(cd "$d" && pwd); break; fi
done
[ -n "$dir" ] || { echo "SKIP: no shared corpus (set QUILLET_CORPUS, or place it at ../shared/corpus beside the checkout)"; exit 77; }
command -v python3 > /dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
soffice=$(command -v soffice || command -v libreoffice || true)
[ -n "$soffice" ] || { echo "SKIP: LibreOffice is not installed"; exit 77; }
[ -e "$(dirname "$(readlink -f "$soffice")")/libsmlo.so" ] ||
  { echo "SKIP: LibreOffice Math is not installed (package libreoffice-math)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-formulas.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
for options in "" "-k"; do
  run=$work/run${options:-plain}
  mkdir -p "$run/docs" "$run/out" "$run/profile" "$run/tmp"
  cp "$dir"/*.tex "$run/docs"/
  for tex in "$run"/docs/*.tex; do
    doc=${tex%.tex}
    # shellcheck disable=SC2086
    (cd "$run/docs" && TMPDIR="$run/tmp" timeout 120 "$quillet" $options "$(basename "$tex")" \
        > "$doc.log" 2>&1 < /dev/null)
    echo $? > "$doc.status"
  done
  HOME=$run/profile timeout 900 "$soffice" -env:UserInstallation=file://"$run"/profile --headless --norestore \
    --convert-to fodt --outdir "$run/out" "$run"/docs/*.rtf > "$run/soffice.log" 2>&1
  echo "== formulas of the corpus, quillet ${options:-with no option} =="
  python3 "$here/formulas_check.py" "$run/docs" "$run/out" || fail=1
done
exit $fail
