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
  [ -f "$APP/qv.lock" ] || fail "the running copy holds no qv.lock"
  listing >"$WORK/before.txt"

  # A second copy in the same folder is told that one runs there, and ends.
  start_copy second
  poll_until 20 "the second copy's message box \"Quorvane\"" find_copy_window '^Quorvane$'
  local box="$WIN"
  find_copy_window '^ Quorvane$' && fail "the second copy shows a main window"
  shot "$WORK/second-copy.png"
  xdo windowfocus "$box" || true
  xdo key Return
  poll_until 15 "the second copy to end" copy_ended
  local status=0
  wait "$COPY_PID" || status=$?
  [ "$status" = 0 ] || fail "the second copy ended with status $status"
  listing >"$WORK/after.txt"
  diff "$WORK/before.txt" "$WORK/after.txt" >&2 || fail "the second copy changed the program folder"
  program_running || fail "the first copy ended"
  mark_count_is 2 || fail "the first copy's board lost its marks"

  # A copy that died leaves its lock file behind, and the next copy starts all the same.
  kill -KILL "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  [ -f "$APP/qv.lock" ] || fail "no lock file left by the killed copy (the case needs one)"
  start_copy third
  APP_PID=$COPY_PID
  start_guard
  poll_until 20 "the main window of the copy started after the kill" find_copy_window '^ Quorvane$'
}
