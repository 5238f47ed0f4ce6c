#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and
# runs each one from its seed corpus.
#   tests/fuzz/run.sh [-t seconds] [-j targets] [name ...]
# A name is the stem of tests/fuzz/<name>_fuzz.cpp (default: all of them); 30 s each by
# default, -j of them at a time (default 1; each fuzzer uses one core). A <name>.supp beside a target names leaks of a library it found (LeakSanitizer
# suppressions, that target only). FUZZ_BUILD_DIR chooses the build folder (default
# build-fuzz). Crashes are kept as <build>/fuzz/<name>-crash-*; the exit status is non-zero if
# any target failed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
seconds=30
jobs=1
while [ $# -ge 2 ]; do
    case "$1" in
    -t) seconds="$2" ;;
    -j) jobs="$2" ;;
    *) break ;;
    esac
    shift 2
done
build="${FUZZ_BUILD_DIR:-$repo/build-fuzz}"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for src in "$here"/*_fuzz.cpp; do names+=("$(basename "$src" _fuzz.cpp)"); done
fi

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Build-time tools run instrumented too; their exit-time leaks are not what we test.
export ASAN_OPTIONS=detect_leaks=0
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DFLX_FUZZ=ON >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${names[@]/#/fuzz_}"
unset ASAN_OPTIONS

# Options a target needs beyond the common ones.
declare -A options=(
    # Room for the deep seeds below, so nesting far past the reader's limit stays in reach.
    [replay]="-max_len=262144"
)

# Seeds too large to keep in the tree, written into a target's working corpus.
make_seeds() {
    local name="$1" work="$2"
    if [ "$name" = replay ]; then
        local depth
        for depth in 1000 100000; do
            {
                printf '{"keyPresses":['
                printf '%*s' "$depth" '' | tr ' ' '['
                printf '%*s' "$depth" '' | tr ' ' ']'
                printf '],"songName":"deep"}'
            } > "$work/deep-$depth"
        done
    fi
}

# One target from its seed corpus; its output goes to <build>/fuzz/<name>.log.
fuzz_one() {
    local name="$1" work="$build/fuzz/corpus-$name"
    mkdir -p "$work"
    make_seeds "$name" "$work"
    # A library's own leak, found by a target, is named in <name>.supp beside it.
    local suppressions=""
    [ -f "$here/$name.supp" ] && suppressions="suppressions=$here/$name.supp"
    # shellcheck disable=SC2086 # the options are words
    LSAN_OPTIONS="$suppressions" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 ${options[$name]:-} -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" \
        "$work" "$here/corpus/$name" > "$build/fuzz/$name.log" 2>&1
}

# In batches of $jobs; each log is printed whole, in the order of the names.
status=0
for ((first = 0; first < ${#names[@]}; first += jobs)); do
    batch=("${names[@]:first:jobs}")
    pids=()
    for name in "${batch[@]}"; do
        fuzz_one "$name" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        name="${batch[$i]}"
        result=0
        wait "${pids[$i]}" || result=$?
        echo "== fuzz_$name for ${seconds} s"
        cat "$build/fuzz/$name.log"
        if [ "$result" -ne 0 ]; then
            echo "fuzz_$name FAILED" >&2
            status=1
        fi
    done
done
exit $status
