"""Builders for template documents (the format of content/prefab/README.md) and their writer."""
import json
import os

from geom import axes_mat, length, mat_euler, mul, norm, sub, y_to, add

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefab"))


def r(v, digits=4):
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    if isinstance(v, float):
        v = round(v, digits)
        return 0 if v == 0 else (int(v) if v == int(v) and abs(v) < 1e6 else v)
    return v


def material(color, shader=None, transparent=False):
    m = {"color": color}
    if shader:
        m["shader"] = shader
    if transparent:
        m["transparent"] = True
    return m


def shape(primitive, **dims):
    """Primitive keys: size, radius, innerRadius, height, tube, arc, segments."""
    s = {"primitive": primitive}
    for k, v in dims.items():
        if v is not None:
            s[k] = r(v)
    return s


def mesh(primitive, color, shader=None, transparent=False, **dims):
    m = shape(primitive, **dims)
    m["material"] = material(color, shader, transparent)
    return m


def node(name, position=None, rotation=None, scale=None, children=None, **parts):
    n = {"name": name}
    if position is not None and any(abs(x) > 1e-9 for x in position):
        n["position"] = r(position)
    if rotation is not None and any(abs(x) > 1e-9 for x in rotation):
        n["rotation"] = r(rotation, 3)
    if scale is not None:
        n["scale"] = r(scale)
    for k, v in parts.items():
        if v is not None:
            n[k] = v
    if children:
        n["children"] = children
    return n


def box_between(a, b, w, d):
    """Position, rotation and size of a box whose local +y runs from a to b."""
    return add(a, mul(sub(b, a), 0.5)), y_to(sub(b, a)), [w, length(sub(b, a)), d]


def cyl_between(a, b):
    """Position, rotation and height of a cylinder from a to b."""
    return add(a, mul(sub(b, a), 0.5)), y_to(sub(b, a)), length(sub(b, a))


def arc_rotation(start_dir, tangent):
    """Rotation of a torus arc whose start point lies along start_dir from its centre and which
    sweeps towards tangent."""
    return mat_euler(axes_mat(start_dir, tangent))


class Skin:
    """A skinned mesh being drawn: materials by colour and pieces on bones."""

    def __init__(self, bones):
        self.bones = list(bones)
        self.materials = []
        self.pieces = []

    def mat(self, color, shader=None, transparent=False):
        m = material(color, shader, transparent)
        if m not in self.materials:
            self.materials.append(m)
        return self.materials.index(m)

    def add(self, bone, color, primitive, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, **dims):
        assert bone in self.bones, bone
        p = {"bone": bone, "material": self.mat(color)}
        p.update(shape(primitive, **dims))
        if any(abs(x) > 1e-9 for x in position):
            p["position"] = r(position)
        if any(abs(x) > 1e-9 for x in rotation):
            p["rotation"] = r(rotation, 3)
        if scale is not None:
            p["scale"] = r(scale)
        self.pieces.append(p)

    def cylinder(self, bone, color, a, b, radius, segments=10):
        pos, rot, h = cyl_between(a, b)
        self.add(bone, color, "cylinder", pos, rot, radius=radius, height=h, segments=segments)

    def spec(self, root_bone):
        used = [b for b in self.bones if any(p["bone"] == b for p in self.pieces)]
        return {"bones": used, "rootBone": root_bone, "materials": self.materials, "pieces": self.pieces}


def dumps(doc):
    """JSON with one space of indent per level; anything short enough stays on one line."""
    def flat(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    def enc(v, ind):
        pad = " " * ind
        if isinstance(v, (dict, list)) and len(flat(v)) + ind <= 100:
            return flat(v)
        if isinstance(v, dict):
            items = [f"{pad} {json.dumps(k, ensure_ascii=False)}: {enc(x, ind + 1)}" for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list):
            items = [pad + " " + enc(x, ind + 1) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return flat(v)
    return enc(doc, 0) + "\n"


def write(kind, name, doc):
    path = os.path.join(ROOT, kind, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc))
    return path
