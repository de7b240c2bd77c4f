#!/usr/bin/env python3
"""Writes content/config/levelconfig.sql: the 120 levels of the four chapters.

The SQL it writes is the reviewed artefact; run this after changing the curve below and review
the diff. content/config/README.md explains the design of the curve.

    python3 tools/levelgen/gen_levels.py > content/config/levelconfig.sql
"""

CHAPTERS = 4
PER_CHAPTER = 30

# Per chapter: (first distance, last distance), shots, arrows short of the shots,
# task-one share of the best total (first, last), breath sway (first, last), hand speed,
# wind (min first, min last, max first, max last), moving-target speed (first, last).
CURVE = {
    1: dict(dist=(10, 20), shots=5, short=0, share=(0.50, 0.72), breath=(10, 20), hand=10,
            wind=(0.0, 0.0, 0.5, 1.5), move=(20, 20)),
    2: dict(dist=(18, 30), shots=6, short=0, share=(0.55, 0.75), breath=(20, 30), hand=11,
            wind=(0.5, 0.5, 1.5, 2.5), move=(20, 35)),
    3: dict(dist=(28, 40), shots=7, short=1, share=(0.58, 0.77), breath=(25, 40), hand=12,
            wind=(1.0, 1.5, 2.5, 3.5), move=(30, 45)),
    4: dict(dist=(38, 50), shots=8, short=1, share=(0.63, 0.80), breath=(35, 50), hand=13,
            wind=(2.0, 3.0, 4.0, 5.0), move=(40, 60)),
}

TIPS = {
    1: "Touch and hold to draw the bow, drag to aim, lift to shoot.",
    2: "Rings 9 and 10 give an arrow back; a bull's eye gives two.",
    3: "Wind pushes the arrow sideways. Aim against it, or buy an arrow that cancels it.",
    5: "Bonus level! Hit the box of the colour shown for more points.",
    6: "A perfect-aim charge puts your next arrow in the bull's eye.",
    9: "Your hand sways while you hold. Release when the sight is steady.",
    16: "Arrows left over at the end add 10 points each to your score.",
    21: "Targets beyond your bow's range can't be reached: get a stronger bow in the shop.",
    31: "New chapter! Targets are farther away now. Check your bow in the shop.",
    36: "Moving target: wait for it to come to your sight.",
    47: "Animal targets stand a little to the side each time.",
    61: "The snowfield: wind grows stronger from here on.",
    62: "Fewer arrows than shots: hit 9 or better to earn them back.",
    91: "Dragon Peak: the strongest winds and the farthest targets.",
    99: "This target travels along a path. Learn its route.",
    120: "The last target of the peak. Good luck, archer!",
}


def lerp(a, b, q):
    return a + (b - a) * q


def round_to(x, step):
    return round(x / step) * step


def is_bonus(level_id):
    return level_id % 5 == 0 and level_id % 30 != 0


def target_kind(chapter, k, distance):
    """1 fixed, 2 sliding, 4 animal, 5 path. Sliding and animal targets need room to the sides,
    so they only appear once the target is far enough that their swing stays in the aim limits."""
    if chapter == 1:
        return 1
    if chapter == 2:
        if k % 3 == 0 and distance >= 20:
            return 2
        if k >= 16 and k % 4 == 1 and distance >= 22:
            return 4
        return 1
    if chapter == 3:
        return {0: 1, 1: 2, 2: 4}[k % 3]
    # chapter 4
    if k % 4 == 1 and k >= 6:
        return 5
    return {0: 2, 1: 1, 2: 4, 3: 2}[k % 4]


def tasks(chapter, k, shots):
    """(task two type, number, task three type, number). Types: 2 rings of 9+, 3 rings of 10+,
    4 misses fewer than, 5 bull's eyes."""
    if chapter == 1:
        if k <= 10:
            return (2, 1, 4, 2)
        return (2, 2, 4, 1)
    if chapter == 2:
        if k % 2:
            return (2, 2 if k < 16 else 3, 3, 1)
        return (2, 3, 4, 1)
    if chapter == 3:
        if k % 2:
            return (3, 1 if k < 16 else 2, 5, 1)
        return (2, 3, 4, 1)
    if k % 2:
        return (2, 3 if k < 16 else 4, 5, 1)
    return (3, 2, 4, 1)


