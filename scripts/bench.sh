#!/usr/bin/env bash
# Measures the game and prints one table: the per-frame work (median and 99th percentile, update
# and drawing apart) of the stage-1 wave peak, the stage-1 boss fight, a scene with every pool
# full and the stem pool full (64 x 64 links over the field; rendered also at a 50 % picture),
# headless and rendered at 1280x720 under Xvfb; boot to title; stage-1 load; peak memory; the
# CPU share of ten seconds idling on the title in real time; the fill floor (what a bare
# full-screen layer, a clear and the present cost here), by which the rendered rows read. `soak` runs a long seeded random game
# headless from the title, then each later stage from its start (SOAK_STAGE_FRAMES each, 12 minutes of
# play by default), and reports whether each ran through and how its memory went. `layers` measures
# what each layer of a stage's frame costs at the whole picture: one rendered pass a layer, the layer
# left out in every other stretch of ten frames, each stretch with it set against the next without it.
#
# usage: scripts/bench.sh [table|soak|layers|all] [BUILD_DIR]     (default: table build-bench)
#   WAVE_FRAMES, BOSS_FRAMES, SOAK_FRAMES, SEED override the run lengths and the input seed;
#   LATER_STAGES lists the stages after the first that get wave and boss rows (default all five);
#   RENDER_WAVE_FRAMES and RENDER_BOSS_FRAMES shorten the rendered runs (a software rasteriser on a
#   busy machine can take a second a frame), the wave peak then being the busiest stretch they reach.
#   layers: LAYER_STAGE (default 1), LAYER_BOSS=1 for the boss fight, LAYER_FRAMES (default the wave
#   up to its boss, or BOSS_FRAMES), LAYERS="label=text|text;label=text" the layers (default: those
#   of stage 1), each text as the draw profile's report names a draw: its kind letter, a space and
#   what it drew (a draw whose name holds any of a layer's texts is left out with it).
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=${1:-table}
BUILD_DIR=${2:-build-bench}
case "$MODE" in table|soak|layers|all) ;; *) echo "usage: scripts/bench.sh [table|soak|layers|all] [BUILD_DIR]" >&2; exit 1 ;; esac
WAVE_FRAMES=${WAVE_FRAMES:-9800}
BOSS_FRAMES=${BOSS_FRAMES:-1500}
RENDER_WAVE_FRAMES=${RENDER_WAVE_FRAMES:-$WAVE_FRAMES}
RENDER_BOSS_FRAMES=${RENDER_BOSS_FRAMES:-$BOSS_FRAMES}
SOAK_FRAMES=${SOAK_FRAMES:-216000}
SEED=${SEED:-1}
LATER_STAGES=${LATER_STAGES:-"2 3 4 5 6"}
OUT=$BUILD_DIR/bench-out
XVFB=(xvfb-run -a -s "-screen 0 1280x720x24")

JOBS=${JOBS:-2} BUILD_DIR=$BUILD_DIR nice -n 10 scripts/build.sh --target velmortane-run velmortane-bench >/dev/null
if [ ! -e "$BUILD_DIR/Vel.dat" ]; then
  if [ -f build/Vel.dat ] && [ "$BUILD_DIR" != build ]; then ln -sf "$PWD/build/Vel.dat" "$BUILD_DIR/Vel.dat"
  else JOBS=${JOBS:-2} BUILD_DIR=$BUILD_DIR nice -n 10 scripts/build.sh --target assets >/dev/null; fi
fi
mkdir -p "$OUT"

# A stage's waves run up to its boss: the wave runs stop 200 frames before its appear frame.
stage_wave_frames() {
  local appear
  case "$1" in 2) appear=10500 ;; 5) appear=11400 ;; 6) appear=3960 ;; *) appear=10000 ;; esac
  local cap=$((appear - 200))
  echo $((WAVE_FRAMES < cap ? WAVE_FRAMES : cap))
}
RUN=$BUILD_DIR/velmortane-run
BENCH=$BUILD_DIR/bench/velmortane-bench

# Every pass runs on two cores of its own with the software rasteriser on two threads, as on the
# two-core machines the targets are set for (on more cores it would draw faster than any of them).
# BENCH_PAIRS=N runs up to N passes side by side on a larger machine: a quicker table, whose
# rendered figures the shared memory and caches inflate.
PAIRS=${BENCH_PAIRS:-1}
[ "$PAIRS" -le $(($(nproc) / 2)) ] || PAIRS=$(($(nproc) / 2))
[ "$PAIRS" -ge 1 ] || PAIRS=1
free_pairs=$(mktemp -u)
mkfifo "$free_pairs"
exec 9<>"$free_pairs"
rm -f "$free_pairs"
for ((i = 0; i < PAIRS; i++)); do echo "$((2 * i)),$((2 * i + 1))" >&9; done
pinned() {
  if [ "$(nproc)" -ge 2 ]; then LP_NUM_THREADS=2 taskset -c "$1" "${@:2}"; else "${@:2}"; fi
}

