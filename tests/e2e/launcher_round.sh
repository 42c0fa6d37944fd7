#!/bin/sh
# A new user's first session: the launcher comes up, an entry is picked and the training window
# opened with the start button, Escape goes back, and the exit button ends the program with the
# settings, the user data and the user's menu on disk.
# Usage: launcher_round.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" round

e2e_start_program
e2e_find_launcher
echo "launcher at $LX,$LY (${WIDTH}x$HEIGHT)"
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 386 ] || e2e_fail "launcher is ${WIDTH}x$HEIGHT"
e2e_shot launcher

# Section B, first row: the chase entry of day 1. Then the start button.
e2e_click $((LX + 52 + 30)) $((LY + 206 + 6))
e2e_shot launcher-selected
e2e_open_training
e2e_shot training

# Enter starts the chase training on the day's text (vertical writing for a new user); Escape
# ends it, and Escape again goes back to the launcher.
xdotool key Return
sleep 2.5
e2e_shot training-running
# The start button of the control panel (right edge, 13 from the top; the button at 14, 346 in
# the panel, 200 x 48) must look pressed while the training runs.
eval "$(xdotool getwindowgeometry --shell "$TRAINING")"
panel_left=$((X + WIDTH - 228))
idle=$(e2e_mean_grey training $((panel_left + 24)) $((Y + 13 + 356)) 180 28)
running=$(e2e_mean_grey training-running $((panel_left + 24)) $((Y + 13 + 356)) 180 28)
echo "start button grey: idle $idle, running $running"
[ $((running - idle)) -ge 40 ] || e2e_fail "the start button does not look pressed"
xdotool key Escape
sleep 0.5
xdotool key Escape
e2e_wait_for "the training window hidden" 100 e2e_training_hidden ||
  e2e_fail "Escape did not close the training window"
sleep 0.3
e2e_shot after-escape

e2e_quit

e2e_expect_lines "$E2E_RUN/tav2012.ini" 39
e2e_expect_lines "$E2E_RUN/user/TAV2010.dat" 24
e2e_expect_lines "$E2E_RUN/user/TAV2010.sr6" 12
grep -q "^userfolder=.*user" "$E2E_RUN/tav2012.ini" || e2e_fail "user folder not kept"
echo "PASS"
