# Cases of card printing: the real program prints through a CUPS server of the test's own.

PRIVATE_CUPS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../support" && pwd)/private-cups"

# Starts a private CUPS server in $WORK/cups with the given printers and points the program,
# started after this, at it alone; sets CUPS_OUT to the folder where its jobs land.
start_print_server() {
  local status=0
  "$PRIVATE_CUPS" start "$WORK/cups" "$$" "$@" >"$WORK/cups-port" 2>"$WORK/cups-start.log" || status=$?
  if [ "$status" = 77 ]; then
    echo "SKIP: $(cat "$WORK/cups-start.log") (scripts/lib.sh installs it)"
    exit 77
  fi
  [ "$status" = 0 ] || fail "the private CUPS server did not start: $(cat "$WORK/cups-start.log")"
  set -a
  # shellcheck source=/dev/null
  source "$WORK/cups/env"
  set +a
  CUPS_OUT="$WORK/cups/out"
  log "CUPS server on port $(cat "$WORK/cups-port")"
}

# The finished document of the job titled $1 (the backend names it JOBID-TITLE.pdf).
job_document() { compgen -G "$CUPS_OUT/[0-9]*-$1.pdf" | head -n1; }
job_landed() { [ -n "$(job_document "$1")" ]; }

# Opens the print window from the main window's menu bar and gives it the keyboard: Alt puts the
# menu bar in keyboard mode on Game; Print Cards is the fourth item, after the menus Game,
# Options and Patterns.
open_print_window() {
  xdo windowfocus "$MAIN" || true
  xdo key alt
  xdo key Right Right Right Return
  poll_until 10 "the print window (780 x 563)" find_window_sized 780 563
  xdo windowfocus "$BOX" || true
}

case_print_cards() {
  start_screen 1024x768x24
  copy_program
  start_print_server '*Office:accepting'
  start_program
  bring_up_main

  open_print_window
  xdo key p
  poll_until 20 "the document of the job \"Quorvane cards\" in $CUPS_OUT" job_landed "Quorvane cards"

  local pdf pages images
  pdf="$(job_document "Quorvane cards")"
  log "printed: $(basename "$pdf")"
  [ "$(find "$CUPS_OUT" -name '*.pdf' | wc -l)" = 1 ] || fail "more than the one job printed: $(ls "$CUPS_OUT")"
  [ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "the job's document is not a PDF"
  pages="$(grep -a -o -E '/Type ?/Page([^s[:alnum:]]|$)' "$pdf" | wc -l)"
  [ "$pages" = 1 ] || fail "the job has $pages pages, expected one"
  images="$(tr '\n' ' ' <"$pdf" | grep -a -o -E '/Subtype ?/Image[^>]*' | grep -c -E '/Width 780 .*/Height 563' || true)"
  [ "$images" = 1 ] || fail "the page does not hold one 780 x 563 image of the window"
  find_window_sized 780 563 || fail "the print window closed on P"
  # The command strip is back, pale blue, between Reset and Cancel.
  poll_until 10 "the command strip to come back" strip_shown
  "$PRIVATE_CUPS" stop "$WORK/cups"
}

strip_shown() {
  shot "$WORK/now.png" || return 1
  local x=$((BOX_X + 8 + 490)) y=$((BOX_Y + 496 + 55)) r g b
  read -r r g b < <(convert "$WORK/now.png" -format \
    "%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)]" info:)
  [ "$r" -ge 176 ] && [ "$r" -le 208 ] && [ "$g" -ge 176 ] && [ "$g" -le 208 ] && [ "$b" -ge 240 ]
}

# A print server that sends a byte at a time and never a whole answer; a SIGTERM while the frozen
# program prints to it ends the program on its usual road, with status 0.
case_print_signal() {
  [ -x "${QV_STAND_IN_CUPS:-}" ] || fail "QV_STAND_IN_CUPS does not name the stand-in print server"
  start_screen 1024x768x24
  copy_program
  "$QV_STAND_IN_CUPS" trickle "$$" >"$WORK/stand-in.out" 2>&1 &
  poll_until 10 "the stand-in print server's port" test -s "$WORK/stand-in.out"
  mkdir -p "$WORK/cups-home"
  export CUPS_SERVER="127.0.0.1:$(head -n1 "$WORK/stand-in.out")" CUPS_SERVERROOT="$WORK/cups-home" HOME="$WORK/cups-home"
  unset LPDEST PRINTER
  start_program
  bring_up_main
  open_print_window
  xdo key p
  poll_until 10 "the print to reach the stand-in server" grep -q connected "$WORK/stand-in.out"
  kill -s TERM "$APP_PID"
  expect_exit_status 0
  log "SIGTERM during a print ended the program with status 0"
}
