// The test backend: no window, a virtual clock, scripted input by frame slot
// and every presented frame kept in memory.
//
// The clock counts ticks of 1/60 ms, so a frame slot (1000/60 ms) is exactly
// 1000 ticks and frame n starts at tick n * 1000 with no rounding.
//
// Nothing a test runs can hang: besides the frame cap, the program is ended
// with kHeadlessFrameCapCode after ten virtual minutes without a presented
// frame (a busy wait that sleeps but never ends), and after twenty million
// clock or input queries with the virtual clock standing still (a busy wait
// that never sleeps).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>

#include "backend.h"
#include "headless.h"
#include "platform.h"

namespace {

constexpr long long kTicksPerMs = 60;
constexpr long long kTicksPerFrame = 1000;
constexpr int kDefaultFrameCap = 10000;
constexpr long long kMaxTicksWithoutFrame = 10LL * 60 * 1000 * kTicksPerMs;
constexpr long long kMaxQueriesWithoutProgress = 20000000;

enum class EntryKind { stylus, key, typed, quit, escape };
struct ScriptEntry {
    long long frame;  // the slot from which it takes effect
    EntryKind kind;
    float x, y;
    bool down;
    int code;
};

using Frame = std::shared_ptr<const std::vector<uint16_t>>;

struct HeadlessState {
    long long ticks = 0;
    long long last_present_ticks = 0;
    long long queries_since_progress = 0;
    std::vector<ScriptEntry> pending;  // ordered by frame, then by insertion

    float stylus_x = 0, stylus_y = 0;
    bool stylus_down = false;
    bool buttons[256] = {};
    std::deque<int> typed;
    bool quit = false, escape = false;

    bool keep_frames = true;
    int frame_cap = kDefaultFrameCap;
    int presented = 0;
    std::vector<Frame> frames;
    std::function<void()> on_present;
};
HeadlessState g;

[[noreturn]] void end_runaway() {
    record_error_code(static_cast<float>(kHeadlessFrameCapCode));
    end_program();
}

void apply_due_entries() {
    const long long now_frame = g.ticks / kTicksPerFrame;
    size_t n = 0;
    while (n < g.pending.size() && g.pending[n].frame <= now_frame) {
        const ScriptEntry& e = g.pending[n++];
        switch (e.kind) {
            case EntryKind::stylus:
                g.stylus_x = e.x;
                g.stylus_y = e.y;
                g.stylus_down = e.down;
                break;
            case EntryKind::key:
                if (e.code == 1) {
                    g.buttons[201] = g.buttons[209] = e.down;
                } else if (int b = device_button_for_code(e.code); b != 0) {
                    g.buttons[b] = e.down;
                }
                break;
            case EntryKind::typed: g.typed.push_back(e.code); break;
            case EntryKind::quit: g.quit = true; break;
            case EntryKind::escape: g.escape = true; break;
        }
    }
    g.pending.erase(g.pending.begin(), g.pending.begin() + static_cast<long>(n));
}

// Every query goes through here: it brings scripted input up to the clock
// and catches loops that wait without letting time pass.
void note_query() {
    if (++g.queries_since_progress > kMaxQueriesWithoutProgress) end_runaway();
    apply_due_entries();
}

void advance_to(long long ticks) {
    if (ticks > g.ticks) {
        g.ticks = ticks;
        g.queries_since_progress = 0;
    }
    if (g.ticks - g.last_present_ticks > kMaxTicksWithoutFrame) end_runaway();
    apply_due_entries();
}

void add_entry(ScriptEntry e) {
    if (e.frame < 0) e.frame = 0;
    auto at = std::upper_bound(g.pending.begin(), g.pending.end(), e.frame,
                               [](long long f, const ScriptEntry& x) { return f < x.frame; });
    g.pending.insert(at, e);
    apply_due_entries();
}

}  // namespace

// ---------------------------------------------------------------------------
// Backend
// ---------------------------------------------------------------------------

bool backend_open(const std::string&, std::string&) { return true; }
void backend_close() {}

