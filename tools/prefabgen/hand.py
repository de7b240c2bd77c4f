"""prefab/hero/GG (the aiming hand's skeleton), S_nan / S_nv (its arms) and bow_1 … bow_4.

The bodies and bows carry a copy of the skeleton so each can be looked at on its own; the game
merges their pieces onto GG's bones by name.
"""
import math

import rig
from geom import add, axes_mat, cross, mat_euler, mul, norm, sub
from prefab import Skin, arc_rotation, node, write


def skeleton_nodes(scales=True):
    """The skeleton as nested nodes (children of the template root)."""
    by_path = {}
    roots = []
    sc = rig.skeleton_scales() if scales else {}
    for path, pos, rot in rig.skeleton():
        name = path.split("/")[-1]
        n = node(name, pos, rot, list(sc[path]) if path in sc else None)
        by_path[path] = n
        parent = path.rsplit("/", 1)[0] if "/" in path else None
        if parent:
            by_path[parent].setdefault("children", []).append(n)
        else:
            roots.append(n)
    # Keep "children" last in every node for readability.
    def order(n):
        if "children" in n:
            kids = n.pop("children")
            for k in kids:
                order(k)
            n["children"] = kids
    for n in roots:
        order(n)
    return roots


# ---- arms and hands ---------------------------------------------------------------------------

LEFT_WRIST = (-0.046, -0.036, -0.034)          # from the grip, hand root axes
LEFT_SHOULDER = (-0.27, -0.36, -1.12)
RIGHT_WRIST = (0.078, -0.042, -0.078)          # from the nock
RIGHT_ELBOW_DIR = norm((0.62, -0.36, -0.70))


def arms(skin, skin_tone, sleeve, cuff, bracer, trim=None, nail=None):
    # Bow arm: bare wrist, leather bracer, sleeve from the cuff back to the shoulder.
    a = norm(sub(LEFT_SHOULDER, LEFT_WRIST))
    w = LEFT_WRIST
    at = lambda d: add(w, mul(a, d))
    skin.cylinder("L_Arm", skin_tone, add(w, mul(a, -0.02)), at(0.10), 0.026, 10)
    skin.cylinder("L_Arm", bracer, at(0.035), at(0.25), 0.033, 10)
    for d in (0.08, 0.15, 0.22):
        skin.cylinder("L_Arm", cuff if trim is None else trim, at(d), at(d + 0.008), 0.0345, 10)
    skin.cylinder("L_Arm", sleeve, at(0.26), at(1.0), 0.05, 12)
    skin.cylinder("L_Arm", cuff, at(0.25), at(0.30), 0.056, 12)
    if trim:
        skin.cylinder("L_Arm", trim, at(0.30), at(0.312), 0.057, 12)

    # Bow hand round the grip: a fist, four fingers wrapped in front, the thumb behind.
    skin.add("L_Hand", skin_tone, "sphere", (-0.024, -0.004, -0.012), (0, 0, 0), [0.85, 1.3, 1.0],
             radius=0.042, segments=12)
    for i, y in enumerate((0.034, 0.011, -0.012, -0.034)):
        x0 = -0.036
        x1 = 0.022 - 0.003 * i
        skin.cylinder("L_Hand", skin_tone, (x0, y, 0.018), (x1, y, 0.024), 0.0118, 8)
        skin.add("L_Hand", skin_tone, "sphere", (x1, y, 0.024), radius=0.0118, segments=8)
    skin.cylinder("L_Hand", skin_tone, (-0.034, 0.028, -0.034), (0.014, 0.046, -0.03), 0.0125, 8)
    skin.add("L_Hand", skin_tone, "sphere", (0.014, 0.046, -0.03), radius=0.0125, segments=8)
    if nail:
        skin.add("L_Hand", nail, "sphere", (0.02, 0.049, -0.036), (0, 0, 0), [1, 0.6, 0.5], radius=0.008, segments=6)

    # String hand: three fingers hooked on the string round the nock (index above the arrow),
    # the back of the hand and the wrist turned out to the right, the forearm running back out
    # of view.
    knuckles = (0.04, -0.012, -0.012)
    w = RIGHT_WRIST
    long_axis = norm(sub(w, knuckles))
    thick = cross(long_axis, (0, 1, 0))
    centre = add(knuckles, mul(sub(w, knuckles), 0.5))
    skin.add("R_Hand", skin_tone, "sphere", centre, mat_euler(axes_mat(thick, long_axis)), [0.026, 0.056, 0.044],
             radius=1.0, segments=14)
    for y, reach in ((0.016, 0.0), (-0.011, 0.003), (-0.036, 0.008)):
        k = (0.04, y, -0.012)
        mid = (0.012 + reach, y, 0.01)
        tip = (-0.004 + reach, y, -0.006)
        skin.add("R_Fingers", skin_tone, "sphere", k, radius=0.0108, segments=10)
        skin.cylinder("R_Fingers", skin_tone, k, mid, 0.0102, 10)
        skin.add("R_Fingers", skin_tone, "sphere", mid, radius=0.0102, segments=10)
        skin.cylinder("R_Fingers", skin_tone, mid, tip, 0.0094, 10)
        skin.add("R_Fingers", skin_tone, "sphere", tip, radius=0.0094, segments=10)
    skin.cylinder("R_Hand", skin_tone, (0.066, -0.05, -0.058), (0.036, -0.058, -0.024), 0.0105, 10)
    skin.add("R_Hand", skin_tone, "sphere", (0.036, -0.058, -0.024), radius=0.0105, segments=10)
    d = RIGHT_ELBOW_DIR
    at = lambda s: add(w, mul(d, s))
    skin.cylinder("R_Arm", skin_tone, add(w, mul(d, -0.03)), at(0.14), 0.025, 12)
    skin.cylinder("R_Arm", sleeve, at(0.14), at(0.75), 0.045, 14)
    skin.cylinder("R_Arm", cuff, at(0.12), at(0.18), 0.05, 14)
    if trim:
        skin.cylinder("R_Arm", trim, at(0.18), at(0.192), 0.051, 14)


