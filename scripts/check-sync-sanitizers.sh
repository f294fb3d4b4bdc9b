#!/usr/bin/env bash
# Builds the track player alone with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs its tests with leak checking, then fuzzes
# the track file reader for a bounded time. Exits non-zero on any failure,
# sanitizer report or fuzzer crash.
#
# Usage: scripts/check-sync-sanitizers.sh [build folder]   (default: build-sanitize)
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-${source_dir}/build-sanitize}"
mkdir -p "${build_dir}"
build_dir="$(cd "${build_dir}" && pwd)"
fuzz_seconds="${SYNC_FUZZ_SECONDS:-45}"
jobs="$(nproc 2>/dev/null || echo 2)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== configure (${build_dir})"
CC=clang CXX=clang++ cmake -S "${source_dir}" -B "${build_dir}" \
    -DVORNELIGHT_SYNC_ONLY=ON -DVORNELIGHT_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== build"
cmake --build "${build_dir}" -j "${jobs}"

echo "== tests"
test_log="${build_dir}/sync-sanitizer-tests.log"
ctest --test-dir "${build_dir}" --output-on-failure -j "${jobs}" 2>&1 | tee "${test_log}"
if grep -E -q "ERROR: (Address|Leak)Sanitizer|runtime error:" "${test_log}"; then
    echo "sanitizer report in the tests" >&2
    exit 1
fi

echo "== fuzz (${fuzz_seconds} s)"
fuzzer="${build_dir}/bin/fuzz_track_file"
corpus="${build_dir}/fuzz-corpus"
artifacts="${build_dir}/fuzz-artifacts"
rm -rf "${artifacts}"
mkdir -p "${corpus}" "${artifacts}"
cp "${source_dir}"/tests/sync/corpus/* "${corpus}/"
fuzz_log="${build_dir}/sync-fuzz.log"
status=0
"${fuzzer}" "${corpus}" -max_total_time="${fuzz_seconds}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="${artifacts}/" -print_final_stats=1 > "${fuzz_log}" 2>&1 || status=$?
tail -n 25 "${fuzz_log}"
executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "${fuzz_log}" | tail -n 1)"
echo "fuzz executions: ${executions:-unknown} in ${fuzz_seconds} s"
if [ "${status}" -ne 0 ] || grep -E -q "ERROR: (Address|Leak)Sanitizer|runtime error:|==ERROR: libFuzzer" "${fuzz_log}"; then
    echo "fuzzer found a problem (exit ${status}); inputs are in ${artifacts}" >&2
    exit 1
fi
echo "sync sanitizer checks passed"
