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

# Runs the program at DISPLAY $1, with QT_QPA_PLATFORM $2 (unset when empty), and expects it to
# end with status 1 and the one line that names the display and says how to run without a screen.
expect_display_refused() {
  local name="$1" platform="$2" status=0 lines
  local what="DISPLAY=$name QT_QPA_PLATFORM=$platform"
  (
    cd "$APP"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    [ -z "$platform" ] || export QT_QPA_PLATFORM="$platform"
    DISPLAY="$name" exec timeout 20 ./quorvane
  ) >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
  cat "$WORK/err.txt" >&2
  [ "$status" = 1 ] || fail "$what: the program ended with status $status, expected 1"
  [ ! -s "$WORK/out.txt" ] || fail "$what: the program wrote to its standard output"
  lines="$(wc -l <"$WORK/err.txt")"
  [ "$lines" = 1 ] || fail "$what: $lines lines on standard error, expected one"
  grep -q "$name" "$WORK/err.txt" || fail "$what: the message does not name the display"
  grep -q "could not be opened" "$WORK/err.txt" || fail "$what: the message does not say the display could not be opened"
  grep -q "xvfb-run" "$WORK/err.txt" || fail "$what: the message does not say how to run under xvfb-run"
}

case_dead_display() {
  copy_program
  local n name platform
  n="$(free_display)" || fail "no free display number"
  for name in ":$n" "127.0.0.1:$n"; do
    for platform in "" xcb; do
      expect_display_refused "$name" "$platform"
    done
  done
  [ ! -e "$APP/qv.ini" ] || fail "the program wrote qv.ini"
}

# Listens as X display $1 would, on its abstract UNIX socket and on its TCP port of 127.0.0.1,
# takes every connection and never says a word; ends with this script. Sets SILENT_PID.
start_silent_display() {
  rm -f "$WORK/silent-ready"
  perl -MSocket -e '
    my ($n, $ready, $owner) = @ARGV;
    socket(my $unix, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
    bind($unix, pack_sockaddr_un("\0/tmp/.X11-unix/X$n")) or die "bind \@/tmp/.X11-unix/X$n: $!\n";
    socket(my $tcp, AF_INET, SOCK_STREAM, 0) or die "socket: $!\n";
    setsockopt($tcp, SOL_SOCKET, SO_REUSEADDR, 1);
    bind($tcp, pack_sockaddr_in(6000 + $n, inet_aton("127.0.0.1"))) or die "bind port " . (6000 + $n) . ": $!\n";
    listen($_, 16) or die "listen: $!\n" for $unix, $tcp;
    open(my $f, ">", $ready) or die "$ready: $!\n";
    close $f;
    my @held;
    while (kill 0, $owner) {
      my $in = "";
      vec($in, fileno($_), 1) = 1 for $unix, $tcp;
      select(my $out = $in, undef, undef, 1) > 0 or next;
      for my $listener ($unix, $tcp) {
        next unless vec($out, fileno($listener), 1);
        my $connection;
        push @held, $connection if accept($connection, $listener);
      }
    }
  ' "$1" "$WORK/silent-ready" "$$" 2>"$WORK/silent.log" &
  SILENT_PID=$!
}

silent_display_ready() {
  [ -e "$WORK/silent-ready" ] && return 0
  kill -0 "$SILENT_PID" 2>/dev/null || fail "the silent display did not start: $(cat "$WORK/silent.log")"
  return 1
}

# A server that takes the connection and never answers is given up on, as one that refuses it.
case_silent_display() {
  copy_program
  local n name
  n="$(free_display)" || fail "no free display number"
  start_silent_display "$n"
  poll_until 10 "the silent display to listen" silent_display_ready
  for name in ":$n" "127.0.0.1:$n"; do
    expect_display_refused "$name" ""
  done
  kill "$SILENT_PID"
  [ ! -e "$APP/qv.ini" ] || fail "the program wrote qv.ini"
}