def body(name, mesh_name, **colours):
    skin = Skin(rig.BONES)
    arms(skin, **colours)
    return node(name, rig.CAMERA, children=skeleton_nodes() + [
        node(mesh_name, skinnedMesh=skin.spec("L_Arm"))])


# ---- bows -------------------------------------------------------------------------------------

LIMB_R = 1.23
LIMB_ARC = math.degrees(math.asin(0.53 / LIMB_R))


def limbs(skin, wood, tube, width, tip=None, recurve=None, tip_cap=None):
    """Both limbs from their joints to the string's ends, with recurved tips when asked."""
    phi = math.radians(LIMB_ARC)
    for bone, up in (("Bow_Up", 1), ("Bow_Down", -1)):
        rot = arc_rotation((0, 0, 1), (0, up, 0))
        skin.add(bone, wood, "torusArc", (0, 0, -LIMB_R), rot, [1, 1, width], radius=LIMB_R, tube=tube,
                 arc=LIMB_ARC, segments=10)
        t = rig.TIP_UP if up > 0 else rig.TIP_DOWN
        tangent = (0, up * math.cos(phi), -math.sin(phi))
        n = (0, up * math.sin(phi), math.cos(phi))
        if recurve:
            r, angle = recurve
            centre = add(t, mul(n, r))
            skin.add(bone, tip or wood, "torusArc", centre, arc_rotation(mul(n, -1), tangent), [1, 1, width * 0.8],
                     radius=r, tube=tube * 0.8, arc=angle, segments=6)
            a = math.radians(angle)
            end = add(centre, add(mul(n, -r * math.cos(a)), mul(tangent, r * math.sin(a))))
            if tip_cap:
                skin.add(bone, tip_cap, "sphere", end, radius=tube * 1.05, segments=8)
        elif tip_cap:
            skin.add(bone, tip_cap, "cone", add(t, mul(tangent, 0.02)), (0 if up > 0 else 180, 0, 0),
                     radius=tube * 1.1, height=0.05, segments=8)


