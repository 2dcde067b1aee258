#!/usr/bin/env bash
# Tries the Windows installer as its users would, in one Wine prefix, one step after the other:
# - a silent installation for all users: the program folder, the Start-menu shortcut, the Add or Remove
#   Programs entry with the language kept for the uninstaller, the version records; the program started as
#   the shortcut starts it; the zip holds the same program folder;
# - while that program runs, an upgrade and an uninstallation, silent (a non-zero exit code) and interactive
#   (the Retry/Cancel box, answered with Cancel), none of which changes anything;
# - an upgrade into another folder, then one for the current user alone: each leaves a single installation;
#   an interactive upgrade of that one keeps it for the user, removes what an earlier version installed and
#   this one does not, and its finish page starts the program;
# - the per-user installation neither in Program Files nor in HKLM, and its silent uninstallation; the
#   user's own sounds stay throughout;
# - a new installation in English, whose uninstaller's box about the running program speaks English on this
#   system in Japanese.
# Runs inside a Wine session: DISPLAY, WINEPREFIX and a running wineserver come from the caller
# (scripts/wine-session.sh).
set -euo pipefail
setup=$1 zip=$2 facts=$3 version=$4 product=$5 caption=$6 publisher=$7 running_japanese=$8 running_english=$9 application_class=${10}
: "${WINEPREFIX:?runs inside a Wine session}" "${DISPLAY:?runs inside a Wine session}"
scratch=$(mktemp -d)
program=
own_sound=
made_folders=()
# Leaves the prefix to the next test as it was: no program running, none of the user's sounds made here.
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$own_sound" ] || rm -f "$own_sound"
  local i
  for ((i = ${#made_folders[@]} - 1; i >= 0; i--)); do
    rmdir "${made_folders[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Retries a check until it holds or the seconds run out.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
lines() { tr -d '\r'; }
# Each winepath is a Wine process of its own, slow on a busy machine: the paths used again and again are
# looked up once (remember_unix_paths, in the main shell).
declare -A unix_paths
unix_path() {
  if [ -n "${unix_paths[$1]:-}" ]; then
    echo "${unix_paths[$1]}"
  else
    winepath -u "$1" 2>/dev/null
  fi
}
remember_unix_paths() {
  local path
  for path in "$@"; do
    unix_paths[$path]=$(winepath -u "$path" 2>/dev/null)
  done
}
windows_variable() { wine cmd /c echo "%$1%" | lines; }
# The exit code of a command, without stopping the script.
status_of() {
  local status=0
  "$@" >/dev/null 2>&1 || status=$?
  echo $status
}

machine_folder='C:\Program Files\orvandel-timer'
other_folder='C:\Tools\orvandel-timer'
user_folder="$(windows_variable LOCALAPPDATA)\\Programs\\orvandel-timer"
machine_shortcut="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk"
user_shortcut="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\orvandel-timer'
remember_unix_paths "$machine_folder" "$other_folder" "$user_folder" "$machine_shortcut" "$user_shortcut"
for folder in "$machine_folder" "$other_folder" "$user_folder"; do
  [ ! -e "$(unix_path "$folder")" ] || fail "the prefix has an installation already: $folder"
done

# The zip's program folder, kept to compare with the installed one. The program lists and plays no file
# of a subfolder: there is none.
(cd "$scratch" && cmake -E tar xf "$zip")
packed=$(cd "$scratch/orvandel-timer" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected_folder="LICENSE.txt
cls.bmp
orvandel-timer.exe"
[ "$packed" = "$expected_folder" ] || fail "the zip's program folder differs:"$'\n'"$packed"

# The user's own sounds, there before the installation and still there after the removal.
appdata=$(unix_path "$(windows_variable APPDATA)")
for folder_made in "$appdata/orvandel-timer" "$appdata/orvandel-timer/sounds"; do
  [ -d "$folder_made" ] || { mkdir "$folder_made" && made_folders+=("$folder_made"); }
done
own_sound=$appdata/orvandel-timer/sounds/installer-test.wav
cp "$scratch/orvandel-timer/cls.bmp" "$own_sound"

# reg writes to a pipe in the OEM code page.
codepage=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v OEMCP | lines |
  sed -n 's/^ *OEMCP *REG_SZ *//p')
# The uninstall entry under HKLM or HKCU, or nothing (and a failure) where there is none.
entry() {
  local found
  found=$(wine reg query "$1\\$key" 2>/dev/null) || return 1
  iconv -f "CP$codepage" -t UTF-8 <<<"$found" | lines
}
value() { sed -n "s/^ *$1  *REG_[A-Z_]*  *//p" <<<"$2"; }
has_entry() { wine reg query "$1\\$key" >/dev/null 2>&1; }

# Both 64-bit: the machine type in the PE header, found through the offset at 0x3c.
machine() { od -An -t x2 -j $(($(od -An -t u4 -j 60 -N 4 "$1") + 4)) -N 2 "$1" | tr -d ' '; }
# The version, and the language blocks: each BLOCK=TEXT names a block (language and code page) and how its
# description begins, or is "(none)" for a block that another language's resource of the file holds (NSIS
# writes a version resource for each language, and Windows reads the one of its own).
check_version_record() {
  local exe=$1 found block
  shift
  found=$(wine "$facts" version "$exe" | lines)
  grep -qxF "version=$version" <<<"$found" || fail "$exe does not carry version $version: $found"
  for block in "$@"; do
    grep -qF "description.$block" <<<"$found" || fail "$exe lacks the block $block: $found"
  done
}

# The installation in FOLDER, for the scope ROOT (HKLM or HKCU), with its Start-menu SHORTCUT, in LANGUAGE
# (1041 or 1033): the program folder as the zip has it, the shortcut, and the entry; no other installation
# anywhere.
check_installation() {
  local folder=$1 root=$2 shortcut=$3 language=$4 folder_unix installed link size estimated
  folder_unix=$(unix_path "$folder")
  installed=$(cd "$folder_unix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  [ "$installed" = "$(LC_ALL=C sort <<<"$expected_folder"$'\n'uninstall.exe)" ] ||
    fail "the installed program folder differs:"$'\n'"$installed"
  while read -r file; do
    cmp -s "$folder_unix/$file" "$scratch/orvandel-timer/$file" || fail "$file differs between the zip and $folder"
  done <<<"$expected_folder"
  [ "$(machine "$folder_unix/orvandel-timer.exe")" = 8664 ] || fail "the program is not a 64-bit program"

  [ -f "$(unix_path "$shortcut")" ] || fail "no Start-menu shortcut $shortcut"
  link=$(wine "$facts" shortcut "$shortcut" | lines)
  [ "$(sed -n 's/^target=//p' <<<"$link")" = "$folder\\orvandel-timer.exe" ] || fail "the shortcut: $link"
  [ "$(sed -n 's/^folder=//p' <<<"$link")" = "$folder" ] || fail "the shortcut's working folder: $link"

  local found
  found=$(entry "$root") || fail "no uninstall entry under $root"
  size=$(find "$folder_unix" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
  while IFS='|' read -r name expected; do
    [ "$(value "$name" "$found")" = "$expected" ] ||
      fail "uninstall entry: $name is '$(value "$name" "$found")', not '$expected'"
  done <<EOF
DisplayName|$product
DisplayVersion|$version
Publisher|$publisher
DisplayIcon|$folder\\orvandel-timer.exe,0
InstallLocation|$folder
UninstallString|"$folder\\uninstall.exe"
QuietUninstallString|"$folder\\uninstall.exe" /S
Installer Language|$language
EOF
  estimated=$(($(value EstimatedSize "$found")))
  # Counted in whole kilobytes, file by file.
  ((estimated >= size && estimated <= size + $(wc -l <<<"$installed"))) ||
    fail "uninstall entry: EstimatedSize is $estimated KB, the folder holds $size KB"

  local other
  for other in "$machine_folder" "$other_folder" "$user_folder"; do
    [ "$other" = "$folder" ] || [ ! -e "$(unix_path "$other")" ] || fail "a second installation in $other"
  done
  for other in "$machine_shortcut" "$user_shortcut"; do
    [ "$other" = "$shortcut" ] || [ ! -e "$(unix_path "$other")" ] || fail "a second shortcut $other"
  done
  other=HKLM
  [ "$root" = HKCU ] || other=HKCU
  ! has_entry "$other" || fail "a second uninstall entry under $other"
}

# All that an installation consists of, with each file's time: the same before and after means untouched.
installation_state() {
  local where
  for where in "$machine_folder" "$other_folder" "$user_folder" "$machine_shortcut" "$user_shortcut"; do
    where=$(unix_path "$where")
    [ ! -e "$where" ] || find "$where" -printf '%p %s %T@\n' | LC_ALL=C sort
  done
  entry HKLM || true
  entry HKCU || true
}

wine "$setup" /S || fail "the silent installation failed ($?)"
check_installation "$machine_folder" HKLM "$machine_shortcut" 1041
# The program's version record in Japanese, code page 932; the installer's and the uninstaller's in
# Japanese and English, under the code pages NSIS gives them.
check_version_record "$machine_folder\\orvandel-timer.exe" "041103a4=$product"
for exe in "$(winepath -w "$setup")" "$machine_folder\\uninstall.exe"; do
  check_version_record "$exe" "041103a4=$product" "040904e4=(none)"
done

window() { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null; }
# The error box bears the application's title, as the application window (a normal one) does.
error_box() {
  local shown
  for shown in $(window "$product"); do
    [[ $(xprop -id "$shown" _NET_WM_WINDOW_TYPE) != *DIALOG* ]] || return 0
  done
  return 1
}
# The program, started in its folder, finds its picture: its window comes up, and no error box says that
# the picture cannot be opened.
check_started() {
  started() { window "$caption" >/dev/null || error_box; }
  wait_for 60 started || fail "no window titled $caption"
  ! error_box || fail "the program shows its error box"
  local title
  title=$(xprop -id "$(window "$caption" | head -n 1)" _NET_WM_NAME)
  [ "$title" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] || fail "the window's title is $title"
}
running() { [[ $(ps -o stat= -p "$1" 2>/dev/null) =~ ^[^Z] ]]; }
program_state() { if running "$program"; then echo "the program runs"; else echo "the program has ended"; fi; }
stop_program() {
  kill "$program"
  ended() { ! running "$program"; }
  wait_for 30 ended || fail "the program does not end"
  # The process is gone a moment before Wine takes its windows down, and the installers look for those.
  windows_gone() { ! wine "$facts" window-of-class "$application_class" 2>/dev/null; }
  wait_for 30 windows_gone || fail "the program's application window stays after its end"
  program=
}

# The program of FOLDER, started as the shortcut starts it.
start_installed() {
  cd "$(unix_path "$1")"
  wine "$1\\orvandel-timer.exe" &
  program=$!
  check_started
  cd "$scratch"
}
start_installed "$machine_folder"

# While it runs, neither an upgrade nor an uninstallation changes anything. The uninstaller runs in place
# (_?=, last and unquoted), as a script that waits for it runs it, so that its exit code is its own.
uninstall_in_place() {
  local folder=$1
  shift
  wine "$facts" run "\"$folder\\uninstall.exe\" $* _?=$folder"
}
before=$(installation_state)
status=$(status_of wine "$setup" /S)
[ "$status" = 3 ] || fail "a silent upgrade over the running program exits with $status, not 3 ($(program_state))"
[ "$(installation_state)" = "$before" ] || fail "a silent upgrade over the running program changed it"
status=$(status_of uninstall_in_place "$machine_folder" /S)
[ "$status" = 3 ] || fail "a silent uninstallation of the running program exits with $status, not 3 ($(program_state))"
[ "$(installation_state)" = "$before" ] || fail "a silent uninstallation of the running program changed it"

# Interactively, the box asks to close the program and offers Retry (4) and Cancel (2); Cancel ends the
# installer (exit code 1). The installer's pages are passed with their Next button (1), found through the
# branding line at their foot.
answered=$scratch/answered
cancel_box() { wine "$facts" press "$1" 2 >"$answered" 2>/dev/null; }
cancel_japanese_box() { cancel_box "$running_japanese"; }
cancel_english_box() { cancel_box "$running_english"; }
next_page_or_cancel() { cancel_japanese_box || { wine "$facts" press "$product $version" 1 >/dev/null 2>&1 && false; }; }
interactive_run() {
  local what=$1 pid status=0
  shift
  # Away from the test's output: a box left open where the test fails would otherwise hold it open.
  "$@" >/dev/null 2>&1 &
  pid=$!
  wait_for 60 "$what" || { kill "$pid"; fail "no box asks to close the program ($what): $*"; }
  if ! lines <"$answered" | grep -qx 'button=4' || ! lines <"$answered" | grep -qx 'button=2'; then
    fail "the box lacks Retry or Cancel"
  fi
  wait "$pid" || status=$?
  [ $status = 1 ] || fail "cancelled, $* exits with $status"
  [ "$(installation_state)" = "$before" ] || fail "cancelled, $* changed the installation"
}
interactive_run next_page_or_cancel wine "$setup"
# The uninstaller's first window is the box, in the language the silent installation kept: no language
# dialog comes first.
interactive_run cancel_japanese_box uninstall_in_place "$machine_folder"

stop_program

# An upgrade into another folder, then one for the current user alone: the earlier installation goes.
wine "$setup" /S "/D=$other_folder" || fail "the upgrade into $other_folder failed ($?)"
check_installation "$other_folder" HKLM "$machine_shortcut" 1041
wine "$setup" /S /CurrentUser || fail "the per-user installation failed ($?)"
check_installation "$user_folder" HKCU "$user_shortcut" 1041

# An interactive upgrade stays with the user's own installation, and its last page, left with Finish and its
# box checked, starts the program through Explorer, in its folder. Every page is passed with its button 1.
# The sound an earlier version installed, never played, goes with the upgrade.
former_sounds="$(unix_path "$user_folder")/sounds"
mkdir "$former_sounds"
cp "$scratch/orvandel-timer/cls.bmp" "$former_sounds/alarm.wav"
wine "$setup" &
setup_pid=$!
finished() { ! running $setup_pid || { wine "$facts" press "$product $version" 1 >/dev/null 2>&1 && false; }; }
wait_for 120 finished || fail "the interactive upgrade does not come to its end"
wait $setup_pid || fail "the interactive upgrade failed ($?)"
[ ! -e "$former_sounds" ] || fail "the upgrade left the earlier version's $former_sounds"
# The program of the user's folder, in this session's Wine prefix.
started_program() {
  local pid
  for pid in $(pgrep -f 'orvandel-timer\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    [[ $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) == *"$user_folder\\orvandel-timer.exe"* ]] || continue
    program=$pid
    return 0
  done
  return 1
}
wait_for 60 started_program || fail "the finish page did not start the program"
check_started
stop_program
check_installation "$user_folder" HKCU "$user_shortcut" 1041

# The uninstaller of FOLDER, its SHORTCUT and its entry under ROOT hands over to a copy of itself and returns
# at once: wait for its work to be done.
uninstall_silently() {
  local folder=$1 shortcut=$2 root=$3
  wine "$folder\\uninstall.exe" /S || fail "the silent uninstallation failed ($?)"
  removed() { [ ! -e "$(unix_path "$folder")" ] && [ ! -e "$(unix_path "$shortcut")" ] && ! has_entry "$root"; }
  wait_for 60 removed || fail "left after the uninstallation: $(installation_state)"
  [ -z "$(installation_state)" ] || fail "left after the uninstallation: $(installation_state)"
}
uninstall_silently "$user_folder" "$user_shortcut" HKCU
cmp -s "$own_sound" "$scratch/orvandel-timer/cls.bmp" || fail "the user's own sound has gone"

# A new installation on a system in English is in English, and so is its uninstaller, also in its first box
# on this system in Japanese. (An upgrade keeps the language of the installation it replaces.)
env LC_ALL=C.UTF-8 LANG=C.UTF-8 LC_CTYPE=C.UTF-8 wine "$setup" /S || fail "the installation in English failed ($?)"
check_installation "$machine_folder" HKLM "$machine_shortcut" 1033
start_installed "$machine_folder"
before=$(installation_state)
interactive_run cancel_english_box uninstall_in_place "$machine_folder"
stop_program
uninstall_silently "$machine_folder" "$machine_shortcut" HKLM
echo "installed, started, kept while running, moved, installed per user and started from the last page, uninstalled,"
echo "installed and kept while running in English:"
echo "all as expected"
