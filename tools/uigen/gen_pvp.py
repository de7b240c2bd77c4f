#!/usr/bin/env python3
"""Writes the templates of the PVP menu, the duel's result panel and the item tutorials' overlay.

Run `python3 tools/uigen/gen_pvp.py` from the repository root after changing it; the JSON it writes
under content/prefab/ui/ is what the game loads. Laid out on the 1080 x 1920 reference canvas in
the screens' shared look: gold-framed deep-blue cards, pill buttons, icons built from the
renderer's rounded, pill and disc shapes (no picture files).
"""
import json
import os
import sys

# The UI kit every UI generator shares.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uikit"))
from uikit import OUT, GOLD, GOLD_DARK, DEEP, DEEPER, TITLE, BODY, GREEN, SLATE, BACKDROP, FILL, node, rect, text  # noqa: E402,F401


RED = "#C8463C"
BLUE = "#3C78C8"



def pill_button(name, r, label, color=GREEN, label_size=60, icon=None, label_rect=None, **extra):
    """A pill with a bold label; an icon goes beside the label, which then needs `label_rect` so the
    two sit side by side instead of on top of one another."""
    label_color = "#4A3210" if color == GOLD else "#FFFFFF"
    kids = [node("Shine", rect((0, -8), (-30, -30), amin=(0, 0.5), amax=(1, 1)), "#FFFFFF22", "builtin/pill")]
    if icon:
        assert label_rect is not None, name + ": an icon needs a label_rect beside it"
        kids += icon
    kids.append(text("Label", label_rect or FILL, label, label_size, label_color, bold=True))
    n = node(name, r, color, "builtin/pill", kids, raycast=True, **extra)
    n["button"] = {}
    n["components"] = ["ButtonSound"]
    return n


def round_button(name, r, face, icon, **extra):
    kids = [node("Rim", FILL, GOLD, "builtin/pill"),
            node("Face", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), face, "builtin/pill")]
    kids += icon
    n = node(name, r, None, None, kids, **extra)
    n["image"] = {"color": "#00000001", "sprite": "builtin/pill"}
    n["button"] = {}
    n["components"] = ["ButtonSound"]
    return n


def card(name, r, children, frame=GOLD, inner=DEEP, **extra):
    return node(name, r, frame, "builtin/rounded", [
        node("Inner", rect((0, 0), (-24, -24), amin=(0, 0), amax=(1, 1)), inner, "builtin/rounded", children)],
        raycast=True, **extra)


def chevron(name, pos, size, left, color="#FFFFFF"):
    s = size
    sign = 1 if left else -1
    bar = (s * 0.62, s * 0.2)
    return node(name, rect(pos, (s, s)), None, None, [
        node("Up", rect((sign * s * 0.04, s * 0.19), bar), color, "builtin/pill", rotation=[0, 0, 45 * sign]),
        node("Down", rect((sign * s * 0.04, -s * 0.19), bar), color, "builtin/pill", rotation=[0, 0, -45 * sign]),
    ])


def coin(name, pos, size, **extra):
    return node(name, rect(pos, (size, size)), GOLD_DARK, "builtin/circle", [
        node("Face", rect((0, 0), (-size * 0.18, -size * 0.18), amin=(0, 0), amax=(1, 1)), "#F6CB5A", "builtin/circle"),
        node("Mark", rect((0, 0), (size * 0.18, size * 0.46)), GOLD_DARK, "builtin/pill"),
    ], **extra)


def coin_row(name, pos, label, value_name, value, width=560, **extra):
    """A dark pill with a caption, a coin and an amount."""
    return node(name, rect(pos, (width, 110)), DEEPER, "builtin/pill", [
        text("Caption", rect((40, 0), (260, 80), anchor=(0, 0.5), pivot=(0, 0.5)), label, 40, BODY, align="middleLeft"),
        coin("Coin", (-215, 0), 70, rect=rect((-215, 0), (70, 70), anchor=(1, 0.5))),
        text(value_name, rect((-40, 0), (130, 80), anchor=(1, 0.5), pivot=(1, 0.5)), value, 50, TITLE, bold=True,
             align="middleRight"),
    ], **extra)


