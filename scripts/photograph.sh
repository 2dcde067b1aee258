#!/usr/bin/env bash
# Shows the timer as a user would see it where no display can be reached: on a virtual display of its own,
# under a light window manager, with a short count running, and photographs its window, title bar
# included. Usage: photograph.sh PROGRAM_FOLDER SCREENSHOT_FILE [SETTINGS_SCREENSHOT_FILE]
# With a third file, the settings dialog is photographed there too, as it opens (docs/settings-dialog.png).
set -euo pipefail
program_dir=$1
shot=$2
settings_shot=${3:-}
count_seconds=9
scratch=$(mktemp -d)
pids=()
# Stops the timer first and the display last, so that nothing loses its display while running.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "photograph: $*" >&2; exit 1; }

# Waits up to ten seconds for a command to succeed.
wait_until() {
  local _
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Xvfb picks a free display number itself and writes it to the given descriptor, so that no other
# display is ever taken over. Without -noreset it would reset whenever its last client leaves, and a
# client connecting meanwhile would be turned away.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  pids+=($!)
  wait_until test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  export DISPLAY=:$(head -n1 "$scratch/display")
  wait_until xdpyinfo || fail "Xvfb does not answer on $DISPLAY"
}

# xfwm4, a light window manager, as a desktop would have one (the program draws its title bar itself); it
# reads its settings through a session bus, which it gets for itself alone. The window manager
# announces itself on the root window once it manages windows.
start_window_manager() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" 2>"$scratch/bus.log" &
  pids+=($!)
  wait_until test -s "$scratch/bus" || fail "no session bus for xfwm4: $(cat "$scratch/bus.log")"
  # NO_AT_BRIDGE: no accessibility bus of its own, which would outlive this script.
  NO_AT_BRIDGE=1 DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus") xfwm4 --compositor=off >"$scratch/xfwm4.log" 2>&1 &
  pids+=($!)
  wait_until sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "xfwm4 did not start: $(cat "$scratch/xfwm4.log")"
}

# The id of the first window whose title matches the pattern, once there is one.
window_titled() {
  timeout 10 xdotool search --sync --onlyvisible --limit 1 --name "$1" || fail "no window titled '$1' appeared"
}

# Whether a window titled so shows up within a few seconds.
window_appears() {
  timeout 5 xdotool search --sync --onlyvisible --limit 1 --name "$1" >/dev/null 2>&1
}

# Types the seconds into the dialog's field (its text is selected whole on opening, and Ctrl+A selects it
# again on a retry) and confirms with Alt+O. A busy window manager may not have given the dialog the focus
# yet when the keys go out, so it is tried again until OK has shown the seconds in the main title.
confirm_seconds() {
  local dialog=$1 _
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+a type "$count_seconds"
    xdotool key --clearmodifiers alt+o
    window_appears "^$count_seconds\\.exe\$" && return 0
  done
  fail "the settings did not take $count_seconds seconds"
}

# Clicks the settings link (its place scaled from the window's designed 421 × 235, the frame it draws
# around its 415 × 206 client area included), sets the seconds and starts the count.
start_short_count() {
  local main=$1 dialog WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$main" $((WIDTH * 291 / 421)) $((HEIGHT * 182 / 235)) click 1
  dialog=$(window_titled '^設定$')
  if [ -n "$settings_shot" ]; then
    sleep 0.3 # its first painting
    import -window "$dialog" -frame "$settings_shot"
  fi
  # OK shows the seconds in the title; only then has the dialog let go of the window.
  confirm_seconds "$dialog"
  press_start "$main"
}

# Presses S, the start button's access letter, until the first tick shows that the count runs.
press_start() {
  local main=$1 _
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key s mousemove 0 0
    window_appears "^$((count_seconds - 1))\\.exe\$" && return 0
  done
  fail "the count did not start"
}

start_virtual_display
start_window_manager
(cd "$program_dir" && QT_QPA_PLATFORM=xcb exec ./orvandel-timer) &
pids+=($!)
main=$(window_titled '^Microsoft タイマー報告$')
start_short_count "$main"
sleep 0.3 # the repaint that follows the title
import -window "$main" -frame "$shot"
