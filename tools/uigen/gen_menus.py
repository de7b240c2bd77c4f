#!/usr/bin/env python3
"""Writes the templates of the start screen, the world map and the stage card.

Run `python3 tools/uigen/gen_menus.py` from the repository root after changing it; the JSON it
writes under content/prefab/ui/ is what the game loads. Everything is laid out on the 1080 x 1920
reference canvas; icons (stars, medals, locks, coins, chevrons, ticks) are built from the
renderer's rounded and pill shapes, turned and squeezed, so no picture files are needed.
"""
import json
import os
import sys

# The UI kit every UI generator shares.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uikit"))
from uikit import OUT, GOLD, GOLD_DARK, DEEP, DEEPER, TITLE, BODY, GREEN, SLATE, BACKDROP, FILL, node, rect, text  # noqa: E402,F401


STAR = "#FFD23F"
STAR_DIM = "#0E1626"



def nest(template, name, r=None, **extra):
    n = {"template": "prefab/ui/" + template, "name": name}
    if r is not None:
        n["rect"] = r
    n.update(extra)
    return n


def pill_button(name, r, label, color=GREEN, label_size=60, icon=None, interactable=True):
    label_color = "#4A3210" if color == GOLD else "#FFFFFF"
    kids = [node("Shine", rect((0, -8), (-30, -30), amin=(0, 0.5), amax=(1, 1)), "#FFFFFF22", "builtin/pill")]
    if icon:
        kids += icon
    kids.append(text("Label", FILL, label, label_size, label_color, bold=True))
    n = node(name, r, color, "builtin/pill", kids, raycast=True)
    n["button"] = {"interactable": interactable}
    n["components"] = ["ButtonSound"]
    return n


def round_button(name, r, face, icon, caption=None):
    kids = [node("Rim", FILL, GOLD, "builtin/pill"),
            node("Face", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), face, "builtin/pill")]
    kids += icon
    if caption:
        kids.append(text("Caption", rect((0, -12), (220, 56), anchor=(0.5, 0), pivot=(0.5, 1)), caption, 36,
                         "#FFFFFF", bold=True))
    n = node(name, r, "#00000000", None, kids, raycast=True)
    n["image"] = {"color": "#00000001", "sprite": "builtin/pill"}
    n["button"] = {}
    n["components"] = ["ButtonSound"]
    return n


def card(name, r, children, frame=GOLD, inner=DEEP):
    return node(name, r, frame, "builtin/rounded", [
        node("Inner", rect((0, 0), (-24, -24), amin=(0, 0), amax=(1, 1)), inner, "builtin/rounded", children)])


def chevron(name, pos, size, left, color="#FFFFFF"):
    """Two rounded bars meeting in a point: < or >."""
    s = size
    sign = 1 if left else -1
    bar = (s * 0.62, s * 0.2)
    return node(name, rect(pos, (s, s)), None, None, [
        node("Up", rect((sign * s * 0.04, s * 0.19), bar), color, "builtin/pill", rotation=[0, 0, 45 * sign]),
        node("Down", rect((sign * s * 0.04, -s * 0.19), bar), color, "builtin/pill", rotation=[0, 0, -45 * sign]),
    ])


def tick(name, pos, size, color="#FFFFFF", active=True):
    s = size
    return node(name, rect(pos, (s, s)), None, None, [
        node("Short", rect((-s * 0.2, -s * 0.06), (s * 0.42, s * 0.16)), color, "builtin/pill", rotation=[0, 0, -45]),
        node("Long", rect((s * 0.1, s * 0.04), (s * 0.7, s * 0.16)), color, "builtin/pill", rotation=[0, 0, 50]),
    ], active=active)


