"""prefab/cj: the scenery round the range, one look per chapter and the duel arena.

The range is the strip |x| < 7.5 from the shooter's platform (z = -36) to past the farthest target
(z = 34); nothing taller than the ground stands inside it, so the view from the shooting camera
down the range stays clear. The platform's top is at y = 0.1, where the standing hero is placed.
"""
import math
import random

import kit
from prefab import mesh, node, write

CLEAR_X = 7.5
RANGE_Z = (-40.0, 45.0)


def in_range(x, z, margin=0.0):
    return abs(x) < CLEAR_X + margin and RANGE_Z[0] - margin < z < RANGE_Z[1] + margin


def ground(t):
    kids = [node("Ground", (0, 0, 10), mesh=mesh("plane", t["ground"], size=[700, 1, 700]))]
    for i in range(17):
        z = -37.5 + i * 5
        kids.append(node(f"Lane_{i}", (0, 0.004, z), mesh=mesh("plane", t["band"][i % 2], size=[12, 1, 5])))
    for side in (-1, 1):
        kids.append(node(f"Edge_{'LR'[side > 0]}", (side * 6.05, 0.008, 5), mesh=mesh("plane", t["line"], size=[0.12, 1, 85])))
    kids.append(node("ShootLine", (0, 0.008, -35.0), mesh=mesh("plane", t["line"], size=[12, 1, 0.1])))
    return node("Ground", children=kids)


def platform(t):
    wood, dark = t["deck"]
    kids = [
        node("Deck", (0, 0.05, -36.4), mesh=mesh("box", wood, size=[3.2, 0.1, 2.2])),
        node("Step", (0, 0.025, -35.2), mesh=mesh("box", dark, size=[2.4, 0.05, 0.3])),
    ]
    for i, x in enumerate((-1.07, 0.0, 1.07)):
        kids.append(node(f"Seam_{i}", (x + 0.53, 0.101, -36.4), mesh=mesh("box", dark, size=[0.03, 0.004, 2.2])))
    for side in (-1, 1):
        kids.append(node(f"Beam_{'LR'[side > 0]}", (side * 1.65, 0.07, -36.4), mesh=mesh("box", dark, size=[0.12, 0.14, 2.3])))
    # A quiver stand beside the shooter, seen from the start camera.
    kids.append(node("Quiver", (-1.3, 0.1, -37.1), children=[
        node("tube", (0, 0.35, 0), (8, 0, 0), mesh=mesh("cylinder", t["quiver"], radius=0.11, height=0.7, segments=8)),
        node("rim", (0, 0.7, -0.05), (8, 0, 0), mesh=mesh("cylinder", "#E8C070", radius=0.118, height=0.05, segments=8)),
        node("feathers", (0, 0.82, -0.06), (8, 0, 0), mesh=mesh("cone", "#F4F0E6", radius=0.1, height=0.22, segments=6)),
    ]))
    return node("Platform", children=kids)


def markers(t):
    kids = []
    for d in range(10, 71, 10):
        z = d - 36
        for side in (-1, 1):
            kids.append(node(f"Marker_{d}_{'LR'[side > 0]}", (side * 6.5, 0, z), children=[
                node("post", (0, 0.3, 0), mesh=mesh("box", t["marker"] if d % 20 else t["marker_cap"], size=[0.1, 0.6, 0.1])),
            ]))
    return node("Markers", children=kids)


def fences(t):
    if not t.get("fence"):
        return None
    wood, dark = t["fence"]
    return node("Fences", children=[
        kit.fence("Fence_L", -CLEAR_X, -34, 46, 8, wood, dark, t.get("fence_cap")),
        kit.fence("Fence_R", CLEAR_X, -34, 46, 8, wood, dark, t.get("fence_cap")),
    ])


def make_tree(t, rng, name, x, z, big=1.0, far=False):
    """far: seen only from afar, so fewer pieces."""
    kind = rng.choice(t["trees"])
    s = rng.uniform(0.9, 1.5) * big
    if kind[0] == "round":
        return kit.round_tree(name, (x, 0, z), s, kind[1], kind[2], t.get("trunk", "#6E4A2C"), rng.uniform(-4, 4), far)
    if kind[0] == "poplar":
        return kit.poplar(name, (x, 0, z), s, kind[1], t.get("trunk", "#6E4A2C"))
    if kind[0] == "pine":
        return kit.pine(name, (x, 0, z), s * 1.1, kind[1], kind[2], t.get("snow"), far=far)
    if kind[0] == "cactus":
        return kit.cactus(name, (x, 0, z), s * 0.9, kind[1], kind[2], far)
    raise ValueError(kind)


