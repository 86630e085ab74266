#!/usr/bin/env bash
# Every figure of the speed table (README, docs/performance.md), measured one way: each is the
# median of PAIRS runs of the game alternated with runs of its floor (the same job done as
# plainly as possible on the same path), printed with the spread (least–most) of both sides, the
# ratio of the medians with the spread of the pairs' own ratios, the goal, and the machine's load
# (uptime's one-minute average, before and after, and the core count). A figure without a floor
# is the median of PAIRS runs with its spread.
#
# Usage: bash bench/report.sh [PART...]   (default: every part; each takes a few minutes at most)
#   driver   the engine's frame, a whole game, a kept game's restore, 200 whole won games
#   frame    a full frame at 540x960, 1080x1920 and 1440x3200 against the floor's; one card moving;
#            turns of the phone; a second at rest
#   start    cold start and its peak memory against the floor program, at 540x960 and 1080x1920
#   live     a live window under Xvfb: a slow drag against the floor's frame, peak memory after
#            40 turns
#   games    peak memory after 50 whole won games in the window against after one
#   rest     the interactive table at rest over 20 s (each run takes 30 s)
#   page     the browser page at rest over 20 s against the plain page (tests/web/rest-floor.html),
#            alternated fresh pages in the system's chromium (SITE=DIR, default build/web/site,
#            built first when missing; each pair takes about a minute)
#   solver   the solver on classic deals 1..32000 against Debian's freecell-solver, in all and on the
#            deals it needs more than 2,000 positions for
# PAIRS=N (default 5) runs of each side; BUILD=DIR (default build/release, built first).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
pairs=${PAIRS:-5}
parts=${*:-driver frame start live games rest page solver}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