def hero(name, female, pos, scale=1.0, shadow=False, **extra):
    """A bust: head, hair, shoulders in the hero's colours (or a dark silhouette)."""
    s = scale
    skin = "#F2C9A0"
    body = "#2F7F5F" if not female else "#8E4FA8"
    hair = "#5A3A22" if not female else "#2A1A12"
    if shadow:
        skin = body = hair = "#0E1626"
    kids = [
        node("Shoulders", rect((0, -95 * s), (250 * s, 150 * s)), body, "builtin/pill"),
        node("Collar", rect((0, -40 * s), (70 * s, 40 * s)), skin, "builtin/pill"),
    ]
    if female:
        kids.append(node("HairBack", rect((0, 5 * s), (170 * s, 200 * s)), hair, "builtin/pill"))
    kids += [
        node("Head", rect((0, 40 * s), (140 * s, 150 * s)), skin, "builtin/circle"),
        node("Hair", rect((0, 92 * s), (146 * s, 70 * s)), hair, "builtin/pill"),
    ]
    if not shadow:
        kids += [node("EyeL", rect((-26 * s, 40 * s), (16 * s, 20 * s)), "#2A2A2A", "builtin/circle"),
                 node("EyeR", rect((26 * s, 40 * s), (16 * s, 20 * s)), "#2A2A2A", "builtin/circle"),
                 node("Smile", rect((0, 5 * s), (44 * s, 10 * s)), "#B0644A", "builtin/pill")]
    return node(name, rect(pos, (260 * s, 300 * s)), None, None, kids, **extra)


def portrait(name, pos, hero_nodes, frame=GOLD):
    return node(name, rect(pos, (300, 300)), frame, "builtin/circle", [
        node("Back", rect((0, 0), (-16, -16), amin=(0, 0), amax=(1, 1)), "#3B5378", "builtin/circle", hero_nodes)])


def target_icon(name, pos, size):
    rings = [("#FFFFFF", 1.0), ("#2A2A2A", 0.8), ("#3C78C8", 0.6), ("#C8463C", 0.4), ("#FFD23F", 0.2)]
    return node(name, rect(pos, (size, size)), None, None,
                [node("r%d" % i, rect((0, 0), (size * f, size * f)), c, "builtin/circle") for i, (c, f) in enumerate(rings)])


def bubble(name, pos, txt_name, txt, tail_left=True, active=False):
    return node(name, rect(pos, (380, 130)), "#FFFFFF", "builtin/rounded", [
        node("Tail", rect((-110 if tail_left else 110, -62), (40, 40)), "#FFFFFF", None, rotation=[0, 0, 45]),
        text(txt_name, rect((0, 0), (-30, -10), amin=(0, 0), amax=(1, 1)), txt, 40, "#26344E", bold=True),
    ], active=active)


def back_button(name, pos):
    return round_button(name, rect(pos, (130, 130), anchor=(0, 1)), SLATE, [chevron("Chevron", (-4, 0), 64, True)])


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- the PVP menu ------------------------------------------------------------------------------

def pvp_panel():
    shop_icon = [coin("Coin", (-74, 0), 64)]
    top = node("TopBar", rect((0, 0), (0, 200), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), None, None, [
        back_button("BackBtn", (100, -100)),
        node("TitlePlate", rect((0, -100), (520, 120)), GOLD, "builtin/pill", [
            node("Inner", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), DEEP, "builtin/pill"),
            text("Title", FILL, "Duel Arena", 60, TITLE, bold=True)]),
        pill_button("ShopBtn", rect((-150, -100), (240, 110), anchor=(1, 1)), "Shop", GOLD, 46,
                    icon=shop_icon, label_rect=rect((36, 0), (130, 80))),
    ])
    return node("pvpPanel", FILL, None, None, [
        node("root", FILL),
        top,
    ], components=[{"type": "PvpPanel", "settings": {"root": {"node": "root"}, "BackBtn": {"node": "BackBtn"},
                                                   "ShopBtn": {"node": "ShopBtn"}}}])


