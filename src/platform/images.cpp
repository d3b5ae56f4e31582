// The image table: loading from the store, off-screen images, derived images, draw targets.
#include "platform/images.h"

#include <algorithm>
#include <cstring>

#include "platform/draw_profile.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/image_decode.h"
#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/loading.h"

namespace kit {

Image g_images[MAX_IMAGES];

// Splits the handle: the low 12 bits are the slot, the rest the generation. Handle 12293 is 3 *
// 4096 + 5, so it finds slot 5 only while that slot is in use at generation 3; once the slot is
// freed and given out again, the old handle gives nullptr.
Image* image_at(int handle) {
    if (handle < 0) return nullptr;
    int slot = handle & (MAX_IMAGES - 1);
    Image& im = g_images[slot];
    return (im.in_use && im.generation == (handle >> IMAGE_SLOT_BITS)) ? &im : nullptr;
}

int image_slot(int handle) { return image_at(handle) ? (handle & (MAX_IMAGES - 1)) : -1; }

// Takes the first free slot and raises its generation, so the first handle from slot 0 is 4096.
// The mask keeps the generation to 18 bits; with the 12 slot bits a handle fits in 30 bits and
// can't turn negative, which would clash with -1 and SCREEN_BACK. The generation has to be read
// before the slot is reset.
int image_alloc() {
    for (int i = 0; i < MAX_IMAGES; ++i) {
        if (!g_images[i].in_use) {
            int generation = (g_images[i].generation + 1) & 0x3FFFF;
            g_images[i] = Image{};
            g_images[i].in_use = true;
            g_images[i].generation = generation;
            return i | (generation << IMAGE_SLOT_BITS);
        }
    }
    return -1;
}

namespace {

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Reads the size without decoding: 8 signature bytes, 4 of chunk length, the IHDR tag at 12, then
// big-endian width at 16 and height at 20, hence the 24-byte minimum. A value too large for int
// turns negative and fails the last test.
bool png_size(const std::vector<uint8_t>& b, int* w, int* h) {
    static const uint8_t SIG[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 24 || std::memcmp(b.data(), SIG, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    *w = static_cast<int>(be32(&b[16]));
    *h = static_cast<int>(be32(&b[20]));
    return *w > 0 && *h > 0;
}

// Hops from segment to segment until a frame header gives the size. The loop bound keeps the reads
// up to i + 8 inside the data.
bool jpeg_size(const std::vector<uint8_t>& b, int* w, int* h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        uint8_t marker = b[i + 1];
        // Extra 0xFF fill bytes may stand before a marker, so step over one and look again.
        if (marker == 0xFF) { ++i; continue; }
        uint16_t len = be16(&b[i + 2]);
        // C4, C8 and CC lie in the frame header range but mark other segments, whose bytes at
        // these offsets are not a size.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the marker and the length comes one precision byte, so the height starts at i + 5
        // and the width follows it.
        if (sof) {
            *h = be16(&b[i + 5]);
            *w = be16(&b[i + 7]);
            return *w > 0 && *h > 0;
        }
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 leads to 20.
        i += 2 + len;
    }
    return false;
}

// GL objects go only after the batch that may still sample them has been drawn.
void release_gl(Image& im) {
    if (!im.gl.texture && !im.gl.framebuffer) return;
    batch2d_flush();
    gl_delete_target(&im.gl);
}

// Frees a slot but keeps its generation, so the next handle from it differs.
void free_image(Image& im) {
    // Must come before the reset below, while the slot still holds its load_job.
    loading_forget(im);
    release_gl(im);
    int generation = im.generation;
    im = Image{};
    im.generation = generation;
}

// A synchronous load with a window: the pixels or nothing.
int load_decoded(const std::vector<uint8_t>& bytes) {
    image_decode_init();
    DecodedImage decoded;
    // Decoding comes before the allocation, so undecodable bytes never take up a slot.
    if (!decode_image(bytes, &decoded)) return -1;
    int handle = image_alloc();
    if (handle < 0) return -1;
    image_upload(*image_at(handle), decoded.rgba.data(), decoded.width, decoded.height);
    return handle;
}

}  // namespace

// Tries PNG, then JPEG. On false the outputs may have been written with a rejected size, so use
// them only on true.
bool image_header_size(const std::vector<uint8_t>& bytes, int* width, int* height) {
    return png_size(bytes, width, height) || jpeg_size(bytes, width, height);
}

namespace {

// Cells at or below this add or take away nothing visible at any bright or opacity.
constexpr uint8_t DARK_PEAK = 1;

// The box of cells holding a texel that is not wholly clear, or one beside it (bilinear sampling
// reaches it); kept only when it leaves some margin out.
void measure_clear_margins(Image& im, const uint8_t* rgba, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    im.seen_x0 = im.seen_y0 = im.seen_x1 = im.seen_y1 = 0;
    if (x1 < 0) return;
    int cx0 = std::max(x0 - 1, 0) / IMAGE_CELL, cy0 = std::max(y0 - 1, 0) / IMAGE_CELL;
    int cx1 = std::min(x1 + 1, width - 1) / IMAGE_CELL + 1, cy1 = std::min(y1 + 1, height - 1) / IMAGE_CELL + 1;
    int cells_x = (width + IMAGE_CELL - 1) / IMAGE_CELL, cells_y = (height + IMAGE_CELL - 1) / IMAGE_CELL;
    if (cx0 == 0 && cy0 == 0 && cx1 == cells_x && cy1 == cells_y) return;
    im.seen_x0 = cx0, im.seen_y0 = cy0, im.seen_x1 = cx1, im.seen_y1 = cy1;
}

void measure_cells(Image& im, const uint8_t* rgba, int width, int height) {
    int cx = (width + IMAGE_CELL - 1) / IMAGE_CELL, cy = (height + IMAGE_CELL - 1) / IMAGE_CELL;
    im.cell_peak.assign(static_cast<size_t>(cx) * cy, 0);
    im.cells_x = cx;
    im.cells_y = cy;
    for (int y = 0; y < height; ++y) {
        int row0 = std::max(y - 1, 0) / IMAGE_CELL, row1 = std::min(y + 1, height - 1) / IMAGE_CELL;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            uint8_t v = std::max({p[0], p[1], p[2]});
            if (v == 0) continue;
            int col0 = std::max(x - 1, 0) / IMAGE_CELL, col1 = std::min(x + 1, width - 1) / IMAGE_CELL;
            for (int r = row0; r <= row1; ++r)
                for (int c = col0; c <= col1; ++c) {
                    uint8_t& peak = im.cell_peak[static_cast<size_t>(r) * cx + c];
                    peak = std::max(peak, v);
                }
        }
    }
    // Worth keeping only when some cell can be skipped.
    if (std::none_of(im.cell_peak.begin(), im.cell_peak.end(), [](uint8_t v) { return v <= DARK_PEAK; })) {
        im.cell_peak.clear();
        im.lit_box_by_peak.clear();
        im.cells_x = im.cells_y = 0;
        return;
    }
    // Each peak's own box first, then each grown by those of the brighter peaks.
    std::vector<uint16_t>& box = im.lit_box_by_peak;
    box.assign(256 * 4, 0);
    for (int p = 0; p < 256; ++p) box[p * 4] = static_cast<uint16_t>(cx), box[p * 4 + 1] = static_cast<uint16_t>(cy);
    for (int r = 0; r < cy; ++r)
        for (int c = 0; c < cx; ++c) {
            uint16_t* b = &box[im.cell_peak[static_cast<size_t>(r) * cx + c] * 4];
            b[0] = std::min<uint16_t>(b[0], static_cast<uint16_t>(c)), b[2] = std::max<uint16_t>(b[2], static_cast<uint16_t>(c + 1));
            b[1] = std::min<uint16_t>(b[1], static_cast<uint16_t>(r)), b[3] = std::max<uint16_t>(b[3], static_cast<uint16_t>(r + 1));
        }
    for (int p = 254; p >= 0; --p) {
        uint16_t *b = &box[p * 4], *above = &box[(p + 1) * 4];
        b[0] = std::min(b[0], above[0]), b[1] = std::min(b[1], above[1]);
        b[2] = std::max(b[2], above[2]), b[3] = std::max(b[3], above[3]);
    }
}

// Under half a step of the target, with a margin for the rasteriser's rounding: a cell's peak
// times the drawing's strength below this changes no pixel.
constexpr int HALF_STEP = 255 * 255 * 2 / 5;

}  // namespace

void image_upload(Image& im, const uint8_t* rgba, int width, int height) {
    release_gl(im);
    im.width = width;
    im.height = height;
    im.gl.texture = gl_texture_from_rgba(rgba, width, height);
    // An image whose every pixel is opaque draws the same either way; knowing it lets the
    // transparent flag be ignored cheaply.
    im.has_alpha = false;
    for (size_t i = 3, n = static_cast<size_t>(width) * height * 4; i < n; i += 4)
        if (rgba[i] != 255) {
            im.has_alpha = true;
            break;
        }
    // A plain colour (the tinted grounds and washes) reads the same nearest, the cheaper read.
    im.one_colour = true;
    for (size_t i = 4, n = static_cast<size_t>(width) * height * 4; i < n && im.one_colour; i += 4)
        im.one_colour = std::memcmp(rgba + i, rgba, 4) == 0;
    measure_cells(im, rgba, width, height);
    measure_clear_margins(im, rgba, width, height);
}

bool lit_view_rects(int image, const ImageView& v, int strength, const std::vector<TexelRect>** out) {
    const Image* im = image_at(image);
    const Image* root = im && im->parent >= 0 ? image_at(im->parent) : im;
    if (!root || root->cell_peak.empty() || v.width <= 0 || v.height <= 0) return false;
    auto lit = [&](int c, int r) {
        return root->cell_peak[static_cast<size_t>(r) * root->cells_x + c] * strength >= HALF_STEP;
    };
    static std::vector<TexelRect> rects;
    rects.clear();
    size_t above = 0, above_end = 0;   // the rectangles the row above ended with
    int c_first = v.x / IMAGE_CELL, c_last = (v.x + v.width - 1) / IMAGE_CELL;
    int r_first = v.y / IMAGE_CELL, r_last = (v.y + v.height - 1) / IMAGE_CELL;
    auto clip_x = [&](int cell) { return static_cast<float>(std::clamp(cell * IMAGE_CELL, v.x, v.x + v.width) - v.x); };
    auto clip_y = [&](int cell) { return static_cast<float>(std::clamp(cell * IMAGE_CELL, v.y, v.y + v.height) - v.y); };
    for (int r = r_first; r <= r_last; ++r) {
        float y0 = clip_y(r), y1 = clip_y(r + 1);
        size_t row = rects.size();
        for (int c = c_first; c <= c_last;) {
            if (!lit(c, r)) {
                ++c;
                continue;
            }
            int end = c;
            while (end <= c_last && lit(end, r)) ++end;
            rects.push_back(TexelRect{clip_x(c), y0, clip_x(end), y1});
            c = end;
        }
        // The same runs as the row above: that row's rectangles reach down instead.
        size_t n = rects.size() - row;
        bool repeats = n > 0 && n == above_end - above && std::equal(rects.begin() + static_cast<std::ptrdiff_t>(row), rects.end(),
                                                                 rects.begin() + static_cast<std::ptrdiff_t>(above),
                                                                 [](const TexelRect& a, const TexelRect& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
        if (repeats) {
            rects.resize(row);
            for (size_t i = above; i < above_end; ++i) rects[i].y1 = y1;
        } else {
            above = row;
            above_end = rects.size();
        }
    }
    *out = &rects;
    return true;
}

namespace {

const Image* root_of(int image) {
    const Image* im = image_at(image);
    return im && im->parent >= 0 ? image_at(im->parent) : im;
}

// The cells [x0, x1) x [y0, y1) of the root image as a rectangle of the view.
TexelRect view_rect_of_cells(const ImageView& v, int x0, int y0, int x1, int y1) {
    auto clip = [](int cell, int lo, int size) { return static_cast<float>(std::clamp(cell * IMAGE_CELL, lo, lo + size) - lo); };
    return TexelRect{clip(x0, v.x, v.width), clip(y0, v.y, v.height), clip(x1, v.x, v.width), clip(y1, v.y, v.height)};
}

}  // namespace

bool lit_view_bounds(int image, const ImageView& v, int strength, TexelRect* out) {
    const Image* root = root_of(image);
    if (!root || root->cell_peak.empty() || v.width <= 0 || v.height <= 0) return false;
    // The dimmest peak that still shows; never below what counts as light at all.
    int peak = strength > 0 ? std::max((HALF_STEP + strength - 1) / strength, DARK_PEAK + 1) : 256;
    const uint16_t* b = peak <= 255 ? &root->lit_box_by_peak[static_cast<size_t>(peak) * 4] : nullptr;
    *out = b && b[2] > b[0] && b[3] > b[1] ? view_rect_of_cells(v, b[0], b[1], b[2], b[3]) : TexelRect{0, 0, 0, 0};
    return true;
}

bool seen_view_bounds(int image, const ImageView& v, TexelRect* out) {
    const Image* root = root_of(image);
    if (!root || root->seen_x1 == 0 || v.width <= 0 || v.height <= 0) return false;
    *out = view_rect_of_cells(v, root->seen_x0, root->seen_y0, root->seen_x1, root->seen_y1);
    return true;
}

bool image_view(int handle, ImageView* out) {
    if (handle == SCREEN_BACK) {
        // What is waiting in the batches is part of the picture being read.
        batch2d_flush();
        TargetInfo t = gl_target_info(SCREEN_BACK);
        uint32_t texture = gl_picture_texture();
        *out = ImageView{texture, t.width, t.height, true, false, false, 0, 0, t.width, t.height};
        return texture != 0;
    }
    Image* im = image_at(handle);
    if (!im) return false;
    Image* root = im->parent >= 0 ? image_at(im->parent) : im;
    if (!root) return false;
    if (root->load_job) loading_finish(*root);
    if (!root->gl.texture) return false;
    bool target = root->is_screen;
    *out = ImageView{root->gl.texture, root->width, root->height, target, target && root->has_alpha,
                     root->has_alpha, im->parent >= 0 ? im->src_x : 0, im->parent >= 0 ? im->src_y : 0,
                     im->width, im->height, !target && root->one_colour};
    return true;
}

}  // namespace kit

using namespace kit;

// Keeps the low 8 bits instead of clamping: 256 becomes 0 and -1 becomes 255.
uint32_t get_color(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// An unknown mode falls back to BLEND_NONE, and param is clamped to 0..255.
void set_draw_blend(int mode, int param) {
    g_draw.blend_mode = (mode >= BLEND_NONE && mode <= BLEND_SUB) ? mode : BLEND_NONE;
    g_draw.blend_param = param < 0 ? 0 : (param > 255 ? 255 : param);
}

void set_draw_bright(int r, int g, int b) {
    auto c = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    g_draw.bright_r = c(r);
    g_draw.bright_g = c(g);
    g_draw.bright_b = c(b);
}

int load_image(const char* path) {
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
    if (!read_asset(path, &bytes) || !image_header_size(bytes, &w, &h)) return -1;
    if (video_on() && !loading_is_async()) {
        int decoded = load_decoded(bytes);
        draw_profile_name_image(decoded, path);
        return decoded;
    }
    int handle = image_alloc();
    if (handle < 0) return -1;
    draw_profile_name_image(handle, path);
    image_at(handle)->width = w;
    image_at(handle)->height = h;
    if (video_on()) loading_queue(handle, std::move(bytes));
    return handle;
}

// Without video only the table entry is made, so sizes and handles work the same with no GL target
// behind them.
int make_screen(int width, int height, bool alpha) {
    if (width <= 0 || height <= 0) return -1;
    int handle = image_alloc();
    if (handle < 0) return -1;
    Image& im = *image_at(handle);
    im.width = width;
    im.height = height;
    im.is_screen = true;
    im.has_alpha = alpha;
    if (video_on() && !gl_create_target(width, height, &im.gl)) {
        free_image(im);
        return -1;
    }
    return handle;
}

void delete_image(int image) {
    if (Image* im = image_at(image)) {
        // Derived images share the parent's pixels and go with it.
        for (Image& other : g_images)
            if (other.in_use && other.parent == image) free_image(other);
        free_image(*im);
        // Only this handle needs the check: derived images are never screens, so none of those
        // just freed can be the draw target.
        if (g_draw.target == image) g_draw.target = SCREEN_BACK;
    }
}

void delete_all_images() {
    for (Image& im : g_images)
        if (im.in_use) free_image(im);
    g_draw.target = SCREEN_BACK;
}

bool get_image_size(int image, int* width, int* height) {
    const Image* im = image_at(image);
    if (!im) return false;
    *width = im->width;
    *height = im->height;
    return true;
}

// A rectangle that reaches outside the source is refused, not clipped. No pixels are copied; the
// new slot only records where it lies in the parent's texture.
int derive_image(int image, int x, int y, int w, int h) {
    const Image* src = image_at(image);
    if (!src || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > src->width || y + h > src->height) return -1;
    int handle = image_alloc();
    if (handle < 0) return -1;
    Image& im = *image_at(handle);
    im.width = w;
    im.height = h;
    // Deriving from a derived image links to the root and adds the offsets: (3, 4) inside a piece
    // at (10, 20) is stored as (13, 24). delete_image relies on this, as it frees only direct
    // children.
    im.parent = src->parent >= 0 ? src->parent : image;
    im.src_x = src->src_x + x;
    im.src_y = src->src_y + y;
    return handle;
}

// The camera is reset even when the target falls back to SCREEN_BACK or does not change.
void set_draw_target(int target) {
    const Image* im = image_at(target);
    g_draw.target = (im && im->is_screen) ? target : SCREEN_BACK;
    set_camera_default();
}
