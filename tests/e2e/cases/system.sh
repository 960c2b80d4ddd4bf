# Cases of the program and its system: the signals that end it, a display that does not answer.

# A fresh program under its screen for each signal, one number drawn so that an offer could be made.
case_signals() {
  start_screen 1024x768x24
  copy_program
  local sig
  for sig in TERM INT HUP; do
    rm -rf "$WORK/runtime"
    start_program
    bring_up_main
    click_client 80 376
    poll_until 15 "a mark on the board after Start" mark_count_is 1
    wait_idle
    listing >"$WORK/before.txt"
    kill -s "$sig" "$APP_PID"
    expect_exit_status 0
    listing >"$WORK/after.txt"
    diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "SIG$sig: the program wrote into its folder"
    log "SIG$sig ended the program with status 0"
  done
}

# A display number that no X server holds on this machine.
free_display() {
  local n
  for n in $(seq 917 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      echo "$n"
      return 0
    fi
  done
  return 1
}

case_dead_display() {
  copy_program
  local n name platform status lines
  n="$(free_display)" || fail "no free display number"
  for name in ":$n" "127.0.0.1:$n"; do
    for platform in "" xcb; do
      status=0
      (
        cd "$APP"
        unset WAYLAND_DISPLAY QT_QPA_PLATFORM
        [ -z "$platform" ] || export QT_QPA_PLATFORM="$platform"
        DISPLAY="$name" exec timeout 20 ./quorvane
      ) >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
      cat "$WORK/err.txt" >&2
      [ "$status" = 1 ] || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: the program ended with status $status, expected 1"
      [ ! -s "$WORK/out.txt" ] || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: the program wrote to its standard output"
      lines="$(wc -l <"$WORK/err.txt")"
      [ "$lines" = 1 ] || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: $lines lines on standard error, expected one"
      grep -q "$name" "$WORK/err.txt" || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: the message does not name the display"
      grep -q "could not be opened" "$WORK/err.txt" || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: the message does not say the display could not be opened"
      grep -q "xvfb-run" "$WORK/err.txt" || fail "DISPLAY=$name QT_QPA_PLATFORM=$platform: the message does not say how to run under xvfb-run"
    done
  done
  [ ! -e "$APP/qv.ini" ] || fail "the program wrote qv.ini"
}
