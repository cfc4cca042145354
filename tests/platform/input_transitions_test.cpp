// Presses and releases recorded as they arrive and read once a frame: clicks
// shorter than a frame, several clicks in one frame, drags, and two buttons
// tapped together; and two buttons that count together when they overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_transitions.h"

namespace {

// One step of a case, on button 0 or 1.
struct Step {
    enum Kind { press, release, read } kind;
    int button = 0;
    long long frame = 0;  // read: the frame it belongs to
    int x = 0, y = 0;     // press: where it goes down; read: the live pointer
    bool down = false;    // read: expected
    int ex = 0, ey = 0;   // read while down: expected position
};

Step press_at(int x, int y, int button = 0) { return {Step::press, button, 0, x, y}; }
Step release_of(int button = 0) { return {Step::release, button}; }
// A reading in `frame` with the pointer at (lx, ly), expected down at (ex, ey).
Step reads_down(long long frame, int lx, int ly, int ex, int ey, int button = 0) {
    return {Step::read, button, frame, lx, ly, true, ex, ey};
}
Step reads_up(long long frame, int button = 0) { return {Step::read, button, frame, 0, 0, false}; }

struct Case {
    std::string name;
    std::vector<Step> steps;
};

TEST(InputTransitions, ReadingsFrameByFrame) {
    const std::vector<Case> cases = {
        {"down and up inside one frame: down for that frame, at the press",
         {reads_up(0), press_at(40, 50), release_of(), reads_down(1, 90, 90, 40, 50), reads_down(1, 90, 90, 40, 50),
          reads_down(1, 90, 90, 40, 50), reads_up(2), reads_up(3)}},
        {"down in one frame, up two frames later: the live state",
         {press_at(40, 50), reads_down(0, 40, 50, 40, 50), reads_down(1, 40, 50, 40, 50),
          release_of(), reads_up(2), reads_up(3)}},
        {"a long press released within a frame shows up at the next reading",
         {press_at(5, 6), reads_down(0, 5, 6, 5, 6), release_of(), reads_up(0)}},
        {"a click arriving after an up reading of the same frame",
         {reads_up(0), press_at(7, 8), release_of(), reads_down(0, 0, 0, 7, 8), reads_down(0, 0, 0, 7, 8),
          reads_up(1)}},
        {"two quick clicks inside one frame: in order, each down and then up",
         {press_at(10, 11), release_of(), press_at(20, 21), release_of(), reads_down(0, 99, 99, 10, 11),
          reads_down(0, 99, 99, 10, 11), reads_up(1), reads_up(1), reads_down(2, 99, 99, 20, 21), reads_up(3),
          reads_up(4)}},
        {"a quick click, then a press that stays down",
         {press_at(10, 11), release_of(), press_at(20, 21), reads_down(0, 25, 26, 10, 11), reads_up(1),
          reads_down(2, 25, 26, 25, 26), reads_down(3, 30, 31, 30, 31)}},
        {"a held press released and pressed again inside one frame",
         {press_at(1, 2), reads_down(0, 1, 2, 1, 2), release_of(), press_at(3, 4), reads_up(1), reads_up(1),
          reads_down(2, 3, 4, 3, 4)}},
        {"a drag follows the pointer, then lifts",
         {press_at(10, 10), reads_down(0, 10, 10, 10, 10), reads_down(1, 15, 12, 15, 12),
          reads_down(2, 200, 100, 200, 100), release_of(), reads_up(3)}},
        {"a second press or release without the other between is one transition",
         {press_at(10, 10), press_at(60, 60), release_of(), release_of(), reads_down(0, 0, 0, 10, 10), reads_up(1),
          reads_up(2)}},
        {"nothing pressed reads up",
         {reads_up(0), release_of(), reads_up(0), reads_up(1)}},
        {"a key tap shorter than a frame",
         {press_at(0, 0, 1), release_of(1), reads_up(0, 0), reads_down(0, 0, 0, 0, 0, 1), reads_down(0, 0, 0, 0, 0, 1),
          reads_up(1, 1)}},
        {"two buttons tapped together read down together for one frame",
         {press_at(0, 0, 0), press_at(0, 0, 1), release_of(0), release_of(1), reads_down(5, 0, 0, 0, 0, 0),
          reads_down(5, 0, 0, 0, 0, 1), reads_down(5, 0, 0, 0, 0, 0), reads_up(6, 0), reads_up(6, 1)}},
        {"a tap waits for the frame in which it is first read",
         {press_at(0, 0, 1), release_of(1), reads_up(0, 0), reads_up(3, 0), reads_down(4, 0, 0, 0, 0, 1),
          reads_up(5, 1)}},
    };
    for (const Case& c : cases) {
        ButtonTrack tracks[2];
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            ButtonTrack& t = tracks[s.button];
            if (s.kind == Step::press) {
                track_press(t, s.x, s.y);
            } else if (s.kind == Step::release) {
                track_release(t);
            } else {
                const ButtonReading r = track_read(t, s.frame, s.x, s.y);
                EXPECT_EQ(r.down, s.down) << c.name << ", step " << n;
                if (r.down && s.down) {
                    EXPECT_EQ(r.x, s.ex) << c.name << ", step " << n;
                    EXPECT_EQ(r.y, s.ey) << c.name << ", step " << n;
                }
            }
        }
    }
}