def string(skin, colour, nock_point):
    for bone, y in (("String_Up", -0.5), ("String_Down", 0.5)):
        skin.add(bone, colour, "cylinder", (0, y, 0), radius=0.0021, height=1.0, segments=5)
    skin.add("Nock", nock_point, "sphere", (0, 0.007, 0), radius=0.0042, segments=6)


def sight(skin, bar, housing, pin, inner=0.0048):
    """Extension bar from the riser's face forward, a round housing on the camera's axis (none
    when housing is None) and a post carrying a small bright ring pin round the aim point."""
    s = rig.sight_local()
    # The archer looks down the bar, end on, right beside the pin: it is kept slim and meets the
    # pin through a thin arm (a thick bar and block read as a dark square that hid a far target).
    base = (0.012, s[1] + 0.004, 0.026)
    front = (0.012, s[1] + 0.004, s[2] - 0.012)
    skin.add("Bow", bar, "box", add(base, (0, 0, (front[2] - base[2]) / 2)), size=[0.0045, 0.0045, front[2] - base[2]])
    arm_from = s[0] + inner
    skin.add("Bow", bar, "box", ((arm_from + 0.012) / 2, s[1] + 0.002, s[2] - 0.006), size=[0.012 - arm_from, 0.002, 0.004])
    if housing:
        skin.add("Bow", housing, "torusArc", (s[0], s[1], s[2] + 0.004), radius=0.026, tube=0.0032, segments=20)
    skin.add("Bow", pin, "cylinder", (s[0], s[1] - inner - 0.0115, s[2]), radius=0.0012, height=0.022, segments=4)
    skin.add("Bow", pin, "torusArc", s, radius=inner, tube=0.0011, segments=12)


def bow_1(skin):
    """Plain wooden short bow: one stave, a leather grip, a simple pin sight."""
    wood, dark = "#A8743E", "#6E4424"
    skin.cylinder("Bow", wood, (0, rig.LIMB_DOWN_AT[1] - 0.005, -0.002), (0, rig.LIMB_UP_AT[1] + 0.005, -0.002), 0.019, 10)
    skin.cylinder("Bow", dark, (0, -0.03, 0.003), (0, -0.175, 0.003), 0.023, 10)
    for y in (-0.03, -0.175):
        skin.cylinder("Bow", "#4A2C16", (0, y - 0.004, 0.003), (0, y + 0.004, 0.003), 0.0245, 10)
    skin.add("Bow", "#4A2C16", "box", (-0.016, -0.01, 0.006), size=[0.022, 0.012, 0.03])
    limbs(skin, wood, 0.0135, 1.3, tip_cap="#E8D8B0")
    string(skin, "#EDE4CC", "#C89A40")
    sight(skin, "#5A5A60", None, "#F4F0E0", inner=0.0056)


def riser(skin, body_c, face, shelf, grip, trim=None, length_extra=0.0):
    lo, hi = rig.LIMB_DOWN_AT[1] - 0.01, rig.LIMB_UP_AT[1] + 0.01
    skin.add("Bow", body_c, "box", (0, (0.0 + hi) / 2, 0.002), size=[0.03, hi, 0.05])
    skin.add("Bow", body_c, "box", (0, (-0.185 + lo) / 2, 0.002), size=[0.03, -0.185 - lo, 0.05])
    skin.add("Bow", face, "box", (0, (0.0 + hi) / 2, -0.022), size=[0.022, hi - 0.02, 0.006])
    skin.add("Bow", grip, "cylinder", (0, -0.095, 0.006), radius=0.022, height=0.19, segments=10)
    skin.add("Bow", shelf, "box", (-0.016, -0.006, 0.006), size=[0.024, 0.012, 0.034])
    for y in (lo + 0.012, hi - 0.012):
        skin.add("Bow", trim or face, "box", (0, y, 0.002), size=[0.034, 0.026, 0.056])


