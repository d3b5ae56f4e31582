/*
 * Gives tests a scratch folder, whole-file reads and writes, a headless kit and a way to run the
 * runner as a child process. A test makes a TempDir, puts its files there, then either starts the
 * kit in its own process or calls run_runner, and reads the results back from the folder. A kit
 * that was started is ended again with stop_kit.
 */
#include "test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/settings.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    char tmpl[] = "/tmp/velmortane-test-XXXXXX";
    char* p = mkdtemp(tmpl);
    path = p ? p : "/tmp/velmortane-test-fallback";
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
}

void start_headless_kit(const std::string& user_dir, const std::string& store) {
    KitOptions o;
    o.backend = Backend::HEADLESS;
    o.render = false;
    o.virtual_clock = true;
    o.audio = false;
    o.user_dir = user_dir;
    o.store_path = store.empty() ? std::string(VEL_STORE) : store;
    o.seed = 1;
    set_kit_options(o);
    kit_init();
}

void stop_kit() { kit_end(); }

std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, the same result as an empty file.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_file(const std::string& path, const std::string& text) {
    write_file(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool file_exists(const std::string& path) { return fs::exists(path); }

void write_settings_straight_to_stage_1(const std::string& data_dir, bool talk_scenes) {
    ConfigData c;
    c.talk_scenes_on = talk_scenes ? 1 : 0;
    c.tutorial_on = 0;
    uint8_t bytes[CONFIG_FILE_SIZE];
    encode_settings(c, bytes);
    fs::create_directories(data_dir);
    write_file(data_dir + "/config.dat", std::vector<unsigned char>(bytes, bytes + CONFIG_FILE_SIZE));
}

int run_runner(const std::vector<std::string>& args, std::string* err) {
    std::string cmd = VEL_RUNNER;
    // The quotes keep the shell from splitting an argument at its spaces.
    for (const std::string& a : args) cmd += " '" + a + "'";
    // Lives until the return, so the stderr file is read before the destructor removes the folder.
    TempDir tmp;
    cmd += " 2>" + tmp.file("stderr");
    int status = std::system(cmd.c_str());
    if (err) {
        auto bytes = read_file(tmp.file("stderr"));
        err->assign(bytes.begin(), bytes.end());
    }
    // -1 marks a shell that did not exit normally; exit codes run from 0 to 255, so the two can't
    // be confused.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
