#!/usr/bin/env bash
# Formulas that never end: LaTeX is stopped at config.cfg's timelimit, with
# everything it started, and the run finishes.  An endless picture (typeset
# with no option at all) and an endless in-line formula, each under -M,
# -M -j and -M -k, with a limit of 2 seconds: every run must end within the
# limits it meets plus a few seconds, say why, convert the rest under -k, and
# leave no process working in its private folder and no folder.  Then
# kill -TERM of quillet while LaTeX runs must leave neither behind, and
# quillet must end by that signal.
# Usage: time_limit.sh [QUILLET]    Exits 77 (skipped) without latex.
. "$(dirname "$0")/lib.sh"
e2e_need latex dvips gs
e2e_workdir
e2e_test_config fonts.cfg direct.cfg ignore.cfg
mkdir tmp
# The shipped defaults -k and -j are off here, so that each option says what
# the run does.
{ cat "$(dirname "$quillet")/config.cfg"; echo 'timelimit=2'; echo 'keepgoing=no'; echo 'batch=no'; } > config.cfg
chmod go-w config.cfg
printf '%s\n' '\documentclass{article}' '\begin{document}' 'Before.' \
  '\begin{picture}(10,10)\def\a{\a}\a\end{picture}' 'After the picture.' '\end{document}' > picture.tex
printf '%s\n' '\documentclass{article}' '\begin{document}' 'Before.' \
  '$\def\a{\a}\a$' 'After the formula.' '\end{document}' > formula.tex

fail=0
# What still works in $work/tmp: any process whose directory lies there.
leftovers() {
  local p
  for p in /proc/[0-9]*; do
    case $(readlink "$p/cwd" 2> /dev/null) in "$work/tmp"*) echo "${p#/proc/}" ;; esac
  done
}
check_clean() {
  local what=$1
  if [ -n "$(leftovers)" ]; then
    echo "FAIL: $what: processes left in the private folder: $(leftovers)"
    kill -KILL $(leftovers) 2> /dev/null
    fail=1
  fi
  if [ -n "$(ls -A tmp)" ]; then
    echo "FAIL: $what: left in TMPDIR: $(ls -A tmp)"
    rm -rf tmp/*
    fail=1
  fi
}

# document | options | seconds allowed | status wanted | text wanted in the RTF
while IFS='|' read -r doc options allowed want text; do
  start=$(date +%s)
  # shellcheck disable=SC2086
  TMPDIR=$work/tmp timeout 60 "$quillet" $options -o out.rtf "$doc.tex" > run.log 2>&1 < /dev/null
  status=$?
  took=$(($(date +%s) - start))
  what="$doc.tex with '$options'"
  if [ "$status" -ne "$want" ]; then echo "FAIL: $what: status $status, not $want"; cat run.log; fail=1; fi
  if [ "$took" -gt "$allowed" ]; then echo "FAIL: $what: took $took s, more than $allowed"; fail=1; fi
  grep -q 'stopped after 2 seconds (config.cfg timelimit)' run.log ||
    { echo "FAIL: $what: no word of the time limit"; cat run.log; fail=1; }
  if [ -n "$text" ] && ! grep -q "$text" out.rtf; then echo "FAIL: $what: '$text' not converted"; fail=1; fi
  check_clean "$what"
done <<'RUNS'
picture||8|255|
picture|-M|8|255|
picture|-M -j|12|255|
picture|-M -k|8|0|After the picture
formula|-M|8|255|
formula|-M -j|12|255|
formula|-M -k|8|0|After the formula
RUNS

# SIGTERM while LaTeX works on the endless formula (limit 60 s here).
sed -i 's/^timelimit=2$/timelimit=60/' config.cfg
TMPDIR=$work/tmp "$quillet" -M -o out.rtf formula.tex > run.log 2>&1 < /dev/null &
pid=$!
for _ in $(seq 100); do [ -n "$(leftovers)" ] && break; sleep 0.1; done
if [ -z "$(leftovers)" ]; then
  echo "FAIL: LaTeX did not start"; cat run.log; fail=1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq $((128 + 15)) ] || { echo "FAIL: quillet ended with $status after SIGTERM, not 143"; fail=1; }
sleep 0.5
check_clean "SIGTERM while LaTeX runs"

[ "$fail" -eq 0 ] && echo "PASS: endless formulas stop at the time limit and leave nothing behind"
exit "$fail"