# run NAME [xvfb] RUNNER-ARGS...: one runner pass, in the background on a free pair of cores, its
# frames in OUT/NAME.csv, its peak memory in OUT/NAME.rss; every pass starts from an empty user
# folder. `wait` for them before reading the files.
run() {
  local name=$1; shift
  local prefix=()
  if [ "$1" = xvfb ]; then prefix=("${XVFB[@]}"); shift; fi
  local cores
  read -r cores <&9
  (
    rm -rf "$OUT/user-$name"
    mkdir -p "$OUT/user-$name"
    rc=0
    pinned "$cores" "${prefix[@]}" "$RUN" --data-dir "$OUT/user-$name" --bench "$OUT/$name.csv" "$@" \
      2>"$OUT/$name.rss" || rc=$?
    echo "$rc" >"$OUT/$name.rc"
    if [ "$rc" != 0 ]; then echo "bench: $name ended with exit code $rc (see $OUT/$name.rss)" >&2; fi
    echo "$cores" >&9
  ) &
}

if [ "$MODE" = layers ]; then
  LAYER_STAGE=${LAYER_STAGE:-1}
  # Stage 1's layers, back to front; effects are the 3D batch's sprites and shapes on the field,
  # and the HUD every 2D draw but the backdrop's stretch.
  LAYERS=${LAYERS:-"backdrop-stretch=2 screen 426x240|F screen 426x240;backdrop-sky-and-panels=M Vel/3D_models/Backscreen/|3 Vel/img/back/hokkai;\
floor-grid=M Vel/3D_models/Floor/floor_003.mv1 [Vel/3D_models/Floor/field_004;walls=3 Vel/3D_models/Floor/field_004;\
enemies=M Vel/3D_models/Enemies/|M Vel/3D_models/hahen|M Vel/3D_models/sankakusui;heroine=M Vel/3D_models/Player/;\
effects=3 Vel/img/effects/|3 Vel/img/bullet|3 texture;vignette=2 Vel/img/effects/light2.png;\
hud-with-vignette=2 Vel/|2 texture"}
  if [ "${LAYER_BOSS:-0}" = 1 ]; then boss=(--boss); frames=${LAYER_FRAMES:-$BOSS_FRAMES}
  else boss=(); frames=${LAYER_FRAMES:-$(stage_wave_frames "$LAYER_STAGE")}; fi
  python3 scripts/soak_script.py "$frames" "$SEED" nopause >"$OUT/play.txt"
  labels=()
  IFS=';' read -ra layer_list <<<"$LAYERS"
  for layer in "${layer_list[@]}"; do
    label=${layer%%=*}
    texts=()
    IFS='|' read -ra names <<<"${layer#*=}"
    for t in "${names[@]}"; do texts+=(--leave-out "$t"); done
    labels+=("$label")
    run "layer_$label" xvfb --render --stage "$LAYER_STAGE" "${boss[@]}" --frames "$frames" --script "$OUT/play.txt" \
      "${texts[@]}"
  done
  wait
  python3 scripts/layer_costs.py "$OUT" "$LAYER_STAGE" "${LAYER_BOSS:-0}" "${labels[@]}"
  exit 0
fi

