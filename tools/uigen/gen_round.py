#!/usr/bin/env python3
"""Writes the templates of a round's screens: the HUD, its tip banners and the panels over a round
(win, lose, revive, earn, rating, pause, with the variants laid out round a native advertisement).

Run `python3 tools/uigen/gen_round.py` from the repository root after changing it; the JSON it
writes under content/prefab/ui/ is what the game loads. Everything is laid out on the 1080 x 1920
reference canvas in the game's one look: gold-framed deep-blue cards, pill buttons, icons drawn from
the renderer's built-in shapes (rounded, pill, circle, ring, star) turned and squeezed, no pictures.
"""
import json
import os
import sys

# Diameter of the draw-time ring around the sight (its band is a quarter of its radius).
SIGHT_RING = 84

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The UI kit every UI generator shares.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uikit"))
import gen_pvp  # noqa: E402  (the item bar is drawn once, for both HUDs)
import gen_menus  # noqa: E402  (the settings gear)
from uikit import OUT, GOLD, GOLD_DARK, DEEP, DEEPER, TITLE, BODY, GREEN, SLATE, BACKDROP, FILL, node, rect, text  # noqa: E402,F401


RED = "#D9534F"
STAR = "#FFD23F"
STAR_DIM = "#0E1626"
HUD_CARD = "#1A2438D0"


def inset(d):
    return rect((0, 0), (-d, -d), amin=(0, 0), amax=(1, 1))



def pill_button(name, r, label, color=GREEN, label_size=56, icon=None, active=True):
    label_color = "#4A3210" if color == GOLD else "#FFFFFF"
    kids = [node("Shine", rect((0, -8), (-30, -30), amin=(0, 0.5), amax=(1, 1)), "#FFFFFF22", "builtin/pill")]
    if icon:
        kids += icon
    kids.append(text("Label", FILL, label, label_size, label_color, bold=True))
    n = node(name, r, color, "builtin/pill", kids, raycast=True, button={}, components=["ButtonSound"])
    if not active:
        n["active"] = False
    return n


def round_button(name, r, face, icon):
    kids = [node("Face", inset(14), face, "builtin/circle")] + icon
    return node(name, r, GOLD, "builtin/circle", kids, raycast=True, button={}, components=["ButtonSound"])


def card(r, children, frame=GOLD, inner=DEEP):
    return node("bg", r, frame, "builtin/rounded", [node("Inner", inset(26), inner, "builtin/rounded", children)])


def title(txt, y=-44, size=70):
    return text("Title", rect((0, y), (-80, 100), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), txt, size, TITLE, bold=True)


def divider(y):
    return node("Divider", rect((0, y), (-140, 6), amin=(0, 1), amax=(1, 1)), "#E8BA6080", "builtin/pill")


# ---- icons -------------------------------------------------------------------------------------

def star(name, pos, size, lit=True, active=True):
    """A gold star on a dark slot; the slot shows where a star is still to be won."""
    n = node(name, rect(pos, (size, size)), STAR if lit else STAR_DIM, "builtin/star", [
        node("Shine", rect((-size * 0.08, size * 0.1), (size * 0.3, size * 0.3)), "#FFF6C8", "builtin/star")])
    if not active:
        n["active"] = False
    return n


def star_slot(name, pos, size, key):
    return node(name, rect(pos, (size, size)), STAR_DIM, "builtin/star", [star(key, (0, 0), size * 0.9)])


def tick(name, pos, size, color="#7CE07C", active=True):
    s = size
    return node(name, rect(pos, (s, s)), None, None, [
        node("Short", rect((-s * 0.2, -s * 0.06), (s * 0.42, s * 0.16)), color, "builtin/pill", rotation=[0, 0, -45]),
        node("Long", rect((s * 0.1, s * 0.04), (s * 0.7, s * 0.16)), color, "builtin/pill", rotation=[0, 0, 50]),
    ], active=active)


def cross(name, pos, size, color="#FFFFFF"):
    s = size
    return node(name, rect(pos, (s, s)), None, None, [
        node("A", rect((0, 0), (s, s * 0.2)), color, "builtin/pill", rotation=[0, 0, 45]),
        node("B", rect((0, 0), (s, s * 0.2)), color, "builtin/pill", rotation=[0, 0, -45]),
    ])