def coin(name, pos, size):
    return node(name, rect(pos, (size, size)), GOLD_DARK, "builtin/pill", [
        node("Face", rect((0, 0), (-size * 0.18, -size * 0.18), amin=(0, 0), amax=(1, 1)), "#F6CB5A", "builtin/pill"),
        node("Mark", rect((0, 0), (size * 0.18, size * 0.46)), GOLD_DARK, "builtin/pill"),
    ])


# ---- icons -----------------------------------------------------------------------------------

def star_template(color):
    """A five-pointed star in a 100 x 100 box: five long diamonds round a small disc."""
    rays = []
    for k in range(5):
        rays.append({"name": "ray%d" % k, "rect": rect((0, 0), (0, 0)), "rotation": [0, 0, k * 72],
                     "scale": [0.46, 1, 1], "children": [
                         node("d", rect((0, 23), (46, 46)), color, None, rotation=[0, 0, 45])]})
    return node("star", rect((0, 0), (100, 100)), None, None,
                rays + [node("core", rect((0, 0), (42, 42)), color, "builtin/pill")])


def medal_template():
    return node("medal", rect((0, 0), (100, 100)), None, None, [
        node("RibbonL", rect((-16, -30), (26, 56)), "#C8463C", None, rotation=[0, 0, -22]),
        node("RibbonR", rect((16, -30), (26, 56)), "#3C78C8", None, rotation=[0, 0, 22]),
        node("Rim", rect((0, 10), (76, 76)), GOLD_DARK, "builtin/pill"),
        node("Disc", rect((0, 10), (62, 62)), "#F6CB5A", "builtin/pill"),
        nest("iconStarWhite", "Star", rect((0, 10), (100, 100)), scale=[0.42, 0.42, 1]),
    ])


def lock_template():
    return node("lock", rect((0, 0), (100, 100)), None, None, [
        node("Shackle", rect((0, 22), (60, 76)), "#C9D2E0", "builtin/pill"),
        node("Hole", rect((0, 20), (36, 56)), "#1A2438", "builtin/pill"),
        node("Body", rect((0, -20), (84, 62)), GOLD, "builtin/rounded"),
        node("Keyhole", rect((0, -14), (18, 18)), "#5A4420", "builtin/pill"),
        node("KeySlot", rect((0, -26), (8, 20)), "#5A4420", "builtin/pill"),
    ])


def gift_icon(name, pos, size):
    s = size
    return node(name, rect(pos, (s, s)), None, None, [
        node("Box", rect((0, -s * 0.1), (s * 0.8, s * 0.6)), "#C8463C", "builtin/rounded"),
        node("Lid", rect((0, s * 0.2), (s * 0.9, s * 0.2)), "#E0564A", "builtin/rounded"),
        node("RibbonV", rect((0, -s * 0.02), (s * 0.16, s * 0.8)), GOLD, None),
        node("BowL", rect((-s * 0.14, s * 0.36), (s * 0.26, s * 0.16)), GOLD, "builtin/pill", rotation=[0, 0, 25]),
        node("BowR", rect((s * 0.14, s * 0.36), (s * 0.26, s * 0.16)), GOLD, "builtin/pill", rotation=[0, 0, -25]),
    ])


def star(name, pos, size, white=False, active=True):
    return nest("iconStarWhite" if white else "iconStar", name, rect(pos, (100, 100)),
                scale=[size / 100.0, size / 100.0, 1], active=active)


def medal(name, pos, size, active=True):
    return nest("iconMedal", name, rect(pos, (100, 100)), scale=[size / 100.0, size / 100.0, 1], active=active)


def lock(name, pos, size, active=True):
    return nest("iconLock", name, rect(pos, (100, 100)), scale=[size / 100.0, size / 100.0, 1], active=active)


def coin_pill(name, pos, anchor, pivot):
    return node(name, rect(pos, (300, 96), anchor=anchor, pivot=pivot), "#0B1320A0", "builtin/pill", [
        coin("Coin", (-104, 0), 76),
        # A gap between the coin and its number.
        text("coin", rect((46, 0), (192, 80)), "0", 48, "#FFFFFF", bold=True, align="middleLeft",
             components=["CoinUpdater"]),
    ])