void backend_present(const uint16_t* pixels) {
    ++g.presented;
    g.last_present_ticks = g.ticks;
    g.queries_since_progress = 0;
    if (g.on_present) g.on_present();
    if (!g.keep_frames) return;
    // Idle loops present the same picture again and again: share it.
    if (!g.frames.empty() &&
        std::memcmp(g.frames.back()->data(), pixels, sizeof(uint16_t) * kScreenWidth * kScreenHeight) == 0) {
        g.frames.push_back(g.frames.back());
        return;
    }
    g.frames.push_back(std::make_shared<const std::vector<uint16_t>>(pixels, pixels + kScreenWidth * kScreenHeight));
}

int backend_end_code_before_present() {
    if (g.frame_cap > 0 && g.presented >= g.frame_cap) return kHeadlessFrameCapCode;
    return -1;
}

BackendExitRequest backend_take_exit_request() {
    apply_due_entries();
    BackendExitRequest r;
    r.quit = g.quit;
    r.escape = g.escape;
    g.quit = g.escape = false;
    return r;
}

PointerSample backend_pointer() {
    note_query();
    PointerSample s;
    s.x = truncate_to_int(g.stylus_x);
    s.y = truncate_to_int(g.stylus_y);
    s.down = g.stylus_down;
    return s;
}

bool backend_button_down(int code) {
    note_query();
    return code >= 0 && code < 256 && g.buttons[code];
}

bool backend_exit_buttons_pressed() { return backend_button_down(201) && backend_button_down(209); }

int backend_take_typed_code() {
    note_query();
    if (g.typed.empty()) return -1;
    int code = g.typed.front();
    g.typed.pop_front();
    return code;
}

double backend_now_ms() {
    note_query();
    return static_cast<double>(g.ticks) / kTicksPerMs;
}

void backend_wait_next_frame() { advance_to((g.ticks / kTicksPerFrame + 1) * kTicksPerFrame); }

void backend_sleep(double ms) {
    if (!(ms > 0)) return;
    long long ticks = static_cast<long long>(std::ceil(std::min(ms, 1e9) * kTicksPerMs));
    advance_to(g.ticks + std::max(1LL, ticks));
}

// ---------------------------------------------------------------------------
// Test controls
// ---------------------------------------------------------------------------

void headless_reset() {
    g = HeadlessState{};
    reset_platform_core();
}

void headless_stylus(int frame, float x, float y, bool down) {
    add_entry({frame, EntryKind::stylus, x, y, down, 0});
}
void headless_key(int frame, int code, bool down) { add_entry({frame, EntryKind::key, 0, 0, down, code}); }
void headless_typed_key(int frame, int code) {
    if (code < 0 || code > 255) return;
    add_entry({frame, EntryKind::typed, 0, 0, false, code});
}
// Seen by the show_frame that ends slot `frame`, which has by then moved the
// clock into slot frame + 1.
void headless_quit(int frame) { add_entry({static_cast<long long>(frame) + 1, EntryKind::quit, 0, 0, false, 0}); }
void headless_escape(int frame) {
    add_entry({static_cast<long long>(frame) + 1, EntryKind::escape, 0, 0, false, 0});
}

int headless_current_frame() { return static_cast<int>(g.ticks / kTicksPerFrame); }
double headless_virtual_ms() { return static_cast<double>(g.ticks) / kTicksPerMs; }

void headless_keep_frames(bool keep) { g.keep_frames = keep; }
int headless_frame_count() { return g.presented; }
void headless_on_present(std::function<void()> observer) { g.on_present = std::move(observer); }

const std::vector<uint16_t>& headless_frame(int n) {
    static const std::vector<uint16_t> none;
    long long size = static_cast<long long>(g.frames.size());
    long long at = n < 0 ? size + n : n;
    if (at < 0 || at >= size) return none;
    return *g.frames[static_cast<size_t>(at)];
}

bool headless_save_png(const std::vector<uint16_t>& pixels, const std::string& path) {
    if (pixels.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight) return false;
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint16_t c = pixels[i];
        rgb[i * 3] = static_cast<uint8_t>(widen5(c >> 11));
        rgb[i * 3 + 1] = static_cast<uint8_t>(widen6((c >> 5) & 63));
        rgb[i * 3 + 2] = static_cast<uint8_t>(widen5(c & 31));
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = kScreenWidth;
    png.height = kScreenHeight;
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

void headless_set_frame_cap(int cap) { g.frame_cap = std::max(0, cap); }
