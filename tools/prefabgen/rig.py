"""The aiming hand's skeleton, its poses and its animation clips (prefab/hero/GG).

Everything is laid out in the hand root's space, which stands at the shooting camera: +z is the
aim, x right, y up, the camera's eye at the origin. The nocked arrow lies on the line
x = ARROW_X, y = ARROW_Y, parallel to +z, so it points at the middle of the view; the sight
("zhunxing") sits on the camera's axis at SIGHT.
"""
import math

from geom import Frame, add, length, lerp, sub, y_to

# Where the hand root stands: the shooting camera's rest position (it looks along +z).
CAMERA = (0.0, 0.761, -35.85)
CAMERA_FOV = 60.0

ARROW_X, ARROW_Y = 0.024, -0.135
ARROW_LENGTH = 0.72
BOW_AT = (0.054, ARROW_Y, 1.12)   # the arrow rest on the riser
BOW_CANT = -14.0                  # the top limb leans right
BRACE_Z = 0.92                   # the string's nock point when nothing pulls it
IDLE_Z = 0.80                    # where the string hand holds it, set up for the draw
DRAW_Z = 0.52                    # and at full draw
SIGHT = (0.0, 0.0, 1.30)
FLEX = 8.0                       # limb bend at full draw, degrees

# Limb joints on the riser and the string's ends on the limbs (bow-local / limb-local).
LIMB_UP_AT = (0.0, 0.24, 0.0)
LIMB_DOWN_AT = (0.0, -0.30, 0.0)
TIP_UP = (0.0, 0.53, -0.12)
TIP_DOWN = (0.0, -0.53, -0.12)
GRIP = (0.0, -0.10, 0.004)       # centre of the bow hand's grip, bow-local

BOW = Frame().child(BOW_AT, (0, 0, BOW_CANT))


def grip_world():
    return BOW.point(GRIP)


def sight_local():
    return BOW.local_point(SIGHT)


def nock(z):
    return (ARROW_X, ARROW_Y, z)


DRAW_HAND_OFFSET = (0.0, 0.0, 0.0)


def pose(nock_z, flex, hand=None, finger=0.0):
    """Local transforms of the animated bones, by animation path."""
    n = nock(nock_z)
    hand = hand if hand is not None else n
    out = {
        "Nock": {"localPosition": n},
        "R_Arm": {"localPosition": hand},
        "R_Arm/R_Hand/R_Fingers": {"localEulerAngles": (finger, 0.0, 0.0)},
        "Bow/Bow_Up": {"localEulerAngles": (-flex, 0.0, 0.0)},
        "Bow/Bow_Down": {"localEulerAngles": (flex, 0.0, 0.0)},
    }
    nock_bow = BOW.local_point(n)
    # Each half of the string hangs from its limb's tip; its bone's y axis runs along the string
    # (towards the tip on the upper half, towards the nock on the lower one, so neither turns
    # upside down) and its y scale is the half's length.
    for name, at, tip, sign in (("String_Up", LIMB_UP_AT, TIP_UP, -1), ("String_Down", LIMB_DOWN_AT, TIP_DOWN, 1)):
        limb = Frame().child(at, (sign * flex, 0, 0))
        t = limb.point(tip)
        along = sub(t, nock_bow) if sign < 0 else sub(nock_bow, t)
        out["Bow/" + name] = {
            "localPosition": t,
            "localEulerAngles": y_to(along),
            "localScale": (1.0, length(along), 1.0),
        }
    return out


def idle_flex():
    return FLEX * (BRACE_Z - IDLE_Z) / (BRACE_Z - DRAW_Z)


def rest_pose():
    return pose(IDLE_Z, idle_flex())


def skeleton():
    """(path, local position, local rotation) of every node of the hand, parents first."""
    p = rest_pose()
    return [
        ("L_Arm", grip_world(), (0, 0, 0)),
        ("L_Hand", grip_world(), (0, 0, BOW_CANT)),
        ("Bow", BOW_AT, (0, 0, BOW_CANT)),
        ("Bow/Bow_Up", LIMB_UP_AT, (0, 0, 0)),
        ("Bow/Bow_Down", LIMB_DOWN_AT, (0, 0, 0)),
        ("Bow/String_Up", p["Bow/String_Up"]["localPosition"], p["Bow/String_Up"]["localEulerAngles"]),
        ("Bow/String_Down", p["Bow/String_Down"]["localPosition"], p["Bow/String_Down"]["localEulerAngles"]),
        ("Bow/zhunxing", sight_local(), (0, 0, 0)),
        ("Nock", nock(IDLE_Z), (0, 0, 0)),
        # The nocked arrow's model points along its -y: turned so that is the aim (+z), its
        # origin (the tip) one arrow length in front of the nock.
        ("Nock/J", (0.0, 0.0, ARROW_LENGTH), (-90, 0, 0)),
        ("R_Arm", nock(IDLE_Z), (0, 0, 0)),
        ("R_Arm/R_Hand", (0, 0, 0), (0, 0, 0)),
        ("R_Arm/R_Hand/R_Fingers", (0, 0, 0), (0, 0, 0)),
    ]


