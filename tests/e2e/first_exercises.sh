#!/bin/sh
# A new user's first three exercises of day 1, each from the launcher: the eye movement (reacting
# with Space and with clicks on the screen), the frame and the scatter grasp, with the program's
# sound captured and its separate sounds counted for each. Each runs for a few
# seconds, is stopped with Escape and the training window is closed with Escape again, which
# saves the user data (the eye movement's level) and the user's menu (the scatter entry's
# larger count).
# Usage: first_exercises.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" first-exercises

# The program as e2e_start_program starts it, but with its sound written to a file in real time
# by SDL's disk driver (48 kHz stereo float), so each exercise's sounds can be counted.
CAPTURE=$E2E_TMP/capture.raw
(cd "$E2E_TMP" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$CAPTURE" exec "$E2E_RUN/TAV2008" \
  >"$E2E_TMP/program.log" 2>&1) &
E2E_PROGRAM=$!
E2E_PIDS="$E2E_PIDS $E2E_PROGRAM"

# Bytes of sound captured so far.
captured() { stat -c %s "$CAPTURE" 2>/dev/null || echo 0; }
# sounds <from> <to> <name>: the separate sounds (bursts after at least 20 ms of silence) in
# that stretch of the capture.
sounds() {
  seg=$E2E_TMP/$3
  mkdir -p "$seg"
  dd if="$CAPTURE" of="$seg/part.raw" iflag=skip_bytes,count_bytes skip=$(($1 / 8 * 8)) \
    count=$((($2 - $1) / 8 * 8)) 2>/dev/null
  sox -t raw -e floating-point -b 32 -c 2 -r 48000 "$seg/part.raw" "$seg/burst.wav" \
    silence 1 0.002 1% 1 0.02 1% : newfile : restart 2>/dev/null || true
  # sox leaves an empty file where a stretch ends (or is all silence).
  find "$seg" -name 'burst*.wav' -size +1k | wc -l
}
# expect_sounds <at least> <at most> <from> <to> <name>
expect_sounds() {
  n=$(sounds "$3" "$4" "$5")
  if [ "$n" -lt "$1" ] || [ "$n" -gt "$2" ]; then
    echo "FAIL: $n sounds during $5, expected $1 to $2" >&2
    exit 1
  fi
  echo "ok: $n sounds during $5"
}

e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days"
launcher=$(e2e_visible_window "Lumetra in 30days")
e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $launcher | grep -q IsViewable"
sleep 0.5

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

alive() {
  kill -0 "$E2E_PROGRAM" 2>/dev/null || { echo "FAIL: the program ended during $1" >&2; cat "$E2E_TMP/program.log" >&2; exit 1; }
}

training_window() {
  for w in $(xdotool search --onlyvisible --name "Lumetra in 30days"); do
    [ "$w" != "$launcher" ] && echo "$w"
  done | head -n 1
}

# Row <r> of section A, then the start button: the training window comes up for that entry.
open_entry() {
  eval "$(xdotool getwindowgeometry --shell "$launcher")"
  click $((X + 52 + 30)) $((Y + 104 + 14 * $1 + 6))
  click $((X + 468 + 76)) $((Y + 62 + 25))
  e2e_wait_for "the training window" 100 sh -c "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -ge 2 ]"
  sleep 0.8
  TRAINING=$(training_window)
  xdotool windowactivate --sync "$TRAINING" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$TRAINING")"
  TX=$X
  TY=$Y
}

# Escape closes the training window (no training running). It is let go only once the window
# has gone, as a learner holding the key a moment would: its release must not reach a settings
# box of the control panel after the entry has changed.
hide_entry() {
  xdotool keydown Escape
  e2e_wait_for "the training window hidden" 100 sh -c "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -le 1 ]"
  xdotool keyup Escape
  sleep 0.3
  if xdotool search --onlyvisible --name "確認" >/dev/null 2>&1; then
    e2e_shot "message-after-$1"
    echo "FAIL: a message box came up after closing $1" >&2
    exit 1
  fi
}

# Escape stops the training, Escape again closes the training window.
close_entry() {
  xdotool key Escape
  sleep 0.5
  alive "$1"
  hide_entry "$2"
}

# The number question: the oval input dialog (215 x 140) while it is open.
question_window() {
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 215x140' && echo "$w"
  done | head -n 1 | grep .
}
no_question() { ! question_window >/dev/null; }

# The eye movement: Space and clicks on the screen as reactions.
open_entry 0
xdotool key Return
from=$(captured)
sleep 2.2
e2e_shot eye-movement
for i in 1 2 3 4 5 6; do
  xdotool key space
  sleep 0.4
  click $((TX + 400)) $((TY + 300))
done
e2e_shot eye-movement-later
to=$(captured)
alive "the eye movement"
# A beep at each hop (about 3 a second at level 2, after a one-second pause), with the right and
# wrong answer tones among them.
expect_sounds 10 40 "$from" "$to" eye
close_entry "the eye movement" eye
# Closing the training window saved the user data: the level of pattern 0 the run reached, one
# step at most from the start level 2 in these few seconds.
level=$(tr -d '\r' <"$E2E_RUN/user/TAV2010.dat" | sed -n 's/^UD_EYE1=//p')
case "$level" in 1 | 2 | 3) echo "ok: pattern 0 stored at level $level" ;;
  *) echo "FAIL: UD_EYE1 is '$level'" >&2; exit 1 ;;
