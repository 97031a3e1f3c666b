#!/bin/bash
# Runs every benchmark against the release build and prints a table of figures, the game beside
# bench_baseline (a bare Qt window with the same picture, labels and buttons: the toolkit's own floor).
# Benchmarks report medians and ratios; nothing here passes or fails on a clock.
#   bench/run-all.sh
# Needs: xvfb strace valgrind gcc libx11-dev libxdamage-dev (Debian packages); gcc builds the
# start-up timer, bench/StartupTimer.c.
# Optional: BENCH_RUNS (start-ups of each program at each scale, default 15), BENCH_SCALES (the Qt
# scale factors of the start-up table, default "1 1.25 1.5 2 3"), BENCH_STARTUP_ONLY=1 (print the
# start-up table alone), BENCH_EVENTS (events that bench_memory plays, default 1000000),
# BENCH_BUILD_DIR (a configured release build to use instead of the release preset's build/release).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
runs=${BENCH_RUNS:-15}
read -r -a scales <<<"${BENCH_SCALES:-1 1.25 1.5 2 3}"
events=${BENCH_EVENTS:-1000000}

missing=""
for tool in Xvfb strace valgrind gcc readelf cmake; do
    command -v "$tool" >/dev/null || missing="$missing $tool"
done
[ -f /usr/include/X11/extensions/Xdamage.h ] || missing="$missing Xdamage.h"
if [ -n "$missing" ]; then
    echo "missing:$missing; install: apt-get install xvfb strace valgrind gcc libx11-dev libxdamage-dev" >&2
    exit 2
fi

# Everything started here and still running is ended on every way out.
work=$(mktemp -d)
started=()
forget() { # pid...
    local pid kept=()
    for pid in "${started[@]}"; do
        [[ " $* " == *" $pid "* ]] || kept+=("$pid")
    done
    started=("${kept[@]}")
}
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "building..." >&2
# bench_memory plays the event fuzzer, which comes with the tests: its build has testing on.
if [ -n "${BENCH_BUILD_DIR:-}" ]; then
    build=$BENCH_BUILD_DIR
    cmake "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBUILD_TESTING=ON >/dev/null
    cmake --build "$build" --target tidewar bench_baseline bench_events >/dev/null
    [ -n "${BENCH_STARTUP_ONLY:-}" ] || cmake --build "$build" --target bench_memory >/dev/null
    memory_build=$build
else
    build=$repo/build/release
    if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/compile_commands.json" ]; then
        cmake --preset release >/dev/null
    fi
    cmake --build --preset release >/dev/null
    memory_build=$repo/build/bench-memory
    if [ -z "${BENCH_STARTUP_ONLY:-}" ]; then
        cmake --preset release -B "$memory_build" -DBUILD_TESTING=ON >/dev/null
        cmake --build "$memory_build" --target bench_memory >/dev/null
    fi
fi
game=$build/tidewar
baseline=$build/bench/bench_baseline
declare -A program=([game]=$game [baseline]=$baseline)
declare -A title=([game]="Tidewar Game (by Quennel)" [baseline]="Tidewar Baseline")
gcc -O2 -o "$work/startup_timer" bench/StartupTimer.c -lX11 -lXdamage

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# Large enough for the window at a Qt scale of 3.
Xvfb -displayfd 3 -screen 0 4096x3072x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=("$!")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
x_display=:$(head -n 1 "$work/display")

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f", a / b }'
}
status_kb() { # pid field
    awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"
}

