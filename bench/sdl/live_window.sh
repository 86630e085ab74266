#!/usr/bin/env bash
# The game in a live window under Xvfb against the floor program, whole-process processor time:
#  - a frame of a slow drag (one card moves), against a full frame of the floor;
#  - the share of one core a slow drag takes at 60 frames a second;
#  - the share of one core the dealt table takes at rest;
#  - peak memory after 40 turns of the phone against the dealt table's, and after 50 games
#    against one game's.
# Usage: bench/sdl/live_window.sh [BUILD_DIR] (default build/release); needs xvfb-run.
set -euo pipefail
build=${1:-build/release}
game=$build/src/app/velmora
floor=$build/bench/sdl/velmora_floor
size=1080x1920
frames=1800
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

printf 'run 6\nquit\n' >"$work/dealt.txt"
printf 'run 6\nframes %d\nquit\n' "$frames" >"$work/idle.txt"
# Card 35 is the foot of a column; it crosses half the table in $frames steps.
printf 'run 6\ndrag 35 col0 %d\nquit\n' "$frames" >"$work/drag.txt"
{
    echo 'run 6'
    for _ in $(seq 20); do printf 'device landscape-left\nrun 1\ndevice portrait\nrun 1\n'; done
    echo quit
} >"$work/turns.txt"
# From the second game on, a game starts under the game's own tip, which the player closes.
oneGame='tap 35\ntap 34\ntap 33\nrun 1\npress NewGameButton\nrun 0.5\npress ConfirmYesButton\nrun 6\npress AdvertCloseButton\nrun 1\n'
{ echo 'run 6'; printf "$oneGame"; echo quit; } >"$work/game1.txt"
{ echo 'run 6'; for _ in $(seq 50); do printf "$oneGame"; done; echo quit; } >"$work/game50.txt"

cat >"$work/measure.sh" <<INNER
set -eu
cpu() { /usr/bin/time -f "%U %S" -o "$work/t" "\$@" >/dev/null 2>&1; awk '{print \$1 + \$2}' "$work/t"; }
best() { # the least of three runs: other work on the machine only adds
    local least=""
    for _ in 1 2 3; do
        local v; v=\$(cpu "\$@")
        if [ -z "\$least" ] || awk "BEGIN{exit !(\$v < \$least)}"; then least=\$v; fi
    done
    echo "\$least"
}
echo "floor_0 \$(best env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 $floor $size 0)"
echo "floor_n \$(best env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 $floor $size $frames)"
echo "dealt \$(best $game --size $size --store $work/s.json --script $work/dealt.txt)"
echo "idle \$(best $game --size $size --store $work/s.json --script $work/idle.txt)"
echo "drag \$(best $game --size $size --store $work/s.json --script $work/drag.txt)"
# Each from an empty store, so each deals the same first game. A script that fails is a broken
# measure, not a figure.
peak() { rm -f $work/p.json; if /usr/bin/time -f "%M" -o "$work/m" $game --size $size --store $work/p.json --script "\$1" >/dev/null 2>&1; then cat "$work/m"; else echo failed; fi; }
echo "peak_dealt \$(peak $work/dealt.txt)"
echo "peak_turns \$(peak $work/turns.txt)"
echo "peak_game1 \$(peak $work/game1.txt)"
echo "peak_game50 \$(peak $work/game50.txt)"
# At rest: the interactive game, dealt, left alone for 20 seconds.
$game --size $size --store $work/rest.json >/dev/null 2>&1 &
pid=\$!
sleep 10
ticks() { awk '{print \$14 + \$15}' /proc/\$pid/stat; }
before=\$(ticks)
sleep 20
after=\$(ticks)
kill \$pid
wait \$pid || true
echo "rest \$(( after - before )) \$(getconf CLK_TCK)"
INNER

xvfb-run -a -s "-screen 0 1200x2000x24" bash "$work/measure.sh" >"$work/figures"
awk -v frames="$frames" '
    { v[$1] = $2; if ($1 == "rest") { restTicks = $2; hz = $3 } }
    END {
        floorFrame = (v["floor_n"] - v["floor_0"]) / frames * 1000
        idleFrame = (v["idle"] - v["dealt"]) / frames * 1000
        dragFrame = (v["drag"] - v["dealt"]) / frames * 1000
        printf "floor full frame in the window:        %.2f ms of processor time\n", floorFrame
        printf "game frame at rest (nothing moves):    %.2f ms\n", idleFrame
        printf "game frame of a slow drag:             %.2f ms  (%.2f x the floor frame; goal 0.3 x)\n", dragFrame, dragFrame / floorFrame
        printf "slow drag at 60 frames a second:       %.0f %% of one core (goal 35 %%)\n", dragFrame * 60 / 10
        printf "at rest, interactive, over 20 s:       %.2f %% of one core (goal 0.5 %%)\n", restTicks / hz / 20 * 100
        for (run in v) if (v[run] == "failed") printf "the %s script failed: no figure from it\n", run
        printf "peak memory, dealt / after 40 turns:   %.0f / %.0f MB (%.2f x; goal 1.2 x)\n", v["peak_dealt"] / 1024, v["peak_turns"] / 1024, v["peak_turns"] / v["peak_dealt"]
        printf "peak memory, 1 game / 50 games:        %.1f / %.1f MB (%+.1f MB; goal within 2 MB)\n", v["peak_game1"] / 1024, v["peak_game50"] / 1024, (v["peak_game50"] - v["peak_game1"]) / 1024
    }' "$work/figures"