def pvp_ready_panel():
    body = [
        text("Caption", rect((0, -60), (-80, 70), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Choose your arena", 44,
             BODY),
        text("Title", rect((0, -140), (-200, 110), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Village Green", 78,
             TITLE, bold=True),
        target_icon("Target", (0, 190), 300),
        node("Online", rect((0, 0), (560, 80)), DEEPER, "builtin/pill", [
            node("Dot", rect((44, 0), (30, 30), anchor=(0, 0.5)), "#5CDB5C", "builtin/circle"),
            text("online", rect((80, 0), (190, 70), anchor=(0, 0.5), pivot=(0, 0.5)), "123456", 40, "#FFFFFF", bold=True,
                 align="middleLeft"),
            text("Label", rect((280, 0), (260, 70), anchor=(0, 0.5), pivot=(0, 0.5)), "players online", 36, BODY,
                 align="middleLeft"),
        ]),
        coin_row("FeeRow", (0, -120), "Entry fee", "fee", "50"),
        coin_row("AwardRow", (0, -250), "Prize", "award", "100"),
        pill_button("PlayBtn", rect((0, 80), (560, 150), anchor=(0.5, 0), pivot=(0.5, 0)), "Play", GREEN, 66),
    ]
    stage = card("Stage", rect((0, -40), (820, 1180)), body)
    arrows = [
        round_button("LeftBtn", rect((-475, -40), (120, 120)), GOLD_DARK, [chevron("Chevron", (-4, 0), 56, True)]),
        round_button("RightBtn", rect((475, -40), (120, 120)), GOLD_DARK, [chevron("Chevron", (4, 0), 56, False)]),
    ]
    return node("pvpReadyPanel", FILL, None, None, [stage] + arrows, components=[{"type": "PvpReadyPanel", "settings": {
        "Title": {"node": "Title"}, "fee": {"node": "fee"}, "award": {"node": "award"}, "online": {"node": "online"},
        "LeftBtn": {"node": "LeftBtn"}, "RightBtn": {"node": "RightBtn"}, "PlayBtn": {"node": "PlayBtn"}}}])


def stake(name, value_name, pos):
    return node(name, rect(pos, (300, 90)), DEEPER, "builtin/pill", [
        coin("Coin", (-90, 0), 60),
        text(value_name, rect((40, 0), (170, 70)), "50", 46, TITLE, bold=True, align="middleLeft"),
    ], active=False)


def pvp_match_panel():
    you = [
        text("SelfName", rect((-210, 330), (360, 80)), "You", 56, TITLE, bold=True),
        portrait("SelfPortrait", (-210, 110), [hero("SelfNan", False, (0, -10)), hero("SelfNv", True, (0, -10), active=False)]),
        stake("SelfCoin", "SelfNum", (-210, -130)),
    ]
    them = [
        text("PlayerName", rect((210, 330), (360, 80)), "Waiting", 56, TITLE, bold=True),
        portrait("PlayerPortrait", (210, 110), [
            hero("SexShadow", False, (0, -10), shadow=True),
            hero("PlayerNan", False, (0, -10), active=False), hero("PlayerNv", True, (0, -10), active=False)], frame=RED),
        stake("PlayerCoin", "PlayerNum", (210, -130)),
    ]
    # The spinning ring, then two lines beside it: the caption and the seconds waited.
    search = node("Search", rect((0, -330), (700, 140)), None, None, [
        node("Ring", rect((-270, 0), (100, 100)), GOLD, "builtin/ring", [
            node("Dot", rect((0, 44), (26, 26)), "#FFFFFF", "builtin/circle")],
             animator={"default": "spin", "states": [{"name": "spin", "clip": "spin"}], "clips": [
                 {"name": "spin", "loop": True, "length": 1.2, "curves": [
                     {"path": "", "property": "localEulerAngles",
                      "keys": [[0, 0, 0, 0], [0.6, 0, 0, -180], [1.2, 0, 0, -360]]}]}]}),
        text("Label", rect((-190, 28), (480, 64), anchor=(0.5, 0.5), pivot=(0, 0.5)), "Finding an opponent", 40, BODY,
             align="middleLeft"),
        node("Clock", rect((-190, -34), (480, 60), pivot=(0, 0.5)), None, None, [
            text("time", rect((0, 0), (70, 60), anchor=(0, 0.5), pivot=(0, 0.5)), "0", 44, "#FFFFFF", bold=True,
                 align="middleRight"),
            text("Unit", rect((84, 0), (300, 60), anchor=(0, 0.5), pivot=(0, 0.5)), "s waited", 36, BODY,
                 align="middleLeft"),
        ]),
    ])
    # Between the two portraits' frames, not over them.
    vs = node("Vs", rect((0, 110), (124, 124)), GOLD, "builtin/circle", [
        node("Inner", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), RED, "builtin/circle"),
        text("Label", FILL, "VS", 52, "#FFFFFF", bold=True)], active=False)
    body = card("Card", rect((0, -40), (960, 1000)), [
        text("Title", rect((0, -50), (-80, 90), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Matching", 66, TITLE, bold=True),
        # Below the title: names, portraits, stakes and the search under one another.
        node("Stage", rect((0, -40), (0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)), None, None, you + them + [vs, search]),
    ])
    return node("pvpMatchPanel", FILL, None, None, [body], components=[{"type": "PvpMatchPanel", "settings": {
        k: {"node": k} for k in ["PlayerName", "SelfCoin", "PlayerCoin", "SelfNum", "PlayerNum", "SelfNan", "SelfNv",
                                 "PlayerNan", "PlayerNv", "SexShadow", "Search", "Vs", "time"]}}])


# ---- the duel's result -------------------------------------------------------------------------

def result_badge(name, label, color, pos, active):
    return node(name, rect(pos, (260, 90)), color, "builtin/pill", [
        text("Label", FILL, label, 50, "#FFFFFF", bold=True)], active=active)


def pvp_over_panel():
    you = [
        text("YouName", rect((-220, 300), (380, 80)), "You", 56, TITLE, bold=True),
        portrait("YouPortrait", (-220, 90), [hero("YouNan", False, (0, -10)), hero("YouNv", True, (0, -10), active=False)]),
        result_badge("YouWin", "WIN", GREEN, (-220, -110), True),
        result_badge("YouLose", "LOSE", SLATE, (-220, -110), False),
        node("YouPrize", rect((-220, -230), (300, 90)), DEEPER, "builtin/pill", [
            coin("Coin", (-90, 0), 60), text("YouCoin", rect((40, 0), (170, 70)), "0", 46, TITLE, bold=True, align="middleLeft")]),
        bubble("YouTalk", (-220, 430), "YouTxt", "Nice try!", tail_left=True),
    ]
    them = [
        text("PlayerName", rect((220, 300), (380, 80)), "Player", 56, TITLE, bold=True),
        portrait("PlayerPortrait", (220, 90), [hero("PlayerNan", False, (0, -10)), hero("PlayerNv", True, (0, -10), active=False)],
                 frame=RED),
        result_badge("PlayerWin", "WIN", GREEN, (220, -110), False),
        result_badge("PlayerLose", "LOSE", SLATE, (220, -110), True),
        node("PlayerPrize", rect((220, -230), (300, 90)), DEEPER, "builtin/pill", [
            coin("Coin", (-90, 0), 60), text("PlayerCoin", rect((40, 0), (170, 70)), "0", 46, TITLE, bold=True, align="middleLeft")]),
        bubble("PlayerTalk", (220, 430), "PlayerTxt", "Well done!", tail_left=False),
    ]
    phrases = [("NiceBtn", "Nice try!"), ("OopsBtn", "Oopsie!!"), ("ThanksBtn", "Thanks!"), ("WellBtn", "Well done!"),
               ("CloseBtn", "So close!")]
    talk = card("TalkPanel", rect((0, -120), (520, 620)), [
        pill_button(n, rect((0, -70 - i * 112), (440, 96), anchor=(0.5, 1)), label, SLATE, 42)
        for i, (n, label) in enumerate(phrases)], active=False)
    # The speech-bubble icon and "Say" side by side, the pair centred on the button.
    bubble_icon = [node("Bubble", rect((-58, 4), (64, 48)), "#FFFFFF", "builtin/rounded", [
        node("Tail", rect((-16, -24), (16, 16)), "#FFFFFF", None, rotation=[0, 0, 45])])]
    body = card("bg", rect((0, 40), (980, 1340)), [
        text("Title", rect((0, -50), (-80, 100), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Duel Over", 72, TITLE, bold=True),
        node("Sides", rect((0, 70), (0, 0)), None, None, you + them),
        pill_button("TalkBtn", rect((0, 270), (300, 110), anchor=(0.5, 0), pivot=(0.5, 0)), "Say", BLUE, 46,
                    icon=bubble_icon, label_rect=rect((36, 0), (120, 80))),
        pill_button("BackBtn", rect((-215, 90), (380, 140), anchor=(0.5, 0), pivot=(0.5, 0)), "Menu", SLATE, 56),
        pill_button("RematchBtn", rect((215, 90), (380, 140), anchor=(0.5, 0), pivot=(0.5, 0)), "Rematch", GREEN, 56),
        talk,
    ])
    names = ["YouCoin", "PlayerCoin", "YouWin", "YouLose", "PlayerWin", "PlayerLose", "TalkPanel", "YouTalk", "PlayerTalk",
             "YouTxt", "PlayerTxt", "PlayerName", "YouNan", "YouNv", "PlayerNan", "PlayerNv", "BackBtn", "RematchBtn",
             "TalkBtn"] + [n for n, _ in phrases]
    return node("pvpOverPanel", FILL, BACKDROP, None, [body], raycast=True,
                components=[{"type": "PvpOverPanel", "settings": {k: {"node": k} for k in names}}])


# ---- the item tutorials' overlay ---------------------------------------------------------------

def pointer(name, pos, label, active):
    """A hint card with a pointing arrow below it (towards the item)."""
    return node(name, rect(pos, (560, 300), anchor=(0, 0)), None, None, [
        card("Hint", rect((0, 70), (560, 170)), [text("Label", rect((0, 0), (-40, -20), amin=(0, 0), amax=(1, 1)), label, 42,
                                                      "#FFFFFF", bold=True)]),
        node("Shaft", rect((-180, -60), (26, 110)), GOLD, "builtin/pill"),
        node("Head", rect((-180, -118), (60, 60)), GOLD, None, rotation=[0, 0, 45]),
    ], active=active)


def guide():
    return node("guide", FILL, BACKDROP, None, [
        pointer("bowsight", (390, 460), "Tap for a free Bow sight:\nthe next arrow scores 10", True),
        pointer("wind", (390, 300), "A Gale arrow for free!\nTap it to see it cancel wind", False),
    ], raycast=True, components=[{"type": "GuidePanel", "settings": {"bowsight": {"node": "bowsight"}, "wind": {"node": "wind"}}}])


# ---- the duel's HUD and its item bar -------------------------------------------------------------

ARROW_COLOURS = ["#9FD3FF", "#C0C8D8", "#FFB347", "#7FE0A0", "#E070E0"]  # kinds 2 … 6


def arrow_icon(colour="#FFFFFF", size=90):
    """An arrow drawn diagonally: shaft, head and fletching."""
    s = size
    return node("Icon", rect((0, 0), (s, s)), None, None, [
        node("Shaft", rect((0, 0), (s * 0.86, s * 0.11)), colour, "builtin/pill"),
        node("Head", rect((s * 0.36, 0), (s * 0.26, s * 0.26)), colour, None),
        node("FeatherUp", rect((-s * 0.36, s * 0.08), (s * 0.24, s * 0.1)), colour, "builtin/pill"),
        node("FeatherDown", rect((-s * 0.36, -s * 0.08), (s * 0.24, s * 0.1)), colour, "builtin/pill"),
    ], rotation=[0, 0, 45])


def sight_icon(size=90, colour="#FFFFFF"):
    s = size
    return node("Icon", rect((0, 0), (s, s)), None, None, [
        node("Ring", rect((0, 0), (s * 0.8, s * 0.8)), colour, "builtin/ring"),
        node("H", rect((0, 0), (s, s * 0.08)), colour, "builtin/pill"),
        node("V", rect((0, 0), (s * 0.08, s)), colour, "builtin/pill"),
        node("Dot", rect((0, 0), (s * 0.2, s * 0.2)), "#FF5A4A", "builtin/circle"),
    ])


def item_button(name, pos, icon, caption, anchor=(1, 0)):
    n = round_button(name, rect(pos, (170, 170), anchor=anchor), DEEP, [icon])
    n["children"].append(text("Caption", rect((0, -20), (240, 54), anchor=(0.5, 0), pivot=(0.5, 1)), caption, 34,
                              "#FFFFFF", bold=True))
    return n


def wind_list():
    names = ["Fletched", "Steel", "Falcon", "Storm", "Gale"]
    buttons = []
    for k in range(5):
        b = round_button("wind%d" % (k + 1), rect((150, -130 - k * 150), (130, 130), anchor=(0.5, 1)), SLATE,
                         [arrow_icon(ARROW_COLOURS[k], 80)])
        b["children"] += [
            text("Name", rect((-24, 18), (250, 54), anchor=(0, 0.5), pivot=(1, 0.5)), names[k], 38, "#FFFFFF",
                 bold=True, align="middleRight"),
            coin("Coin", (-200, -24), 36, rect=rect((-200, -24), (36, 36), anchor=(0, 0.5))),
            text("Price", rect((-24, -24), (120, 44), anchor=(0, 0.5), pivot=(1, 0.5)), "0", 34, TITLE, bold=True,
                 align="middleRight"),
        ]
        buttons.append(b)
    panel = card("WindBtnPanel", rect((-220, 300), (540, 860), anchor=(1, 0), pivot=(1, 0)), buttons + [
        text("Title", rect((-60, -40), (300, 60), anchor=(0.5, 1)), "Wind arrows", 36, TITLE, bold=True),
        round_button("closeWinds", rect((-40, -40), (80, 80), anchor=(1, 1)), RED,
                     [text("X", FILL, "×", 54, "#FFFFFF", bold=True)])], active=False)
    return panel


def item_bar(pvp):
    return [
        wind_list(),
        item_button("Item1", (-120, 560), arrow_icon("#FFFFFF"), "Wind"),
        node("Item2", rect((-120, 300), (170, 170), anchor=(1, 0)), None, None, [
            item_button("miaozhun", (0, 0), sight_icon(), "Aim", anchor=(0.5, 0.5))]),
        node("warn", rect((0, 150), (820, 100), anchor=(0.5, 0)), RED, "builtin/pill", [
            text("Label", FILL, "Your bow is too short for this target", 40, "#FFFFFF", bold=True)], active=False),
    ]


def item_bar_settings(pvp):
    return {"type": "ItemBar", "settings": {
        "Item1": {"node": "Item1"}, "Item2": {"node": "Item2"}, "miaozhun": {"node": "miaozhun"},
        "winds": [{"node": "wind%d" % k} for k in range(1, 6)], "WindBtnPanel": {"node": "WindBtnPanel"},
        "warn": {"node": "warn"}, "Windbuff": {"node": "Windbuff"}, "windTxt": {"node": "windTxt"},
        "ScoreBuff": {"node": "ScoreBuff"}, "closeWinds": {"node": "closeWinds"}, "pvp": pvp}}


def buff_panel():
    return node("BuffPanel", rect((40, -560), (300, 220), anchor=(0, 1), pivot=(0, 1)), None, None, [
        node("Windbuff", rect((0, 0), (280, 90), anchor=(0, 1), pivot=(0, 1)), DEEPER, "builtin/pill", [
            arrow_icon("#9FD3FF", 60) | {"rect": rect((50, 0), (60, 60), anchor=(0, 0.5))},
            text("windTxt", rect((-30, 0), (160, 70), anchor=(1, 0.5), pivot=(1, 0.5)), "-1", 44, "#9FD3FF", bold=True,
                 align="middleRight")], active=False),
        node("ScoreBuff", rect((0, -110), (280, 90), anchor=(0, 1), pivot=(0, 1)), DEEPER, "builtin/pill", [
            sight_icon(60) | {"rect": rect((50, 0), (60, 60), anchor=(0, 0.5))},
            text("Label", rect((-30, 0), (160, 70), anchor=(1, 0.5), pivot=(1, 0.5)), "= 10", 44, TITLE, bold=True,
                 align="middleRight")], active=False),
    ], active=False)


def wind_display():
    return node("WindBg", rect((40, -440), (300, 100), anchor=(0, 1), pivot=(0, 1)), DEEPER, "builtin/pill", [
        node("Flag", rect((60, 0), (80, 80), anchor=(0, 0.5)), None, None, [
            node("wind", rect((0, 0), (80, 80)), None, None, [
                node("Shaft", rect((-6, 0), (64, 14)), "#9FD3FF", "builtin/pill"),
                node("Head", rect((22, 0), (30, 30)), "#9FD3FF", None, rotation=[0, 0, 45])])]),
        text("Label", rect((130, 14), (120, 40), anchor=(0, 0.5), pivot=(0, 0.5)), "WIND", 28, BODY, bold=True,
             align="middleLeft"),
        text("num", rect((130, -20), (140, 50), anchor=(0, 0.5), pivot=(0, 0.5)), "0.0", 40, "#FFFFFF", bold=True,
             align="middleLeft"),
    ], active=False, components=[{"type": "Wind", "settings": {"wind": {"node": "wind"}, "num": {"node": "num"}}}],
        animator={"default": "idle", "parameters": {}, "states": [{"name": "idle", "clip": "rest"}, {"name": "pvpwind", "clip": "pop"}],
                  "clips": [{"name": "rest", "length": 0.1, "curves": [
                      {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.1, 1, 1, 1]]}]},
                            {"name": "pop", "length": 0.4, "curves": [
                      {"path": "", "property": "localScale", "keys": [[0, 0.6, 0.6, 1], [0.25, 1.12, 1.12, 1], [0.4, 1, 1, 1]]}]}]})


def score_side(prefix, name_node, label, total_name, slots_name, left):
    sign = -1 if left else 1
    kids = [text(name_node, rect((sign * 250, 70), (380, 60)), label, 42, TITLE, bold=True),
            text(total_name, rect((sign * 250, 10), (200, 70)), "0", 62, "#FFFFFF", bold=True)]
    for i in range(5):
        # Clear of the timer's disc in the middle of the board.
        x = sign * (118 + (4 - i if left else i) * 78)
        kids.append(node("%sSlot%d" % (prefix, i), rect((x, -60), (68, 60)), DEEPER, "builtin/pill", [
            text("%s%d" % (slots_name, i), FILL, "---", 32, BODY, bold=True)]))
    return kids


def game_panel_pvp():
    board = card("Board", rect((0, -30), (1040, 260), anchor=(0.5, 1), pivot=(0.5, 1)),
                 [node("Sides", rect((0, -10), (0, 0)), None, None,
                       score_side("You", "YouName", "You", "YouBullTxt", "YouScore", True) +
                       score_side("Player", "PlayerName", "Player", "PlayerBullTxt", "PlayerScore", False) + [
                           node("TimeObj", rect((0, 0), (150, 150)), GOLD, "builtin/circle", [
                               node("Inner", rect((0, 0), (-16, -16), amin=(0, 0), amax=(1, 1)), RED, "builtin/circle"),
                               text("timeTxt", FILL, "20", 66, "#FFFFFF", bold=True)], active=False)])])
    badges = [node("turn%d" % (i + 1), rect((0, -70), (230, 64)), GOLD, "builtin/pill", [
        text("Label", FILL, "Shot %d of 5" % (i + 1), 36, "#4A3210", bold=True)], active=(i == 0)) for i in range(5)]
    turn = node("TurnTxt", rect((0, 330), (700, 200)), None, None, [
        node("YouTurn", rect((0, 20), (620, 130)), GREEN, "builtin/pill", [
            text("Label", FILL, "Your turn", 70, "#FFFFFF", bold=True)]),
        node("Player1Turn", rect((0, 20), (620, 130)), RED, "builtin/pill", [
            text("Label", FILL, "Opponent's turn", 64, "#FFFFFF", bold=True)], active=False),
    ] + badges, components=[{"type": "TurnCtrl", "settings": {
        "YouTurn": {"node": "YouTurn"}, "Player1Turn": {"node": "Player1Turn"},
        "turns": [{"node": "turn%d" % (i + 1)} for i in range(5)]}}])
    ring = node("timeCircle", rect((0, 0), (0, 0)), None, None, [
        node("timeobj", rect((0, 0), (84, 84)), None, None, [
            node("Back", FILL, "#00000055", "builtin/ring"),
            {"name": "timeFill", "rect": FILL, "image": {"color": "#4FF40E", "sprite": "builtin/ring", "type": "filled",
                                                         "fillMethod": "radial360", "fillAmount": 1, "raycast": False}}],
             active=False)])
    perfect = {"name": "perfect", "rect": rect((0, 200), (240, 240)),
               "image": {"color": "#FFD23F00", "sprite": "builtin/star", "raycast": False}}
    result = text("resultTxt", rect((0, 120), (600, 200)), "", 150, "#FFFFFF00", bold=True)
    names = {"timeCircle": "timeCircle", "timeobj": "timeobj", "timeFill": "timeFill", "perfect": "perfect",
             "resultTxt": "resultTxt", "WindBg": "WindBg", "BuffPanel": "BuffPanel", "YouBullTxt": "YouBullTxt",
             "PlayerBullTxt": "PlayerBullTxt", "PlayerName": "PlayerName", "TurnTxt": "TurnTxt", "TimeObj": "TimeObj",
             "timeTxt": "timeTxt"}
    settings = {k: {"node": v} for k, v in names.items()}
    settings["YouScoreTxt"] = [{"node": "YouScore%d" % i} for i in range(5)]
    settings["PlayerScoreTxt"] = [{"node": "PlayerScore%d" % i} for i in range(5)]
    return node("gamePanelPVP", FILL, None, None,
                [board, wind_display(), buff_panel(), ring, perfect, result] + item_bar(True) + [turn],
                components=[{"type": "GamePanelPvp", "settings": settings}, item_bar_settings(True)])


if __name__ == "__main__":
    write("pvpPanel", pvp_panel())
    write("pvpReadyPanel", pvp_ready_panel())
    write("pvpMatchPanel", pvp_match_panel())
    write("pvpOverPanel", pvp_over_panel())
    write("guide", guide())
    write("gamePanelPVP", game_panel_pvp())