def coin(name, pos, size):
    return node(name, rect(pos, (size, size)), GOLD_DARK, "builtin/circle", [
        node("Face", inset(size * 0.18), "#F6CB5A", "builtin/circle"),
        node("Mark", rect((0, 0), (size * 0.18, size * 0.46)), GOLD_DARK, "builtin/pill"),
    ])


def arrow_icon(name, pos, length, angle=45, color="#F2E6CC", head="#C9D2DE", fletch=RED):
    """An arrow lying at `angle` degrees: shaft, head and fletching, all along its local x."""
    t = length * 0.09
    return node(name, rect(pos, (length, length * 0.3)), None, None, [
        node("Shaft", rect((0, 0), (length * 0.86, t)), color, "builtin/pill"),
        node("HeadUp", rect((length * 0.36, t * 0.75), (length * 0.22, t * 1.1)), head, "builtin/pill", rotation=[0, 0, -32]),
        node("HeadDown", rect((length * 0.36, -t * 0.75), (length * 0.22, t * 1.1)), head, "builtin/pill", rotation=[0, 0, 32]),
        node("FletchUp", rect((-length * 0.36, t * 1.0), (length * 0.2, t * 1.1)), fletch, "builtin/pill", rotation=[0, 0, 35]),
        node("FletchDown", rect((-length * 0.36, -t * 1.0), (length * 0.2, t * 1.1)), fletch, "builtin/pill", rotation=[0, 0, -35]),
    ], rotation=[0, 0, angle])


def target_icon(name, pos, size):
    rings = [("#FFFFFF", 1.0), ("#3A3A3A", 0.8), ("#3C8DDE", 0.6), ("#D9534F", 0.4), ("#FFD23F", 0.2)]
    kids = [node("Ring%d" % i, rect((0, 0), (size * f, size * f)), c, "builtin/circle") for i, (c, f) in enumerate(rings[1:])]
    return node(name, rect(pos, (size, size)), rings[0][0], "builtin/circle", kids)


def medal(name, pos, size, active=True):
    s = size
    return node(name, rect(pos, (s, s * 1.3)), None, None, [
        node("RibbonL", rect((-s * 0.18, s * 0.32), (s * 0.26, s * 0.62)), "#3C8DDE", "builtin/rounded", rotation=[0, 0, -18]),
        node("RibbonR", rect((s * 0.18, s * 0.32), (s * 0.26, s * 0.62)), RED, "builtin/rounded", rotation=[0, 0, 18]),
        node("Disc", rect((0, -s * 0.16), (s, s)), GOLD_DARK, "builtin/circle", [
            node("Face", inset(s * 0.16), "#F6CB5A", "builtin/circle"),
            node("Star", rect((0, 0), (s * 0.5, s * 0.5)), GOLD_DARK, "builtin/star")]),
    ], active=active)


def safe_marked(box, shape):
    """The colour-safe setting's shape on a gift box icon: red a circle, yellow a diamond, blue a bar."""
    dark, white = "#1A2438", "#FFFFFF"
    if shape == "circle":
        kids = [node("rim", rect((0, 0), (36, 36)), dark, "builtin/circle"),
                node("shape", rect((0, 0), (24, 24)), white, "builtin/circle")]
    elif shape == "diamond":
        kids = [node("rim", rect((0, 0), (32, 32)), dark, None, rotation=[0, 0, 45]),
                node("shape", rect((0, 0), (20, 20)), white, None, rotation=[0, 0, 45])]
    else:
        kids = [node("rim", rect((0, 0), (46, 18)), dark, "builtin/pill"),
                node("shape", rect((0, 0), (36, 9)), white, "builtin/pill")]
    box["children"].append(node("safeMark", rect((0, -4), (50, 50)), None, None, kids, active=False))
    box["components"] = [{"type": "ColourSafeMark", "settings": {"mark": {"node": "safeMark"}}}]
    return box


