// Asynchronous image loading: decoding on worker threads, GL upload on the main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

struct Image;

bool loading_is_async();                                   // set_async_load(true) and a window exists
void loading_queue(int handle, std::vector<uint8_t> bytes); // sets the image's load_job
void loading_finish(Image& im);                            // complete this image now, waiting if need be
void loading_forget(Image& im);                            // the image is going away: drop its job
void loading_shutdown();                                   // stop and join the workers

}  // namespace kit
