#!/bin/sh
# Usage: with_locale.sh LOCALE FOLDER COMMAND...
# Runs COMMAND with LANG, LC_ALL and LC_CTYPE set to LOCALE (such as ja_JP.UTF-8). Where the system does
# not have that locale, it is compiled from the system's locale sources into FOLDER first and taken from
# there.
set -eu
locale=$1 folder=$2
shift 2
have_locale() {
  locale -a 2>/dev/null | sed 's/utf8$/UTF-8/' | grep -qx "$1"
}
if ! have_locale "$locale"; then
  if [ ! -d "$folder/$locale" ]; then
    mkdir -p "$folder"
    # Compiled beside and then moved, so that tests started side by side never see half a locale.
    scratch=$(mktemp -d "$folder/.compiling.XXXXXX")
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$scratch/$locale" >/dev/null 2>&1 || true
    mv -T "$scratch/$locale" "$folder/$locale" 2>/dev/null || true
    rm -rf "$scratch"
  fi
  export LOCPATH="$folder"
fi
export LANG="$locale" LC_ALL="$locale" LC_CTYPE="$locale"
exec "$@"
