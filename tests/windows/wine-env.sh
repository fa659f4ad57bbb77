# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The one Wine environment of the Windows tests, sourced by every script that runs Wine: a
# 64-bit prefix that behaves like a quiet Japanese Windows desktop, its virtual desktop, and
# the registry as 64-bit programs see it.

# Wine takes the Windows locale and code page from the Unix locale: Japanese gives code page 932.
# env sets it for Wine alone. Wine also reads its command line and names files in that
# locale's character set, which must therefore exist: without it a Japanese argument or file
# name comes through with every byte cut to 7 bits. Where the machine has not generated
# ja_JP.UTF-8 for itself, the prefix gets one of its own (Debian's locales, localedef).
WINE_JA=(env LC_ALL=ja_JP.UTF-8 wine)
wine_ja() { "${WINE_JA[@]}" "$@"; }
wine_env_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The host's fonts that Wine finds through fontconfig: Ume P Gothic and DejaVu, not IPA's (see
# fonts-without-ipa.conf). Wine's first program in a prefix's session writes the faces it found
# into the registry's list of fonts, and Wine's DirectWrite, through which Qt lists the faces,
# finds a face only there: the fonts a program sees are the prefix's, not its own fontconfig's.
# IPA's faces come in for one program by wine_add_ipa_fonts, and go again after it.
wine_fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
wine_ipa_font_files() { ls /usr/share/fonts/opentype/ipafont-*/*.ttf 2>/dev/null || true; }
wine_add_ipa_fonts() {
  local file
  for file in $(wine_ipa_font_files); do
    wine_reg add "$wine_fonts_key" /v "IPA $(basename "$file") (TrueType)" /d "$(wine_path "$file")" \
      /f </dev/null >/dev/null 2>&1
  done
}
wine_remove_ipa_fonts() {
  local file
  for file in $(wine_ipa_font_files); do
    wine_reg delete "$wine_fonts_key" /v "IPA $(basename "$file") (TrueType)" /f \
      </dev/null >/dev/null 2>&1 || true
  done
}

wine_setup_environment() {  # prefix
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  export FONTCONFIG_FILE="$wine_env_dir/fonts-without-ipa.conf"
  WINE_JA=(env LC_ALL=ja_JP.UTF-8 wine)
  if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    return 0
  fi
  local locales="$1/.locale"
  if [ ! -d "$locales/ja_JP.UTF-8" ]; then
    mkdir -p "$locales"
    local made
    made=$(mktemp -d "$locales/.made.XXXXXX")
    if ! localedef -i ja_JP -f UTF-8 "$made/ja_JP.UTF-8" >/dev/null 2>&1; then
      echo "wine-env: cannot make the locale ja_JP.UTF-8 (Debian's locales is needed)" >&2
      rm -rf "$made"
      return 1
    fi
    # Another script may have made it meanwhile; either is whole.
    mv -T "$made/ja_JP.UTF-8" "$locales/ja_JP.UTF-8" 2>/dev/null || true
    rm -rf "$made"
  fi
  WINE_JA=(env "LOCPATH=$locales" LC_ALL=ja_JP.UTF-8 wine)
}

# reg.exe in the registry's 64-bit view, where the 64-bit program and its installer read and
# write. Where Wine has its 32-bit half, a plain `wine reg` is the 32-bit reg.exe, which sees
# the 32-bit view, as on Windows x64.
wine_reg() {  # reg.exe arguments...
  wine_ja reg "$@" /reg:64
}

# A Unix path as Wine's programs name it: on drive Z:, which Wine maps to /.
wine_path() { echo "Z:${1//\//\\}"; }

# The user's settings that each program reads at its start. None of them keeps the caller's
# descriptors: a wineserver that one starts lives on, and a CTest test would wait for it.
# The DPI as Windows' scaling setting writes it: 96 (100 %), 144 (150 %), 192 (200 %).
wine_set_dpi() {  # dpi
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1
}
# The Windows version that Wine reports to programs, as winecfg sets it: win11 for Windows 11;
# without one, Wine's default (Windows 10).
wine_set_windows_version() {  # [version]
  if [ -n "${1:-}" ]; then
    wine_reg add 'HKCU\Software\Wine' /v Version /d "$1" /f </dev/null >/dev/null 2>&1
  else
    wine_reg delete 'HKCU\Software\Wine' /v Version /f </dev/null >/dev/null 2>&1 || true
  fi
}
# The colours (the Colors key), saved to a file and put back from it.
wine_save_colours() {  # file
  wine_reg export 'HKCU\Control Panel\Colors' "$(wine_path "$1")" /y </dev/null >/dev/null 2>&1
}
wine_restore_colours() {  # file
  wine_reg import "$(wine_path "$1")" </dev/null >/dev/null 2>&1
}

# A fresh 64-bit prefix: no crash dialogs that wait for someone, Wine's own fonts for the
# caption buttons, and every program inside one virtual desktop called Default (1024 x 768
# unless told), where Wine itself keeps the focus and draws the frames.
wine_make_prefix() {  # prefix [WxH]
  local size=${2:-1024x768}
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  wine_setup_environment "$1"
  wine_ja wineboot -i >/dev/null 2>&1
  wine_reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # No menu entries on the machine for the shortcuts made inside: winemenubuilder stays off in
  # the prefix itself too, for a program whose environment lost WINEDLLOVERRIDES.
  wine_reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /d "" /f >/dev/null 2>&1
  wine_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f >/dev/null 2>&1
  if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  wineserver -w
}

# Starts the virtual desktop on the current display and waits until a program can use it.
# Programs started later with plain `wine` join it and keep their exit codes.
wine_start_desktop() {  # [WxH]
  setsid "${WINE_JA[@]}" explorer "/desktop=Default,${1:-1024x768}" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 100); do
    wine_ja cmd /c exit 0 >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# One of Windows' high-contrast colour schemes, as the Colors key of the user's settings holds
# it: high-contrast-black (white on black) or high-contrast-white (black on white).
wine_colour_scheme() {  # name
  local light="255 255 255" dark="0 0 0" name
  if [ "$1" = high-contrast-white ]; then
    light="0 0 0" dark="255 255 255"
  fi
  for name in Background ButtonFace ButtonLight ButtonShadow InfoWindow Menu Window AppWorkspace \
              ActiveTitle InactiveTitle; do
    wine_reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$dark" /f >/dev/null
  done
  for name in ButtonText ButtonHilight ButtonDkShadow InfoText MenuText WindowText WindowFrame \
              TitleText InactiveTitleText; do
    wine_reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$light" /f >/dev/null
  done
  wine_reg add 'HKCU\Control Panel\Colors' /v Hilight /d "26 235 255" /f >/dev/null
  wine_reg add 'HKCU\Control Panel\Colors' /v HilightText /d "$dark" /f >/dev/null
  wine_reg add 'HKCU\Control Panel\Colors' /v GrayText /d "63 242 63" /f >/dev/null
}

# Every Unix process of Wine's (a program, its loader, a wineserver) under the same root
# directory as the caller, with the WINEPREFIX it inherited: "PID PREFIX" per line. The
# scripts around them are not Wine's; the same path in another Debian root is another prefix.
wine_all_processes() {
  local environ pid exe here
  here=$(stat -L -c %d:%i /)
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    case ${exe##*/} in
      wine*) ;;
      *) continue ;;
    esac
    [ "$(stat -L -c %d:%i "/proc/$pid/root/" 2>/dev/null)" = "$here" ] || continue
    echo "$pid $(tr '\0' '\n' 2>/dev/null <"$environ" | sed -n 's/^WINEPREFIX=//p')"
  done
}
# Those that run in PREFIX, one number per line.
wine_processes() {  # prefix
  local pid prefix
  wine_all_processes | while read -r pid prefix; do
    [ "$prefix" != "$1" ] || echo "$pid"
  done
}
# One line for each of those processes: its number, its state and its command line.
wine_describe() {  # pid...
  local pid
  for pid in "$@"; do
    echo "  $pid $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" \
      "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

# Ends the prefix's wineserver and every program in the prefix, and returns once none is
# left. The server ends the programs it knows of; a process it does not know of yet (one
# being started as it went) or one no request of which reaches it any more (one left
# suspended) stays. Whatever is still there after the server has gone is named on standard
# error and killed; a process that outlives even that (5 s) fails the call.
wine_stop() {
  local left
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  left=$(wine_processes "$WINEPREFIX")
  [ -n "$left" ] || return 0
  echo "wine-env: still running in $WINEPREFIX after its wineserver ended, killed:" >&2
  # shellcheck disable=SC2086  # one process number per word
  wine_describe $left >&2
  for _ in $(seq 50); do
    # shellcheck disable=SC2086  # one process number per word
    kill -KILL $left 2>/dev/null || true
    left=$(wine_processes "$WINEPREFIX")
    [ -n "$left" ] || return 0
    sleep 0.1
  done
  echo "wine-env: still running in $WINEPREFIX 5 s after SIGKILL:" >&2
  # shellcheck disable=SC2086  # one process number per word
  wine_describe $left >&2
  return 1
}
