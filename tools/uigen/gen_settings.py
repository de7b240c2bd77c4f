"""Writes the settings panel (content/prefab/ui/settingsPanel.json) and the gear icon it is opened
with, in the look of the screens' other cards: a gold-rimmed card, pill rows, round buttons.

    python3 tools/uigen/gen_settings.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uikit"))
from uikit import OUT, GOLD, DEEP, DEEPER, TITLE, BODY, GREEN, SLATE, BACKDROP, FILL, node, rect, text  # noqa: E402
from gen_menus import pill_button, round_button, card, gear_icon  # noqa: E402,F401

RED = "#C8463C"
ROW_W = 820


def minus_icon(size=44):
    return [node("Bar", rect((0, 0), (size, size * 0.22)), "#FFFFFF", "builtin/pill")]


def plus_icon(size=44):
    return minus_icon(size) + [node("Bar2", rect((0, 0), (size * 0.22, size)), "#FFFFFF", "builtin/pill")]


def cross_icon(size=50):
    return [node("A", rect((0, 0), (size, size * 0.2)), "#FFFFFF", "builtin/pill", rotation=[0, 0, 45]),
            node("B", rect((0, 0), (size, size * 0.2)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -45])]


def row(name, y, label, children, height=130):
    kids = [text(name + "Label", rect((40, 0), (500, 80), anchor=(0, 0.5), pivot=(0, 0.5)), label, 40, BODY,
                 bold=True, align="middleLeft")] + children
    return node(name + "Row", rect((0, y), (ROW_W, height), anchor=(0.5, 1)), DEEPER, "builtin/pill", kids)


def volume_row(key, y, label):
    """A stepped slider: minus, a track with its fill, plus, and the value."""
    fill = node(key + "Fill", rect((0, 0), (-8, -8), amin=(0, 0), amax=(1, 1)), GREEN, "builtin/pill")
    fill["image"].update({"type": "filled", "fillMethod": "horizontal", "fillOrigin": 0, "fillAmount": 1})
    track = node(key + "Track", rect((30, 0), (230, 36)), "#0E1626", "builtin/pill", [fill])
    kids = [
        round_button(key + "Down", rect((-150, 0), (92, 92)), SLATE, minus_icon()),
        track,
        round_button(key + "Up", rect((210, 0), (92, 92)), SLATE, plus_icon()),
        text(key + "Value", rect((-22, 0), (118, 60), anchor=(1, 0.5), pivot=(1, 0.5)), "100%", 36, TITLE,
             bold=True, align="middleRight"),
    ]
    return row(key, y, label, kids)


def switch(name):
    """An on/off pill switch: green with its knob at the right when on, slate with it at the left when off."""
    kids = [node("Track", FILL, SLATE, "builtin/pill"),
            node("Checkmark", FILL, GREEN, "builtin/pill"),
            # Moved to the right end when on by the panel (the toggle only shows its checkmark).
            node("Knob", rect((-40, 0), (64, 64)), "#FFFFFF", "builtin/circle")]
    n = node(name, rect((-150, 0), (160, 80), anchor=(1, 0.5)), None, None, kids)
    n["image"] = {"color": "#00000001", "sprite": "builtin/pill"}
    n["toggle"] = {"isOn": False, "checkmark": "Checkmark"}
    n["components"] = ["ButtonSound"]
    return n


def switch_row(key, y, label, note=None):
    kids = [switch(key)]
    if note:
        kids.append(text(key + "Note", rect((40, -34), (480, 40), anchor=(0, 0.5), pivot=(0, 0.5)), note, 26,
                         "#9FB2CF", align="middleLeft"))
        kids[0]["rect"]["anchoredPosition"] = [-150, 0]
    r = row(key, y, label, kids)
    if note:
        r["children"][0]["rect"]["anchoredPosition"] = [40, 16]
    return r


def settings_panel():
    step = 150
    y0 = -265
    rows = [
        volume_row("Music", y0, "Music"),
        volume_row("Effects", y0 - step, "Effects"),
        switch_row("Fullscreen", y0 - 2 * step, "Full screen"),
        switch_row("ReducedMotion", y0 - 3 * step, "Reduced motion", "Shorter slow motion after a shot"),
        switch_row("ColourSafe", y0 - 4 * step, "Colour-safe targets", "Shapes on the bonus colours"),
        switch_row("AimAssist", y0 - 5 * step, "Aim assist", "Less sway; no medals while on"),
    ]
    h = 330 + len(rows) * step + 140
    inner = [
        text("Title", rect((0, -50), (-80, 100), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Settings", 70, TITLE,
             bold=True),
        node("Divider", rect((0, -170), (-140, 6), amin=(0, 1), amax=(1, 1)), GOLD + "80", "builtin/pill"),
    ] + rows + [
        pill_button("ok", rect((0, 50), (420, 130), anchor=(0.5, 0), pivot=(0.5, 0)), "Done", GREEN, 56),
    ]
    bg = card("bg", rect((0, 60), (960, h)), inner)
    bg["children"].append(round_button("close", rect((-10, -10), (110, 110), anchor=(1, 1), pivot=(1, 1)), RED,
                                       cross_icon()))
    names = ["bg", "ok", "close", "Fullscreen", "ReducedMotion", "ColourSafe", "AimAssist"]
    for key in ("Music", "Effects"):
        names += [key + "Down", key + "Up", key + "Fill", key + "Value"]
    refs = {k: {"node": k} for k in names}
    return node("settingsPanel", FILL, BACKDROP, None, [bg], raycast=True,
                components=[{"type": "SettingsPanel", "settings": refs}])


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("settingsPanel", settings_panel())


if __name__ == "__main__":
    main()