def bow_2(skin):
    """Laminated wooden recurve: walnut riser, ash limbs with dark tips."""
    riser(skin, "#7A4A26", "#A06A38", "#3E2614", "#4E3020")
    limbs(skin, "#C89A5C", 0.0125, 1.6, tip="#4A2E1A", recurve=(0.09, 62), tip_cap="#2E1C10")
    string(skin, "#F2ECDC", "#C89A40")
    sight(skin, "#4E4E56", "#2E2E34", "#FFB24A")


def bow_3(skin):
    """Hunter's recurve: blued steel riser, black limbs with a white stripe, red sight."""
    riser(skin, "#46566A", "#6E8096", "#22262C", "#23262C", trim="#2A2E36")
    limbs(skin, "#26282E", 0.0125, 1.7, tip="#26282E", recurve=(0.09, 66), tip_cap="#D8D8D0")
    for bone, up in (("Bow_Up", 1), ("Bow_Down", -1)):
        skin.add(bone, "#E8E8E0", "torusArc", (0, 0, -rig_limb_r()), arc_rotation((0, 0, 1), (0, up, 0)), [1, 1, 0.5],
                 radius=rig_limb_r() - 0.0118, tube=0.0022, arc=LIMB_ARC * 0.85, segments=10)
    string(skin, "#F6F2E8", "#E0403A")
    sight(skin, "#30343C", "#D8342C", "#7CFF48")


def rig_limb_r():
    return LIMB_R


def bow_4(skin):
    """Fine recurve: lacquered red riser with gold trims, cream limbs, gold tips and sight."""
    gold = "#F0C040"
    riser(skin, "#8A2420", "#B8362E", gold, "#3A1A14", trim=gold)
    for y in (0.06, 0.13, 0.2):
        skin.add("Bow", gold, "box", (0, y, 0.028), size=[0.032, 0.006, 0.004])
    skin.add("Bow", gold, "sphere", (0, 0.12, -0.026), (0, 0, 0), [1, 1, 0.35], radius=0.012, segments=10)
    limbs(skin, "#F2E6CC", 0.013, 1.7, tip=gold, recurve=(0.095, 70), tip_cap=gold)
    for bone, y in (("Bow_Up", 0.03), ("Bow_Down", -0.03)):
        skin.add(bone, gold, "box", (0, y, -0.0005), size=[0.036, 0.012, 0.03])
    string(skin, "#FFF6E0", gold)
    sight(skin, "#B08A2A", gold, "#7CFF48")


def bow(n, draw):
    skin = Skin(rig.BONES)
    draw(skin)
    return node(f"bow_{n}", rig.CAMERA, children=skeleton_nodes() + [node(f"bow_{n}_mesh", skinnedMesh=skin.spec("Bow"))])


def gg():
    return node("GG", rig.CAMERA, children=skeleton_nodes(), components=[
        {"type": "Breath", "settings": {"zhunxingTrans": {"node": "zhunxing"}}}], animator=rig.animator())


def build():
    write("hero", "GG", gg())
    write("hero", "S_nan", body("S_nan", "nan_arms", skin_tone="#E7B48A", sleeve="#4C7A3A", cuff="#C8A060",
                                bracer="#7A4A26"))
    write("hero", "S_nv", body("S_nv", "nv_arms", skin_tone="#F3C9A8", sleeve="#B23A4C", cuff="#F2E8D4",
                               bracer="#8C5A3C", trim="#E0B040", nail="#E86A7A"))
    for n, draw in enumerate((bow_1, bow_2, bow_3, bow_4), start=1):
        write("bow", f"bow_{n}", bow(n, draw))
