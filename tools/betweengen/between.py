"""The mission card, the mission button, the sign-in calendar and the gift box."""

from uikit import *


def mission_picture(kind):
    """One drawn picture per mission kind, after its name, on a deep-blue disc: a feather (gather
    feathers), a strung bow and a block of wax (wax the string), arrowheads by a hammer (forge
    arrowheads), a window onto hills under the sun with a flag (hunt in the hills)."""
    back = disc("Back", layout(size=[240, 240]), "#34466A")
    if kind == 1:
        # The feather's own frame is turned so it lies from bottom-left to top-right; barbs fan out
        # from the quill on both sides, longest in the middle.
        barbs = []
        for j in range(8):
            y = -70 + j * 22
            length = 84 - abs(j - 4) * 12 - (8 if j > 4 else 0)
            for side, sign in (("L", -1), ("R", 1)):
                barbs.append(widget("barb%s%d" % (side, j), layout(pos=[sign * (length / 2 - 4), y - 10], size=[length, 16]),
                                  image=img("#FFFFFF" if side == "L" else "#DCE6F5", "builtin/pill", False), rotation=[0, 0, sign * 32]))
        return [back, widget("feather", layout(size=[200, 240]), rotation=[0, 0, -40], children=barbs + [
            widget("quill", layout(pos=[0, -10], size=[10, 250]), image=img("#C89A5A", "builtin/pill", False)),
            widget("band", layout(pos=[0, -80], size=[30, 14]), image=img("#E2574C", "builtin/pill", False))])]
    if kind == 2:
        return [back,
                widget("limb", layout(pos=[0, 0], size=[150, 210]), image=img("#A8743E", "builtin/ring", False, type="filled",
                                                                        fillMethod="radial360", fillOrigin=0, fillAmount=0.5)),
                widget("string", layout(pos=[0, 0], size=[5, 206]), image=img("#F2F2F2", "builtin/pill", False)),
                widget("grip", layout(pos=[-67, 0], size=[26, 56]), image=img("#4E3020", "builtin/rounded", False)),
                widget("wax", layout(pos=[52, -36], size=[64, 50]), image=img("#F6C945", "builtin/rounded", False)),
                widget("shine", layout(pos=[44, -26], size=[28, 10]), image=img("#FFF0A0", "builtin/pill", False))]
    if kind == 3:
        kids = [back]
        for i, (x, c) in enumerate(((-62, "#D8DEE8"), (0, "#B8C2D0"), (62, "#D8DEE8"))):
            kids.append(widget("stub%d" % i, layout(pos=[x, -84], size=[12, 36]), image=img("#8A5A2E", "builtin/pill", False)))
            kids.append(widget("head%d" % i, layout(pos=[x, -50], size=[44, 44]), image=img(c, "builtin/rounded", False), rotation=[0, 0, 45]))
        return kids + [
            widget("handle", layout(pos=[10, 50], size=[170, 20]), image=img("#8A5A2E", "builtin/pill", False), rotation=[0, 0, 25]),
            widget("hammer", layout(pos=[-62, 20], size=[54, 84]), image=img("#5A6170", "builtin/rounded", False), rotation=[0, 0, 25]),
            disc("spark", layout(pos=[34, -10], size=[22, 22]), "#FF9A1A")]
    return [back,
            widget("sky", layout(size=[200, 160]), image=img("#7FC4F0", "builtin/rounded", False)),
            disc("sun", layout(pos=[55, 42], size=[44, 44]), "#F6C945"),
            widget("hillFar", layout(pos=[35, -40], size=[120, 60]), image=img("#4E8A3E", "builtin/pill", False)),
            widget("hillNear", layout(pos=[-10, -55], size=[180, 50]), image=img("#5CB85C", "builtin/pill", False)),
            widget("pole", layout(pos=[-45, -10], size=[6, 64]), image=img("#5A3A20", "builtin/pill", False)),
            widget("flag", layout(pos=[-27, 10], size=[32, 22]), image=img("#E2574C", "builtin/rounded", False))]


