#!/bin/sh
# Nothing outside the host adapter reads a real clock or sleeps: logic takes its time from the
# host so tests run on simulated time. Benchmarks measure real time and are exempt.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
pattern='steady_clock|system_clock|high_resolution_clock|QDateTime::current|QElapsedTimer|QThread::(m|u)?sleep|usleep\(|nanosleep|std::this_thread::sleep|\bsleep\(|clock_gettime|gettimeofday|time\(nullptr\)|time\(NULL\)|SDL_Delay|SDL_GetTicks'
hits=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' \
  app curriculum engine text exercises progress sound tools launcher guidance 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "Real time used outside platform/ (go through the host):"
  echo "$hits"
  exit 1
fi
echo "no real clocks outside platform/"
