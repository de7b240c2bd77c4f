"""Low-poly scenery pieces: trees, rocks, hills, fences, flags, clouds. Each returns one node
(with children) placed at `at` on the ground."""
import math

from prefab import mesh, node


def round_tree(name, at, size, leaf, leaf2, trunk="#6E4A2C", lean=0.0, far=False):
    s = size
    kids = [
        node("trunk", (0, 0.8 * s, 0), mesh=mesh("cylinder", trunk, radius=0.14 * s, height=1.6 * s, segments=5)),
        node("crown", (0, 2.1 * s, 0), scale=[1, 0.9, 1], mesh=mesh("sphere", leaf, radius=1.05 * s, segments=8)),
    ]
    if not far:
        kids.append(node("crown2", (0.45 * s, 2.75 * s, -0.2 * s), mesh=mesh("sphere", leaf2, radius=0.7 * s, segments=7)))
    return node(name, at, (0, 0, lean), children=kids)


def poplar(name, at, size, leaf, trunk="#6E4A2C"):
    s = size
    return node(name, at, children=[
        node("trunk", (0, 0.6 * s, 0), mesh=mesh("cylinder", trunk, radius=0.12 * s, height=1.2 * s, segments=6)),
        node("crown", (0, 2.5 * s, 0), scale=[0.75, 1.9, 0.75], mesh=mesh("sphere", leaf, radius=1.0 * s, segments=8)),
    ])


def pine(name, at, size, leaf, leaf2, snow=None, trunk="#5A3C24", far=False):
    s = size
    kids = [node("trunk", (0, 0.5 * s, 0), mesh=mesh("cylinder", trunk, radius=0.16 * s, height=1.0 * s, segments=5))]
    tiers = ((1.6, 1.25, 2.0), (2.65, 0.95, 1.7), (3.55, 0.65, 1.4))
    if far:
        tiers = ((2.2, 1.2, 3.4),)
    for i, (y, r, h) in enumerate(tiers):
        kids.append(node(f"tier{i}", (0, y * s, 0), (0, 20 * i, 0),
                         mesh=mesh("cone", leaf if i % 2 == 0 else leaf2, radius=r * s, height=h * s, segments=7)))
        if snow and (i > 0 or far):
            kids.append(node(f"snow{i}", ((y + 0.32 * h) * 0 * s, (y + 0.3 * h) * s, 0), (0, 20 * i, 0),
                             mesh=mesh("cone", snow, radius=r * 0.55 * s, height=h * 0.42 * s, segments=7)))
    return node(name, at, children=kids)


def cactus(name, at, size, green="#5E8E3E", dark="#4A7432", far=False):
    s = size
    kids = [
        node("stem", (0, 1.0 * s, 0), mesh=mesh("cylinder", green, radius=0.22 * s, height=2.0 * s, segments=7)),
        node("top", (0, 2.0 * s, 0), mesh=mesh("sphere", green, radius=0.22 * s, segments=7)),
    ]
    if not far:
        kids += [
            node("armL", (-0.36 * s, 1.0 * s, 0), (0, 0, 90),
                 mesh=mesh("cylinder", dark, radius=0.12 * s, height=0.36 * s, segments=6)),
            node("armL_up", (-0.5 * s, 1.3 * s, 0), mesh=mesh("cylinder", dark, radius=0.13 * s, height=0.72 * s, segments=6)),
            node("armR", (0.34 * s, 1.35 * s, 0), (0, 0, 90),
                 mesh=mesh("cylinder", dark, radius=0.11 * s, height=0.32 * s, segments=6)),
            node("armR_up", (0.5 * s, 1.56 * s, 0), mesh=mesh("cylinder", dark, radius=0.12 * s, height=0.54 * s, segments=6)),
        ]
    return node(name, at, children=kids)


def rock(name, at, size, colour, colour2=None, yaw=0.0):
    s = size
    kids = [node("stone", (0, 0.25 * s, 0), (8, yaw, 5), [1.3, 0.7, 1.0],
                 mesh=mesh("sphere", colour, radius=0.6 * s, segments=6))]
    if colour2:
        kids.append(node("stone2", (0.55 * s, 0.15 * s, 0.2 * s), (0, yaw + 40, -10), [1, 0.6, 0.9],
                         mesh=mesh("sphere", colour2, radius=0.35 * s, segments=5)))
    return node(name, at, children=kids)


def bush(name, at, size, colour, colour2):
    s = size
    return node(name, at, children=[
        node("b1", (0, 0.3 * s, 0), scale=[1.2, 0.8, 1], mesh=mesh("sphere", colour, radius=0.5 * s, segments=7)),
        node("b2", (0.45 * s, 0.25 * s, 0.1 * s), mesh=mesh("sphere", colour2, radius=0.36 * s, segments=6)),
    ])


