#!/usr/bin/env bash
# ./start.sh builds the program it starts and what that program links, no
# test program: a stand-in cmake records how start.sh calls it, that call is
# replayed as a dry run on a freshly configured tree, and a stand-in program
# shows that it was started with the file named.
set -euo pipefail
root=$1
real_cmake=$(command -v cmake)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$work/stand-ins" "$work/build/bin"
cat >"$work/stand-ins/cmake" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$*" >>"$CALLS"
STANDIN
chmod +x "$work/stand-ins/cmake"
for program in taskplayer taskeditor; do
    printf '#!/bin/sh\necho "started %s $*"\n' "$program" >"$work/build/bin/$program"
    chmod +x "$work/build/bin/$program"
done

# A clean tree, configured as start.sh configures one, to replay the calls on.
"$real_cmake" -S "$root" -B "$work/clean" -G Ninja >/dev/null

for kind in player editor; do
    program=task$kind
    calls="$work/calls-$kind"
    : >"$calls"
    output=$(CALLS="$calls" PATH="$work/stand-ins:$PATH" BUILD_DIR="$work/build" \
             "$root/start.sh" "$kind" "урок.zdn")
    [ "$output" = "started $program урок.zdn" ] || fail "$kind: started: $output"
    build_call=$(grep -- '^--build ' "$calls" || true)
    [ "$build_call" = "--build $work/build --target $program" ] \
        || fail "$kind: build call: '$build_call'"
    # The same call on the clean tree, as a dry run: what it would build.
    read -r -a arguments <<<"${build_call/#--build $work\/build/--build $work/clean}"
    plan=$("$real_cmake" "${arguments[@]}" -- -n)
    grep -q "bin/$program" <<<"$plan" || fail "$kind: $program is not built"
    if grep -E 'tst_|bin/screenshots' <<<"$plan" >/dev/null; then
        fail "$kind: builds more than $program: $(grep -E -o 'bin/[a-z_]+' <<<"$plan" | sort -u | tr '\n' ' ')"
    fi
done
exit "$failed"
