#!/bin/sh
# A new user's first reading test (day 1, section C, first row), started with the launcher's start
# button and played by the day's script as a learner goes through it: every stand-by box is
# answered with Return, every countdown is ended early by a double click on the tools window's
# timer box, and every book check dialog is filled in with the keyboard: the first time with the
# book's format, then the pages, lines and comprehension; at the self-rating with the three lists.
# The script ends the training itself (the tools window's list goes back to its first line, and
# Escape then hides the tools window, which it does only when no training runs). The reading-test
# log user/TAV2010.lcs then holds one Shift-JIS line with CR LF per measurement of the script,
# with the figures typed; the exit button ends the program with the book format in the user data.
# The measurements are read from the script, so the test follows the course's script as it ships.
# Usage: reading_test.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" reading-test
LOG=$E2E_RUN/user/TAV2010.lcs
SCRIPT=$E2E_RUN/Step01-tst.mt6
TODAY_BEFORE=$(date +%Y/%m/%d)
TAB=$(printf '\t')

# The voices of the script open a second sound device beside the effects.
e2e_start_program_capturing /dev/null

# The measurements of the script in their order, each as its command, its measuring time and the
# length of the countdown before it: "RDSP 60 60".
iconv -f CP932 -t UTF-8 "$SCRIPT" | tr -d '\r' | awk -F'\t' '
  $1 == "T_BP" || $1 == "T_NB" { countdown = $2 }
  $1 == "SMSP" || $1 == "RDSP" || $1 == "PGSP" { print $1, $2, countdown; countdown = 0 }
  $1 == "END_" { exit }' >"$E2E_TMP/measurements.txt"
MEASUREMENTS=$(wc -l <"$E2E_TMP/measurements.txt")
[ "$MEASUREMENTS" -ge 1 ] || e2e_fail "the day-1 script has no measurement"
grep -q '^RDSP' "$E2E_TMP/measurements.txt" || e2e_fail "the day-1 script has no book measurement"
echo "the script measures: $(tr '\n' ';' <"$E2E_TMP/measurements.txt")"

# Screenshots "reading-NN-<stage>" in the order taken; those of an earlier run go first.
e2e_numbered_shots reading

# The stand-by box: read, then Return (its OK).
answer_standby() {
  e2e_answer_standby standby
  LAST_ANSWER=$(date +%s)
}

# Nothing to answer: a countdown, the metronome or a signal runs. A double click on the tools
# window's timer box puts a running countdown at its end and does nothing otherwise.
double_click_timer() { e2e_double_click_timer "$TOOLS" "$TX" "$TY"; }

# The figures typed at the book measurements: the first with the format 40 x 16 x 0.8, 3 pages,
# 5 lines and 70 %; every later one 4 pages, 2 lines and 60 %. Characters read: 1 696 and 2 112.
CHASES=0
CHASE_VALUES=""
expect() { printf '%s\n' "$1" >>"$E2E_TMP/expected.txt"; }
: >"$E2E_TMP/expected.txt"

answer_book() {
  command=$1
  seconds=$2
  countdown=$3
  took=$(($(date +%s) - LAST_ANSWER))
  # The dialog follows the countdown; it must come before the countdown could end by itself.
  if [ "$countdown" -gt 0 ]; then
    [ "$took" -lt "$countdown" ] || e2e_fail "the $command dialog came $took s after the stand-by box: the ${countdown}-second countdown did not end on the double click"
    echo "ok: the ${countdown}-second countdown ended by the double click; the $command dialog after $took s"
  fi
  box=$(e2e_book_window)
  sleep 0.5
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  sleep 0.2
  case $command in
    RDSP)
      e2e_book_figures
      speed=$(((BOOK_CHARS * 60 / seconds) / 50 * 50))
      expect "$(printf '読書［測定：%03d s］ >> %d 文字/分［%d％］' "$seconds" "$speed" "$BOOK_UNDERSTOOD")"
      ;;
    PGSP)
      # Reading ○, understanding ◎, feeling ×: Home is the first mark, End the last.
      e2e_keys Home Down Tab Home Tab End
      expect "入力レベル >> 読む：○　分かる：◎　感じる：×"
      ;;
    SMSP)
      CHASES=$((CHASES + 1))
      count=$((500 + 100 * CHASES))
      e2e_typed $count
      CHASE_VALUES="$CHASE_VALUES${CHASE_VALUES:+$TAB}$((count * 60 / seconds))"
      if [ $((CHASES % 5)) -eq 0 ]; then
        expect "追跡 >> $CHASE_VALUES"
        CHASE_VALUES=""
      fi
      ;;
  esac
  e2e_step_shot "book-$command"
  xdotool key Return
  e2e_wait_for "the book check dialog closed" 50 e2e_gone "$box" ||
    e2e_fail "the book check dialog stays after Return"
  LAST_ANSWER=$(date +%s)
}

# The tools window's current-line marker (yellow, 10 x 10 at 68,275 + 28 x row) on the first row.
marker_on_first_row() {
  import -window root "$E2E_TMP/now.png"
  convert "$E2E_TMP/now.png" -crop "4x4+$((TX + 71))+$((TY + 278))" +repage \
    -format "%[fx:mean.r > 0.8 && mean.g > 0.8 && mean.b < 0.3 ? 1 : 0]" info: | grep -qx 1
}

