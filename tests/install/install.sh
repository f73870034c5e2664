#!/usr/bin/env bash
# An install that moves: `cmake --install` into a temporary prefix, then the
# same staged under DESTDIR for another prefix, and the first one moved
# elsewhere.  Each must convert a document with formulas rendered by a real
# LaTeX (-M) through its own configuration and helper scripts, from a folder
# that holds no configuration, and also with a copy of the shipped
# config.cfg in that folder.  The layout: programs in bin/ (verstamp, a build
# tool, not), the configuration in share/quillet, the helper scripts in
# libexec/quillet, the man pages in share/man/man1 (rendering without
# warnings), the bash completion in share/bash-completion/completions.
# Usage: install.sh BUILD-DIR
# The formula checks are skipped (with a note) without latex, dvips or gs.
. "$(dirname "$0")/../lib/files_lib.sh" install
build=$(cd "$1" && pwd)
chmod 0755 "$work"
cd "$work" || exit 99
formulas=yes
for tool in latex dvips gs; do
  command -v $tool > /dev/null || { formulas=no; echo "$tool not installed: no formula is rendered"; }
done

# Checks the tree installed at ROOT (a prefix as it stands on disk).
check_layout() {
  local root=$1 f
  for f in bin/quillet bin/unfurl bin/inkblot libexec/quillet/quillet-latex libexec/quillet/quillet-dvi2pbm; do
    [ -x "$root/$f" ] || fail "$root: no program $f"
  done
  for f in config.cfg fonts.cfg direct.cfg ignore.cfg; do
    [ -f "$root/share/quillet/$f" ] || fail "$root: no share/quillet/$f"
  done
  [ -e "$root/bin/verstamp" ] && fail "$root: verstamp is installed"
  [ -e "$root/share/quillet/quillet-latex" ] && fail "$root: a helper script lies in share/quillet"
  for f in quillet unfurl inkblot; do
    [ -f "$root/share/bash-completion/completions/$f" ] || fail "$root: no completion for $f"
    local page=$root/share/man/man1/$f.1
    if [ -f "$page" ]; then
      local warnings
      warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
      [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
    else
      fail "$root: no man page $f.1"
    fi
  done
  local mode
  mode=$(stat -c %a "$root/share/quillet/config.cfg")
  [ "$mode" = 644 ] || fail "$root: config.cfg has mode $mode, its commands would not run"
}

# Converts a document with an in-line and a displayed formula with the
# quillet installed at ROOT, in a fresh folder NAME; with a third argument,
# a copy of the installed config.cfg lies in that folder.
convert_there() {
  local root=$1 name=$2 copy=${3:-}
  mkdir "$work/$name" "$work/$name/tmp" && cd "$work/$name" || exit 99
  printf '\\documentclass{article}\n\\begin{document}\nA sum $\\sum_{i=1}^n i$ and\n\\[ \\int_0^1 f(t)\\,dt \\]\n\\end{document}\n' > doc.tex
  [ -n "$copy" ] && cp "$root/share/quillet/config.cfg" . && chmod go-w config.cfg
  if [ $formulas = yes ]; then
    TMPDIR=$PWD/tmp "$root/bin/quillet" -M doc.tex > log.txt 2>&1 || fail "$name: $(tail -n 4 log.txt)"
    [ "$(grep -c 'pngblip' doc.rtf 2> /dev/null)" -ge 1 ] || fail "$name: no formula picture in the RTF"
    [ -z "$(ls tmp)" ] || fail "$name: left in TMPDIR: $(ls tmp)"
  else
    "$root/bin/quillet" doc.tex > log.txt 2>&1 || fail "$name: $(tail -n 4 log.txt)"
  fi
  cd "$work" || exit 99
}

cmake --install "$build" --prefix "$work/prefix" > install.log 2>&1 || { cat install.log; exit 99; }
check_layout "$work/prefix"
convert_there "$work/prefix" prefix-run
convert_there "$work/prefix" prefix-run-copied-config copy

DESTDIR=$work/stage cmake --install "$build" --prefix /opt/quillet-test > stage.log 2>&1 || { cat stage.log; exit 99; }
check_layout "$work/stage/opt/quillet-test"
convert_there "$work/stage/opt/quillet-test" staged-run

mv "$work/prefix" "$work/moved"
convert_there "$work/moved" moved-run

finish
