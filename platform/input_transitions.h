// One button's presses and releases as they arrive from a window system,
// turned into the once-a-frame readings the program polls.
//
// The handheld's touch lasts several frames, so polling the live state was
// enough there. A desktop click or a touchpad tap can go down and up between
// two polls; recorded here, it still reads as down:
//
// - A state that the next transition had already ended when a reading first
//   showed it (a click inside one frame) stays for every reading of that
//   frame, and the next transition is shown from the next frame on. A press
//   reads at the position where it went down.
// - Otherwise a reading shows the next transition at once, so a press that
//   lasts longer than a frame reads exactly like the live state, with the
//   live position.
// - Each state is shown by at least one reading: several clicks inside one
//   frame come out in order, down one frame and up the next, none lost and
//   none doubled.
//
// Frames are numbered by the caller; readings with the same number belong
// to one frame.
#pragma once

#include <deque>

struct ButtonTransition {
    bool down = false;
    int x = 0, y = 0;  // where a press went down
};

struct ButtonTrack {
    std::deque<ButtonTransition> queued;  // arrived, not yet shown
    bool down = false;                    // the state that readings show
    int x = 0, y = 0;                     // where the shown press went down
    long long kept_through = -1;          // `down` stays up to this frame
};

struct ButtonReading {
    bool down = false;
    int x = 0, y = 0;
};

// A press at (x, y) and a release. Either is ignored when it would not change
// the button's latest state (a second press without a release between).
void track_press(ButtonTrack& track, int x, int y);
void track_release(ButtonTrack& track);

// The state the last transition left the button in, shown or not.
bool track_latest_down(const ButtonTrack& track);

// One reading in `frame`; (live_x, live_y) is where the pointer is now, shown
// while a press still in progress is read.
ButtonReading track_read(ButtonTrack& track, long long frame, int live_x = 0, int live_y = 0);

// Two buttons that mean something together (the device's exit combination).
// They count as pressed together when both were down at one moment, judged
// by the order their presses and releases arrive. The readings cannot tell:
// each button shows its transitions one a frame, so an overlap shorter than
// a frame can fall between two readings, and two taps one after the other
// inside a frame both read down in that frame though they never overlapped.
struct ButtonChord {
    bool down[2] = {};    // the latest state of buttons 0 and 1
    bool struck = false;  // both went down together since last taken
};

// A press or release of button 0 or 1 of the chord; a repeated press while
// down changes nothing.
void chord_press(ButtonChord& chord, int which);
void chord_release(ButtonChord& chord, int which);

// Whether both buttons are down together now or were at some moment since
// the last call.
bool chord_take(ButtonChord& chord);
