# What the files.sh scripts of the programs share; each sources it first:
#   . "$(dirname "$0")/../lib/files_lib.sh" NAME
# It makes `work`, a fresh directory NAME-files.XXXXXX in TMPDIR that is
# removed when the script ends (the script makes it current when it has
# copied what it needs), and sets the count of failed checks, `failures`,
# to 0.  The functions below make the checks, and finish ends the script.
#
# Permissions mean nothing to root, so when run as root the permission
# checks run through as_user, as the user nobody (through setpriv), or are
# skipped.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/$1-files.XXXXXX") || exit 99
# A formula cache of the script's own, empty at its start (the shipped
# config.cfg says cache=yes).
export XDG_CACHE_HOME=$work/cache
# A job that the script runs in the background, stopped if the script ends
# while it runs.
background=
trap '[ -n "$background" ] && kill "$background" 2> /dev/null; rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish: says "all passed" when no check failed, and ends the script: 0
# then, 1 otherwise.
finish() {
  [ "$failures" -eq 0 ] && echo "all passed"
  exit $((failures > 0))
}

# copy_program FILE NAME: copies the program FILE to $work/NAME, where other
# users may run it too, and names that copy in `program` for as_user.
copy_program() {
  program=$work/$2
  cp "$1" "$program" || exit 99
  chmod 0755 "$work" "$program"
}

# fresh_dir NAME: a new directory NAME in $work, writable by everyone, made
# current.
fresh_dir() {
  cd "$work" && mkdir -m 0777 "$1" && cd "$1" || exit 99
}

# expect_file NAME CONTENTS: NAME holds exactly CONTENTS (a printf format).
expect_file() {
  printf "$2" > "$work/.expected"
  cmp -s "$1" "$work/.expected" || fail "$1 holds: $(head -c 300 "$1" | od -c | head -5)"
}

# expect_console CONTENTS: out.txt holds exactly CONTENTS after its first
# $console_head lines (a banner that differs from run to run).
expect_console() {
  tail -n +$((console_head + 1)) out.txt > console.txt
  expect_file console.txt "$1"
}

# No new file was left behind beside an output.
expect_no_leftovers() {
  local left
  left=$(find "$work" -name '.*.tmp')
  [ -z "$left" ] || fail "left behind: $left"
}

# as_user COMMAND...: runs COMMAND as a user that permissions apply to: this
# one, or for root the user nobody when setpriv can make it that user and
# that user can run $program; status 77 when none can.
as_user() {
  if [ "$(id -u)" -ne 0 ]; then "$@"; return; fi
  local nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  command -v setpriv > /dev/null || return 77
  "${nobody[@]}" true 2> /dev/null || return 77
  "${nobody[@]}" test -x "$program" || return 77
  "${nobody[@]}" "$@"
}
