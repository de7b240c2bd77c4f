"""prefab/hero/ready_nan and ready_nv: the standing archers of the start screen.

The hero's root is at its feet; HeroPos puts it at (0.66, 0.1, -36), on the shooter's platform.
It faces along its local -z, turned 50 degrees towards the start camera at (4.48, 1.75, -38.08)
for a three-quarter view.
"""
import math

from prefab import mesh, node, write

FACING = (0, -50, 0)


def m(prim, colour, **dims):
    return mesh(prim, colour, **dims)


def leg(name, x, c):
    return node(name, (x, 0, 0), (0, 0, -3 if x < 0 else 3), children=[
        node("thigh", (0, -0.21, 0), mesh=m("cylinder", c["pants"], radius=0.078, height=0.44, segments=8)),
        node("Shin", (0, -0.44, 0), children=[
            node("shin", (0, -0.18, 0), mesh=m("cylinder", c["pants"], radius=0.064, height=0.36, segments=8)),
            node("bootTop", (0, -0.22, 0), mesh=m("cylinder", c["boots"], radius=0.07, height=0.2, segments=8)),
            node("boot", (0, -0.42, -0.04), mesh=m("box", c["boots"], size=[0.13, 0.1, 0.25])),
            node("cuff", (0, -0.12, 0), mesh=m("cylinder", c["trim"], radius=0.074, height=0.04, segments=8)),
        ]),
    ])


BOW_R, BOW_ARC = 0.75, 96.0


def bow(c):
    """Held upright at the hero's side in the hero's own xy plane, the string outwards."""
    half = math.radians(BOW_ARC / 2)
    tip_x, tip_y = -BOW_R + BOW_R * math.cos(half), BOW_R * math.sin(half)
    kids = [
        node("limbs", (-BOW_R, 0, 0), (0, 0, -BOW_ARC / 2), scale=[1, 1, 1.4],
             mesh=m("torusArc", c["bow"], radius=BOW_R, tube=0.017, arc=BOW_ARC, segments=14)),
        node("grip", (0.004, 0, 0), mesh=m("cylinder", c["grip"], radius=0.026, height=0.15, segments=8)),
        node("string", (tip_x, 0, 0), mesh=m("cylinder", "#F2ECDC", radius=0.004, height=2 * tip_y, segments=4)),
    ]
    for i, y in enumerate((tip_y, -tip_y)):
        kids.append(node(f"tip{i}", (tip_x, y, 0), mesh=m("sphere", c["bow_tip"], radius=0.024, segments=6)))
    return node("Bow", (0, 0, 0), (20, 0, -12), children=kids)


def quiver(c):
    kids = [node("tube", (0, 0, 0), mesh=m("cylinder", c["quiver"], radius=0.075, height=0.52, segments=8)),
            node("rim", (0, 0.25, 0), mesh=m("cylinder", c["trim"], radius=0.08, height=0.04, segments=8))]
    for i, (x, z) in enumerate(((-0.025, 0.02), (0.03, 0.0), (0.0, -0.03))):
        kids.append(node(f"shaft{i}", (x, 0.34, z), mesh=m("cylinder", "#C89A5C", radius=0.008, height=0.22, segments=4)))
        kids.append(node(f"fletch{i}", (x, 0.46, z), mesh=m("cone", c["fletch"], radius=0.028, height=0.09, segments=4)))
    return node("Quiver", (0.1, 0.26, 0.17), (8, 0, -24), children=kids)


