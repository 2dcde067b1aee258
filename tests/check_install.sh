#!/usr/bin/env bash
# Installs the built program into a scratch prefix and packs the .deb, then checks what a user and a
# packager get: the program folder, the launcher, the desktop entry, icons, metadata and documents, and a
# package that lintian accepts.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected="bin/orvandel-timer
lib/orvandel-timer/cls.bmp
lib/orvandel-timer/modules/orvandel-timer-sound.so
lib/orvandel-timer/orvandel-timer
lib/orvandel-timer/sounds/alarm.wav
share/applications/org.orvandel.timer.desktop
share/doc/orvandel-timer/changelog.gz
share/doc/orvandel-timer/copyright
share/icons/hicolor/16x16/apps/org.orvandel.timer.png
share/icons/hicolor/32x32/apps/org.orvandel.timer.png
share/icons/hicolor/48x48/apps/org.orvandel.timer.png
share/icons/hicolor/scalable/apps/org.orvandel.timer.svg
share/man/man1/orvandel-timer.1.gz
share/metainfo/org.orvandel.timer.metainfo.xml
share/orvandel-timer/cls.bmp"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ:"$'\n'"$installed"
[ "$(readlink "$prefix/lib/orvandel-timer/cls.bmp")" = ../../share/orvandel-timer/cls.bmp ] ||
  fail "the program folder's picture is no link to the one under share/"

desktop=$prefix/share/applications/org.orvandel.timer.desktop
grep -qx "Name=Orvandel タイマー報告" "$desktop" || fail "desktop entry name"
grep -qx "Exec=$prefix/bin/orvandel-timer" "$desktop" || fail "desktop entry does not start the launcher"
grep -qx "GenericName=Countdown Timer" "$desktop" || fail "desktop entry generic name"
grep -qx "GenericName\[ja\]=カウントダウンタイマー" "$desktop" || fail "desktop entry Japanese generic name"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"

# What a software centre shows: the metadata valid even to AppStream's pedantic checks, with the Japanese
# name and summary, the command it provides, notes for the release, and the screenshots where the build
# was given the address they are published at.
metainfo=$prefix/share/metainfo/org.orvandel.timer.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "metainfo does not validate:"$'\n'"$report"
grep -q '<release version="1.0.0.0"' "$metainfo" || fail "metainfo version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo licence"
grep -q '<name xml:lang="ja">Orvandel タイマー報告</name>' "$metainfo" || fail "metainfo Japanese name"
grep -q '<summary xml:lang="ja">' "$metainfo" || fail "metainfo Japanese summary"
grep -q '<binary>orvandel-timer</binary>' "$metainfo" || fail "metainfo does not provide the command"
sed -n '/<release /,/<\/release>/p' "$metainfo" | grep -q '<li>' || fail "the release has no notes"
screenshots=$(sed -n 's/^ORVANDEL_SCREENSHOT_BASE_URL:STRING=//p' "$build/CMakeCache.txt")
if [ -n "$screenshots" ]; then
  for picture in countdown-window settings-dialog; do
    grep -q "<image>$screenshots/$picture.png</image>" "$metainfo" || fail "metainfo screenshot $picture"
  done
else
  ! grep -q '<screenshots>' "$metainfo" || fail "screenshots without an address"
fi

# The launcher starts the program from its own folder, wherever it is called from. The program holds its
# sound module open once its application object exists, past the dynamic loader and Qt's start-up; it must
# get there within 20 s, still running (an error box would wait, so look at the working directory too).
holds_sound_module() {
  ls -l "/proc/$launched/fd" 2>/dev/null | grep -q "$prefix/lib/orvandel-timer/modules/orvandel-timer-sound.so"
}
cd "$scratch"
QT_QPA_PLATFORM=offscreen "$prefix/bin/orvandel-timer" &
launched=$!
deadline=$(($(date +%s) + 20))
until holds_sound_module; do
  kill -0 "$launched" 2>/dev/null || fail "the program ended during its start-up"
  [ "$(date +%s)" -lt "$deadline" ] || fail "the program did not start within 20 s"
  sleep 0.1
done
[ "$(readlink "/proc/$launched/cwd")" = "$prefix/lib/orvandel-timer" ] || fail "launcher did not start in the program folder"
kill "$launched" 2>/dev/null || true
wait "$launched" 2>/dev/null || true

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/orvandel-timer_1.0.0.0_*.deb)
packed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$packed" = "$expected" ] || fail "package contents differ:"$'\n'"$packed"
# The libraries as dpkg-shlibdeps finds them, with their versions, and what the program needs besides.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in "libc6 (>=" libgcc-s1 libxcb1 libqt6widgets6 libpulse0 libsndfile1 qt6-qpa-plugins qt6-wayland \
  sound-theme-freedesktop fonts-ipafont-gothic; do
  [[ $depends == *"$needed"* ]] || fail "package does not depend on $needed: $depends"
done
[[ $depends != *libcanberra* ]] || fail "package depends on libcanberra, which the program no longer uses"
report=$(lintian --pedantic --fail-on error,warning,pedantic "$deb" 2>&1) ||
  fail "lintian finds faults in the package:"$'\n'"$report"
echo "installed tree and package are complete"