def skeleton_scales():
    p = rest_pose()
    return {"Bow/String_Up": p["Bow/String_Up"]["localScale"], "Bow/String_Down": p["Bow/String_Down"]["localScale"]}


def ease_out(u):
    return 1.0 - (1.0 - u) ** 2


def _clip(name, loop, keys):
    """keys: list of (time, pose dict). Curves per path and property, values rounded."""
    curves = {}
    for t, ps in keys:
        for path, props in ps.items():
            for prop, value in props.items():
                ks = curves.setdefault((path, prop), [])
                value = list(value)
                if prop == "localEulerAngles" and ks:
                    # Angles are interpolated as numbers: keep each key within half a turn of the last.
                    value = [v + 360.0 * round((p - v) / 360.0) for v, p in zip(value, ks[-1][1:])]
                ks.append([round(t, 4)] + [round(v, 4) for v in value])
    out = []
    for (path, prop), ks in curves.items():
        # A property that never changes needs no curve.
        if all(k[1:] == ks[0][1:] for k in ks):
            continue
        out.append({"path": path, "property": prop, "keys": ks})
    length_ = max(t for t, _ in keys)
    return {"name": name, "loop": loop, "length": round(length_, 4), "curves": out}


def clips():
    idle = []
    for i in range(9):
        t = i * 0.4
        s = math.sin(t / 3.2 * 2 * math.pi)
        c = math.sin(t / 3.2 * 4 * math.pi)
        z = IDLE_Z - 0.004 * (1 - math.cos(t / 3.2 * 2 * math.pi))
        hand = (ARROW_X + 0.002 * c, ARROW_Y - 0.003 * s, z)
        idle.append((t, pose(z, idle_flex(), hand, 2.0 * s)))
    lakai = []
    for i in range(6):
        t = i * 0.08
        u = ease_out(t / 0.4)
        z = IDLE_Z + (DRAW_Z - IDLE_Z) * u
        lakai.append((t, pose(z, idle_flex() + (FLEX - idle_flex()) * u, None, 0.0)))
    lakai.append((0.6, pose(DRAW_Z, FLEX, None, 0.0)))
    she = [
        (0.0, pose(DRAW_Z, FLEX, None, 0.0)),
        (0.03, pose(BRACE_Z + 0.05, -2.0, (0.012, ARROW_Y - 0.01, 0.58), 28.0)),
        (0.08, pose(BRACE_Z - 0.02, 1.2, (0.018, ARROW_Y - 0.014, 0.64), 36.0)),
        (0.14, pose(BRACE_Z + 0.01, -0.4, (0.02, ARROW_Y - 0.016, 0.66), 34.0)),
        (0.3, pose(BRACE_Z, 0.0, (0.02, ARROW_Y - 0.016, 0.66), 30.0)),
        # The hand goes back onto the string and ends in the first pose of idle, so the switch to
        # idle for the next shot does not jump.
        (0.6, pose(IDLE_Z, idle_flex(), None, 0.0)),
    ]
    return [_clip("idle", True, idle), _clip("lakai", False, lakai), _clip("she", False, she)]


def animator():
    return {
        "parameters": {"idle": True, "lakai": False, "she": False},
        "default": "idle",
        "states": [{"name": "idle", "clip": "idle"}, {"name": "lakai", "clip": "lakai"},
                   {"name": "she", "clip": "she"}],
        "transitions": [
            {"from": "", "to": "lakai", "when": {"lakai": True}},
            {"from": "", "to": "she", "when": {"she": True}},
            {"from": "", "to": "idle", "when": {"idle": True}},
        ],
        "clips": clips(),
    }


BONES = ["L_Arm", "L_Hand", "Bow", "Bow_Up", "Bow_Down", "String_Up", "String_Down", "Nock",
         "R_Arm", "R_Hand", "R_Fingers"]
