// The headless backend's test controls. Only test binaries (linked with
// platform_headless) call these.
//
// Time is virtual: show_frame moves the clock to the start of the next
// 1000/60 ms slot and sleep_milliseconds moves it forward, without real
// sleeping. Scripted input is keyed by frame slot: an entry for frame n takes
// effect once the virtual clock reaches n * 1000/60 ms, so input also changes
// during the toolkit's busy waits, which advance the clock through sleeps.
// Frame 0 is the state before the first show_frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Forgets the script, the presented frames, the clock, the image slots, the
// pointer and key state, and clears the back buffer. Call at each test start.
void headless_reset();

// Stylus at (x, y), touching or lifted, from frame slot `frame` on.
void headless_stylus(int frame, float x, float y, bool down);
// A device button (scan code as is_key_down knows it) down or up from `frame` on.
void headless_key(int frame, int code, bool down);
// A typed key that read_typed_key reports once, from `frame` on (any code 0..255).
void headless_typed_key(int frame, int code);
// A window-close event seen by the show_frame that ends frame slot `frame`.
void headless_quit(int frame);
// The desktop keyboard's Esc key, seen like a window-close event.
void headless_escape(int frame);

// The current frame slot: floor(virtual time / frame period).
int headless_current_frame();
double headless_virtual_ms();

// Presented frames, oldest first. Keeping them can be switched off for long runs.
void headless_keep_frames(bool keep);
int headless_frame_count();  // how many show_frame calls presented a frame
// Runs after every presented frame, kept or not, so a long run can watch the
// program's state as it goes. headless_reset removes it.
void headless_on_present(std::function<void()> observer);
// A kept frame, 320*240 RGB565, row-major; n < 0 counts from the end. Only
// kept frames are numbered; an index out of range gives an empty vector.
const std::vector<uint16_t>& headless_frame(int n);
bool headless_save_png(const std::vector<uint16_t>& pixels, const std::string& path);

// After `cap` presented frames the next show_frame ends the program with
// kHeadlessFrameCapCode, so a runaway loop never hangs a test. 0 = no cap.
// headless_reset sets it to 10000. Busy waits are bounded too: ten virtual
// minutes without a presented frame, or twenty million clock and input
// queries with the clock standing still, end the program with the same code.
constexpr int kHeadlessFrameCapCode = 250;
void headless_set_frame_cap(int cap);
