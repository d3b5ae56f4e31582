#!/usr/bin/env python3
"""What each layer of a stage's frame costs, from the passes of `scripts/bench.sh layers`.

Each pass (OUT/layer_LABEL.csv, velmortane-run --bench with --leave-out) left its layer out in
every other stretch of ten frames. Neighbouring stretches play much the same, so each one drawn
with the layer is set against the next one drawn without it: the machine's drift and the speed of
its core pair cancel out, where passes run apart differ by as much as the layers being measured.
usage: layer_costs.py OUT STAGE BOSS(0|1) LABEL...
"""
import os
import sys

from bench_table import boss_fight, percentile, read_frames, wave_peak

SWITCH_FRAMES = 2       # the first frames after a switch may still carry the other state's work
MIN_PAIR_FRAMES = 6     # of the picked frames in each stretch of a pair


def stretches(rows):
    """The rows in runs of one left_out state, the switch frames dropped."""
    runs = []
    for r in rows:
        if runs and runs[-1][0]["left_out"] == r["left_out"] and runs[-1][-1]["frame"] + 1 == r["frame"]:
            runs[-1].append(r)
        else:
            runs.append([r])
    return [run[SWITCH_FRAMES:] for run in runs]


def layer_cost(rows, picked):
    """Median over pairs (with the layer, then without) of the difference of the two stretches'
    median frame work, in ms, with its quartiles, the number of pairs and the medians with and
    without."""
    keep = {r["frame"] for r in picked}
    kept = [[r for r in s if r["frame"] in keep] for s in stretches(rows)]
    diffs, with_ms, without_ms = [], [], []
    for a, b in zip(kept, kept[1:]):
        if len(a) < MIN_PAIR_FRAMES or len(b) < MIN_PAIR_FRAMES or a[0]["left_out"] or not b[0]["left_out"]:
            continue
        on = percentile([r["work_us"] for r in a], 0.5) / 1000.0
        off = percentile([r["work_us"] for r in b], 0.5) / 1000.0
        diffs.append(on - off)
        with_ms.append(on)
        without_ms.append(off)
    if not diffs:
        return None
    return {"cost": percentile(diffs, 0.5), "low": percentile(diffs, 0.25), "high": percentile(diffs, 0.75),
            "pairs": len(diffs), "with": percentile(with_ms, 0.5), "without": percentile(without_ms, 0.5)}


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, stage, boss, labels = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", sys.argv[4:]
    scene = "run_stage_%d" % stage
    what = "boss fight" if boss else "wave peak"
    print("stage-%d, whole picture: what each layer costs a frame, the median over pairs of ten-frame stretches"
          " (with it, then without; quartiles in brackets), in the %s and over all play" % (stage, what))
    for label in labels:
        rows = read_frames(os.path.join(out, "layer_%s.csv" % label))
        if rows is None or "left_out" not in rows[0]:
            print("  %-26s not measured" % label)
            continue
        for r in rows:
            r["left_out"] = r["left_out"] == "1"
        play = [r for r in rows if r["scene"] == scene]
        picked = boss_fight(play, scene) if boss else wave_peak(play, scene)
        peak, whole = layer_cost(play, picked), layer_cost(play, play)
        if peak is None or whole is None:
            print("  %-26s too few stretches" % label)
            continue
        print("  %-26s %6.2f ms [%5.2f %5.2f] %4d pairs, frame %5.1f ms with it | all play %6.2f ms, frame %5.1f"
              % (label, peak["cost"], peak["low"], peak["high"], peak["pairs"], peak["with"], whole["cost"],
                 whole["with"]))

if __name__ == "__main__":
    main()
