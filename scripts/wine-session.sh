#!/usr/bin/env bash
# Usage: scripts/wine-session.sh [--desktop] COMMAND [ARGS...]
#
# Runs COMMAND inside a private desktop session for the Windows program, made for this run alone and taken
# down after it: an X server (Xvfb, 1024x768x24, no TCP), a sound server (PulseAudio with one null sink) and
# a fresh Wine prefix with its wineserver, in Japanese, with stand-in fonts and a sound scheme. Everything is
# stopped by its process id and the run's folder is deleted; the exit status is COMMAND's.
#
# With --desktop, COMMAND runs on the caller's display and sound server instead, in the same fresh prefix,
# its windows framed by the desktop's window manager: to try the program by hand, for example
#   scripts/wine-session.sh --desktop sh -c 'cd build-windows/bin && wine orvandel-timer.exe'
#
# COMMAND finds the session in its environment: DISPLAY, WINEPREFIX, PULSE_SERVER, LANG, and
#   ORVANDEL_WINE_SINK    the null sink; record what Wine plays from "$ORVANDEL_WINE_SINK.monitor"
#   ORVANDEL_WINE_SOUNDS  the folder of the scheme's WAV files, one "<alias>.wav" per alias
#   ORVANDEL_WINE_TONES   each alias with the pitch of its tone in Hz: "SystemStart=440 MailBeep=660 ..."
#
# With ORVANDEL_WINE_MONITORS set to monitors side by side, each WIDTHxHEIGHT ("1600x1080 1600x1080"), the
# private display is as wide as all of them together and split into them (xrandr --setmonitor), the first the
# primary, and Wine lists them.
set -euo pipefail
desktop=false
if [ "${1:-}" = --desktop ]; then
  desktop=true
  shift
  [ -n "${DISPLAY:-}" ] || { echo "$0: --desktop needs a DISPLAY" >&2; exit 2; }
