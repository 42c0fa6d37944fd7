#!/bin/sh
# A new user walks through the course from a fresh run folder. Day 1 entry by entry from the
# launcher: each exercise opened with a click on its row and the start button, started with
# Enter, run a few seconds (its screen must change), stopped with Escape and its training window
# closed with Escape again; the day's reading test runs in the tools window: its stand-by boxes
# answered with Return, its countdown ended by a double click on the timer box, its book check
# dialog filled in with the keyboard (a line in the reading-test log), then its metronome block
# started and stopped with Escape. Then the step dialog moves to a later day that has a metronome
# drill, fast listening and a reading test, and each of them is started and stopped the same way
# (when no single day has all three, the first days that do between them). Last the report button:
# the report on the clipboard holds the step and the reading-test log, line for line.
# Usage: course_walk.sh <run folder> <screenshots folder> <clipboard_text program>
. "$(dirname "$0")/e2e_lib.sh"
CLIPBOARD=$3
e2e_setup "$1" "$2" course-walk
LOG=$E2E_RUN/user/TAV2010.lcs
MENU=$E2E_RUN/user/TAV2010.sr6
TAB=$(printf '\t')

# The script voices and the fast listening open sound devices of their own beside the effects.
e2e_start_program_capturing /dev/null

E2E_CLICK_PAUSE=0.3
# Screenshots "walk-NN-<stage>" in the order taken; those of an earlier run go first.
e2e_numbered_shots walk

# Windows. The tools window's title begins like the launcher's and the training window's.
training_window() {
  for w in $(xdotool search --onlyvisible --name "Lumetra in 30days" 2>/dev/null); do
    [ "$w" = "$LAUNCHER" ] && continue
    xdotool getwindowname "$w" 2>/dev/null | grep -q "ツール" && continue
    echo "$w"
  done | head -n 1 | grep .
}
no_training_window() { ! training_window >/dev/null; }
tools_window() { e2e_visible_window "ツール"; }
no_tools_window() { ! tools_window >/dev/null; }
no_message() {
  if e2e_message_box >/dev/null; then
    e2e_step_shot "message-$1"
    e2e_fail "a message box came up during $1"
  fi
}

# changed <shot a> <shot b> <x> <y> <width> <height>: the pixels of the rectangle that differ
# between two screenshots.
changed() {
  compare -metric AE -fuzz 8% \
    "$E2E_SHOTS/$1.png[$5x$6+$3+$4]" "$E2E_SHOTS/$2.png[$5x$6+$3+$4]" null: 2>&1 |
    awk '{ printf "%d\n", $1 + 0 }'
}

# ---- the launcher
e2e_find_launcher
e2e_step_shot day01-launcher
launcher_button() {
  case $1 in
    exit) e2e_click $((LX + 468 + 76)) $((LY + 272 + 18)) ;;
    start) e2e_click $((LX + 468 + 76)) $((LY + 62 + 25)) ;;
    step) e2e_click $((LX + 468 + 76)) $((LY + 124 + 18)) ;;
    report) e2e_click $((LX + 468 + 76)) $((LY + 172 + 18)) ;;
  esac
}
# The middle of menu position p's row: section A (0-5), B (6-8), C (9-11), 14 pixels a row.
row_y() {
  if [ "$1" -le 5 ]; then echo $((LY + 104 + 14 * $1 + 6))
  elif [ "$1" -le 8 ]; then echo $((LY + 206 + 14 * ($1 - 6) + 6))
  else echo $((LY + 266 + 14 * ($1 - 9) + 6)); fi
}
select_row() { e2e_click $((LX + 52 + 40)) "$(row_y "$1")"; }

# A line's kind and script (its last field) in the day's menu: a new user's is the shipped
# menu of day 1 (the working menu file is written only when a training window is left, at the
# exit or at a step change), later the working menu the step change wrote.
DAY_MENU=$E2E_RUN/step01.sr6
menu_kind() { sed -n "$(($1 + 1))p" "$DAY_MENU" | tr -d '\r' | cut -f1; }
menu_file() { sed -n "$(($1 + 1))p" "$DAY_MENU" | tr -d '\r' | awk -F'\t' '{ print $NF }'; }
is_drill() { [ "$1" -ge 10 ] && [ "$1" -le 18 ]; }

# ---- exercises in the training window

