# Sourced by the end-to-end scripts: a private X server on a free display number.
#   start_private_xvfb SCREEN FIRST LAST LOG   e.g. start_private_xvfb 1080x1920x24 161 230 "$work/xvfb.log"
# Sets xvfb_pid (the caller's cleanup kills it), display, and exports DISPLAY; exits 1 with the
# server's log when no display number in FIRST..LAST could be had.
start_private_xvfb() {
  local screen=$1 first=$2 last=$3 log=$4 n
  display=""
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    # Ours only when the lock names our server (a loser of the race sees the winner's socket).
    sleep 0.3
    if kill -0 "$xvfb_pid" 2>/dev/null && [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ]; then
      display=$n
      break
    fi
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  [ -n "$display" ] || { echo "FAIL: Xvfb did not start on any free display: $(cat "$log")"; exit 1; }
  export DISPLAY=":$display"
}
