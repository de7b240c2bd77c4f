"""The mission card, the mission button, the sign-in calendar and the gift box."""

from ui import *


def mission_picture(kind):
    """One drawn picture per mission kind: a target, an hourglass-like clock, a bow, a chest."""
    if kind == 1:
        return [disc("r1", rect(size=[220, 220]), "#FFFFFF"), disc("r2", rect(size=[170, 170]), "#E2574C"),
                disc("r3", rect(size=[120, 120]), "#3F8FD8"), disc("r4", rect(size=[70, 70]), "#F6C945")]
    if kind == 2:
        return [disc("face", rect(size=[220, 220]), "#DCE6F5"), disc("inner", rect(size=[190, 190]), "#FFFFFF"),
                node("hour", rect(pivot=[0.5, 0], pos=[0, 0], size=[16, 60]), image=img("#26344E", "builtin/pill", False), rotation=[0, 0, -60]),
                node("minute", rect(pivot=[0.5, 0], pos=[0, 0], size=[12, 84]), image=img("#26344E", "builtin/pill", False)),
                disc("hub", rect(size=[26, 26]), "#E2574C")]
    if kind == 3:
        return [node("limb", rect(pos=[-30, 0], size=[40, 240]), image=img("#8A5A2E", "builtin/pill", False)),
                node("string", rect(pos=[20, 0], size=[6, 220]), image=img("#F2F2F2", "builtin/pill", False)),
                node("arrow", rect(pos=[10, 0], size=[220, 10]), image=img("#C89A5A", "builtin/pill", False)),
                node("tip", rect(pos=[120, 0], size=[30, 30]), image=img("#D8DEE8", "builtin/rounded", False), rotation=[0, 0, 45])]
    return [node("chest", rect(pos=[0, -30], size=[240, 150]), image=img("#8A5A2E", "builtin/rounded", False)),
            node("lid", rect(pos=[0, 60], size=[250, 70]), image=img("#A66A34", "builtin/rounded", False)),
            node("band", rect(pos=[0, -10], size=[250, 20]), image=img(GOLD, "builtin/rounded", False)),
            node("lock", rect(pos=[0, 20], size=[44, 54]), image=img(GOLD, "builtin/rounded", False)),
            coin_icon("coinA", rect(pos=[-70, 110], size=[60, 60])), coin_icon("coinB", rect(pos=[60, 120], size=[52, 52]))]


def mission_panel():
    pics = [node("pic%d" % k, rect(anchor=[0.5, 1], pos=[0, -310], size=[300, 300]), children=mission_picture(k), active=(k == 1))
            for k in range(1, 5)]
    kids = pics + [
        node("MissionTitle", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -470], size=[-80, 90]),
             text=txt("Mission", 58, "#FFFFFF", True)),
        node("MissionDesc", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -560], size=[-120, 120]),
             text=txt("", 44, BODY, lineSpacing=1.1)),
        node("RewardBox", rect(anchor=[0.5, 0], pos=[0, 260], size=[340, 100]), image=img(DEEP, "builtin/pill", False), children=[
            coin_icon("CoinIcon", rect(anchor=[0, 0.5], pos=[60, 0], size=[76, 76])),
            node("MissionReward", rect(anchorMin=[0, 0], anchorMax=[1, 1], pos=[40, 0], size=[-110, 0]), text=txt("+0", 56, TITLE, True))]),
        pill_button("ok", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GREEN,
                    children=[node("ButtonTxt", dict(FILL), text=txt("START", 60, "#FFFFFF", True))]),
    ]
    return node("missionPanel", dict(FILL), image={"color": DIM},
                components=[{"type": "MissionPanel", "settings": {
                    "bg": {"node": "bg"}, "ok": {"node": "ok"}, "close": {"node": "close"},
                    "ButtonTxt": {"node": "ButtonTxt"}, "MissionTitle": {"node": "MissionTitle"},
                    "MissionDesc": {"node": "MissionDesc"}, "MissionReward": {"node": "MissionReward"},
                    "pics": [{"node": "pic%d" % k} for k in range(1, 5)]}}],
                children=[node("bg", rect(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 1060]), children=[
                    card("Card", dict(FILL), title="Mission", children=kids), close_button()])])


