// Recording everything the game plays into a WAV file, in step with the kit's clock (virtual
// or real): the runner's audio output, for listening to a scripted run.
#pragma once

namespace kit {

bool capture_begin(const char* wav_path);   // opens a loopback output; before any sound loads
void capture_render_due();                  // mixes up to now_ms(); called by the message pump
bool capture_finish();                      // writes the file; called when the output closes

}  // namespace kit
