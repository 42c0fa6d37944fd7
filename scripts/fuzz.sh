#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a while:
#   scripts/fuzz.sh [seconds-per-target]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMETRA_BUILD_FUZZ=ON -DLUMETRA_BUILD_TESTS=OFF -DLUMETRA_BUILD_BENCH=OFF >/dev/null
# Only the fuzz targets and what they link: the program and its shared libraries are not needed.
targets=$(cmake --build "$root/build-fuzz" --target help | sed -n 's/^\.\.\. \(fuzz_[a-z_0-9]*\).*/\1/p')
cmake --build "$root/build-fuzz" -j"$(nproc)" --target $targets
for f in "$root"/build-fuzz/bin/fuzz_*; do
  echo "== $(basename "$f")"
  "$f" -max_total_time="$secs" -max_len=1048576 -rss_limit_mb=2048 2>&1 | tail -3
done