def mission_panel():
    pics = [widget("pic%d" % k, layout(anchor=[0.5, 1], pos=[0, -310], size=[300, 300]), children=mission_picture(k), active=(k == 1))
            for k in range(1, 5)]
    kids = pics + [
        widget("MissionTitle", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -470], size=[-80, 90]),
             text=txt("Mission", 58, "#FFFFFF", True)),
        widget("MissionDesc", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -560], size=[-120, 120]),
             text=txt("", 44, BODY, lineSpacing=1.1)),
        widget("RewardBox", layout(anchor=[0.5, 0], pos=[0, 290], size=[340, 100]), image=img(DEEPER, "builtin/pill", False), children=[
            coin_icon("CoinIcon", layout(anchor=[0, 0.5], pos=[60, 0], size=[76, 76])),
            widget("MissionReward", layout(anchorMin=[0, 0], anchorMax=[1, 1], pos=[40, 0], size=[-110, 0]), text=txt("+0", 56, TITLE, True))]),
        pill_button("ok", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GREEN,
                    children=[widget("ButtonTxt", dict(FILL), text=txt("START", 60, "#FFFFFF", True))]),
    ]
    return widget("missionPanel", dict(FILL), image={"color": BACKDROP},
                components=[{"type": "MissionPanel", "settings": {
                    "bg": {"node": "bg"}, "ok": {"node": "ok"}, "close": {"node": "close"},
                    "ButtonTxt": {"node": "ButtonTxt"}, "MissionTitle": {"node": "MissionTitle"},
                    "MissionDesc": {"node": "MissionDesc"}, "MissionReward": {"node": "MissionReward"},
                    "pics": [{"node": "pic%d" % k} for k in range(1, 5)]}}],
                children=[widget("bg", layout(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 1060]), children=[
                    card("Card", dict(FILL), title="Mission", children=kids), close_button()])])


def mission_button():
    """The start screen's mission button: a round badge with the three looks and a countdown ring."""
    return widget("missionButton", layout(size=[200, 240]), image=img("#00000000", "builtin/pill"), button={},
                components=["ButtonSound", {"type": "MissionButton", "settings": {
                    "CangetMission": {"node": "CangetMission"}, "CangetReward": {"node": "CangetReward"},
                    "Doing": {"node": "Doing"}, "time": {"node": "time"}, "progressObj": {"node": "progressObj"},
                    "progressImage": {"node": "progressImage"}, "caption": {"node": "Label"}}}],
                children=[
                    disc("Rim", layout(pos=[0, 24], size=[190, 190]), GOLD),
                    widget("progressObj", layout(pos=[0, 24], size=[190, 190]), children=[
                        widget("progressImage", dict(FILL), image=img("#5CB85C", "builtin/pill", False, type="filled", fillMethod="radial360",
                                                                    fillOrigin=2, fillAmount=1))]),
                    disc("Face", layout(pos=[0, 24], size=[160, 160]), DEEP),
                    widget("CangetMission", layout(pos=[0, 24], size=[130, 130]), children=[
                        widget("Scroll", layout(size=[90, 110]), image=img("#F2E2B8", "builtin/rounded", False)),
                        widget("Line1", layout(pos=[0, 20], size=[60, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        widget("Line2", layout(pos=[0, 0], size=[60, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        widget("Line3", layout(pos=[0, -20], size=[44, 10]), image=img("#8A5A2E", "builtin/pill", False)),
                        disc("New", layout(pos=[48, 48], size=[40, 40]), "#E2574C")]),
                    # A small clock inside the face, the countdown ring left in view around it.
                    widget("Doing", layout(pos=[0, 24], size=[130, 130]), active=False, children=[
                        disc("ClockRim", layout(size=[120, 120]), BODY), disc("ClockFace", layout(size=[100, 100]), "#FFFFFF"),
                        widget("hand", layout(pivot=[0.5, 0], size=[10, 30]), image=img(DEEP, "builtin/pill", False), rotation=[0, 0, -60]),
                        widget("hand2", layout(pivot=[0.5, 0], size=[8, 42]), image=img(DEEP, "builtin/pill", False)),
                        disc("Hub", layout(size=[16, 16]), "#E2574C")]),
                    widget("CangetReward", layout(pos=[0, 24], size=[130, 130]), active=False, components=["ImageHeartBeat"],
                         children=[coin_icon("Coin", layout(size=[110, 110]))]),
                    widget("Caption", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 0], size=[220, 56]), image=img(DEEPER, "builtin/pill", False),
                         children=[widget("time", dict(FILL), text=txt("Mission", 36, "#FFFFFF", True), active=False),
                                   widget("Label", dict(FILL), text=txt("Mission", 36, "#FFFFFF", True))]),
                ])


def day_button(d, x, y, w=250, h=300):
    return widget("day%d" % d, layout(anchor=[0.5, 1], pivot=[0.5, 1], pos=[x, y], size=[w, h]), image=img("#34466A", "builtin/rounded", False),
                components=[{"type": "DailyButton", "settings": {"day": d, "CanDay": {"node": "CanDay"}, "signedDay": {"node": "signedDay"},
                                                                  "Coin": {"node": "Coin"}, "CoinNum": {"node": "CoinNum"}}}],
                children=[
                    widget("CanDay", dict(FILL), image=img(GOLD, "builtin/rounded", False), active=False, components=["ImgBreath"] if False else None,
                         children=[widget("Glow", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-14, -14]), image=img("#3F5687", "builtin/rounded", False))]),
                    widget("DayLabel", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -14], size=[0, 60]),
                         text=txt("Day %d" % d, 42, TITLE, True)),
                    coin_icon("Coin", layout(pos=[0, 10], size=[100 if d < 7 else 130, 100 if d < 7 else 130])),
                    widget("CoinNum", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 14], size=[w, 60]), text=txt("0", 46, "#FFFFFF", True)),
                    widget("signedDay", dict(FILL), image=img("#0B1320A0", "builtin/rounded", False), active=False, children=[
                        disc("Badge", layout(size=[120, 120]), GREEN),
                        # A tick of two bars.
                        widget("Short", layout(pos=[-18, -8], size=[44, 16]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, -45]),
                        widget("Long", layout(pos=[12, 4], size=[76, 16]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, 50])]),
                ])


