#!/bin/sh
# A run folder whose images/TWButtons.btn is missing or gives no usable exit button (empty,
# random bytes, an exit button 99 999 pixels wide, an exit picture name of 300 characters, a
# folder in its place): the fatal box is shown and, once it is answered, the program ends with
# exit code 1. The learner is never left with a launcher that cannot be closed.
# Usage: missing_layout.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" missing-layout
layout=$E2E_RUN/images/TWButtons.btn
cp "$layout" "$E2E_TMP/TWButtons.btn"
# The shipped file without its first line, the exit button.
tail -n +2 "$E2E_TMP/TWButtons.btn" >"$E2E_TMP/others.btn"

put_layout() {
  rm -rf "$layout"
  case $1 in
    missing) ;;
    empty) : >"$layout" ;;
    random) head -c 2048 /dev/urandom >"$layout" ;;
    wide-exit) { printf 'btnExit 468 272 99999 36 TW-Exit\r\n'; cat "$E2E_TMP/others.btn"; } >"$layout" ;;
    long-name)
      { printf 'btnExit 468 272 152 36 %0300d\r\n' 0; cat "$E2E_TMP/others.btn"; } >"$layout" ;;
    folder) mkdir "$layout" ;;
  esac
}

for case in missing empty random wide-exit long-name folder; do
  put_layout "$case"
  e2e_start_program
  e2e_wait_for "the fatal box ($case)" 150 e2e_visible_window "致命的エラー"
  box=$(e2e_visible_window "致命的エラー")
  sleep 0.5
  e2e_shot "missing-layout-$case"
  if xdotool search --onlyvisible --name "Lumetra in 30days" | grep -qvx "$box"; then
    echo "FAIL: ($case) a window besides the fatal box is shown" >&2
    exit 1
  fi
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  e2e_wait_exit 100
  [ "$E2E_EXIT" -eq 1 ] || { echo "FAIL: ($case) exit code $E2E_EXIT, expected 1" >&2; exit 1; }
  if grep -qi "exception\|what()\|filesystem" "$E2E_TMP/program.log"; then
    echo "FAIL: ($case) raw exception text:" >&2
    cat "$E2E_TMP/program.log" >&2
    exit 1
  fi
  echo "ok: $case"
done
echo "PASS"
