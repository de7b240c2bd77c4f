"""Vectors, rotations and Euler angles in the engine's convention.

The world is left-handed (+x right, +y up, +z forward) and a rotation of Euler angles (x, y, z)
is applied z first, then x, then y: R = Ry * Rx * Rz, each an ordinary rotation about its axis.
"""
import math


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return mul(a, 1.0 / n)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# 3x3 matrices as tuples of rows.
def mat_mul(a, b):
    return tuple(tuple(sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)) for r in range(3))


def mat_vec(m, v):
    return tuple(sum(m[r][k] * v[k] for k in range(3)) for r in range(3))


def transpose(m):
    return tuple(tuple(m[c][r] for c in range(3)) for r in range(3))


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def euler_mat(e):
    return mat_mul(rot_y(e[1]), mat_mul(rot_x(e[0]), rot_z(e[2])))


def mat_euler(m):
    """Euler degrees (x, y, z) of a rotation matrix, each in -180 … 180."""
    sx = -m[1][2]
    if abs(sx) > 0.99999:
        x = math.copysign(90.0, sx)
        y = math.degrees(math.atan2(-m[2][0], m[0][0]))
        z = 0.0
    else:
        x = math.degrees(math.asin(max(-1.0, min(1.0, sx))))
        y = math.degrees(math.atan2(m[0][2], m[2][2]))
        z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return (x, y, z)


def axes_mat(x_axis, y_axis):
    """The rotation taking local +x to x_axis and local +y to y_axis (made orthogonal)."""
    y = norm(y_axis)
    x = norm(sub(x_axis, mul(y, dot(x_axis, y))))
    z = cross(x, y)
    return tuple(tuple((x, y, z)[c][r] for c in range(3)) for r in range(3))


def y_to(direction, hint=(1.0, 0.0, 0.0)):
    """Euler angles that turn local +y onto direction (roll chosen by hint for local +x)."""
    d = norm(direction)
    if abs(dot(norm(hint), d)) > 0.95:
        hint = (0.0, 0.0, 1.0)
    return mat_euler(axes_mat(hint, d))


class Frame:
    """A node's world transform: position, rotation matrix and scale."""

    def __init__(self, pos=(0, 0, 0), rot=((1, 0, 0), (0, 1, 0), (0, 0, 1))):
        self.pos = tuple(pos)
        self.rot = rot

    def child(self, pos, euler=(0, 0, 0)):
        return Frame(add(self.pos, mat_vec(self.rot, pos)), mat_mul(self.rot, euler_mat(euler)))

    def point(self, local):
        return add(self.pos, mat_vec(self.rot, local))

    def local_point(self, world):
        return mat_vec(transpose(self.rot), sub(world, self.pos))

    def local_dir(self, world_dir):
        return mat_vec(transpose(self.rot), world_dir)

    def local_euler(self, world_rot):
        return mat_euler(mat_mul(transpose(self.rot), world_rot))
