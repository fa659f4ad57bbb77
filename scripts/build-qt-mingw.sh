#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows (mingw-w64) from Debian's own qt6-base source, the same version
# as the machine's Qt tools, and keeps the installed result in a cache outside the work tree.
#
#   scripts/build-qt-mingw.sh          prints the installed Qt prefix, building it when needed
#
# The prefix is also linked as qt-mingw/current in the cache, where the Windows build looks for
# it (cmake/WindowsQt.cmake).
# The cache key covers the source version, the configure options, this recipe and the compiler,
# so a second run reuses the build and a change to any of them builds afresh. Qt is built as
# shared libraries: the DLLs ship beside the program, where a user can replace them.
# Environment: VELTANO_CACHE (default ~/.cache/veltano), JOBS (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
jobs="${JOBS:-$(nproc)}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cxx=x86_64-w64-mingw32-g++-posix

log() { echo "build-qt-mingw: $*" >&2; }

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
# The options below are those that fit Qt 6.8 (Debian 13's); the Windows build uses no other.
if dpkg --compare-versions "$version" lt 6.8; then
  log "Qt for Windows is built from Debian 13's qt6-base (6.8); this machine's Qt tools are" \
    "$version. scripts/dev.sh windows builds it in a Debian 13 root."
  exit 1
fi
translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)

# Only what Veltano uses: Core, Gui, Widgets and Test; the windows and offscreen platforms and
# the style plug-in (qmodernwindowsstyle: windowsvista and windows11). Images are BMP and PNG,
# which Gui reads itself. Built as a unity build (up to 32 sources to a compiler run): with the
# parts left out below it halves the compiler's work, which is most of what a CI runner's first
# test run on 2 cores waits for.
configure_options=(
  -release -shared -nomake tests -nomake examples -unity-build
  -no-opengl -no-dbus -no-icu -no-glib -no-zstd
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre
  -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
  -no-feature-concurrent -no-feature-vulkan -no-feature-androiddeployqt
  -no-feature-jpeg -no-feature-gif -no-feature-ico
  # Debian's source removes the Wintab headers.
  -no-feature-tabletevent
  # Direct2D and DirectWrite stay: in 6.8 the windows plug-in's font database needs both
  # (without direct2d its DirectWrite loader is an incomplete type, without directwrite
  # IDWriteFontFace is unknown). Only the second platform plug-in drawn with Direct2D goes.
  -no-feature-direct2d1_1
  # Parts of Core and Gui that nothing in Veltano reaches: no MIME type is looked up, no other
  # calendar, document format or memory shared between processes is used.
  -no-feature-mimetype-database -no-feature-sharedmemory -no-feature-systemsemaphore
  -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
  -no-feature-pdf -no-feature-movie -no-feature-sessionmanager -no-feature-systemtrayicon
  -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
  # Widgets that the windows and message boxes do not use. The style plug-in needs the input
  # dialog's header, the command-link button, the graphics, list, tree and text views.
  -no-feature-undoview -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
  -no-feature-colordialog -no-feature-fontdialog -no-feature-filedialog -no-feature-wizard
  -no-feature-dockwidget -no-feature-toolbox -no-feature-lcdnumber -no-feature-dial
  -no-feature-keysequenceedit -no-feature-fscompleter -no-feature-columnview
  -no-feature-datawidgetmapper -no-feature-splashscreen -no-feature-fontcombobox
  -no-feature-errormessage -no-feature-progressdialog -no-feature-syntaxhighlighter
  -no-feature-textbrowser
  # The test library's model tester and batch runner, which the suite does not use.
  -no-feature-itemmodeltester -no-feature-batch_test_support
)
# What this script does to the source beyond configuring it: no minimal platform plugin; the
# source folder mapped away and the time fixed (below).
recipe="drop-minimal-plugin-1 source-date-epoch-1 file-prefix-map-1"

key_text=$(printf '%s\n' "$version" "$translations_version" "$recipe" "${configure_options[@]}" \
  "$("$cxx" --version | head -n 1)" "$(sha256sum "$toolchain" | cut -d' ' -f1)")
key=$(sha256sum <<<"$key_text" | cut -c1-16)
prefix="$cache/qt-mingw/$version-$key"

current() { ln -sfn "$prefix" "$cache/qt-mingw/current"; echo "$prefix"; }
if [ -f "$prefix/.complete" ]; then
  current
  exit 0
fi

log "building Qt $version for Windows into $prefix ($jobs jobs; measured: 7 min with 8 jobs, 20 on 2 cores)"
work="$cache/qt-mingw/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources"

# Debian's source packages, found through the machine's own Debian entries turned into deb-src
# ones in a private apt state: nothing of the machine's apt configuration changes.
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*deb/ && /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    "$file" >>"$work/apt/sources/debian-src.sources"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\(.*debian.*\)$/deb-src \1\2/p' \
    "$file" >>"$work/apt/sources/debian-src.list"
done
shopt -u nullglob
if ! grep -qs . "$work/apt/sources/debian-src.sources" "$work/apt/sources/debian-src.list"; then
  log "no Debian entry in /etc/apt/sources.list or /etc/apt/sources.list.d to derive deb-src from"
  exit 1
fi
touch "$work/apt/sources/debian-src.list"
apt_options=(
  -o "Dir::Etc::SourceList=$work/apt/sources/debian-src.list"
  -o "Dir::Etc::SourceParts=$work/apt/sources"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get -qq "${apt_options[@]}" update
(cd "$work" && apt-get -qq "${apt_options[@]}" source --download-only "qt6-base=$version")
# dpkg-source warns that it has no key to check the .dsc's signature with; apt has checked the
# files against the signed index already.
(cd "$work" && dpkg-source -x qt6-base_*.dsc source >"$work/unpack.log" 2>&1) ||
  { cat "$work/unpack.log" >&2; exit 1; }

src="$work/source"
sed -i 's/^\( *\)add_subdirectory(minimal)$/\1# not needed by Veltano/' \
  "$src/src/plugins/platforms/CMakeLists.txt"

# Qt for Windows is a function of its inputs alone, so that every machine that builds it gets
# the same bytes, and a release's DLLs do not depend on when, where or after which command Qt
# was built. Its one time is the date of the source package's last changelog entry: without
# it the linker writes the link time into each DLL's header and export table (and Qt 6.4's
# Qt6Core carried the build's time in its gzip-compressed MIME database). The source and build
# folders, which the cache's path is part of, are mapped to one name in what the compiler
# writes (Qt6Test.dll keeps its source files' paths for its assertions).
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
prefix_map="-ffile-prefix-map=$work=/qt-mingw-build"

start=$SECONDS
mkdir -p "$work/build"
(cd "$work/build" && "$src/configure" -prefix "$prefix" "${configure_options[@]}" \
  -qt-host-path /usr -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_C_FLAGS="$prefix_map" -DCMAKE_CXX_FLAGS="$prefix_map") >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null

# Qt's own Japanese texts (はい, いいえ) come from Debian's translations package; .qm files are
# the same on every platform.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$prefix/translations/"

# The time the build took its dates from, for the checks of what a release ships.
echo "$SOURCE_DATE_EPOCH" >"$prefix/.source-date-epoch"

log "built in $((SECONDS - start)) s; $(du -sh "$prefix" | cut -f1) installed"
rm -rf "$work"
touch "$prefix/.complete"
current
