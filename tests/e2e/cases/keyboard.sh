# Cases of keyboard control and the dialogs' frames, on an X server without a window manager.

marks_at_least() {
  shot "$WORK/now.png" || return 1
  [ "$(marked_numbers "$WORK/now.png" | wc -l)" -ge "$1" ]
}

marks_now() { marked_numbers "$WORK/now.png" | wc -l; }

# Keys go to the window that holds the X input focus, not to the one under the pointer: the
# pointer waits in a corner that no window of the program covers.
pointer_aside() { xdo mousemove 1020 764; }

# The decorations the window asks of a window manager (third field of its Motif hints).
motif_decorations() {
  xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *[^,]*, *[^,]*, *\([^,]*\),.*/\1/p'
}

case_keyboard() {
  start_screen 1024x768x24
  copy_program
  printf '[Controls]\r\nHideButtons=True\r\nAutoPlay=True\r\nSpeed=200\r\n' >"$APP/qv.ini"
  start_program
  bring_up_main
  # A click on the background makes the main window active, as the operator's first click does.
  click_client 700 500
  pointer_aside

  xdo key space
  poll_until 20 "Space to start auto-play and draw two numbers" marks_at_least 2
  xdo key Escape
  # The Game menu opens only once the run has stopped; Reset Game asks first.
  open_game_menu
  xdo key Down Down Down Return
  poll_until 10 "the confirmation box (308 x 219)" find_window_sized 308 219
  [ "$(motif_decorations "$BOX")" = 0x6 ] ||
    fail "the confirmation box asks for decorations $(motif_decorations "$BOX"), expected a sizeable border without a title (0x6)"
  pointer_aside
  # The box opens with OK focused: Tab to Cancel, Space presses it.
  xdo key Tab space
  poll_until 10 "the confirmation box to close" box_gone
  [ ! -e "$APP/Game1.txt" ] || fail "Cancel saved the game"
  local before
  shot "$WORK/now.png"
  before="$(marks_now)"

  xdo key space
  poll_until 20 "Space, straight after the box, to draw again" marks_at_least $((before + 1))
  xdo key Escape
  log "drew $before numbers, then more after the box was answered Cancel"

  # A dialog with a fixed border: the viewer, from Game > Show Saved Games.
  open_game_menu
  xdo key Down Down Down Down Return
  poll_until 10 "the saved-games viewer (170 x 463)" find_window_sized 170 463
  [ "$(motif_decorations "$BOX")" = 0x2 ] ||
    fail "the viewer asks for decorations $(motif_decorations "$BOX"), expected a fixed border without a title (0x2)"
  pointer_aside
  xdo key Return
  poll_until 10 "the viewer to close" eval '! find_window_sized 170 463'
  shot "$WORK/now.png"
  before="$(marks_now)"
  xdo key space
  poll_until 20 "Space, straight after the viewer, to draw again" marks_at_least $((before + 1))
  xdo key Escape
}

viewer_gone() { ! find_window_sized 170 463; }
print_window_gone() { ! find_window_sized 780 563; }

# A window opened by a click during an auto-play run takes the keys at once, although the next
# draw's announcement holds the program for a second or two inside the window's own loop.
case_keys_during_announcement() {
  start_screen 1024x768x24
  copy_program
  printf '[Controls]\r\nHideButtons=True\r\nAutoPlay=True\r\nCallerOn=True\r\nSpeed=1\r\n' >"$APP/qv.ini"
  start_program
  bring_up_main
  click_client 700 500
  pointer_aside
  xdo key space
  poll_until 20 "Space to start auto-play and draw a number" marks_at_least 1

  # "Game Number:" opens the viewer during the run; Return presses its focused Cancel.
  click_client 260 480
  pointer_aside
  poll_until 10 "the saved-games viewer (170 x 463)" find_window_sized 170 463
  xdo key Return
  poll_until 10 "Return, pressed as the viewer opened, to close it" viewer_gone

  # Print Cards on the menu bar opens the print window; Esc closes it.
  click_client 210 $((-MENU_H / 2))
  pointer_aside
  poll_until 10 "the print window (780 x 563)" find_window_sized 780 563
  xdo key Escape
  poll_until 10 "Esc, pressed as the print window opened, to close it" print_window_gone
}
