// The seam between the platform core (screen, images, input rules, frames)
// and the backend chosen at link time (backend_sdl2.cpp or
// backend_headless.cpp). A backend only opens and closes the screen,
// presents a finished 320x240 buffer, reports raw input and time, and
// waits. Every rule about what those readings mean (clamping, the 6 ms
// pointer reading, key aliases, typed-key filtering, exits) lives in the core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Provided by each backend
// ---------------------------------------------------------------------------

// Opens the screen with the caption. false when no screen could be opened,
// with the reason in `why_not`; the backend prints nothing itself.
bool backend_open(const std::string& caption, std::string& why_not);
// Closes the screen; safe to call when nothing is open.
void backend_close();

// The finished frame, 320x240 RGB565 row-major.
void backend_present(const uint16_t* pixels);

// A code that ends the program before the next frame is presented, or -1.
// The test backend uses it for its frame cap.
int backend_end_code_before_present();

// Why show_frame must end the program after its wait: a window close or the
// desktop keyboard's Esc key since the last call. Consumed by the call.
struct BackendExitRequest {
    bool quit = false;
    bool escape = false;
};
BackendExitRequest backend_take_exit_request();

// The stylus in 320x240 screen coordinates (not yet clamped) and whether it
// touches. These and backend_button_down are readings: a press that began
// and ended since the last one still reads as down for one frame
// (input_transitions.h).
struct PointerSample {
    int x = 0;
    int y = 0;
    bool down = false;
};
PointerSample backend_pointer();

// Whether the device button with this primary scan code is held (200, 208,
// 203, 205, 201, 209, 15, 17, 28, 29, 30, 32, 42, 54, 57).
bool backend_button_down(int code);

// Whether the device's exit buttons (201 and 209) were down together since the
// last call; show_frame asks once a frame. The test backend answers from its
// scripted state; a window judges by the order of its key events, so an
// overlap however short counts and two taps one after the other never do.
bool backend_exit_buttons_pressed();

// The scan code of the next button press not yet taken, or -1.
int backend_take_typed_code();

// Milliseconds since the backend's reference time (set by backend_open on
// the desktop; the test backend's clock starts at its reset).
double backend_now_ms();

// Waits for the start of the next 1000/60 ms slot of the backend's clock.
// A late caller waits only for the next slot: missed frames are not made up.
void backend_wait_next_frame();

// Gives the processor away for ms milliseconds.
void backend_sleep(double ms);

// ---------------------------------------------------------------------------
// Provided by the core, for the backends and the core's own files
// ---------------------------------------------------------------------------

// Puts every piece of core state back to start-up: back buffer, blend mode,
// polygon, image slots, pointer readings, pointer visibility, runtime flags.
void reset_platform_core();

// Scan codes of the device buttons the key aliases resolve to; 0 when the
// code names no button. Code 1 (both shoulder buttons) is not a button of
// its own and gives 0 here.
int device_button_for_code(int code);

// Writes n on-screen pixels of one row through the current blend mode.
void blend_row(uint16_t* dst, const uint16_t* src, int n);
void fill_row(uint16_t* dst, uint16_t colour, int n);
// An RGB565 channel widened to 0..255 by repeating its top bits.
inline int widen5(int v) { return (v << 3) | (v >> 2); }
inline int widen6(int v) { return (v << 2) | (v >> 4); }
void reset_screen_state();  // back buffer black, blend opaque, no polygon
void reset_input_state();   // readings, typed keys, pointer visibility

// An image slot's content. `opaque` holds 1 for every drawn pixel; an image
// without transparent pixels says so once in `fully_opaque`.
struct SlotImage {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> opaque;
    bool fully_opaque = false;
};
// nullptr for an empty slot or a slot number outside 0..65535.
const SlotImage* find_slot_image(int slot);
