#!/bin/sh
# A run folder without images/TWButtons.btn: the fatal box is shown and, once it is answered, the
# program ends with exit code 1.
# Usage: missing_layout.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" missing-layout
rm -f "$E2E_RUN/images/TWButtons.btn"

e2e_start_program
e2e_wait_for "the fatal box" 150 e2e_visible_window "致命的エラー"
box=$(e2e_visible_window "致命的エラー")
sleep 0.5
e2e_shot missing-layout
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_wait_exit 100
[ "$E2E_EXIT" -eq 1 ] || { echo "FAIL: exit code $E2E_EXIT, expected 1" >&2; exit 1; }
echo "PASS"
