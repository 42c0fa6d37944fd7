# Shared pieces of the end-to-end scripts: a private X server with a window manager, a copy of
# the run folder, waiting for windows, screenshots. Sourced, not run.

set -eu

# e2e_setup <run folder> <shots folder> <name>: copies the run folder into a fresh temporary
# folder as a new user would receive it and starts Xvfb and openbox on a free display.
e2e_setup() {
  E2E_DIST=$1
  E2E_SHOTS=$2
  E2E_NAME=$3
  mkdir -p "$E2E_SHOTS"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-e2e-$E2E_NAME-XXXXXX")
  E2E_RUN=$E2E_TMP/run
  cp -a "$E2E_DIST" "$E2E_RUN"
  # Whatever an earlier run left in the build's run folder is not part of a fresh install.
  rm -rf "$E2E_RUN/tav2012.ini" "$E2E_RUN/tav2012.~ini" "$E2E_RUN/Data" "$E2E_RUN"/user/TAV2010.*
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
  e2e_wait_for "the program to end" "$1" sh -c "! kill -0 $E2E_PROGRAM"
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
