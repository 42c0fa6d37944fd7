#!/bin/sh
# The progress window as a learner meets it: a run folder seeded with a month of training
# history and weekly reading tests, the launcher's report button, the report's confirmation,
# then the progress window with its four charts photographed ("progress-window") and checked by
# the colours its charts draw in their cards (not pixel for pixel). Then the same with an empty
# user folder: every card shows the line that says how to fill it, no chart is drawn
# ("progress-window-empty").
# Usage: progress_window.sh <run folder> <screenshots folder>
set -eu
. "$(dirname "$0")/e2e_lib.sh"

e2e_setup "$1" "$2" progress
USER_DIR=$E2E_RUN/user
LOG=$USER_DIR/TAV2010.lcs
HISTORY=$USER_DIR/TAV2010.hst

# ---- a month: a reading test each week, its chase measurements, a day of training every day
seed_month() {
  mkdir -p "$USER_DIR"
  : >"$E2E_TMP/log.txt"
  for week in 0 1 2 3; do
    day=$((1 + week * 7))
    printf '2026/12/%02d\tStep%02d-03\t読書［測定：060 s］ >> %d 文字/分［%d％］\r\n' \
      "$day" "$day" $((620 + week * 240)) $((68 + week * 6)) >>"$E2E_TMP/log.txt"
    printf '2026/12/%02d\tStep%02d-05\t追跡 >> %d\t%d\t%d\t%d\t%d\r\n' "$day" "$day" \
      $((700 + week * 200)) $((720 + week * 200)) $((760 + week * 200)) $((790 + week * 200)) \
      $((820 + week * 200)) >>"$E2E_TMP/log.txt"
  done
  iconv -f UTF-8 -t CP932 "$E2E_TMP/log.txt" >"$LOG"
  {
    printf 'date\ttime\tstep\tposition\tkind\tsubkind\tseconds\tlevel_before\tlevel_after\tpace_cpm\trecord\ttarget\tverdict\n'
    for day in $(seq 1 28); do
      d=$(printf '2026-12-%02d' "$day")
      printf '%s\t07:10:00\t%d\t2\t2\t0\t120\t%d\t%d\t\t\t\t\n' "$d" "$day" $((1 + day / 4)) $((1 + day / 4))
      printf '%s\t07:20:00\t%d\t4\t5\t0\t600\t%d\t%d\t%d\t\t\t\n' "$d" "$day" $((3 + day / 7)) \
        $((3 + day / 7)) $((900 + day * 40))
      printf '%s\t07:35:00\t%d\t9\t9\t0\t300\t%d\t%d\t\t%d\t75\t1\n' "$d" "$day" $((1 + day / 3)) \
        $((1 + day / 3)) $((60 + day))
      [ $((day % 3)) -eq 0 ] && printf '%s\t20:00:00\t%d\t6\t14\t0\t900\t\t\t\t\t\t\n' "$d" "$day"
      [ $((day % 2)) -eq 0 ] && printf '%s\t20:20:00\t%d\t7\t8\t0\t240\t%d\t%d\t\t\t\t\n' "$d" "$day" \
        $((1 + day / 5)) $((1 + day / 5))
      true
    done
  } >"$HISTORY"
}

launcher_report() { e2e_click $((LX + 468 + 76)) $((LY + 172 + 18)); }
launcher_exit() { e2e_click $((LX + 468 + 76)) $((LY + 272 + 18)); }

# open_progress <shot>: the report button, Return on its confirmation, then the progress window
# photographed; sets PX and PY to the window's place.
open_progress() {
  launcher_report
  e2e_wait_for "the report's message" 100 e2e_visible_window "確認" || e2e_fail "no report message"
  box=$(e2e_visible_window "確認")
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  e2e_wait_for "the progress window" 100 e2e_visible_window "学習の記録" ||
    e2e_fail "no progress window after the report"
  PROGRESS=$(e2e_visible_window "学習の記録")
  e2e_wait_for "the progress window drawn" 50 sh -c "xwininfo -id $PROGRESS | grep -q IsViewable"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$PROGRESS")"
  PX=$X
  PY=$Y
  [ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 680 ] || e2e_fail "the progress window is ${WIDTH}x$HEIGHT"
  e2e_shot "$1"
}

# pixels <shot> <card 0..3> <colour>: pixels of about that colour inside the chart area of a card
# (the card less its title strip).
CARD_X="16 508 16 508"
CARD_Y="122 122 378 378"
pixels() {
  x=$(echo $CARD_X | cut -d' ' -f$(($2 + 1)))
  y=$(echo $CARD_Y | cut -d' ' -f$(($2 + 1)))
  convert "$E2E_SHOTS/$1.png" -crop "464x214+$((PX + x + 6))+$((PY + y + 28))" +repage \
    -fuzz 12% -fill black +opaque "$3" -fill white -opaque "$3" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

ACCENT="rgb(163,164,252)"
CYAN="rgb(0,220,230)"
GOLD="rgb(255,214,92)"
DIM="rgb(150,154,190)"

# ---- the seeded month
seed_month
e2e_start_program
e2e_find_launcher
open_progress progress-window
reading=$(pixels progress-window 0 "$ACCENT")
comprehension=$(pixels progress-window 0 "$GOLD")
chase=$(pixels progress-window 1 "$CYAN")
levels=$(pixels progress-window 2 "$ACCENT")
minutes=$(pixels progress-window 3 "$ACCENT")
echo "chart pixels: reading=$reading comprehension=$comprehension chase=$chase levels=$levels minutes=$minutes"
[ "$reading" -gt 150 ] || e2e_fail "the reading-speed chart draws no speed line ($reading)"
[ "$comprehension" -gt 80 ] || e2e_fail "the reading-speed chart draws no comprehension ($comprehension)"
[ "$chase" -gt 150 ] || e2e_fail "the chase chart draws no points ($chase)"
[ "$levels" -gt 150 ] || e2e_fail "the level chart draws no lines ($levels)"
[ "$minutes" -gt 1500 ] || e2e_fail "the minutes chart draws no bars ($minutes)"
echo "ok: four charts drawn from a month of history and reading tests"

xdotool windowactivate --sync "$PROGRESS" 2>/dev/null || true
xdotool key Escape
e2e_wait_for "the progress window closed" 50 e2e_gone "$PROGRESS" || e2e_fail "Escape leaves the window"
launcher_exit
e2e_wait_exit 100 || e2e_fail "the program did not end on the exit button"

# ---- an empty user folder
rm -f "$USER_DIR"/TAV2010.*
e2e_start_program
e2e_find_launcher
open_progress progress-window-empty
for card in 0 1 2 3; do
  drawn=$(pixels progress-window-empty "$card" "$ACCENT")
  cyan=$(pixels progress-window-empty "$card" "$CYAN")
  text=$(pixels progress-window-empty "$card" "$DIM")
  echo "card $card: accent=$drawn cyan=$cyan hint=$text"
  [ "$drawn" -lt 20 ] && [ "$cyan" -lt 20 ] || e2e_fail "card $card draws a chart without data"
  [ "$text" -gt 100 ] || e2e_fail "card $card shows no hint what to do"
done
echo "ok: every card of an empty folder says what fills it"
xdotool windowactivate --sync "$PROGRESS" 2>/dev/null || true
xdotool key Escape
e2e_wait_for "the progress window closed" 50 e2e_gone "$PROGRESS" || e2e_fail "Escape leaves the window"
launcher_exit
e2e_wait_exit 100 || e2e_fail "the program did not end on the exit button"
[ ! -e "$HISTORY" ] || e2e_fail "opening the window wrote a history"
echo "PASS"
