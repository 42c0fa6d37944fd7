#!/bin/sh
# A new user's metronome training on day 1: the reading-test entry of the day's menu shows the
# tools window with its script; the entry is replaced through the full list by the concentration
# drill, whose script then fills the list. Enter in the tools window starts it: the stand-by box,
# then the count-in, the spoken announcement and the beats, captured by SDL's disk driver and
# found in the sound at the tempo's spacing. Escape stops it, the tool settings are written and
# the launcher's exit button ends the program.
# Usage: metronome_script.sh <run folder> <screenshots folder> <capture_onsets program>
. "$(dirname "$0")/e2e_lib.sh"
ONSETS=$3
e2e_setup "$1" "$2" metronome-script

CAPTURE=$E2E_TMP/capture.raw
e2e_start_program_capturing "$CAPTURE"
captured() { stat -c %s "$CAPTURE" 2>/dev/null || echo 0; }

e2e_find_launcher

# Section C, first row: the day's reading test. Its tools window comes up with the day's script.
e2e_click $((LX + 52 + 30)) $((LY + 266 + 6))
e2e_wait_for "the tools window" 100 e2e_visible_window "ツール"
sleep 0.5
e2e_shot tools-reading-test

# Shift+click on the selected row opens the full list; kind 10 (concentration) replaces the entry.
e2e_raise_launcher
xdotool keydown shift
e2e_click $((LX + 52 + 30)) $((LY + 266 + 6))
xdotool keyup shift
e2e_click $((LX + 52 + 30)) $((LY + 62 + 12 * 9 + 6))
e2e_click $((LX + 52 + 30)) $((LY + 62 + 12 * 9 + 6))
sleep 0.5
tools=$(e2e_visible_window "ツール")
e2e_shot tools-concentration
e2e_alive "the choice of the concentration drill"

# Enter in the tools window starts the script: its first line is a stand-by box.
xdotool windowactivate --sync "$tools" 2>/dev/null || true
xdotool key Return
e2e_wait_for "the stand-by box" 100 e2e_visible_window "スタンバイ"
e2e_shot stand-by
box=$(e2e_visible_window "スタンバイ")
from=$(captured)
# On a loaded machine the window manager may take the box in after the first key was sent:
# Return goes to the box again until it has closed.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  xdotool search --onlyvisible --name スタンバイ >/dev/null 2>&1 || break
  sleep 0.5
  xdotool search --onlyvisible --name スタンバイ >/dev/null 2>&1 || break
done
e2e_wait_for "the stand-by box closed" 50 sh -c "! xdotool search --onlyvisible --name スタンバイ"
# Count-in (4.5 s), one second of quiet and the announcement, then beats at tempo 60.
sleep 14
e2e_shot beating
e2e_alive "the metronome"
"$ONSETS" "$CAPTURE" "$from" >"$E2E_TMP/onsets.txt"
# The beats: the longest run of onsets evenly spaced (each gap within 40 ms of the run's first),
# about a second apart (tempo 60; the disk driver's clock runs a few per cent off real time).
run=$(awk 'NR > 1 { d = $1 - prev
                    if (n > 0 && d > first - 40 && d < first + 40) { n++ }
                    else if (d > 850 && d < 1150) { n = 1; first = d }
                    else { n = 0 }
                    if (n > best) best = n }
           { prev = $1 } END { print best + 1 }' "$E2E_TMP/onsets.txt")
if [ "$run" -lt 5 ]; then
  echo "FAIL: only $run evenly spaced beats in the sound; onsets (ms):" >&2
  cat "$E2E_TMP/onsets.txt" >&2
  exit 1
fi
echo "ok: $run evenly spaced beats about a second apart"

# Escape stops the training; the tools window stays, with no message.
xdotool key Escape
sleep 1
e2e_alive "the stop"
e2e_visible_window "ツール" >/dev/null || e2e_fail "the tools window is gone"
if e2e_message_box >/dev/null; then e2e_fail "a message box came up after the stop"; fi
after=$(captured)
sleep 2.2
"$ONSETS" "$CAPTURE" "$((after + 48000 * 8 / 2))" >"$E2E_TMP/after.txt"
[ "$(wc -l <"$E2E_TMP/after.txt")" -eq 0 ] || e2e_fail "beats go on after Escape"
echo "ok: silent after Escape"
e2e_expect_lines "$E2E_RUN/user/TAV2010.mtd" 10

# The exit button.
e2e_raise_launcher
e2e_click $((LX + 468 + 76)) $((LY + 272 + 18))
e2e_wait_exit 100
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"
