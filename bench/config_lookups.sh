#!/usr/bin/env bash
# Cost of the commands that no command table knows: direct commands from
# direct.cfg (Greek letters, symbols), ignored parameters from ignore.cfg and
# unknown commands that go through both lists.  direct.cfg and ignore.cfg are
# read once per run, so the cost per command must stay the same as the
# document grows; the script converts two documents, one four times the size
# of the other, and prints the time per command for each.
#
#   bench/config_lookups.sh [build/bin/quillet] [COMMANDS]
#
# COMMANDS (default 200000) is the number of such commands in the smaller
# document.  The shipped configuration files beside the program are used.
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
commands=${2:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/
cd "$work"

# A document of `count` commands: letters and symbols through direct.cfg,
# parameters through ignore.cfg, one unknown command in fifty.
generate() {
  awk -v count="$1" 'BEGIN {
    split("alpha beta gamma Delta pm leq rightarrow infty ss copyright dots AE", d, " ");
    split("tolerance=1000 hfuzz=2pt parskip=3pt sloppy relax hfill", g, " ");
    srand(7);
    print "\\documentclass{article}";
    print "\\begin{document}";
    line = "";
    for (i = 1; i <= count; i++) {
      r = int(rand() * 50);
      if (r == 0) cmd = "\\unknowncommand";
      else if (r < 30) cmd = "\\" d[int(rand() * 12) + 1];
      else cmd = "\\" g[int(rand() * 6) + 1];
      line = line cmd " word ";
      if (i % 8 == 0) { print line; line = ""; }
    }
    print line;
    print "\\end{document}";
  }' > "$2"
}

run() {
  local n=$1 name=$2
  generate "$n" "$name.tex"
  local start end
  start=$(date +%s.%N)
  "$quillet" -o "$name.rtf" "$name.tex" > "$name.log"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$n" -v b="$(stat -c %s "$name.tex")" \
    'BEGIN { t = e - s; printf "%8d commands (%5.1f MB): %.3f s, %.2f us per command\n", n, b / 1e6, t, t / n * 1e6 }'
}

run "$commands" small
run $((commands * 4)) large
grep -c "not found" large.log | awk '{ printf "unknown commands reported in the larger run: %d\n", $1 }'
