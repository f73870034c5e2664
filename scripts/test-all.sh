#!/usr/bin/env bash
# Installs what the tests need (on Debian, as root or with sudo), builds the
# suite and runs every test.  With --sanitize the build uses AddressSanitizer
# and UndefinedBehaviorSanitizer, in its own build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

# A build folder of its own, so that the suite's flags never make the
# README's first build (build/) compile everything again.
build=build-tests
flags=(-DQUILLET_WERROR=ON -DQUILLET_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  # -O1 keeps the sanitizers' reports exact and runs the suite some times
  # faster than no optimisation.
  flags+=(-DQUILLET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1")
fi

# Debian packages the build and the tests use, each named by a file it installs.
need=()
check() { [ -e "$1" ] || need+=("$2"); }
check /usr/bin/cmake cmake
check /usr/bin/g++ g++
check /usr/include/gtest/gtest.h libgtest-dev
# The PNG pictures of target=modern are compressed with zlib.
check /usr/include/zlib.h zlib1g-dev
check /usr/bin/soffice libreoffice-writer
# LibreOffice imports native equations only with its Math component.
check /usr/lib/libreoffice/program/libsmlo.so libreoffice-math
check /usr/bin/python3 python3
# Formulas are typeset by a real LaTeX in one end-to-end test.
check /usr/bin/latex texlive-latex-base
check /usr/bin/gs ghostscript
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