def mission_button():
    """The start screen's mission button: a round badge with the three looks and a countdown ring."""
    return node("missionButton", rect(size=[200, 240]), image=img("#00000000", "builtin/pill"), button={},
                components=["ButtonSound", {"type": "MissionButton", "settings": {
                    "CangetMission": {"node": "CangetMission"}, "CangetReward": {"node": "CangetReward"},
                    "Doing": {"node": "Doing"}, "time": {"node": "time"}, "progressObj": {"node": "progressObj"},
                    "progressImage": {"node": "progressImage"}, "caption": {"node": "Label"}}}],
                children=[
                    disc("Rim", rect(pos=[0, 24], size=[190, 190]), GOLD),
                    node("progressObj", rect(pos=[0, 24], size=[190, 190]), children=[
                        node("progressImage", dict(FILL), image=img("#5CB85C", "builtin/pill", False, type="filled", fillMethod="radial360",
                                                                    fillOrigin=2, fillAmount=1))]),
                    disc("Face", rect(pos=[0, 24], size=[160, 160]), CARD),
                    node("CangetMission", rect(pos=[0, 24], size=[130, 130]), children=[
                        node("Scroll", rect(size=[90, 110]), image=img("#F2E2B8", "builtin/rounded", False)),
                        node("Line1", rect(pos=[0, 20], size=[60, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        node("Line2", rect(pos=[0, 0], size=[60, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        node("Line3", rect(pos=[0, -20], size=[44, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        disc("New", rect(pos=[48, 48], size=[40, 40]), "#E2574C")]),
                    # A small clock inside the face, the countdown ring left in view around it.
                    node("Doing", rect(pos=[0, 24], size=[130, 130]), active=False, children=[
                        disc("ClockRim", rect(size=[120, 120]), BODY), disc("ClockFace", rect(size=[100, 100]), "#FFFFFF"),
                        node("hand", rect(pivot=[0.5, 0], size=[10, 30]), image=img(CARD, "builtin/pill", False), rotation=[0, 0, -60]),
                        node("hand2", rect(pivot=[0.5, 0], size=[8, 42]), image=img(CARD, "builtin/pill", False)),
                        disc("Hub", rect(size=[16, 16]), "#E2574C")]),
                    node("CangetReward", rect(pos=[0, 24], size=[130, 130]), active=False, components=["ImageHeartBeat"],
                         children=[coin_icon("Coin", rect(size=[110, 110]))]),
                    node("Caption", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 0], size=[220, 56]), image=img(DEEP, "builtin/pill", False),
                         children=[node("time", dict(FILL), text=txt("Mission", 36, "#FFFFFF", True), active=False),
                                   node("Label", dict(FILL), text=txt("Mission", 36, "#FFFFFF", True))]),
                ])


def day_button(d, x, y, w=250, h=300):
    return node("day%d" % d, rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[x, y], size=[w, h]), image=img("#34466A", "builtin/rounded", False),
                components=[{"type": "DailyButton", "settings": {"day": d, "CanDay": {"node": "CanDay"}, "signedDay": {"node": "signedDay"},
                                                                  "Coin": {"node": "Coin"}, "CoinNum": {"node": "CoinNum"}}}],
                children=[
                    node("CanDay", dict(FILL), image=img(GOLD, "builtin/rounded", False), active=False, components=["ImgBreath"] if False else None,
                         children=[node("Glow", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-14, -14]), image=img("#3F5687", "builtin/rounded", False))]),
                    node("DayLabel", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -14], size=[0, 60]),
                         text=txt("Day %d" % d, 42, TITLE, True)),
                    coin_icon("Coin", rect(pos=[0, 10], size=[100 if d < 7 else 130, 100 if d < 7 else 130])),
                    node("CoinNum", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 14], size=[w, 60]), text=txt("0", 46, "#FFFFFF", True)),
                    node("signedDay", dict(FILL), image=img("#0B1320A0", "builtin/rounded", False), active=False, children=[
                        disc("Badge", rect(size=[120, 120]), GREEN),
                        # A tick of two bars.
                        node("Short", rect(pos=[-18, -8], size=[44, 16]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, -45]),
                        node("Long", rect(pos=[12, 4], size=[76, 16]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, 50])]),
                ])


