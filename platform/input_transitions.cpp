// Recorded presses and releases, read once a frame (input_transitions.h).
#include "input_transitions.h"

#include <cstddef>

namespace {

// Far more clicks than a hand makes between two frames. A button nobody reads
// for a while keeps only its latest clicks.
constexpr std::size_t kMaxQueued = 32;

void queue(ButtonTrack& track, const ButtonTransition& t) {
    if (t.down == track_latest_down(track)) return;
    track.queued.push_back(t);
    if (track.queued.size() <= kMaxQueued) return;
    // Drop the oldest whole click (a press and its release); transitions
    // alternate, so the latest state stays as it is.
    const long first_press = track.queued.front().down ? 0 : 1;
    track.queued.erase(track.queued.begin() + first_press, track.queued.begin() + first_press + 2);
}

}  // namespace

void track_press(ButtonTrack& track, int x, int y) { queue(track, {true, x, y}); }

void track_release(ButtonTrack& track) { queue(track, {false, 0, 0}); }

bool track_latest_down(const ButtonTrack& track) {
    return track.queued.empty() ? track.down : track.queued.back().down;
}

ButtonReading track_read(ButtonTrack& track, long long frame, int live_x, int live_y) {
    // At most one transition per reading, so every state is seen by someone.
    if (!track.queued.empty() && frame > track.kept_through) {
        const ButtonTransition next = track.queued.front();
        track.queued.pop_front();
        track.down = next.down;
        track.x = next.x;
        track.y = next.y;
        // Already over when first seen: the whole frame sees it.
        if (!track.queued.empty()) track.kept_through = frame;
    }
    ButtonReading r;
    r.down = track.down;
    // A press still in progress follows the pointer; one already released
    // stays where it went down.
    const bool in_progress = track.queued.empty();
    r.x = track.down && !in_progress ? track.x : live_x;
    r.y = track.down && !in_progress ? track.y : live_y;
    return r;
}

void chord_press(ButtonChord& chord, int which) {
    chord.down[which] = true;
    if (chord.down[0] && chord.down[1]) chord.struck = true;
}

void chord_release(ButtonChord& chord, int which) { chord.down[which] = false; }

bool chord_take(ButtonChord& chord) {
    const bool struck = chord.struck || (chord.down[0] && chord.down[1]);
    chord.struck = false;
    return struck;
}
