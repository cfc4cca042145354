// The desktop backend: an SDL2 window showing the 320x240 screen scaled by
// a whole number, the mouse as the stylus and the keyboard as the device's
// buttons.
//
// Keyboard keys and the device buttons they drive (SDL scancode -> scan code
// that is_key_down answers to):
//
//   Up          -> 200        Page Up     -> 201        Tab         -> 15
//   Down        -> 208        Page Down   -> 209        W, CapsLock -> 17
//   Left        -> 203        Enter       -> 28         Left Ctrl, S -> 29
//   Right       -> 205        Space       -> 57         A, Z        -> 30
//   Left Shift  -> 42         Right Shift -> 54         D, X        -> 32
//
// Page Up and Page Down down together at any moment, by the order their key
// events arrive, are the device's exit combination, however short the
// overlap; tapped one after the other they are not, even inside one frame.
// Esc (or closing the window) ends the program at the next frame.
//
// The left button and the keys are recorded from their events
// (input_transitions.h), so a click or a key tap shorter than a frame still
// reads as down for one frame. The keys are read all at once, like the
// device's button register: looking at one key takes up a tap of any other,
// so a tap nobody asked about never turns up minutes later. A release the
// window never gets (it was hidden, minimised or lost the focus while the
// button was down) is reported when that happens, or when the pointer's own
// state shows the button up.
//
// Costs: an unchanged frame is neither uploaded nor presented again, and the
// frame wait sleeps until just before its deadline, so an idle calculator
// uses almost no processor time.
#include <SDL.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "backend.h"
#include "input_transitions.h"
#include "platform.h"

namespace {

struct KeyBinding {
    SDL_Scancode scancode;
    int button;
};
constexpr KeyBinding kKeyBindings[] = {
    {SDL_SCANCODE_UP, 200},     {SDL_SCANCODE_DOWN, 208},      {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},  {SDL_SCANCODE_PAGEUP, 201},    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_TAB, 15},     {SDL_SCANCODE_W, 17},          {SDL_SCANCODE_CAPSLOCK, 17},
    {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_LCTRL, 29},      {SDL_SCANCODE_S, 29},
    {SDL_SCANCODE_A, 30},       {SDL_SCANCODE_Z, 30},          {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_X, 32},       {SDL_SCANCODE_LSHIFT, 42},     {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_SPACE, 57},
};

// Events are pumped at most this often when input is polled in a busy loop.
constexpr double kPumpIntervalMs = 1.0;
// The frame wait sleeps until this close to its deadline, then yields.
constexpr double kSpinMarginMs = 0.1;
constexpr size_t kMaxTypedCodes = 64;
constexpr size_t kKeyBindingCount = sizeof kKeyBindings / sizeof kKeyBindings[0];

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint64 frequency = 0;
    Uint64 start = 0;
    double last_pump_ms = -1e9;
    std::vector<uint16_t> shown;  // what the window shows now
    bool must_present = true;     // exposed, resized or nothing shown yet
    bool quit = false, escape = false;
    std::deque<int> typed;

    ButtonTrack pointer;                 // the left button
    ButtonTrack keys[kKeyBindingCount];  // one per entry of kKeyBindings
    ButtonChord exit_chord;              // Page Up (0) and Page Down (1)
    unsigned pointer_events = 0;         // left-button events taken so far
    bool press_from_touch = false;       // SDL made the latest press from a touch
    // SDL still holds the left button down after we reported its release, so
    // it will swallow the next press and pass on only that press's release.
    bool sdl_button_stale = false;
    bool seen_up_since_stale = false;  // the pointer's own state showed it up
};
SdlState g;

void ensure_clock() {
    if (g.frequency == 0) {
        g.frequency = SDL_GetPerformanceFrequency();
        g.start = SDL_GetPerformanceCounter();
    }
}

double now_ms() {
    ensure_clock();
    return static_cast<double>(SDL_GetPerformanceCounter() - g.start) * 1000.0 / static_cast<double>(g.frequency);
}

// The 1000/60 ms slot of the clock: readings in one slot are one frame.
long long current_frame() {
    ensure_clock();
    return static_cast<long long>((SDL_GetPerformanceCounter() - g.start) * 60 / g.frequency);
}