# run_exercise <position> <name> <seconds>: opens the entry's training window from the launcher,
# starts it with Enter, lets it run and stops it with Escape; Escape again closes the window,
# which it does only when no training runs. Its screen must have changed while it ran.
run_exercise() {
  select_row "$1"
  launcher_button start
  e2e_wait_for "the training window of $2" 100 training_window || e2e_fail "no training window for $2"
  sleep 0.8
  TRAINING=$(training_window)
  xdotool windowactivate --sync "$TRAINING" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$TRAINING")"
  TX=$X TY=$Y TW=$WIDTH TH=$HEIGHT
  e2e_step_shot "$2-ready"
  before=$E2E_SHOT_NAME
  xdotool key Return
  sleep "$3"
  e2e_alive "$2"
  e2e_step_shot "$2-running"
  no_message "$2"
  # The screen: the window but the control panel along its right edge.
  n=$(changed "$before" "$E2E_SHOT_NAME" "$TX" "$TY" $((TW - 224)) "$TH")
  [ "${n:-0}" -ge 200 ] || e2e_fail "the screen of $2 did not change while it ran ($n pixels)"
  echo "ok: $2 ran ($n pixels of its screen changed)"
  xdotool key Escape
  sleep 0.5
  e2e_alive "the stop of $2"
  no_message "the stop of $2"
  # Held until the window has gone: its release must not reach the launcher's next entry.
  xdotool keydown Escape
  e2e_wait_for "the training window of $2 closed" 100 no_training_window ||
    { xdotool keyup Escape; e2e_fail "the second Escape left the training window of $2: it still ran"; }
  xdotool keyup Escape
  sleep 0.3
  no_message "the closing of $2"
  echo "ok: $2 stopped and closed"
}

# ---- scripted entries in the tools window

# The tools window in front (the launcher covers part of it), photographed into now.png.
tools_now() {
  xdotool windowactivate --sync "$TOOLS" 2>/dev/null || xdotool windowraise "$TOOLS" || true
  import -window root "$E2E_TMP/now.png"
}
# marker_at <row>: the current-line marker (yellow, 10 x 10 at 68,275 + 28 x row) in now.png.
marker_at() {
  convert "$E2E_TMP/now.png" -crop "4x4+$((OX + 71))+$((OY + 278 + 28 * $1))" +repage \
    -format "%[fx:mean.r > 0.8 && mean.g > 0.8 && mean.b < 0.3 ? 1 : 0]" info: | grep -qx 1
}
# list_at <top>: the list in now.png shows the script from line <top>: its rows (texts from
# 84,268, 28 pixels a row) are those of the list at its start, photographed in SELECTED_SHOT,
# moved up by <top> rows.
list_at() {
  h=$((28 * (8 - $1) - 4))
  n=$(compare -metric AE -fuzz 8% "$E2E_TMP/now.png[420x$h+$((OX + 84))+$((OY + 268))]" \
    "$E2E_SHOTS/$SELECTED_SHOT.png[420x$h+$((OX + 84))+$((OY + 268 + 28 * $1))]" null: 2>&1 |
    awk '{ printf "%d\n", $1 + 0 }')
  [ "${n:-1}" -le 20 ]
}
# On the first row it waits when no script runs.
marker_on_first_row() { tools_now && marker_at 0; }
marker_moved() { tools_now && ! marker_at 0; }
# block_running <row> <top>: the script's line shown at that row of the list scrolled to <top>.
block_running() { tools_now && marker_at "$1" && list_at "$2"; }

answer_standby() { e2e_answer_standby "$1-standby"; }
# A running countdown ends at once on a double click on the tools window's timer box.
double_click_timer() { e2e_double_click_timer "$TOOLS" "$OX" "$OY"; }

# answer_book <name>: the book check dialog of a book measurement, filled in with the keyboard:
# the first time with the book's format 40 x 16 x 0.8, then 3 pages, 5 lines and 70 % (1 696
# characters); later 4 pages, 2 lines and 60 % (2 112 characters). Sets EXPECTED_BOOK, the body
# of the log line for a measurement of MEASURE_SECONDS.
answer_book() {
  box=$(e2e_book_window)
  sleep 0.5
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  sleep 0.2
  e2e_book_figures
  speed=$(((BOOK_CHARS * 60 / MEASURE_SECONDS) / 50 * 50))
  EXPECTED_BOOK=$(printf '読書［測定：%03d s］ >> %d 文字/分［%d％］' "$MEASURE_SECONDS" "$speed" "$BOOK_UNDERSTOOD")
  e2e_step_shot "$1-book-check"
  xdotool key Return
  e2e_wait_for "the book check dialog closed" 50 e2e_gone "$box" ||
    e2e_fail "the book check dialog stays after Return"
}