def gift_box(name, pos, size, color, key=None):
    s = size
    n = node(key or name, rect(pos, (s, s)), color, "builtin/rounded", [
        node("RibbonV", rect((0, 0), (s * 0.18, s)), "#FFE6A0", None),
        node("RibbonH", rect((0, s * 0.12), (s, s * 0.16)), "#FFE6A0", None),
        node("BowL", rect((-s * 0.16, s * 0.56), (s * 0.34, s * 0.2)), "#FFE6A0", "builtin/pill", rotation=[0, 0, 25]),
        node("BowR", rect((s * 0.16, s * 0.56), (s * 0.34, s * 0.2)), "#FFE6A0", "builtin/pill", rotation=[0, 0, -25]),
    ])
    return n


def pause_icon(size):
    return [node("BarL", rect((-size * 0.13, 0), (size * 0.14, size * 0.46)), "#FFFFFF", "builtin/pill"),
            node("BarR", rect((size * 0.13, 0), (size * 0.14, size * 0.46)), "#FFFFFF", "builtin/pill")]


def back_icon(size):
    s = size * 0.5
    return [node("Up", rect((-s * 0.1, s * 0.19), (s * 0.62, s * 0.2)), "#FFFFFF", "builtin/pill", rotation=[0, 0, 45]),
            node("Down", rect((-s * 0.1, -s * 0.19), (s * 0.62, s * 0.2)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -45])]


def wind_sign():
    """The wind card: three streaks, an arrow that the Wind component turns to the wind's way, the strength."""
    streaks = [node("Streak%d" % i, rect((-118, 22 - i * 22), (70 - i * 14, 10)), "#BFE3FF", "builtin/pill") for i in range(3)]
    arrow = node("wind", rect((-8, 0), (120, 60)), None, None, [
        node("Shaft", rect((-8, 0), (92, 16)), "#FFFFFF", "builtin/pill"),
        node("HeadUp", rect((30, 11), (46, 16)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -38]),
        node("HeadDown", rect((30, -11), (46, 16)), "#FFFFFF", "builtin/pill", rotation=[0, 0, 38]),
    ])
    num = text("num", rect((94, 0), (130, 80)), "0.0", 50, "#FFFFFF", bold=True)
    unit = text("Caption", rect((0, -52), (300, 40)), "WIND", 28, "#9FC8F0", bold=True)
    anim = {
        "default": "wind",
        "states": [{"name": "wind", "clip": "gust"}],
        "clips": [{"name": "gust", "length": 0.6, "curves": [
            {"path": "wind", "property": "localScale", "keys": [[0, 0.6, 0.6, 1], [0.25, 1.2, 1.2, 1], [0.6, 1, 1, 1]]},
            {"path": "", "property": "localScale", "keys": [[0, 1.08, 1.08, 1], [0.6, 1, 1, 1]]}]}],
    }
    return node("WindBg", rect((0, -214), (340, 150), anchor=(0.5, 1), pivot=(0.5, 1)), HUD_CARD, "builtin/rounded",
                streaks + [arrow, num, unit], animator=anim, active=False,
                components=[{"type": "Wind", "settings": {"wind": {"node": "wind"}, "num": {"node": "num"}}}])


# ---- the HUD -----------------------------------------------------------------------------------

def counter(name, x, icon, key, value, caption, width=200):
    """An icon on the left, the number beside it and its caption under the number."""
    icon["rect"]["anchoredPosition"] = [-width / 2 + 50, 0]
    tw = width - 100
    return node(name, rect((x, 0), (width, 130), anchor=(0, 0.5), pivot=(0, 0.5)), None, None, [
        icon,
        text(key, rect((50, 12), (tw, 70)), value, 56, "#FFFFFF", bold=True, align="middleLeft"),
        text("Caption", rect((50, -40), (tw, 36)), caption, 24, "#9FC8F0", bold=True, align="middleLeft"),
    ])


