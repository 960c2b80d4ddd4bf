# Cases of the game records.

case_reset() {
  start_screen 1024x768x24
  copy_program
  listing | cut -f1 >"$WORK/before.txt"
  start_program
  bring_up_main

  local i
  for i in 1 2 3; do
    click_client 80 376
    poll_until 15 "mark $i on the board" mark_count_is "$i"
    wait_idle
  done
  shot "$WORK/three.png"
  local called
  called="$(marked_numbers "$WORK/three.png")"
  [ "$(wc -l <<<"$called")" -eq 3 ] || fail "expected three marks, found: $called"
  log "called $(tr '\n' ' ' <<<"$called")"

  open_game_menu
  # Game: Enter PayOut Amount, Enter Winner Name, (separator), Reset Game.
  xdo key Down Down Down Return
  poll_until 10 "the confirmation box (308 x 219)" find_window_sized 308 219
  { [ "$BOX_X" = $(((1024 - 308) / 2)) ] && [ "$BOX_Y" = $(((768 - 219) / 2)) ]; } ||
    fail "the confirmation box is at ($BOX_X, $BOX_Y), not centred on the screen"
  [ ! -e "$APP/Game1.txt" ] || fail "the game was saved before the operator confirmed"
  xdo windowfocus "$BOX" || true
  xdo key Return
  poll_until 10 "the confirmation box to close" box_gone
  # A save ends with the count of saved games (ini_holds: windows.sh); once it is stored, the
  # game's file and its number are too.
  poll_until 10 "the whole save (GameTotal=1 in qv.ini)" ini_holds GameTotal 1
  [ -s "$APP/Game1.txt" ] || fail "GameTotal was stored before Game1.txt"

  local want
  want="$(sort -n <<<"$called" | sed 's/$/\r/' | od -An -c)"
  [ "$(od -An -c <"$APP/Game1.txt")" = "$want" ] ||
    fail "Game1.txt is $(od -An -c <"$APP/Game1.txt" | tr -s ' '), expected $(tr -s ' ' <<<"$want")"
  [ -f "$APP/qv.ini" ] || fail "no qv.ini after the reset"
  [ "$(ini_value "$APP/qv.ini" Controls GameNumber)" = 2 ] || fail "qv.ini: GameNumber is not 2: $(cat -A "$APP/qv.ini")"
  [ "$(ini_value "$APP/qv.ini" Controls GameTotal)" = 1 ] || fail "qv.ini: GameTotal is not 1: $(cat -A "$APP/qv.ini")"

  poll_until 10 "the board to be cleared" mark_count_is 0
  check_blank_board "$WORK/now.png" "after the reset"
  listing | cut -f1 >"$WORK/after.txt"
  printf 'Game1.txt\nqv.ini\n' | cat - "$WORK/before.txt" | LC_ALL=C sort >"$WORK/expected.txt"
  diff "$WORK/expected.txt" "$WORK/after.txt" >&2 || fail "the reset wrote other files than Game1.txt and qv.ini"
}
