#!/bin/sh
# Speaks a guidance script into one WAV file: each line is spoken in Japanese by espeak-ng,
# "#pause N" inserts N seconds of silence, "# " starts a comment. RATE is the speaking rate in
# words per minute (175 when left out: the pace of an ordinary talk). Usage:
#   speak_script.sh ESPEAK SOX SCRIPT OUTPUT.wav [RATE]
set -eu
espeak=$1
sox=$2
script=$3
output=$4
rate=${5:-175}
work=$(mktemp -d "${TMPDIR:-/tmp}/lumetra_voice.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

n=0
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "#pause "*)
      n=$((n + 1))
      "$sox" -q -n -r 22050 -c 1 -b 16 "$work/$(printf %04d $n).wav" trim 0 "${line#\#pause }"
      ;;
    "#"* | "") ;;
    *)
      n=$((n + 1))
      # A calm voice: a little lower than the default, with short gaps between words.
      "$espeak" -v ja -s "$rate" -p 38 -a 120 -g 2 -w "$work/$(printf %04d $n).wav" -- "$line"
      ;;
  esac
done < "$script"

[ "$n" -gt 0 ] || { echo "no lines in $script" >&2; exit 1; }
# Joined, evened to -3 dB, with a soft second of silence at the start.
"$sox" -q "$work"/*.wav "$work/joined.wav"
"$sox" -q "$work/joined.wav" "$output" pad 1 0 norm -3
