#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a while:
#   scripts/fuzz.sh [seconds-per-target] [target...]
# Each target keeps its corpus between runs in build-fuzz/corpus/<target>, seeded from the
# shipped files of its format (the run folder and the content sources); findings go to
# build-fuzz/artifacts/. Prints "fuzz <target> runs=<n> cov=<n>" per target and ends with a
# non-zero code when a target found a fault.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
[ $# -gt 0 ] && shift
"$root/scripts/setup.sh"
out=$root/build-fuzz
cmake -S "$root" -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMETRA_BUILD_FUZZ=ON -DLUMETRA_BUILD_TESTS=OFF -DLUMETRA_BUILD_BENCH=OFF >/dev/null
# Only the fuzz targets and what they link: the program and its shared libraries are not needed.
if [ $# -gt 0 ]; then
  targets=$*
else
  targets=$(cmake --build "$out" --target help | sed -n 's/^\.\.\. \(fuzz_[a-z_0-9]*\).*/\1/p')
fi
cmake --build "$out" -j"$(nproc)" --target $targets

# The shipped files of each reader's format, found in the run folders and the content sources.
seed_roots="$out/dist $root/build/dist $root/content/dist $root/content"
seeds_of() {
  case $1 in
    fuzz_button_layout) echo 'images/*.btn' ;;
    fuzz_word_list) echo 'Scat.dat flash.dat' ;;
    fuzz_kimorimi) echo 'Kimorimi.dat' ;;
    fuzz_illust_list) echo 'illust/illustlist.dat' ;;
    fuzz_metronome_script) echo '*.mt6 scripts/*.mt6' ;;
    fuzz_training_text) echo 'contents/*.tav' ;;
    fuzz_text_import) echo 'contents/*.tav' ;;
    fuzz_curriculum_step_menu | fuzz_curriculum_menu_import) echo 'step*.sr6' ;;
    fuzz_curriculum_settings | fuzz_keyvalue_file) echo '*.ini user/*.ini' ;;
    fuzz_curriculum_user_data) echo 'user/*.dat' ;;
    fuzz_tool_settings) echo 'user/*.mtd' ;;
    fuzz_wave_reader) echo '*.wav' ;;
    fuzz_sjis) echo 'Scat.dat flash.dat Kimorimi.dat' ;;
  esac
}
# Small examples for the formats the run folder ships no file of (the learner's own files).
examples_of() {
  case $1 in
    fuzz_reading_log)
      printf '2026/01/02\tStep01-03\t読書［測定：060 s］ >> 900 文字/分［80％］\r\n2026/01/03\tStep02-01\t追跡 >> 1\t2\t3\t4\t5\r\n' ;;
    fuzz_tool_settings)
      printf 'ToolKind=3\r\nTimerTime=180\r\nRendouFlag=0\r\nRythmSoundOFFFlag=0\r\nPaceGuideOFFflag=0\r\nCTempoNum=60\r\nCRythmNum=3\r\nCTimes0Num=30\r\nMtrPaceC=0\r\nCstMetroName=\r\n' ;;
  esac
}

failed=0
for name in $targets; do
  f=$out/bin/$name
  [ -x "$f" ] || continue
  corpus=$out/corpus/$name
  mkdir -p "$corpus" "$out/artifacts"
  for pattern in $(seeds_of "$name"); do
    for dir in $seed_roots; do
      for s in "$dir"/$pattern; do
        [ -f "$s" ] || continue
        # Named by content, so a seed is copied once however many roots hold it.
        cp "$s" "$corpus/seed-$(cksum <"$s" | cut -d' ' -f1)"
      done
    done
  done
  example=$(examples_of "$name")
  if [ -n "$example" ]; then
    printf '%s' "$example" | iconv -f UTF-8 -t CP932 >"$corpus/seed-example"
  fi
  log=$out/artifacts/$name.log
  echo "== $name"
  if "$f" "$corpus" -max_total_time="$secs" -max_len=1048576 -rss_limit_mb=2048 \
      -artifact_prefix="$out/artifacts/$name-" >"$log" 2>&1; then
    status=ok
  else
    status=FAULT
    failed=1
    tail -20 "$log"
  fi
  # libFuzzer's last status line: "#<runs> DONE cov: <n> ft: ..."
  sed -n 's/^#\([0-9]*\)[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\).*/fuzz '"$name"' runs=\1 cov=\2/p' "$log" | tail -1
  [ "$status" = ok ] || echo "fuzz $name FAULT: see $log"
done
exit $failed
