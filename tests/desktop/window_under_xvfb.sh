#!/bin/sh
# The desktop program in a virtual display: the deal, a dragged card, a screenshot, judged.
# Usage: window_under_xvfb.sh VELMORA PNG_CHECK SOURCE_DIR WORK_DIR
# Exits 77 (skipped) without xvfb-run.
set -u
velmora=$1
check=$2
source=$3
work=$4

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$source/lsan.supp:print_suppressions=0"

# $1 name, then extra environment settings for the run.
play() {
    name=$1
    shift
    env "$@" xvfb-run -a -s "-screen 0 1280x1280x24" "$velmora" --size 720x1280 --store "$work/$name-store.json" \
        --script "$source/drag-a-card.txt" --screenshot "$work/$name.png" >"$work/$name-answers.txt" 2>"$work/$name-log.txt"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "$name: velmora exited with $status"
        cat "$work/$name-log.txt"
        exit 1
    fi
    if ! grep -q '"moves":1,' "$work/$name-answers.txt"; then
        echo "$name: the dragged card made no move"
        cat "$work/$name-answers.txt"
        exit 1
    fi
    echo "$name: $(head -n 1 "$work/$name-log.txt")"
    "$check" "$work/$name.png" 720 1280 || exit 1
}

# SDL's software renderer, with nothing of the system's OpenGL loaded: every leak counts.
play software SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# The renderer SDL picks by itself (OpenGL here). The OpenGL driver is unloaded before the leak
# check runs, so its own leaks can't be told from ours: memory errors are still checked.
play default "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# On a machine with no graphics device OpenGL could only run on the processor: the program
# opens none to find that out (loading Mesa's rasteriser to throw it away took some 70 MB).
if ! ls /dev/dri/renderD* /dev/nvidia0 >/dev/null 2>&1; then
    play nodevice LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loads"
    for loads in "$work"/loads.*; do
        grep -q "needed by $velmora" "$loads" || continue
        if grep -q "file=libGL" "$loads"; then
            echo "nodevice: OpenGL was loaded with no graphics device to run it:"
            grep "file=libGL" "$loads"
            exit 1
        fi
        echo "nodevice: no OpenGL loaded"
    done
fi

# Without a display the program says how to run it instead.
if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$velmora" --script "$source/drag-a-card.txt" \
    >"$work/nodisplay.txt" 2>&1; then
    echo "velmora ran without a display"
    exit 1
fi
if ! grep -q "no display available.*xvfb-run velmora or velmora-headless" "$work/nodisplay.txt"; then
    echo "velmora did not explain the missing display:"
    cat "$work/nodisplay.txt"
    exit 1
fi
echo "no display: $(cat "$work/nodisplay.txt")"