def shop_icon():
    kids = [node("Counter", rect((0, -16), (60, 34)), "#FFFFFF", "builtin/rounded")]
    for k in range(4):
        kids.append(node("Stripe%d" % k, rect((-24 + k * 16, 18), (16, 26)), "#C8463C" if k % 2 == 0 else "#FFFFFF",
                         "builtin/rounded"))
    kids.append(coin("Coin", (0, -16), 26))
    return kids


def top_bar(title, with_shop=True):
    kids = [
        round_button("back", rect((96, -96), (128, 128), anchor=(0, 1)), SLATE,
                     [chevron("Chevron", (-4, 0), 64, True)]),
        node("TitlePlate", rect((0, -96), (520, 110), anchor=(0.5, 1)), "#0B1320A0", "builtin/pill", [
            text("Title", FILL, title, 60, TITLE, bold=True)]),
    ]
    if with_shop:
        kids.append(round_button("shop", rect((-96, -96), (128, 128), anchor=(1, 1)), "#C07A2A",
                                 shop_icon(), "Shop"))
    kids.append(coin_pill("coins", (0, -176), (0.5, 1), (0.5, 1)))
    return kids


# ---- start screen ----------------------------------------------------------------------------

def music_icon():
    return [node("Head", rect((-12, -18), (30, 26)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -20]),
            node("Stem", rect((0, 6), (8, 56)), "#FFFFFF", None),
            node("Flag", rect((12, 28), (26, 10)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -30])]


def sound_icon():
    return [node("Box", rect((-18, 0), (18, 26)), "#FFFFFF", None),
            node("Cone", rect((-6, 0), (28, 28)), "#FFFFFF", None, rotation=[0, 0, 45]),
            node("Wave1", rect((18, 0), (8, 26)), "#FFFFFF", "builtin/pill"),
            node("Wave2", rect((30, 0), (8, 42)), "#FFFFFF", "builtin/pill")]


def toggle(name, pos, icon, caption):
    kids = [node("Rim", FILL, GOLD, "builtin/pill"),
            node("Face", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), SLATE, "builtin/pill"),
            node("Checkmark", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), GREEN, "builtin/pill")]
    kids += icon
    kids.append(text("Caption", rect((0, -10), (200, 50), anchor=(0.5, 0), pivot=(0.5, 1)), caption, 34,
                     "#FFFFFF", bold=True))
    n = node(name, rect(pos, (112, 112), anchor=(1, 1)), None, None, kids)
    n["image"] = {"color": "#00000001", "sprite": "builtin/pill"}
    n["toggle"] = {"isOn": True, "checkmark": "Checkmark"}
    n["components"] = ["ButtonSound"]
    return n


def gear_icon(size=60, color="#FFFFFF", hole=SLATE):
    """A cog: six teeth round a wheel with a hole."""
    teeth = [node("Tooth%d" % i, rect((0, 0), (size * 0.22, size)), color, "builtin/rounded", rotation=[0, 0, i * 30])
             for i in range(6)]
    return teeth + [node("Wheel", rect((0, 0), (size * 0.78, size * 0.78)), color, "builtin/circle"),
                    node("Hole", rect((0, 0), (size * 0.34, size * 0.34)), hole, "builtin/circle")]


def calendar_icon():
    return [node("Page", rect((0, -6), (62, 56)), "#FFFFFF", "builtin/rounded"),
            node("Top", rect((0, 18), (62, 16)), "#C8463C", None),
            node("Ring1", rect((-16, 28), (8, 18)), "#FFFFFF", "builtin/pill"),
            node("Ring2", rect((16, 28), (8, 18)), "#FFFFFF", "builtin/pill"),
            text("Day", rect((0, -12), (60, 40)), "7", 34, "#26344E", bold=True)]