def daily_panel():
    days = []
    for i in range(6):
        col, row = i % 3, i // 3
        days.append(day_button(i + 1, (col - 1) * 275, -185 - row * 325))
    days.append(day_button(7, 0, -185 - 2 * 325, w=800, h=300))
    kids = days + [pill_button("ok", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 56], size=[500, 140]), GREEN,
                                      children=[label("Sign In", 60, name="okLabel")])]
    return node("dailyPanel", dict(FILL), image={"color": DIM},
                components=[{"type": "DailyPanel", "settings": {"bg": {"node": "bg"}, "ok": {"node": "ok"}, "okLabel": {"node": "okLabel"},
                                                                 "btns": [{"node": "day%d" % d} for d in range(1, 8)]}}],
                children=[node("bg", rect(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 1400]), children=[
                    card("Card", dict(FILL), title="Daily Sign-In", children=kids)])])


def gift_box():
    """The gift box drawn from shapes, its lid and ribbon moved by a small skeletal animation."""
    return node("Box", rect(pos=[0, 10], size=[360, 360]), children=[
        node("box", rect(pos=[0, -60], size=[300, 220]), image=img("#E2574C", "builtin/rounded", False), children=[
            node("ribbonV", rect(size=[50, 220]), image=img(GOLD, "builtin/rounded", False))]),
        node("lid", rect(pos=[0, 70], size=[340, 80]), image=img("#F06A5E", "builtin/rounded", False), children=[
            node("ribbonL", rect(size=[50, 80]), image=img(GOLD, "builtin/rounded", False)),
            node("bowL", rect(pos=[-45, 60], size=[90, 60]), image=img(GOLD, "builtin/pill", False), rotation=[0, 0, 25]),
            node("bowR", rect(pos=[45, 60], size=[90, 60]), image=img(GOLD, "builtin/pill", False), rotation=[0, 0, -25]),
            disc("knot", rect(pos=[0, 50], size=[44, 44]), "#C8963C")]),
    ], skeleton={
        "animations": [
            {"name": "breath", "duration": 1.2, "timelines": [
                {"bone": "Box", "property": "scale", "keys": [[0, 1, 1], [0.6, 1.04, 0.97], [1.2, 1, 1]]},
                {"bone": "lid", "property": "translate", "keys": [[0, 0, 70], [0.6, 0, 80], [1.2, 0, 70]]},
                {"bone": "lid", "property": "rotate", "keys": [[0, 0], [0.3, 3], [0.9, -3], [1.2, 0]]}]},
            {"name": "open", "duration": 0.8, "timelines": [
                {"bone": "lid", "property": "translate", "keys": [[0, 0, 70], [0.2, 0, 60], [0.6, 60, 260], [0.8, 90, 300]]},
                {"bone": "lid", "property": "rotate", "keys": [[0, 0], [0.6, -35], [0.8, -50]]},
                {"bone": "box", "property": "scale", "keys": [[0, 1, 1], [0.2, 1.1, 0.9], [0.4, 1, 1]]}]},
        ]})


def gift_panel():
    kids = [
        node("Hint", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]),
             text=txt("A present before you shoot!", 46, BODY)),
        gift_box(),
        node("Coin", rect(pos=[-90, 11], size=[360, 130]), active=False, children=[
            # Coin and number centred on the card once the coin has come to rest at (-90, 11).
            coin_icon("CoinIcon", rect(anchor=[0.5, 0.5], pos=[20, 0], size=[120, 120])),
            node("CoinNum", rect(anchor=[0.5, 0.5], pivot=[0, 0.5], pos=[90, 0], size=[220, 120]), text=txt("0", 80, TITLE, True, "middleLeft"))]),
        pill_button("Get", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GREEN, "Open", 60),
        pill_button("Play", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GOLD, "Play", 60),
    ]
    return node("giftPanel", dict(FILL), image={"color": DIM},
                components=[{"type": "GiftPanel", "settings": {
                    "bg": {"node": "bg"}, "close": {"node": "close"}, "Coin": {"node": "Coin"}, "CoinNum": {"node": "CoinNum"},
                    "Get": {"node": "Get"}, "Play": {"node": "Play"}, "skeletonAnimation": {"node": "Box"},
                    "breathAnimation": "breath", "openAnimation": "open"}}],
                children=[node("bg", rect(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 900]), children=[
                    card("Card", dict(FILL), title="Gift Box", children=kids), close_button()])])
