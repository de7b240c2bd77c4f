"""The first-play tutorial's overlay: step banners, the pointing hand, the wind panel, the shot's
result, the draw-time ring and the closing card."""

from uikit import *


def banner(name, s, active=False, y=-330, keys=None, pad=None):
    """A tutorial line; `keys` and `pad` say the same for a player on the keyboard or a gamepad."""
    line = widget("Text", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-80, -20]), text=txt(s, 52, "#FFFFFF", True, lineSpacing=1.05))
    if keys or pad:
        line["components"] = [{"type": "DeviceHint", "settings": {"keyboard": keys or s, "pad": pad or s}}]
    return widget(name, layout(anchor=[0.5, 1], pos=[0, y], size=[940, 170]), image=img("#0B1320C8", "builtin/rounded", False),
                active=active, children=[
                    widget("Edge", layout(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], pos=[0, 0], size=[14, -30]),
                         image=img(GOLD, "builtin/pill", False)),
                    line])


def hand_shape():
    """A hand pointing up with its index finger."""
    return [
        widget("Finger", layout(pos=[-18, 88], size=[44, 120]), image=img("#F3CFA8", "builtin/pill", False)),
        widget("Palm", layout(pos=[0, -10], size=[130, 130]), image=img("#F3CFA8", "builtin/rounded", False)),
        widget("Thumb", layout(pos=[-72, 6], size=[40, 86]), image=img("#E9BE93", "builtin/pill", False), rotation=[0, 0, 30]),
        widget("Knuckles", layout(pos=[22, 50], size=[84, 34]), image=img("#E9BE93", "builtin/pill", False)),
        widget("Cuff", layout(pos=[0, -92], size=[120, 44]), image=img("#3F8FD8", "builtin/rounded", False)),
    ]


def hand():
    press = {"name": "press", "loop": True, "length": 1.2, "curves": [
        {"path": "Shape", "property": "localScale", "keys": [[0, 1, 1, 1], [0.4, 0.88, 0.88, 1], [1.2, 0.88, 0.88, 1]]},
        {"path": "Ripple", "property": "localScale", "keys": [[0, 0.4, 0.4, 1], [0.4, 0.4, 0.4, 1], [1.2, 1.4, 1.4, 1]]},
        {"path": "Ripple", "property": "alpha", "keys": [[0, 0], [0.4, 0.9], [1.2, 0]]}]}
    lift = {"name": "lift", "loop": True, "length": 1.2, "curves": [
        {"path": "Shape", "property": "anchoredPosition", "keys": [[0, 0, 0], [0.5, 0, 90], [1.2, 0, 90]]},
        {"path": "Shape", "property": "alpha", "keys": [[0, 1], [0.5, 1], [1.2, 0]]},
        {"path": "Ripple", "property": "alpha", "keys": [[0, 0], [1.2, 0]]}]}
    anim = widget("handAnim", dict(FILL), children=[
        widget("Ripple", layout(pos=[-18, 150], size=[150, 150]), image=img("#FFFFFF", "builtin/pill", False), children=[
            disc("Hole", layout(size=[120, 120]), "#26344E00")]),
        widget("Shape", layout(size=[200, 260]), children=hand_shape()),
    ], animator={"parameters": {"hold": True, "release": False}, "default": "hold",
                 "states": [{"name": "hold", "clip": "press"}, {"name": "release", "clip": "lift"}],
                 "transitions": [{"from": "hold", "to": "release", "when": {"release": True}},
                                 {"from": "release", "to": "hold", "when": {"hold": True}}],
                 "clips": [press, lift]})
    return widget("hand", layout(anchor=[0.5, 0.5], pos=[60, -420], size=[200, 260]), children=[anim])