int binding_for_scancode(SDL_Scancode sc) {
    for (size_t i = 0; i < kKeyBindingCount; ++i) {
        if (kKeyBindings[i].scancode == sc) return static_cast<int>(i);
    }
    return -1;
}

// Which of the exit chord's buttons a key binding drives, or -1.
int exit_chord_member(int binding) {
    switch (kKeyBindings[binding].button) {
        case 201: return 0;
        case 209: return 1;
        default: return -1;
    }
}

void press_key(int binding) {
    track_press(g.keys[binding], 0, 0);
    if (const int m = exit_chord_member(binding); m >= 0) chord_press(g.exit_chord, m);
}

void release_key(int binding) {
    track_release(g.keys[binding]);
    if (const int m = exit_chord_member(binding); m >= 0) chord_release(g.exit_chord, m);
}

// Every key is read at once, so a tap of a key nobody asks about is taken up
// in its own frame. Whether a key of device button `code` reads down.
bool read_keys(int code) {
    const long long frame = current_frame();
    bool down = false;
    for (size_t i = 0; i < kKeyBindingCount; ++i) {
        if (track_read(g.keys[i], frame).down && kKeyBindings[i].button == code) down = true;
    }
    return down;
}

struct ScreenPoint {
    int x = 0, y = 0;
};
ScreenPoint window_to_screen(int mx, int my);

// A release the window will not get (or did not get) is reported now.
void release_pointer() {
    if (!track_latest_down(g.pointer)) return;
    track_release(g.pointer);
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) {
        g.sdl_button_stale = true;
        g.seen_up_since_stale = false;
    }
}

void release_everything() {
    release_pointer();
    for (size_t k = 0; k < kKeyBindingCount; ++k) release_key(static_cast<int>(k));
}

void take_left_button(const SDL_MouseButtonEvent& e) {
    ++g.pointer_events;
    const ScreenPoint p = window_to_screen(e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        track_press(g.pointer, p.x, p.y);
        g.press_from_touch = e.which == SDL_TOUCH_MOUSEID;
        return;
    }
    if (g.sdl_button_stale) {
        g.sdl_button_stale = false;
        // With the button seen up since, this release ends a new click whose
        // press SDL swallowed; otherwise it is the late release of the press
        // already reported released.
        if (g.seen_up_since_stale && !track_latest_down(g.pointer)) track_press(g.pointer, p.x, p.y);
    }
    track_release(g.pointer);
}

