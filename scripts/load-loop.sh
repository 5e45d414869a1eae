#!/bin/sh
# Loads day level 1 and goes back to the main menu N times in one process and prints the peak
# resident memory, to show that loading scenes leaks nothing: run it with 10 and with 100 and
# compare. Usage: scripts/load-loop.sh N [extra game flags, e.g. --window]
set -eu
n=${1:?usage: scripts/load-loop.sh N [flags]}
shift
bin=${PARKBAY_BIN:-build/parkbay}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
    echo "wait 2 frames"
    echo "click Canvas/PrivacyPolicyPanel/Card/AcceptButton"
    i=0
    while [ "$i" -lt "$n" ]; do
        echo "click Canvas/MainMenuBottomButtons/GarageButton"
        echo "click Canvas/MainMenuBottomButtons/NextPreviousButtons/PlayButton"
        echo "wait 2 frames"
        echo "click Canvas/ModePanel/LevelsModeButton"
        echo "click Canvas/DayNightPanel/DayModeButton"
        echo "click Canvas/LevelSelectionPanel/GridCard/Viewport/LevelsParent/Level1"
        echo "wait 5 frames"
        echo "click Canvas/GameplayButtons/PauseButton"
        echo "click Canvas/PausePanel/Card/HomeButton"
        echo "wait 2 frames"
        i=$((i + 1))
    done
} >"$dir/loop.txt"
/usr/bin/time -f "$n loads: %e s, peak RSS %M KB" "$bin" --profile "$dir/p.sqlite" \
    --script "$dir/loop.txt" "$@" >/dev/null
