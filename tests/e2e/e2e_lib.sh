# Shared pieces of the end-to-end scripts: a private X server with a window manager, a copy of
# the run folder, waiting for windows, screenshots. Sourced, not run.

set -eu

# e2e_setup <run folder> <shots folder> <name>: copies the run folder into a fresh temporary
# folder as a new user would receive it and starts Xvfb and openbox on a free display.
e2e_setup() {
  E2E_DIST=$1
  e2e_setup_display "$2" "$3"
  E2E_RUN=$E2E_TMP/run
  cp -a "$E2E_DIST" "$E2E_RUN"
  # Whatever an earlier run left in the build's run folder is not part of a fresh install.
  rm -rf "$E2E_RUN/tav2012.ini" "$E2E_RUN/tav2012.~ini" "$E2E_RUN/Data" "$E2E_RUN"/user/TAV2010.*
}

# e2e_setup_display <shots folder> <name>: a fresh temporary folder E2E_TMP, removed at exit, and
# Xvfb with openbox on a free display.
e2e_setup_display() {
  E2E_SHOTS=$1
  E2E_NAME=$2
  mkdir -p "$E2E_SHOTS"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-e2e-$E2E_NAME-XXXXXX")
  E2E_PIDS=""
  trap e2e_teardown EXIT

  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS="$E2E_PIDS $!"
  e2e_wait_for "X server" 100 xdpyinfo
  openbox >"$E2E_TMP/openbox.log" 2>&1 &
  E2E_PIDS="$E2E_PIDS $!"
  e2e_wait_for "window manager" 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window'
}

e2e_teardown() {
  for pid in $E2E_PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $E2E_PIDS; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}

# e2e_wait_for <what> <tries of 0.1 s> <command...>: runs the command until it succeeds.
e2e_wait_for() {
  what=$1
  tries=$2
  shift 2
  i=0
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    if [ "$i" -ge "$tries" ]; then
      echo "FAIL: timed out waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# e2e_start_program: starts TAV2008 of the copied run folder from another directory, so that it
# finds its data beside itself.
e2e_start_program() {
  (cd "$E2E_TMP" && SDL_AUDIODRIVER=dummy exec "$E2E_RUN/TAV2008" >"$E2E_TMP/program.log" 2>&1) &
  E2E_PROGRAM=$!
  E2E_PIDS="$E2E_PIDS $E2E_PROGRAM"
}

# e2e_wait_exit <tries of 0.1 s>: waits for the program to end; sets E2E_EXIT.
e2e_wait_exit() {
  # Returned from, not left to set -e, which a caller's "|| e2e_fail" switches off: wait would
  # then block on a program that is still running.
  e2e_wait_for "the program to end" "$1" sh -c "! kill -0 $E2E_PROGRAM" || return 1
  E2E_EXIT=0
  wait "$E2E_PROGRAM" || E2E_EXIT=$?
}

# e2e_visible_window <name>: the id of the first visible window of that name, for e2e_wait_for.
e2e_visible_window() {
  xdotool search --onlyvisible --name "$1" | head -n 1 | grep .
}

e2e_shot() {
  import -window root "$E2E_SHOTS/$1.png"
  echo "screenshot: $E2E_SHOTS/$1.png"
}

e2e_lines() {
  if [ ! -f "$1" ]; then echo 0; return; fi
  tr -cd '\n' <"$1" | wc -c
}

e2e_expect_lines() {
  got=$(e2e_lines "$1")
  if [ "$got" -ne "$2" ]; then
    echo "FAIL: $1 has $got lines, expected $2" >&2
    return 1
  fi
  echo "ok: $(basename "$1") has $2 lines"
}

# e2e_mean_grey <screenshot name> <x> <y> <width> <height>: the mean grey level (0..255, whole
# number) of a rectangle of a screenshot taken with e2e_shot.
e2e_mean_grey() {
  convert "$E2E_SHOTS/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
    -format "%[fx:int(mean*255)]" info:
}

# e2e_start_program_capturing <file>: as e2e_start_program, with SDL's disk driver writing the
# sound to file (/dev/null drops it). Unlike the dummy driver it opens several devices at once,
# as the script voices and the fast listening need beside the effects.
e2e_start_program_capturing() {
  (cd "$E2E_TMP" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$1 exec "$E2E_RUN/TAV2008" \
    >"$E2E_TMP/program.log" 2>&1) &
  E2E_PROGRAM=$!
  E2E_PIDS="$E2E_PIDS $E2E_PROGRAM"
}

# e2e_fail <what>: says what failed, keeps a screenshot ($E2E_NAME-failure) and the program's
# output, and ends the script.
e2e_fail() {
  echo "FAIL: $*" >&2
  import -window root "$E2E_SHOTS/$E2E_NAME-failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$E2E_TMP/program.log" >&2 2>/dev/null || true
  exit 1
}

# e2e_alive <stage>: fails when the program has ended.
e2e_alive() { kill -0 "$E2E_PROGRAM" 2>/dev/null || e2e_fail "the program ended during $1"; }

# e2e_click <x> <y>: a left click at that point of the screen, then E2E_CLICK_PAUSE seconds.
E2E_CLICK_PAUSE=0.4
e2e_click() {
  xdotool mousemove "$1" "$2" click 1
  sleep "$E2E_CLICK_PAUSE"
}

# e2e_keys <key...>: the keys one after the other, as a person presses them.
e2e_keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
}

