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

# play NAME SCRIPT WIDTH HEIGHT [SETTINGS...]: one scripted run in a virtual display (or, while
# display=none, with none at all), its dragged card and its screenshot judged. The settings are
# env's (NAME=VALUE, or -u NAME to unset), without blanks.
display=xvfb
play() {
    name=$1
    script=$2
    width=$3
    height=$4
    shift 4
    settings="$*"
    set -- --size 720x1280 --store "$work/$name-store.json" --script "$source/$script" \
        --screenshot "$work/$name.png"
    # shellcheck disable=SC2086
    if [ "$display" = xvfb ]; then
        env $settings xvfb-run -a -s "-screen 0 1280x1280x24" "$velmora" "$@" >"$work/$name-answers.txt" \
            2>"$work/$name-log.txt"
    else
        env $settings "$velmora" "$@" >"$work/$name-answers.txt" 2>"$work/$name-log.txt"
    fi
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
    "$check" "$work/$name.png" "$width" "$height" || exit 1
}

# SDL's software renderer, with nothing of the system's OpenGL loaded: every leak counts.
play software drag-a-card.txt 720 1280 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# The renderer SDL picks by itself (OpenGL here). The OpenGL driver is unloaded before the leak
# check runs, so its own leaks can't be told from ours: memory errors are still checked.
play default drag-a-card.txt 720 1280 "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# On a machine with no graphics device OpenGL could only run on the processor: the program
# opens none to find that out (loading Mesa's rasteriser to throw it away took some 70 MB).
if ! ls /dev/dri/renderD* /dev/nvidia0 >/dev/null 2>&1; then
    play nodevice drag-a-card.txt 720 1280 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loads"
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

# Without a display the program says how to run it instead, whether SDL was told to use the
# display's driver or left to fall back on a driver that shows nothing.
for driver in x11 fallback; do
    if [ "$driver" = x11 ]; then videodriver="SDL_VIDEODRIVER=x11"; else videodriver="-u SDL_VIDEODRIVER"; fi
    # shellcheck disable=SC2086
    if env -u DISPLAY -u WAYLAND_DISPLAY $videodriver "$velmora" --script "$source/drag-a-card.txt" \
        >"$work/nodisplay-$driver.txt" 2>&1; then
        echo "no display ($driver): velmora ran without one"
        exit 1
    fi
    if ! grep -q "no display available.*xvfb-run velmora or velmora-headless" "$work/nodisplay-$driver.txt"; then
        echo "no display ($driver): velmora did not explain the missing display:"
        cat "$work/nodisplay-$driver.txt"
        exit 1
    fi
    echo "no display ($driver): $(cat "$work/nodisplay-$driver.txt")"
done
# Asked for by name, the offscreen driver plays the script with no display at all. It loads the
# system's EGL for its window, whose leaks can't be told from ours: memory errors are still checked.
display=none
play offscreen drag-a-card.txt 720 1280 -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
    SDL_RENDER_DRIVER=software "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
display=xvfb

# The window's shape is the orientation: a script's wider-than-tall screen lays out the landscape table.
play landscape landscape-by-size.txt 1280 720 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
if ! grep -q '"Orient":1' "$work/landscape-answers.txt"; then
    echo "landscape: the table stayed in portrait on a landscape screen"
    exit 1
fi

# The desktop takes its orientation from the window's shape and refuses to be told otherwise.
if "$velmora" --device landscape-left >"$work/device.txt" 2>&1 ||
    ! grep -q "option --device is not used" "$work/device.txt" || ! grep -q "^usage: velmora" "$work/device.txt"; then
    echo "velmora --device was not refused with its usage line:"
    cat "$work/device.txt"
    exit 1
fi
