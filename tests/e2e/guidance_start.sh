#!/bin/sh
# The launcher comes up without the OpenGL stack (a machine without hardware graphics would load
# software rendering, tens of megabytes, at every start); the guide button then opens the
# guidance browser, whose web view brings what it needs and shows the day's page.
# Usage: guidance_start.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" guidance

gl_libraries() {
  grep -oE '(libLLVM|swrast_dri|libGLX_mesa|libQt6WebEngineCore)[^ ]*' "/proc/$E2E_PROGRAM/maps" | sort -u
}

e2e_start_program
e2e_wait_for "the launcher" 150 e2e_visible_window "Lumetra in 30days"
launcher=$(e2e_visible_window "Lumetra in 30days")
e2e_wait_for "the launcher drawn" 50 sh -c "xwininfo -id $launcher | grep -q IsViewable"
sleep 0.5
loaded=$(gl_libraries)
if [ -n "$loaded" ]; then
  echo "FAIL: the launcher's start loaded: $loaded" >&2
  exit 1
fi
echo "ok: no OpenGL stack or web engine at start"

# The guide button (468, 218 in the launcher, 152 x 36).
eval "$(xdotool getwindowgeometry --shell "$launcher")"
xdotool mousemove $((X + 468 + 76)) $((Y + 218 + 18)) click 1
e2e_wait_for "the guidance browser" 100 e2e_visible_window "^ガイド"
guide=$(e2e_visible_window "^ガイド")
case "$(gl_libraries)" in
  *libQt6WebEngineCore*) echo "ok: the web view's engine is loaded now" ;;
  *) echo "FAIL: the guidance browser did not load the web engine" >&2; exit 1 ;;
esac
eval "$(xdotool getwindowgeometry --shell "$guide")"
# The page area of the browser (720 x 405 at 3, 3 of its panel): the page's text, not an empty or
# black view. Pages take a moment to render in a fresh engine.
spread=0
i=0
while [ "$i" -lt 20 ]; do
  sleep 0.5
  e2e_shot guidance
  spread=$(convert "$E2E_SHOTS/guidance.png" -crop "600x300+$((X + 40))+$((Y + 60))" +repage \
    -colorspace Gray -format "%[fx:int(standard_deviation*255)]" info:)
  [ "$spread" -ge 12 ] && break
  i=$((i + 1))
done
echo "page area grey spread: $spread"
[ "$spread" -ge 12 ] || { echo "FAIL: the guidance page is not shown" >&2; exit 1; }
kill -0 "$E2E_PROGRAM" || { echo "FAIL: the program ended" >&2; exit 1; }
echo "ok: the guidance browser shows the day's page"