if [ -z "${BUILD:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${JOBS:-6}" >/dev/null
fi

load() { awk '{print $1}' /proc/loadavg; }
cores=$(nproc)
echo "velmora speed report: $(date -u '+%Y-%m-%d %H:%M UTC'), tree $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo '+changes'), $cores cores, load $(load), $pairs pairs"

# "median least most" of the numbers in a file, one a line.
spread() { sort -g "$1" | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'; }
# A number as the table quotes it: three figures, whole above a hundred.
fmt() { awk -v v="$1" 'BEGIN {a = v < 0 ? -v : v; if (a >= 100) printf "%.0f", v; else if (a >= 10) printf "%.1f", v; else printf "%.3g", v}'; }

# figure WHAT UNIT GOAL FILE LOAD_BEFORE: the median of a figure without a floor.
figure() {
    read -r m lo hi < <(spread "$4")
    printf '%-52s %s %s (%s–%s)   goal %s   load %s–%s\n' "$1" "$(fmt "$m")" "$2" "$(fmt "$lo")" "$(fmt "$hi")" \
        "$3" "$5" "$(load)"
}

# compare WHAT UNIT GOAL GAME_FILE FLOOR_FILE LOAD_BEFORE [AGAINST]: the game against its floor
# (or what AGAINST names), pair by pair.
compare() {
    read -r gm glo ghi < <(spread "$4")
    read -r fm flo fhi < <(spread "$5")
    paste "$4" "$5" | awk '$2 > 0 {print $1 / $2}' >"$work/ratios"
    read -r _ rlo rhi < <(spread "$work/ratios")
    printf '%-52s %s %s (%s–%s) vs %s %s (%s–%s): %.2f× (pairs %.2f–%.2f)   goal %s   load %s–%s\n' \
        "$1" "$(fmt "$gm")" "$2" "$(fmt "$glo")" "$(fmt "$ghi")" "${7:-floor}" "$(fmt "$fm")" "$(fmt "$flo")" "$(fmt "$fhi")" \
        "$(awk -v g="$gm" -v f="$fm" 'BEGIN {print (f > 0 ? g / f : 0)}')" "$rlo" "$rhi" "$3" "$6" "$(load)"
}

# bench BINARY NAME COLUMN [ARGS...]: one benchmark alone in its own process; the value of its
# column (real_time, or a counter) from Google Benchmark's CSV.
bench() {
    local binary=$1 name=$2 column=$3
    shift 3
    local value
    value=$("$binary" "$@" --benchmark_filter="^$name(/.*)?\$" --benchmark_format=csv 2>/dev/null |
        awk -F, -v col="$column" 'NR == 1 {for (i = 1; i <= NF; i++) if ($i == col || $i == "\"" col "\"") at = i; next}
                                  $1 ~ /^"/ {print $at; exit}')
    # A benchmark that failed is a broken measure, not a figure.
    if [ -z "$value" ]; then
        echo "$name ($*) gave no $column: run it alone to see why" >&2
        return 1
    fi
    echo "$value"
}

part_driver() {
    local b=$build/bench/velmora_bench before
    rm -f "$work"/d_*
    before=$(load)
    for _ in $(seq "$pairs"); do
        bench "$b" BM_FrameOfTheDealtTable real_time >>"$work/d_frame"
        bench "$b" BM_WholeGameThroughTheDriver faster_than_play >>"$work/d_faster"
        bench "$b" BM_RestoreOfA300MoveGame real_time >>"$work/d_restore"
        bench "$b" BM_RestoreOfA300MoveGame kept_bytes >>"$work/d_kept"
        bench "$b" BM_TwoHundredGames growth_MB >>"$work/d_growth"
    done
    figure "engine frame of the dealt table, no drawing" µs "within 20 µs" "$work/d_frame" "$before"
    figure "a whole won game through the driver" "× faster than play" "at least 140×" "$work/d_faster" "$before"
    figure "restoring a kept game of 300 moves" ms "within 2 ms" "$work/d_restore" "$before"
    figure "room a kept game of 300 moves takes" bytes "at most 16384" "$work/d_kept" "$before"
    figure "200 whole won games, memory after against after the 1st" "MB more" "within 2 MB" "$work/d_growth" "$before"
}

part_frame() {
    local b=$build/bench/sdl/velmora_sdl_bench size before
    for size in 540x960 1080x1920 1440x3200; do
        rm -f "$work"/f_*
        before=$(load)
        for _ in $(seq "$pairs"); do
            bench "$b" BM_DrawFullFrame real_time --size "$size" --benchmark_min_time=0.3 >>"$work/f_game"
            bench "$b" BM_FloorFrame real_time --size "$size" --benchmark_min_time=0.3 >>"$work/f_floor"
            if [ "$size" = 1080x1920 ]; then
                bench "$b" BM_OneCardMovesDamageLimited real_time --size "$size" --benchmark_min_time=0.3 >>"$work/f_card"
            fi
        done
        compare "full frame of the dealt table at $size" µs "within 1.2×" "$work/f_game" "$work/f_floor" "$before"
        if [ "$size" = 1080x1920 ]; then
            compare "a frame in which one card moves, at $size" µs "within 0.3×" "$work/f_card" "$work/f_floor" "$before"
        fi
    done
    rm -f "$work"/t_*
    before=$(load)
    for _ in $(seq "$pairs"); do
        bench "$b" BM_TurnTheTable slowest_frame_ms >>"$work/t_slowest"
        bench "$b" BM_TurnTheTable frames_over_50ms >>"$work/t_over"
    done
    figure "turns at 1080x1920: slowest frame of 40 turns" ms "no frame over 50 ms" "$work/t_slowest" "$before"
    figure "turns at 1080x1920: frames over 50 ms" frames "none" "$work/t_over" "$before"
    before=$(load)
    bench "$b" BM_RestSecond shown_px_per_s >"$work/t_shown"
    bench "$b" BM_RestSecond clock_box_px >"$work/t_box"
    compare "a second at rest: pixels shown, against the clock's box" px "nothing outside the box (1.00×)" \
        "$work/t_shown" "$work/t_box" "$before" "the box"
}

# Inside one Xvfb server: the renderer the game draws with here, named for the floor program.
xvfb() { xvfb-run -a -s "-screen 0 1600x3300x24" bash -c "$1"; }
renderer_env() {
    printf 'quit\n' >"$work/quit.txt"
    local name
    name=$(xvfb "$build/src/app/velmora --size 540x960 --store $work/r.json --script $work/quit.txt 2>&1" |
        sed -n "s/.*drawing with SDL's \([a-z0-9]*\) renderer.*/\1/p" | head -1)
    if [ "$name" = software ]; then
        echo "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
    else
        echo "SDL_RENDER_DRIVER=${name:-software}"
    fi
}

part_start() {
    local floorEnv size before
    floorEnv=$(renderer_env)
    echo "(the game draws with: $floorEnv; the floor program is run on the same)"
    printf 'quit\n' >"$work/quit.txt"
    for size in 540x960 1080x1920; do
        "$build/bench/sdl/velmora_floor_layout" "$size" >"$work/layout-$size"
        cat >"$work/start.sh" <<INNER
set -eu
# timed FILE COMMAND...: appends the wall seconds (to the microsecond) and the peak memory in KB.
timed() {
    local into=\$1 start
    shift
    start=\$EPOCHREALTIME
    if ! /usr/bin/time -f "%M" -o $work/t "\$@" >/dev/null 2>&1; then
        echo "failed: \$*" >&2
        exit 1
    fi
    echo "\$(awk -v a="\$start" -v b="\$EPOCHREALTIME" 'BEGIN {print b - a}') \$(cat $work/t)" >>"\$into"
}
for _ in \$(seq $pairs); do
    rm -f $work/s.json
    timed $work/s_game $build/src/app/velmora --size $size --store $work/s.json --script $work/quit.txt
    timed $work/s_floor env $floorEnv $build/bench/sdl/velmora_floor $work/layout-$size
done
INNER
        rm -f "$work"/s_*
        before=$(load)
        xvfb "bash $work/start.sh"
        awk '{print $1}' "$work/s_game" >"$work/s_game_s"
        awk '{print $1}' "$work/s_floor" >"$work/s_floor_s"
        awk '{print $2 / 1024}' "$work/s_game" >"$work/s_game_mb"
        awk '{print $2 / 1024}' "$work/s_floor" >"$work/s_floor_mb"
        compare "cold start to the first frame at $size" s "within 1.3×" "$work/s_game_s" "$work/s_floor_s" "$before"
        compare "peak memory at start at $size" MB "within 2×" "$work/s_game_mb" "$work/s_floor_mb" "$before"
    done
}

part_live() {
    local floorEnv size=1080x1920 frames=1800 before
    floorEnv=$(renderer_env)
    "$build/bench/sdl/velmora_floor_layout" "$size" >"$work/layout"
    printf 'run 6\nquit\n' >"$work/dealt.txt"
    # Card 35 is the foot of a column; it crosses half the table in $frames steps.
    printf 'run 6\ndrag 35 col0 %d\nquit\n' "$frames" >"$work/drag.txt"
    {
        echo 'run 6'
        for _ in $(seq 20); do printf 'device landscape-left\nrun 1\ndevice portrait\nrun 1\n'; done
        echo quit
    } >"$work/turns.txt"
    cat >"$work/live.sh" <<INNER
set -eu
run() {
    rm -f $work/l.json
    if ! /usr/bin/time -f "%U %S %M" -o $work/t "\$@" >/dev/null 2>&1; then
        echo "failed: \$*" >&2
        exit 1
    fi
    awk '{print \$1 + \$2, \$3 / 1024}' $work/t
}
game() { run $build/src/app/velmora --size $size --store $work/l.json --script "\$1"; }
for _ in \$(seq $pairs); do
    floor0=\$(run env $floorEnv $build/bench/sdl/velmora_floor $work/layout 0)
    floorN=\$(run env $floorEnv $build/bench/sdl/velmora_floor $work/layout $frames)
    dealt=\$(game $work/dealt.txt)
    drag=\$(game $work/drag.txt)
    turns=\$(game $work/turns.txt)
    echo "\$floor0 \$floorN \$dealt \$drag \$turns" >>$work/l_runs
done
INNER
    rm -f "$work"/l_*
    before=$(load)
    xvfb "bash $work/live.sh"
    # Processor seconds of a whole run, less the same start without the frames, a frame.
    awk -v n="$frames" '{print ($3 - $1) / n * 1000}' "$work/l_runs" >"$work/l_floor"
    awk -v n="$frames" '{print ($7 - $5) / n * 1000}' "$work/l_runs" >"$work/l_drag"
    awk -v n="$frames" '{print ($7 - $5) / n * 60 * 100}' "$work/l_runs" >"$work/l_share"
    awk '{print $10}' "$work/l_runs" >"$work/l_turns"
    awk '{print $6}' "$work/l_runs" >"$work/l_dealt"
    compare "live window: a frame of a slow drag vs a full floor frame" "ms cpu" "within 0.3×" "$work/l_drag" "$work/l_floor" "$before"
    figure "live window: a slow drag at 60 frames a second" "% of a core" "within 35 %" "$work/l_share" "$before"
    compare "live window: peak memory after 40 turns vs the dealt table" MB "within 1.2×" "$work/l_turns" "$work/l_dealt" "$before" dealt
}

part_games() {
    local size=1080x1920 before
    "$build/bench/velmora_won_games" 50 --platform desktop --services local >"$work/all.txt"
    # The first game: its lines up to its win's New game and the next deal.
    awk '{print} /^press WinNewGameButton$/ {exit}' "$work/all.txt" >"$work/one.txt"
    printf 'run 6\nquit\n' >>"$work/one.txt"
    echo quit >>"$work/all.txt"
    cat >"$work/games.sh" <<INNER
set -eu
peak() {
    rm -f $work/g.json
    if ! /usr/bin/time -f "%M" -o $work/t $build/src/app/velmora --size $size --store $work/g.json --script "\$1" >/dev/null 2>&1; then
        echo "failed: the window's script \$1" >&2
        exit 1
    fi
    awk '{print \$1 / 1024}' $work/t
}
for _ in \$(seq $pairs); do
    peak $work/one.txt >>$work/g_one
    peak $work/all.txt >>$work/g_all
done
INNER
    rm -f "$work"/g_*
    before=$(load)
    xvfb "bash $work/games.sh"
    paste "$work/g_all" "$work/g_one" | awk '{print $1 - $2}' >"$work/g_more"
    compare "window: peak memory after 50 whole won games vs 1" MB "within 2 MB more" "$work/g_all" "$work/g_one" "$before" "one game"
    figure "window: 50 whole won games, MB more than after 1" MB "within 2 MB" "$work/g_more" "$before"
}

part_rest() {
    local size=1080x1920 before
    cat >"$work/rest.sh" <<INNER
set -eu
for _ in \$(seq $pairs); do
    rm -f $work/rest.json
    $build/src/app/velmora --size $size --store $work/rest.json >/dev/null 2>&1 &
    pid=\$!
    sleep 10
    before=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
    sleep 20
    after=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
    kill \$pid
    wait \$pid || true
    awk -v t=\$((after - before)) -v hz=\$(getconf CLK_TCK) 'BEGIN {print t / hz / 20 * 100}' >>$work/r_share
done
INNER
    rm -f "$work"/r_*
    before=$(load)
    xvfb "bash $work/rest.sh"
    figure "the dealt table at rest at $size, over 20 s" "% of a core" "within 0.5 %" "$work/r_share" "$before"
}

part_page() {
    local site=${SITE:-build/web/site} before
    [ -d "$site" ] || bash scripts/web-build.sh >/dev/null
    bash scripts/setup.sh >/dev/null
    rm -f "$work"/p_*
    before=$(load)
    node bench/web/page-rest.mjs "$site" "$pairs" 20 3 >"$work/p_runs"
    awk '$1 == "game" {print $2}' "$work/p_runs" >"$work/p_game"
    awk '$1 == "floor" {print $2}' "$work/p_runs" >"$work/p_floor"
    awk '$1 == "game" {print $3}' "$work/p_runs" >"$work/p_frames"
    awk '$1 == "game" {print $5}' "$work/p_runs" >"$work/p_timers"
    compare "the page at rest over 20 s, main thread vs the plain page" "% busy" "within 1.3×" \
        "$work/p_game" "$work/p_floor" "$before" "plain page"
    figure "the page at rest: canvas frames drawn in 20 s" frames "one a clock second" "$work/p_frames" "$before"
    figure "the page at rest: timers run in 20 s (the plain page: 20)" timers "one a clock second" \
        "$work/p_timers" "$before"
}

part_solver() {
    local before
    bash bench/solver/setup-baseline.sh
    rm -f "$work"/v_*
    before=$(load)
    for _ in $(seq "$pairs"); do
        "$build/bench/solver/velmora_solver_bench" --classic 32000 --seeded 1000 \
            --baseline "freecell-solver-range-parallel-solve 1 32000 1 -l lg" >"$work/v_out"
        sed -n 's/^classic 1\.\.32000: solver alone \([0-9.]*\) s against the baseline.s \([0-9.]*\) s.*/\1 \2/p' \
            "$work/v_out" >>"$work/v_times"
        sed -n 's/^classic deals over 2000 positions: .*solver alone \([0-9.]*\) s against the baseline.s \([0-9.]*\) s.*/\1 \2/p' \
            "$work/v_out" >>"$work/v_hard"
        sed -n 's/^classic .*to a verdict: median \([0-9.]*\) ms, p99 \([0-9.]*\) ms.*/\1 \2/p' "$work/v_out" \
            | head -1 >>"$work/v_classic"
    done
    awk '{print $1}' "$work/v_times" >"$work/v_game"
    awk '{print $2}' "$work/v_times" >"$work/v_base"
    awk '{print $1}' "$work/v_classic" >"$work/v_median"
    awk '{print $2}' "$work/v_classic" >"$work/v_p99"
    compare "solver, classic 1..32000, whole pass vs the baseline" s "within 1.0×" "$work/v_game" "$work/v_base" "$before" baseline
    awk '{print $1}' "$work/v_hard" >"$work/v_hard_game"
    awk '{print $2}' "$work/v_hard" >"$work/v_hard_base"
    compare "solver, classic deals over 2,000 positions vs the baseline" s "within 1.0×" "$work/v_hard_game" \
        "$work/v_hard_base" "$before" baseline
    figure "solver, classic deals: median time to a verdict" ms "within 0.2 ms" "$work/v_median" "$before"
    figure "solver, classic deals: 99th percentile" ms "within 5 ms" "$work/v_p99" "$before"
}

for part in $parts; do
    case $part in
        driver | frame | start | live | games | rest | page | solver) "part_$part" ;;
        *)
            echo "unknown part: $part (driver frame start live games rest page solver)" >&2
            exit 2
            ;;
    esac
done
echo "done: $(date -u '+%H:%M UTC'), load $(load)"
