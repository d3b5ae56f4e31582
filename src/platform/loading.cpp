// Asynchronous loading. Loads issued while set_async_load(true) is on return their handle at once
// (its size comes from the file header) and decode on worker threads; the texture is made on the
// main thread by finish_pending_loads, or by the first draw that needs it. Without a window
// nothing is decoded, so every load completes as it is issued.
#include "platform/loading.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/image_decode.h"
#include "platform/images.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

struct Job {
    int id = 0;
    int handle = -1;
    std::vector<uint8_t> bytes;
    DecodedImage image;
    bool decoded = false;
    bool ok = false;
};

struct Loader {
    std::mutex mutex;
    std::condition_variable work_ready, job_done;
    std::deque<std::unique_ptr<Job>> todo;
    std::vector<std::unique_ptr<Job>> done;
    std::vector<std::thread> workers;
    bool stopping = false;
    bool async = false;
    int next_id = 1;
    // A program that ends without closing its window must not leave joinable workers behind.
    ~Loader() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        work_ready.notify_all();
        for (std::thread& t : workers)
            if (t.joinable()) t.join();
    }
};
Loader g_loader;

constexpr int MAX_WORKERS = 2;

void decode(Job& job) {
    job.ok = decode_image(job.bytes, &job.image);
    job.decoded = true;
    job.bytes = {};
}

void worker_loop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(g_loader.mutex);
            g_loader.work_ready.wait(lock, [] { return g_loader.stopping || !g_loader.todo.empty(); });
            if (g_loader.stopping) return;
            job = std::move(g_loader.todo.front());
            g_loader.todo.pop_front();
        }
        decode(*job);
        {
            std::lock_guard lock(g_loader.mutex);
            g_loader.done.push_back(std::move(job));
        }
        g_loader.job_done.notify_all();
    }
}

void start_workers() {
    if (!g_loader.workers.empty()) return;
    g_loader.stopping = false;
    int n = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX_WORKERS);
    for (int i = 0; i < n; ++i) g_loader.workers.emplace_back(worker_loop);
}

// Hands a decoded job to its image, if the image still waits for exactly this job.
void complete(Job& job) {
    Image* im = image_at(job.handle);
    if (!im || im->load_job != job.id) return;
    im->load_job = 0;
    // An undecodable file keeps its handle and simply draws nothing.
    if (job.ok) image_upload(*im, job.image.rgba.data(), job.image.width, job.image.height);
}

std::unique_ptr<Job> take(std::vector<std::unique_ptr<Job>>& jobs, int id) {
    auto it = std::find_if(jobs.begin(), jobs.end(), [id](const auto& j) { return j->id == id; });
    if (it == jobs.end()) return nullptr;
    std::unique_ptr<Job> job = std::move(*it);
    jobs.erase(it);
    return job;
}

}  // namespace

bool loading_is_async() { return g_loader.async && video_on(); }

void loading_queue(int handle, std::vector<uint8_t> bytes) {
    Image* im = image_at(handle);
    if (!im) return;
    image_decode_init();
    start_workers();
    auto job = std::make_unique<Job>();
    job->id = g_loader.next_id++;
    if (g_loader.next_id <= 0) g_loader.next_id = 1;
    job->handle = handle;
    job->bytes = std::move(bytes);
    im->load_job = job->id;
    {
        std::lock_guard lock(g_loader.mutex);
        g_loader.todo.push_back(std::move(job));
    }
    g_loader.work_ready.notify_one();
}

void loading_finish(Image& im) {
    int id = im.load_job;
    if (!id) return;
    std::unique_ptr<Job> job;
    {
        std::unique_lock lock(g_loader.mutex);
        auto queued = std::find_if(g_loader.todo.begin(), g_loader.todo.end(), [id](const auto& j) { return j->id == id; });
        if (queued != g_loader.todo.end()) {
            job = std::move(*queued);
            g_loader.todo.erase(queued);
        } else {
            g_loader.job_done.wait(lock, [id] {
                return std::any_of(g_loader.done.begin(), g_loader.done.end(), [id](const auto& j) { return j->id == id; });
            });
            job = take(g_loader.done, id);
        }
    }
    if (!job->decoded) decode(*job);
    complete(*job);
}

void loading_forget(Image& im) {
    int id = im.load_job;
    if (!id) return;
    im.load_job = 0;
    std::lock_guard lock(g_loader.mutex);
    auto queued = std::find_if(g_loader.todo.begin(), g_loader.todo.end(), [id](const auto& j) { return j->id == id; });
    if (queued != g_loader.todo.end()) g_loader.todo.erase(queued);
}

void loading_shutdown() {
    {
        std::lock_guard lock(g_loader.mutex);
        g_loader.stopping = true;
        g_loader.todo.clear();
    }
    g_loader.work_ready.notify_all();
    for (std::thread& t : g_loader.workers) t.join();
    g_loader.workers.clear();
    g_loader.done.clear();
    for (Image& im : g_images) im.load_job = 0;
}

}  // namespace kit

using namespace kit;

void set_async_load(bool on) { g_loader.async = on; }

int pending_load_count() {
    int n = 0;
    for (const Image& im : g_images) n += (im.in_use && im.load_job) ? 1 : 0;
    return n;
}

void finish_pending_loads() {
    // On the virtual clock every load lands in the first frame that asks, so a scripted run plays
    // the same frames however fast the machine decodes (its inputs are counted in frames).
    if (g_clock.is_virtual)
        for (Image& im : g_images)
            if (im.in_use && im.load_job) loading_finish(im);
    std::vector<std::unique_ptr<Job>> ready;
    {
        std::lock_guard lock(g_loader.mutex);
        ready.swap(g_loader.done);
    }
    for (auto& job : ready) complete(*job);
}
