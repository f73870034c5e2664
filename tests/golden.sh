#!/usr/bin/env bash
# Runs one golden run: a folder of files that describes a run of a program and
# what it must produce.  Usage: golden.sh PROGRAM RUN-DIR [CONFIG-DIR]
#
# A case is one input and one run or several runs of it:
#   - one run: the case folder holds the input and the run's files together,
#     and is itself the run;
#   - several runs (classic and modern, exact and -k, the options of one
#     image): the case folder holds the input (in/, stdin) but no stdout, and
#     each sub-folder holding a stdout is one run of it, a test of its own
#     named case/run.  A run folder may hold an in/ of its own, laid over the
#     case's, for the few files that only that run needs (a configuration, a
#     link), and a stdin of its own, which stands for the case's.
#
# The input:
#   in/       files copied into the fresh working directory before the run
#   stdin     standard input (absent: /dev/null)
# The run:
#   args      arguments, one per line (absent or empty: none)
#   env       KEY=VALUE lines exported for the run (RTFPATH, EMTEXDIR, TMPDIR are
#             cleared first; TMPDIR is then the working directory)
#   config    the name of a folder beside CONFIG-DIR whose files are laid over
#             CONFIG-DIR's in the working directory (config-modern: the test
#             configuration with target=modern)
#   noconfig  present: CONFIG-DIR is not copied into the working directory
#   isolated  present: the program is copied into the working directory and run
#             from there, so no configuration lies beside it
#   stdout    expected standard output, byte for byte (@DIR@ = working directory,
#             @VERSION@ = the version text of converter/version.h, so that
#             stamping a release changes no expected file;
#             the private directory that quillet makes for formula files is
#             written quillet-XXXXXX, whatever its random name)
#   stderr    expected standard error (absent: must be empty)
#   status    expected exit status (absent: 0)
#   expect/   files that must exist afterwards in the working directory, byte for byte
#   absent    names or patterns, one per line, of files that must not exist afterwards
set -u
prog=$(readlink -f "$1") case=$(readlink -f "$2") config=${3:+$(readlink -f "$3")}
name=$(basename "$prog")
# The text between the quotes of converter/version.h's one line.
version=$(sed -n 's/^[^"]*"\(.*\)".*$/\1/p;q' "$(dirname "$(readlink -f "$0")")/../converter/version.h")
work=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0

# The case whose input this run shares, when it is one of several runs.
shared=$(dirname "$case")
{ [ -d "$shared/in" ] || [ -f "$shared/stdin" ]; } && [ ! -f "$shared/stdout" ] || shared=

if [ -n "$config" ] && [ ! -e "$case/noconfig" ]; then
  cp -r "$config"/. "$work"/
  if [ -f "$case/config" ]; then
    overlay=$(dirname "$config")/$(tr -d '\n' < "$case/config")
    [ -d "$overlay" ] || { echo "no configuration folder $overlay"; exit 1; }
    cp -r "$overlay"/. "$work"/
  fi
fi
[ -n "$shared" ] && [ -d "$shared/in" ] && cp -r "$shared/in"/. "$work"/
[ -d "$case/in" ] && cp -r "$case/in"/. "$work"/
# The formula commands run only from a config.cfg that no one but its owner
# may write; a checkout made under umask 002 would leave the copies writable
# by the group.
find "$work" -name config.cfg -exec chmod go-w {} +
run=$prog
if [ -e "$case/isolated" ]; then cp "$prog" "$work/$name"; run=$work/$name; fi

args=()
if [ -f "$case/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case/args"
fi
input=/dev/null
if [ -f "$case/stdin" ]; then input=$case/stdin
elif [ -n "$shared" ] && [ -f "$shared/stdin" ]; then input=$shared/stdin; fi

(
  cd "$work" || exit 99
  unset RTFPATH EMTEXDIR
  export TMPDIR=$work
  if [ -f "$case/env" ]; then
    while IFS= read -r kv || [ -n "$kv" ]; do
      [ -n "$kv" ] && export "${kv//@DIR@/$work}"
    done < "$case/env"
  fi
  exec -a "$name" "$run" "${args[@]+"${args[@]}"}" < "$input" > "$work/.stdout" 2> "$work/.stderr"
)
status=$?

expected_status=0
[ -f "$case/status" ] && expected_status=$(tr -d ' \n' < "$case/status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; fail=1
fi

# The replacement texts as sed reads them: backslash, ampersand and the
# delimiter escaped.
sed_text() { printf '%s' "$1" | sed 's/[\\&#]/\\&/g'; }
dir_text=$(sed_text "$work") version_text=$(sed_text "$version")

# Compares an actual file with an expected one after putting the working
# directory in place of @DIR@ and the version text in place of @VERSION@.
compare() {
  local what=$1 actual=$2 expected=$3
  sed -e "s#@DIR@#$dir_text#g" -e "s#@VERSION@#$version_text#g" "$expected" > "$work/.expected"
  sed -E 's#/quillet-[A-Za-z0-9]{6}#/quillet-XXXXXX#g' "$actual" > "$work/.actual"
  if ! cmp -s "$work/.actual" "$work/.expected"; then
    echo "--- $what differs (expected, actual):"
    diff --text "$work/.expected" "$work/.actual" | head -n 40
    fail=1
  fi
}

if [ -f "$case/stdout" ]; then compare stdout "$work/.stdout" "$case/stdout"; fi
if [ -f "$case/stderr" ]; then
  compare stderr "$work/.stderr" "$case/stderr"
elif [ -s "$work/.stderr" ]; then
  echo "--- unexpected stderr:"; head -c 2000 "$work/.stderr"; echo; fail=1
fi
if [ -d "$case/expect" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case/expect/"}
    if [ ! -f "$work/$rel" ]; then echo "--- missing output file $rel"; fail=1
    else compare "$rel" "$work/$rel" "$f"; fi
  done < <(find "$case/expect" -type f -print0)
fi
if [ -f "$case/absent" ]; then
  while IFS= read -r f || [ -n "$f" ]; do
    [ -z "$f" ] && continue
    while IFS= read -r match; do
      echo "--- ${match#"$work/"} should not exist"; fail=1
    done < <(compgen -G "$work/$f")
  done < "$case/absent"
fi
exit $fail
