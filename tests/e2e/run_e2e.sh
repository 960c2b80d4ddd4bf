#!/usr/bin/env bash
# End-to-end tests of the caller: the real program on its own Xvfb screen, driven with xdotool
# and read back by screenshots (ImageMagick) and by the files it writes.
#
#   run_e2e.sh CASE EXECUTABLE [SCREENSHOT_DIR]
#
# CASE names a function case_CASE in one of the files of cases/.
# Each run copies the program folder of EXECUTABLE into a temporary folder and runs the copy.
# With QV_E2E_SCREENSHOTS=1 the screenshots of the draw cases go into SCREENSHOT_DIR (they are
# committed); otherwise they stay in the temporary folder.
set -euo pipefail

CASE="${1:?case}"
EXE="${2:?path of the built quorvane}"
SHOT_DIR="${3:-}"

BUDGET="${QV_E2E_BUDGET:-90}"   # seconds for the whole case; CTest's own timeout is above it
SECONDS=0

CLIENT_W=796
CLIENT_H=520

for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/lib.sh installs it)"
    exit 77
  fi
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e-$CASE.XXXXXX")"
APP="$WORK/app"
XVFB_PID=""
APP_PID=""
GUARD_PID=""
PASSED=0

log() { echo "[$CASE ${SECONDS}s] $*"; }

cleanup() {
  local pid
  for pid in "$APP_PID" "$XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill -TERM "$pid" 2>/dev/null || true
  done
  for _ in $(seq 20); do
    { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; } ||
      { [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; } || break
    sleep 0.1
  done
  for pid in "$APP_PID" "$XVFB_PID"; do
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  if [ -n "$GUARD_PID" ]; then kill "$GUARD_PID" 2>/dev/null || true; fi
  if [ "$PASSED" = 1 ]; then
    rm -rf "$WORK"
  else
    echo "Left for inspection: $WORK"
  fi
}
trap cleanup EXIT
trap 'exit 1' TERM INT

fail() {
  echo "FAIL [$CASE]: $*" >&2
  if [ -s "$WORK/program.log" ]; then
    echo "--- program output ---" >&2
    cat "$WORK/program.log" >&2
  fi
  exit 1
}

xdo() { timeout 10 xdotool "$@"; }
x_answers() { xdo getdisplaygeometry >/dev/null 2>&1; }

# poll_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, or fails the case.
poll_until() {
  local limit="$1" what="$2"
  shift 2
  local end=$((SECONDS + limit))
  while ! "$@"; do
    if [ "$SECONDS" -ge "$end" ] || [ "$SECONDS" -ge "$BUDGET" ]; then
      fail "timed out after ${limit}s waiting for: $what"
    fi
    sleep 0.1
  done
}

# Should this script be killed outright (a CTest timeout), the screen and the program go with it.
start_guard() {
  if [ -n "$GUARD_PID" ]; then kill "$GUARD_PID" 2>/dev/null || true; fi
  local me=$$ pids="$XVFB_PID $APP_PID"
  (
    while kill -0 "$me" 2>/dev/null; do sleep 1; done
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null
  ) >/dev/null 2>&1 &
  GUARD_PID=$!
}

start_screen() {
  local size="$1"
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  poll_until 15 "Xvfb to choose a display" test -s "$WORK/display"
  DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
  export DISPLAY
  poll_until 10 "the X server to answer" x_answers
  start_guard
  log "screen $size on $DISPLAY"
}

# A fresh program folder: the build's, without any settings or saved games someone left there.
copy_program() {
  cp -r "$(dirname "$EXE")" "$APP"
  rm -f "$APP/qv.ini" "$APP"/Game*.txt
}

# launch_program LOG AUDIO: starts a copy of the program in $APP, its output into LOG and its
# sound into AUDIO; sets LAUNCHED_PID.
launch_program() {
  mkdir -p -m 700 "$WORK/runtime"
  (
    cd "$APP"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    export QT_QPA_PLATFORM=xcb
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}"
    export SDL_DISKAUDIOFILE="$2"
    exec "./$(basename "$EXE")"
  ) >"$1" 2>&1 &
  LAUNCHED_PID=$!
}

start_program() {
  launch_program "$WORK/program.log" "$WORK/audio.raw"
  APP_PID=$LAUNCHED_PID
  start_guard
}