def daily_panel():
    days = []
    for i in range(6):
        col, row = i % 3, i // 3
        days.append(day_button(i + 1, (col - 1) * 275, -185 - row * 325))
    days.append(day_button(7, 0, -185 - 2 * 325, w=800, h=300))
    kids = days + [pill_button("ok", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 56], size=[500, 140]), GREEN,
                                      children=[label("Sign In", 60, name="okLabel")])]
    return widget("dailyPanel", dict(FILL), image={"color": BACKDROP},
                components=[{"type": "DailyPanel", "settings": {"bg": {"node": "bg"}, "ok": {"node": "ok"}, "okLabel": {"node": "okLabel"},
                                                                 "btns": [{"node": "day%d" % d} for d in range(1, 8)]}}],
                children=[widget("bg", layout(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 1400]), children=[
                    card("Card", dict(FILL), title="Daily Sign-In", children=kids)])])


def gift_box():
    """The gift box drawn from shapes, its lid and ribbon moved by a small skeletal animation."""
    return widget("Box", layout(pos=[0, 10], size=[360, 360]), children=[
        widget("box", layout(pos=[0, -60], size=[300, 220]), image=img("#E2574C", "builtin/rounded", False), children=[
            widget("ribbonV", layout(size=[50, 220]), image=img(GOLD, "builtin/rounded", False))]),
        widget("lid", layout(pos=[0, 70], size=[340, 80]), image=img("#F06A5E", "builtin/rounded", False), children=[
            widget("ribbonL", layout(size=[50, 80]), image=img(GOLD, "builtin/rounded", False)),
            widget("bowL", layout(pos=[-45, 60], size=[90, 60]), image=img(GOLD, "builtin/pill", False), rotation=[0, 0, 25]),
            widget("bowR", layout(pos=[45, 60], size=[90, 60]), image=img(GOLD, "builtin/pill", False), rotation=[0, 0, -25]),
            disc("knot", layout(pos=[0, 50], size=[44, 44]), "#C8963C")]),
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
        widget("Hint", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]),
             text=txt("A present before you shoot!", 46, BODY)),
        gift_box(),
        widget("Coin", layout(pos=[-90, 11], size=[360, 130]), active=False, children=[
            # Coin and number centred on the card once the coin has come to rest at (-90, 11).
            coin_icon("CoinIcon", layout(anchor=[0.5, 0.5], pos=[20, 0], size=[120, 120])),
            widget("CoinNum", layout(anchor=[0.5, 0.5], pivot=[0, 0.5], pos=[90, 0], size=[220, 120]), text=txt("0", 80, TITLE, True, "middleLeft"))]),
        pill_button("Get", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GREEN, "Open", 60),
        pill_button("Play", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[500, 140]), GOLD, "Play", 60),
    ]
    return widget("giftPanel", dict(FILL), image={"color": BACKDROP},
                components=[{"type": "GiftPanel", "settings": {
                    "bg": {"node": "bg"}, "close": {"node": "close"}, "Coin": {"node": "Coin"}, "CoinNum": {"node": "CoinNum"},
                    "Get": {"node": "Get"}, "Play": {"node": "Play"}, "skeletonAnimation": {"node": "Box"},
                    "breathAnimation": "breath", "openAnimation": "open"}}],
                children=[widget("bg", layout(anchor=[0.5, 0.5], pos=[0, 100], size=[920, 900]), children=[
                    card("Card", dict(FILL), title="Gift Box", children=kids), close_button()])])
