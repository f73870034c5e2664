#!/usr/bin/env bash
# Builds every fuzz target that tests/fuzz/CMakeLists.txt lists, with clang,
# and runs each for a bounded time, seeded with the input files of its golden
# cases.  A crash, a leak, undefined behaviour or a hang that the fuzzer finds
# fails the script; the input that caused it is kept in build-fuzz/findings/.
# Where clang or its libFuzzer runtime is missing, the script says so and
# succeeds without fuzzing.
#
#   scripts/fuzz.sh [SECONDS]
#
# SECONDS (default: $FUZZ_SECONDS, else 240) is the fuzzing time of the whole
# step.  The targets run side by side, as many at once as there are cores, and
# each round of them gets an equal share: one target alone has all of it, four
# targets on two cores have half of it each.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-${FUZZ_SECONDS:-240}}
build=build-fuzz

clangxx=$(command -v clang++ || true)
if [ -z "$clangxx" ]; then
  echo "fuzz: clang++ not found, fuzzing skipped"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe/probe.cpp"
if ! "$clangxx" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2> /dev/null; then
  echo "fuzz: $clangxx cannot link libFuzzer (-fsanitize=fuzzer), fuzzing skipped"
  exit 0
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DQUILLET_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
names=() seeds=()
while IFS=$'\t' read -r name dir; do
  [ -n "$name" ] && names+=("$name") seeds+=("$dir")
done < "$build/fuzz-targets.txt"
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets listed"
  exit 0
fi
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

cores=$(nproc)
slots=$((cores < ${#names[@]} ? cores : ${#names[@]}))
rounds=$(((${#names[@]} + slots - 1) / slots))
each=$((total / rounds))
[ "$each" -ge 10 ] || each=10
findings=$PWD/$build/findings
rm -rf "$findings" "$build/fuzz-work"
mkdir -p "$findings"
# The working folders (the programs' files, quillet's private folders) lie in
# memory where /dev/shm is there: creating and removing small files on a disk
# would cost more than most runs.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/quillet-fuzz.XXXXXX)
  trap 'rm -rf "$probe" "$scratch"' EXIT
else
  scratch=$PWD/$build/fuzz-work
fi

# The dictionary of a target: tests/fuzz/NAME.dict, else latex.dict for the
# targets that read LaTeX (quillet's and unfurl's), else none.
dictionary() {
  local name=$1
  if [ -f "tests/fuzz/$name.dict" ]; then echo "-dict=$PWD/tests/fuzz/$name.dict"
  elif [[ $name == quillet* || $name == unfurl* ]]; then echo "-dict=$PWD/tests/fuzz/latex.dict"
  fi
}

# Copies a golden input into the corpus.  inkblot's fuzzer takes its first
# byte for the options, so each of its seeds comes twice, after an option
# byte (picture to /dev/null; as \wbitmap0 and as PNG), and keeps its magic
# number.
seed() {
  local name=$1 file=$2 to=$3
  if [ "$name" = inkblot_fuzz ]; then
    { printf '\002'; cat "$file"; } > "$to-a"
    { printf '\006'; cat "$file"; } > "$to-b"
  else
    cp "$file" "$to"
  fi
}

# One target in a working directory of its own (the programs write their
# output files there; quillet's fuzzers bring their own configuration, with
# stand-ins for the formula commands), its corpus seeded with every file
# below an in/ folder of its golden cases and every case's standard input.
fuzz() {
  local name=$1 cases=$2 work=$scratch/$1 program=$PWD/$build/bin/$1
  mkdir -p "$work/corpus"
  local i=0 f
  while IFS= read -r -d '' f; do
    seed "$name" "$f" "$work/corpus/seed-$((i += 1))"
  done < <(find "$cases" -type f \( -path '*/in/*' -o -name stdin \) -print0)
  local status=0 dict
  dict=$(dictionary "$name")
  # shellcheck disable=SC2086
  (cd "$work" && TMPDIR=$work "$program" -max_total_time="$each" -timeout=30 $dict \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" corpus) \
    > "$work/log" 2>&1 || status=$?
  echo "$status" > "$work/status"
}

echo "fuzz: ${#names[@]} target(s), $each s each, $slots at a time"
running=0
for k in "${!names[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz "${names[$k]}" "${seeds[$k]}" &
  running=$((running + 1))
done
wait

failed=0
for name in "${names[@]}"; do
  work=$scratch/$name
  status=$(cat "$work/status" 2> /dev/null || echo missing)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || true)
  if [ "$status" = 0 ]; then
    echo "fuzz: $name: ${runs:-?} runs, nothing found"
  else
    echo "fuzz: $name FAILED (status $status); its log ends:"
    tail -n 40 "$work/log"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: the inputs that failed are in $findings:"
  ls -l "$findings"
fi
exit "$failed"