def level_row(chapter, k):
    c = CURVE[chapter]
    q = (k - 1) / (PER_CHAPTER - 1)
    level_id = (chapter - 1) * PER_CHAPTER + k
    tip = TIPS.get(level_id)

    if is_bonus(level_id):
        # The rack of nine boxes: one shot per box, no tasks (a bonus round always ends as a
        # win), a short distance because the rack stands 20 units behind a target's place.
        distance = 8 + 2 * (chapter - 1)
        return dict(id=level_id, chapter=chapter, level=k, metal=0, one=0, t2=0, n2=0, t3=0,
                    n3=0, kind=1, hand=c["hand"], breath=c["breath"][0], move=c["move"][0],
                    wmin=0.0, wmax=1.0, arrows=9, shots=9, x=0.0, dist=float(distance), tip=tip)

    distance = round_to(lerp(*c["dist"], q), 0.5)
    shots = c["shots"]
    # The boss at the end of a chapter gives one shot more and asks for more.
    if k == PER_CHAPTER:
        shots += 1
    arrows = shots - c["short"]
    share = lerp(*c["share"], q) + (0.03 if k == PER_CHAPTER else 0.0)
    one = int(round_to(10 * shots * share, 1))
    metal = int(round_to(10 * shots * (share + 0.15), 1))
    t2, n2, t3, n3 = tasks(chapter, k, shots)
    kind = target_kind(chapter, k, distance)
    wmin = round(lerp(c["wind"][0], c["wind"][1], q), 1)
    wmax = round(lerp(c["wind"][2], c["wind"][3], q), 1)
    # The first levels are calm, and level 3 carries the wind tutorial.
    if level_id <= 2:
        wmin, wmax = 0.0, 0.0
    elif level_id == 3:
        wmin, wmax = 1.0, 2.0
    breath = int(round(lerp(*c["breath"], q)))
    hand = c["hand"] + (1 if k > 15 else 0)
    move = int(round(lerp(*c["move"], q)))
    # Fixed targets step a little to the side now and then; stay inside the aim limits
    # (about 4 degrees) at this distance.
    x = 0.0
    if kind == 1 and k % 7 in (3, 6):
        x = round(min(0.07 * distance - 0.5, 1.5) * (1 if k % 7 == 3 else -1), 1)
    return dict(id=level_id, chapter=chapter, level=k, metal=metal, one=one, t2=t2, n2=n2, t3=t3,
                n3=n3, kind=kind, hand=hand, breath=breath, move=move, wmin=wmin, wmax=wmax,
                arrows=arrows, shots=shots, x=x, dist=float(distance), tip=tip)


def sql_text(value):
    if value is None:
        return "NULL"
    return "'" + value.replace("'", "''") + "'"


def main():
    print("-- The 120 single-player levels, written by tools/levelgen/gen_levels.py (see README.md).")
    print("-- Levels 5, 10, ... (multiples of 5 but not of 30) are bonus levels with the gift rack.")
    print("""CREATE TABLE levelconfig (
  id             INTEGER PRIMARY KEY,
  chapter        INTEGER NOT NULL,
  level          INTEGER NOT NULL,
  metalscore     INTEGER NOT NULL,
  taskonescore   INTEGER NOT NULL,
  tasktwotype    INTEGER NOT NULL,
  tasktwoscore   INTEGER NOT NULL,
  taskthreetype  INTEGER NOT NULL,
  taskthreescore INTEGER NOT NULL,
  jianbatype     INTEGER NOT NULL,
  handspeed      INTEGER NOT NULL,
  breathspeed    INTEGER NOT NULL,
  movespeed      INTEGER NOT NULL,
  windmin        REAL NOT NULL,
  windmax        REAL NOT NULL,
  arrownum       INTEGER NOT NULL,
  hitchance      INTEGER NOT NULL,
  jianbax        REAL NOT NULL,
  jianbadistance REAL NOT NULL,
  tip            TEXT
);""")
    columns = ("id, chapter, level, metalscore, taskonescore, tasktwotype, tasktwoscore, "
               "taskthreetype, taskthreescore, jianbatype, handspeed, breathspeed, movespeed, "
               "windmin, windmax, arrownum, hitchance, jianbax, jianbadistance, tip")
    for chapter in range(1, CHAPTERS + 1):
        print()
        print(f"-- Chapter {chapter}")
        print(f"INSERT INTO levelconfig ({columns}) VALUES")
        rows = []
        for k in range(1, PER_CHAPTER + 1):
            r = level_row(chapter, k)
            rows.append(
                f"  ({r['id']}, {r['chapter']}, {r['level']}, {r['metal']}, {r['one']}, "
                f"{r['t2']}, {r['n2']}, {r['t3']}, {r['n3']}, {r['kind']}, {r['hand']}, "
                f"{r['breath']}, {r['move']}, {r['wmin']:.1f}, {r['wmax']:.1f}, {r['arrows']}, "
                f"{r['shots']}, {r['x']:.1f}, {r['dist']:.1f}, {sql_text(r['tip'])})")
        print(",\n".join(rows) + ";")


if __name__ == "__main__":
    main()
