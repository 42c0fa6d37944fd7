#!/bin/sh
# The number grid of day 1 from the launcher: after the count-in a 4 x 4 grid of numbers fills
# the middle of the screen; clicks on its cells (the right one in turn answers, the others do
# nothing) until the grid is complete, which ends the training and clears the screen.
# Usage: number_grid.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" number-grid
e2e_start_program
e2e_find_launcher

# Row 3 of section A is the number grid; then the start button.
e2e_click $((LX + 52 + 30)) $((LY + 104 + 14 * 3 + 6))
e2e_open_training

xdotool key Return
sleep 2
e2e_shot number-grid-countdown
# The count-in lasts 4.5 s.
sleep 3.2
e2e_shot number-grid
e2e_alive "the count-in"

# The grid: the bounding box of its white lines on the left part of the screen (the control
# panel on the right is left out).
box=$(convert "$E2E_SHOTS/number-grid.png" -crop 1000x800+0+0 +repage -threshold 90% \
  -format "%@" info:)
GW=${box%%x*}
rest=${box#*x}
GH=${rest%%+*}
rest=${rest#*+}
GX=${rest%%+*}
GY=${rest#*+}
echo "grid: ${GW}x${GH} at $GX,$GY"
[ "$GW" -ge 250 ] && [ "$GW" -le 262 ] && [ "$GH" -ge 250 ] && [ "$GH" -le 262 ] ||
  e2e_fail "no 4 x 4 grid of 64-pixel cells on the screen"
CELL=$((GW / 4))

# One pass over the 16 cells, row by row.
scan() {
  for r in 0 1 2 3; do
    for c in 0 1 2 3; do
      xdotool mousemove $((GX + c * CELL + CELL / 2)) $((GY + r * CELL + CELL / 2)) click 1
      sleep 0.03
    done
  done
}
grid_grey() { e2e_mean_grey "$1" "$GX" "$GY" "$GW" "$GH"; }

scan
e2e_shot number-grid-clicks
e2e_alive "the clicks"
passes=1
while [ "$passes" -lt 30 ]; do
  e2e_shot number-grid-progress
  [ "$(grid_grey number-grid-progress)" -le 2 ] && break
  scan
  passes=$((passes + 1))
done
sleep 1.5
e2e_shot number-grid-done
grey=$(grid_grey number-grid-done)
[ "$grey" -le 2 ] || e2e_fail "the grid is still on the screen after $passes passes"
echo "ok: the grid was completed in $passes passes and the screen cleared"
e2e_alive "the end of the grid"

# Escape closes the training window; the exit button ends the program.
xdotool key Escape
sleep 0.8
e2e_quit
echo "PASS"
