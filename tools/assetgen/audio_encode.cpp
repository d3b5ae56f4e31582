/*
 * Turns float samples into finished file images in memory, either plain 16-bit WAV or an Ogg
 * Vorbis stream. The WAV path writes a fixed 44-byte header field by field in little-endian order,
 * then the samples. The Vorbis path feeds the encoder in chunks and drains it after each one, so
 * packets become pages and pages become bytes in stream order.
 */
#include "audio_encode.h"

#include "audio_synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace audio {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> wav_bytes(const std::vector<float>& samples, int channels) {
    const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // RIFF counts the bytes after its own 8-byte tag and size: 4 for WAVE, 24 for the fmt chunk
    // and 8 for the data header. Four samples make 8 data bytes, so this field holds 44 and the
    // file has 52.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, static_cast<uint16_t>(channels));
    put_u32(out, RATE);
    put_u32(out, static_cast<uint32_t>(RATE * channels * 2));
    put_u16(out, static_cast<uint16_t>(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (float s : samples) {
        // Clamping comes first because a value past full scale would wrap when cut to 16 bits.
        // Full scale is 32767 both ways, so -1 gives -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

std::vector<uint8_t> ogg_vorbis_bytes(const std::vector<float>& interleaved, int channels, float quality,
                                      uint32_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, RATE, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));

    std::vector<uint8_t> out;
    ogg_page og;
    auto put_page = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };

    // The three headers are flushed before any audio goes in, because Ogg Vorbis requires the
    // first audio packet to begin on a fresh page.
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comment, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comment);
    ogg_stream_packetin(&os, &header_code);
    while (ogg_stream_flush(&os, &og) != 0) put_page();

    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    constexpr size_t CHUNK = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(CHUNK, frames - pos);
        if (n == 0) {
            // Writing zero frames tells the encoder that the input has ended. With 10000 frames
            // the loop writes 4096, 4096, 1808 and then 0.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // A chunk may complete no block or several, so the encoder is drained before it gets more
        // input.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    put_page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // After the zero write nothing more can arrive, so this pass has to end the loop even if
        // no end-of-stream page was seen.
        if (n == 0 && !eos) {
            // The end-of-stream page may still sit in the stream buffer.
            while (ogg_stream_flush(&os, &og) != 0) put_page();
            eos = true;
        }
    }

    // The block and the encoder state refer to vi, so they are cleared before it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace audio