def game_panel():
    bar = node("Counters", rect((24, -24), (700, 150), anchor=(0, 1), pivot=(0, 1)), HUD_CARD, "builtin/rounded", [
        node("Rim", rect((0, 0), (-8, -8), amin=(0, 0), amax=(1, 1)), None, None),
        counter("Arrows", 14, arrow_icon("Icon", (54, 0), 96, 60), "ArrowTxt", "0", "ARROWS"),
        counter("Shots", 224, target_icon("Icon", (50, 0), 70), "ChanceTxt", "0", "SHOTS"),
        counter("Total", 434, star("Icon", (50, 4), 72), "BullTxt", "0/0", "SCORE", width=260),
        node("Sep1", rect((222, 0), (4, 96), anchor=(0, 0.5)), "#FFFFFF22", "builtin/pill"),
        node("Sep2", rect((432, 0), (4, 96), anchor=(0, 0.5)), "#FFFFFF22", "builtin/pill"),
    ])
    pause = round_button("pause", rect((-24, -30), (136, 136), anchor=(1, 1), pivot=(1, 1)), SLATE, pause_icon(136))
    back = round_button("back", rect((-180, -30), (136, 136), anchor=(1, 1), pivot=(1, 1)), SLATE, back_icon(136))
    warn = node("warn", rect((24, -190), (96, 96), anchor=(0, 1), pivot=(0, 1)), RED, "builtin/circle", [
        text("Mark", FILL, "!", 64, "#FFFFFF", bold=True)], active=False)
    buff = node("BuffPanel", rect((140, -190), (560, 96), anchor=(0, 1), pivot=(0, 1)), None, None, [
        dict(gen_pvp.buff_panel()["children"][0], rect=rect((0, 0), (270, 90), anchor=(0, 0.5), pivot=(0, 0.5))),
        dict(gen_pvp.buff_panel()["children"][1], rect=rect((290, 0), (270, 90), anchor=(0, 0.5), pivot=(0, 0.5))),
    ], active=False)
    # The item bar (wind item with its list of special arrows, perfect-aim item) as in the duel's HUD.
    items = [n for n in gen_pvp.item_bar(False) if n["name"] != "warn"]
    color_switch = node("ColorSwitch", rect((24, -196), (240, 110), anchor=(0, 1), pivot=(0, 1)), HUD_CARD, "builtin/rounded", [
        text("Caption", rect((60, 0), (140, 50)), "HIT", 36, "#FFFFFF", bold=True),
        safe_marked(gift_box("Red", (-56, -6), 70, "#E0463C"), "circle"),
        safe_marked(gift_box("Yellow", (-56, -6), 70, "#F2C230"), "diamond"),
        safe_marked(gift_box("Blue", (-56, -6), 70, "#3C8DDE"), "bar"),
        # The switch sits after the boxes it swaps, so their images stand when it is set up.
        node("Switch", rect((0, 0), (10, 10)), None, None, components=[{"type": "ColorSwitch", "settings": {
            "Red": {"node": "Red"}, "Yellow": {"node": "Yellow"}, "Blue": {"node": "Blue"}}}])],
        active=False)
    result = text("resultTxt", rect((0, 430), (900, 200)), "", 170, "#FFFFFF", bold=True)
    recyle = text("arrowRecyleTxt", rect((0, 300), (900, 90)), "", 62, "#9CF59C", bold=True)
    perfect = node("perfect", rect((0, 0), (230, 230)), "#FFFFFF", "builtin/star", [
        node("Core", rect((0, -6), (170, 170)), STAR, "builtin/star"),
        node("Ribbon", rect((0, -150), (520, 96)), RED, "builtin/pill", [
            text("Label", FILL, "BULL'S-EYE!", 56, "#FFFFFF", bold=True)]),
    ], active=False)
    increase = node("Increase", rect((-374, -230), (220, 100)), GREEN, "builtin/pill", [
        arrow_icon("Icon", (-46, 0), 80, 45, fletch="#FFFFFF"),
        text("IncreaseTxt", rect((42, 0), (110, 90)), "+1", 54, "#FFFFFF", bold=True)], active=False)
    decrease = node("Decrease", rect((-374, -230), (220, 100)), RED, "builtin/pill", [
        arrow_icon("Icon", (-46, 0), 80, 45, fletch="#FFFFFF"),
        text("Label", rect((42, 0), (110, 90)), "-1", 54, "#FFFFFF", bold=True)], active=False)
    # The draw-time ring hugs the sight's rim, thin, so that it leaves the target's rings in view.
    ring = node("timeCircle", rect((540, 960), (SIGHT_RING, SIGHT_RING), anchor=(0, 0)), "#0B132070", "builtin/ring", [
        {"name": "timeFill", "rect": inset(0), "image": {
            "color": "#4FF40E", "sprite": "builtin/ring", "type": "filled", "fillMethod": "radial360",
            "fillOrigin": 2, "clockwise": True, "raycast": False}}], active=False)
    quick = pill_button("QuickBtn", rect((-24, 40), (260, 120), anchor=(1, 0), pivot=(1, 0)), "Skip", SLATE, 52,
                        active=False)
    settings = {k: {"node": k} for k in [
        "pause", "ArrowTxt", "ChanceTxt", "BullTxt", "timeCircle", "timeFill", "perfect", "resultTxt",
        "arrowRecyleTxt", "WindBg", "BuffPanel", "Increase", "Decrease", "IncreaseTxt", "QuickBtn",
        "ColorSwitch", "warn", "back", "Item1", "Item2"]}
    settings["timeobj"] = {"node": "timeCircle"}
    return {"name": "gamePanel", "rect": FILL,
            "components": [{"type": "ViewGame", "settings": settings}, gen_pvp.item_bar_settings(False)],
            "children": [bar, warn, buff, color_switch, wind_sign(), result, recyle, increase, decrease, perfect, ring,
                         quick, back, pause] + items}