def wind_panel():
    return widget("windAnimObj", dict(FILL), active=False, children=[
        widget("windBg", layout(anchor=[0.5, 0.5], pos=[0, 140], size=[700, 260]), image=img("#0B132000", "builtin/rounded", False)),
        # Held by its top-right corner, so where it settles in the top-right corner of the screen
        # it stays whole and clear of the instructions above it; it first stands centred at (0, 140).
        widget("windAnimTrans", layout(anchor=[0.5, 0.5], pivot=[1, 1], pos=[210, 215], size=[420, 150]), image=img(GOLD, "builtin/rounded", False), children=[
            widget("Inner", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-14, -14]), image=img(DEEP, "builtin/rounded", False)),
            widget("windAnimArrowTrans", layout(anchor=[0, 0.5], pos=[90, 0], size=[110, 60]), children=[
                widget("Shaft", layout(pos=[-14, 0], size=[80, 18]), image=img("#9FD3FF", "builtin/pill", False)),
                widget("HeadUp", layout(pos=[22, 12], size=[44, 16]), image=img("#9FD3FF", "builtin/pill", False), rotation=[0, 0, -40]),
                widget("HeadDown", layout(pos=[22, -12], size=[44, 16]), image=img("#9FD3FF", "builtin/pill", False), rotation=[0, 0, 40])]),
            widget("windText", layout(anchorMin=[0, 0], anchorMax=[1, 1], pos=[60, 0], size=[-150, 0]),
                 text=txt("Wind <color=#FFF800FF>1.0</color>", 54, "#FFFFFF", True)),
        ]),
    ])


def guide_panel():
    end_card = card("end", layout(anchor=[0.5, 0.5], pos=[0, 100], size=[900, 760]), title="Well Shot!", active=False, children=[
        widget("Body", layout(anchorMin=[0, 0.5], anchorMax=[1, 0.5], pos=[0, 70], size=[-110, 260]),
             text=txt("You can draw, aim and read the wind.\nThe range is yours, archer!", 48, BODY, lineSpacing=1.15)),
        pill_button("start", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 60], size=[520, 144]), GREEN, "Start", 62),
        widget("Pointer", layout(anchor=[0.5, 0], pos=[300, 70], size=[140, 180]), scale=0.6, rotation=[0, 0, 20],
             components=[{"type": "HandAct", "settings": {"pos1": [300, 70], "pos2": [280, 100]}}], children=hand_shape()),
    ])
    settings = {k: {"node": k} for k in ["welcome", "step1", "step2", "step3", "step4", "end", "handAnim", "handImage", "windAnimObj",
                                          "windAnimTrans", "windAnimArrowTrans", "windText", "windBg", "resultTxt", "perfect",
                                          "timeCircle", "timeobj", "skip", "start"]}
    return widget("guidePanel", dict(FILL), components=[{"type": "GuideWindow", "settings": settings}], children=[
        # The draw-time ring hugs the sight and says what its running out means.
        widget("timeobj", dict(FILL), active=False, children=[
            widget("timeCircle", layout(size=[84, 84]), image=img("#5CB85C", "builtin/ring", False, type="filled", fillMethod="radial360",
                                                                fillOrigin=2, fillAmount=1), children=[
                widget("Say", layout(anchor=[0.5, 0.5], pos=[0, -110], size=[640, 84]), image=img("#0B1320C8", "builtin/pill", False),
                       children=[widget("Text", dict(FILL), text=txt("Empty ring: the bow lets go", 34, "#FFFFFF", True))])])]),
        banner("welcome", "Welcome to the range!\nTouch the screen to step up", True,
               keys="Welcome to the range!\nPress Space to step up", pad="Welcome to the range!\nPress A to step up"),
        banner("step1", "Touch and hold to draw the bow", keys="Hold Space to draw the bow", pad="Hold A or the trigger to draw"),
        banner("step2", "Drag to aim at the gold, then let go", keys="Arrow keys to aim at the gold, then let go",
               pad="Left stick to aim at the gold, then let go"),
        banner("step3", "Wind pushes the arrow.\nTouch to draw again", keys="Wind pushes the arrow.\nHold Space to draw again",
               pad="Wind pushes the arrow.\nHold A to draw again"),
        banner("step4", "Aim a little against the wind, then let go"),
        widget("handImage", dict(FILL), active=False, children=[hand()]),
        wind_panel(),
        widget("resultTxt", layout(anchor=[0.5, 0.5], pos=[0, 380], size=[700, 200]), active=False,
             text=txt("10", 150, TITLE, True, outline=None) if False else txt("10", 150, TITLE, True)),
        widget("perfect", layout(anchor=[0.5, 0.5], size=[620, 150]), image=img(GOLD, "builtin/pill", False), active=False, children=[
            widget("Label", dict(FILL), text=txt("Bull's-eye!", 72, "#FFFFFF", True))]),
        end_card,
        pill_button("skip", layout(anchor=[1, 1], pivot=[1, 1], pos=[-36, -60], size=[220, 100]), SLATE, "Skip", 48),
    ])