# open_scripted <position> <name>: selects a scripted entry; the tools window shows its script.
open_scripted() {
  select_row "$1"
  e2e_wait_for "the tools window for $2" 100 tools_window || e2e_fail "no tools window for $2"
  sleep 0.5
  TOOLS=$(tools_window)
  eval "$(xdotool getwindowgeometry --shell "$TOOLS")"
  OX=$X OY=$Y
  e2e_wait_for "the script of $2 at its first line" 50 marker_on_first_row ||
    e2e_fail "the tools window shows no script for $2"
  e2e_step_shot "$2-selected"
  SELECTED_SHOT=$E2E_SHOT_NAME
}

# run_scripted <position> <name> <measure>: starts the entry's script with the start button and
# answers its stand-by boxes with Return; with <measure> 1 the countdowns are ended by double
# clicks until the first book measurement is answered and logged, and the stand-by box after it
# answered too. Then, once the script's metronome or countdown runs, Escape in the launcher stops
# it: the marker goes back to the first row, and Escape again hides the tools window, which it
# does only when no training runs.
run_scripted() {
  script=$E2E_RUN/$(menu_file "$1")
  iconv -f CP932 -t UTF-8 "$script" | tr -d '\r' >"$E2E_TMP/script.txt" ||
    e2e_fail "the script of $2 is not Shift-JIS"
  # Stand-by boxes before the first metronome block or countdown, and in all up to and
  # including the one after the first book measurement.
  waits=$(awk -F'\t' '$1 == "STPD" { n++ } $1 == "MTRN" || $1 == "T_BP" || $1 == "T_NB" { print n + 0; exit }' \
    "$E2E_TMP/script.txt")
  after_book=$(awk -F'\t' '$1 == "STPD" { n++; if (seen) { print n; exit } } $1 == "RDSP" { seen = 1 }' \
    "$E2E_TMP/script.txt")
  MEASURE_SECONDS=$(awk -F'\t' '$1 == "RDSP" { print $2; exit }' "$E2E_TMP/script.txt")
  # The list row and the list's top line of the metronome block that runs when the entry is
  # stopped: the first one (after the first book measurement when that is taken); the player
  # keeps four rows above the line that runs where the list allows.
  block_row=$(awk -F'\t' -v measure="$3" '
    { command[NR - 1] = $1 }
    $1 == "END_" && end == "" { end = NR - 1 }
    END {
      seen = measure == 0
      for (i = 0; i < end; i++) {
        if (command[i] == "RDSP") seen = 1
        if (seen && command[i] == "MTRN") { r = i; break }
      }
      if (r == "") exit
      if (end < 9 || r < 4) top = 0; else if (r >= end - 4) top = end - 8; else top = r - 4
      print r - top, top
    }' "$E2E_TMP/script.txt")
  open_scripted "$1" "$2"
  e2e_raise_launcher
  launcher_button start
  if [ "$3" -eq 1 ]; then
    [ -n "$MEASURE_SECONDS" ] && [ -n "$after_book" ] || e2e_fail "the script of $2 has no book measurement with a stand-by box after it"
    lines_before=$(e2e_lines "$LOG")
    answered=0
    tries=0
    until [ "$answered" -ge "$after_book" ] && [ "$(e2e_lines "$LOG")" -gt "$lines_before" ]; do
      tries=$((tries + 1))
      [ "$tries" -le 120 ] || e2e_fail "the script of $2 did not reach its book measurement"
      e2e_alive "$2"
      no_message "$2"
      if e2e_standby_window >/dev/null; then
        answer_standby "$2"
        answered=$((answered + 1))
      elif e2e_book_window >/dev/null; then
        answer_book "$2"
        e2e_wait_for "the log line of $2" 50 sh -c "[ \$(tr -cd '\n' <'$LOG' 2>/dev/null | wc -c) -gt $lines_before ]" ||
          e2e_fail "the book measurement of $2 wrote no log line"
      else
        double_click_timer
      fi
    done
  else
    answered=0
    while [ "$answered" -lt "$waits" ]; do
      e2e_wait_for "stand-by box $((answered + 1)) of $2" 150 e2e_standby_window ||
        e2e_fail "stand-by box $((answered + 1)) of $2 did not come"
      answer_standby "$2"
      answered=$((answered + 1))
    done
  fi
  # Running: the marker has left the first row, and reaches the metronome block after the
  # count-in and the spoken guide.
  e2e_wait_for "the script of $2 running" 50 marker_moved || e2e_fail "the script of $2 does not run"
  if [ -n "$block_row" ]; then
    # shellcheck disable=SC2086 # the row and the list's top as two words
    e2e_wait_for "the metronome block of $2" 150 block_running $block_row ||
      e2e_fail "the script of $2 did not reach its metronome block"
  fi
  sleep 3
  e2e_alive "$2"
  no_message "$2"
  if e2e_standby_window >/dev/null; then e2e_fail "an unexpected stand-by box in $2"; fi
  marker_moved || e2e_fail "the script of $2 ended by itself"
  e2e_step_shot "$2-running"
  e2e_raise_launcher
  xdotool key Escape
  e2e_wait_for "the script of $2 stopped" 100 marker_on_first_row || e2e_fail "Escape did not stop $2"
  sleep 0.3
  e2e_alive "the stop of $2"
  no_message "the stop of $2"
  e2e_step_shot "$2-stopped"
  e2e_raise_launcher
  xdotool key Escape
  e2e_wait_for "the tools window hidden after $2" 100 no_tools_window ||
    e2e_fail "the second Escape left the tools window of $2: the training still ran"
  echo "ok: $2 started, ran and stopped"
}

# check_log_line <line> <step> <position>: a line of the reading-test log, Shift-JIS with CR LF,
# dated today, for that step and menu position, with the figures typed.
check_log_line() {
  line=$(sed -n "$1p" "$LOG" | iconv -f CP932 -t UTF-8) || e2e_fail "the log is not Shift-JIS"
  case $line in *"$(printf '\r')") ;; *) e2e_fail "log line $1 does not end with CR LF" ;; esac
  line=$(printf '%s' "$line" | tr -d '\r')
  tag=$(printf 'Step%02d-%02d' "$2" $(($3 + 1)))
  case $line in
    "$(date +%Y/%m/%d)$TAB$tag$TAB$EXPECTED_BOOK" | "$TODAY$TAB$tag$TAB$EXPECTED_BOOK") ;;
    *) e2e_fail "log line $1 is \"$line\", expected \"$TODAY$TAB$tag$TAB$EXPECTED_BOOK\"" ;;
  esac
  echo "ok: log line $1: $line"
  LOG_LINE=$line
}
TODAY=$(date +%Y/%m/%d)

