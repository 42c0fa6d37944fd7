#!/bin/sh
# Nothing the learner did is lost, whatever happens to the run folder or the program:
#   - a first start removes what a killed save left (*.tmp~) and names the user folder relative
#     to the run folder;
#   - a moved run folder goes on with its learner's files (the progress is kept);
#   - a copied run folder uses its own copy and never writes into the original's;
#   - SIGTERM (here while a training runs), SIGINT and SIGHUP save like the exit button and end
#     with exit code 0;
#   - a second start on the same run folder brings the running trainer to the front and ends
#     without writing anything; when it cannot reach it, it says so; the lock of a killed trainer
#     is taken over;
#   - a run folder whose path has characters Shift-JIS cannot hold saves like any other.
# Every case is checked in the files on disk.
# Usage: data_safety.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" data-safety

fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_TMP/program.log" ] && sed 's/^/  program: /' "$E2E_TMP/program.log" >&2
  exit 1
}

# value <file> <key>: the value of a key of a Shift-JIS key-value file.
value() { tr -d '\r' <"$1" | sed -n "s/^$2=//p" | head -n 1; }
# set_value <file> <key> <value>: replaces a key's value, keeping the CRLF line ends.
set_value() { sed -i "s/^$2=.*\r\$/$2=$3\r/" "$1"; }
expect_value() {
  got=$(value "$1" "$2")
  [ "$got" = "$3" ] || fail "$1: $2 is '$got', expected '$3'"
  echo "ok: $(basename "$1") $2=$3"
}

launcher_window() { e2e_visible_window "Lumetra in 30days"; }

# start <what>: starts the trainer of E2E_RUN and waits for its launcher.
start() {
  e2e_start_program
  e2e_wait_for "the launcher ($1)" 150 launcher_window || fail "no launcher ($1)"
  LAUNCHER=$(launcher_window)
  e2e_wait_for "the launcher drawn ($1)" 50 sh -c "xwininfo -id $LAUNCHER | grep -q IsViewable"
  sleep 0.5
}

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

exit_button() {
  eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
  click $((X + 468 + 76)) $((Y + 272 + 18))
}

# expect_exit <what> <code>
expect_exit() {
  e2e_wait_exit 100 || fail "$1: the program did not end"
  [ "$E2E_EXIT" -eq "$2" ] || fail "$1: exit code $E2E_EXIT, expected $2"
  echo "ok: $1 ended with code $2"
}

expect_saved() {
  e2e_expect_lines "$E2E_RUN/tav2012.ini" 39
  e2e_expect_lines "$E2E_RUN/user/TAV2010.dat" 24
  e2e_expect_lines "$E2E_RUN/user/TAV2010.sr6" 12
  expect_value "$E2E_RUN/tav2012.ini" userfolder '.\user\'
  [ ! -e "$E2E_RUN/TAV2010.dat" ] || fail "user data written beside the program"
}

# Every file of the run folder with its checksum, the lock file aside.
fingerprint() {
  (cd "$E2E_RUN" && find . -type f ! -name TAV2008.lock -print0 | sort -z | xargs -0 md5sum)
}

# --- First start, with what a killed save leaves; the exit button.
E2E_RUN_FIRST=$E2E_RUN
printf 'tenidou_wait0=1' >"$E2E_RUN/tav2012.ini.tmp~"
printf 'UD_STEP=' >"$E2E_RUN/user/TAV2010.dat.tmp~"
start "first start"
e2e_shot data-safety-first
[ ! -e "$E2E_RUN/tav2012.ini.tmp~" ] && [ ! -e "$E2E_RUN/user/TAV2010.dat.tmp~" ] ||
  fail "leftover temporaries not removed"
echo "ok: leftovers removed"
exit_button
expect_exit "exit button" 0
expect_saved

# --- Moved: the learner's progress goes with the run folder.
set_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 7
mv "$E2E_RUN" "$E2E_TMP/moved"
E2E_RUN=$E2E_TMP/moved
start "moved"
kill -HUP "$E2E_PROGRAM"
expect_exit "SIGHUP" 0
expect_saved
# Read at the start (its backup holds it) and saved again.
expect_value "$E2E_RUN/user/TAV2010.~dat" UD_STEP 7
expect_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 7

# --- Copied: the copy keeps to its own files.
ORIGINAL=$E2E_RUN
cp -a "$ORIGINAL" "$E2E_TMP/copy"
rm "$ORIGINAL/user/TAV2010.~dat"
before=$(fingerprint)
E2E_RUN=$E2E_TMP/copy
set_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 9
start "copy"
kill -INT "$E2E_PROGRAM"
expect_exit "SIGINT" 0
expect_saved
expect_value "$E2E_RUN/user/TAV2010.~dat" UD_STEP 9
expect_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 9
E2E_RUN=$ORIGINAL
[ "$(fingerprint)" = "$before" ] || fail "the copy wrote into the original's files"
echo "ok: the original is untouched"

