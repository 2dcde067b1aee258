# Shared by ./run and ./test: install what is missing, then build.
# Sourced, not run; expects ROOT to be the repository root.

# What building and running the program need; qt6-wayland for desktops that have no X server at all; doctest,
# the header-only test framework of the shared rules' and the Windows program's tests, which configuring
# looks for.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libpulse-dev libsndfile1-dev libxcb1-dev libx11-dev
  sound-theme-freedesktop fonts-ipafont-gothic qt6-wayland python3 doctest-dev)
# What the tests use beyond the build: metadata validators; a sound server with a recorder and an
# analyser for the real-audio test; clang and its runtime for the libFuzzer target; Xvfb, on which a
# live X display passes the program's display check; openbox, xfwm4, KWin (with its default Breeze
# decoration) and Mutter, the window managers of LXDE/LXQt, Xfce, KDE Plasma and GNOME, that frame the
# program's windows there for the window-manager tests (xfwm4 draws only the title-bar buttons the Motif
# hints allow; Mutter attaches modal boxes to their parent); dbus-x11, whose
# bus auto-launch the program must not set off; the locale sources, from which the layout tests compile
# ja_JP.UTF-8 where the system lacks it; the package's library dependencies and checks; a headless
# Wayland compositor with XWayland, a Wayland session without a desktop; xrandr (x11-xserver-utils),
# which splits a test display into two monitors; and the accessibility bus's launcher and registry
# (at-spi2-core), through which a test reads the program's windows as a screen reader does.
TEST_PACKAGES=(appstream desktop-file-utils pulseaudio pulseaudio-utils sox clang-14 libclang-rt-14-dev xvfb
  openbox xfwm4 kwin-x11 kwin-style-breeze mutter dbus-x11 locales dpkg-dev lintian weston xwayland
  x11-xserver-utils at-spi2-core)
# The Windows program: the MinGW-w64 cross compiler (the -posix variant, which has std::thread), Wine to run
# it and its tests, Wine's own fonts, which a new prefix lacks; NSIS for the installer; xdotool, which types
# and clicks for the tests that drive the program from outside, and xdpyinfo (x11-utils), which tells when
# the test display is up.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis xdotool x11-utils)

# Installs the given Debian packages that are not installed yet; apt runs only when something is missing.
install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
}

# Seconds apt waits for another package installation to finish, such as unattended-upgrades right after boot.
APT_LOCK_WAIT=600

# apt-get as root, waiting for the locks another package installation holds: dpkg's lock apt waits for
# itself; the package lists' lock it does not, so a run that could not get that one is tried again.
apt_get() {
  local sudo=() errors status deadline=$((SECONDS + APT_LOCK_WAIT))
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  errors=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$APT_LOCK_WAIT "$@" \
      2>"$errors" || status=$?
    cat "$errors" >&2
    if [ $status -eq 0 ] || ! grep -q 'Could not get lock' "$errors" || [ $SECONDS -ge $deadline ]; then
      break
    fi
    echo "Waiting for another package installation to finish" >&2
    sleep 5
  done
  rm -f "$errors"
  return $status
}

# Configures and builds into $ROOT/build (or $BUILD_DIR), passing any extra CMake arguments; builds only
# the targets in $BUILD_TARGETS when that is set.
build_project() {
  local dir=${BUILD_DIR:-$ROOT/build}
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
  # shellcheck disable=SC2086 # a list of target names
  cmake --build "$dir" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
}

# A private runtime folder, so Qt does not complain about a missing or shared one.
use_private_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/orvandel-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
  fi
}
