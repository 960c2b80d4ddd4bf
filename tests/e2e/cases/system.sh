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
