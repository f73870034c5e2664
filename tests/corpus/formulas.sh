#!/usr/bin/env bash
# The formulas of the shared corpus as LibreOffice opens them.  The shared
# formulas/corpus.json lists the formulas of the corpus documents (those that
# LaTeX typesets alone).  First the math reader and writer alone
# (math_rtf_driver, beside quillet in the tests' build) write each of them,
# and LibreOffice's reading gives the StarMath text each one's objects
# should have.  Then every document is converted with the configuration
# beside quillet (as shipped: target=modern, formulas=native, keepgoing=yes)
# and no option, in a scratch copy;
# LibreOffice turns the RTF files into flat ODT, and formulas_check.py checks
# that every math zone of each RTF is an object StarMath parses (the check
# fails where one is not), and prints two shares: of the formulas that the
# converter met (the trace of the same run with -D names each and how it was
# written), those that became objects; and of the formulas of corpus.json,
# those found in their document's ODT as the objects they should be.
#
#   tests/corpus/formulas.sh QUILLET
#
# The corpus and its formulas are looked for as corpus.sh looks for the
# corpus ($QUILLET_CORPUS, or ../shared beside the checkout); without them,
# the driver, LibreOffice with its Math module, or python3, the check is
# skipped (status 77).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=$(readlink -f "$1")
driver=$(dirname "$quillet")/math_rtf_driver
dir=
for d in "${QUILLET_CORPUS:-}" "$root/../shared/corpus" "$root/../../shared/corpus"; do
  if [ -n "$d" ] && [ -d "$d" ]; then dir=$(cd "$d" && pwd); break; fi
done
[ -n "$dir" ] || { echo "SKIP: no shared corpus (set QUILLET_CORPUS, or place it at ../shared/corpus beside the checkout)"; exit 77; }
formulas=$dir/../formulas/corpus.json
[ -f "$formulas" ] || { echo "SKIP: no formulas/corpus.json beside the corpus"; exit 77; }
[ -x "$driver" ] || { echo "SKIP: no math_rtf_driver beside quillet (the tests' build makes it)"; exit 77; }
command -v python3 > /dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
soffice=$(command -v soffice || command -v libreoffice || true)
[ -n "$soffice" ] || { echo "SKIP: LibreOffice is not installed"; exit 77; }
[ -e "$(dirname "$(readlink -f "$soffice")")/libsmlo.so" ] ||
  { echo "SKIP: LibreOffice Math is not installed (package libreoffice-math)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-formulas.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
trap 'rm -rf "$work"' EXIT
# office FOLDER FILE...: LibreOffice's flat ODT of each FILE into FOLDER, with a profile of its own.
office() {
  local to=$1
  shift
  mkdir -p "$to" "$work/profile"
  HOME=$work/profile timeout 900 "$soffice" -env:UserInstallation=file://"$work"/profile --headless --norestore \
    --convert-to fodt --outdir "$to" "$@" > "$work/soffice.log" 2>&1
}

python3 -c '
import json, sys
for f in json.load(open(sys.argv[1], encoding="utf-8")):
    sys.stdout.write("@@ %s\n%s\n" % (f["kind"], f["tex"]))
' "$formulas" | "$driver" > "$work/expected.rtf" || { echo "FAIL: math_rtf_driver failed"; exit 1; }
office "$work" "$work/expected.rtf"

run=$work/run
mkdir -p "$run/docs" "$run/tmp"
cp "$dir"/*.tex "$run/docs"/
for tex in "$run"/docs/*.tex; do
  (cd "$run/docs" && TMPDIR="$run/tmp" timeout 120 "$quillet" "$(basename "$tex")" \
      > "${tex%.tex}.log" 2>&1 < /dev/null)
  echo $? > "${tex%.tex}.status"
  # The same run with -D for its trace, which names every formula the
  # formula writer met and how it wrote it; its RTF goes aside.
  (cd "$run/docs" && TMPDIR="$run/tmp" timeout 120 "$quillet" -D -o traced.out \
      "$(basename "$tex")" 2>/dev/null < /dev/null | grep '^Formula at line' > "${tex%.tex}.trace")
  rm -rf "$run/docs/traced.out" "$run"/tmp/quillet-*
done
office "$run/out" "$run"/docs/*.rtf
echo "== formulas of the corpus, quillet with no option =="
python3 "$here/formulas_check.py" "$formulas" "$work/expected.fodt" "$run/docs" "$run/out"
