#!/bin/sh
# A learner's own Aozora Bunko file made a training text with "TAV2008 --import" (no display
# needed), then trained on at once: the chase of day 1 runs on the imported text, vertically.
# Usage: text_import.sh <run folder> <screenshots folder>
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1" "$2" textimport

# Our own short story in Aozora Bunko's format, UTF-8 with CR LF as the library ships them.
src=$E2E_TMP/lighthouse.txt
printf '%s\r\n' \
  '灯台守の夜' '海野しずく' '' \
  '-------------------------------------------------------' \
  '【テキスト中に現れる記号について】' '《》：ルビ' \
  '-------------------------------------------------------' '' \
  '　岬《みさき》の先に、古い｜石造り《いしづくり》の灯台が立っている。［＃「立っている」に傍点］' \
  '　灯台守の老人は、毎晩窓から海を見た。夜の沖には、漁船の灯りがいくつも揺れていた。' \
  '　「今夜は波が高い」と老人はつぶやき、ランプの芯を少しだけ長くした。' \
  '' '底本：「灯台守の夜」架空書房' '入力：だれか' >"$src"

out=$("$E2E_RUN/TAV2008" --import "$src" --phrase-marks) || e2e_fail "the import failed: $out"
tav=$E2E_RUN/contents/lighthouse.tav
[ -f "$tav" ] || e2e_fail "no $tav"
echo "$out" | grep -q "$tav" || e2e_fail "the import did not name its file: $out"
text=$(iconv -f CP932 -t UTF-8 "$tav") || e2e_fail "the .tav is not CP932"
echo "$text"
[ "$(echo "$text" | head -n 1 | tr -d '\r/$')" = '灯台守の夜' ] || e2e_fail "the title is not the first line"
echo "$text" | grep -q '底本\|《\|［＃\|---' && e2e_fail "Aozora markup left in the text"
[ "$(e2e_lines "$tav")" -eq 5 ] || e2e_fail "expected 5 lines"
[ "$(tr -cd '\r' <"$tav" | wc -c)" -eq 5 ] || e2e_fail "the lines do not end in CR LF"
# A second import does not replace the first without being told to.
if "$E2E_RUN/TAV2008" --import "$src" 2>/dev/null; then e2e_fail "an existing .tav was replaced"; fi

# The first start writes the user data; the second trains on the imported text.
e2e_start_program
e2e_find_launcher
e2e_quit
dat=$E2E_RUN/user/TAV2010.dat
grep -q '^UD_TEXT=' "$dat" || e2e_fail "no UD_TEXT in the user data"
sed -i 's/^UD_TEXT=.*/UD_TEXT=.\\contents\\lighthouse.tav\r/' "$dat"

e2e_start_program
e2e_find_launcher
# The chase, first row of section B: select, open the training window, start with Enter.
e2e_click $((LX + 52 + 40)) $((LY + 206 + 7))
e2e_open_training
xdotool key Return
sleep 4
e2e_shot textimport-chase
e2e_alive "the chase"
# The file dialog would have come up for a text that cannot be found.
xdotool search --onlyvisible --name '訓練用テキストファイルの設定' >/dev/null 2>&1 &&
  e2e_fail "the imported text was not found"
[ "$(e2e_mean_grey textimport-chase 0 0 1000 800)" -gt 0 ] || e2e_fail "nothing drawn"
xdotool key Escape
echo "PASS"