def scroll_icon():
    return [node("Paper", rect((0, 0), (50, 62)), "#F3E6C4", "builtin/rounded"),
            node("RollT", rect((0, 30), (64, 14)), "#C9A46A", "builtin/pill"),
            node("RollB", rect((0, -30), (64, 14)), "#C9A46A", "builtin/pill"),
            node("Line1", rect((0, 10), (34, 6)), "#8A6A3A", "builtin/pill"),
            node("Line2", rect((0, -2), (34, 6)), "#8A6A3A", "builtin/pill"),
            node("Line3", rect((0, -14), (24, 6)), "#8A6A3A", "builtin/pill")]


def swords_icon():
    return [node("BladeA", rect((0, 0), (10, 66)), "#FFFFFF", "builtin/pill", rotation=[0, 0, 40]),
            node("BladeB", rect((0, 0), (10, 66)), "#FFFFFF", "builtin/pill", rotation=[0, 0, -40])]


def start_panel():
    settings = {k: {"node": v} for k, v in
                {"Sound": "Sound", "Music": "Music", "daily": "daily", "mission": "mission",
                 "start": "start", "shop": "shop", "pvp": "pvp", "settings": "settings"}.items()}
    title = node("TitleCard", rect((0, -300), (760, 200), anchor=(0.5, 1)), "#0B1320A0", "builtin/rounded", [
        node("Rule", rect((0, -18), (520, 6)), GOLD + "C0", "builtin/pill"),
        text("Title", rect((0, 34), (740, 110)), "TALLOWFEN", 92, TITLE, bold=True),
        text("Subtitle", rect((0, -56), (700, 60)), "Archery Range", 42, BODY),
        star("StarL", (-240, -56), 40),
        star("StarR", (240, -56), 40),
    ])
    side = [
        round_button("daily", rect((124, 300), (150, 150), anchor=(0, 0.5)), "#C8463C", calendar_icon(), "Daily"),
        # The mission button brings its own look and countdown.
        nest("missionButton", "mission", rect((124, 10), (200, 240), anchor=(0, 0.5))),
    ]
    toggles = [toggle("Music", (-96, -96), music_icon(), "Music"),
               toggle("Sound", (-236, -96), sound_icon(), "Sound"),
               round_button("settings", rect((-400, -96), (112, 112), anchor=(1, 1)), SLATE, gear_icon(56), "Settings")]
    buttons = [
        pill_button("start", rect((0, 430), (640, 170), anchor=(0.5, 0)), "Play", GREEN, 80),
        pill_button("pvp", rect((-170, 250), (300, 130), anchor=(0.5, 0)), "Duel", GOLD, 56),
        pill_button("shop", rect((170, 250), (300, 130), anchor=(0.5, 0)), "Shop", GOLD, 56),
    ]
    return node("startPanel", FILL, None, None,
                [title] + side + toggles + [coin_pill("coins", (64, -64), (0, 1), (0, 1))] + buttons,
                components=[{"type": "ViewStart", "settings": settings}])


# ---- world map -------------------------------------------------------------------------------

def big_map_panel():
    kids = [node("root", rect((0, 0), (0, 0), amin=(0, 0), amax=(1, 1)))] + top_bar("World Map")
    return node("bigMapPanel", FILL, None, None, kids,
                components=[{"type": "ViewBigMap", "settings": {"root": {"node": "root"}, "back": {"node": "back"},
                                                                "shop": {"node": "shop"}}}])


