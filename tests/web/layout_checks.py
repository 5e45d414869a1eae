"""The phone layouts in the browser: on a page held upright (412x915) and one held sideways
(800x360), touch only, taps by name walk from the privacy notice through the name card, the main
menu and the garage to level selection and day level 1. On every screen the game's tap targets
(the game hands them over as CSS rectangles when the page sets Module.parkbayWantTapTargets)
must be at least 44x44 CSS pixels and inside the page; each screen is saved to test-shots/."""

import json
import os
import tempfile
import time

MIN_TARGET = 44.0
SIZES = [(412, 915, "portrait"), (800, 360, "landscape")]
# name of the screen, the targets tapped (by "Parent/Name") to leave it
WALK = [
    ("privacy", ["Card/AcceptButton"]),
    ("name", ["Card/InputName", "text:Web", "Card/EnterButton"]),
    ("menu", ["BottomButtons/LetsGoButton"]),
    ("garage", ["NextPreviousButtons/PlayButton"]),
    ("mode", ["ModePanel/LevelsModeButton"]),
    ("day-or-night", ["DayNightPanel/DayModeButton"]),
    ("levels", ["LevelsParent/Level1"]),
    ("driving", ["HintCanvas/ControlsHint"]),  # a new player's controls card first
    ("driving-hud", []),
]


def targets(browser, timeout=20):
    browser.evaluate("Module.parkbayTapTargets = undefined; Module.parkbayWantTapTargets = true")
    raw = browser.wait_for("Module.parkbayTapTargets", timeout)
    return json.loads(raw) if raw else None


def faults(found, width, height):
    out = []
    for t in found:
        if t["w"] < MIN_TARGET - 0.05 or t["h"] < MIN_TARGET - 0.05:
            out.append(f"{t['name']} takes taps over only {t['w']:.0f}x{t['h']:.0f} px")
        if t["x"] < -0.5 or t["y"] < -0.5 or t["x"] + t["w"] > width + 0.5 or \
                t["y"] + t["h"] > height + 0.5:
            out.append(f"{t['name']} reaches off the page")
    return out


def tap_named(browser, found, name):
    target = next((t for t in found if t["name"] == name), None)
    if target is None:
        return False
    x, y = target["x"] + target["w"] / 2, target["y"] + target["h"] / 2
    browser.touch("touchStart", [(x, y, 1)])
    time.sleep(0.3)
    browser.touch("touchEnd", [])
    time.sleep(1.5)
    return True


def walk(browser, width, height, label, shots, check):
    for screen, taps in WALK:
        time.sleep(1.5)
        found = targets(browser)
        if not check(found is not None, f"{label}, {screen}: the game lists its tap targets"):
            return
        bad = faults(found, width, height)
        check(not bad, f"{label}, {screen}: {len(found)} tap targets of at least 44x44 CSS px "
                       f"inside the page" + (f" ({'; '.join(bad[:4])})" if bad else ""))
        with open(os.path.join(shots, f"web-{label}-{screen}.png"), "wb") as f:
            f.write(browser.screenshot())
        for name in taps:
            if name.startswith("text:"):
                browser.call("Input.insertText", session=True, text=name[5:])
                time.sleep(1.5)
                found = targets(browser)
                continue
            if not check(tap_named(browser, found, name), f"{label}, {screen}: {name} is there"):
                return
            found = close_ad(browser, width, height, label, shots, check) or found


def close_ad(browser, width, height, label, shots, check):
    """When a house ad came up, checks and saves it and closes it; returns the targets after."""
    found = targets(browser)
    if browser.evaluate("Module.parkbayScreen || ''") != "ad":
        return found
    deadline = time.monotonic() + 30
    while not any(t["name"] == "Card/Close" for t in found or []) and \
            time.monotonic() < deadline:
        time.sleep(1)
        found = targets(browser)
    bad = faults(found or [], width, height)
    check(found and not bad, f"{label}, the ad: its Close and Learn more take a thumb inside "
                             f"the page" + (f" ({'; '.join(bad[:4])})" if bad else ""))
    with open(os.path.join(shots, f"web-{label}-ad.png"), "wb") as f:
        f.write(browser.screenshot())
    tap_named(browser, found or [], "Card/Close")
    return targets(browser)


def run(url, shots, check, started_within, browser_class):
    """The hook main() calls: each page size in a fresh browser profile."""
    for width, height, label in SIZES:
        with tempfile.TemporaryDirectory() as profile, \
                browser_class(profile, width, height, mobile=True) as b:
            b.navigate(url)
            if not check(started_within(b, 60), f"{label}: the page starts at {width}x{height}"):
                continue
            walk(b, width, height, label, shots, check)