def head(c, sex):
    kids = [
        node("neck", (0, 0.0, 0), mesh=m("cylinder", c["skin"], radius=0.052, height=0.1, segments=8)),
        # The face is unlit: a sun from above would leave its lower half in shadow, like a beard.
        node("face", (0, 0.15, 0), mesh=mesh("sphere", c["face"], shader="Unlit", radius=0.125, segments=12)),
        node("eyeL", (-0.044, 0.165, -0.112), mesh=m("sphere", "#2A2026", radius=0.015, segments=6)),
        node("eyeR", (0.044, 0.165, -0.112), mesh=m("sphere", "#2A2026", radius=0.015, segments=6)),
        node("nose", (0, 0.135, -0.124), mesh=m("sphere", c["skin_dark"], radius=0.018, segments=6)),
        node("earL", (-0.124, 0.15, 0), mesh=m("sphere", c["skin"], radius=0.028, segments=6)),
        node("earR", (0.124, 0.15, 0), mesh=m("sphere", c["skin"], radius=0.028, segments=6)),
        node("hair", (0, 0.19, 0.022), scale=[1.05, 0.85, 1.05], mesh=m("sphere", c["hair"], radius=0.13, segments=12)),
    ]
    if sex == 1:
        # A feathered hunter's cap.
        kids += [
            node("cap", (0, 0.27, 0.01), (-8, 0, 0), scale=[1.0, 1.0, 1.35], mesh=m("cone", c["hat"], radius=0.14,
                                                                                     height=0.2, segments=10)),
            node("brim", (0, 0.2, 0.0), (-8, 0, 0), scale=[1, 0.18, 1.25], mesh=m("sphere", c["hat"], radius=0.15,
                                                                                   segments=10)),
            node("feather", (0.1, 0.31, 0.06), (-30, 0, -20), scale=[0.35, 1, 1],
                 mesh=m("cone", c["feather"], radius=0.04, height=0.26, segments=6)),
            node("beard", (0, 0.075, -0.06), scale=[1, 0.7, 0.8], mesh=m("sphere", c["hair"], radius=0.085, segments=8)),
        ]
    else:
        kids += [
            node("band", (0, 0.215, 0.0), (-10, 0, 0), mesh=m("cylinder", c["trim"], radius=0.132, height=0.03,
                                                              segments=12)),
            node("bun", (0, 0.2, 0.14), mesh=m("sphere", c["hair"], radius=0.06, segments=8)),
            node("tail", (0, 0.06, 0.16), (18, 0, 0), mesh=m("cylinder", c["hair"], radius=0.042, height=0.28, segments=8)),
            node("tailEnd", (0, -0.08, 0.2), mesh=m("sphere", c["hair"], radius=0.045, segments=8)),
            node("lockL", (-0.105, 0.06, 0.01), (0, 0, -8), mesh=m("cylinder", c["hair"], radius=0.036, height=0.24,
                                                                  segments=8)),
            node("lockR", (0.105, 0.06, 0.01), (0, 0, 8), mesh=m("cylinder", c["hair"], radius=0.036, height=0.24,
                                                                segments=8)),
            node("flower", (0.095, 0.25, -0.05), mesh=m("sphere", "#F6D04A", radius=0.03, segments=6)),
            node("lips", (0, 0.095, -0.116), scale=[1.6, 0.6, 0.6], mesh=m("sphere", "#D8707A", radius=0.014, segments=6)),
        ]
    return node("Head", (0, 0.56, 0), children=kids)


def torso(c, sex):
    kids = [
        node("chest", (0, 0.25, 0), scale=[1.12, 1, 0.78], mesh=m("cylinder", c["tunic"], radius=0.165, height=0.56,
                                                                     segments=10)),
        node("shoulders", (0, 0.5, 0), scale=[1.5, 0.5, 0.82], mesh=m("sphere", c["tunic"], radius=0.15, segments=10)),
        node("collar", (0, 0.53, -0.03), scale=[1, 0.5, 1], mesh=m("cylinder", c["trim"], radius=0.08, height=0.05,
                                                                      segments=10)),
        # The tunic's skirt: a tall cone cut off by the chest, flaring from the belt to the hem.
        node("skirt", (0, 0.25 if sex == 1 else 0.2, 0), scale=[1.12, 1, 0.86],
             mesh=m("cone", c["tunic"], radius=0.26 if sex == 1 else 0.31, height=1.2 if sex == 1 else 1.2,
                    segments=12)),
        node("hem", (0, -0.33 if sex == 1 else -0.38, 0), scale=[1.12, 1, 0.86],
             mesh=m("cylinder", c["trim"], radius=0.262 if sex == 1 else 0.312, height=0.035, segments=12)),
        node("belt", (0, 0.04, 0), scale=[1.12, 1, 0.86], mesh=m("cylinder", c["belt"], radius=0.186, height=0.07,
                                                                   segments=12)),
        node("buckle", (0, 0.04, -0.164), mesh=m("box", "#F0C040", size=[0.07, 0.055, 0.02])),
    ]
    kids.append(quiver(c))
    kids.append(head(c, sex))
    kids.append(node("Arm_L", (-0.22, 0.47, 0), (0, 0, -12), children=[
        node("upper", (0, -0.14, 0), mesh=m("cylinder", c["tunic"], radius=0.055, height=0.3, segments=8)),
        node("Fore_L", (0, -0.29, 0), (-20, 0, 0), children=[
            node("fore", (0, -0.12, 0), mesh=m("cylinder", c["bracer"], radius=0.045, height=0.24, segments=8)),
            node("hand", (0, -0.27, 0), mesh=m("sphere", c["skin"], radius=0.05, segments=8)),
            node("Grip", (0, -0.27, 0), children=[bow(c)]),
        ]),
    ]))
    kids.append(node("Arm_R", (0.22, 0.47, 0), (4, 0, -10), children=[
        node("upper", (0, -0.14, 0), mesh=m("cylinder", c["tunic"], radius=0.055, height=0.3, segments=8)),
        node("Fore_R", (0, -0.29, 0), (-14, 0, 0), children=[
            node("fore", (0, -0.12, 0), mesh=m("cylinder", c["skin"], radius=0.042, height=0.24, segments=8)),
            node("cuff", (0, -0.02, 0), mesh=m("cylinder", c["trim"], radius=0.05, height=0.05, segments=8)),
            node("hand", (0, -0.27, 0), mesh=m("sphere", c["skin"], radius=0.048, segments=8)),
        ]),
    ]))
    return node("Spine", (0, 0.08, 0), children=kids)


