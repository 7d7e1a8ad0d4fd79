#!/usr/bin/env bash
# The Windows installer checked end to end under wine, on a display of its
# own (Xvfb), in a wine folder of its own that is removed afterwards:
#   - it installs silently (/S) into Program Files, with its Start menu
#     entries and the task file type;
#   - the installed player, given a task file with a Cyrillic name, shows
#     the run window, and a whole test run by the keyboard reaches the
#     result window (screenshots of both are kept in SHOTS, if given);
#   - the silent uninstaller leaves no file, entry or key behind;
#   - /D= installs into the folder it names, and that goes again too.
#   windows/end-to-end.sh SETUP.exe [SHOTS]
set -euo pipefail
setup="$(realpath "$1")"
shots="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# Xvfb takes the first free display and names it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
xvfb=$!
cleanup() {
    wineserver -k 2> /dev/null || true
    kill "$xvfb" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "end to end: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

fail() { echo "end to end: $*" >&2; exit 1; }
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/Lompar"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
player_entry="$menu/Ломпар — выполнение задания.lnk"
editor_entry="$menu/Ломпар — составление заданий.lnk"

# Waits up to 60 s for a window of the title; answers its id.
window_named() {
    local id
    for _ in $(seq 120); do
        id="$(xdotool search --name "^$1\$" 2> /dev/null | tail -1)" && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }

wineboot --init
wineserver --wait
wine "$setup" /S
wineserver --wait
[ -f "$folder/taskplayer.exe" ] && [ -f "$folder/taskeditor.exe" ] || fail "the programs are not in Program Files"
[ -f "$player_entry" ] && [ -f "$editor_entry" ] || fail "no Start menu entries"
wine reg query 'HKLM\Software\Classes\Lompar.Task\shell\edit\command' | grep -q 'taskeditor.exe' \
    || fail "no \"Изменить\" verb for task files"
wine reg query 'HKLM\Software\Classes\.zdn' | grep -q 'Lompar.Task' || fail ".zdn is not the task file type"
echo "installed: $(find "$folder" -type f | wc -l) files, two Start menu entries, the .zdn type"

# A task file in a folder of Cyrillic names, as on a teacher's computer.
tasks="$drive/users/Учитель/Задания"
mkdir -p "$tasks"
# Two test questions, no password: а is right in the first, б in the second.
cp "$here/fixtures/two-questions.zdn" "$tasks/география.zdn"
wine "C:\\Program Files\\Lompar\\taskplayer.exe" 'C:\users\Учитель\Задания\география.zdn' &
disown
run="$(window_named "Тест")" || fail "the run window did not show"
sleep 1
shot run-window
xdotool windowfocus --sync "$run" 2> /dev/null || true
# Question 1: а is right (Down, Up, Enter); question 2: б (Down, Enter).
for key in Down Up Return Down Return; do
    xdotool key "$key"
    sleep 0.3
done
result="$(window_named "Результат")" || fail "the result window did not show"
sleep 1
shot result-window
echo "the player ran the Cyrillic-named task file by keyboard to the result window"
wineserver -k || true
wineserver --wait

wine "C:\\Program Files\\Lompar\\uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder.
wineserver --wait
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head -5)"
[ ! -e "$player_entry" ] && [ ! -e "$editor_entry" ] || fail "Start menu entries left behind"
! wine reg query 'HKLM\Software\Classes\Lompar.Task' > /dev/null 2>&1 || fail "the task file type left behind"
[ -f "$tasks/география.zdn" ] || fail "the uninstaller removed the user's task file"
echo "uninstalled: no file, entry or key left, the user's task file kept"

# An administrator's own folder, as for a computer class set up by script.
chosen="$drive/Программы/Ломпар"
wine "$setup" /S '/D=C:\Программы\Ломпар'
wineserver --wait
[ -f "$chosen/taskplayer.exe" ] || fail "/D= did not install into the folder it names"
wine 'C:\Программы\Ломпар\uninstall.exe' /S
wineserver --wait
[ ! -e "$chosen" ] || fail "left behind in the chosen folder: $(find "$chosen" | head -5)"
echo "installed into the folder /D= named and uninstalled from it"
