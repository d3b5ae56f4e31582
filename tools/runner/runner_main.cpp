// velmortane-run: the game from program start, driven by an input script.
//   velmortane-run [--script FILE] [--frames N] [--seed S] [--data-dir DIR] [--render] [--realtime]
//                  [--stage N [--boss] [--talks]] [--shot FRAME:PATH]... [--dump FRAME:PATH]... [--bench FILE]
//                  [--audio-out FILE.wav] [--draw-profile FROM:TO:PATH] [--leave-out TEXT]...
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "dump.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "script.h"
#include "services/scene_name.h"
#include "shell/program.h"
#include "stage/player.h"

namespace {

struct FrameFile {
    int frame;
    std::string path;
};

// What --bench records of a frame: its work split in two, and where the run stood when it began.
struct FrameCost {
    long long work_us, draw_us;
    double wall_ms, cpu_ms;
    long rss_kb;
    int enemies, volleys;
    int scale_percent;     // the picture's render scale
    bool left_out;         // drawn without the --leave-out layers (in the padding: a record stays 64 bytes)
    const char* scene;
};

struct Run {
    std::vector<ScriptAction> actions;
    size_t next_action = 0;
    int frames = -1;
    std::vector<FrameFile> shots, dumps;
    std::string bench_path;
    int profile_from = -1, profile_to = -1;   // --draw-profile: frames [from, to)
    std::string profile_path;
    bool leave_out = false;       // --leave-out given: the layers go in every other stretch
    bool left_out_now = false;    // the frame being drawn goes without them
    std::vector<FrameCost> costs;
    long rss_kb = 0;
    const char* rss_scene = nullptr;   // the scene rss_kb was read in
    int failures = 0;
};
Run g_run;

int usage(const char* why) {
    std::fprintf(stderr,
                 "velmortane-run: %s\n"
                 "usage: velmortane-run [--script FILE] [--frames N] [--seed S] [--data-dir DIR] [--render]\n"
                 "                      [--realtime] [--render-scale PERCENT|auto] [--stage N [--boss] [--talks]]\n"
                 "                      [--shot FRAME:PATH]...\n"
                 "                      [--dump FRAME:PATH]... [--bench FILE] [--audio-out FILE.wav]\n"
                 "                      [--draw-profile FROM:TO:PATH] [--leave-out TEXT]...\n",
                 why);
    return 1;
}

bool parse_number(const char* s, long lo, long hi, long* out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parse_frame_file(const char* arg, std::vector<FrameFile>* out) {
    const char* colon = std::strchr(arg, ':');
    if (!colon || colon == arg || !colon[1]) return false;
    long frame;
    if (!parse_number(std::string(arg, colon).c_str(), 0, 1L << 30, &frame)) return false;
    out->push_back({static_cast<int>(frame), colon + 1});
    return true;
}

// FROM:TO:PATH, TO after FROM.
bool parse_profile(const char* arg, Run* out) {
    long from = 0, to = 0;
    int used = 0;
    if (std::sscanf(arg, "%ld:%ld:%n", &from, &to, &used) != 2 || used == 0 || !arg[used] || from < 0 || to <= from)
        return false;
    out->profile_from = static_cast<int>(from);
    out->profile_to = static_cast<int>(to);
    out->profile_path = arg + used;
    return true;
}

// Profiled frames are each finished draw by draw: the report ranks what covers the most pixels.
void step_draw_profile(int frame) {
    Run& r = g_run;
    if (r.profile_from < 0) return;
    if (frame == r.profile_from) kit_draw_profile(true);
    if (frame >= r.profile_from && frame < r.profile_to) kit_draw_profile_frame();
    if (frame == r.profile_to) {
        kit_draw_profile(false);
        if (!kit_write_draw_profile(r.profile_path.c_str())) {
            std::fprintf(stderr, "velmortane-run: could not write %s\n", r.profile_path.c_str());
            ++r.failures;
        }
    }
}

// As if the last hit had landed: the boss's own states take it down from there.
void defeat_current_boss() {
    Boss* b = current_boss();
    if (b && b->active) b->hp = -1;
}

// The heroine back to full hit points, so that a long scripted run lives to see its bosses.
void heal_player() {
    if (g_player.life_state < LIFE_DYING) g_player.hp = Player{}.hp;
}

void apply(const ScriptAction& a) {
    switch (a.kind) {
        case ActionKind::PRESS: kit_inject_key(a.key, true); break;
        case ActionKind::RELEASE: kit_inject_key(a.key, false); break;
        case ActionKind::PAD_CONNECT: kit_inject_pad_connect(a.pad, true); break;
        case ActionKind::PAD_DISCONNECT: kit_inject_pad_connect(a.pad, false); break;
        case ActionKind::PAD_BUTTON: kit_inject_pad_button(a.pad, a.index, a.value != 0); break;
        case ActionKind::PAD_AXIS: kit_inject_pad_axis(a.pad, a.index, a.value); break;
        case ActionKind::PAD_HAT: kit_inject_pad_hat(a.pad, a.index, a.value); break;
        case ActionKind::QUIT: kit_inject_quit(); break;
        case ActionKind::DEFEAT_BOSS: defeat_current_boss(); break;
        case ActionKind::HEAL: heal_player(); break;
    }
}

bool write_text_atomic(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Taken before main, so a frame's wall clock counts the start-up too.
const auto g_process_start = std::chrono::steady_clock::now();

double ms_of(const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; }

// Resident set size from /proc (kB), 0 where there is none.
long resident_kb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident set size (VmHWM, kB), 0 where /proc has none.
long peak_resident_kb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
        std::fclose(f);
    }
    return kb;
}

// Frame 0 has no finished frame before it; later calls record the frame that just ended, stamped
// with the wall and CPU clocks at its end. RSS is read once a second, as reading it is not free,
// and on a scene's first frame, so that a scene never shows the memory of the one before its load.
void record_frame_cost(int frame) {
    Run& r = g_run;
    bool new_scene = g_scene_name && (!r.rss_scene || std::strcmp(g_scene_name, r.rss_scene) != 0);
    if (frame % 60 == 0 || new_scene) {
        r.rss_kb = resident_kb();
        r.rss_scene = g_scene_name;
    }
    if (frame == 0) return;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_process_start).count();
    r.costs.push_back({kit_last_frame_work_us(), kit_last_frame_draw_us(), wall, ms_of(u.ru_utime) + ms_of(u.ru_stime),
                       r.rss_kb, count_enemies_alive(), count_volleys_active(),
                       static_cast<int>(std::lround(kit_render_scale() * 100.0f)), r.left_out_now, g_scene_name});
}