# walk_entry <position> <step>: one entry of the day as its kind asks.
walk_entry() {
  kind=$(menu_kind "$1")
  name=$(printf 'day%02d-%d-kind%d' "$2" "$1" "$kind")
  case $kind in
    21 | "") return ;;
    8) run_exercise "$1" "$name" 6 ;;  # the grid comes after a 4.5-second count-in
    19) run_exercise "$1" "$name" 5 ;; # the text appears after the 2-second hint
    20)
      run_scripted "$1" "$name" 1
      check_log_line "$(e2e_lines "$LOG")" "$2" "$1"
      if [ "$2" -eq 1 ]; then DAY1_TEST_LINE=$LOG_LINE; fi
      ;;
    *) if is_drill "$kind"; then run_scripted "$1" "$name" 0; else run_exercise "$1" "$name" 3; fi ;;
  esac
}

# ---- day 1, every entry in turn
DAY1_TEST_LINE=""
[ ! -e "$MENU" ] || e2e_fail "the fresh run folder has a working menu"
for p in 0 1 2 3 4 5 6 7 8 9 10 11; do walk_entry $p 1; done
[ "$(e2e_lines "$LOG")" -eq 1 ] || e2e_fail "the log has $(e2e_lines "$LOG") lines after day 1, expected 1"
[ -n "$DAY1_TEST_LINE" ] || e2e_fail "day 1 has no reading test"
# The working menu the closed training windows saved is day 1's, entry for entry.
tr -d '\r' <"$MENU" | cut -f1 >"$E2E_TMP/menu-kinds.txt"
tr -d '\r' <"$DAY_MENU" | cut -f1 | cmp -s - "$E2E_TMP/menu-kinds.txt" ||
  e2e_fail "the working menu after day 1 is not day 1's menu: $(tr '\n' ' ' <"$E2E_TMP/menu-kinds.txt")"

