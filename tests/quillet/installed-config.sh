#!/usr/bin/env bash
# The configuration that `cmake --install` puts in share/quillet is one whose
# formula commands quillet runs: writable by its owner alone, so the trust
# check passes, for the user who installed it and (when root did) for every
# other user.  Usage: installed-config.sh BUILD-DIR
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-installed.XXXXXX")
export XDG_CACHE_HOME=$work/cache  # an empty formula cache of its own
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
DESTDIR=$work/root cmake --install "$build" > /dev/null || exit 99
share=$(dirname "$(find "$work/root" -path '*/share/quillet/config.cfg' | head -n 1)")
quillet=$(find "$work/root" -path '*/bin/quillet' | head -n 1)
[ -n "$share" ] && [ -x "$quillet" ] || { echo "FAIL: nothing installed"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mode=$(stat -c %a "$share/config.cfg")
[ "$mode" = 644 ] || fail "installed config.cfg has mode $mode"

# A formula makes quillet judge the configuration found through RTFPATH.
# Its commands name the helpers where the install prefix puts them, which
# DESTDIR moved, so they may fail; what matters is that they were let run.
mkdir -m 0777 "$work/doc" "$work/doc/tmp"
printf '\\begin{document}\n\\[x\\]\n\\end{document}\n' > "$work/doc/f.tex"
judge() {
  (cd "$work/doc" && rm -f f.rtf && RTFPATH=$share TMPDIR=$work/doc/tmp "$@" -m f.tex) > "$work/out.txt" 2>&1
  if grep -q 'are not run' "$work/out.txt"; then fail "$*: $(grep 'are not run' "$work/out.txt")"; fi
  grep -Eq 'LaTeXing procedure|Convert successfull' "$work/out.txt" ||
    fail "$*: no command ran: $(tail -n 3 "$work/out.txt")"
}
judge "$quillet"
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null &&
   setpriv --reuid=65534 --regid=65534 --clear-groups true 2> /dev/null; then
  judge setpriv --reuid=65534 --regid=65534 --clear-groups "$quillet"
fi

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
