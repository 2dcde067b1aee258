#!/usr/bin/env bash
# Installs the Windows program silently with its installer, checks the program folder, the Start-menu shortcut
# and the Add or Remove Programs entry, starts the program as the shortcut does and waits for its window,
# then uninstalls silently and checks that all it installed has gone and the user's own sounds have stayed.
# Checks too that the zip holds the same program folder. Runs inside a Wine session: DISPLAY, WINEPREFIX and
# a running wineserver come from the caller (scripts/wine-session.sh).
set -euo pipefail
setup=$1 zip=$2 facts=$3 version=$4 product=$5 caption=$6 publisher=$7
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
unix_path() { winepath -u "$1" 2>/dev/null; }

folder='C:\Program Files\orvandel-timer'
shortcut="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\orvandel-timer'
folder_unix=$(unix_path "$folder")
shortcut_unix=$(unix_path "$shortcut")
[ ! -e "$folder_unix" ] || fail "the prefix has an installation already: $folder_unix"

# The zip's program folder, kept to compare with the installed one.
(cd "$scratch" && cmake -E tar xf "$zip")
packed=$(cd "$scratch/orvandel-timer" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected_folder="LICENSE.txt
cls.bmp
orvandel-timer.exe
sounds/alarm.wav"
[ "$packed" = "$expected_folder" ] || fail "the zip's program folder differs:"$'\n'"$packed"

# The user's own sounds, there before the installation and still there after the removal.
appdata=$(unix_path "$(wine cmd /c echo %APPDATA% | lines)")
for folder_made in "$appdata/orvandel-timer" "$appdata/orvandel-timer/sounds"; do
  [ -d "$folder_made" ] || { mkdir "$folder_made" && made_folders+=("$folder_made"); }
done
own_sound=$appdata/orvandel-timer/sounds/installer-test.wav
cp "$scratch/orvandel-timer/sounds/alarm.wav" "$own_sound"

wine "$setup" /S || fail "the silent installation failed ($?)"

installed=$(cd "$folder_unix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected_folder"$'\n'uninstall.exe)" ] ||
  fail "the installed program folder differs:"$'\n'"$installed"
while read -r file; do
  cmp -s "$folder_unix/$file" "$scratch/orvandel-timer/$file" || fail "$file differs between the zip and the installation"
done <<<"$expected_folder"

# Both 64-bit: the machine type in the PE header, found through the offset at 0x3c.
machine() { od -An -t x2 -j $(($(od -An -t u4 -j 60 -N 4 "$1") + 4)) -N 2 "$1" | tr -d ' '; }
for exe in "$setup" "$folder_unix/orvandel-timer.exe"; do
  [ "$(machine "$exe")" = 8664 ] || fail "$exe is not a 64-bit program"
done

[ -f "$shortcut_unix" ] || fail "no Start-menu shortcut $shortcut"
link=$(wine "$facts" shortcut "$shortcut" | lines)
target=$(sed -n 's/^target=//p' <<<"$link")
workdir=$(sed -n 's/^folder=//p' <<<"$link")
[ "$target" = "$folder\\orvandel-timer.exe" ] || fail "the shortcut starts $target"
[ "$workdir" = "$folder" ] || fail "the shortcut's working folder is $workdir"

# The program and the installer carry the project's version.
for exe in "$target" "$(winepath -w "$setup")"; do
  found=$(wine "$facts" version "$exe" | lines)
  [ "$found" = "version=$version" ] || fail "$exe has $found, not version $version"
done

# reg writes to a pipe in the OEM code page.
codepage=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v OEMCP | lines |
  sed -n 's/^ *OEMCP *REG_SZ *//p')
entry=$(wine reg query "$key" | iconv -f "CP$codepage" -t UTF-8 | lines) || fail "no uninstall entry $key"
value() { sed -n "s/^ *$1  *REG_[A-Z_]*  *//p" <<<"$entry"; }
size=$(find "$folder_unix" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
while IFS='|' read -r name expected; do
  [ "$(value "$name")" = "$expected" ] || fail "uninstall entry: $name is '$(value "$name")', not '$expected'"
done <<EOF
DisplayName|$product
DisplayVersion|$version
Publisher|$publisher
DisplayIcon|$target,0
InstallLocation|$folder
UninstallString|"$folder\\uninstall.exe"
QuietUninstallString|"$folder\\uninstall.exe" /S
EOF
estimated=$(($(value EstimatedSize)))
# Counted in whole kilobytes, file by file.
((estimated >= size && estimated <= size + $(wc -l <<<"$installed"))) ||
  fail "uninstall entry: EstimatedSize is $estimated KB, the folder holds $size KB"

# Started as the shortcut starts it, the program finds its picture: its window comes up, and no error box
# says that the picture cannot be opened.
cd "$(unix_path "$workdir")"
wine "$target" &
program=$!
window() { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null; }
# The error box bears the application's title, as the application window (a normal one) does.
error_box() {
  local shown
  for shown in $(window "$product"); do
    [[ $(xprop -id "$shown" _NET_WM_WINDOW_TYPE) != *DIALOG* ]] || return 0
  done
  return 1
}
started() { window "$caption" >/dev/null || error_box; }
wait_for 60 started || fail "no window titled $caption"
! error_box || fail "the program shows its error box"
title=$(xprop -id "$(window "$caption" | head -n 1)" _NET_WM_NAME)
[ "$title" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] || fail "the window's title is $title"
kill "$program"
ended() { [[ ! $(ps -o stat= -p "$program" 2>/dev/null) =~ ^[^Z] ]]; }
wait_for 30 ended || fail "the program does not end"
program=
cd "$scratch"

# The uninstaller hands over to a copy of itself and returns at once: wait for its work to be done.
uninstaller=$(value UninstallString | tr -d '"')
wine "$uninstaller" /S || fail "the silent uninstallation failed ($?)"
removed() { [ ! -e "$folder_unix" ] && [ ! -e "$shortcut_unix" ] && ! wine reg query "$key" >/dev/null 2>&1; }
wait_for 60 removed || fail "left after the uninstallation: $(ls -R "$folder_unix" "$shortcut_unix" 2>&1)"
cmp -s "$own_sound" "$scratch/orvandel-timer/sounds/alarm.wav" || fail "the user's own sound has gone"
echo "installed, started, uninstalled: all as expected"
