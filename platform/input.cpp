// Stylus, device buttons and typed keys: the rules the program sees, on top
// of whatever raw readings the backend gives.
#include <algorithm>

#include "backend.h"
#include "platform.h"

namespace {

// The stylus is read at most this often; a sooner call repeats the last
// reading, as the device's touch driver does.
constexpr double kPointerReadingMs = 6.0;

struct PointerReadings {
    bool have_reading = false;
    double taken_at_ms = 0;
    int x = 0, y = 0;  // clamped; the last touched position while lifted
    bool down = false;
    // The last two readings that saw the stylus down, for the movement axes.
    int down_readings = 0;
    int previous_down_x = 0, previous_down_y = 0;
};
PointerReadings g_pointer;
bool g_pointer_visible = true;

void take_pointer_reading() {
    const double now = backend_now_ms();
    if (g_pointer.have_reading && now - g_pointer.taken_at_ms < kPointerReadingMs) return;
    g_pointer.have_reading = true;
    g_pointer.taken_at_ms = now;
    const PointerSample s = backend_pointer();
    g_pointer.down = s.down;
    if (!s.down) return;
    if (g_pointer.down_readings > 0) {
        g_pointer.previous_down_x = g_pointer.x;
        g_pointer.previous_down_y = g_pointer.y;
    }
    g_pointer.x = std::clamp(s.x, 0, kScreenWidth - 1);
    g_pointer.y = std::clamp(s.y, 0, kScreenHeight - 1);
    if (g_pointer.down_readings < 2) ++g_pointer.down_readings;
}

}  // namespace

// ---------------------------------------------------------------------------
// Core internals
// ---------------------------------------------------------------------------

void reset_input_state() {
    g_pointer = PointerReadings{};
    g_pointer_visible = true;
    while (backend_take_typed_code() >= 0) {
    }
}

// Device buttons: 200 up, 208 down, 203 left, 205 right, 201 and 209 the
// shoulder buttons, and 15, 17, 28, 29, 30, 32, 42, 54, 57. Some buttons
// answer to a second code as well.
int device_button_for_code(int code) {
    switch (code) {
        case 200: case 208: case 203: case 205: case 201: case 209:
        case 15: case 17: case 28: case 29: case 30: case 32: case 42: case 54: case 57:
            return code;
        case 58: return 17;
        case 31: return 29;
        case 44: return 30;
        case 45: return 32;
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Public operations
// ---------------------------------------------------------------------------

void read_pointer_state(float& x, float& y, float& button1, float& button2) {
    take_pointer_reading();
    x = static_cast<float>(g_pointer.x);
    y = static_cast<float>(g_pointer.y);
    button1 = g_pointer.down ? 1.0f : 0.0f;
    button2 = 0.0f;
}

// Reports on the readings already taken, without taking one: a dialog that
// polls once a frame and asks for the movement afterwards then sees every
// step of a drag exactly once.
float read_pointer_axis(float which) {
    const bool moved = g_pointer.down_readings >= 2;
    switch (truncate_to_int(which)) {
        case 0: return moved ? static_cast<float>(g_pointer.x - g_pointer.previous_down_x) : 0.0f;
        case 1: return moved ? static_cast<float>(g_pointer.y - g_pointer.previous_down_y) : 0.0f;
        case 3: return g_pointer.down ? 1.0f : 0.0f;
        default: return 0.0f;  // 4 and 5: buttons the stylus does not have
    }
}

void set_pointer_visible(float flag) { g_pointer_visible = flag != 0.0f; }
float pointer_visible() { return g_pointer_visible ? 1.0f : 0.0f; }

float is_key_down(float code) {
    const int c = truncate_to_int(code);
    if (c == 1) return backend_button_down(201) && backend_button_down(209) ? 1.0f : 0.0f;
    const int button = device_button_for_code(c);
    return button != 0 && backend_button_down(button) ? 1.0f : 0.0f;
}

PlatformString read_typed_key() {
    for (;;) {
        const int code = backend_take_typed_code();
        if (code < 0) return PlatformString();
        if (code == 28) return PlatformString(std::string(1, '\n'));
        // Control characters, both shifts and control type nothing.
        if (code < 32 || code == 42 || code == 54 || code > 255) continue;
        return PlatformString(std::string(1, static_cast<char>(code)));
    }
}
