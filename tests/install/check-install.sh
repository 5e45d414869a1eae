#!/bin/sh
# Installs the build into a scratch prefix and checks the layout a desktop expects: the binary,
# the content, a valid desktop entry and AppStream file, the icon at every size. Then runs the
# installed binary from an unrelated folder, as a player would, and checks that it found its
# content in the prefix rather than in the source tree.
# Usage: check-install.sh BUILD_DIR
set -eu
build=${1:?usage: check-install.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/parkbay lib/parkbay/libparkbay-window.so share/parkbay/levels.json share/parkbay/cars.json share/parkbay/shop.json \
    share/parkbay/fonts/DejaVuSans-Bold.ttf share/applications/parkbay.desktop \
    share/metainfo/org.parkbay.ParkBay.metainfo.xml \
    share/icons/hicolor/scalable/apps/parkbay.svg; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
done
for size in 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/parkbay.png
    [ -f "$png" ] || fail "the ${size}px icon is missing"
    head -c 8 "$png" | od -An -tx1 | grep -q "89 50 4e 47" || fail "the ${size}px icon is no PNG"
done
desktop-file-validate "$prefix/share/applications/parkbay.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.parkbay.ParkBay.metainfo.xml" \
    >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt" >&2; fail "the AppStream file does not validate"; }
grep -q "^Exec=parkbay$" "$prefix/share/applications/parkbay.desktop" ||
    fail "the desktop entry does not start parkbay from the path"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u PARKBAY_DATA "$prefix/bin/parkbay" --headless --frames 3 --profile "$work/p.sqlite" \
    --log "$work/game.log" >/dev/null 2>&1 || fail "the installed game did not run"
grep -q "data folder: $prefix/share/parkbay (installed prefix)" "$work/game.log" || {
    grep "data folder" "$work/game.log" >&2 || true
    fail "the installed game did not use its installed content"
}
# The installed game finds its window module: a run that asks for a window gets past it (to the
# display, which this check need not have).
env -u PARKBAY_DATA DISPLAY= "$prefix/bin/parkbay" --frames 1 --profile "$work/w.sqlite" \
    >/dev/null 2>"$work/window.txt" || true
if grep -q "cannot open the window module" "$work/window.txt"; then
    cat "$work/window.txt" >&2
    fail "the installed game did not find its window module"
fi
echo "install check: layout, desktop entry, AppStream file, icons and installed run are fine"
