// show_frame's presenting, clearing, pacing and exits; the caps that keep a
// runaway test from hanging; screen mode and start-up.
#include <unistd.h>

#include <filesystem>

#include "support.h"

namespace {

class FramesTest : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }
};

// The loop has no way out of its own, so the tests that run it rely on run_until_end stopping it
// through an exit or the frame cap.
void frames_forever() {
    for (;;) show_frame();
}

// Frame 0 keeps the white rectangle, since 0xFFFF is white in 565. Frame 1 is cleared and holds
// only the blue pixel. headless_frame counts back from the end for negative indices, so with three
// frames -1 is frame 2, while 3 and -4 fall outside and give an empty vector.
TEST_F(FramesTest, PresentsClearsAndKeepsEveryFrame) {
    fill_rectangle(0, 0, 2, 1, 0xFFFFFF);
    set_blend_mode(-0.5f);
    show_frame();
    EXPECT_TRUE(painted_pixels().empty());  // cleared to black
    // The blend mode set before the first show_frame is expected to be gone here, because the
    // exact 565 value only comes out of an opaque draw.
    put_pixel(5, 5, 0x0000FF);  // opaque again: drawn at full strength
    EXPECT_EQ(back_pixel(5, 5), rgb565(0x0000FF));
    show_frame();
    show_frame();

    ASSERT_EQ(headless_frame_count(), 3);
    EXPECT_EQ(frame_pixel(headless_frame(0), 1, 0), 0xFFFF);
    EXPECT_EQ(frame_pixel(headless_frame(1), 5, 5), rgb565(0x0000FF));
    EXPECT_EQ(frame_pixel(headless_frame(1), 1, 0), 0);
    EXPECT_EQ(headless_frame(-1), std::vector<uint16_t>(kScreenWidth * kScreenHeight, 0));
    EXPECT_TRUE(headless_frame(3).empty());
    EXPECT_TRUE(headless_frame(-4).empty());
}

TEST_F(FramesTest, FramesCanBeCountedWithoutKeepingThem) {
    // The count keeps rising with keeping switched off, but nothing is stored, so even the last
    // frame reads back empty.
    headless_keep_frames(false);
    show_frame();
    show_frame();
    EXPECT_EQ(headless_frame_count(), 2);
    EXPECT_TRUE(headless_frame(-1).empty());
}

// Slots are 1000/60 ms long, so frame 3 starts at 50 ms. At 90 ms the next slot boundary is 100
// ms, so show_frame moves straight to frame 6 instead of presenting the skipped slots one by one.
TEST_F(FramesTest, EachFrameWaitsForTheNextSlotWithoutMakingUpLateOnes) {
    show_frame();
    EXPECT_EQ(headless_current_frame(), 1);
    sleep_milliseconds(20);  // into slot 2
    show_frame();
    EXPECT_EQ(headless_current_frame(), 3);
    EXPECT_NEAR(headless_virtual_ms(), 50.0, 1e-9);
    sleep_milliseconds(40);  // 90 ms: slots 3 and 4 are missed
    show_frame();
    EXPECT_EQ(headless_current_frame(), 6);
}

