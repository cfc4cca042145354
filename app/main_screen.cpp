// The calculator's one screen: set-up, the frame loop, the drawing list and
// the actions of its widgets.
#include <cmath>

#include "app.h"

namespace {

// ---- widgets -----------------------------------------------------------------

struct WidgetRow {
    const char* caption;
    float x, y, w, h, active;
};

// Index order matters: the dispatch code is the index + 1 and the highest
// index released inside wins.
constexpr WidgetRow kWidgetTable[30] = {
    {" Quit ", 248, 212, 48, 20, 1},  // 0
    {" Info ", 138, 212, 48, 20, 1},  // 1
    // 2..11: a keypad the screen does not show; only "0" takes part in hit tests.
    {"7", 209, 95, 18, 20, 0},
    {"8", 232, 95, 18, 20, 0},
    {"9", 255, 95, 18, 20, 0},
    {"6", 255, 117, 18, 20, 0},
    {"5", 232, 117, 18, 20, 0},
    {"4", 209, 117, 18, 20, 0},
    {"3", 255, 139, 18, 20, 0},
    {"2", 232, 139, 18, 20, 0},
    {"1", 209, 139, 18, 20, 0},
    {"0", 209, 161, 18, 20, 1},
    {"Clear ALL", 21, 211, 66, 20, 1},  // 12
    // 13..24: the colour swatches.
    {"S", 61, 174, 18, 20, 1},
    {"G", 87, 174, 18, 20, 1},
    {"0", 23, 122, 18, 20, 1},
    {"1", 49, 122, 18, 20, 1},
    {"2", 75, 122, 18, 20, 1},
    {"3", 101, 122, 18, 20, 1},
    {"4", 127, 122, 18, 20, 1},
    {"5", 23, 148, 18, 20, 1},
    {"6", 49, 148, 18, 20, 1},
    {"7", 75, 148, 18, 20, 1},
    {"8", 101, 148, 18, 20, 1},
    {"9", 127, 148, 18, 20, 1},
    {"LSvalore$", 205, 64, 72, 8, 1},  // 25: the value box's touch area
    // 26..29: hot spots over the four bands of the picture.
    {"", 51, 62, 9, 37, 1},
    {"", 63, 64, 9, 33, 1},
    {"", 74, 66, 9, 30, 1},
    {"", 98, 64, 9, 34, 1},
};

constexpr int kWidgetCount = 30;
constexpr int kQuitButton = 0;
constexpr int kInfoButton = 1;
constexpr int kClearAllButton = 12;
constexpr int kFirstSwatch = 13;
constexpr int kLastSwatch = 24;
// Swatches that some bands cannot take.
constexpr int kSilverSwatch = 13;  // "S"
constexpr int kGoldSwatch = 14;    // "G"
constexpr int kBlackSwatch = 15;   // "0"
constexpr int kOrangeSwatch = 18;  // "3"
constexpr int kYellowSwatch = 19;  // "4"
constexpr int kWhiteSwatch = 24;   // "9"

// Dispatch codes (widget index + 1) with an action.
constexpr float kCodeQuit = 1;
constexpr float kCodeInfo = 2;
constexpr float kCodeClearAll = 13;
constexpr float kCodeFirstSwatch = 14;
constexpr float kCodeLastSwatch = 25;
constexpr float kCodeValueBox = 26;
constexpr float kCodeFirstBand = 27;
constexpr float kCodeLastBand = 30;

// ---- colours -----------------------------------------------------------------

constexpr float kPanelFill = 0xA5A5A5;         // 165, 165, 165 (also bottom bar and value frame)
constexpr float kTitleBar1 = 0x9B3700;         // 0, 55, 155
constexpr float kTitleBar2 = 0xFFA500;         // 0, 165, 255
constexpr float kBarLight = 0x4B4B4B;          // 75, 75, 75
constexpr float kBarDark = 0xFFFEFF;           // 255, 254, 255
constexpr float kValueFrameLight = 0x303134;   // 52, 49, 48
constexpr float kValueFrameDark = 0xFBF9FF;    // 255, 249, 251
constexpr float kValueBoxFill = 0xFFD2D1;      // 209, 210, 255
constexpr float kQuitColour = 0xB9E0E1;        // 225, 224, 185
constexpr float kInfoColour = 0xB9DEDE;        // 222, 222, 185
constexpr float kClearAllColour = 0xBADEDE;    // 222, 222, 186
constexpr float kArrowColour = 0x02FFFF;       // 255, 255, 2
// RGB565 keeps the top 5/6/5 bits, so 0x010000 draws as black.
constexpr float kFirstBandLabelColour = 0x010000;  // 0, 0, 1
constexpr float kTextColour = 0;                   // 0, 0, 0

struct SwatchRow {
    float painted;  // the swatch's own face colour
    float index;    // the colour index it gives the selected band
};

// Widgets 13..24 in index order.
constexpr SwatchRow kSwatches[12] = {
    {0xC8C8C8, 100},  // "S" 200, 200, 200 -> silver
    {0x34CCF4, 10},   // "G" 244, 204, 52  -> gold
    {0x6E6E6E, 0},    // "0" 110, 110, 110 -> black
    {0x3970BF, 1},    // "1" 191, 112, 57
    {0x0000FF, 2},    // "2" 255, 0, 0
    {0x08ADFF, 3},    // "3" 255, 173, 8
    {0x00FFFF, 4},    // "4" 255, 255, 0
    {0x02E900, 5},    // "5" 0, 233, 2
    {0xFF0100, 6},    // "6" 0, 1, 255
    {0xDF00DF, 7},    // "7" 223, 0, 223
    {0xC8C8C8, 8},    // "8" 200, 200, 200 -> grey
    {0xFFFFFE, 9},    // "9" 254, 255, 255 -> white
};

// ---- band geometry -------------------------------------------------------------

struct Vertex {
    float x, y;
};

struct BandShape {
    int vertex_count;
    Vertex outline[7];
    Vertex arrow[3];  // tip, left, right
};

constexpr BandShape kBandShapes[4] = {
    {6, {{51, 61}, {51, 100}, {57, 100}, {59, 99}, {59, 62}, {54, 61}}, {{55, 103}, {51, 109}, {59, 109}}},
    {6, {{63, 63}, {63, 98}, {66, 98}, {71, 97}, {71, 64}, {65, 64}}, {{67, 103}, {63, 109}, {71, 109}}},
    {5, {{74, 65}, {74, 97}, {76, 97}, {82, 96}, {82, 65}}, {{78, 103}, {74, 109}, {82, 109}}},
    {7, {{98, 64}, {98, 97}, {100, 98}, {104, 98}, {106, 99}, {106, 63}, {102, 63}}, {{102, 103}, {98, 109}, {106, 109}}},
};

struct TextLine {
    const char* text;
    float x, y;
};

constexpr TextLine kInstructions[5] = {
    {"Choose the ring with", 185, 110}, {"the stylus to change", 185, 120}, {"color or press the", 185, 130},
    {"text box with stylus", 185, 140}, {"to enter the value.", 185, 150},
};

struct LeaderLine {
    float x1, y1, x2, y2;
};

constexpr LeaderLine kLeaderLines[4] = {{52, 46, 52, 59}, {61, 30, 67, 61}, {93, 30, 78, 62}, {108, 45, 102, 60}};

constexpr float kResistorSlot = 1000;
constexpr float kOhmSlot = 1001;

// ---- helpers -------------------------------------------------------------------

void paint_text(const char* text, float x, float y, float colour) {
    draw_text(make_string_from_text(text), x, y, 6, 8, 0, 0, 0, 0, colour);
}

void paint_button(int index, float colour) {
    const Widget& w = widgets(static_cast<float>(index));
    draw_colour_button(w.x, w.y, w.state, copy_string(w.caption), colour);
}

// "S" and "G" only make sense on the multiplier and the tolerance; "0", "3",
// "4" and "9" carry no tolerance.
void apply_swatch_enabling(float band) {
    float metals = (band == 0 || band == 1) ? 3 : 0;
    float no_tolerance = band == 3 ? 3 : 0;
    widgets(kSilverSwatch).state = metals;
    widgets(kGoldSwatch).state = metals;
    widgets(kYellowSwatch).state = no_tolerance;
    widgets(kOrangeSwatch).state = no_tolerance;
    widgets(kWhiteSwatch).state = no_tolerance;
    widgets(kBlackSwatch).state = no_tolerance;
}

void set_up_screen() {
    // 1. Every array the run needs, the toolkit's included.
    compact_keys.size_to(33);
    create_number_array(key_previous, 256);
    create_number_array(key_states, 256);
    create_number_array(font_glyphs, 128, 6, 8);
    full_keys.size_to(128);
    selector_controls.size_to(0);
    widgets.size_to(kWidgetCount);
    create_number_array(band_colours, 4);
    create_number_array(band_indices, 4);

    // 2, 3. Overwritten by reset_bands below before the first frame.
    selected_band = 0;
    for (float i = 0; i < 4; ++i) band_colours(i) = 0xFFFFFF;
    for (float i = 0; i < 4; ++i) band_indices(i) = 0;

    // 4. The widgets.
    for (int i = 0; i < kWidgetCount; ++i) {
        Widget& w = widgets(static_cast<float>(i));
        const WidgetRow& row = kWidgetTable[i];
        w.caption = make_string_from_text(row.caption);
        w.x = row.x;
        w.y = row.y;
        w.w = row.w;
        w.h = row.h;
        w.state = 0;
        w.active = row.active;
    }

    // 5..9. Media pack, pictures, toolkit, screen, keyboard.
    set_media_packs(make_string_from_text("Zelkonat.sbx"), make_string_from_text(""));
    load_image_file(make_string_from_text("grafica/ZK_resistore.png"), kResistorSlot);
    load_image_file(make_string_from_text("grafica/Omega.png"), kOhmSlot);
    init_toolkit(1);
    set_screen_mode(320, 240, 0);
    build_compact_keyboard_layout();

    // 10..12. Bands black, black, black, gold with the first one selected.
    reset_bands();
    selected_band = 0;
    apply_swatch_enabling(0);
}

void give_band_swatch_colour(float code) {
    const SwatchRow& swatch = kSwatches[static_cast<int>(code - kCodeFirstSwatch)];
    float k = std::trunc(selected_band);
    band_colours(k) = band_colour_rgb(swatch.index);
    band_indices(k) = swatch.index;
    bands_to_value_text();
}

}  // namespace