# One landscape per chapter: sky, far hills, near ground, sun or moon, and its trees.
CHAPTERS = [
    dict(sky="#8FC8F0", horizon="#D6EEF8", far="#7FBF6A", near="#5CA04A", sun="#FFF2A0", tree="#2F7A3A",
         trunk="#6A4A2A", extra="#F6A0C0"),
    dict(sky="#F0B070", horizon="#F8DCA8", far="#C8863A", near="#A8682A", sun="#FFE0A0", tree="#D2502A",
         trunk="#5A3A1E", extra="#F0C040"),
    dict(sky="#A8C8E8", horizon="#EAF2FA", far="#DCE8F4", near="#F4F8FC", sun="#FFFFFF", tree="#2A5A4A",
         trunk="#4A3A2A", extra="#FFFFFF"),
    dict(sky="#E07850", horizon="#F8C080", far="#B85A3A", near="#D89A5A", sun="#FFE070", tree="#4A8A3A",
         trunk="#4A8A3A", extra="#8A3A2A"),
]


def tree(name, x, y, scale, c, kind):
    if kind == 3:  # a cactus
        return node(name, rect((x, y), (30 * scale, 110 * scale)), c["tree"], "builtin/pill", [
            node("ArmL", rect((-22 * scale, 10 * scale), (22 * scale, 50 * scale)), c["tree"], "builtin/pill"),
            node("ArmR", rect((22 * scale, 20 * scale), (22 * scale, 44 * scale)), c["tree"], "builtin/pill")])
    kids = [node("Trunk", rect((0, -40 * scale), (16 * scale, 50 * scale)), c["trunk"], None)]
    if kind == 2:  # a snowy pine: stacked diamonds
        for i, (w, yy) in enumerate([(90, -6), (70, 24), (48, 50)]):
            kids.append(node("Tier%d" % i, rect((0, yy * scale), (w * scale * 0.7, w * scale * 0.7)), c["tree"],
                             None, rotation=[0, 0, 45]))
            kids.append(node("Snow%d" % i, rect((0, (yy + 14) * scale), (w * scale * 0.3, w * scale * 0.3)),
                             "#FFFFFF", None, rotation=[0, 0, 45]))
    else:
        kids.append(node("Crown", rect((0, 14 * scale), (86 * scale, 96 * scale)), c["tree"], "builtin/pill"))
        kids.append(node("Light", rect((-14 * scale, 30 * scale), (30 * scale, 36 * scale)), "#FFFFFF30",
                         "builtin/pill"))
    return node(name, rect((x, y), (10, 10)), None, None, kids)


def picture_children(i):
    c = CHAPTERS[i]
    kids = [
        node("Sky", rect((0, 0), (-28, -28), amin=(0, 0), amax=(1, 1)), c["sky"], "builtin/rounded", [
            node("Horizon", rect((0, 0), (0, 260), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)), c["horizon"], None),
        ]),
        node("Sun", rect((220, 200), (150, 150)), c["sun"], "builtin/pill"),
        node("SunGlow", rect((220, 200), (210, 210)), c["sun"] + "40", "builtin/pill"),
        node("HillA", rect((-240, -150), (620, 360)), c["far"], "builtin/pill"),
        node("HillB", rect((260, -170), (640, 320)), c["far"], "builtin/pill"),
        node("Ground", rect((0, -250), (804, 230)), c["near"], "builtin/rounded"),
    ]
    kind = i
    for j, (x, y, s) in enumerate([(-300, -60, 1.2), (-200, -90, 0.9), (250, -80, 1.1), (330, -110, 0.8)]):
        kids.append(tree("Tree%d" % j, x, y, s, c, kind))
    # The range: a target on its stand in the middle distance.
    kids += [
        node("Stand", rect((40, -120), (12, 90)), "#6A4A2A", None),
        node("Target", rect((40, -60), (110, 110)), "#FFFFFF", "builtin/pill", [
            node("R1", rect((0, 0), (90, 90)), "#2A2A2A", "builtin/pill"),
            node("R2", rect((0, 0), (70, 70)), "#3C78C8", "builtin/pill"),
            node("R3", rect((0, 0), (50, 50)), "#C8463C", "builtin/pill"),
            node("R4", rect((0, 0), (28, 28)), "#FFD23F", "builtin/pill")]),
        node("Badge", rect((70, -70), (110, 110), anchor=(0, 1)), GOLD, "builtin/pill", [
            node("BadgeFace", rect((0, 0), (-14, -14), amin=(0, 0), amax=(1, 1)), DEEP, "builtin/pill"),
            text("Number", FILL, str(i + 1), 60, TITLE, bold=True)]),
    ]
    return kids


