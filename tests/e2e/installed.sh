#!/bin/sh
# The installed trainer: the build installed into a temporary DESTDIR with prefix /usr, the
# installed folders made read-only, and the `lumetra` command on the PATH started under Xvfb with
# a fresh HOME and XDG_DATA_HOME, from a read-only current directory:
#   - it starts (the launcher appears) and seeds the learner's folder $XDG_DATA_HOME/lumetra;
#   - a second start while it runs hands over and ends with code 0 (the lock is in that folder);
#   - the exit button ends it with code 0 and the settings and the learner's files are in that
#     folder, in their Shift-JIS CRLF formats with the user folder relative;
#   - a second run finds them again, removes the temporaries a killed save left there, and ends
#     with code 0 on SIGTERM;
#   - nothing under the prefix changed, and nothing was written outside XDG_DATA_HOME but the
#     caches the toolkit keeps under XDG_CACHE_HOME.
# Usage: installed.sh <build folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
BUILD=$1
e2e_setup_display "$2" installed

ROOT=$E2E_TMP/root
PREFIX=$ROOT/usr
HOME_DIR=$E2E_TMP/home
DATA=$E2E_TMP/data/lumetra
CACHE=$E2E_TMP/cache
mkdir -p "$HOME_DIR" "$E2E_TMP/data" "$CACHE"
# Read-only folders would keep the teardown from removing them.
trap 'chmod -R u+w "$ROOT" 2>/dev/null || true; e2e_teardown' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_TMP/program.log" ] && sed 's/^/  program: /' "$E2E_TMP/program.log" >&2
  exit 1
}

value() { tr -d '\r' <"$1" | sed -n "s/^$2=//p" | head -n 1; }

DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
  { cat "$E2E_TMP/install.log" >&2; fail "cmake --install"; }
[ -x "$PREFIX/bin/lumetra" ] || fail "no lumetra command"
[ -d "$PREFIX/share/lumetra/images" ] || fail "no shipped contents under share/lumetra"
chmod -R a-w "$ROOT"
# Every path under the prefix with its size and time: what the program must leave alone.
tree_state() { (cd "$1" && find . -printf '%p %y %s %T@ %m\n' | LC_ALL=C sort); }
tree_state "$ROOT" >"$E2E_TMP/prefix.before"

# run <log>: starts the installed command the way the desktop's menu does, by name on the PATH.
run() {
  (cd "$PREFIX/share" && HOME=$HOME_DIR XDG_DATA_HOME=$E2E_TMP/data XDG_CACHE_HOME=$CACHE \
    PATH=$PREFIX/bin:$PATH SDL_AUDIODRIVER=dummy exec lumetra >>"$E2E_TMP/$1" 2>&1) &
  E2E_PROGRAM=$!
  E2E_PIDS="$E2E_PIDS $E2E_PROGRAM"
}

launcher_window() { e2e_visible_window "Lumetra in 30days"; }

start() {
  run program.log
  e2e_wait_for "the launcher ($1)" 200 launcher_window || fail "no launcher ($1)"
  LAUNCHER=$(launcher_window)
  e2e_wait_for "the launcher drawn ($1)" 50 sh -c "xwininfo -id $LAUNCHER | grep -q IsViewable"
  sleep 0.5
}

expect_exit() {
  e2e_wait_exit 100 || fail "$1: the program did not end"
  [ "$E2E_EXIT" -eq 0 ] || fail "$1: exit code $E2E_EXIT, expected 0"
  echo "ok: $1 ended with code 0"
}

# --- First start: the learner's folder is made and seeded.
start "first start"
e2e_shot installed-first
[ -d "$DATA/user" ] || fail "the learner's folder has no user folder"
[ -f "$DATA/TAV2008.lock" ] || fail "the lock is not in the learner's folder"
echo "ok: the first start made $DATA with its user folder and lock"

# --- A second start while it runs goes to the running one and ends.
FIRST=$E2E_PROGRAM
run second.log
e2e_wait_exit 100 || fail "the second start did not end"
[ "$E2E_EXIT" -eq 0 ] || fail "the second start ended with code $E2E_EXIT"
kill -0 "$FIRST" || fail "the first trainer ended with the second start"
E2E_PROGRAM=$FIRST
echo "ok: a second start handed over and ended with code 0"

# --- The exit button saves into the learner's folder.
eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
xdotool mousemove $((X + 468 + 76)) $((Y + 272 + 18)) click 1
expect_exit "exit button"
e2e_expect_lines "$DATA/tav2012.ini" 39
e2e_expect_lines "$DATA/user/TAV2010.dat" 24
e2e_expect_lines "$DATA/user/TAV2010.sr6" 12
[ "$(value "$DATA/tav2012.ini" userfolder)" = '.\user\' ] || fail "userfolder is not .\\user\\"
[ "$(grep -c "$(printf '\r')\$" "$DATA/tav2012.ini")" -eq 39 ] || fail "settings lines lack CR LF"
[ -d "$DATA/Data" ] || fail "no Data folder in the learner's folder"
[ ! -e "$DATA/TAV2008.lock" ] || fail "the lock stayed after the exit"
echo "ok: settings and learner's files saved in the learner's folder"

# --- A second run keeps the learner's files, removes what a killed save left there, and ends
# on SIGTERM.
printf 'tenidou_wait0=1' >"$DATA/tav2012.ini.tmp~"
printf 'UD_STEP=' >"$DATA/user/TAV2010.dat.tmp~"
start "second run"
[ -f "$DATA/tav2012.~ini" ] || fail "no settings backup at the second start"
[ ! -e "$DATA/tav2012.ini.tmp~" ] && [ ! -e "$DATA/user/TAV2010.dat.tmp~" ] ||
  fail "the leftovers of a killed save stayed in the learner's folder"
echo "ok: leftovers of a killed save removed from the learner's folder"
kill -TERM "$E2E_PROGRAM"
expect_exit "SIGTERM"
e2e_expect_lines "$DATA/tav2012.ini" 39

# --- Nothing written under the prefix or beside the learner's folder.
tree_state "$ROOT" >"$E2E_TMP/prefix.after"
diff "$E2E_TMP/prefix.before" "$E2E_TMP/prefix.after" >&2 || fail "the installed folders changed"
echo "ok: nothing under the prefix changed"
stray=$(find "$HOME_DIR" "$E2E_TMP/data" -mindepth 1 ! -path "$DATA" ! -path "$DATA/*")
[ -z "$stray" ] || fail "written outside the learner's folder: $stray"
echo "ok: nothing written in HOME or beside the learner's folder"
