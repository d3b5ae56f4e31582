#!/usr/bin/env python3
"""Reads what scripts/bench.sh measured in OUT and prints one table, each figure against its target.

Files read from OUT (any may be missing; its rows then say so):
  wave_headless.csv wave_rendered.csv boss_headless.csv boss_rendered.csv   velmortane-run --bench
  wave_auto.csv boss_auto.csv          the wave and the boss at the render scale the game chooses
  {wave,boss}_{headless,rendered,auto}_sN.csv     the same for a later stage N
  boot_rendered.csv idle_rendered.csv idle_auto.csv idle_headless.csv       velmortane-run --bench
  stress_headless.json stress_rendered.json fill_floor.json                 velmortane-bench JSON
  stems_headless.json stems_rendered.json         the stem pool (rendered: /100 and /50 % picture)
  *.rss                                                                     "peak resident set N kB"
  soak-N.csv soak-N.rc                                                      the soak's runs
usage: bench_table.py OUT [soak]
"""
import csv
import json
import os
import re
import sys

PLAY_SCENE = "run_stage_1"
TITLE_SCENE = "press_a_button_screen"
LOADING_SCENE = "show_loading_screen"
WAVE_PEAK_SHARE = 0.75   # frames with at least this share of the run's most enemies alive
BOSS_SKIP_FRAMES = 120   # the boss's entrance before the fight
IDLE_FRAMES = 600        # ten seconds at 60 frames a second
IDLE_SETTLE_FRAMES = 30
FRAMES_PER_SECOND = 60
FRAME_BUDGET_MS = 16.7
ROOM_MS = 15.0           # what the governor keeps a picture under, so that odd frames still make the pace
RECORD_BYTES = 64        # what velmortane-run --bench keeps of a frame until it writes the CSV


def read_frames(path):
    if not os.path.exists(path):
        return None
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in ("frame", "work_us", "update_us", "draw_us", "rss_kb", "enemies", "volleys"):
            r[k] = int(r[k])
        for k in ("wall_ms", "cpu_ms"):
            r[k] = float(r[k])
        r["scale"] = int(r.get("scale") or 100)
    return rows


def percentile(values, share):
    s = sorted(values)
    return s[min(len(s) - 1, int(len(s) * share))]


def summary_ms(rows):
    """Median and 99th percentile of work, update and draw, in ms."""
    out = {"frames": len(rows)}
    for k in ("work", "update", "draw"):
        v = [r[k + "_us"] / 1000.0 for r in rows]
        out[k] = (percentile(v, 0.5), percentile(v, 0.99))
    return out


def wave_peak(rows, scene=PLAY_SCENE):
    play = [r for r in rows if r["scene"] == scene]
    if not play:
        return []
    most = max(r["enemies"] for r in play)
    # A short run that ends before the first wave keeps all its play frames.
    return [r for r in play if r["enemies"] >= most * WAVE_PEAK_SHARE]


