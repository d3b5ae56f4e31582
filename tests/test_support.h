// Shared helpers for the unit and scenario tests.
#pragma once

#include <string>
#include <vector>

// A fresh empty folder under /tmp, removed when the object goes.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// Starts the headless kit with its per-user folder at user_dir and the asset store at store
// ("" = the baked Vel.dat of the build).
void start_headless_kit(const std::string& user_dir, const std::string& store = "");
void stop_kit();

std::vector<unsigned char> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<unsigned char>& bytes);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

// A per-user folder whose settings skip the tutorial (and the talk scenes unless asked for), so
// that "story" on the title menu goes straight to stage 1.
void write_settings_straight_to_stage_1(const std::string& data_dir, bool talk_scenes = false);

// Runs the runner with the given arguments; returns its exit code, with its standard error in err.
int run_runner(const std::vector<std::string>& args, std::string* err = nullptr);