e2e_find_launcher

# Section C, first row: the day's reading test; the tools window comes up with its script.
e2e_click $((LX + 52 + 30)) $((LY + 266 + 6))
e2e_wait_for "the tools window" 100 e2e_visible_window "ツール" || e2e_fail "no tools window"
sleep 0.5
TOOLS=$(e2e_visible_window "ツール")
eval "$(xdotool getwindowgeometry --shell "$TOOLS")"
TX=$X
TY=$Y
e2e_step_shot selected

# The launcher's start button starts the script.
e2e_raise_launcher
e2e_click $((LX + 468 + 76)) $((LY + 62 + 25))
LAST_ANSWER=$(date +%s)
STARTED=$LAST_ANSWER

# Through the script until its last measurement is recorded. Its metronome blocks take their
# time; the whole run is bounded only by the test's own limit.
answered=0
waited=0
while [ "$answered" -lt "$MEASUREMENTS" ]; do
  e2e_alive "the reading test"
  if e2e_standby_window >/dev/null; then
    answer_standby
  elif e2e_book_window >/dev/null; then
    answered=$((answered + 1))
    # shellcheck disable=SC2046 # the command, its time and its countdown as three words
    answer_book $(sed -n "${answered}p" "$E2E_TMP/measurements.txt")
    e2e_wait_for "log line of measurement $answered" 50 sh -c \
      "[ \$(tr -cd '\n' <'$LOG' 2>/dev/null | wc -c) -eq \$(wc -l <'$E2E_TMP/expected.txt') ]" ||
      e2e_fail "after measurement $answered the log has $(e2e_lines "$LOG") lines, expected $(wc -l <"$E2E_TMP/expected.txt")"
  else
    double_click_timer
    waited=$((waited + 1))
    # Now and then a look at what runs.
    if [ $((waited % 40)) -eq 5 ]; then e2e_step_shot running; fi
  fi
  if e2e_message_box >/dev/null; then
    e2e_step_shot message
    e2e_fail "a message box came up during the reading test"
  fi
done
echo "ok: $MEASUREMENTS measurements answered in $(($(date +%s) - STARTED)) s"

# The script's end ends the training: the entry is prepared again, so the list of the tools
# window shows its first line with the marker. Stand-by boxes after the last measurement are
# answered too.
tries=0
until marker_on_first_row; do
  tries=$((tries + 1))
  [ "$tries" -le 120 ] || e2e_fail "the training did not end after the script's last line"
  e2e_alive "the end of the script"
  if e2e_standby_window >/dev/null; then answer_standby; fi
  xdotool windowactivate --sync "$TOOLS" 2>/dev/null || true
  sleep 0.5
done
e2e_step_shot ended
if e2e_message_box >/dev/null; then e2e_fail "a message box came up at the end of the reading test"; fi

# Escape in the launcher with no training running saves the user data and hides the tools
# window (during a training it would only end the training).
e2e_raise_launcher
xdotool key Escape
e2e_wait_for "the tools window hidden" 100 sh -c '! xdotool search --onlyvisible --name ツール' ||
  e2e_fail "Escape left the tools window: the training was still running"
echo "ok: the training had ended; Escape hid the tools window"
e2e_step_shot launcher-after

# The log on disk: Shift-JIS, CR LF, the lines expected from the figures typed.
TODAY_AFTER=$(date +%Y/%m/%d)
lines=$(wc -l <"$E2E_TMP/expected.txt")
e2e_expect_lines "$LOG" "$lines"
crlf=$(tr -cd '\r' <"$LOG" | wc -c)
[ "$crlf" -eq "$lines" ] || e2e_fail "the log has $crlf CR for its $lines lines"
iconv -f CP932 -t UTF-8 "$LOG" >"$E2E_TMP/log.txt" || e2e_fail "the log is not Shift-JIS"
tr -d '\r' <"$E2E_TMP/log.txt" >"$E2E_TMP/log-lf.txt"
n=0
while IFS= read -r body; do
  n=$((n + 1))
  line=$(sed -n "${n}p" "$E2E_TMP/log-lf.txt")
  if [ "$line" = "$TODAY_BEFORE${TAB}Step01-10${TAB}$body" ] ||
    [ "$line" = "$TODAY_AFTER${TAB}Step01-10${TAB}$body" ]; then
    echo "ok: log line $n: $line"
  else
    echo "--- log:" >&2
    cat "$E2E_TMP/log.txt" >&2
    e2e_fail "log line $n is \"$line\", expected \"$TODAY_AFTER${TAB}Step01-10${TAB}$body\""
  fi
done <"$E2E_TMP/expected.txt"

# The book format typed in the dialog is in the user data Escape saved.
for kv in UD_BKJS=40 UD_BKGY=16 UD_BKDN=8; do
  tr -d '\r' <"$E2E_RUN/user/TAV2010.dat" | grep -qx "$kv" || e2e_fail "the user data lacks $kv"
done
echo "ok: the book format is in the user data"

# The exit button ends the program; the log stays as it was.
e2e_raise_launcher
e2e_click $((LX + 468 + 76)) $((LY + 272 + 18))
e2e_wait_exit 100 || e2e_fail "the program did not end on the exit button"
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
e2e_expect_lines "$LOG" "$lines"
echo "PASS"
