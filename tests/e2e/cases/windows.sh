# Cases of the windows the main window opens: each is opened once through the real menus or
# launchers, and what it hands back is checked on the main window and in the program folder.

# The colours these cases read: the windows' dark blue, and white.
DARK_BLUE="0 0 128"
WHITE="255 255 255"

# The payout dialog: a typed text, OK; the banner shows it after its lead-in, qv.ini holds it.
case_payout_banner() {
  start_screen 1024x768x24
  copy_program
  start_program
  bring_up_main
  # The first start's banner: the lead-in alone, white (colour 15) at 20 points.
  shows_text "$WORK/start.png" 361 41 $((CX + 8)) $((CY + 264)) "$WHITE" "$DARK_BLUE" 27 "Current Game:" ||
    fail "at start-up the payout banner does not show \"Current Game:\""

  local text="Prize \$75"
  open_game_menu
  xdo key Down Return
  wait_dialog 308 323 "payout dialog"
  xdo type "$text"
  # The preview: white on dark grey, at the banner's size.
  poll_until 10 "the typed text in the dialog's preview" preview_shows "$text"
  click_dialog $((24 + 56)) $((256 + 24))
  poll_until 10 "the payout dialog to close" dialog_gone 308 323
  poll_until 10 "the banner to show the typed text" payout_banner_shows "Current Game: $text"
  [ "$(ini_value "$APP/qv.ini" Controls lastPayOut)" = "$text" ] ||
    fail "qv.ini does not hold lastPayOut=$text: $(cat -A "$APP/qv.ini")"
}

preview_shows() {
  shot "$WORK/now.png" || return 1
  shows_text "$WORK/now.png" 285 37 $((BOX_X + 10)) $((BOX_Y + 50)) "$WHITE" "128 128 128" 27 "$1"
}

payout_banner_shows() {
  shot "$WORK/now.png" || return 1
  shows_text "$WORK/now.png" 361 41 $((CX + 8)) $((CY + 264)) "$WHITE" "$DARK_BLUE" 27 "$1"
}

# The stock pattern pictures: 62 x 74, squares of 10 pixels at these edges.
STOCK_LEFTS="4 15 26 37 48"
STOCK_TOPS="17 28 39 50 61"
# The designer's card as the main window gets it: the inside of its hand-over box, 165 x 205,
# the card's square fills at these edges.
DESIGN_LEFTS="13 41 69 97 125"
DESIGN_TOPS="41 71 101 131 161"

# The squares of the main window's pattern picture (376, 264) 153 x 193, row by row (R red).
main_pattern() {
  if [ "$2" = stock ]; then
    card_squares "$1" $((CX + 376)) $((CY + 264)) 153 193 62 74 "$STOCK_LEFTS" "$STOCK_TOPS" 10
  else
    card_squares "$1" $((CX + 376)) $((CY + 264)) 153 193 165 205 "$DESIGN_LEFTS" "$DESIGN_TOPS" 25
  fi
}

main_pattern_is() {
  shot "$WORK/now.png" || return 1
  [ "$(main_pattern "$WORK/now.png" "$1")" = "$2" ]
}

# The pattern name below the picture: white on dark blue, 12 points, centred in (368, 465) 169 x 40.
pattern_name_is() {
  shows_text "$1" 169 40 $((CX + 368)) $((CY + 465)) "$WHITE" "$DARK_BLUE" 16 "$2"
}