# ---- a later day with a metronome drill, fast listening and a reading test
# The kinds of each day's shipped menu; the first day with all three, or else the first with a
# drill and a reading test and the first with fast listening.
for d in $(seq 2 31); do
  printf '%d' "$d"
  tr -d '\r' <"$E2E_RUN/$(printf 'step%02d.sr6' "$d")" | cut -f1 | tr '\n' ' ' | sed 's/^/ /'
  echo
done >"$E2E_TMP/days.txt"
DAYS=$(awk '{ drill = 0; fast = 0; test = 0
              for (i = 2; i <= NF; i++) { if ($i >= 10 && $i <= 18) drill = 1
                                          if ($i == 19) fast = 1; if ($i == 20) test = 1 }
              if (drill && fast && test) { print $1; exit } }' "$E2E_TMP/days.txt")
if [ -z "$DAYS" ]; then
  first=$(awk '{ d = 0; t = 0; for (i = 2; i <= NF; i++) { if ($i >= 10 && $i <= 18) d = 1; if ($i == 20) t = 1 }
                 if (d && t) { print $1; exit } }' "$E2E_TMP/days.txt")
  second=$(awk '{ for (i = 2; i <= NF; i++) if ($i == 19) { print $1; exit } }' "$E2E_TMP/days.txt")
  [ -n "$first" ] && [ -n "$second" ] || e2e_fail "no days with a metronome drill, fast listening and a reading test"
  DAYS="$first $second"
  echo "no day has a metronome drill, fast listening and a reading test; days $first and $second have them"
fi

change_step() {
  launcher_button step
  e2e_wait_for "the step dialog" 100 e2e_visible_window "ステップの変更" || e2e_fail "no step dialog"
  dialog=$(e2e_visible_window "ステップの変更")
  sleep 0.3
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  # The current step is selected: the typed number replaces it.
  e2e_typed "$1"
  e2e_step_shot "$(printf 'step-dialog-%02d' "$1")"
  xdotool key Return
  e2e_wait_for "the step dialog closed" 50 e2e_gone "$dialog" || e2e_fail "the step dialog stays after Return"
  # The day's menu is now the learner's working menu.
  e2e_wait_for "the menu of day $1" 50 sh -c "cut -f1 '$MENU' | tr -d '\r' | cmp -s - '$E2E_TMP/want.txt'" || {
    tr -d '\r' <"$MENU" | cut -f1 | tr '\n' ' ' >&2
    e2e_fail "the working menu is not the menu of day $1"
  }
  sleep 0.3
  e2e_step_shot "$(printf 'day%02d-launcher' "$1")"
  echo "ok: the step changed to day $1"
}

DRILL_DONE=0 FAST_DONE=0 TEST_DONE=0
for d in $DAYS; do
  tr -d '\r' <"$E2E_RUN/$(printf 'step%02d.sr6' "$d")" | cut -f1 >"$E2E_TMP/want.txt"
  change_step "$d"
  DAY_MENU=$MENU
  for p in 0 1 2 3 4 5 6 7 8 9 10 11; do
    kind=$(menu_kind $p)
    if is_drill "$kind" && [ "$DRILL_DONE" -eq 0 ]; then
      walk_entry $p "$d"
      DRILL_DONE=1
    elif [ "$kind" = 19 ] && [ "$FAST_DONE" -eq 0 ]; then
      walk_entry $p "$d"
      FAST_DONE=1
    elif [ "$kind" = 20 ] && [ "$TEST_DONE" -eq 0 ]; then
      walk_entry $p "$d"
      TEST_DONE=1
    fi
  done
done
[ "$DRILL_DONE$FAST_DONE$TEST_DONE" = 111 ] || e2e_fail "not every kind was walked: $DRILL_DONE$FAST_DONE$TEST_DONE"
e2e_expect_lines "$LOG" 2

