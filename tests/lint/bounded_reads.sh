#!/bin/sh
# Data files are read through ReadFileCapped (platform/file_read.h), which stops at a byte cap
# and tells a directory, a dangling link or an unreadable file from a good one without an
# exception. A whole-file read through a stream iterator has no cap, and on a directory throws
# the library's own text up to a message box.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
hits=$(grep -rn 'istreambuf_iterator' --include='*.cpp' --include='*.h' \
  app curriculum engine text exercises progress sound tools launcher guidance 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "Whole-file stream reads (read data files with ReadFileCapped):"
  echo "$hits"
  exit 1
fi
echo "every data file read is capped"
