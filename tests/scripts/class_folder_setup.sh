#!/usr/bin/env bash
# The class folder of the README, set up by the README's own commands with
# accounts made for the test (a teacher, two students, the teachers' group),
# is the one the journal's tests build from numbers (tst_newfileinfolder):
# the teacher's, of the teachers' group, mode 3773. With real accounts, a
# student puts a file in under either umask but lists nothing, and a
# classmate can neither remove nor rename it. Needs root; skipped otherwise.
set -uo pipefail
readme="$1"
if [ "$(id -u)" -ne 0 ] || ! command -v useradd >/dev/null || ! command -v runuser >/dev/null; then
    echo "SKIP: needs root, useradd and runuser"
    exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

suffix=$$
group="lpt_teachers_$suffix"
teacher="lpt_teacher_$suffix"
student="lpt_student_$suffix"
classmate="lpt_classmate_$suffix"
scratch=$(mktemp -d)
chmod 755 "$scratch"
folder="$scratch/Результаты 5А"
cleanup() {
    for account in "$teacher" "$student" "$classmate"; do
        userdel "$account" 2>/dev/null
    done
    groupdel "$group" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
for account in "$teacher" "$student" "$classmate"; do
    useradd --no-create-home --home-dir / --shell /bin/sh --user-group "$account" || exit 1
done

# The commands as the README gives them, with the test's own names.
commands=$(awk '/^### Setting up the class folder/ { section = 1 }
                section && /^```sh/ { code = 1; next }
                code && /^```/ { exit }
                code' "$readme")
[ -n "$commands" ] || { echo "FAIL: no commands under the README's class folder section"; exit 1; }
commands=${commands//teachers/$group}
commands=${commands//ivanova/$teacher}
commands=${commands//\/srv\/Результаты 5А/$folder}
bash -e -c "$commands" || fail "the README's commands failed"

[ "$(stat -c '%a %U %G' "$folder")" = "3773 $teacher $group" ] ||
    fail "folder is $(stat -c '%a %U %G' "$folder")"
id -nG "$teacher" | grep -qw "$group" || fail "the teacher is not in the teachers' group"
id -nG "$student" | grep -qw "$group" && fail "a student is in the teachers' group"

for mask in 002 022; do
    record="$folder/record-$mask.csv"
    runuser -u "$student" -- sh -c "umask $mask && echo 5 > '$record'" || fail "umask $mask: no file made"
    [ "$(stat -c '%G' "$record")" = "$group" ] || fail "umask $mask: the file is not of the teachers' group"
    runuser -u "$student" -- ls "$folder" >/dev/null 2>&1 && fail "a student lists the folder"
    runuser -u "$classmate" -- rm -f "$record" 2>/dev/null
    [ -e "$record" ] || fail "umask $mask: a classmate removed the file"
    runuser -u "$classmate" -- mv "$record" "$folder/x.csv" 2>/dev/null
    [ -e "$record" ] || fail "umask $mask: a classmate renamed the file"
    runuser -u "$teacher" -g "$group" -- ls "$folder" >/dev/null || fail "the teacher cannot list the folder"
done
exit "$failed"