if [ "$MODE" != soak ]; then
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 scripts/soak_script.py "$WAVE_FRAMES" "$SEED" nopause >"$OUT/play.txt"
  run wave_headless --stage 1 --frames "$WAVE_FRAMES" --script "$OUT/play.txt"
  run boss_headless --stage 1 --boss --frames "$BOSS_FRAMES" --script "$OUT/play.txt"
  run wave_rendered xvfb --render --stage 1 --frames "$RENDER_WAVE_FRAMES" --script "$OUT/play.txt"
  run boss_rendered xvfb --render --stage 1 --boss --frames "$RENDER_BOSS_FRAMES" --script "$OUT/play.txt"
  run wave_auto xvfb --render --render-scale auto --stage 1 --frames "$RENDER_WAVE_FRAMES" --script "$OUT/play.txt"
  run boss_auto xvfb --render --render-scale auto --stage 1 --boss --frames "$RENDER_BOSS_FRAMES" --script "$OUT/play.txt"
  # The later stages: wave peak and boss fight, headless, whole picture and the game's own scale.
  for n in $LATER_STAGES; do
    wave=$(stage_wave_frames "$n")
    rwave=$((RENDER_WAVE_FRAMES < wave ? RENDER_WAVE_FRAMES : wave))
    run "wave_headless_s$n" --stage "$n" --frames "$wave" --script "$OUT/play.txt"
    run "boss_headless_s$n" --stage "$n" --boss --frames "$BOSS_FRAMES" --script "$OUT/play.txt"
    run "wave_rendered_s$n" xvfb --render --stage "$n" --frames "$rwave" --script "$OUT/play.txt"
    run "boss_rendered_s$n" xvfb --render --stage "$n" --boss --frames "$RENDER_BOSS_FRAMES" --script "$OUT/play.txt"
    run "wave_auto_s$n" xvfb --render --render-scale auto --stage "$n" --frames "$rwave" --script "$OUT/play.txt"
    run "boss_auto_s$n" xvfb --render --render-scale auto --stage "$n" --boss --frames "$RENDER_BOSS_FRAMES" \
      --script "$OUT/play.txt"
  done
  run boot_rendered xvfb --render --frames 400
  run idle_rendered xvfb --render --realtime --frames 1000
  run idle_auto xvfb --render --realtime --render-scale auto --frames 1000
  run idle_headless --realtime --frames 1000
  wait
  pinned 0,1 "$BENCH" --benchmark_filter='^BM_StressFrame/' --benchmark_format=json \
    >"$OUT/stress_headless.json" 2>/dev/null || echo "bench: headless stress bench failed" >&2
  pinned 0,1 "${XVFB[@]}" "$BENCH" --benchmark_filter='^BM_StressFrameRendered/' --benchmark_format=json \
    >"$OUT/stress_rendered.json" 2>/dev/null || echo "bench: rendered stress bench failed" >&2
  pinned 0,1 "$BENCH" --benchmark_filter='^BM_StemPool/' --benchmark_format=json \
    >"$OUT/stems_headless.json" 2>/dev/null || echo "bench: headless stem bench failed" >&2
  pinned 0,1 "${XVFB[@]}" "$BENCH" --benchmark_filter='^BM_StemPoolRendered/' --benchmark_format=json \
    >"$OUT/stems_rendered.json" 2>/dev/null || echo "bench: rendered stem bench failed" >&2
  pinned 0,1 "${XVFB[@]}" "$BENCH" --benchmark_filter='^BM_FillFloor' --benchmark_format=json \
    >"$OUT/fill_floor.json" 2>/dev/null || echo "bench: fill floor bench failed" >&2
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 scripts/bench_table.py "$OUT"
fi

if [ "$MODE" != table ]; then
  echo "soak load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  # Random presses on the title menu now and then choose its quit entry, which ends the program
  # cleanly: the soak then goes on in a new run (next seed) until all its frames are played.
  rm -f "$OUT"/soak-*.csv "$OUT"/soak-*.rss "$OUT"/soak-*.rc
  done_frames=0 part=0
  while [ "$done_frames" -lt "$SOAK_FRAMES" ]; do
    left=$((SOAK_FRAMES - done_frames))
    python3 scripts/soak_script.py "$left" $((SEED + part)) >"$OUT/soak.txt"
    run "soak-$part" --frames "$left" --script "$OUT/soak.txt"
    wait
    ran=$(($(wc -l <"$OUT/soak-$part.csv") - 1))
    done_frames=$((done_frames + ran + 1))
    part=$((part + 1))
  done
  # Then each later stage on its own, its heroine healed so the random play lives through the waves,
  # the boss and TIME UP, and goes on down the story from there.
  SOAK_STAGE_FRAMES=${SOAK_STAGE_FRAMES:-43200}
  rm -f "$OUT"/soak-s*.csv "$OUT"/soak-s*.rss "$OUT"/soak-s*.rc
  for n in $LATER_STAGES; do
    python3 scripts/soak_script.py "$SOAK_STAGE_FRAMES" $((SEED + 100 + n)) nopause heal >"$OUT/soak-s$n.txt"
    run "soak-s$n" --stage "$n" --frames "$SOAK_STAGE_FRAMES" --script "$OUT/soak-s$n.txt"
  done
  wait
  python3 scripts/bench_table.py "$OUT" soak
fi