TEST(InputTransitions, LatestStateIncludesTransitionsNotYetRead) {
    ButtonTrack t;
    EXPECT_FALSE(track_latest_down(t));
    track_press(t, 1, 1);
    EXPECT_TRUE(track_latest_down(t));
    track_release(t);
    EXPECT_FALSE(track_latest_down(t));
    EXPECT_TRUE(track_read(t, 0).down);  // the click is still to be shown
    EXPECT_FALSE(track_latest_down(t));
}

// A button that nobody reads for a long time keeps its latest clicks only;
// they still come out in order and the button ends up.
TEST(InputTransitions, UnreadClicksAreBounded) {
    constexpr int kClicks = 1000;
    ButtonTrack t;
    for (int i = 0; i < kClicks; ++i) {
        track_press(t, i, 0);
        track_release(t);
    }
    std::vector<int> pressed_at;
    bool down = false;
    for (long long frame = 0; frame < 2 * kClicks + 2; ++frame) {
        const ButtonReading r = track_read(t, frame);
        if (r.down && !down) pressed_at.push_back(r.x);
        down = r.down;
    }
    EXPECT_FALSE(down);
    ASSERT_FALSE(pressed_at.empty());
    EXPECT_LT(pressed_at.size(), static_cast<size_t>(kClicks));
    EXPECT_EQ(pressed_at.back(), kClicks - 1);
    for (size_t i = 1; i < pressed_at.size(); ++i) EXPECT_EQ(pressed_at[i], pressed_at[i - 1] + 1);
}

// The exit chord on its own: presses and releases of its buttons A (0) and B
// (1) as they arrive, and at each check (once a frame) whether it ends the
// program. Where checks fall between the events changes nothing.
TEST(ButtonChordTest, EndsWhenBothAreDownAtOneMoment) {
    enum Event { a_down, b_down, a_up, b_up, ends, stays };
    struct ChordCase {
        std::string name;
        std::vector<Event> events;
    };
    const std::vector<ChordCase> cases = {
        {"A then B, released in that order", {stays, a_down, b_down, a_up, b_up, ends, stays}},
        {"B then A, released the other way", {b_down, stays, a_down, a_up, b_up, ends, stays}},
        {"all four inside one frame, either order",
         {stays, a_down, b_down, a_up, b_up, ends, b_down, a_down, b_up, a_up, ends, stays}},
        {"an overlap split by checks", {a_down, stays, b_down, ends, a_up, stays, b_up, stays}},
        {"tapped apart back to back", {a_down, a_up, b_down, b_up, stays, b_down, b_up, a_down, a_up, stays}},
        {"a key repeat of one while the other is up", {a_down, a_down, stays, a_down, a_down, a_up, stays}},
        {"a key repeat of one while the other is down", {a_down, b_down, a_down, ends}},
        {"A pressed while B is held from long before", {b_down, stays, stays, stays, a_down, a_up, ends, stays}},
        {"both held read as one for as long as they are", {a_down, b_down, ends, ends, b_up, stays}},
        {"B held and released, then A tapped", {b_down, stays, b_up, a_down, a_up, stays}},
        {"releases of buttons that are up change nothing", {a_up, b_up, stays, a_down, a_up, a_up, b_down, stays}},
    };
    for (const ChordCase& c : cases) {
        ButtonChord chord;
        int n = 0;
        for (Event e : c.events) {
            ++n;
            switch (e) {
                case a_down: chord_press(chord, 0); break;
                case b_down: chord_press(chord, 1); break;
                case a_up: chord_release(chord, 0); break;
                case b_up: chord_release(chord, 1); break;
                case ends:
                case stays: EXPECT_EQ(chord_take(chord), e == ends) << c.name << ", step " << n; break;
            }
        }
    }
}

}  // namespace
