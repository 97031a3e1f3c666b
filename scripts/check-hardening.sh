#!/bin/bash
# Checks that a built program or module carries Debian's hardening: position-independent, full
# RELRO, stack protector and fortified libc calls. Prints one line per check; exits 1 if any fails.
#   scripts/check-hardening.sh BINARY [COMPILE_COMMANDS_JSON]
# Fortification leaves no mark of its own in a program that makes no fortifiable call, so that check
# reads the compile commands: the JSON given, or compile_commands.json in the build folder that
# holds BINARY (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON).
set -u

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 BINARY [COMPILE_COMMANDS_JSON]" >&2
    exit 2
fi
binary=$1
failures=0

report() { # check-name verdict detail
    printf '%-16s %-4s %s\n' "$1:" "$2" "$3"
    [ "$2" = PASS ] || failures=$((failures + 1))
}

header=$(readelf -hW "$binary")
dynamic=$(readelf -dW "$binary")
segments=$(readelf -lW "$binary")
imports=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u)

if grep -q 'Type:[[:space:]]*DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic"; then
    report PIE PASS "ELF type DYN, FLAGS_1 has PIE"
elif grep -q 'Type:[[:space:]]*DYN' <<<"$header" && ! grep -q 'INTERP' <<<"$segments"; then
    report PIE PASS "a module, ELF type DYN with no program interpreter"
else
    report PIE FAIL "$(grep 'Type:' <<<"$header" | xargs); FLAGS_1: $(grep FLAGS_1 <<<"$dynamic" | sed 's/.*Flags://' | xargs)"
fi

relro=no
now=no
grep -q 'GNU_RELRO' <<<"$segments" && relro=yes
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW|\(BIND_NOW\)' <<<"$dynamic" && now=yes
if [ $relro = yes ] && [ $now = yes ]; then
    report "full RELRO" PASS "GNU_RELRO segment and BIND_NOW"
else
    report "full RELRO" FAIL "GNU_RELRO segment: $relro, BIND_NOW: $now"
fi

if grep -qx '__stack_chk_fail' <<<"$imports"; then
    report "stack protector" PASS "__stack_chk_fail imported"
else
    report "stack protector" FAIL "__stack_chk_fail not imported"
fi

# libc functions that have a checked __*_chk variant under _FORTIFY_SOURCE.
fortifiable='memcpy|mempcpy|memmove|memset|explicit_bzero|stpcpy|stpncpy|strcpy|strncpy|strcat|strncat|
sprintf|snprintf|vsprintf|vsnprintf|printf|vprintf|fprintf|vfprintf|dprintf|vdprintf|asprintf|vasprintf|
gets|fgets|fgets_unlocked|fread|fread_unlocked|read|pread|pread64|readlink|readlinkat|getcwd|getwd|
realpath|confstr|getgroups|ttyname_r|getlogin_r|gethostname|getdomainname|poll|ppoll|recv|recvfrom|
syslog|vsyslog|longjmp|wmemcpy|wmempcpy|wmemmove|wmemset|wcscpy|wcpcpy|wcsncpy|wcpncpy|wcscat|wcsncat|
swprintf|vswprintf|wprintf|vwprintf|fwprintf|vfwprintf|fgetws|fgetws_unlocked|mbstowcs|wcstombs|wctomb|
wcrtomb|mbsrtowcs|wcsrtombs|mbsnrtowcs|wcsnrtombs|open|open64|openat|openat64'
fortifiable=$(tr -d '\n' <<<"$fortifiable")
checked=$(grep -E '^__.*_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' | xargs)
unchecked=$(grep -Ex "($fortifiable)" <<<"$imports" | xargs)
if [ -n "$checked" ]; then
    calls="fortified calls: $checked"
elif [ -n "$unchecked" ]; then
    calls="no fortified calls"
else
    calls="no fortifiable calls"
fi
# Fortification checks only calls whose buffer sizes the compiler knows; the rest stay plain calls.
[ -n "$unchecked" ] && calls="$calls; plain calls: $unchecked"

commands=${2:-}
if [ -z "$commands" ]; then
    folder=$(cd "$(dirname "$binary")" && pwd)
    while [ "$folder" != / ] && [ ! -f "$folder/compile_commands.json" ] && [ ! -f "$folder/CMakeCache.txt" ]; do
        folder=$(dirname "$folder")
    done
    [ -f "$folder/compile_commands.json" ] && commands=$folder/compile_commands.json
fi
if [ -n "$commands" ]; then
    # Every compile must end with _FORTIFY_SOURCE at 2 or more and optimisation on, without which
    # the C library ignores it.
    unfortified=$(awk '
        /"command":/ { command = $0 }
        /"file":/ {
            level = 0; optimised = 0
            n = split(command, words, /[ "]+/)
            for (i = 1; i <= n; i++) {
                if (words[i] ~ /^-D_FORTIFY_SOURCE=/) level = substr(words[i], 19) + 0
                else if (words[i] == "-D_FORTIFY_SOURCE") level = 1
                else if (words[i] == "-U_FORTIFY_SOURCE") level = 0
                else if (words[i] ~ /^-O/) optimised = words[i] != "-O0"
            }
            if (level < 2 || !optimised) { sub(/.*"file": *"/, ""); sub(/".*/, ""); print }
        }' "$commands")
    total=$(grep -c '"command":' "$commands")
    if [ -z "$unfortified" ] && [ "$total" -gt 0 ]; then
        report "FORTIFY_SOURCE" PASS "=2 and optimised in all $total compile commands; $calls"
    else
        report "FORTIFY_SOURCE" FAIL "not in force for $(wc -l <<<"$unfortified") of $total compiles, such as \
$(head -n 3 <<<"$unfortified" | xargs); $calls"
    fi
elif [ -n "$checked" ]; then
    report "FORTIFY_SOURCE" PASS "no compile commands, but the program makes $calls"
elif [ -z "$unchecked" ]; then
    report "FORTIFY_SOURCE" PASS "$calls: nothing to fortify (no compile commands to read the flag from)"
else
    report "FORTIFY_SOURCE" FAIL "cannot tell: no compile commands and $calls"
fi

[ $failures -eq 0 ]
