#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, from Debian's own source package of the
# Qt this machine's host tools are (moc, rcc, uic must be of the same
# version), and prints the folder Qt is installed in. The build is cached
# outside the checkout under a name made of this recipe's hash: it is reused
# while the recipe and the toolchain file are unchanged, rebuilt when either
# changes.
#   windows/qt-windows.sh          build if needed, print the Qt folder
#   JOBS=N windows/qt-windows.sh   build with N parallel jobs (default: cores)
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TOOLCHAIN="$HERE/mingw-toolchain.cmake"

# Pinned: the source of Debian 12's qt6-base, the same version as its
# qt6-base-dev-tools, whose moc, rcc and uic the cross build runs.
QT_SOURCE_PACKAGE=qt6-base
QT_SOURCE_VERSION=6.4.2+dfsg-10

# Every option with its reason.
QT_OPTIONS=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    # Shared libraries: the programs ship Qt's DLLs beside them, as Qt's
    # LGPL licence asks of a program that does not publish its objects.
    -DBUILD_SHARED_LIBS=ON
    # The host tools are Debian's; Qt builds none for Linux itself.
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # No Windows build of these libraries exists on Debian: Qt's own
    # bundled copies are compiled in.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF
    # Modules the programs do not use: less to build and to ship.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    # Tablet events pull in the Wintab and pointer code the programs never
    # receive events from.
    -DFEATURE_tabletevent=OFF
    # OpenGL stays on: Qt 6.4.2's Windows platform plugin does not compile
    # without it (QOpenGLStaticContext in qwindowswindow.cpp); on Windows
    # it is dynamic OpenGL, loaded only when a window asks for it.
    -DFEATURE_opengl=ON
    # Qt's own examples and tests are not needed to build the programs.
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
)

recipe_hash() {
    { cat "${BASH_SOURCE[0]}" "$TOOLCHAIN"; } | sha256sum | cut -c1-16
}

CACHE="${LOMPAR_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lompar}/qt-windows-$(recipe_hash)"
PREFIX="$CACHE/qt"

# Debian's source package, fetched without touching the system's sources:
# a private deb-src list made from the system's own Debian mirrors, with
# private state and lists folders.
fetch_source() {
    local apt_dir="$CACHE/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources"
    write_source_list > "$apt_dir/sources/debian-src.list"
    local apt_options=(-o Dir::Etc::SourceList=/dev/null
                       -o Dir::Etc::SourceParts="$apt_dir/sources"
                       -o Dir::State::Lists="$apt_dir/lists")
    apt-get "${apt_options[@]}" -qq update
    (cd "$CACHE" && apt-get "${apt_options[@]}" source --download-only \
        "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION")
    rm -rf "$CACHE/src"
    dpkg-source --no-check -x "$CACHE/${QT_SOURCE_PACKAGE}_${QT_SOURCE_VERSION#*:}.dsc" "$CACHE/src"
}

# deb-src lines for the release this machine runs, from the mirrors its
# apt already uses (sources.list and deb822 .sources files).
write_source_list() {
    local codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    {
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
            | awk '$1 == "deb" {print $2}' || true
        awk 'BEGIN{RS=""; FS="\n"}
             /(^|\n)Types:[^\n]*deb/ {
                 for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", $i); print $i }
             }' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n' || true
    } | grep -E '/debian/?$' | sort -u | while read -r uri; do
        echo "deb-src $uri $codename main"
    done
}

build_qt() {
    rm -rf "$CACHE/build" "$PREFIX"
    cmake -S "$CACHE/src" -B "$CACHE/build" "${QT_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX"
    cmake --build "$CACHE/build" --parallel "${JOBS:-$(nproc)}"
    cmake --install "$CACHE/build"
    # The build folder is not needed once Qt is installed.
    rm -rf "$CACHE/build"
    touch "$PREFIX/.complete"
}

if [ ! -f "$PREFIX/.complete" ]; then
    mkdir -p "$CACHE"
    {
        started=$(date +%s)
        [ -f "$CACHE/src/CMakeLists.txt" ] || fetch_source
        build_qt
        echo "Qt for Windows built in $(( $(date +%s) - started )) s into $PREFIX"
    } >&2
fi
echo "$PREFIX"