fi
[ $# -gt 0 ] || { echo "usage: $0 [--desktop] COMMAND [ARGS...]" >&2; exit 2; }

# Each alias its own pitch, far enough apart that a recording tells them apart. .Default is the system's
# default sound, which the program asks for by that alias when a file cannot be played (Wine plays nothing
# by itself for a name it cannot find).
TONES="SystemStart=440 MailBeep=660 .Default=880"
# Seconds each piece may take to come up; generous, since the machine may be busy with other work.
DEADLINE=${ORVANDEL_WINE_DEADLINE:-120}

run=$(mktemp -d "${TMPDIR:-/tmp}/orvandel-wine.XXXXXX")
chmod 700 "$run"
servers=() server_folders=()
command_pid='' wineserver_pid=''

say() { echo "wine-session: $*" >&2; }

# Stops COMMAND, then Wine (the programs of the session's prefix and its server), then the other servers,
# newest first, each by its process id; removes the run's folder.
cleanup() {
  local status=$? i
  trap - EXIT INT TERM
  [ -z "$command_pid" ] || stop_process "$command_pid"
  stop_wine
  for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
    stop_process "${servers[i]}"
  done
  rm -rf "$run"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Ends every program of the session's prefix (Wine's services winedevice.exe and plugplay.exe included) and
# its server, and removes the server's folder (/tmp/.wine-<uid>/server-<device>-<inode>; Debian's Wine puts
# it into a /tmp/wine-XXXXXX of its own). The server ends its programs and then itself; what comes up
# meanwhile, or outlives it (a program that finds no server starts one of its own, or waits for ever), is
# killed until nothing of the prefix is left. Other prefixes, and so other sessions, are not touched.
stop_wine() {
  local i left folder
  [ -n "$wineserver_pid" ] || return 0
  note_server_folders "$wineserver_pid"
  timeout 10 wineserver -k >/dev/null 2>&1 || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$wineserver_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_process "$wineserver_pid"
  for ((i = 0; i < 100; i++)); do
    left=$(prefix_processes)
    [ -n "$left" ] || break
    # shellcheck disable=SC2086 # a list of process ids
    note_server_folders $left
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
    sleep 0.1
  done
  [ -z "$left" ] || say "programs of the prefix left running: $left"
  for folder in "${server_folders[@]}"; do
    rm -rf "$folder"
    case ${folder%/*} in
      */wine-??????) rmdir "${folder%/*}" 2>/dev/null || true ;;
    esac
  done
}

# Notes the folders of those of the given processes that are Wine servers: a server works in its folder.
note_server_folders() {
  local pid folder
  for pid in "$@"; do
    folder=$(readlink "/proc/$pid/cwd" 2>/dev/null) || continue
    case ${folder##*/} in
      server-*) server_folders+=("$folder") ;;
    esac
  done
}

# Sends TERM, waits up to five seconds for the process to go, then KILL.
stop_process() {
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The processes of this user that run in the session's Wine prefix, its first server aside (a server that
# one of them started is among them): found by their environment, so that no other prefix is touched.
prefix_processes() {
  local environ
  [ -n "${WINEPREFIX:-}" ] || return 0
  for environ in /proc/[0-9]*/environ; do
    [ "$environ" != "/proc/$wineserver_pid/environ" ] || continue
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    environ=${environ#/proc/}
    echo "${environ%/environ}"
  done
}

# Ends the session with MESSAGE and the log that tells why.
fail() {
  say "$1"
  cat "$2" >&2 2>/dev/null || true
  exit 1
}

# Waits until COMMAND succeeds, checking every tenth of a second; after the deadline the session fails with
# MESSAGE and LOG.
wait_for() {
  local message=$1 log=$2 end=$((SECONDS + DEADLINE))
  shift 2
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || fail "$message after ${DEADLINE}s" "$log"
    sleep 0.1
  done
}

# The screen's size: 1024x768, or all the monitors side by side.
screen_size() {
  local monitor width=0 height=0
  [ -n "${ORVANDEL_WINE_MONITORS:-}" ] || { echo 1024x768; return; }
  for monitor in $ORVANDEL_WINE_MONITORS; do
    width=$((width + ${monitor%x*}))
    height=$((${monitor#*x} > height ? ${monitor#*x} : height))
  done
  echo "${width}x$height"
}

# One monitor after the other from the left; the first takes the display's one output, so that the whole
# screen is no monitor of its own.
split_into_monitors() {
  local monitor left=0 index=0 output=screen
  for monitor in $ORVANDEL_WINE_MONITORS; do
    xrandr --setmonitor "monitor$index" "${monitor%x*}/300x${monitor#*x}/200+$left+0" "$output" >/dev/null
    left=$((left + ${monitor%x*}))
    index=$((index + 1))
    output=none
  done
}

start_display() {
  # Xvfb writes the display number it took once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$(screen_size)x24" -nolisten tcp -noreset 3>"$run/display" 2>"$run/xvfb.log" &
  servers+=($!)
  wait_for "Xvfb did not start" "$run/xvfb.log" grep -q '[0-9]' "$run/display"
  DISPLAY=":$(tr -d '\n' <"$run/display")"
  export DISPLAY
  wait_for "Xvfb does not answer" "$run/xvfb.log" xdpyinfo
  [ -z "${ORVANDEL_WINE_MONITORS:-}" ] || split_into_monitors
}

start_sound_server() {
  local home=$run/pulse
  mkdir -m 700 "$home"
  HOME=$home XDG_CONFIG_HOME=$home pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-level=error --realtime=no --high-priority=no --no-cpu-limit=yes \
    --load="module-null-sink sink_name=nullsink norewinds=1" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$home/native" 2>"$run/pulse.log" &
  servers+=($!)
  export PULSE_SERVER="unix:$home/native" ORVANDEL_WINE_SINK=nullsink
  # A client that misses the server must not start one of its own.
  printf 'autospawn = no\n' >"$run/client.conf"
  export PULSE_CLIENTCONFIG=$run/client.conf
  wait_for "PulseAudio does not answer" "$run/pulse.log" pactl info
}

make_sounds() {
  local tone
  export ORVANDEL_WINE_SOUNDS=$run/sounds ORVANDEL_WINE_TONES=$TONES
  mkdir "$ORVANDEL_WINE_SOUNDS"
  for tone in $TONES; do
    sox -n -r 44100 -c 1 -b 16 "$ORVANDEL_WINE_SOUNDS/${tone%=*}.wav" synth 1.5 sine "${tone#*=}" vol 0.5
  done
}

# A Windows path for a path of this machine (drive Z: is the root).
windows_path() {
  local path=${1//\//\\}
  echo "Z:$path"
}

# Imports registry text (written as UTF-8 with LF) through regedit, which wants UTF-16LE with BOM and CRLF.
import_registry() {
  local file=$run/settings.reg
  { printf '\xff\xfe'; sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } >"$file"
  wine regedit /S "$(windows_path "$file")"
}

# The registry of the session: stand-ins for the Windows fonts, the sound scheme, and on the private display,
# where no window manager runs, windows that Wine places and frames itself (a managed window would wait for
# a window manager on every DestroyWindow).
registry_text() {
  local tone alias
  cat <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
EOF
  if ! $desktop; then
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n"Decorated"="N"\n'
    # Wine's XRandR code lists the display's outputs, of which Xvfb has one; through Xinerama it lists the
    # monitors.
    [ -z "${ORVANDEL_WINE_MONITORS:-}" ] || printf '"UseXRandR"="N"\n'
  fi
  for tone in $TONES; do
    alias=${tone%=*}
    printf '\n[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\%s\\.Current]\n@="%s"\n' \
      "$alias" "$(windows_path "$ORVANDEL_WINE_SOUNDS/$alias.wav" | sed 's/\\/\\\\/g')"
  done
}

start_wine() {
  export WINEPREFIX=$run/prefix WINEARCH=win64 WINEDEBUG=-all
  # No .NET or HTML engine to offer to download, and no menu entries written into HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  mkdir "$WINEPREFIX"
  # A server that stays for the whole run: otherwise each program waits for a cold one to come up.
  wineserver -f -p 2>"$run/wineserver.log" &
  wineserver_pid=$!
  servers+=("$wineserver_pid")
  timeout "$DEADLINE" wineboot -i >"$run/wineboot.log" 2>&1 || fail "wineboot failed" "$run/wineboot.log"
  # Wine's own fonts are not put into a new prefix.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  registry_text | import_registry
  # Wine reads the monitors once, as its desktop starts: a desktop that came up before the settings goes.
  $desktop || [ -z "${ORVANDEL_WINE_MONITORS:-}" ] || restart_wine_server
  keep_desktop
}

restart_wine_server() {
  stop_wine
  wineserver -f -p 2>>"$run/wineserver.log" &
  wineserver_pid=$!
  servers+=("$wineserver_pid")
}

# Wine closes its desktop (explorer.exe /desktop) a few seconds after the last program has ended, and the next
# program then waits 4 to 20 seconds for a new one. A console that waits for a key that never comes keeps it.
keep_desktop() {
  mkfifo "$run/no-keys"
  # Stopped with the other programs of the prefix; disowned, so that its end is not reported.
  wine cmd /c pause <"$run/no-keys" >/dev/null 2>&1 &
  disown $!
  exec 4>"$run/no-keys"
}

# Japanese, compiled into the run's folder where the system lacks it.
use_japanese() {
  local locale=ja_JP.UTF-8
  if ! locale -a 2>/dev/null | sed 's/utf8$/UTF-8/' | grep -qx "$locale"; then
    mkdir "$run/locale"
    # localedef reports warnings through its exit status; what counts is the compiled locale.
    localedef -i ja_JP -f UTF-8 "$run/locale/$locale" >"$run/localedef.log" 2>&1 || true
    [ -f "$run/locale/$locale/LC_CTYPE" ] || fail "cannot compile $locale" "$run/localedef.log"
    export LOCPATH=$run/locale
  fi
  # The shell itself cannot see LOCPATH and would warn.
  { export LANG=$locale LC_ALL=$locale LC_CTYPE=$locale; } 2>/dev/null
}

use_japanese
if ! $desktop; then
  export XDG_RUNTIME_DIR=$run/runtime DBUS_SESSION_BUS_ADDRESS=disabled:
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_display
  start_sound_server
fi
make_sounds
start_wine
# In the background, so that a TERM or INT stops the session at once rather than after COMMAND; the
# input stays COMMAND's.
"$@" <&0 4>&- &
command_pid=$!
wait "$command_pid"
