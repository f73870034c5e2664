#!/usr/bin/env bash
# Throughput of quillet on the markup of a real article: numbered sections
# and subsections, itemize lists, bold groups, \textit, {\em ..}, accents
# (caf\'e, na\"{\i}ve), ``quotes'', dashes, in-line formulas ($x$, $x_i$,
# $a+b$) and one footnote per paragraph.  The document is generated (the same
# bytes for the same size).  For each size the script converts it and, in
# the same run and turn about, passes it through `tr -d x`, a plain byte scan:
# once writing its output to a file as quillet does, once to /dev/null.  It
# prints the speeds (median of RUNS runs), how quillet compares with each
# scan, the cost per input byte beyond the cost of converting an empty
# document (the same for every size when the cost is linear) and the peak
# resident size against the budget of input + output + 16 MB.
#
#   bench/body_mix.sh [build/bin/quillet] [SIZE_MB ...]
#
# Sizes default to 20 (MB); `bench/body_mix.sh build/bin/quillet 1 10 100`
# gives the linearity table.  RUNS (default 5) is the number of timed runs of
# each command.  GENERATE=FILE writes the document of MB megabytes to FILE
# and stops (for a profile or another converter).  The machine's other work
# shows in the figures: run it twice.
set -euo pipefail
quillet=$(readlink -f "${1:-build/bin/quillet}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20)
runs=${RUNS:-5}
generate_to=${GENERATE:+$(readlink -f "$GENERATE")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$quillet")"/*.cfg "$work"/ 2>/dev/null || true
cd "$work"

# Paragraphs of about 700 bytes: sentences of common words, each sentence with
# a chance of every kind of markup, and one footnote per paragraph.
generate() {
  awk -v mb="$1" 'BEGIN {
    target = mb * 1000000;
    srand(15);
    n = split("the of and a to in is was that for it with as his on be at by had not are but from or have an they which one you were her all she there would their we him been has when who will more no if out so said what up time people year way day man thing woman life child world school state family student group country problem hand part place case week company system program question work government number night point home water room mother area money story fact month lot right study book eye job word business issue side kind head house service friend father power hour game line end member law car city community name president team minute idea kid body information back parent face others level office door health person art war history party result change morning reason research girl guy moment air teacher force education", w, " ");
    print "\\documentclass{article}";
    print "\\begin{document}";
    bytes = 0;
    while (bytes < target) {
      # A section every twelve paragraphs or so, a subsection every four,
      # an itemize list every eight.
      r = rand();
      head = "";
      if (r < 0.08) {
        t = w[int(rand() * n) + 1];
        head = "\\section{" toupper(substr(t, 1, 1)) substr(t, 2) " and " w[int(rand() * n) + 1] "}\n";
      } else if (r < 0.25) head = "\\subsection{The " w[int(rand() * n) + 1] " " w[int(rand() * n) + 1] "}\n";
      if (head != "") { print head; bytes += length(head) + 1; }
      else if (r < 0.37) {
        list = "\\begin{itemize}\n";
        items = 3 + int(rand() * 3);
        for (k = 0; k < items; k++) list = list "\\item The " w[int(rand() * n) + 1] " of the " w[int(rand() * n) + 1] " " w[int(rand() * n) + 1] ".\n";
        list = list "\\end{itemize}\n";
        print list;
        bytes += length(list) + 1;
      }
      par = "";
      sentences = 5 + int(rand() * 4);
      foot = int(rand() * sentences);
      for (s = 0; s < sentences; s++) {
        words = 8 + int(rand() * 10);
        sent = "";
        for (i = 0; i < words; i++) {
          word = w[int(rand() * n) + 1];
          if (i == 0) word = toupper(substr(word, 1, 1)) substr(word, 2);
          r = rand();
          if (r < 0.02) word = "{\\bf " word " " w[int(rand() * n) + 1] "}";
          else if (r < 0.04) word = "\\textit{" word " " w[int(rand() * n) + 1] "}";
          else if (r < 0.055) word = "{\\em " word "}";
          else if (r < 0.065) word = "caf\\'"'"'e";
          else if (r < 0.07) word = "na\\\"{\\i}ve";
          else if (r < 0.085) word = "``" word " " w[int(rand() * n) + 1] "'"'"''"'"'";
          else if (r < 0.095) word = word " --";
          else if (r < 0.100) word = word " $x$";
          else if (r < 0.104) word = word " $x_i$";
          else if (r < 0.107) word = "$a+b$ " word;
          sent = sent (i ? " " : "") word;
        }
        sent = sent ".";
        if (s == foot) sent = sent "\\footnote{See " w[int(rand() * n) + 1] " " w[int(rand() * n) + 1] ", p.~" int(rand() * 400) ".}";
        par = par (s ? " " : "") sent;
      }
      # Lines of about 72 characters, as an editor leaves them.
      out = ""; col = 0;
      m = split(par, pw, " ");
      for (i = 1; i <= m; i++) {
        if (col > 0 && col + length(pw[i]) > 72) { out = out "\n"; col = 0 }
        else if (col > 0) { out = out " "; col++ }
        out = out pw[i]; col += length(pw[i]);
      }
      print out; print "";
      bytes += length(out) + 2;
    }
    print "\\end{document}";
  }'
}

if [ -n "$generate_to" ]; then
  generate "${sizes[0]}" > "$generate_to"
  exit 0
fi

# Seconds of one run of a command, read from the shell's own clock around it
# (no process started for the clock, which would weigh on a run of a few
# milliseconds).
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

convert() { "$quillet" -o body.rtf body.tex > console.txt; }
convert_empty() { "$quillet" -o empty.rtf empty.tex > /dev/null; }
scan_to_file() { tr -d x < body.tex > scan.txt; }
scan_to_null() { tr -d x < body.tex > /dev/null; }

# What every run costs before the first byte: start-up, configuration files.
printf '\\documentclass{article}\n\\begin{document}\nx\n\\end{document}\n' > empty.tex
: > e.times
for _ in $(seq "$runs"); do seconds convert_empty >> e.times; done
start=$(median < e.times)

target=$(sed -n 's/^target=//p' config.cfg 2>/dev/null | tail -n 1)
echo "the usual mix of running text, converted with the config.cfg beside quillet (target=${target:-classic}):"
printf "%6s %9s %14s %8s %14s %8s %8s %9s %9s\n" \
  size quillet "tr to a file" ratio "tr to null" ratio "ns/byte" peak budget
for mb in "${sizes[@]}"; do
  generate "$mb" > body.tex
  in_bytes=$(stat -c %s body.tex)
  convert
  if ! tail -c 200 console.txt | grep -q "Convert successfull"; then
    echo "the conversion of the $mb MB document failed:" >&2
    tail -5 console.txt >&2
    exit 1
  fi
  out_bytes=$(stat -c %s body.rtf)
  peak_kb=0
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o rss.txt "$quillet" -o body.rtf body.tex > console.txt
    peak_kb=$(cat rss.txt)
  fi
  : > q.times; : > f.times; : > n.times
  for _ in $(seq "$runs"); do
    seconds convert >> q.times
    seconds scan_to_file >> f.times
    seconds scan_to_null >> n.times
  done
  awk -v b="$in_bytes" -v o="$out_bytes" -v kb="$peak_kb" -v mb="$mb" \
      -v q="$(median < q.times)" -v f="$(median < f.times)" -v n="$(median < n.times)" -v s="$start" 'BEGIN {
    printf "%3d MB %4.0f MB/s %9.0f MB/s %7.2f %9.0f MB/s %7.2f %8.2f %6.0f MB %6.0f MB\n",
      mb, b / 1e6 / q, b / 1e6 / f, f / q, b / 1e6 / n, n / q, (q - s) / b * 1e9,
      kb / 1024, (b + o) / 1048576 + 16 }'
done
awk -v s="$start" 'BEGIN { printf "ratio: quillet'"'"'s speed over tr'"'"'s (0.25 is a quarter); ns/byte: beyond the %.1f ms of an empty document\n", s * 1000 }'
echo "the RTF is $(awk -v o="$out_bytes" -v b="$in_bytes" 'BEGIN { printf "%.2f", o / b }') times the size of the LaTeX"