def idle_clip():
    keys = lambda f, n=9, length=3.2: [[round(i * length / (n - 1), 3)] + [round(v, 3) for v in f(i / (n - 1))]
                                       for i in range(n)]
    w = lambda u: math.sin(u * 2 * math.pi)
    return {"name": "idle", "loop": True, "length": 3.2, "curves": [
        {"path": "Hips/Spine", "property": "localPosition", "keys": keys(lambda u: (0, 0.08 + 0.006 * w(u), 0))},
        {"path": "Hips/Spine", "property": "localEulerAngles", "keys": keys(lambda u: (1.2 * w(u), 0, 1.0 * w(u + 0.25)))},
        {"path": "Hips/Spine/Head", "property": "localEulerAngles",
         "keys": keys(lambda u: (-1.5 * w(u), 4 * w(u + 0.4), 0))},
        {"path": "Hips/Spine/Arm_R", "property": "localEulerAngles", "keys": keys(lambda u: (4 + 2 * w(u + 0.1), 0, -10 - 1.5 * w(u)))},
        {"path": "Hips/Spine/Arm_L", "property": "localEulerAngles", "keys": keys(lambda u: (1.2 * w(u + 0.2), 0, -12))},
    ]}


def hero(name, sex, c):
    return node(name, (0.66, 0.1, -36), FACING, components=[{"type": "HeroPos", "settings": {"sex": sex}}],
                animator={"parameters": {"idle": True}, "default": "idle", "states": [{"name": "idle", "clip": "idle"}],
                          "clips": [idle_clip()]},
                children=[
                    node("Shadow", (0, 0.004, 0), (90, 0, 0), mesh=mesh("disc", "#00000040", transparent=True, radius=0.34,
                                                                       segments=16)),
                    node("Hips", (0, 0.92, 0), children=[
                        node("pelvis", (0, 0.0, 0), scale=[1.1, 1, 0.8],
                             mesh=m("cylinder", c["pants"], radius=0.16, height=0.16, segments=10)),
                        leg("Leg_L", -0.09, c), leg("Leg_R", 0.09, c), torso(c, sex)])])


NAN = dict(tunic="#4C7A3A", trim="#C8A060", pants="#6A5238", boots="#4A3222", belt="#3A2414", skin="#E7B48A", face="#F0BE94",
           skin_dark="#D89C74", hair="#5A3A1E", hat="#3E6A30", feather="#D8402E", bracer="#7A4A26", quiver="#7A4A26",
           fletch="#F4F0E6", bow="#A06A38", grip="#4A2C16", bow_tip="#E8D8B0")
NV = dict(tunic="#B23A4C", trim="#F2E8D4", pants="#5A3A4A", boots="#6A4028", belt="#6A2A30", skin="#F3C9A8", face="#F8D2B2",
          skin_dark="#E4B090", hair="#3A2418", hat="#B23A4C", feather="#F2E8D4", bracer="#8C5A3C", quiver="#8C5A3C",
          fletch="#F2E8D4", bow="#8A2420", grip="#3A1A14", bow_tip="#F0C040")


def build():
    write("hero", "ready_nan", hero("ready_nan", 1, NAN))
    write("hero", "ready_nv", hero("ready_nv", 2, NV))