# ---- the report: on the clipboard, with the step and the log
e2e_raise_launcher
launcher_button report
e2e_wait_for "the report's message" 100 e2e_visible_window "確認" || e2e_fail "no message after the report button"
box=$(e2e_visible_window "確認")
sleep 0.3
e2e_step_shot report-message
"$CLIPBOARD" >"$E2E_TMP/report.txt" || e2e_fail "the clipboard holds no text after the report button"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_wait_for "the report's message closed" 50 e2e_gone "$box" || e2e_fail "the report's message stays after Return"
# Then the progress window over the launcher; Escape closes it.
e2e_wait_for "the progress window" 100 e2e_visible_window "学習の記録" ||
  e2e_fail "no progress window after the report"
progress=$(e2e_visible_window "学習の記録")
sleep 0.5
e2e_step_shot report-progress
xdotool windowactivate --sync "$progress" 2>/dev/null || true
xdotool key Escape
e2e_wait_for "the progress window closed" 50 e2e_gone "$progress" ||
  e2e_fail "the progress window stays after Escape"
tr -d '\r' <"$E2E_TMP/report.txt" >"$E2E_TMP/report-lf.txt"
# The described report is everything before the summary (and the empty line before it).
grep -q "^トレーニングした日数：[0-9]* 日" "$E2E_TMP/report-lf.txt" ||
  e2e_fail "the report has no summary of the days trained"
{ cat "$E2E_TMP/report-lf.txt"; echo; } | awk '/^【これまでの成果】$/ { exit } { print }' |
  sed '$d' >"$E2E_TMP/report-body.txt"
echo "--- the report:"
cat "$E2E_TMP/report-lf.txt"
echo
echo "---"
crs=$(tr -cd '\r' <"$E2E_TMP/report.txt" | wc -c)
nls=$(tr -cd '\n' <"$E2E_TMP/report.txt" | wc -c)
[ "$crs" -eq "$nls" ] || e2e_fail "the report's lines are not separated by CR LF"
last_day=${DAYS##* }
sed -n 1p "$E2E_TMP/report-lf.txt" | grep -q "^【レ ポ ート】第 × 回目（訓練回数：[0-9]* 回目）$" ||
  e2e_fail "the report's first line is not its title"
sed -n 2p "$E2E_TMP/report-lf.txt" | grep -q "^【TAVのStep】　ステップ　$last_day（[0-9]* 回目）$" ||
  e2e_fail "the report's second line does not give step $last_day"
[ "$(sed -n 3p "$E2E_TMP/report-lf.txt")" = "【状況】‥トレーニングの感想・気をつけた点・感じたこと・疑問など" ] &&
  [ -z "$(sed -n 4,5p "$E2E_TMP/report-lf.txt" | tr -d '\n')" ] ||
  e2e_fail "the report's third to fifth lines are not its heading and two empty lines"
body=$(wc -l <"$E2E_TMP/report-body.txt")
[ "$body" -eq $((6 + $(e2e_lines "$LOG"))) ] ||
  e2e_fail "the report has $body lines before its summary, expected 6 and the log's $(e2e_lines "$LOG")"
# The log, line for line, after its heading.
iconv -f CP932 -t UTF-8 "$LOG" | tr -d '\r' >"$E2E_TMP/log-lf.txt"
{
  echo "【これまでのトレーニング記録】"
  cat "$E2E_TMP/log-lf.txt"
} >"$E2E_TMP/want-tail.txt"
lines=$(wc -l <"$E2E_TMP/want-tail.txt")
tail -n "$lines" "$E2E_TMP/report-body.txt" | cmp -s - "$E2E_TMP/want-tail.txt" ||
  e2e_fail "the report does not end with the reading-test log before its summary"
grep -qxF "$DAY1_TEST_LINE" "$E2E_TMP/report-lf.txt" ||
  e2e_fail "the report lacks day 1's reading-test line \"$DAY1_TEST_LINE\""
echo "ok: the report gives step $last_day and the reading-test log, day 1's line included"
e2e_step_shot report-done

# ---- the exit button
e2e_raise_launcher
launcher_button exit
e2e_wait_exit 100 || e2e_fail "the program did not end on the exit button"
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
e2e_expect_lines "$LOG" 2
echo "PASS"