// The layers are left out in every other stretch of a few frames: neighbouring stretches play
// much the same, so each pair of them shows what the layers cost there, whatever the machine is
// doing meanwhile (a shared host's speed swings within a second).
constexpr int LEAVE_OUT_FRAMES = 10;

void step_leave_out(int frame) {
    Run& r = g_run;
    if (!r.leave_out) return;
    r.left_out_now = (frame / LEAVE_OUT_FRAMES) % 2 == 1;
    kit_leave_out_active(r.left_out_now);
}

// Runs at the start of every process_messages: frame-accurate input, pictures and snapshots.
bool on_frame(int frame) {
    Run& r = g_run;
    if (!r.bench_path.empty()) record_frame_cost(frame);
    step_draw_profile(frame);
    step_leave_out(frame);
    while (r.next_action < r.actions.size() && r.actions[r.next_action].frame <= frame) apply(r.actions[r.next_action++]);
    for (const FrameFile& s : r.shots) {
        if (s.frame == frame && !kit_save_screenshot(s.path.c_str())) {
            std::fprintf(stderr, "velmortane-run: could not write the picture %s (is --render on?)\n", s.path.c_str());
            ++r.failures;
        }
    }
    for (const FrameFile& d : r.dumps) {
        if (d.frame == frame && !write_text_atomic(d.path, game_snapshot(frame).dump(2) + "\n")) {
            std::fprintf(stderr, "velmortane-run: could not write %s\n", d.path.c_str());
            ++r.failures;
        }
    }
    return r.frames < 0 || frame < r.frames;
}