def boss_fight(rows, scene=PLAY_SCENE):
    play = [r for r in rows if r["scene"] == scene]
    # A short run keeps its last half rather than nothing.
    return play[min(BOSS_SKIP_FRAMES, len(play) // 2):]


def benchmark_entry(path, has, name_part=""):
    """The first Google Benchmark entry in the JSON at path whose name holds name_part and that
    holds the counter `has`; None when the file is missing or holds none, {"error": ...} when the
    run failed."""
    if not os.path.exists(path):
        return None
    try:
        with open(path) as f:
            data = json.load(f)
    except ValueError:
        return {"error": "no benchmark output in " + os.path.basename(path)}
    for b in data.get("benchmarks", []):
        if name_part not in b.get("name", ""):
            continue
        if b.get("error_occurred"):
            return {"error": b.get("error_message", "failed")}
        if has in b:
            return b
    return None


def stress_summary(path, name_part=""):
    """The counters (ms) of the first benchmark whose name holds name_part, from Google Benchmark JSON."""
    b = benchmark_entry(path, "median_ms", name_part)
    if not b or "error" in b:
        return b
    g = lambda k: b.get(k, 0.0)
    return {"frames": int(b.get("iterations", 0)), "work": (g("median_ms"), g("p99_ms")),
            "update": (g("update_median_ms"), g("update_p99_ms")) if "update_median_ms" in b
            else (g("median_ms"), g("p99_ms")),
            "draw": (g("draw_median_ms"), g("draw_p99_ms"))}


def fill_floor(path):
    """The fill floor's medians (ms) by step, from Google Benchmark JSON."""
    b = benchmark_entry(path, "layer_median_ms")
    if not b or "error" in b:
        return b
    return {k: b.get(k + "_median_ms", 0.0) for k in ("layer", "add_layer", "clear", "present")}


def boot_to_title_ms(rows):
    for r in rows:
        if r["scene"] == TITLE_SCENE:
            return r["wall_ms"] - r["work_us"] / 1000.0
    return None


def stage_load_ms(rows):
    """From the end of the frame before the stage's loading to the start of its first play-scene frame."""
    for i, r in enumerate(rows):
        if r["scene"] == PLAY_SCENE and i > 0:
            j = i - 1
            while j > 0 and rows[j]["scene"] == LOADING_SCENE:
                j -= 1
            return r["wall_ms"] - r["work_us"] / 1000.0 - rows[j]["wall_ms"]
    return None


def idle_cpu_share(rows):
    title = [r for r in rows if r["scene"] == TITLE_SCENE][IDLE_SETTLE_FRAMES:]
    if len(title) < IDLE_FRAMES:
        return None, 0
    a, b = title[0], title[IDLE_FRAMES - 1]
    return (b["cpu_ms"] - a["cpu_ms"]) / (b["wall_ms"] - a["wall_ms"]), (b["wall_ms"] - a["wall_ms"]) / 1000.0


def peak_rss_mb(out):
    best = None
    for name in sorted(os.listdir(out)):
        if name.endswith(".rss"):
            m = re.search(r"peak resident set (\d+) kB", open(os.path.join(out, name)).read())
            if m:
                kb = int(m.group(1))
                best = max(best or (0, ""), (kb, name[:-4]))
    return best


def verdict(value, limit):
    if value is None:
        return "n/a"
    return "ok" if value < limit else "ABOVE"


def scene_rows(out):
    rows = []
    scenes = [("stage-1 wave peak", "wave", wave_peak, 0.5, 8.0),
              ("stage-1 boss fight", "boss", boss_fight, 0.5, 8.0),
              ("stress (all pools full)", "stress", None, None, 16.0),
              ("stem pool (64 x 64 links)", "stems", None, 0.3, 16.7)]
    for title, key, pick, headless_limit, rendered_limit in scenes:
        for mode, limit in (("headless", headless_limit), ("rendered", rendered_limit)):
            if pick is None:
                s = stress_summary(os.path.join(out, "%s_%s.json" % (key, mode)), "/100/1/" if key == "stems" and
                                   mode == "rendered" else "")
            else:
                frames = read_frames(os.path.join(out, "%s_%s.csv" % (key, mode)))
                picked = pick(frames) if frames else []
                s = summary_ms(picked) if picked else None
            rows.append((title, mode, s, limit))
        if key == "stems":
            s = stress_summary(os.path.join(out, "stems_rendered.json"), "/50/1/")
            if s and "error" not in s:
                s["scale"] = 50
            rows.append((title, "rendered", s, rendered_limit))
            for scale in (100, 50):
                s = stress_summary(os.path.join(out, "stems_rendered.json"), "/%d/0/" % scale)
                if s and "error" not in s:
                    s["scale"] = scale
                rows.append(("  the field alone", "rendered", s, None))
        if key == "wave":
            rows.append((title, "auto", auto_summary(os.path.join(out, "wave_auto.csv"), wave_peak), rendered_limit))
    rows += later_stage_rows(out)
    return rows


def auto_summary(path, pick, scene=PLAY_SCENE):
    """A run at the render scale the game chooses, with the scale it settled at."""
    frames = read_frames(path)
    picked = pick(frames, scene) if frames else []
    s = summary_ms(picked) if picked else None
    if s:
        s["scale"] = percentile([r["scale"] for r in picked], 0.5)
    return s


def later_stage_rows(out):
    """Wave peak and boss fight of every later stage measured: headless, whole picture, auto scale."""
    rows = []
    stages = sorted({int(m.group(1)) for m in (re.match(r"wave_headless_s(\d)\.csv$", n) for n in os.listdir(out)) if m})
    for n in stages:
        scene = "run_stage_%d" % n
        for title, key, pick in (("stage-%d wave peak" % n, "wave", wave_peak),
                                 ("stage-%d boss fight" % n, "boss", boss_fight)):
            for mode, limit in (("headless", 0.2), ("rendered", None)):
                frames = read_frames(os.path.join(out, "%s_%s_s%d.csv" % (key, mode, n)))
                picked = pick(frames, scene) if frames else []
                rows.append((title, mode, summary_ms(picked) if picked else None, limit))
            rows.append((title, "auto", auto_summary(os.path.join(out, "%s_auto_s%d.csv" % (key, n)), pick, scene), 16.7))
    return rows


def governor_agreement(whole_rows, auto_rows, scene):
    """Second by second (60 play frames, matched by frame number: a scripted run plays the same
    frames at any picture size), where the whole picture keeps the pace and what the governor drew
    there. None unless both runs are there."""
    if not whole_rows or not auto_rows:
        return None
    auto = {r["frame"]: r for r in auto_rows if r["scene"] == scene}
    play = [(r, auto[r["frame"]]) for r in whole_rows if r["scene"] == scene and r["frame"] in auto]
    seconds = [play[i:i + FRAMES_PER_SECOND] for i in range(0, len(play) - FRAMES_PER_SECOND + 1, FRAMES_PER_SECOND)]
    fits = kept_whole = roomy = roomy_whole = slow = kept_pace = 0
    for sec in seconds:
        whole_ms = percentile([w["work_us"] for w, _ in sec], 0.5) / 1000.0
        auto_ms = percentile([a["work_us"] for _, a in sec], 0.5) / 1000.0
        if whole_ms <= FRAME_BUDGET_MS:
            drawn_whole = percentile([a["scale"] for _, a in sec], 0.5) == 100
            fits += 1
            kept_whole += drawn_whole
            roomy += whole_ms <= ROOM_MS
            roomy_whole += drawn_whole and whole_ms <= ROOM_MS
        else:
            slow += 1
            kept_pace += auto_ms <= FRAME_BUDGET_MS
    return {"seconds": len(seconds), "fits": fits, "kept_whole": kept_whole, "roomy": roomy, "roomy_whole": roomy_whole,
            "slow": slow, "kept_pace": kept_pace}


def print_agreement(out):
    runs = [("stage-1 wave", "wave_rendered", "wave_auto", PLAY_SCENE),
            ("stage-1 boss fight", "boss_rendered", "boss_auto", PLAY_SCENE)]
    stages = sorted({int(m.group(1)) for m in (re.match(r"wave_auto_s(\d)\.csv$", n) for n in os.listdir(out)) if m})
    for n in stages:
        runs += [("stage-%d wave" % n, "wave_rendered_s%d" % n, "wave_auto_s%d" % n, "run_stage_%d" % n),
                 ("stage-%d boss fight" % n, "boss_rendered_s%d" % n, "boss_auto_s%d" % n, "run_stage_%d" % n)]
    print("governor against the whole picture, second by second (a second keeps the pace at a median <= %g ms;"
          " the governor keeps a picture under %g ms, so in brackets the seconds where the whole one does):"
          % (FRAME_BUDGET_MS, ROOM_MS))
    for title, whole, auto, scene in runs:
        a = governor_agreement(read_frames(os.path.join(out, whole + ".csv")),
                               read_frames(os.path.join(out, auto + ".csv")), scene)
        if a is None:
            print("  %-20s not measured" % title)
            continue
        print("  %-20s %4d s: whole picture keeps the pace in %4d (%4d), the governor draws it whole in %4d (%4d) of "
              "them; slow in %4d, the governor keeps the pace in %4d of them" %
              (title, a["seconds"], a["fits"], a["roomy"], a["kept_whole"], a["roomy_whole"], a["slow"], a["kept_pace"]))


def fmt(pair):
    return "%7.3f %8.3f" % pair


def print_table(out):
    print("%-24s %-9s %6s | %-16s | %-16s | %-16s | %-22s" %
          ("scene", "mode", "frames", "work med / p99", "update med / p99", "draw med / p99", "target (median)"))
    print("-" * 122)
    ff = fill_floor(os.path.join(out, "fill_floor.json"))
    layer_ms = ff["layer"] if ff and "error" not in ff and ff["layer"] > 0 else None
    for title, mode, s, limit in scene_rows(out):
        if not s or "error" in s:
            why = s["error"] if s else "not measured"
            print("%-24s %-9s %6s | %s" % (title, mode, "-", why))
            continue
        if limit is None:
            target = "-"
        else:
            what = "logic" if mode == "headless" else "frame"
            target = "%s < %g ms: %s" % (what, limit, verdict(s["work"][0], limit))
        if "scale" in s:
            target += " (picture at %d %%)" % s["scale"]
        if layer_ms and mode != "headless":
            target += "; drawing = %.1f layers" % (s["draw"][0] / layer_ms)
        print("%-24s %-9s %6d | %s | %s | %s | %s" %
              (title, mode, s["frames"], fmt(s["work"]), fmt(s["update"]), fmt(s["draw"]), target))
    print("-" * 122)
    if ff and "error" not in ff:
        line = ("one full-screen layer %.2f ms, additive layer %.2f ms, clear %.2f ms, present %.2f ms" %
                (ff["layer"], ff["add_layer"], ff["clear"], ff["present"]))
    else:
        line = ff["error"] if ff else "not measured"
    print("%-46s %s" % ("fill floor (rendered, 1280x720)", line))
    print_agreement(out)
    boot = read_frames(os.path.join(out, "boot_rendered.csv"))
    wave = read_frames(os.path.join(out, "wave_rendered.csv"))
    b = boot_to_title_ms(boot) if boot else None
    print("%-46s %s" % ("boot to title (rendered)", "%.0f ms" % b if b is not None else "not measured"))
    load = stage_load_ms(wave) if wave else None
    print("%-46s %s" % ("stage-1 load (rendered)", "%.0f ms" % load if load is not None else "not measured"))
    rss = peak_rss_mb(out)
    print("%-46s %s" % ("peak memory (VmHWM)", "%.1f MB (%s)" % (rss[0] / 1024.0, rss[1]) if rss else "not measured"))
    # Drawing the title in software costs most of the idle share; pacing alone, a small one.
    for label, name, target in (("", "idle_rendered", 0.6), (", auto scale", "idle_auto", 0.6),
                                (", no window (pacing)", "idle_headless", 0.25)):
        idle = read_frames(os.path.join(out, name + ".csv"))
        share, seconds = idle_cpu_share(idle) if idle else (None, 0)
        scale = " (picture at %d %%)" % idle[-1]["scale"] if idle and name != "idle_headless" else ""
        print("%-46s %s" % ("title idle CPU, real time" + label,
                            "%.1f %% of one core over %.1f s; target < %d %%: %s%s" %
                            (share * 100, seconds, round(target * 100), verdict(share, target), scale)
                            if share is not None else "not measured"))


def print_soak(out):
    # soak-0, soak-1 ... from the title, then soak-s2 ... soak-s6 from each later stage.
    def order(name):
        part = name[5:-4]
        return (1, int(part[1:])) if part.startswith("s") else (0, int(part))
    parts = sorted((n for n in os.listdir(out) if n.startswith("soak-") and n.endswith(".csv")), key=order)
    if not parts:
        print("soak: not run")
        return
    total = 0
    for name in parts:
        stem = os.path.join(out, name[:-4])
        frames = read_frames(stem + ".csv") or []
        rc = open(stem + ".rc").read().strip() if os.path.exists(stem + ".rc") else "?"
        total += len(frames)
        if not frames:
            print("%s: no frames recorded (exit %s)" % (name[:-4], rc))
            continue
        scenes = {}
        for prev, r in zip([None] + frames, frames):
            if prev is None or prev["scene"] != r["scene"]:
                scenes[r["scene"]] = scenes.get(r["scene"], 0) + 1
        start, end = frames[0]["rss_kb"], frames[-1]["rss_kb"]
        stage_part = name[5:-4]
        play_scene = "run_stage_%s" % stage_part[1:] if stage_part.startswith("s") else PLAY_SCENE
        play = [r for r in frames if r["scene"] == play_scene]
        line = "%s: %d frames, exit %s, ended in %s; RSS start %.1f MB, end %.1f MB, highest %.1f MB" % (
            name[:-4], len(frames), rc, frames[-1]["scene"], start / 1024.0, end / 1024.0,
            max(r["rss_kb"] for r in frames) / 1024.0)
        if play:
            grown = (play[-1]["rss_kb"] - play[0]["rss_kb"]) / 1024.0
            # The runner keeps every frame's record in memory until the end: count that out.
            own = (int(play[-1]["frame"]) - int(play[0]["frame"])) * RECORD_BYTES / 1024.0 / 1024.0
            line += "; in play first %.1f MB, last %.1f MB (%+.1f MB, %+.1f MB without the runner's records)" % (
                play[0]["rss_kb"] / 1024.0, play[-1]["rss_kb"] / 1024.0, grown, grown - own)
        print(line)
        print("  scenes entered: " + ", ".join("%s x%d" % kv for kv in sorted(scenes.items(), key=lambda kv: -kv[1])))
    print("soak: %d frames in %d run(s)" % (total, len(parts)))


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 1
    out = argv[1]
    if len(argv) == 3 and argv[2] == "soak":
        print_soak(out)
    else:
        print_table(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