def single_map():
    """The frame of a chapter picture; the map's pages add each chapter's landscape."""
    n = node("singleMap", rect((0, 0), (860, 760)), "#FFFFFF", "builtin/rounded", [], raycast=True)
    n["mask"] = True
    n["button"] = {}
    n["components"] = ["SingleMap", "ButtonSound"]
    return n


def map_select():
    pages = []
    for i in range(4):
        p = nest("singleMap", "map%d" % (i + 1), rect((0, 0), (860, 760)))
        p["children"] = picture_children(i)
        pages.append(node("page%d" % (i + 1), rect((0, 0), (1080, 900)), None, None, [p]))
    view = node("pageView", rect((0, -300), (1080, 900), anchor=(0.5, 1), pivot=(0.5, 1)), "#00000001", None,
                [node("Content", FILL, None, None, pages)], raycast=True)
    view["pageView"] = {"content": "Content", "scrollDuration": 0.3}
    lock_overlay = node("Lock", rect((0, -750), (860, 760), anchor=(0.5, 1)), "#0B1320A8", "builtin/rounded", [
        lock("LockIcon", (0, 90), 200),
        node("Plate", rect((0, -110), (640, 110)), "#0B1320C0", "builtin/pill", [
            star("Star", (-250, 0), 70),
            text("UnlockText", rect((40, 0), (520, 90)), "0 stars to unlock", 50, TITLE, bold=True)]),
    ], raycast=False, active=False)
    arrows = [
        round_button("left", rect((70, -750), (120, 120), anchor=(0, 1)), SLATE, [chevron("Chevron", (-4, 0), 56, True)]),
        round_button("right", rect((-70, -750), (120, 120), anchor=(1, 1)), SLATE,
                     [chevron("Chevron", (4, 0), 56, False)]),
    ]

    def stat(name, x, icon, label):
        return node(name, rect((x, 70), (280, 110), anchor=(0.5, 0)), DEEPER, "builtin/pill", [
            icon, text(label, rect((40, 0), (170, 90)), "0/0", 48, "#FFFFFF", bold=True, align="middleLeft")])

    info = card("Info", rect((0, 150), (960, 380), anchor=(0.5, 0), pivot=(0.5, 0)), [
        text("MapNameText", rect((0, -60), (860, 90), anchor=(0.5, 1)), "", 64, TITLE, bold=True),
        text("Hint", rect((0, -130), (860, 60), anchor=(0.5, 1)), "Tap the picture to choose a level", 38, BODY),
        stat("Stars", -300, star("Icon", (-90, 0), 72), "StarTxt"),
        stat("Medals", 0, medal("Icon", (-90, 2), 80), "PrizeText"),
        stat("Levels", 300, node("Icon", rect((-90, 0), (66, 66)), "#5CB85C", "builtin/pill", [
            node("Pole", rect((-6, 0), (6, 44)), "#FFFFFF", None),
            node("Flag", rect((8, 10), (24, 20)), "#FFFFFF", None)]), "LevelText"),
    ])
    refs = {"pageView": "pageView", "StarTxt": "StarTxt", "PrizeText": "PrizeText", "LevelText": "LevelText",
            "UnlockText": "UnlockText", "MapNameText": "MapNameText", "Lock": "Lock", "left": "left",
            "right": "right"}
    settings = {k: {"node": v} for k, v in refs.items()}
    settings["imgs"] = [{"node": "map%d" % (i + 1)} for i in range(4)]
    return node("mapSelect", FILL, None, None, [view, lock_overlay] + arrows + [info],
                components=[{"type": "MapSelect", "settings": settings}])