def tip_banner(name, icon_color, icon):
    return {"name": name, "rect": rect((0, 560), (900, 170)),
            "image": {"color": GOLD, "sprite": "builtin/pill", "raycast": False},
            "components": [{"type": "CompleteTip", "settings": {"showTxt": {"node": "showTxt"}}}],
            "children": [
                node("Inner", inset(14), DEEP, "builtin/pill", [
                    node("Badge", rect((70, 0), (92, 92), anchor=(0, 0.5)), icon_color, "builtin/circle", icon),
                    text("showTxt", rect((56, 0), (-210, -20), amin=(0, 0), amax=(1, 1)), "", 38, "#FFFFFF", bold=True)])]}


# ---- panels ------------------------------------------------------------------------------------

def panel(name, component, settings, card_node, native=False):
    s = {"bg": {"node": "bg"}}
    s.update(settings)
    if native:
        s["Native"] = True
    return {"name": name, "rect": FILL, "image": {"color": BACKDROP},
            "components": [{"type": component, "settings": s}], "children": [card_node]}


def task_rows(y0, step=104):
    rows = []
    for i in range(3):
        rows.append(node("Task%d" % (i + 1), rect((0, y0 - i * step), (-100, 88), amin=(0, 1), amax=(1, 1)), DEEPER,
                         "builtin/pill", [
                             node("Box", rect((56, 0), (62, 62), anchor=(0, 0.5)), "#0E1626", "builtin/rounded", [
                                 tick("gou%d" % (i + 1), (0, 0), 58, active=False)]),
                             text("task%d" % (i + 1), rect((60, 0), (-160, 0), amin=(0, 0), amax=(1, 1)), "", 36, BODY,
                                  align="middleLeft")]))
    return rows


def refs(*names):
    return {n: {"node": n} for n in names}


TASK_REFS = refs("task1", "task2", "task3", "gou1", "gou2", "gou3")


def win_panel(native):
    h = 1090 if not native else 1000
    top = h - 52
    stars = node("Stars", rect((0, -250), (700, 240), amin=(0.5, 1), amax=(0.5, 1)), None, None, [
        star_slot("Slot1", (-230, -30), 170, "star1"),
        star_slot("Slot3", (230, -30), 170, "star3"),
        star_slot("Slot2", (0, 10), 230, "star2"),
    ])
    score_row = node("ScoreRow", rect((0, -420), (-100, 100), amin=(0, 1), amax=(1, 1)), None, None, [
        # Room for a three-digit score and bonus inside the card.
        medal("metal", (-350, 0), 86, active=False),
        text("Score", rect((-110, 0), (380, 90)), "Score:0", 52, "#FFFFFF", bold=True),
        coin("CoinIcon", (100, 0), 58),
        text("Coin", rect((285, 0), (290, 90)), "Bonus:+0", 42, TITLE, bold=True, align="middleLeft"),
    ])
    normal = node("normal", FILL, None, None, [stars, score_row] + task_rows(-540 if not native else -520))
    sp = node("sp", FILL, None, None, [
        gift_box("Gift", (0, 90), 260, "#E0463C"),
        node("CoinRow", rect((0, -150), (640, 120)), DEEPER, "builtin/pill", [
            coin("CoinIcon", (-220, 0), 80),
            text("coinSp", rect((50, 0), (440, 100)), "Bonus:+0", 60, TITLE, bold=True)]),
    ], active=False)
    buttons = node("Buttons", rect((0, 56), (-80, 136), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), None, None, [
        pill_button("menu", rect((-290, 0), (250, 130)), "Map", SLATE, 50),
        pill_button("retry", rect((-10, 0), (270, 130)), "Retry", SLATE, 50),
        pill_button("Next", rect((270, 0), (270, 130)), "Next", GREEN, 54),
    ])
    kids = [title("STAGE CLEAR!", -40, 76), divider(-160), normal, sp, buttons]
    bg = card(rect((0, 100 if not native else 420), (960, h)), kids)
    s = refs("normal", "sp", "Score", "Coin", "coinSp", "star1", "star2", "star3", "metal", "Next", "retry", "menu")
    s.update(TASK_REFS)
    return panel("winPanel1" if native else "winPanel", "WinPanel", s, bg, native)


