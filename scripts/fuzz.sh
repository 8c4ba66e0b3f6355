#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, ASan and UBSan into
# build-fuzz/ and runs each for a fixed time from the seed corpus in
# fuzz/corpus/. Fails when a target finds a crash, undefined behaviour or a
# broken property; the input that did it is left in build-fuzz/findings/.
#   ZUNARO_FUZZ_SECONDS  time per target (default 20)
#   ZUNARO_FUZZ_JOBS     build jobs (default: the processor count)
#   scripts/fuzz.sh [target...]   only these (order_page, renderer_file,
#                                 server_date, redaction, preferences_file,
#                                 pix_payload, file_name, live_events)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# clang and its libFuzzer/sanitizer runtimes (Debian 12: clang-14).
fuzz_packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

seconds=${ZUNARO_FUZZ_SECONDS:-20}
jobs=${ZUNARO_FUZZ_JOBS:-$(nproc)}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(order_page renderer_file server_date redaction preferences_file pix_payload file_name
    live_events)
fi

if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DZUNARO_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${targets[@]}") -- -j"$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for t in "${targets[@]}"; do
  # New inputs go to a scratch copy, so the seeds in the repository stay small.
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz: $t for ${seconds}s"
  if ! build-fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings"/ "$corpus" \
      > build-fuzz/fuzz_"$t".log 2>&1; then
    failed+=("$t")
    tail -n 60 build-fuzz/fuzz_"$t".log
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' build-fuzz/fuzz_"$t".log || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in build-fuzz/findings/)"
  exit 1
fi
echo "fuzz: all ${#targets[@]} target(s) ran ${seconds}s clean"