def trees(t, rng):
    kids = []
    # The line behind the targets.
    x = -46.0
    i = 0
    while x < 46:
        z = rng.uniform(49, 60)
        kids.append(make_tree(t, rng, f"Back_{i}", x, z, 1.3, far=abs(x) > 14))
        x += rng.uniform(3.5, 5.5)
        i += 1
    # Round the range on every side (the sight camera turns all the way round), thinning out
    # with distance.
    spots = []
    tries = 0
    while len(spots) < t.get("side_trees", 75) and tries < 5000:
        tries += 1
        x, z = rng.uniform(-70, 70), rng.uniform(-100, 48)
        far = math.hypot(x / 70, (z + 26) / 74)
        behind_hero = -17 < x < -7 and -42 < z < -24  # the start screen's backdrop: the keeper's hut
        if in_range(x, z, 1.5) or abs(x) < 9 or behind_hero or far > 1 or rng.random() < far * 0.55:
            continue
        if any(math.hypot(x - a, z - b) < 3.2 for a, b in spots):
            continue
        spots.append((x, z))
    for j, (x, z) in enumerate(spots):
        distant = abs(x) > 28 or z < -60
        kids.append(make_tree(t, rng, f"Tree_{j}", x, z, 1.0 + 0.4 * distant, far=distant))
    return node("Trees", children=kids)


def small_things(t, rng):
    kids = []
    spots = kit.ring_positions(rng, t.get("rocks", 14), 9, 45, lambda x, z: in_range(x, z, 0.8))
    for j, (x, z) in enumerate(spots):
        if j % 2 == 0 and t.get("bush"):
            kids.append(kit.bush(f"Bush_{j}", (x, 0, z), rng.uniform(0.8, 1.4), *t["bush"]))
        else:
            kids.append(kit.rock(f"Rock_{j}", (x, 0, z), rng.uniform(0.6, 1.3), *t["rock"], yaw=rng.uniform(0, 360)))
    return node("Scatter", children=kids)


def tufts(t, rng):
    """Low tufts on the lane's sides near the shooter: depth in the foreground, never in the way."""
    if not t.get("tuft"):
        return None
    kids = []
    for j in range(12):
        x = rng.choice((-1, 1)) * rng.uniform(1.6, 5.8)
        z = rng.uniform(-33.5, 6)
        kids.append(node(f"Tuft_{j}", (x, 0.07, z), (0, rng.uniform(0, 90), 0), [1, rng.uniform(0.8, 1.3), 1],
                         mesh=mesh("cone", t["tuft"][j % len(t["tuft"])], radius=0.12, height=0.16, segments=4)))
    return node("Tufts", children=kids)


def horizon(t, rng):
    kids = []
    for j in range(12):
        a = math.radians(j * 30 + rng.uniform(-8, 8))
        r = rng.uniform(150, 185)
        kids.append(kit.hill(f"Hill_{j}", (r * math.sin(a), 0, -10 + r * math.cos(a)),
                             (rng.uniform(45, 65), rng.uniform(8, 13), rng.uniform(20, 28)), t["hills"][j % len(t["hills"])]))
    # Two nearer hills framing the end of the range.
    for j, x in enumerate((-48, 52)):
        kids.append(kit.hill(f"Near_{j}", (x, 0, 78), (30, 9, 16), t["hills"][(j + 1) % len(t["hills"])]))
    for j in range(8):
        a = math.radians(-70 + j * 20 + rng.uniform(-6, 6))
        r = rng.uniform(230, 280)
        if t.get("mountain"):
            kids.append(kit.mountain(f"Mountain_{j}", (r * math.sin(a), 0, r * math.cos(a)), rng.uniform(30, 50),
                                     rng.uniform(26, 42), t["mountain"], t.get("mountain_cap"), rng.uniform(0, 60)))
    for j in range(5):
        a = math.radians(-60 + j * 30 + rng.uniform(-5, 5))
        r = rng.uniform(170, 230)
        kids.append(kit.cloud(f"Cloud_{j}", (r * math.sin(a), rng.uniform(55, 85), r * math.cos(a)),
                              rng.uniform(12, 20), t.get("cloud", "#FFFFFF")))
    return node("Horizon", children=kids)


def flags(t):
    kids = []
    c1, c2 = t["flags"]
    for i, (x, z) in enumerate(((-9.0, 44.0), (9.0, 44.0), (-9.0, 14.0), (9.0, 14.0))):
        kids.append(kit.flag(f"Flag_{i}", (x, 0, z), "#E8E0D0", c1 if i % 2 == 0 else c2, "#FFFFFF", 3.6, 0))
    for i, x in enumerate((-2.2, 2.2)):
        kids.append(kit.flag(f"PlatformFlag_{i}", (x, 0.1, -35.6), "#7A5230", c2 if i else c1, None, 2.2, 0))
    return node("Flags", children=kids)


def scene(name, t, seed, extras=None):
    rng = random.Random(seed)
    parts = [ground(t), platform(t), markers(t), fences(t), tufts(t, rng), trees(t, rng), small_things(t, rng), horizon(t, rng),
             flags(t)]
    if extras:
        parts += extras(t, rng)
    return node(name, children=[p for p in parts if p])


def count_meshes(n):
    return (1 if "mesh" in n else 0) + sum(count_meshes(c) for c in n.get("children", []))
