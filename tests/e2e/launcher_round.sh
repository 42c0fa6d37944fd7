#!/bin/sh
# A new user's first session: the launcher comes up, an entry is picked and the training window
# opened with the start button, Escape goes back, and the exit button ends the program with the
# settings, the user data and the user's menu on disk.
# Usage: launcher_round.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" round

e2e_start_program
e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days"
launcher=$(e2e_visible_window "Lumetra in 30days")
eval "$(xdotool getwindowgeometry --shell "$launcher")"
LX=$X
LY=$Y
echo "launcher at $LX,$LY (${WIDTH}x$HEIGHT)"
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 386 ] || { echo "FAIL: launcher is ${WIDTH}x$HEIGHT" >&2; exit 1; }
# Let the first frame reach the screen before the picture is taken.
e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $launcher | grep -q IsViewable"
sleep 0.5
e2e_shot launcher

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

# Section B, first row: the chase entry of day 1. Then the start button.
click $((LX + 52 + 30)) $((LY + 206 + 6))
e2e_shot launcher-selected
click $((LX + 468 + 76)) $((LY + 62 + 25))

count_visible() { xdotool search --onlyvisible --name "Lumetra in 30days" 2>/dev/null | wc -l; }
e2e_wait_for "the training window" 100 sh -c "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -ge 2 ]"
sleep 0.8
e2e_shot training

training=""
for w in $(xdotool search --onlyvisible --name "Lumetra in 30days"); do
  [ "$w" != "$launcher" ] && training=$w
done
xdotool windowactivate --sync "$training" 2>/dev/null || true
# Enter starts the chase training on the day's text (vertical writing for a new user); Escape
# ends it, and Escape again goes back to the launcher.
xdotool key Return
sleep 2.5
e2e_shot training-running
# The start button of the control panel (right edge, 13 from the top; the button at 14, 346 in
# the panel, 200 x 48) must look pressed while the training runs.
eval "$(xdotool getwindowgeometry --shell "$training")"
panel_left=$((X + WIDTH - 228))
idle=$(e2e_mean_grey training $((panel_left + 24)) $((Y + 13 + 356)) 180 28)
running=$(e2e_mean_grey training-running $((panel_left + 24)) $((Y + 13 + 356)) 180 28)
echo "start button grey: idle $idle, running $running"
[ $((running - idle)) -ge 40 ] || { echo "FAIL: the start button does not look pressed" >&2; exit 1; }
xdotool key Escape
sleep 0.5
xdotool key Escape
e2e_wait_for "the training window hidden" 100 sh -c "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -le 1 ]"
sleep 0.3
e2e_shot after-escape

# The exit button.
eval "$(xdotool getwindowgeometry --shell "$launcher")"
click $((X + 468 + 76)) $((Y + 272 + 18))
e2e_wait_exit 100
[ "$E2E_EXIT" -eq 0 ] || { echo "FAIL: exit code $E2E_EXIT" >&2; cat "$E2E_TMP/program.log" >&2; exit 1; }

e2e_expect_lines "$E2E_RUN/tav2012.ini" 39
e2e_expect_lines "$E2E_RUN/user/TAV2010.dat" 24
e2e_expect_lines "$E2E_RUN/user/TAV2010.sr6" 12
grep -q "^userfolder=.*user" "$E2E_RUN/tav2012.ini" || { echo "FAIL: user folder not kept" >&2; exit 1; }
echo "PASS"