void pump_events() {
    g.last_pump_ms = now_ms();
    if (!g.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: g.quit = true; break;
            case SDL_KEYDOWN: {
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) g.escape = true;
                const int k = binding_for_scancode(e.key.keysym.scancode);
                if (k < 0) break;
                press_key(k);
                if (!e.key.repeat && g.typed.size() < kMaxTypedCodes) g.typed.push_back(kKeyBindings[k].button);
                break;
            }
            case SDL_KEYUP: {
                const int k = binding_for_scancode(e.key.keysym.scancode);
                if (k >= 0) release_key(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) take_left_button(e.button);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // A pointer leaving the window is not a release: the
                    // window that took the press gets its release anyway.
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: release_everything(); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: g.must_present = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void pump_if_due() {
    if (now_ms() - g.last_pump_ms >= kPumpIntervalMs) pump_events();
}

// Where the screen goes in the renderer's output: the largest whole-number
// scale that fits, centred, with black bars; a window smaller than 320x240
// gets a proportional shrink instead.
SDL_Rect screen_rect(int out_w, int out_h) {
    SDL_Rect r{0, 0, out_w, out_h};
    if (out_w <= 0 || out_h <= 0) return r;
    int scale = std::min(out_w / kScreenWidth, out_h / kScreenHeight);
    if (scale >= 1) {
        r.w = kScreenWidth * scale;
        r.h = kScreenHeight * scale;
    } else if (out_w * kScreenHeight < out_h * kScreenWidth) {
        r.w = out_w;
        r.h = out_w * kScreenHeight / kScreenWidth;
    } else {
        r.h = out_h;
        r.w = out_h * kScreenWidth / kScreenHeight;
    }
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

// A pointer position in window coordinates mapped to the 320x240 screen:
// through the renderer's output size (they differ on high-density screens)
// and the letterbox.
ScreenPoint window_to_screen(int mx, int my) {
    ScreenPoint s;
    int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
    SDL_GetWindowSize(g.window, &win_w, &win_h);
    SDL_GetRendererOutputSize(g.renderer, &out_w, &out_h);
    if (win_w <= 0 || win_h <= 0) return s;
    const long long px = static_cast<long long>(mx) * out_w / win_w;
    const long long py = static_cast<long long>(my) * out_h / win_h;
    const SDL_Rect dest = screen_rect(out_w, out_h);
    const long long sx = (px - dest.x) * kScreenWidth;
    const long long sy = (py - dest.y) * kScreenHeight;
    // Floor division so the letterbox left of the screen maps below 0.
    s.x = static_cast<int>(sx >= 0 ? sx / dest.w : -((-sx + dest.w - 1) / dest.w));
    s.y = static_cast<int>(sy >= 0 ? sy / dest.h : -((-sy + dest.h - 1) / dest.h));
    return s;
}

// Asks the pointer itself whether the left button is down: for a press whose
// release may have gone elsewhere, and while SDL's own record of the button
// is stale. A touch is left to its own events: the pointer need not show it.
void check_pointer_button() {
    if (!g.sdl_button_stale && (!track_latest_down(g.pointer) || g.press_from_touch)) return;
    const unsigned events_before = g.pointer_events;
    const bool really_down = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    // A release that happened before that answer is in the queue by now.
    // When a button event came, it is newer than the answer and decides.
    pump_events();
    if (g.pointer_events != events_before) return;
    if (!really_down) {
        release_pointer();
        if (g.sdl_button_stale) g.seen_up_since_stale = true;
        return;
    }
    // SDL swallows this press; take it from the pointer, once the button has
    // been up since the release we reported.
    if (g.sdl_button_stale && g.seen_up_since_stale && !track_latest_down(g.pointer)) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const ScreenPoint p = window_to_screen(mx, my);
        track_press(g.pointer, p.x, p.y);
    }
}

// RGB565 to ARGB8888, each channel widened by repeating its top bits.
void upload(const uint16_t* pixels) {
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.texture, nullptr, &target, &pitch) != 0) return;
    for (int y = 0; y < kScreenHeight; ++y) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(target) + static_cast<size_t>(y) * pitch);
        const uint16_t* src = pixels + y * kScreenWidth;
        for (int x = 0; x < kScreenWidth; ++x) {
            const int c = src[x];
            dst[x] = 0xFF000000u | static_cast<uint32_t>((widen5(c >> 11) << 16) | (widen6((c >> 5) & 63) << 8) | widen5(c & 31));
        }
    }
    SDL_UnlockTexture(g.texture);
}

void sleep_for_ms(double ms) {
    if (ms <= 0) return;
    timespec ts;
    ts.tv_sec = static_cast<time_t>(ms / 1000.0);
    ts.tv_nsec = static_cast<long>((ms - static_cast<double>(ts.tv_sec) * 1000.0) * 1e6);
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// Whether a video driver SDL would try unasked is worth trying: not one that
// shows nothing (with no display at all SDL falls back to those, and the
// program would run on unseen), and not Wayland where it cannot connect
// (libwayland would print a line of its own while finding that out).
bool worth_trying(const char* driver) {
    for (const char* unseen : {"offscreen", "dummy", "evdev"})
        if (SDL_strcmp(driver, unseen) == 0) return false;
    if (SDL_strcmp(driver, "wayland") == 0) {
        const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR");
        const char* display = SDL_getenv("WAYLAND_DISPLAY");
        const bool absolute_display = display && display[0] == '/';
        return (runtime_dir && *runtime_dir) || absolute_display || SDL_getenv("WAYLAND_SOCKET");
    }
    return true;
}

// Starts SDL's video: the driver SDL_VIDEODRIVER names, or else the first of
// SDL's own order that works.
bool init_video(std::string& why_not) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        why_not = SDL_GetError();
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || !worth_trying(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) return true;
    }
    why_not = "no display found";
    return false;
}

}  // namespace