def lose_panel(native):
    art = node("Art", rect((0, 70), (300, 300)), None, None, [
        target_icon("Target", (0, 0), 250),
        arrow_icon("Missed", (150, 120), 200, -25),
        node("Badge", rect((96, -96), (104, 104)), RED, "builtin/circle", [cross("X", (0, 0), 56)])])
    kids = [title("OUT OF ARROWS", -40, 70), divider(-160), art,
            text("Message", rect((0, -190), (-120, 120), amin=(0, 0.5), amax=(1, 0.5)),
                 "The target held this time. Take a breath and try the stage again.", 42, BODY),
            node("Buttons", rect((0, 56), (-80, 136), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), None, None, [
                pill_button("menu", rect((-200, 0), (340, 130)), "Map", SLATE, 52),
                pill_button("retry", rect((200, 0), (340, 130)), "Retry", GREEN, 56)])]
    bg = card(rect((0, 100 if not native else 420), (940, 980)), kids)
    return panel("losePanel1" if native else "losePanel", "LosePanel", refs("retry", "menu"), bg, native)


def revive_panel():
    art = node("Art", rect((0, 120), (300, 260)), None, None, [
        node("Glow", rect((0, 0), (250, 250)), "#3C8DDE55", "builtin/circle"),
        arrow_icon("Arrow", (0, 0), 240, 45),
        node("Plus", rect((110, -90), (110, 110)), GREEN, "builtin/circle", [
            text("Label", FILL, "+1", 52, "#FFFFFF", bold=True)])])
    kids = [title("ONE MORE ARROW?", -40, 68), divider(-160), art,
            text("Offer", rect((0, -150), (-120, 150), amin=(0, 0.5), amax=(1, 0.5)),
                 "You still have shots left. Watch a short video to get one more arrow and finish the stage.", 42, BODY),
            node("Buttons", rect((0, 56), (-80, 136), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), None, None, [
                pill_button("no", rect((-215, 0), (340, 130)), "No, thanks", SLATE, 46),
                pill_button("video", rect((205, 0), (420, 130)), "Watch Video", GREEN, 48)])]
    bg = card(rect((0, 100), (940, 1040)), kids)
    return panel("revivePanel", "RevivePanel", refs("video", "no"), bg)


def earn_panel():
    art = node("Art", rect((0, 110), (300, 260)), None, None, [
        node("Glow", rect((0, 0), (260, 260)), "#5CB85C44", "builtin/circle"),
        arrow_icon("Arrow", (0, 0), 240, 45),
        node("Plus", rect((110, -90), (110, 110)), GREEN, "builtin/circle", [
            text("Label", FILL, "+1", 52, "#FFFFFF", bold=True)])])
    kids = [title("REWARD", -40, 72), divider(-160), art,
            text("Reward", rect((0, -150), (-120, 120), amin=(0, 0.5), amax=(1, 0.5)),
                 "Thanks for watching! One more arrow is in your quiver.", 44, BODY),
            pill_button("ok", rect((0, 56), (460, 136), anchor=(0.5, 0), pivot=(0.5, 0)), "Shoot!", GREEN, 58)]
    bg = card(rect((0, 100), (900, 960)), kids)
    return panel("earnPanel", "earnPanel", refs("ok"), bg)