// Quit scripted at frame 2 leaves 3 presented frames and Esc at frame 0 leaves 1. The chord
// completes at frame 4 but leaves only 4, because it ends frame 4 before presenting it.
TEST_F(FramesTest, TheThreeExitsEndTheProgramWithCodeZero) {
    struct Case {
        const char* name;
        void (*script)();
        int frames_presented;
    };
    const Case cases[] = {
        {"window closed", [] { headless_quit(2); }, 3},
        {"Esc key", [] { headless_escape(0); }, 1},
        // Both shoulder buttons end the frame before it is presented.
        {"201 and 209 held", [] {
             headless_key(2, 201, true);
             headless_key(4, 209, true);
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_platform_for_test();
        // The nonzero code lets each case see that ending through an exit sets the error code back
        // to 0.
        error_registers().last_error_code = 9;
        c.script();
        EXPECT_EQ(run_until_end(frames_forever), 0);
        EXPECT_EQ(headless_frame_count(), c.frames_presented);
        EXPECT_EQ(error_registers().last_error_code, 0);
    }
}

TEST_F(FramesTest, OneShoulderButtonAloneDoesNotEnd) {
    headless_key(0, 201, true);
    // The cap of 5 ends the run, since one held shoulder button never triggers the chord exit.
    headless_set_frame_cap(5);
    EXPECT_EQ(run_until_end(frames_forever), kHeadlessFrameCapCode);
    EXPECT_EQ(headless_frame_count(), 5);
}

TEST_F(FramesTest, RunawayLoopsEndWithTheCapCode) {
    // Presenting forever: the frame cap.
    headless_set_frame_cap(30);
    EXPECT_EQ(run_until_end(frames_forever), kHeadlessFrameCapCode);
    EXPECT_EQ(headless_frame_count(), 30);

    // Waiting forever for a key, sleeping between readings: virtual time runs out.
    reset_platform_for_test();
    // Each 1 ms sleep moves virtual time forward, so the wait runs into the cap instead of
    // hanging.
    EXPECT_EQ(run_until_end([] {
                  while (is_key_down(57) == 0) sleep_milliseconds(1);
              }),
              kHeadlessFrameCapCode);

    // Waiting forever without ever letting time pass.
    reset_platform_for_test();
    // Even a loop that only polls is_key_down and never sleeps is expected to end with the cap
    // code.
    EXPECT_EQ(run_until_end([] {
                  while (is_key_down(57) == 0) {
                  }
              }),
              kHeadlessFrameCapCode);
}

// The requested mode is recorded in runtime_settings, while the drawing surface stays 320 by 240
// and five frames are presented.
TEST_F(FramesTest, ScreenModeKeepsTheScreenAndShowsFiveFrames) {
    set_screen_mode(640, 480, 1);
    EXPECT_EQ(headless_frame_count(), 5);
    float w = 0, h = 0;
    query_screen_size(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(runtime_settings().screen_width, 640);
    EXPECT_EQ(runtime_settings().full_screen, 1);
    // Puts runtime_settings back to its default value before the test ends.
    runtime_settings() = RuntimeSettings{};
}

// The 100 ms slept before start_runtime must not count, so elapsed time reads 0 just after it. The
// second call leaves the reference time alone, so the later 30 ms still show.
TEST_F(FramesTest, StartRuntimeTakesTheReferenceTimeOnce) {
    sleep_milliseconds(100);
    const std::string dir = executable_directory();
    start_runtime(0, 0, "", 0, "Zelkonat");
    EXPECT_EQ(read_elapsed_milliseconds(), 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
    EXPECT_EQ(file_base_directory(), dir);
    sleep_milliseconds(30);
    start_runtime(0, 0, "", 0, "Zelkonat");  // runs once
    EXPECT_EQ(read_elapsed_milliseconds(), 30);
    shutdown_runtime();
}

// The script, frames, clock, blend mode and half-built polygon set up before headless_reset must
// all be forgotten. After the reset the 200 ms sleep passes frame 5 without the scripted touch,
// key, typed key or quit arriving.
TEST_F(FramesTest, ResetForgetsScriptFramesAndClock) {
    headless_stylus(5, 10, 10, true);
    headless_key(5, 57, true);
    headless_typed_key(5, 'x');
    headless_quit(5);
    set_blend_mode(0.5f);
    begin_polygon(0);
    add_polygon_vertex(0, 0, 0, 0, 0xFFFFFF);
    show_frame();
    headless_reset();
    EXPECT_EQ(headless_frame_count(), 0);
    EXPECT_EQ(headless_virtual_ms(), 0);
    add_polygon_vertex(10, 0, 0, 0, 0xFFFFFF);
    add_polygon_vertex(10, 10, 0, 0, 0xFFFFFF);
    finish_polygon();  // the earlier vertex is gone: two vertices draw nothing
    EXPECT_TRUE(painted_pixels().empty());
    sleep_milliseconds(200);
    float x, y, b1, b2;
    read_pointer_state(x, y, b1, b2);
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(is_key_down(57), 0);
    EXPECT_EQ(read_typed_key().bytes, "");
    // Packed colours read as blue, green, red from the top byte down, so 0x000008 is red 8, which
    // 565 stores as 8 >> 3 = 1 in bits 11 to 15, giving 0x0800. Any blending would change this.
    put_pixel(0, 0, 0x000008);  // opaque: red 1 exactly
    EXPECT_EQ(back_pixel(0, 0), 0x0800);
    // The scripted quit was forgotten, so the function returns by itself, and run_until_end
    // reports that as -1.
    EXPECT_EQ(run_until_end([] { show_frame(); }), -1);
}

TEST_F(FramesTest, FramesSaveAsPng) {
    put_pixel(1, 1, 0xFFFFFF);
    show_frame();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quorvel_frame_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(headless_save_png(headless_frame(0), path));
    // Loading it back through an image slot gives the same pixels.
    set_file_base_directory("/");
    load_image_file(PlatformString(path), 1);
    std::filesystem::remove(path);
    uint16_t c = 0;
    ASSERT_TRUE(image_slot_pixel(1, 1, 1, c));
    EXPECT_EQ(c, 0xFFFF);
    ASSERT_TRUE(image_slot_pixel(1, 0, 0, c));
    EXPECT_EQ(c, 0);
    // Saving an empty frame fails instead of writing a file.
    EXPECT_FALSE(headless_save_png({}, path));
}

}  // namespace
