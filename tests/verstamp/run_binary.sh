#!/bin/sh
# Runs the verstamp program itself, with the real clock, in scratch
# directories: once on a known header and once where there is none.  Prints
# the console lines, the exit statuses and the header afterwards, for the
# caller to match with a pattern that allows any date.
set -u
program=$1
case $program in /*) ;; *) program=$PWD/$program ;; esac
work=$(mktemp -d "${TMPDIR:-/tmp}/verstamp-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/stamp" "$work/none"
printf '%s\n' 'x revision: 1.09, date: 1 January 1998- 10:00:00 ";' > "$work/stamp/version.h"
(cd "$work/stamp" && "$program")
echo "status $?"
cat "$work/stamp/version.h"
(cd "$work/none" && "$program")
echo "status $?"