def stage_button():
    s = 176
    unlock = node("Unlock", FILL, GOLD, "builtin/rounded", [
        node("bonus", rect((0, 0), (-16, -16), amin=(0, 0), amax=(1, 1)), "#7A3FA8", "builtin/rounded", [
            gift_icon("Gift", (0, 26), 96)]),
        node("normal", rect((0, 0), (-16, -16), amin=(0, 0), amax=(1, 1)), DEEP, "builtin/rounded", [
            node("Ring", rect((0, 16), (112, 112)), "#FFFFFF10", "builtin/pill"),
            node("RingIn", rect((0, 16), (70, 70)), "#FFFFFF10", "builtin/pill")]),
        node("Slots", rect((0, -54), (140, 44)), None, None, [
            node("slot1", rect((-44, 0), (18, 18)), STAR_DIM, "builtin/pill"),
            node("slot2", rect((0, 0), (18, 18)), STAR_DIM, "builtin/pill"),
            node("slot3", rect((44, 0), (18, 18)), STAR_DIM, "builtin/pill")]),
        star("star1", (-44, -52), 48, active=False),
        star("star2", (0, -58), 52, active=False),
        star("star3", (44, -52), 48, active=False),
    ], active=False)
    kids = [
        node("LockedFace", rect((0, 0), (-12, -12), amin=(0, 0), amax=(1, 1)), "#141C2C", "builtin/rounded"),
        # A bonus level not yet open still shows that it is one: its gift, dimmed.
        node("bonusLocked", rect((0, 0), (-12, -12), amin=(0, 0), amax=(1, 1)), "#3A2150", "builtin/rounded", [
            gift_icon("Gift", (52, 52), 46)], active=False),
        lock("LockIcon", (0, -50), 46),
        unlock,
        text("LevelTxt", rect((0, 18), (150, 90)), "0", 66, "#FFFFFF", bold=True),
        medal("metal", (62, 62), 64, active=False),
    ]
    n = node("stageButton", rect((0, 0), (s, s)), SLATE, "builtin/rounded", kids, raycast=True)
    n["button"] = {"interactable": False}
    refs = {k: {"node": k} for k in ["LevelTxt", "Unlock", "star1", "star2", "star3", "metal", "normal", "bonusLocked"]}
    n["components"] = [{"type": "StageButton", "settings": refs}, "ButtonSound"]
    return n


def stage_select():
    buttons = []
    cols, rows = 5, 6
    dx, dy = 190, 194
    for i in range(30):
        r, c = divmod(i, cols)
        x = (c - (cols - 1) / 2) * dx
        y = ((rows - 1) / 2 - r) * dy
        buttons.append(nest("stageButton", "level%d" % (i + 1), rect((x, y), (176, 176))))
    board = card("StageRoot", rect((0, 110), (1020, 1380), anchor=(0.5, 0), pivot=(0.5, 0)), [
        node("Header", rect((0, -20), (880, 110), anchor=(0.5, 1), pivot=(0.5, 1)), DEEPER, "builtin/pill", [
            text("MapName", FILL, "", 58, TITLE, bold=True)]),
        node("Grid", rect((0, -80), (0, -160), amin=(0, 0), amax=(1, 1)), None, None, buttons),
    ])
    settings = {"MapName": {"node": "MapName"}, "StageRoot": {"node": "StageRoot"},
                "objs": [{"node": "level%d" % (i + 1)} for i in range(30)]}
    return node("stageSelect", FILL, None, None, [board],
                components=[{"type": "StageSelect", "settings": settings}])