program_running() { kill -0 "$APP_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# Waits for the program to end by itself and checks its exit status.
expect_exit_status() {
  local want="$1" status=0
  poll_until 15 "the program to end" program_ended
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" = "$want" ] || fail "the program ended with status $status, expected $want"
}

listing() { (cd "$APP" && find . -mindepth 1 -printf '%P\t%s\t%T@\n' | LC_ALL=C sort); }

# Sets WIN to the first visible window of the program whose name matches the pattern.
find_window() {
  WIN="$(xdo search --all --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -n1)" || true
  [ -n "$WIN" ]
}

# Sets WX WY WW WH (outer window on the screen) and CX CY (origin of the client area, below
# the menu bar) for the main window MAIN.
main_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdo getwindowgeometry --shell "$MAIN")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
  CX=$WX
  CY=$((WY + WH - CLIENT_H))
  MENU_H=$((WH - CLIENT_H))
}

shot() { timeout 10 import -window root "$1"; }

# rgb IMAGE x,y ...: one line "r g b" for each point of the client area, in that order.
rgb() {
  local img="$1" fmt="" p x y
  shift
  for p in "$@"; do
    x=$((CX + ${p%,*}))
    y=$((CY + ${p#*,}))
    fmt+="%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)]\n"
  done
  convert "$img" -format "$fmt" info:
}

is_red() { [ "$1" -ge 160 ] && [ "$2" -le 90 ] && [ "$3" -le 90 ]; }
is_white() { [ "$1" -ge 200 ] && [ "$2" -ge 200 ] && [ "$3" -ge 200 ]; }

BOARD_X=(52 102 151 201 250 300 349 399 448 497 547 596 646 695 745)
BOARD_Y=(5 55 106 156 206)

# Client-area point of number n's square: dx, dy from the square's top-left corner. The mark's
# square starts at (X - 2, Y + 1) on the board, whose picture starts 2 px inside its border.
square_point() {
  local n="$1" dx="$2" dy="$3"
  local r=$(((n - 1) / 15)) p=$(((n - 1) % 15))
  echo "$((BOARD_X[p] - 2 + 2 + dx)),$((BOARD_Y[r] + 1 + 2 + dy))"
}

# The numbers whose square is red at its centre, where the mark's cross meets, one a line.
marked_numbers() {
  local img="$1" points=() n=0 r g b
  for n in $(seq 75); do points+=("$(square_point "$n" 22 22)"); done
  n=0
  while read -r r g b; do
    n=$((n + 1))
    is_red "$r" "$g" "$b" && echo "$n"
  done < <(rgb "$img" "${points[@]}")
  return 0
}

# The blank board: white balls (sampled above their digits), the red letters, no mark.
check_blank_board() {
  local img="$1" what="$2" line
  local -a px
  mapfile -t px < <(rgb "$img" "$(square_point 1 22 8)" "$(square_point 75 22 8)" "$(square_point 38 8 22)")
  for line in "${px[@]}"; do
    # shellcheck disable=SC2086
    is_white $line || fail "$what: a ball of the blank board is not white ($line)"
  done
  # The stem of the B (row 1) and of the O's left side (row 5) in the white column at the left.
  mapfile -t px < <(rgb "$img" 16,20 16,30 16,40)
  for line in "${px[@]}"; do
    # shellcheck disable=SC2086
    is_red $line || fail "$what: the B at the left of the board is not red ($line)"
  done
  local marks
  marks="$(marked_numbers "$img" | tr '\n' ' ')"
  [ -z "$marks" ] || fail "$what: the board shows marks on: $marks"
}

board_painted() {
  shot "$WORK/now.png" || return 1
  local line
  line="$(rgb "$WORK/now.png" "$(square_point 1 22 8)")"
  # shellcheck disable=SC2086
  is_white $line
}

mark_count_is() {
  shot "$WORK/now.png" || return 1
  [ "$(marked_numbers "$WORK/now.png" | wc -l)" -eq "$1" ]
}

# Count of blue digit pixels on the pan's number place (the ball of the last number).
pan_digit_pixels() {
  convert "$1" -crop "35x35+$((CX + 655))+$((CY + 315))" +repage \
    -fx '(b>0.5 && r<0.3 && g<0.3) ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

title_crop() {
  convert "$1" -crop "185x25+$((CX + 8))+$((CY + 488))" +repage "$2"
}

same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

title_now_differs() {
  shot "$WORK/now.png" || return 1
  title_crop "$WORK/now.png" "$WORK/title-now.png"
  ! same_picture "$WORK/title-base.png" "$WORK/title-now.png"
}

title_now_same() { ! title_now_differs; }

move_to_client() { xdo mousemove "$((CX + $1))" "$((CY + $2))"; }
click_client() { move_to_client "$1" "$2" && xdo click 1; }

# Mouse moves are handled only by the event loop, and the title art gives way to the maker's
# credit at a move over it: once the credit shows, every earlier click has been handled.
# The mouse then goes back to the background, which brings the title art back.
wait_idle() {
  move_to_client 60 500
  poll_until 15 "the program to handle a mouse move (idle again)" title_now_differs
  move_to_client 450 500
  poll_until 15 "the title art to come back" title_now_same
}

# Waits for the main window and its blank board; sets MAIN and the geometry; baseline title.
bring_up_main() {
  poll_until 20 "the main window \" Quorvane\"" find_window '^ Quorvane$'
  MAIN="$WIN"
  main_geometry
  poll_until 15 "the board to be painted" board_painted
  cp "$WORK/now.png" "$WORK/start.png"
  title_crop "$WORK/start.png" "$WORK/title-base.png"
}

keep_screenshot() {
  local src="$1" name="$2"
  local dest="$WORK/$name"
  if [ "${QV_E2E_SCREENSHOTS:-0}" = "1" ] && [ -n "$SHOT_DIR" ]; then
    mkdir -p "$SHOT_DIR"
    dest="$SHOT_DIR/$name"
  fi
  convert "$src" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$dest"
  log "screenshot: $dest"
}

# Opens the menu "Game" by a click on the menu bar; waits for its popup.
open_game_menu() {
  click_client 20 $((-MENU_H / 2))
  poll_until 10 "the Game menu to open" popup_open
}

popup_open() {
  local w
  for w in $(xdo search --all --onlyvisible --pid "$APP_PID" --name '.*' 2>/dev/null); do
    [ "$w" != "$MAIN" ] && return 0
  done
  return 1
}

# Sets BOX to a visible window of the program of the given size.
find_window_sized() {
  local w X Y WIDTH HEIGHT WINDOW SCREEN
  BOX=""
  : "${WINDOW-}" "${SCREEN-}"
  for w in $(xdo search --all --onlyvisible --pid "$APP_PID" --name '.*' 2>/dev/null); do
    eval "$(xdo getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then
      BOX=$w BOX_X=$X BOX_Y=$Y
      return 0
    fi
  done
  return 1
}

box_gone() { ! find_window_sized 308 219; }

# ini_value FILE SECTION KEY: the value of KEY in [SECTION] of an ini file with CR LF lines.
ini_value() {
  tr -d '\r' <"$1" | awk -v sec="[$2]" -v key="$3" '
    /^\[/ { inside = ($0 == sec); next }
    inside { i = index($0, "="); if (i && substr($0, 1, i - 1) == key) { print substr($0, i + 1); exit } }'
}

# Sets POPUP to a shown window of the program other than the main window (an open menu).
find_popup() {
  local w
  POPUP=""
  for w in $(xdo search --all --onlyvisible --pid "$APP_PID" --name '.*' 2>/dev/null); do
    if [ "$w" != "$MAIN" ]; then POPUP=$w; return 0; fi
  done
  return 1
}

# screen_rgb IMAGE X Y: "r g b" of one pixel of the screen.
screen_rgb() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

click_screen() { xdo mousemove "$1" "$2" && xdo click 1; }

# Opens the top-level menu whose caption lies at X of the menu bar (Game 20, Options 83,
# Patterns 145, Help 278) and waits for its popup; sets POPUP, its place and its height.
open_menu_at() {
  click_client "$1" $((-MENU_H / 2))
  poll_until 10 "the menu at x $1 to open" find_popup
  local X Y WIDTH HEIGHT WINDOW SCREEN
  : "${WINDOW-}" "${SCREEN-}"
  eval "$(xdo getwindowgeometry --shell "$POPUP")"
  POPUP_X=$X POPUP_Y=$Y POPUP_H=$HEIGHT
  : "$WIDTH"
}

# Sets BOX to the dialog of the given size, once it shows; the dialogs have no title to find.
wait_dialog() {
  poll_until 10 "the $3 ($1 x $2)" find_window_sized "$1" "$2"
  xdo windowfocus "$BOX" || true
}

dialog_gone() { ! find_window_sized "$1" "$2"; }

# Clicks the point (x, y) of the client area of the dialog BOX.
click_dialog() { click_screen $((BOX_X + $1)) $((BOX_Y + $2)); }

# ink_mask IMAGE W H X Y "R G B" "R G B" OUT: the screen rectangle W x H at (X, Y) as a mask,
# white where a pixel lies nearer to the first colour (the ink) than to the second (the
# ground): a pixel's place between the two, measured along the line from ground to ink.
ink_mask() {
  local row ir ig ib gr gg gb
  read -r ir ig ib <<<"$6"
  read -r gr gg gb <<<"$7"
  row="$(awk -v ir="$ir" -v ig="$ig" -v ib="$ib" -v gr="$gr" -v gg="$gg" -v gb="$gb" 'BEGIN {
    dr = ir - gr; dg = ig - gg; db = ib - gb; s = dr * dr + dg * dg + db * db
    printf "%.6f %.6f %.6f 0 0 %.6f", dr * 255 / s, dg * 255 / s, db * 255 / s, -(gr * dr + gg * dg + gb * db) / s }')"
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage \
    -color-matrix "$row $row $row 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0 1" \
    -channel R -separate +channel -threshold 50% "$8"
}

# The file of the font that stands in for the program's Arial bold.
ARIAL_BOLD="$(fc-match -f '%{file}' 'Arial:bold' 2>/dev/null || true)"

# text_mask PIXELS TEXT OUT: TEXT in Arial bold of that pixel size, as a mask like ink_mask's.
text_mask() {
  [ -f "$ARIAL_BOLD" ] || fail "fontconfig names no font file for Arial bold (fonts-liberation)"
  convert -background black -fill white -font "$ARIAL_BOLD" -pointsize "$1" label:"$2" -threshold 50% "$3"
}

# Reads masks as plain PBM (ink = 1). A glyph is a run of columns with ink, a line a run of
# rows with ink. "glyphs A B" walks the glyphs of A and B side by side and prints the glyph
# counts and the largest count of ink pixels of one glyph that lie more than a pixel away from
# the ink of its twin, each glyph laid on its twin by the top-left corners of their boxes (999
# when one picture has glyphs left over): the program and ImageMagick may place a glyph a
# pixel apart, light other edge pixels and let other neighbours touch, never draw another
# stroke. "lines A" prints the first and last row of each line.
GLYPHS_AWK='
function load(file, img,    line, fields, tok, n, k, i, x, y) {
  n = 0
  while ((getline line < file) > 0) {
    sub(/#.*/, "", line)
    k = split(line, fields, /[ \t]+/)
    for (i = 1; i <= k; i++) if (fields[i] != "") tok[++n] = fields[i]
  }
  close(file)
  img["w"] = tok[2]; img["h"] = tok[3]; i = 4
  for (y = 0; y < img["h"]; y++) for (x = 0; x < img["w"]; x++) img[x, y] = tok[i++] + 0
}
function segment(img, g,    x, y, any, inside, n) {
  n = 0; inside = 0
  for (x = 0; x <= img["w"]; x++) {
    any = 0
    if (x < img["w"]) for (y = 0; y < img["h"]; y++) if (img[x, y]) { any = 1; break }
    if (any && !inside) { n++; g[n, "s"] = x; g[n, "t"] = img["h"]; g[n, "b"] = -1; inside = 1 }
    if (!any && inside) { g[n, "e"] = x - 1; inside = 0 }
    if (any) for (y = 0; y < img["h"]; y++) if (img[x, y]) {
      if (y < g[n, "t"]) g[n, "t"] = y
      if (y > g[n, "b"]) g[n, "b"] = y
    }
  }
  return n
}
# Ink pixels of box a of A without ink of B within a pixel of their place in box b, the two
# boxes laid on each other by their top-left corners.
function misses(A, as, ae, at, ab, B, bs, bt,    x, y, bx, by, dx, dy, found, m) {
  m = 0
  for (x = as; x <= ae; x++) for (y = at; y <= ab; y++) {
    if (!A[x, y]) continue
    bx = bs + x - as; by = bt + y - at; found = 0
    for (dx = -1; dx <= 1 && !found; dx++) for (dy = -1; dy <= 1 && !found; dy++)
      if (B[bx + dx, by + dy]) found = 1
    if (!found) m++
  }
  return m
}
function grow(g, k, box) {
  box["e"] = g[k, "e"]
  if (g[k, "t"] < box["t"]) box["t"] = g[k, "t"]
  if (g[k, "b"] > box["b"]) box["b"] = g[k, "b"]
}
function start(g, k, box) { box["s"] = g[k, "s"]; box["e"] = g[k, "e"]; box["t"] = g[k, "t"]; box["b"] = g[k, "b"] }
BEGIN {
  load(ARGV[2], A)
  if (ARGV[1] == "lines") {
    inside = 0
    for (y = 0; y <= A["h"]; y++) {
      any = 0
      if (y < A["h"]) for (x = 0; x < A["w"]; x++) if (A[x, y]) { any = 1; break }
      if (any && !inside) { top = y; inside = 1 }
      if (!any && inside) { print top, y - 1; inside = 0 }
    }
    exit
  }
  load(ARGV[3], B)
  na = segment(A, ga); nb = segment(B, gb); worst = 0
  # Glyphs that touch in one picture and not in the other are taken together in both.
  i = 1; j = 1
  while (i <= na && j <= nb) {
    start(ga, i, a); start(gb, j, b)
    while (1) {
      wa = a["e"] - a["s"]; wb = b["e"] - b["s"]
      if (wa - wb <= 1 && wb - wa <= 1) break
      if (wa < wb && i < na) grow(ga, ++i, a)
      else if (wb < wa && j < nb) grow(gb, ++j, b)
      else break
    }
    m = misses(A, a["s"], a["e"], a["t"], a["b"], B, b["s"], b["t"]); if (m > worst) worst = m
    m = misses(B, b["s"], b["e"], b["t"], b["b"], A, a["s"], a["t"]); if (m > worst) worst = m
    i++; j++
  }
  if (i <= na || j <= nb) worst = 999
  print na, nb, worst
  exit
}'

pbm() { convert "$1" -negate -compress none pbm:-; }

# same_glyphs A B: the two masks show the same glyphs in the same order (blanks are not seen).
same_glyphs() {
  local na nb worst
  read -r na nb worst < <(awk "$GLYPHS_AWK" glyphs <(pbm "$1") <(pbm "$2"))
  [ "$na" -gt 0 ] && [ "$nb" -gt 0 ] && [ "$worst" -le 1 ]
}

# shows_text IMAGE W H X Y "INK" "GROUND" PIXELS TEXT: the screen rectangle shows TEXT in
# Arial bold of that size, ink on ground.
shows_text() {
  ink_mask "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$WORK/text-seen.png"
  text_mask "$8" "$9" "$WORK/text-wanted.png"
  same_glyphs "$WORK/text-seen.png" "$WORK/text-wanted.png"
}

# shows_lines IMAGE W H X Y "INK" "GROUND" PIXELS TEXT...: the rectangle shows one line of
# text for each TEXT, from the top, and nothing else.
shows_lines() {
  local img="$1" w="$2" h="$3" x="$4" y="$5" ink="$6" ground="$7" pixels="$8" top bottom
  shift 8
  ink_mask "$img" "$w" "$h" "$x" "$y" "$ink" "$ground" "$WORK/lines-seen.png"
  local -a lines
  mapfile -t lines < <(awk "$GLYPHS_AWK" lines <(pbm "$WORK/lines-seen.png"))
  [ "${#lines[@]}" = "$#" ] || return 1
  for line in "${lines[@]}"; do
    read -r top bottom <<<"$line"
    convert "$WORK/lines-seen.png" -crop "${w}x$((bottom - top + 1))+0+$top" +repage "$WORK/line-seen.png"
    text_mask "$pixels" "$1" "$WORK/text-wanted.png"
    same_glyphs "$WORK/line-seen.png" "$WORK/text-wanted.png" || return 1
    shift
  done
}

# card_squares IMAGE X Y W H PICTURE_W PICTURE_H "LEFTS" "TOPS" SIDE: the 25 squares of a
# bingo card picture of PICTURE_W x PICTURE_H shown stretched to W x H at (X, Y) on the
# screen, row by row: R for red, W for white, ? for neither. LEFTS and TOPS are the squares'
# left and top edges in the picture, SIDE their side; each is sampled three quarters of the
# way in, clear of the F of the centre square.
card_squares() {
  local img="$1" x="$2" y="$3" w="$4" h="$5" pw="$6" ph="$7" side="${10}" fmt="" l t px py
  local -a lefts tops
  read -r -a lefts <<<"$8"
  read -r -a tops <<<"$9"
  for t in "${tops[@]}"; do
    for l in "${lefts[@]}"; do
      px=$((x + (4 * l + 3 * side) * w / (4 * pw)))
      py=$((y + (4 * t + 3 * side) * h / (4 * ph)))
      fmt+="%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]\n"
    done
  done
  local r g b out=""
  while read -r r g b; do
    if is_red "$r" "$g" "$b"; then out+=R; elif is_white "$r" "$g" "$b"; then out+=W; else out+="?"; fi
  done < <(convert "$img" -format "$fmt" info:)
  echo "$out"
}

# The cases: one file of case_NAME functions per part of the program, in cases/.
for cases_file in "$(dirname "${BASH_SOURCE[0]}")"/cases/*.sh; do
  # shellcheck source=/dev/null
  source "$cases_file"
done

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
PASSED=1
log "passed"