// Every widget under a fresh press that may be pressed becomes held.
void press_test() {
    if (stylus.pressed != 1) return;
    for (float i = 0; i < kWidgetCount; ++i) {
        Widget& w = widgets(i);
        if (w.state == 0 && w.active == 1 && stylus_in_box(w.x, w.y, w.w, w.h, 0) == 1) w.state = 1;
    }
}

// A later widget overrides an earlier one: the highest index released
// inside wins. Every held widget goes back to 0, inside or not.
float release_test() {
    float code = 0;
    if (stylus.released != 1) return code;
    for (float i = 0; i < kWidgetCount; ++i) {
        Widget& w = widgets(i);
        if (w.state == 1 && w.active == 1) {
            if (stylus_in_box(w.x, w.y, w.w, w.h, 0) == 1) code = i + 1;
            w.state = 0;
        }
    }
    return code;
}

// The drawing list, back to front; every frame paints everything afresh.
void paint_main_screen() {
    draw_gradient_window(0, 0, 165, 200, 0, make_string_from_text("Color to Ohm"), kPanelFill, kTitleBar1, kTitleBar2);
    draw_gradient_window(165, 0, 320, 200, 0, make_string_from_text("Ohm to Color"), kPanelFill, kTitleBar1,
                         kTitleBar2);
    // Sunken bar running past the screen's lower and right edges.
    draw_3d_box(0, 202, 320, 241, kBarLight, kBarDark, kPanelFill);
    paint_button(kQuitButton, kQuitColour);
    paint_button(kInfoButton, kInfoColour);

    for (const TextLine& line : kInstructions) paint_text(line.text, line.x, line.y, kTextColour);

    draw_3d_box(189, 58, 294, 93, kValueFrameLight, kValueFrameDark, kPanelFill);
    draw_text_box(value_text, 200, 64, 11, kValueBoxFill);
    draw_image(kOhmSlot, 278, 64);

    PlatformString tolerance = tolerance_text(band_indices(3));
    PlatformString line = join_string_text(join_text_string("Tollerance ", tolerance), "%");
    draw_text(centre_text(line, 16), 190, 81, 6, 8, 0, 0, 0, 0, kTextColour);

    paint_button(kClearAllButton, kClearAllColour);
    draw_image(kResistorSlot, 8, 61);
    for (int i = kFirstSwatch; i <= kLastSwatch; ++i) paint_button(i, kSwatches[i - kFirstSwatch].painted);

    paint_text("1st Band", 6, 37, kFirstBandLabelColour);
    paint_text("2nd Band", 15, 21, kTextColour);
    paint_text("Multiplier", 90, 21, kTextColour);
    paint_text("Tolerance", 105, 36, kTextColour);
    for (const LeaderLine& l : kLeaderLines) draw_patterned_line(l.x1, l.y1, l.x2, l.y2, 1, kTextColour);

    for (int band = 0; band < 4; ++band) {
        if (selected_band == static_cast<float>(band)) {
            const Vertex* a = kBandShapes[band].arrow;
            fill_triangle(a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, kArrowColour);
            break;
        }
    }

    for (int band = 0; band < 4; ++band) {
        const BandShape& shape = kBandShapes[band];
        float colour = std::trunc(band_colours(static_cast<float>(band)));
        begin_polygon(0);
        for (int v = 0; v < shape.vertex_count; ++v)
            add_polygon_vertex(shape.outline[v].x, shape.outline[v].y, 0, 0, colour);
        finish_polygon();
    }
}

float run_resistor_calculator() {
    set_up_screen();
    for (;;) {
        poll_stylus();
        paint_main_screen();
        save_screen_backdrop();
        show_frame();
        press_test();
        const float code = release_test();  // index + 1 of the widget released this frame

        if (code == kCodeQuit) {
            return 0;
        } else if (code == kCodeInfo) {
            show_information_box();
        } else if (code == kCodeClearAll) {
            reset_bands();
            value_text = make_string_from_text("");
        } else if (code >= kCodeFirstSwatch && code <= kCodeLastSwatch) {
            give_band_swatch_colour(code);
        } else if (code == kCodeValueBox) {
            enter_value_text();
        } else if (code >= kCodeFirstBand && code <= kCodeLastBand) {
            selected_band = code - kCodeFirstBand;
            apply_swatch_enabling(selected_band);
        }
    }
}
