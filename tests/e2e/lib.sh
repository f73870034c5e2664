# What the end-to-end scripts share; each sources it first thing:
#   . "$(dirname "$0")/lib.sh"
# It sets `here` (this folder), `root` (the source tree) and `quillet` (the
# program under test: the script's first argument, else build/bin/quillet,
# made absolute), and puts this folder on python3's path, so that the checks
# the scripts feed to python3 can import e2echeck.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
quillet=${1:-$root/build/bin/quillet}
case $quillet in /*) ;; *) quillet=$PWD/$quillet ;; esac
# No __pycache__ written into the source tree by the import.
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1

# e2e_need TOOL...: ends the script as skipped (77) unless every TOOL is
# installed.  The TOOL soffice is LibreOffice, found as soffice or as
# libreoffice, and its path is set in `soffice`.
e2e_need() {
  local tool
  for tool in "$@"; do
    if [ "$tool" = soffice ]; then
      soffice=$(command -v soffice || command -v libreoffice || true)
      [ -n "$soffice" ] ||
        { echo "LibreOffice not installed (package libreoffice-writer): skipped"; exit 77; }
    else
      command -v "$tool" > /dev/null || { echo "$tool not installed: skipped"; exit 77; }
    fi
  done
}

# e2e_workdir: a fresh directory in TMPDIR, named in `work`, made the current
# one and removed when the script ends.
e2e_workdir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$0" .sh).XXXXXX") || exit 1
  # The shipped config.cfg keeps formula pictures across runs: each script
  # starts with an empty cache of its own, so that it renders what it checks.
  export XDG_CACHE_HOME=$work/cache
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

# e2e_test_config [NAME...]: copies the configuration files of the tests
# (all of them, or the NAMEs) into the current directory.
e2e_test_config() {
  local config=$root/tests/quillet/config name
  if [ $# -eq 0 ]; then
    cp "$config"/* . || exit 1
  else
    for name in "$@"; do cp "$config/$name" . || exit 1; done
  fi
}

# e2e_run LOG WHAT COMMAND...: runs COMMAND with its output in LOG; when it
# fails, says that it did not WHAT, shows LOG and ends the script (1).
e2e_run() {
  local log=$1 what=$2
  shift 2
  "$@" > "$log" 2>&1 || { echo "FAIL: $what:"; cat "$log"; exit 1; }
}

# e2e_libreoffice TARGET [FORMAT]: has LibreOffice (headless) turn the RTF
# file of TARGET's base name into TARGET, in FORMAT (default: TARGET's
# ending); ends the script (1) with LibreOffice's messages when it fails or
# leaves no TARGET, or an empty one.  Profile and home are in the work
# directory, so that a running or half-set-up LibreOffice of the user does
# not interfere, a real profile is never touched, and any user (root in CI
# included) can run it.
e2e_libreoffice() {
  local target=$1 format=${2:-${1##*.}}
  local rtf=${target%.*}.rtf
  if ! HOME=$work timeout 240 "$soffice" -env:UserInstallation=file://"$work"/profile --headless \
       --norestore --convert-to "$format" "$rtf" > soffice.log 2>&1 || [ ! -s "$target" ]; then
    echo "FAIL: LibreOffice did not make $target of $rtf:"; cat soffice.log; exit 1
  fi
}