void write_bench(const std::string& path) {
    std::ostringstream out;
    // update_us is the game's own work (logic and laying out what it draws), draw_us the kit's
    // handing of the picture to the GPU; wall_ms and cpu_ms (every thread) are taken at the
    // frame's end, counted from the start of the run; scene is the scene the frame belonged to;
    // scale is the picture's render scale in percent; left_out is 1 for a frame drawn without the
    // --leave-out layers.
    out << "frame,work_us,update_us,draw_us,wall_ms,cpu_ms,rss_kb,enemies,volleys,scene,scale,left_out\n";
    for (size_t i = 0; i < g_run.costs.size(); ++i) {
        const FrameCost& c = g_run.costs[i];
        long long draw = std::min(c.draw_us, c.work_us);
        out << i << ',' << c.work_us << ',' << c.work_us - draw << ',' << draw << ',' << c.wall_ms << ','
            << c.cpu_ms << ',' << c.rss_kb << ',' << c.enemies << ',' << c.volleys << ',' << c.scene << ','
            << c.scale_percent << ',' << (c.left_out ? 1 : 0) << '\n';
    }
    if (!write_text_atomic(path, out.str())) std::fprintf(stderr, "velmortane-run: could not write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    KitOptions options;
    options.backend = Backend::HEADLESS;
    options.render = false;
    options.virtual_clock = true;
    options.audio = false;
    options.seed = 1;
    bool render = false, realtime = false;
    std::string script_path;
    long stage = -1;
    bool boss = false;
    bool talks = false;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velmortane-run: %s needs a value\n", name);
                std::exit(1);
            }
            return argv[++i];
        };
        long n;
        if (a == "--script") script_path = value("--script");
        else if (a == "--frames") {
            if (!parse_number(value("--frames"), 0, 1L << 30, &n)) return usage("--frames takes a whole number");
            g_run.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!parse_number(value("--seed"), 1, 0xFFFFFFFFL, &n)) return usage("--seed takes a number from 1");
            options.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") options.user_dir = value("--data-dir");
        else if (a == "--render") render = true;
        else if (a == "--realtime") realtime = true;
        else if (a == "--render-scale") {
            std::string v = value("--render-scale");
            if (v == "auto") options.render_scale = 0.0f;
            else if (!parse_number(v.c_str(), 50, 100, &n)) return usage("--render-scale takes 50 to 100 (percent) or auto");
            else options.render_scale = static_cast<float>(n) / 100.0f;
        }
        else if (a == "--stage") {
            if (!parse_number(value("--stage"), 0, 6, &stage)) return usage("--stage takes 0 (tutorial) to 6");
        } else if (a == "--boss") boss = true;
        else if (a == "--talks") talks = true;
        else if (a == "--shot") {
            if (!parse_frame_file(value("--shot"), &g_run.shots)) return usage("--shot takes FRAME:PATH");
        } else if (a == "--dump") {
            if (!parse_frame_file(value("--dump"), &g_run.dumps)) return usage("--dump takes FRAME:PATH");
        } else if (a == "--bench") g_run.bench_path = value("--bench");
        else if (a == "--draw-profile") {
            if (!parse_profile(value("--draw-profile"), &g_run)) return usage("--draw-profile takes FROM:TO:PATH");
            kit_draw_profile(false);
        } else if (a == "--leave-out") {
            kit_leave_out(value("--leave-out"));
            g_run.leave_out = true;
        }
        else if (a == "--audio-out") {
            if (!kit_capture_audio(value("--audio-out"))) return usage("--audio-out: no loopback sound output");
        }
        else return usage(("unknown option " + a).c_str());
    }
    if (boss && stage < 0) return usage("--boss goes with --stage");
    if (talks && stage < 1) return usage("--talks goes with --stage 1 to 6");
    if (!g_run.shots.empty() && !render) return usage("--shot needs --render");

    if (!script_path.empty()) {
        std::ifstream in(script_path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "velmortane-run: cannot read the script %s\n", script_path.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScriptResult parsed = parse_script(text.str());
        if (!parsed.ok) {
            std::fprintf(stderr, "velmortane-run: %s: %s\n", script_path.c_str(), parsed.error.c_str());
            return 1;
        }
        g_run.actions = std::move(parsed.actions);
    }

    // The real clock needs the real backend, with or without a window.
    if (render || realtime) options.backend = Backend::REAL;
    options.render = render;
    options.virtual_clock = !realtime;
    set_kit_options(options);
    // Room for every record at once: a doubling vector leaves each old block resident, which would
    // read as the game's memory growing. Runs without an end, or past a day, still grow by doubling.
    constexpr int MAX_RESERVED_RECORDS = 24 * 60 * 60 * 60;
    if (!g_run.bench_path.empty() && g_run.frames > 0)
        g_run.costs.reserve(static_cast<size_t>(std::min(g_run.frames, MAX_RESERVED_RECORDS)));
    // --stage 0 is the tutorial on its own; 1-6 a story stage.
    g_start_request.tutorial = stage == 0;
    g_start_request.stage = stage > 0 ? static_cast<int>(stage) : NO_STAGE;
    g_start_request.boss = boss;
    g_start_request.talks = talks;
    kit_set_frame_hook(on_frame);

    int code = run_program();
    if (!g_run.bench_path.empty()) {
        write_bench(g_run.bench_path);
        std::fprintf(stderr, "velmortane-run: peak resident set %ld kB\n", peak_resident_kb());
    }
    if (code != 0) return code < 0 ? 2 : code;
    return g_run.failures ? 1 : 0;
}