# e2e_typed <text>: the text typed at a person's pace.
e2e_typed() {
  xdotool type --delay 120 "$1"
  sleep 0.2
}

# e2e_numbered_shots <prefix>: from now on e2e_step_shot <stage> takes screenshot
# "<prefix>-NN-<stage>" (NN counting from 01; E2E_SHOT_NAME the last one's name). Those of an
# earlier run are removed.
e2e_numbered_shots() {
  E2E_SHOT_PREFIX=$1
  E2E_SHOT_COUNT=0
  rm -f "$E2E_SHOTS/$E2E_SHOT_PREFIX"-[0-9][0-9]-*.png
}
e2e_step_shot() {
  E2E_SHOT_COUNT=$((E2E_SHOT_COUNT + 1))
  E2E_SHOT_NAME=$E2E_SHOT_PREFIX-$(printf '%02d' "$E2E_SHOT_COUNT")-$1
  e2e_shot "$E2E_SHOT_NAME"
}

# e2e_gone <window id>: true once no visible window has that id.
e2e_gone() { ! xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1"; }

# The program's boxes and dialogs while they are open: the id of the window, for e2e_wait_for.
e2e_standby_window() { e2e_visible_window "スタンバイ"; }
# A warning or error box: a log that cannot be written, a recording that cannot be played.
e2e_message_box() {
  e2e_visible_window "確認" || e2e_visible_window "エラー" || e2e_visible_window "致命的"
}
# The book check dialog, found by its size (350 x 265).
e2e_book_window() {
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 350x265' && echo "$w"
  done | head -n 1 | grep .
}

# e2e_find_launcher: waits for the launcher to be drawn; sets LAUNCHER (its id), LX and LY.
e2e_find_launcher() {
  e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days" || e2e_fail "no launcher"
  LAUNCHER=$(e2e_visible_window "Lumetra in 30days")
  e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $LAUNCHER | grep -q IsViewable"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
  LX=$X
  LY=$Y
}
# The launcher to the front by its left edge, which the tools window leaves free.
e2e_raise_launcher() { e2e_click $((LX + 6)) $((LY + 150)); }

# Whether the training window is shown beside the launcher (both have the program's title).
e2e_training_shown() {
  [ "$(xdotool search --onlyvisible --name 'Lumetra in 30days' 2>/dev/null | wc -l)" -ge 2 ]
}
e2e_training_hidden() { ! e2e_training_shown; }

# e2e_open_training: the launcher's start button (its entry picked before); waits for the
# training window and brings it to the front. Sets TRAINING (its id).
e2e_open_training() {
  e2e_click $((LX + 468 + 76)) $((LY + 62 + 25))
  e2e_wait_for "the training window" 100 e2e_training_shown || e2e_fail "no training window"
  sleep 0.8
  TRAINING=""
  for w in $(xdotool search --onlyvisible --name "Lumetra in 30days"); do
    [ "$w" != "$LAUNCHER" ] && TRAINING=$w
  done
  xdotool windowactivate --sync "$TRAINING" 2>/dev/null || true
}

# e2e_quit: the launcher's exit button; fails unless the program then ends with exit code 0.
e2e_quit() {
  eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
  LX=$X
  LY=$Y
  e2e_click $((LX + 468 + 76)) $((LY + 272 + 18))
  e2e_wait_exit 100 || e2e_fail "the program did not end on the exit button"
  [ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
}

# e2e_answer_standby <stage>: the stand-by box photographed (e2e_step_shot <stage>), then
# Return (its OK); fails when the box stays.
e2e_answer_standby() {
  box=$(e2e_standby_window)
  sleep 0.3
  e2e_step_shot "$1"
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  e2e_wait_for "the stand-by box closed" 50 e2e_gone "$box" ||
    e2e_fail "the stand-by box stays after Return"
}

# e2e_double_click_timer <window id> <x> <y>: a double click on the timer box (161,58) of the
# tools window at x,y, which ends a running countdown at once. The tools window comes to the
# front first: the launcher covers part of it.
e2e_double_click_timer() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowraise "$1" || true
  sleep 0.2
  xdotool mousemove $(($2 + 161 + 26)) $(($3 + 58 + 11)) click --repeat 2 --delay 80 1
  sleep 0.5
}

# e2e_book_figures: fills in the open book check dialog of a book measurement with the keyboard
# (it must have the focus): the first time (E2E_BOOKS 0) the book's format 40 x 16 x 0.8, then
# 3 pages, 5 lines and 70 % (1 696 characters); later 4 pages, 2 lines and 60 % (2 112
# characters). Counts E2E_BOOKS; sets BOOK_CHARS and BOOK_UNDERSTOOD.
E2E_BOOKS=0
e2e_book_figures() {
  E2E_BOOKS=$((E2E_BOOKS + 1))
  if [ "$E2E_BOOKS" -eq 1 ]; then
    # The pages box has the focus; the format lies before it.
    e2e_keys shift+Tab shift+Tab shift+Tab
    e2e_typed 40
    e2e_keys Tab
    e2e_typed 16
    e2e_keys Tab
    e2e_typed 8
    e2e_keys Tab
    BOOK_CHARS=1696 pages=3 lines=5 BOOK_UNDERSTOOD=70
  else
    BOOK_CHARS=2112 pages=4 lines=2 BOOK_UNDERSTOOD=60
  fi
  e2e_typed $pages
  e2e_keys Tab
  e2e_typed $lines
  e2e_keys Tab
  e2e_typed $BOOK_UNDERSTOOD
}