# --- SIGTERM while a training runs: the training is finished, then everything saved.
# Files written only by a save; the user data stays to be read.
rm "$E2E_RUN/tav2012.ini" "$E2E_RUN/user/TAV2010.sr6"
start "training"
eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
# Section B, first row (day 7's chase), then the start button.
click $((X + 52 + 30)) $((Y + 206 + 6))
click $((X + 468 + 76)) $((Y + 62 + 25))
e2e_wait_for "the training window" 100 sh -c \
  "[ \$(xdotool search --onlyvisible --name 'Lumetra in 30days' | wc -l) -ge 2 ]" ||
  fail "no training window"
for w in $(xdotool search --onlyvisible --name "Lumetra in 30days"); do
  [ "$w" != "$LAUNCHER" ] && xdotool windowactivate --sync "$w" 2>/dev/null || true
done
sleep 0.5
xdotool key Return
sleep 2
e2e_shot data-safety-training
kill -TERM "$E2E_PROGRAM"
expect_exit "SIGTERM during a training" 0
expect_saved
expect_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 7

# --- Two copies on one run folder.
start "the first of two"
FIRST=$E2E_PROGRAM
[ "$(tr -d '\n' <"$E2E_RUN/TAV2008.lock")" = "$FIRST" ] || fail "the lock does not name $FIRST"
before=$(fingerprint)
xdotool windowminimize --sync "$LAUNCHER" 2>/dev/null || xdotool windowminimize "$LAUNCHER"
e2e_wait_for "the launcher minimised" 50 sh -c "! xwininfo -id $LAUNCHER | grep -q IsViewable"
e2e_start_program
expect_exit "the second start" 0
[ "$(fingerprint)" = "$before" ] || fail "the second start wrote into the run folder"
echo "ok: the second start wrote nothing"
e2e_wait_for "the first trainer in front" 50 sh -c "xwininfo -id $LAUNCHER | grep -q IsViewable" ||
  fail "the first trainer was not brought back"
e2e_wait_for "the first trainer active" 50 sh -c "[ \$(xdotool getactivewindow) = $LAUNCHER ]" ||
  fail "the first trainer is not the active window"
e2e_shot data-safety-brought-to-front
echo "ok: the first trainer came to the front"

# Killed, it leaves its lock; the next start takes it over.
kill -KILL "$FIRST"
wait "$FIRST" 2>/dev/null || true
[ -f "$E2E_RUN/TAV2008.lock" ] || fail "no lock left by the killed trainer"
start "after a kill"
[ "$(tr -d '\n' <"$E2E_RUN/TAV2008.lock")" = "$E2E_PROGRAM" ] || fail "the stale lock was not taken over"
echo "ok: the stale lock was taken over"
kill -TERM "$E2E_PROGRAM"
expect_exit "SIGTERM" 0
[ ! -e "$E2E_RUN/TAV2008.lock" ] || fail "the lock outlived its trainer"

# A holder the second start cannot reach (another user, another machine): it says so.
before=$(fingerprint)
(exec 9<>"$E2E_RUN/TAV2008.lock" && flock -n 9 && exec sleep 60) &
HOLDER=$!
E2E_PIDS="$E2E_PIDS $HOLDER"
sleep 0.3
e2e_start_program
e2e_wait_for "the already-running box" 150 e2e_visible_window "確認" || fail "no box"
box=$(e2e_visible_window "確認")
sleep 0.5
e2e_shot data-safety-already-running
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
expect_exit "the start that could not reach the holder" 0
kill "$HOLDER" 2>/dev/null || true
wait "$HOLDER" 2>/dev/null || true
[ "$(fingerprint)" = "$before" ] || fail "the refused start wrote into the run folder"
echo "ok: the refused start wrote nothing"

# --- A run folder whose path Shift-JIS cannot hold.
mkdir -p "$E2E_TMP/josé 한국〜"
mv "$E2E_RUN" "$E2E_TMP/josé 한국〜/run"
E2E_RUN="$E2E_TMP/josé 한국〜/run"
start "a folder Shift-JIS cannot name"
exit_button
expect_exit "exit button under a folder Shift-JIS cannot name" 0
expect_saved
expect_value "$E2E_RUN/user/TAV2010.dat" UD_STEP 7
if grep -l '?' "$E2E_RUN/tav2012.ini" "$E2E_RUN/user/TAV2010.dat" "$E2E_RUN/user/TAV2010.sr6"; then
  fail "a stored path lost characters"
fi
echo "PASS"
