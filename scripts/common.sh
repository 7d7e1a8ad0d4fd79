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
if [ "${SANITIZE:-0}" = 1 ]; then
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
build() {
    install_missing_packages
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja "${CMAKE_OPTIONS[@]}"
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$BUILD" "${targets[@]}"
}
