# Cases of keeping the saved games safe: one running copy per program folder.

# Starts one more copy of the program in the same folder; sets COPY_PID. Its output goes to
# $WORK/copy-NAME.log.
start_copy() {
  launch_program "$WORK/copy-$1.log" "$WORK/audio-$1.raw"
  COPY_PID=$LAUNCHED_PID
}

# Sets WIN to the first visible window of the copy COPY_PID whose name matches the pattern.
find_copy_window() {
  WIN="$(xdo search --all --onlyvisible --pid "$COPY_PID" --name "$1" 2>/dev/null | head -n1)" || true
  [ -n "$WIN" ]
}

copy_ended() { ! kill -0 "$COPY_PID" 2>/dev/null; }

# Starts a copy named NAME in the folder of the running one and expects it to be refused: its
# box "Quorvane" and no main window, then, after Return, its end with status 0.
expect_copy_refused() {
  start_copy "$1"
  poll_until 20 "the copy $1 to show a window" find_copy_window '^ ?Quorvane$'
  [ "$(xdo getwindowname "$WIN")" = "Quorvane" ] || fail "the copy $1 started beside the running one"
  local box="$WIN"
  find_copy_window '^ Quorvane$' && fail "the copy $1 shows a main window"
  shot "$WORK/copy-$1.png"
  xdo windowfocus "$box" || true
  xdo key Return
  poll_until 15 "the copy $1 to end" copy_ended
  local status=0
  wait "$COPY_PID" || status=$?
  [ "$status" = 0 ] || fail "the copy $1 ended with status $status"
}

case_second_copy() {
  start_screen 1024x768x24
  copy_program
  start_program
  bring_up_main
  local i
  for i in 1 2; do
    click_client 80 376
    poll_until 15 "mark $i on the board" mark_count_is "$i"
    wait_idle
  done
  listing >"$WORK/before.txt"

  # A second copy in the same folder is told that one runs there, and ends.
  expect_copy_refused second
  listing >"$WORK/after.txt"
  diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "the second copy changed the program folder"
  program_running || fail "the first copy ended"
  mark_count_is 2 || fail "the first copy's board lost its marks"

  # A copy that was killed holds nothing, and the next copy starts.
  kill -KILL "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  start_copy third
  APP_PID=$COPY_PID
  start_guard
  poll_until 20 "the main window of the copy started after the kill" find_copy_window '^ Quorvane$'
}

# Whatever stands at qv.lock, the name of the lock file of earlier versions (a folder, a FIFO, a
# link), a second copy is refused.
case_second_copy_odd_lock() {
  start_screen 1024x768x24
  local odd
  for odd in folder fifo link; do
    rm -rf "$APP" "$WORK/elsewhere"
    copy_program
    case "$odd" in
      folder) mkdir "$APP/qv.lock" ;;
      fifo) mkfifo "$APP/qv.lock" ;;
      link) ln -s "$WORK/elsewhere" "$APP/qv.lock" ;;
    esac
    start_program
    bring_up_main
    listing >"$WORK/before.txt"
    expect_copy_refused "$odd"
    listing >"$WORK/after.txt"
    diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "qv.lock a $odd: the second copy changed the program folder"
    [ ! -e "$WORK/elsewhere" ] || fail "qv.lock a $odd: the link was followed"
    kill -TERM "$APP_PID"
    expect_exit_status 0
    log "qv.lock a $odd: the second copy was refused"
  done
}
