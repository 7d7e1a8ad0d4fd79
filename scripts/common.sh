# Shared by start.sh, test.sh and screenshots.sh: installs what is missing,
# then configures and builds incrementally in build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core)
# The desktop integration test reads the installed files with the freedesktop tools.
PACKAGES+=(desktop-file-utils shared-mime-info xdg-utils)
# The print tests read the PDF files the editor writes as text.
PACKAGES+=(poppler-utils)
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ instead.
# WINDOWS=1 cross-builds for 64-bit Windows in build-windows/ instead, with
# the Qt for Windows of windows/qt-windows.sh, and runs the tests under wine.
if [ "${WINDOWS:-0}" = 1 ]; then
    BUILD="${BUILD_DIR:-$ROOT/build-windows}"
    CMAKE_OPTIONS=()
    # The cross compiler, wine, Debian's source package tools, Qt's host
    # tools (moc, rcc, uic of the same version) and the installer maker.
    PACKAGES+=(g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev xz-utils qt6-base-dev-tools
               nsis zip)
elif [ "${SANITIZE:-0}" = 1 ]; then
    BUILD="${BUILD_DIR:-$ROOT/build-sanitize}"
    CMAKE_OPTIONS=(-DSANITIZE=ON)
else
    BUILD="${BUILD_DIR:-$ROOT/build}"
    CMAKE_OPTIONS=()
fi

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [TARGET...]: only the targets named and what they link, or
# everything (every test program included) when none is named.
# The options of a Windows build: Qt's toolchain file, which loads ours
# and finds the Qt for Windows, built first where the cache has none.
windows_options() {
    local qt
    qt="$("$ROOT/windows/qt-windows.sh")"
    CMAKE_OPTIONS=(-DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
                   -DQT_CHAINLOAD_TOOLCHAIN_FILE="$ROOT/windows/mingw-toolchain.cmake"
                   -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    # A build made with another Qt (the recipe changed) starts again.
    if [ -f "$BUILD/CMakeCache.txt" ] \
        && ! grep -qF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt/" "$BUILD/CMakeCache.txt"; then
        rm -rf "$BUILD"
    fi
}

build() {
    install_missing_packages
    [ "${WINDOWS:-0}" = 1 ] && windows_options
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja "${CMAKE_OPTIONS[@]}"
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$BUILD" "${targets[@]}"
}
