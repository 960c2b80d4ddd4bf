# Cases of the caller core: start-up, the small screen, a draw, a draw during the voice.

case_start() {
  start_screen 1024x768x24
  copy_program
  listing >"$WORK/before.txt"
  start_program
  bring_up_main

  [ "$(xdo getwindowname "$MAIN")" = " Quorvane" ] || fail "the window title is not \" Quorvane\""
  [ "$WW" = "$CLIENT_W" ] || fail "the window is $WW px wide, expected $CLIENT_W"
  [ "$MENU_H" -gt 0 ] || fail "no room for the menu bar above the ${CLIENT_H}-px client area (height $WH)"
  { [ "$WX" = $(((1024 - WW) / 2)) ] && [ "$WY" = 0 ]; } ||
    fail "the window is at ($WX, $WY), expected centred at the top: ($(((1024 - WW) / 2)), 0)"
  check_blank_board "$WORK/start.png" "at start-up"

  listing >"$WORK/after.txt"
  [ ! -e "$APP/qv.ini" ] || fail "start-up wrote qv.ini"
  diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "start-up changed the program folder"

  # Game > Exit, the last item, with nothing called: the program ends at once and saves nothing.
  open_game_menu
  xdo key Up Return
  expect_exit_status 0
  listing >"$WORK/after.txt"
  diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "Exit changed the program folder"
}

case_small_screen() {
  start_screen 800x599x24
  copy_program
  listing >"$WORK/before.txt"
  start_program
  poll_until 20 "the message box \"Quorvane\"" find_window '^Quorvane$'
  local box="$WIN"
  ! find_window '^ Quorvane$' || fail "the main window is shown on a screen 599 px high"
  shot "$WORK/small-screen.png"
  xdo windowfocus "$box" || true
  xdo key Return
  expect_exit_status 0
  listing >"$WORK/after.txt"
  diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "the program wrote into its folder"
}

case_draw() {
  start_screen 1024x768x24
  copy_program
  start_program
  bring_up_main
  [ "$(pan_digit_pixels "$WORK/start.png")" -eq 0 ] || fail "the pan shows a number before any draw"

  click_client 80 376
  poll_until 15 "a mark on the board after Start" mark_count_is 1
  local n
  n="$(marked_numbers "$WORK/now.png")"
  log "called $n"
  wait_idle
  shot "$WORK/drawn.png"
  [ "$(marked_numbers "$WORK/drawn.png")" = "$n" ] || fail "the board's marks changed after the draw"
  [ "$(pan_digit_pixels "$WORK/drawn.png")" -gt 20 ] || fail "the pan does not show the number $n"
  keep_screenshot "$WORK/drawn.png" main-window.png
}

# Little-endian numbers for a WAV header.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# silent_wav FILE SECONDS: a 22050 Hz mono 16-bit WAV of silence.
silent_wav() {
  local data=$((22050 * 2 * $2))
  {
    printf 'RIFF'; printf "$(le32 $((36 + data)))"; printf 'WAVEfmt '
    printf "$(le32 16)$(le16 1)$(le16 1)$(le32 22050)$(le32 44100)$(le16 2)$(le16 16)"
    printf 'data'; printf "$(le32 "$data")"
    head -c "$data" /dev/zero
  } >"$1"
}

case_draw_while_calling() {
  start_screen 1024x768x24
  copy_program
  printf '[Controls]\r\nCallerOn=True\r\n' >"$APP/qv.ini"
  # Voices of four seconds, so a loaded machine still takes the screenshot while one plays.
  silent_wav "$WORK/long.wav" 4
  local voice
  for voice in "$APP"/caller/[0-9]*.wav; do cp "$WORK/long.wav" "$voice"; done
  start_program
  bring_up_main

  local clicked_at probe_ms
  clicked_at=$(date +%s%N)
  click_client 80 376
  sleep 0.2
  # While the sounds play the event loop is held: a move over the title art is not handled yet,
  # so the title art still showing in the screenshot proves it was taken during the announcement.
  move_to_client 60 500
  sleep 0.1
  shot "$WORK/calling.png"
  probe_ms=$((($(date +%s%N) - clicked_at) / 1000000))
  title_crop "$WORK/calling.png" "$WORK/title-probe.png"

  local marks
  marks="$(marked_numbers "$WORK/calling.png" | tr '\n' ' ')"
  [ "$(wc -w <<<"$marks")" -eq 1 ] || fail "during the announcement the board shows marks on: '${marks}', expected one"
  [ "$(pan_digit_pixels "$WORK/calling.png")" -gt 20 ] ||
    fail "during the announcement the pan does not show the number ${marks}"
  same_picture "$WORK/title-base.png" "$WORK/title-probe.png" ||
    fail "the program handled a mouse move within ${probe_ms} ms of Start: the hit sound and the voice did not hold the draw (is SDL_AUDIODRIVER=disk?)"
  poll_until 20 "the end of the announcement" title_now_differs
  log "called ${marks}; the announcement still held the program ${probe_ms} ms after Start"
  keep_screenshot "$WORK/calling.png" main-window-calling.png
}