# The gallery: pattern 12 enlarged, OK; then the designer: five squares marked, a name, OK.
# Each time the main window shows exactly that card and that name.
case_patterns() {
  start_screen 1024x768x24
  copy_program
  printf '[Controls]\r\nPatternDisplay=True\r\n' >"$APP/qv.ini"
  start_program
  bring_up_main

  # Rows of 25 squares from the top: pattern 4 (One Line, the picture of a new window), pattern
  # 12 (Letter L) and the squares the designer marks (B and O of row 1, N of row 3, I of row 4,
  # G of row 5).
  local one_line=WWWWR.WWWRW.WWRWW.WRWWW.RWWWW letter_l=RWWWW.RWWWW.RWWWW.RWWWW.RRRRR
  local designed=RWWWR.WWWWW.WWRWW.WRWWW.WWWRW
  one_line=${one_line//./} letter_l=${letter_l//./} designed=${designed//./}
  [ "$(main_pattern "$WORK/start.png" stock)" = "$one_line" ] ||
    fail "at start-up the pattern picture is not pattern 4: $(main_pattern "$WORK/start.png" stock)"
  pattern_name_is "$WORK/start.png" "One Line" || fail "at start-up the pattern name is not \"One Line\""

  open_menu_at 145
  xdo key Down Return
  wait_dialog 511 469 "pattern gallery"
  click_dialog $((24 + 80 * 5 + 32)) $((8 + 88 * 1 + 40))
  poll_until 10 "pattern 12 enlarged in the gallery" gallery_zoom_is "$letter_l"
  click_dialog $((88 + 60)) $((400 + 28))
  poll_until 10 "the gallery to close" dialog_gone 511 469
  poll_until 10 "the pattern picture to show pattern 12" main_pattern_is stock "$letter_l"
  pattern_name_is "$WORK/now.png" "Letter L" || fail "after the gallery the pattern name is not \"Letter L\""

  open_menu_at 145
  xdo key Down Down Return
  wait_dialog 314 420 "pattern designer"
  # The card lies at (80, 48) of the designer; each click is the middle of a square.
  local square
  for square in 25,54 137,54 81,114 53,144 109,174; do
    click_dialog $((80 + ${square%,*})) $((48 + ${square#*,}))
  done
  click_dialog $((88 + 96)) $((304 + 12))
  xdo type "Lucky Five"
  click_dialog $((40 + 52)) $((352 + 24))
  poll_until 10 "the designer to close" dialog_gone 314 420
  poll_until 10 "the pattern picture to show the designed card" main_pattern_is design "$designed"
  pattern_name_is "$WORK/now.png" "Lucky Five" || fail "after the designer the pattern name is not \"Lucky Five\""
}

# The gallery's enlarged picture (136, 80) 257 x 305.
gallery_zoom_is() {
  shot "$WORK/now.png" || return 1
  [ "$(card_squares "$WORK/now.png" $((BOX_X + 136)) $((BOX_Y + 80)) 257 305 62 74 "$STOCK_LEFTS" "$STOCK_TOPS" 10)" = "$1" ]
}

# The saved-games viewer on two saved games, then Clear Saved Games: the files go, the game
# number starts again at 1 on the main window and in qv.ini.
case_saved_games() {
  start_screen 1024x768x24
  copy_program
  printf '[Controls]\r\nGameNumber=3\r\nGameTotal=2\r\n' >"$APP/qv.ini"
  printf '5\r\n17\r\n42\r\n' >"$APP/Game1.txt"
  printf '8\r\n23\r\n61\r\n75\r\n' >"$APP/Game2.txt"
  start_program
  bring_up_main
  game_number_is "$WORK/start.png" 3 || fail "at start-up the game number is not 3"

  open_game_menu
  # Game: Enter PayOut Amount, Enter Winner Name, (separator), Reset Game, Show Saved Games.
  xdo key Down Down Down Down Return
  wait_dialog 170 463 "saved-games viewer"
  # It opens on the current game, with nothing called; the bar's left arrow steps back a game.
  poll_until 10 "the viewer to show game 3, empty" viewer_shows 3
  click_dialog $((52 + 8)) $((360 + 8))
  poll_until 10 "the viewer to show the numbers of game 2" viewer_shows 2 8 23 61 75
  click_dialog $((52 + 8)) $((360 + 8))
  poll_until 10 "the viewer to show the numbers of game 1" viewer_shows 1 5 17 42
  click_dialog $((32 + 52)) $((400 + 24))
  poll_until 10 "the viewer to close" dialog_gone 170 463

  open_game_menu
  # Clear Saved Games, below Show Saved Games.
  xdo key Down Down Down Down Down Return
  wait_dialog 308 219 "confirmation box"
  if [ ! -e "$APP/Game1.txt" ] || [ ! -e "$APP/Game2.txt" ]; then
    fail "saved games were deleted before the operator confirmed"
  fi
  xdo key Return
  poll_until 10 "the confirmation box to close" dialog_gone 308 219
  poll_until 10 "the saved games to be deleted" test ! -e "$APP/Game1.txt" -a ! -e "$APP/Game2.txt"
  poll_until 10 "the game number 1 on the main window" main_game_number_is 1
  # The label changes before the two counters are stored, GameNumber last: wait for the whole clear.
  poll_until 10 "qv.ini to hold GameNumber 1" ini_holds GameNumber 1
  [ "$(ini_value "$APP/qv.ini" Controls GameTotal)" = 0 ] || fail "qv.ini: GameTotal is not 0: $(cat -A "$APP/qv.ini")"
}

# The main window's game number: white, 27.75 points, in (312, 464) 73 x 41.
game_number_is() {
  shows_text "$1" 73 41 $((CX + 312)) $((CY + 464)) "$WHITE" "$DARK_BLUE" 37 "$2"
}

main_game_number_is() {
  shot "$WORK/now.png" || return 1
  game_number_is "$WORK/now.png" "$1"
}

# viewer_shows GAME NUMBER...: the viewer's label shows GAME (dark red, 20.25 points, in
# (64, 312) 49 x 41, on the dialog face) and its list (8, 8) 153 x 270 the numbers, one a row,
# black on white.
viewer_shows() {
  shot "$WORK/now.png" || return 1
  local face
  face="$(screen_rgb "$WORK/now.png" $((BOX_X + 4)) $((BOX_Y + 300)))"
  shows_text "$WORK/now.png" 45 37 $((BOX_X + 66)) $((BOX_Y + 314)) "192 0 0" "$face" 27 "$1" || return 1
  shift
  shows_lines "$WORK/now.png" 147 264 $((BOX_X + 11)) $((BOX_Y + 11)) "0 0 0" "$WHITE" 16 "$@"
}

# Help > About Quorvane: the box reads "Version 1.0.1" and its Cancel closes it. Then Options >
# Zoom Last Number, on and off again: the zoom box shows and goes, the item gains its check
# mark and loses it, and qv.ini holds Zoom each time.
case_about_and_option() {
  start_screen 1024x768x24
  copy_program
  start_program
  bring_up_main

  open_menu_at 278
  # Help: Help Screen, About Quorvane.
  xdo key Down Down Return
  wait_dialog 512 356 "About box"
  poll_until 10 "the About box to read \"Version 1.0.1\"" about_reads "Version 1.0.1"
  click_dialog $((192 + 60)) $((280 + 24))
  poll_until 10 "the About box to close" dialog_gone 512 356

  zoom_box_shown "$WORK/start.png" && fail "the zoom box shows at start-up"
  options_marks "$WORK/marks-off.png"
  local want
  for want in True False; do
    open_menu_at 83
    # Options: Sound Effects, AutoPlay, Caller, Zoom Last Number (separators between them).
    xdo key Down Down Down Down Return
    poll_until 10 "Zoom=$want in qv.ini" ini_holds Zoom "$want"
    if [ "$want" = True ]; then
      poll_until 10 "the zoom box to show" zoom_box_now shown
      options_marks "$WORK/marks-on.png"
      # Only the check mark of one item has come: more ink, in one item's height.
      local box
      box="$(convert "$WORK/marks-off.png" "$WORK/marks-on.png" -compose difference -composite \
        -threshold 10% -format '%@' info:)"
      [ "$(ink_count "$WORK/marks-on.png")" -gt "$(ink_count "$WORK/marks-off.png")" ] ||
        fail "Zoom Last Number on: no check mark came in the Options menu"
      [ "$(cut -dx -f2 <<<"${box%%+*}")" -le 30 ] ||
        fail "Zoom Last Number on: the Options menu changed in more than one item ($box)"
    else
      poll_until 10 "the zoom box to go" zoom_box_now hidden
      options_marks "$WORK/marks-again.png"
      same_picture "$WORK/marks-off.png" "$WORK/marks-again.png" ||
        fail "Zoom Last Number off: the Options menu does not look as before"
    fi
  done
}

about_reads() {
  shot "$WORK/now.png" || return 1
  shows_text "$WORK/now.png" 241 33 $((BOX_X + 8)) $((BOX_Y + 56)) "$WHITE" "$DARK_BLUE" 16 "$1"
}

ini_holds() { [ -f "$APP/qv.ini" ] && [ "$(ini_value "$APP/qv.ini" Controls "$1")" = "$2" ]; }

# The zoom box: white over the ball at (536, 264) 249 x 193, away from its letter and number.
zoom_box_shown() {
  local line
  while read -r line; do
    # shellcheck disable=SC2086
    is_white $line || return 1
  done < <(rgb "$1" 540,268 780,452 650,310)
}

zoom_box_now() {
  shot "$WORK/now.png" || return 1
  if [ "$1" = shown ]; then zoom_box_shown "$WORK/now.png"; else ! zoom_box_shown "$WORK/now.png"; fi
}

# options_marks OUT: opens the Options menu and keeps the strip of its check marks (the first
# 24 pixels of each item) once it has been painted, then closes the menu again.
options_marks() {
  open_menu_at 83
  rm -f "$WORK/marks-last.png"
  poll_until 10 "the Options menu to be painted" marks_settled
  mv "$WORK/marks-last.png" "$1"
  xdo key Escape
  poll_until 10 "the Options menu to close" no_popup
}

# True when the strip of check marks looks as at the last look.
marks_settled() {
  shot "$WORK/menu.png" || return 1
  convert "$WORK/menu.png" -crop "24x${POPUP_H}+${POPUP_X}+${POPUP_Y}" +repage "$WORK/marks-now.png"
  if [ -f "$WORK/marks-last.png" ] && same_picture "$WORK/marks-last.png" "$WORK/marks-now.png"; then
    return 0
  fi
  mv "$WORK/marks-now.png" "$WORK/marks-last.png"
  return 1
}

no_popup() { ! find_popup; }

# Dark pixels of a picture of a menu.
ink_count() {
  convert "$1" -colorspace gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
