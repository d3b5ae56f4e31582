#!/usr/bin/env python3
"""Writes a velmortane-run input script of seeded random play for the soak run.

The pad plays: the title is confirmed, the story talk is read on, stage 1 is played with random
moves, camera turns, shots, rod swings, jumps and rolls; deaths lead to the retry menu, which the
same presses answer. Escape is never pressed (it leaves the title screen).
usage: soak_script.py FRAMES SEED [nopause] [heal] > FILE
  nopause: never press pause, for timed scenes; heal: the heroine healed every 30 frames, so that a
  long soak of one stage lives through its waves, its boss and TIME UP.
"""
import random
import sys

# Default pad bindings: button 0 jump (and confirm), 1 rod (and confirm), 2 cheese, 3 aim,
# 4 roll, 5 shot, 7 pause.
BUTTONS_PLAY = [0, 1, 2, 3, 4, 5]


def generate(frames, seed, pauses=True):
    rng = random.Random(seed)
    out = ["# seeded random play: %d frames, seed %d" % (frames, seed), "0 pad 0 connect"]
    held = set()
    frame = 1
    while frame < frames:
        # One stretch of play: a stick position, a camera turn and a set of held buttons.
        length = rng.randint(8, 90)
        for axis in ("X", "Y", "RX"):
            value = rng.choice([-1000, -1000, 0, 0, 500, 1000, 1000]) if axis != "RX" else rng.choice([0, 0, 0, -600, 600])
            out.append("%d pad 0 axis %s %d" % (frame, axis, value))
        wanted = {b for b in BUTTONS_PLAY if rng.random() < (0.6 if b == 5 else 0.15)}
        if rng.random() < 0.01 and pauses:
            wanted.add(7)  # a pause now and then; the next stretch's presses leave it
        for b in sorted(held - wanted):
            out.append("%d pad 0 button %d up" % (frame, b))
        for b in sorted(wanted - held):
            out.append("%d pad 0 button %d down" % (frame, b))
        held = wanted
        # Menus read presses, not holds: tap confirm in the middle of the stretch.
        tap = frame + length // 2
        if tap < frames and 0 not in held:
            out.append("%d pad 0 button 0 down" % tap)
            out.append("%d pad 0 button 0 up" % (tap + 2))
        frame += length
    return "\n".join(out) + "\n"


HEAL_EVERY = 30


def main(argv):
    flags = argv[3:]
    if len(argv) < 3 or any(f not in ("nopause", "heal") for f in flags):
        sys.stderr.write("usage: soak_script.py FRAMES SEED [nopause] [heal] > FILE\n")
        return 1
    frames = int(argv[1])
    script = generate(frames, int(argv[2]), pauses="nopause" not in flags)
    if "heal" in flags:
        # The runner reads its actions in frame order: put each heal among them.
        lines = script.splitlines()
        actions = [(int(l.split()[0]), i, l) for i, l in enumerate(lines) if l and not l.startswith("#")]
        actions += [(f, len(lines) + f, "%d heal" % f) for f in range(HEAL_EVERY, frames, HEAL_EVERY)]
        script = "\n".join([l for l in lines if l.startswith("#")] + [a[2] for a in sorted(actions)]) + "\n"
    sys.stdout.write(script)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