# Starts a program under the start-up timer on the virtual screen and waits until the timer has
# watched its window for watch_ms after it appeared. Sets app_pid, timer_pid and app_line (the
# timer's report); the program keeps running until stop_app.
launch() { # title watch_ms command...
    local title=$1 watch=$2
    shift 2
    rm -f "$work/launch"
    mkfifo "$work/launch"
    DISPLAY=$x_display QT_QPA_PLATFORM=xcb "$work/startup_timer" -w "$watch" "$title" "$@" >"$work/launch" 2>/dev/null &
    timer_pid=$!
    started+=("$timer_pid")
    read -r app_line <"$work/launch" || true
    app_pid=${app_line#pid=}
    app_pid=${app_pid%% *}
    if [[ ! $app_pid =~ ^[0-9]+$ ]]; then
        echo "the start-up timer could not start $*: $app_line" >&2
        exit 1
    fi
    started+=("$app_pid")
    if [[ $app_line == *map_ms=-1* ]]; then
        echo "no window titled '$title' appeared: $app_line" >&2
        exit 1
    fi
}
field() { # name line
    sed -n "s/.*\b$1=\([-0-9.]*\).*/\1/p" <<<"$2"
}
stop_app() { # app_pid timer_pid: the timer reaps the program and ends
    kill "$1" 2>/dev/null || true
    wait "$2" 2>/dev/null || true
    forget "$1" "$2"
}

echo "hardening..." >&2
hardening=$(scripts/check-hardening.sh "$game" "$build/compile_commands.json" || true)

# Start-up and memory at each scale: each launch is timed to the first pixels of its window; a
# second later, with the window idle, its resident size is read. Game and baseline alternate, and so
# do the scales, so that load from elsewhere falls on all alike; the first round only warms the caches.
echo "start-up and memory: $runs launches of each at scales ${scales[*]}..." >&2
for scale in "${scales[@]}"; do
    for who in game baseline; do
        : >"$work/$who-$scale.txt"
    done
done
# On a busy machine a window at 300 % can take more than a second from appearing to its first
# pixels, for the bare window too: the larger the scale, the longer each launch is watched.
watch_ms() { # scale
    awk -v s="$1" 'BEGIN { print int(1000 * s * s) }'
}
for round in $(seq 0 "$runs"); do
    for scale in "${scales[@]}"; do
        for who in game baseline; do
            launch "${title[$who]}" "$(watch_ms "$scale")" env QT_SCALE_FACTOR="$scale" "${program[$who]}"
            line="$(field paint_ms "$app_line") $(status_kb "$app_pid" VmHWM) $(status_kb "$app_pid" VmRSS)"
            line="$line $(field ndamage "$app_line")"
            stop_app "$app_pid" "$timer_pid"
            if [ "$round" -gt 0 ]; then
                echo "$line" >>"$work/$who-$scale.txt"
            fi
        done
    done
done
column_median() { # file column
    awk -v c="$2" '{ print $c }' "$1" | median
}
percent() { # scale
    awk -v s="$1" 'BEGIN { printf "%g %%", s * 100 }'
}
startup_rows() { # column title
    local scale game baseline
    printf '%s\n' "$2"
    for scale in "${scales[@]}"; do
        game=$(column_median "$work/game-$scale.txt" "$1")
        baseline=$(column_median "$work/baseline-$scale.txt" "$1")
        printf '%-34s %12s %12s %8s\n' "  at $(percent "$scale")" "$game" "$baseline" "$(ratio "$game" "$baseline")"
    done
}
startup_table() {
    printf '%-34s %12s %12s %8s\n' "" game baseline ratio
    startup_rows 1 "start-up to first pixels, ms"
    startup_rows 2 "peak resident (VmHWM), kB"
    startup_rows 3 "steady resident (VmRSS), kB"
    startup_rows 4 "paints while watched (1 s x scale^2)"
    echo "  (medians of $runs interleaved launches at each Qt scale on Xvfb $x_display, 4096 x 3072)"
}
if [ -n "${BENCH_STARTUP_ONLY:-}" ]; then
    echo
    echo "Tidewar start-up ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); game / baseline"
    startup_table
    exit 0
fi

# The instructions each program runs from its start until its window is up and idle: the same on
# every run, where the clock above is not. Ended by a signal, callgrind still writes its counts.
echo "start-up instructions under callgrind..." >&2
for who in game baseline; do
    launch "${title[$who]}" 1000 valgrind --tool=callgrind --callgrind-out-file="$work/startup.$who" "${program[$who]}"
    stop_app "$app_pid" "$timer_pid"
    declare "${who}_startup_ir=$(awk '$1 == "totals:" { print $2 }' "$work/startup.$who")"
done

# Idle: both programs up at once; CPU time over 10 s, then system calls over 5 s.
echo "idle: 10 s of CPU time, then 5 s of system calls..." >&2
launch "${title[game]}" 200 "$game"
game_pid=$app_pid game_timer=$timer_pid
launch "${title[baseline]}" 200 "$baseline"
baseline_pid=$app_pid baseline_timer=$timer_pid
sleep 1
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    # utime and stime, fields 14 and 15 of the line, 12 and 13 after the name.
    awk '{ print $12 + $13 }' <<<"$stat"
}
wakeups() {
    cat /proc/"$1"/task/*/status | awk '$1 == "voluntary_ctxt_switches:" || $1 == "nonvoluntary_ctxt_switches:" { n += $2 } END { print n }'
}
game_cpu0=$(cpu_ticks "$game_pid") baseline_cpu0=$(cpu_ticks "$baseline_pid")
game_wake0=$(wakeups "$game_pid") baseline_wake0=$(wakeups "$baseline_pid")
sleep 10
game_cpu=$(($(cpu_ticks "$game_pid") - game_cpu0))
baseline_cpu=$(($(cpu_ticks "$baseline_pid") - baseline_cpu0))
game_wake=$(($(wakeups "$game_pid") - game_wake0))
baseline_wake=$(($(wakeups "$baseline_pid") - baseline_wake0))
timeout -s INT 5 strace -c -f -p "$game_pid" -o "$work/strace.game" 2>"$work/attached.game" &
game_strace=$!
timeout -s INT 5 strace -c -f -p "$baseline_pid" -o "$work/strace.baseline" 2>"$work/attached.baseline" &
baseline_strace=$!
started+=("$game_strace" "$baseline_strace")
wait "$game_strace" "$baseline_strace" || true
forget "$game_strace" "$baseline_strace"
syscalls() { # who: the count, and how many threads strace followed; an empty summary is none
    local threads
    threads=$(awk '/attached with [0-9]+ threads/ { n += $(NF - 1) } / attached$/ { n += 1 } END { print n + 0 }' \
        "$work/attached.$1")
    if [ "$threads" -eq 0 ]; then
        echo "n/a"
    else
        awk -v t="$threads" '$NF == "total" { n = $4 } END { printf "%d (%d thr)", n, t }' "$work/strace.$1"
    fi
}
game_calls=$(syscalls game)
baseline_calls=$(syscalls baseline)
stop_app "$game_pid" "$game_timer"
stop_app "$baseline_pid" "$baseline_timer"

# The offscreen platform's own screen is 800 x 600, where the game is shown scaled down: each run
# names the screen it assumes.
offscreen_screen() { # width height
    local config="$work/screen-$1x$2.json"
    printf '{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": %d, "height": %d } ] }\n' \
        "$1" "$2" >"$config"
    echo "offscreen:configfile=$config"
}
large_screen=$(offscreen_screen 3840 2160)

# Per event: medians of the clock, then instructions counted by callgrind over the events alone.
echo "events: medians, then instruction counts under callgrind..." >&2
events_table=$(QT_QPA_PLATFORM=$large_screen "$build/bench/bench_events")
event_lines=""
while IFS= read -r row; do
    name=$(cut -c1-24 <<<"$row" | sed 's/ *$//')
    microseconds=$(cut -c25- <<<"$row" | awk '{ print $1 }')
    callgrind_runs=50
    QT_QPA_PLATFORM=$large_screen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$work/callgrind.out" "$build/bench/bench_events" --case "$name" \
        --runs $callgrind_runs >/dev/null 2>&1
    instructions=$(awk '$1 == "totals:" { print $2 }' "$work/callgrind.out")
    event_lines+=$(printf '  %-26s %10s us %14s Ir' "$name" "$microseconds" \
        "$(awk -v t="$instructions" -v n=$callgrind_runs 'BEGIN { printf "%.0f", t / n }')")$'\n'
done < <(tail -n +2 <<<"$events_table")

# Allocations per handler after a warm-up game, on the virtual X screen as a player's game runs:
# the game's own must be none; the toolkit's internal ones and a whole repaint's are reported.
echo "allocations per event..." >&2
allocations_table=$(DISPLAY=$x_display QT_QPA_PLATFORM=xcb "$build/bench/bench_events" --allocations || true)

echo "memory under play: $events events..." >&2
memory_table=$(QT_QPA_PLATFORM=$large_screen "$memory_build/bench/bench_memory" --events "$events")

# On a 1280 x 720 screen the game is shown scaled down: a new game also scales what it draws, and a
# repaint copies the scaled picture. (The other cases press at designed positions, which the scaled
# view maps elsewhere.)
echo "events on a 1280 x 720 screen..." >&2
small_screen=$(offscreen_screen 1280 720)
scaled_table=$(for name in "new game (FLEET)" "repaint picture"; do
    QT_QPA_PLATFORM=$small_screen "$build/bench/bench_events" --case "$name" | tail -n +2
done)

{
    echo
    echo "Tidewar benchmarks ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)); game / baseline"
    startup_table
    printf '%-34s %12s %12s %8s\n' "start-up instructions (callgrind)" "$game_startup_ir" "$baseline_startup_ir" \
        "$(ratio "$game_startup_ir" "$baseline_startup_ir")"
    printf '%-34s %12s %12s\n' "idle CPU over 10 s, ticks" "$game_cpu" "$baseline_cpu"
    printf '%-34s %12s %12s\n' "idle wake-ups over 10 s" "$game_wake" "$baseline_wake"
    printf '%-34s %12s %12s\n' "idle system calls over 5 s" "$game_calls" "$baseline_calls"
    echo "  (idle at 100 %; a tick is 1/$(getconf CLK_TCK) s)"
    echo
    echo "Per event (median of the clock; instructions per event under callgrind)"
    printf '%s' "$event_lines"
    echo
    echo "Per event on a 1280 x 720 screen, the game shown scaled down (median of the clock)"
    awk '{ printf "  %-26s %10s us\n", substr($0, 1, 24), $(NF - 1) }' <<<"$scaled_table"
    echo
    sed 's/^/  /' <<<"$allocations_table"
    echo
    echo "Memory under play (bench_memory: heap in use = mallinfo2 uordblks + hblkhd; results = times the"
    echo "result window was shown)"
    sed 's/^/  /' <<<"$memory_table"
    awk 'NR > 1 { n[NR] = $1; heap[NR] = $2; rss[NR] = $3 } END {
        for (from = 2; from <= 4 && from < NR; from += 2)
            printf "  from %d to %d events: heap %+d B, VmRSS %+d kB\n", n[from], n[NR], heap[NR] - heap[from],
                rss[NR] - rss[from] }' <<<"$memory_table"
    echo
    echo "Hardening of $game"
    sed 's/^/  /' <<<"$hardening"
}