esac

# The frame: rings around the centre character.
open_entry 1
xdotool key Return
from=$(captured)
sleep 3.3
e2e_shot frame
sleep 1.1
e2e_shot frame-later
to=$(captured)
alive "the frame"
# One "Pi" per step, two steps a second at level 2, after a one-second pause.
expect_sounds 5 12 "$from" "$to" frame
close_entry "the frame" frame

# The scatter grasp: words of the word list over the screen; Up adds words to each display.
open_entry 2
xdotool key Return
from=$(captured)
sleep 2.5
e2e_shot scatter
for i in 1 2 3 4; do xdotool key Up; done
sleep 1.5
e2e_shot scatter-more
to=$(captured)
alive "the scatter grasp"
# The word displays are silent.
expect_sounds 0 0 "$from" "$to" scatter
close_entry "the scatter grasp" scatter

# The scatter grasp with numbers: a question now and then for the largest number shown. A typed
# answer gets "PinPon" or "BuBuu"; Escape in the next question ends the training.
open_entry 2
click $((TX + 1112)) $((TY + 161))
xdotool key Return
sleep 1.6
e2e_shot scatter-numbers
e2e_wait_for "the number question" 300 question_window
sleep 0.3
e2e_shot scatter-question
from=$(captured)
xdotool type --delay 50 12
xdotool key Return
sleep 1.2
to=$(captured)
expect_sounds 1 2 "$from" "$to" answer  # two-tone answers
e2e_wait_for "the question closed" 50 no_question
e2e_wait_for "the next question" 300 question_window
xdotool key Escape
e2e_wait_for "the question closed by Escape" 50 no_question
sleep 0.5
e2e_shot scatter-after-escape
alive "the number question"
hide_entry numbers
e2e_shot back-at-the-launcher

# The exit button.
eval "$(xdotool getwindowgeometry --shell "$launcher")"
click $((X + 468 + 76)) $((Y + 272 + 18))
e2e_wait_exit 100
[ "$E2E_EXIT" -eq 0 ] || { echo "FAIL: exit code $E2E_EXIT" >&2; cat "$E2E_TMP/program.log" >&2; exit 1; }

# The scatter entry keeps its larger count.
menu=$E2E_RUN/user/TAV2010.sr6
third=$(sed -n 3p "$menu" | tr -d '\r' | cut -f1,3)
[ "$third" = "$(printf '4\t8')" ] || { echo "FAIL: scatter entry is '$third'" >&2; exit 1; }
echo "ok: the scatter entry shows 8 words per display"
echo "PASS"