bool backend_open(const std::string& caption, std::string& why_not) {
    if (g.window) return true;
    // A 320x240 picture that changes only when the user taps needs no GPU:
    // SDL's software renderer on the plain window surface opens in about a
    // millisecond, where an OpenGL context costs 150 ms or more before the
    // first frame. Default priority, so SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still win.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!init_video(why_not)) return false;
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
    }
    g.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (g.window) g.renderer = SDL_CreateRenderer(g.window, -1, 0);
    if (g.renderer) {
        // Converting to 32 bits ourselves costs the same as an RGB565 texture
        // under OpenGL and half as much under SDL's software renderer.
        g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      kScreenWidth, kScreenHeight);
    }
    if (!g.texture) {
        why_not = SDL_GetError();
        backend_close();
        return false;
    }
    // The input grab setting is only recorded: a window never holds the
    // pointer captive.
    SDL_SetWindowGrab(g.window, SDL_FALSE);
    g.frequency = 0;
    ensure_clock();
    g.must_present = true;
    g.shown.clear();
    g.quit = g.escape = false;
    g.typed.clear();
    g.pointer = ButtonTrack{};
    for (ButtonTrack& k : g.keys) k = ButtonTrack{};
    g.exit_chord = ButtonChord{};
    g.press_from_touch = g.sdl_button_stale = g.seen_up_since_stale = false;
    return true;
}

void backend_close() {
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    if (g.window) {
        SDL_DestroyWindow(g.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    g.texture = nullptr;
    g.renderer = nullptr;
    g.window = nullptr;
    g.shown.clear();
}

void backend_present(const uint16_t* pixels) {
    if (!g.renderer) return;
    const size_t count = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    if (!g.must_present && g.shown.size() == count &&
        std::memcmp(g.shown.data(), pixels, count * sizeof(uint16_t)) == 0) {
        return;
    }
    upload(pixels);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(g.renderer, &out_w, &out_h);
    const SDL_Rect dest = screen_rect(out_w, out_h);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    SDL_RenderCopy(g.renderer, g.texture, nullptr, &dest);
    SDL_RenderPresent(g.renderer);
    g.shown.assign(pixels, pixels + count);
    g.must_present = false;
}

int backend_end_code_before_present() { return -1; }

BackendExitRequest backend_take_exit_request() {
    pump_events();
    BackendExitRequest r;
    r.quit = g.quit;
    r.escape = g.escape;
    g.quit = g.escape = false;
    return r;
}

// Press positions and the live position are window coordinates (no logical
// size is set), mapped to the screen alike.
PointerSample backend_pointer() {
    pump_if_due();
    PointerSample s;
    if (!g.window) return s;
    check_pointer_button();
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    const ScreenPoint live = window_to_screen(mx, my);
    const ButtonReading r = track_read(g.pointer, current_frame(), live.x, live.y);
    s.x = r.x;
    s.y = r.y;
    s.down = r.down;
    return s;
}

bool backend_button_down(int code) {
    pump_if_due();
    return read_keys(code);
}

// Asked every frame, so the keys are read here too: a tap nobody asks about
// never waits for the next reader.
bool backend_exit_buttons_pressed() {
    pump_if_due();
    read_keys(0);
    return chord_take(g.exit_chord);
}

int backend_take_typed_code() {
    pump_if_due();
    if (g.typed.empty()) return -1;
    int code = g.typed.front();
    g.typed.pop_front();
    return code;
}

double backend_now_ms() { return now_ms(); }

// Sleeps until just before the start of the next slot and yields the last
// fraction of a millisecond, so the deadline is met without a busy core.
void backend_wait_next_frame() {
    ensure_clock();
    const Uint64 elapsed = SDL_GetPerformanceCounter() - g.start;
    const Uint64 slot = elapsed * 60 / g.frequency;
    const Uint64 deadline = g.start + (slot + 1) * g.frequency / 60;
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) break;
        const double left_ms = static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(g.frequency);
        if (left_ms > kSpinMarginMs) {
            sleep_for_ms(left_ms - kSpinMarginMs);
        } else {
            sched_yield();
        }
    }
}

void backend_sleep(double ms) { sleep_for_ms(ms); }