def hill(name, at, size, colour):
    """size: (width, height, depth) of a flattened dome standing on the ground."""
    w, h, d = size
    return node(name, (at[0], 0, at[2]), scale=[w, h, d], mesh=mesh("sphere", colour, radius=1.0, segments=12))


def mountain(name, at, radius, height, colour, cap=None, yaw=0.0):
    kids = [node("peak", (0, height / 2, 0), (0, yaw, 0), mesh=mesh("cone", colour, radius=radius, height=height,
                                                                   segments=6))]
    if cap:
        kids.append(node("cap", (0, height * 0.84, 0), (0, yaw, 0),
                         mesh=mesh("cone", cap, radius=radius * 0.34, height=height * 0.34, segments=6)))
    return node(name, at, children=kids)


def cloud(name, at, size, colour="#FFFFFF"):
    w = size
    return node(name, at, children=[
        node("c1", scale=[w, w * 0.28, w * 0.45], mesh=mesh("sphere", colour, shader="Unlit", radius=1.0, segments=8)),
        node("c2", (w * 0.55, w * 0.12, 0), scale=[w * 0.55, w * 0.3, w * 0.35],
             mesh=mesh("sphere", colour, shader="Unlit", radius=1.0, segments=8)),
    ])


def fence(name, x, z0, z1, step, wood, dark, cap=None, height=0.9):
    """A post-and-rail fence along z at x."""
    kids = []
    n = int(round((z1 - z0) / step))
    for i in range(n + 1):
        z = z0 + i * step
        kids.append(node(f"post{i}", (x, height / 2, z), mesh=mesh("box", dark, size=[0.14, height, 0.14])))
    length = z1 - z0
    for j, y in enumerate((height * 0.45, height * 0.85)):
        kids.append(node(f"rail{j}", (x, y, (z0 + z1) / 2), mesh=mesh("box", wood, size=[0.08, 0.11, length])))
        if cap:
            kids.append(node(f"snow{j}", (x, y + 0.07, (z0 + z1) / 2), mesh=mesh("box", cap, size=[0.1, 0.04, length])))
    return node(name, children=kids)


def flag(name, at, pole, cloth, cloth2=None, height=3.2, yaw=0.0):
    kids = [
        node("pole", (0, height / 2, 0), mesh=mesh("cylinder", pole, radius=0.045, height=height, segments=6)),
        node("knob", (0, height + 0.05, 0), mesh=mesh("sphere", "#F0C040", radius=0.08, segments=6)),
        node("cloth", (0.42, height - 0.32, 0), (0, yaw, 0), mesh=mesh("box", cloth, size=[0.8, 0.5, 0.02])),
    ]
    if cloth2:
        kids.append(node("stripe", (0.42, height - 0.32, -0.012), (0, yaw, 0),
                         mesh=mesh("box", cloth2, size=[0.8, 0.12, 0.01])))
    return node(name, at, children=kids)


def banner(name, at, pole, cloth, trim, height=3.6):
    """A tall hanging banner on a crossbar, with a pointed tail."""
    return node(name, at, children=[
        node("pole", (0, height / 2, 0), mesh=mesh("cylinder", pole, radius=0.06, height=height, segments=6)),
        node("bar", (0, height - 0.1, 0), (0, 0, 90), mesh=mesh("cylinder", pole, radius=0.04, height=1.0, segments=6)),
        node("cloth", (0, height - 0.95, -0.06), mesh=mesh("box", cloth, size=[0.8, 1.6, 0.03])),
        node("tail", (0, height - 1.95, -0.06), (0, 0, 180), scale=[1, 1, 0.04],
             mesh=mesh("cone", cloth, radius=0.4, height=0.4, segments=4)),
        node("trim", (0, height - 0.28, -0.08), mesh=mesh("box", trim, size=[0.82, 0.1, 0.03])),
        node("emblem", (0, height - 0.95, -0.085), mesh=mesh("disc", trim, radius=0.22, segments=12)),
    ])


def bale(name, at, colour="#D8B868", band="#8A6A3A", yaw=0.0):
    return node(name, at, (0, yaw, 0), children=[
        node("hay", (0, 0.3, 0), mesh=mesh("box", colour, size=[1.1, 0.6, 0.7])),
        node("band", (0, 0.3, 0), mesh=mesh("box", band, size=[0.06, 0.62, 0.72])),
    ])


def ring_positions(rng, count, r0, r1, exclude):
    """Random points on an annulus round the range centre, skipping those exclude(x, z) rejects."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 50:
        tries += 1
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(r0, r1)
        x, z = r * math.cos(a), 5 + r * math.sin(a)
        if not exclude(x, z):
            out.append((x, z))
    return out
