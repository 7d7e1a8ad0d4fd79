#!/usr/bin/env bash
# Builds the Debian package of both programs from build/ and prints its path:
#   ./package.sh                   build/package/lompar_<version>_<arch>.deb
#   ./package.sh --install-check   also checks it with lintian (no error, no
#                                  warning), installs it with apt-get, checks
#                                  what landed in /usr, and removes it again
#   ./package.sh --windows-check   the same, then installs it under wine on a
#                                  display of its own, runs the player by the
#                                  keyboard and uninstalls it again
#   ./package.sh --windows         cross-builds for 64-bit Windows in
#                                  build-windows/ and makes there
#                                  package/lompar-<version>-win64-setup.exe
#                                  and lompar-<version>-win64.zip
case "${1:-}" in --windows | --windows-check) export WINDOWS=1 ;; esac
source "$(dirname "$0")/scripts/common.sh"
# A package never carries the sanitizer build.
if [ "${SANITIZE:-0}" = 1 ]; then
    echo "$0: packages the normal build; run it without SANITIZE=1" >&2
    exit 2
fi
# dpkg-shlibdeps finds the libraries' packages; CPack finds the binaries with file.
PACKAGES+=(dpkg-dev file)
OUT="$BUILD/package"

# Debian's own check of the package: any error or warning fails.
check_with_lintian() {
    local deb="$1"
    lintian --fail-on error,warning --display-level ">=warning" "$deb" \
        || { echo "lintian found errors or warnings in $deb" >&2; exit 1; }
    echo "lintian: no error, no warning"
}

# Lists the package's files and fails unless everything a desktop needs is there.
check_contents() {
    local deb="$1" listing
    listing="$(dpkg-deb -c "$deb")"
    local expected=(
        ./usr/bin/taskplayer ./usr/bin/taskeditor
        ./usr/share/applications/taskplayer.desktop ./usr/share/applications/taskeditor.desktop
        ./usr/share/mime/packages/lompar.xml
        ./usr/share/man/man1/taskplayer.1.gz ./usr/share/man/man1/taskeditor.1.gz
        ./usr/share/man/ru/man1/taskplayer.1.gz ./usr/share/man/ru/man1/taskeditor.1.gz
        ./usr/share/doc/lompar/copyright ./usr/share/doc/lompar/changelog.gz
    )
    local size icon
    for size in 16x16 32x32 48x48 64x64 128x128 256x256 scalable; do
        for icon in apps/taskplayer apps/taskeditor mimetypes/application-x-lompar-task; do
            [ "$size" = scalable ] && expected+=("./usr/share/icons/hicolor/$size/$icon.svg") \
                || expected+=("./usr/share/icons/hicolor/$size/$icon.png")
        done
    done
    local missing=0 file
    for file in "${expected[@]}"; do
        grep -q " $file\$" <<<"$listing" || { echo "missing from the package: $file" >&2; missing=1; }
    done
    [ "$missing" = 0 ]
    echo "$(grep -vc '/$' <<<"$listing") files in the package, all of the ${#expected[@]} expected among them"
}

# Runs one check of the installed package and names it when it fails.
expect() {
    "$@" || { echo "install check failed: $*" >&2; exit 1; }
}

# Installs the package as a user would, checks it on the system and removes it.
install_check() {
    local deb="$1" sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local apt="$sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq"
    # Lists older than the dependencies' versions fail the first try.
    $apt install "$deb" || { $apt update && $apt install "$deb"; }
    # The machine is left as it was, whether the checks pass or not.
    trap "$apt remove lompar" EXIT
    dpkg -s lompar | grep -E '^(Package|Status|Version|Depends|Recommends):'
    expect test -x /usr/bin/taskplayer
    expect test -x /usr/bin/taskeditor
    expect desktop-file-validate /usr/share/applications/taskplayer.desktop \
        /usr/share/applications/taskeditor.desktop
    # The triggers of shared-mime-info and desktop-file-utils have run.
    expect grep -q ':application/x-lompar-task:\*\.zdn$' /usr/share/mime/globs2
    expect grep -q 'Файл задания Ломпара' /usr/share/mime/application/x-lompar-task.xml
    expect grep -q '^application/x-lompar-task=taskplayer.desktop;$' \
        /usr/share/applications/mimeinfo.cache
    echo "installed and checked: binaries, menu entries, *.zdn type, player as its handler"
    $apt remove lompar
    trap - EXIT
    if grep -q 'x-lompar-task' /usr/share/mime/globs2 /usr/share/applications/mimeinfo.cache; then
        echo "the task file type outlived the package" >&2
        exit 1
    fi
    echo "removed again"
}

# The version the Debian package carries, for the Windows files too.
package_version() {
    sed -n 's/^set(CPACK_PACKAGE_VERSION \(.*\))$/\1/p' "$ROOT/desktop/DebianPackage.cmake"
}

# NSIS lines that remove every file and folder under the stage, deepest
# first, as the uninstaller's own list: nothing else in the folder goes.
uninstall_list() {
    local stage="$1" path
    (cd "$stage" && find . -type f | sort) | while read -r path; do
        path="${path#./}"
        echo "Delete \"\$INSTDIR\\${path//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r path; do
        path="${path#./}"
        echo "RMDir \"\$INSTDIR\\${path//\//\\}\""
    done
}

# The installer and the zip from build-windows/; prints the installer's path.
package_windows() {
    local version stage name
    version="$(package_version)"
    name="lompar-$version-win64"
    rm -rf "$OUT"
    stage="$OUT/$name"
    cmake --install "$BUILD" --prefix "$stage" > /dev/null
    (cd "$OUT" && zip -qr "$name.zip" "$name")
    uninstall_list "$stage" > "$OUT/installed-files.nsh"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICONS="$ROOT/windows/icons" \
        -DFILES="$OUT/installed-files.nsh" -DOUTFILE="$OUT/$name-setup.exe" \
        "$ROOT/windows/installer.nsi"
    echo "$(find "$stage" -type f | wc -l) files in $OUT/$name.zip"
    echo "$OUT/$name-setup.exe"
}

case "${1:-}" in
    "") ;;
    --install-check) PACKAGES+=(lintian) ;;
    --windows) build; package_windows; exit 0 ;;
    --windows-check)
        PACKAGES+=(xvfb xdotool imagemagick)
        build
        package_windows
        setup="$OUT/lompar-$(package_version)-win64-setup.exe"
        "$ROOT/windows/end-to-end.sh" "$setup"
        echo "$setup"
        exit 0 ;;
    *) echo "usage: $0 [--install-check | --windows | --windows-check]" >&2; exit 2 ;;
esac
build
rm -rf "$OUT"
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT"
deb="$(ls "$OUT"/lompar_*.deb)"
check_contents "$deb"
dpkg-deb -f "$deb" Package Version Depends Recommends
if [ "${1:-}" = --install-check ]; then
    check_with_lintian "$deb"
    install_check "$deb"
fi
echo "$deb"
