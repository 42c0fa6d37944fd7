#!/bin/sh
# The full list of kinds (Shift+click on the selected entry) lies within the list card: the step
# number and the selection marker under it do not show through and the hint lines below it stay
# as they were. A kind picked from it replaces the entry, and the exit button saves it.
# Usage: full_list.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" full-list

# e2e_spread <shot> <x> <y> <width> <height>: the standard deviation of the grey level (0..255) of
# a rectangle of a screenshot: 0 for a plain area.
e2e_spread() {
  convert "$E2E_SHOTS/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
    -format "%[fx:int(standard_deviation*255)]" info:
}

e2e_start_program
e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days"
launcher=$(e2e_visible_window "Lumetra in 30days")
e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $launcher | grep -q IsViewable"
eval "$(xdotool getwindowgeometry --shell "$launcher")"
LX=$X
LY=$Y
sleep 0.5
e2e_shot full-list-closed

# The first entry is selected at start: Shift+click on it opens the full list.
xdotool mousemove $((LX + 52 + 40)) $((LY + 104 + 6))
xdotool keydown shift click 1 keyup shift
sleep 0.5
e2e_shot full-list-open

# The "S" of STEP and the marker: plain card colour now, not before.
for area in "38 66 14 24 the-S-of-STEP" "40 108 10 12 the-marker"; do
  set -- $area
  before=$(e2e_spread full-list-closed $((LX + $1)) $((LY + $2)) "$3" "$4")
  after=$(e2e_spread full-list-open $((LX + $1)) $((LY + $2)) "$3" "$4")
  echo "$5: spread $before before, $after with the list open"
  [ "$before" -ge 10 ] && [ "$after" -le 2 ] || { echo "FAIL: $5 shows through the list" >&2; exit 1; }
done
# The hint lines and everything else below the card are unchanged.
hint_before=$(e2e_mean_grey full-list-closed $((LX + 20)) $((LY + 318)) 440 60)
hint_after=$(e2e_mean_grey full-list-open $((LX + 20)) $((LY + 318)) 440 60)
echo "below the card: grey $hint_before before, $hint_after with the list open"
[ "$hint_before" -eq "$hint_after" ] || { echo "FAIL: the list runs over the hint lines" >&2; exit 1; }

# Kind 5 (its row 4, 12 pixels a row from y 62): the highlight, then a click on it picks the kind.
xdotool mousemove $((LX + 52 + 60)) $((LY + 62 + 4 * 12 + 6)) click 1
sleep 0.3
e2e_shot full-list-highlight
xdotool click 1
sleep 0.5
e2e_shot full-list-picked
picked=$(e2e_spread full-list-picked $((LX + 38)) $((LY + 66)) 14 24)
[ "$picked" -ge 10 ] || { echo "FAIL: the list did not close after the pick" >&2; exit 1; }

xdotool mousemove $((LX + 468 + 76)) $((LY + 272 + 18)) click 1
e2e_wait_exit 100
[ "$E2E_EXIT" -eq 0 ] || { echo "FAIL: exit code $E2E_EXIT, expected 0" >&2; exit 1; }
first=$(head -n 1 "$E2E_RUN/user/TAV2010.sr6" | cut -f 1)
[ "$first" = 5 ] || { echo "FAIL: the first entry is of kind $first, expected 5" >&2; exit 1; }
echo "PASS"
