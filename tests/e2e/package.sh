#!/bin/sh
# The Debian package: built by cpack from the build folder into a temporary folder, then read
# back with dpkg-deb: the program, its command and shipped contents, the desktop entry, every
# icon and the metainfo are in it; what a run from the build folder wrote into the run folder
# is not; its dependencies name the libraries and the fonts and translations it needs.
# Usage: package.sh <build folder>
set -eu
BUILD=$1
TMP=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-package-XXXXXX")
trap 'rm -rf "$TMP"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP" >"$TMP/cpack.log" 2>&1) ||
  { cat "$TMP/cpack.log" >&2; fail "cpack -G DEB"; }
DEB=$(find "$TMP" -maxdepth 1 -name 'lumetra_*.deb' | head -n 1)
[ -n "$DEB" ] || fail "cpack made no lumetra_*.deb"
echo "ok: built $(basename "$DEB")"

dpkg-deb -c "$DEB" >"$TMP/contents"
has() {
  grep -q -- " \./$1\( \|\$\)" "$TMP/contents" || fail "the package lacks /$1"
  echo "ok: /$1"
}
has usr/share/applications/org.lumetra.Lumetra.desktop
has usr/share/metainfo/org.lumetra.Lumetra.metainfo.xml
for size in 16 22 24 32 48 64 128 256; do
  has "usr/share/icons/hicolor/${size}x${size}/apps/org.lumetra.Lumetra.png"
done
has usr/share/icons/hicolor/scalable/apps/org.lumetra.Lumetra.svg
has usr/lib/lumetra/TAV2008
has usr/lib/lumetra/libtonelite.so
has usr/share/lumetra/images/TopWindow.bmp
has usr/share/lumetra/step01.sr6
grep -q ' \./usr/bin/lumetra -> \.\./lib/lumetra/TAV2008$' "$TMP/contents" ||
  fail "the package's lumetra command is not a link to the program"
echo "ok: /usr/bin/lumetra -> ../lib/lumetra/TAV2008"
if grep -E '(tav2012\.|TAV2010\.|TAV2008\.lock|/Data/|\.tmp~)' "$TMP/contents" >&2; then
  fail "the package holds learner data from the build's run folder"
fi
echo "ok: no learner data in the package"

depends=$(dpkg-deb -f "$DEB" Depends)
for want in libqt6widgets6 fonts-noto-cjk qt6-translations-l10n; do
  echo "$depends" | grep -q "$want" || fail "Depends lacks $want: $depends"
done
echo "ok: Depends: $depends"
[ "$(dpkg-deb -f "$DEB" Section)" = education ] || fail "section is not education"
