#!/bin/sh
# A new user runs the text exercises of the default text from the launcher: the chase of day 1,
# then a block training put in place of the day's line catch through the list of kinds, both
# in vertical writing; then, with horizontal writing chosen in the user's data, both again. Each
# training is started with Enter, photographed while it runs and stopped with Escape.
# Usage: text_exercises.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" textex

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

visible_count() { xdotool search --onlyvisible --name "Lumetra in 30days" 2>/dev/null | wc -l; }

# Waits for the launcher of a freshly started program; sets LAUNCHER, LX, LY.
wait_launcher() {
  e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days"
  LAUNCHER=$(e2e_visible_window "Lumetra in 30days")
  e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $LAUNCHER | grep -q IsViewable"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
  LX=$X
  LY=$Y
}

# row_xy <section top> <row>: the middle of a row of the launcher's list.
row_x() { echo $((LX + 52 + 40)); }
row_y() { echo $((LY + $1 + $2 * 14 + 7)); }

# run_training <row top> <row> <shot name> <seconds> [variant]: selects the row, opens the
# training window with the start button, picks the variant (row of the panel's first selector)
# when one is given, starts with Enter, takes a screenshot after the given time and stops with
# Escape; the close button goes back to the launcher.
run_training() {
  click "$(row_x)" "$(row_y "$1" "$2")"
  e2e_open_training
  training=$TRAINING
  if [ $# -ge 5 ]; then
    # The control panel fills the right edge of the screen; its first selector has rows of 15
    # pixels from 111 below its top.
    eval "$(xdotool getwindowgeometry --shell "$training")"
    click $((X + WIDTH - 224 + 90)) $((Y + 13 + 111 + $5 * 15 + 7))
    xdotool windowactivate --sync "$training" 2>/dev/null || true
  fi
  xdotool key Return
  sleep "$4"
  e2e_shot "$3"
  kill -0 "$E2E_PROGRAM" || { echo "FAIL: the program ended during $3" >&2; cat "$E2E_TMP/program.log" >&2; exit 1; }
  # While the paced training runs its thread (the program's first) is in the real-time class
  # where this user may have it, and back in ordinary scheduling once the training has ended.
  if [ "$REALTIME_ALLOWED" = yes ]; then
    cls=$(ps -o cls= -p "$E2E_PROGRAM" | tr -d ' ')
    [ "$cls" = RR ] || e2e_fail "scheduling class during $3: $cls, not RR"
  fi
  xdotool key Escape
  sleep 0.5
  if [ "$REALTIME_ALLOWED" = yes ]; then
    cls=$(ps -o cls= -p "$E2E_PROGRAM" | tr -d ' ')
    [ "$cls" = TS ] || e2e_fail "scheduling class after $3: $cls, not TS"
  fi
  # Back to the launcher with the panel's close button (a second Escape would reload the step).
  eval "$(xdotool getwindowgeometry --shell "$training")"
  click $((X + WIDTH - 224 + 202)) $((Y + 37))
  e2e_wait_for "the training window hidden" 100 sh -c "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -le 1 ]"
  sleep 0.3
}

exit_program() {
  e2e_shot "before-exit-$1"
  eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
  click $((X + 468 + 76)) $((Y + 272 + 18))
  e2e_wait_exit 100 || {
    xwininfo -root -tree | grep -i "lumetra\|qt" >&2 || true
    cat "$E2E_TMP/program.log" >&2
    exit 1
  }
  [ "$E2E_EXIT" -eq 0 ] || { echo "FAIL: exit code $E2E_EXIT" >&2; cat "$E2E_TMP/program.log" >&2; exit 1; }
}

SECTION_B=206
# The kernel grants this user the real-time class directly (root, or RLIMIT_RTPRIO).
REALTIME_ALLOWED=no
chrt -r 1 true 2>/dev/null && REALTIME_ALLOWED=yes

# --- vertical writing, the new user's default
e2e_start_program
wait_launcher
run_training $SECTION_B 0 chase-vertical 5

# The line catch of section B's second row becomes a block training: select it, Shift+click it
# for the list of kinds, pick the block row (kind 7: its row 6, 12 pixels a row from y 62) and
# confirm it with a second click.
click "$(row_x)" "$(row_y $SECTION_B 1)"
xdotool mousemove "$(row_x)" "$(row_y $SECTION_B 1)" keydown shift click 1 keyup shift
sleep 0.4
click $((LX + 52 + 60)) $((LY + 62 + 6 * 12 + 6))
click $((LX + 52 + 60)) $((LY + 62 + 6 * 12 + 6))
e2e_shot block-in-menu
run_training $SECTION_B 1 block-vertical 6
exit_program vertical

# --- horizontal writing: the user's data says so at the next start
dat="$E2E_RUN/user/TAV2010.dat"
grep -q "^UD_BKDR=1" "$dat" || { echo "FAIL: no vertical direction in the user data" >&2; exit 1; }
# Day 1 has a block of its own in section B; the replaced line catch is the second.
blocks=$(grep -c "^7	" "$E2E_RUN/user/TAV2010.sr6" || true)
[ "$blocks" -eq 2 ] || e2e_fail "the block entry was not saved: $blocks block entries, expected 2"

sed -i 's/^UD_BKDR=1/UD_BKDR=0/' "$dat"

e2e_start_program
wait_launcher
run_training $SECTION_B 0 chase-horizontal 5
# This time the block shows its six lines at once.
run_training $SECTION_B 1 block-horizontal 6 2
exit_program horizontal
echo "PASS"