def rate_panel():
    stars = node("Stars", rect((0, 130), (720, 150)), None, None,
                 [star("Star%d" % i, (-280 + i * 140, 0), 130) for i in range(5)])
    reward = node("RewardRow", rect((0, -40), (520, 110)), DEEPER, "builtin/pill", [
        coin("CoinIcon", (-160, 0), 76), text("Reward", rect((40, 0), (300, 100)), "+20", 62, TITLE, bold=True)])
    close = round_button("close", rect((-20, -20), (120, 120), anchor=(1, 1), pivot=(1, 1)), RED, [cross("X", (0, 0), 54)])
    inner_kids = [title("LIKE THE GAME?", -40, 66), divider(-160), stars, reward,
                  text("Ask", rect((0, -190), (-120, 120), amin=(0, 0.5), amax=(1, 0.5)),
                       "Rate the game in the store and 20 coins are yours.", 42, BODY),
                  pill_button("rate", rect((0, 56), (480, 136), anchor=(0.5, 0), pivot=(0.5, 0)), "Rate Now", GREEN, 58)]
    bg = card(rect((0, -25), (940, 1040)), inner_kids)
    bg["children"].append(close)
    return panel("ratePanel", "RatePanel", refs("rate", "close"), bg)


def pause_panel(native):
    normal = node("normal", FILL, None, None, [
        text("Heading", rect((0, -200), (-100, 60), amin=(0, 1), amax=(1, 1)), "TASKS", 40, "#9FC8F0", bold=True)]
        + task_rows(-290))
    counts = []
    for i, (key, color) in enumerate([("red", "#E0463C"), ("yellow", "#F2C230"), ("blue", "#3C8DDE")]):
        x = -260 + i * 260
        counts.append(gift_box(key.capitalize() + "Box", (x - 40, 0), 120, color))
        counts.append(text(key, rect((x + 70, 0), (130, 90)), "x0", 54, "#FFFFFF", bold=True, align="middleLeft"))
    sp = node("sp", FILL, None, None, [
        text("Heading", rect((0, -200), (-100, 60), amin=(0, 1), amax=(1, 1)), "GIFT BOXES HIT", 40, "#9FC8F0",
             bold=True),
        node("Counts", rect((0, -380), (820, 200), amin=(0.5, 1), amax=(0.5, 1)), DEEPER, "builtin/rounded", counts)],
        active=False)
    buttons = [
        pill_button("resume", rect((0, 210), (620, 140), anchor=(0.5, 0), pivot=(0.5, 0)), "Resume", GREEN, 60),
        pill_button("menu", rect((-170, 56), (300, 124), anchor=(0.5, 0), pivot=(0.5, 0)), "Map", SLATE, 50),
        pill_button("retry", rect((170, 56), (300, 124), anchor=(0.5, 0), pivot=(0.5, 0)), "Retry", SLATE, 50)]
    gear = round_button("settings", rect((-20, -20), (120, 120), anchor=(1, 1), pivot=(1, 1)), SLATE,
                        gen_menus.gear_icon(58))
    bg = card(rect((0, 100 if not native else 420), (940, 1000)),
              [title("PAUSED", -40, 78), divider(-160), normal, sp] + buttons)
    bg["children"].append(gear)
    s = refs("normal", "sp", "red", "yellow", "blue", "resume", "retry", "menu", "settings")
    s.update(TASK_REFS)
    return panel("pausePanel1" if native else "pausePanel", "PausePanel", s, bg, native)


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("gamePanel", game_panel())
    write("complete", tip_banner("complete", GREEN, [tick("Tick", (0, 0), 60, "#FFFFFF")]))
    write("tip", tip_banner("tip", "#3C8DDE", [text("Mark", FILL, "i", 60, "#FFFFFF", bold=True)]))
    write("winPanel", win_panel(False))
    write("winPanel1", win_panel(True))
    write("losePanel", lose_panel(False))
    write("losePanel1", lose_panel(True))
    write("revivePanel", revive_panel())
    write("earnPanel", earn_panel())
    write("ratePanel", rate_panel())
    write("pausePanel", pause_panel(False))
    write("pausePanel1", pause_panel(True))


if __name__ == "__main__":
    main()