def stage_info_panel():
    def task_row(i, y):
        return node("Task%d" % i, rect((0, y), (-90, 112), amin=(0, 0.5), amax=(1, 0.5)), DEEPER, "builtin/pill", [
            node("Box%d" % i, rect((70, 0), (72, 72), anchor=(0, 0.5)), SLATE, "builtin/pill", [
                node("gou%d" % i, FILL, GREEN, "builtin/pill", [tick("Tick", (0, 0), 60)], active=False)]),
            text("task%d" % i, rect((60, 0), (-200, 90), amin=(0, 0.5), amax=(1, 0.5)), "", 40, "#FFFFFF",
                 align="middleLeft"),
        ])

    inner = [
        node("Ribbon", rect((0, 0), (620, 130), anchor=(0.5, 1)), "#C8463C", "builtin/pill", [
            text("level", FILL, "STAGE 1", 70, "#FFFFFF", bold=True)]),
        text("Tasks", rect((0, -120), (-80, 60), amin=(0, 1), amax=(1, 1)), "Tasks", 44, TITLE, bold=True),
        task_row(1, 280), task_row(2, 150), task_row(3, 20),
        node("Scores", rect((0, -130), (-90, 120), amin=(0, 0.5), amax=(1, 0.5)), None, None, [
            node("Medal", rect((-212, 0), (410, 110)), "#1A243880", "builtin/pill", [
                medal("Icon", (-150, 4), 84),
                text("MetalScore", rect((48, 0), (316, 90)), "Medal score:0", 32, TITLE, bold=True, align="middleLeft")]),
            node("Best", rect((212, 0), (410, 110)), "#1A243880", "builtin/pill", [
                star("Icon", (-150, 0), 70),
                text("BestScore", rect((48, 0), (316, 90)), "Record:0", 32, TITLE, bold=True, align="middleLeft")]),
        ]),
        pill_button("ok", rect((0, 50), (520, 150), anchor=(0.5, 0), pivot=(0.5, 0)), "Start", GREEN, 66),
    ]
    bg = card("bg", rect((0, 100), (960, 1000)), inner)
    refs = {k: {"node": k} for k in ["bg", "ok", "level", "task1", "task2", "task3", "MetalScore", "BestScore",
                                     "gou1", "gou2", "gou3"]}
    n = node("stageInfoPanel", FILL, BACKDROP, None, [bg], raycast=True,
             components=[{"type": "StageInfo", "settings": refs}])
    return n


def quit_panel():
    inner = [
        text("Title", rect((0, -50), (-80, 100), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), "Leave the Range?", 66,
             TITLE, bold=True),
        node("Divider", rect((0, -170), (-140, 6), amin=(0, 1), amax=(1, 1)), GOLD + "80", "builtin/pill"),
        text("text", rect((0, 40), (-110, 160), amin=(0, 0.5), amax=(1, 0.5)),
             "Your progress is saved.\nCome back and shoot again!", 46, "#FFFFFF"),
        pill_button("ok", rect((-200, 60), (340, 136), anchor=(0.5, 0), pivot=(0.5, 0)), "Quit", SLATE, 56),
        pill_button("close", rect((200, 60), (340, 136), anchor=(0.5, 0), pivot=(0.5, 0)), "Stay", GREEN, 56),
    ]
    bg = card("bg", rect((0, 100), (900, 640)), inner)
    refs = {k: {"node": k} for k in ["bg", "ok", "close"]}
    return node("quitPanel", FILL, BACKDROP, None, [bg], raycast=True,
                components=[{"type": "QuitPanel", "settings": refs}])


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("iconStar", star_template(STAR))
    write("iconStarWhite", star_template("#FFFFFF"))
    write("iconMedal", medal_template())
    write("iconLock", lock_template())
    write("startPanel", start_panel())
    write("bigMapPanel", big_map_panel())
    write("singleMap", single_map())
    write("mapSelect", map_select())
    write("stageButton", stage_button())
    write("stageSelect", stage_select())
    write("stageInfoPanel", stage_info_panel())
    write("quitPanel", quit_panel())


if __name__ == "__main__":
    main()
