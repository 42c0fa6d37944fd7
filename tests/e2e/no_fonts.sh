#!/bin/sh
# Without a font that has Japanese characters the program says so once at start, naming the
# packages that bring one, and goes on: the launcher comes up and its exit button ends the program
# normally. Tried with only a Latin font installed (the message's package names and English line
# are readable; screenshot) and with no font at all.
# Usage: no_fonts.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" no-fonts

# fc_config <name> [font folder]: a fontconfig set-up holding only that folder, or nothing.
fc_config() {
  mkdir -p "$E2E_TMP/fc-$1"
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    [ -n "${2:-}" ] && echo "<dir>$2</dir>"
    echo "<cachedir>$E2E_TMP/fc-$1/cache</cachedir></fontconfig>"
  } >"$E2E_TMP/fc-$1/fonts.conf"
  echo "$E2E_TMP/fc-$1/fonts.conf"
}

no_box() { ! e2e_visible_window "確認"; }

run_case() {
  name=$1
  FONTCONFIG_FILE=$2
  export FONTCONFIG_FILE
  e2e_start_program
  e2e_wait_for "the font message ($name)" 150 e2e_visible_window "確認"
  box=$(e2e_visible_window "確認")
  sleep 0.5
  e2e_shot "no-fonts-$name"
  grep -q "fonts-noto-cjk or fonts-ipafont" "$E2E_TMP/program.log" ||
    { echo "FAIL: ($name) no word of the font packages on the terminal" >&2; exit 1; }
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  e2e_wait_for "the message answered ($name)" 100 no_box
  e2e_wait_for "the launcher ($name)" 150 e2e_visible_window "Lumetra in 30days"
  launcher=$(e2e_visible_window "Lumetra in 30days")
  sleep 1
  no_box || { echo "FAIL: ($name) the font message came again" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$launcher")"
  xdotool mousemove $((X + 468 + 76)) $((Y + 272 + 18)) click 1
  e2e_wait_exit 100
  [ "$E2E_EXIT" -eq 0 ] || { echo "FAIL: ($name) exit code $E2E_EXIT, expected 0" >&2; exit 1; }
  echo "ok: $name"
}

latin=/usr/share/fonts/truetype/dejavu
[ -d "$latin" ] || latin=/usr/share/fonts/truetype/liberation2
run_case latin-only "$(fc_config latin "$latin")"
run_case none "$(fc_config none)"
echo "PASS"
