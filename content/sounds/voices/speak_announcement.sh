#!/bin/sh
# Speaks one short announcement of the metronome into a WAV file: the kana text is spoken in
# Japanese by espeak-ng, its silence trimmed, and the speech sped up (pitch kept) when it would
# last longer than the player gives it. Fails when the result is not shorter than two seconds,
# because the player cuts a voice off after two seconds. Usage:
#   speak_announcement.sh ESPEAK SOX TEXT OUTPUT.wav
set -eu
espeak=$1
sox=$2
text=$3
output=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/lumetra_announce.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# Brisk and clear: a little faster than the guidance recordings, with short gaps between words.
"$espeak" -v ja -s 185 -p 40 -a 120 -g 1 -w "$work/raw.wav" -- "$text"
"$sox" -q "$work/raw.wav" "$work/trimmed.wav" \
  silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse

# Speech itself at most 1.75 s; with the soft edges below the file stays under 1.9 s.
speech=$("$sox" --i -D "$work/trimmed.wav")
factor=$(awk -v d="$speech" 'BEGIN { if (d > 1.75) printf "%.3f", d / 1.75; else print "1" }')
if [ "$factor" != "1" ]; then
  "$sox" -q "$work/trimmed.wav" "$work/fitted.wav" tempo -s "$factor"
else
  cp "$work/trimmed.wav" "$work/fitted.wav"
fi
"$sox" -q "$work/fitted.wav" "$work/final.wav" fade t 0.01 0 0.04 pad 0.04 0.08 norm -3

length=$("$sox" --i -D "$work/final.wav")
if ! awk -v d="$length" 'BEGIN { exit !(d > 0.2 && d < 2.0) }'; then
  echo "speak_announcement.sh: \"$text\" lasts $length s (must be under 2 s)" >&2
  exit 1
fi
mkdir -p "$(dirname "$output")"
cp "$work/final.wav" "$output"
