// Quorvel platform: our stand-in for the handheld's game runtime library.
//
// Everything above this layer (toolkit/, app/) talks to the machine only
// through these operations. Numbers are 32-bit floats as in the rest of the
// program; an operation that needs an integer truncates toward zero itself
// (saturating, so an absurd float never turns into undefined behaviour).
//
// Sections:
//   1. Strings            PlatformString and its operations
//   2. Number texts       parse / format
//   3. Arrays             NumberArray, RecordArray (bounds-checked)
//   4. Errors and end     error registers, record_error_code, end_program
//   5. Settings           start-up settings, command line, system property
//   6. Maths              trig in degrees, power, root, box overlap
//   7. Files              channels, file-name rules, media pack
//   8. Screen             back buffer, blend mode, primitives, polygons
//   9. Images             numbered image slots
//  10. Input and time     pointer, keys, typed keys, clock
//  11. Frames             start_runtime, show_frame, screen mode
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ===========================================================================
// 1. Strings
// ===========================================================================

// A byte string; it may hold zero bytes. Copies are deep, so every operation
// that "constructs its result in a destination" simply returns by value.
struct PlatformString {
    std::string bytes;

    PlatformString() = default;
    PlatformString(const char* text) : bytes(text ? text : "") {}  // NOLINT: literals read naturally
    explicit PlatformString(std::string b) : bytes(std::move(b)) {}

    const char* c_str() const { return bytes.c_str(); }
    bool operator==(const PlatformString& o) const { return bytes == o.bytes; }
};

PlatformString init_empty_string();
void destroy_string(PlatformString& s);  // leaves s empty
PlatformString copy_string(const PlatformString& s);
PlatformString make_string_from_text(const char* text);
PlatformString make_string_from_text_alt(const char* text);
void assign_string_text(PlatformString& s, const char* text);
PlatformString make_char_string(float code);  // low 8 bits of the code; length 1 even for 0
float get_string_length(const PlatformString& s);
float get_first_char_code(const PlatformString& s);  // 0..255; 0 when empty
PlatformString make_upper_case(const PlatformString& s);  // a..z only
void append_text_to_string(PlatformString& s, const char* text);
void append_text_to_string(PlatformString& s, const PlatformString& text);

// count bytes from the 0-based start; negative count: to the end; a count past
// the end is cut; empty when start < 0, start >= length or count == 0.
PlatformString extract_substring(const PlatformString& text, float start, float count);
// 0-based index of the first occurrence at or after start; -1 when none, or
// start < 0, or start > length. An empty pattern is found at start.
float find_substring(const PlatformString& text, const PlatformString& pattern, float start);

float test_string_equals_text(const PlatformString& s, const char* text);  // 1 or 0
float test_strings_equal(const PlatformString& a, const PlatformString& b);
float test_string_differs_text(const PlatformString& s, const char* text);

PlatformString join_strings(const PlatformString& a, const PlatformString& b);
PlatformString join_string_text(const PlatformString& a, const char* b);
PlatformString join_text_string(const char* a, const PlatformString& b);
PlatformString join_number_string(float a, const PlatformString& b);
PlatformString join_text_number(const char* a, float b);

// ===========================================================================
// 2. Number texts
// ===========================================================================

float parse_number_text(const PlatformString& text);   // strtod at the start, as float; 0 when none
float parse_integer_text(const PlatformString& text);  // strtol base 10
PlatformString format_number_text(float v);            // "%-#.*g" at 10, then trimmed
PlatformString format_integer_text(float v);           // "%d"
PlatformString format_fixed_decimals(float width, float decimals, float v);  // "%W.Df"

// ===========================================================================
// 3. Arrays
// ===========================================================================

// Truncates toward zero, saturating at the int range (NaN gives 0). Inline:
// every coordinate of every pixel passes through here.
inline int truncate_to_int(float v) {
    if (v != v) return 0;
    // 2^31 is exactly representable as a float; anything at or past it saturates.
    if (v >= 2147483648.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Ends the program with error 9 / error 7; used by the array template.
[[noreturn]] void fail_index_out_of_range();
[[noreturn]] void fail_no_storage();

// Largest element count any array may have; a larger sizing records error 7.
constexpr long long kMaxArrayElements = 1LL << 24;

// An array of up to four dimensions. Sizing resets every element to T{}
// (0 for numbers, the record's defaults for records). Every access is tested
// against the bounds: out of range records error 9 and ends the program.
// A negative first index counts from the end of the first dimension.
template <class T>
class PlatformArray {
public:
    // A size below 1 leaves that dimension out.
    void size_to(float s1, float s2 = 0, float s3 = 0, float s4 = 0) {
        int dims[4] = {truncate_to_int(s1), truncate_to_int(s2), truncate_to_int(s3), truncate_to_int(s4)};
        int kept[4] = {0, 0, 0, 0};
        int n = 0;
        long long total = 1;
        for (int d : dims) {
            if (d >= 1) {
                kept[n++] = d;
                total *= d;
                if (total > kMaxArrayElements) fail_no_storage();
            }
        }
        if (n == 0) total = 0;
        std::vector<T> fresh;
        try {
            fresh.resize(static_cast<size_t>(total));
        } catch (...) {
            fail_no_storage();
        }
        elements_.swap(fresh);
        rank_ = n;
        for (int i = 0; i < 4; ++i) extent_[i] = kept[i];
    }

    // One-dimensional resize that keeps the elements already there.
    void resize_keep(float count) {
        int n = truncate_to_int(count);
        if (n < 1) n = 0;
        if (n > kMaxArrayElements) fail_no_storage();
        try {
            elements_.resize(static_cast<size_t>(n));
        } catch (...) {
            fail_no_storage();
        }
        rank_ = n > 0 ? 1 : 0;
        extent_[0] = n;
        extent_[1] = extent_[2] = extent_[3] = 0;
    }

    // Releases the storage; the array is empty again.
    void release() {
        std::vector<T>().swap(elements_);
        rank_ = 0;
        extent_[0] = extent_[1] = extent_[2] = extent_[3] = 0;
    }

    T& operator()(float i) { return elements_[offset(1, i, 0, 0, 0)]; }
    T& operator()(float i, float j) { return elements_[offset(2, i, j, 0, 0)]; }
    T& operator()(float i, float j, float k) { return elements_[offset(3, i, j, k, 0)]; }
    T& operator()(float i, float j, float k, float l) { return elements_[offset(4, i, j, k, l)]; }
    const T& operator()(float i) const { return elements_[offset(1, i, 0, 0, 0)]; }
    const T& operator()(float i, float j) const { return elements_[offset(2, i, j, 0, 0)]; }
    const T& operator()(float i, float j, float k) const { return elements_[offset(3, i, j, k, 0)]; }

    int count() const { return static_cast<int>(elements_.size()); }
    int rank() const { return rank_; }
    int extent(int d) const { return (d >= 0 && d < 4) ? extent_[d] : 0; }

private:
    size_t offset(int given, float i, float j, float k, float l) const {
        if (rank_ == 0) fail_index_out_of_range();
        int idx[4] = {truncate_to_int(i), truncate_to_int(j), truncate_to_int(k), truncate_to_int(l)};
        if (idx[0] < 0) idx[0] += extent_[0];
        size_t off = 0;
        for (int d = 0; d < 4; ++d) {
            // Indices beyond the array's rank must be 0; missing ones count as 0.
            int ext = d < rank_ ? extent_[d] : 1;
            int v = d < given ? idx[d] : 0;
            if (v < 0 || v >= ext) fail_index_out_of_range();
            off = off * static_cast<size_t>(ext) + static_cast<size_t>(v);
        }
        return off;
    }

    std::vector<T> elements_;
    int rank_ = 0;
    int extent_[4] = {0, 0, 0, 0};
};

using NumberArray = PlatformArray<float>;
template <class T>
using RecordArray = PlatformArray<T>;

void create_number_array(NumberArray& a, float s1, float s2 = 0, float s3 = 0, float s4 = 0);
void create_number_array_from_list(NumberArray& a, float count, const float* numbers);

// ===========================================================================
// 4. Errors and end
// ===========================================================================

// end_program never returns: it throws this, and only the program's entry
// (or a test) catches it. code 0 is a normal end.
struct ProgramEnd {
    int code;
};

struct ErrorRegisters {
    float error_line = 0;
    float current_line = 0;
    float last_error_code = 0;
};
ErrorRegisters& error_registers();

// Records the code with a short human description of what failed (for error
// 3 it names the file), in one call so a detail can never be lost or belong
// to an older code. Without a detail the code's general description is shown.
void record_error_code(float code, const std::string& detail = "");
const std::string& last_error_detail();
[[noreturn]] void end_program();

// The program entry's side of end_program: prints the one-line report for a
// failure on standard error, runs the menu launcher if set, and returns the
// process exit status (the error code; 0 for a normal end).
int finish_process(const ProgramEnd& end);
// For the program entry's catch-all: finishes whatever escaped as an end of
// the program and returns the exit status. A ProgramEnd is finished as
// above; running out of memory anywhere records error 7 ("out of memory")
// and ends through end_program; anything else records error 1.
int finish_process_after_exception();

// ===========================================================================
// 5. Settings, command line, system property
// ===========================================================================

struct RuntimeSettings {
    float screen_width = 320;
    float screen_height = 240;
    float frames_per_second = 60;
    float input_grab = 0;
    float full_screen = 0;
    float display_option = 0;
    float end_report = 0;
    // The device's menu launcher; unset on the desktop. Run after shutdown.
    std::string menu_launcher;
    // The name the empty system-property key answers with. The device's
    // runtime is "GP2X"; tests set others to reach the toolkit's other builds.
    std::string system_name = "GP2X";
};
RuntimeSettings& runtime_settings();

PlatformString& command_line_string();

// Key upper-cased; "" gives the platform name ("GP2X"), "COMPILED" calls the
// program's build_stamp_text, anything else gives "NO_DATA".
PlatformString query_system_property(const PlatformString& key);

// Provided by the program (a weak fallback answers "NO_DATA" in test binaries
// that carry no program).
PlatformString build_stamp_text();

// ===========================================================================
// 6. Maths
// ===========================================================================

float compute_sine_degrees(float degrees);
float compute_cosine_degrees(float degrees);
float compute_power(float base, float exponent);
float compute_square_root(float x);
float compute_absolute_value(float x);
// Each box covers x..x+w-1 (x+w+1..x for a negative w, x alone for w = 0).
float test_boxes_overlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

// ===========================================================================
// 7. Files and the media pack
// ===========================================================================

// Folder that relative names are looked up in; start_runtime sets it to the
// executable's folder. Tests point it at their own fixtures.
void set_file_base_directory(const std::string& dir);
const std::string& file_base_directory();
std::string executable_directory();

void set_media_packs(const PlatformString& data_pack, const PlatformString& music_pack);
float open_file_channel(float channel, const PlatformString& path, float mode);  // 1 or 0
float read_channel_byte(float channel);  // 0..255
void close_file_channel(float channel);

// Reads a whole file by the file-name rules (plain name, then a case-blind
// match of the last part in its folder, then the media pack; a plain file
// that cannot be opened gives way to the pack's copy). Files larger than
// max_bytes are refused. Returns false when nothing was found.
bool read_file_by_rules(const std::string& name, std::vector<unsigned char>& out,
                        size_t max_bytes = 64u << 20);

// ===========================================================================
// 8. Screen: the 320x240 RGB565 back buffer
// ===========================================================================

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// PackedColour 0x00BBGGRR to RGB565, keeping the top 5/6/5 bits.
uint16_t packed_to_rgb565(uint32_t packed);

// The back buffer being built (row-major, 320x240).
uint16_t* back_buffer();

void set_blend_mode(float a);
void stroke_line(float x1, float y1, float x2, float y2, float colour);
void put_pixel(float x, float y, float colour);
void fill_rectangle(float x, float y, float w, float h, float colour);
void begin_polygon(float slot);
void add_polygon_vertex(float x, float y, float tx, float ty, float colour);
void finish_polygon();

// ===========================================================================
// 9. Images
// ===========================================================================

constexpr int kImageSlots = 65536;

void load_image_file(const PlatformString& path, float slot);
void draw_image(float slot, float x, float y);
void capture_screen_area(float slot, float x, float y, float w, float h);

// For tests and tools: an image slot's size and pixels (0 = transparent is
// kept as a separate mask). Returns false for an empty slot.
bool image_slot_info(int slot, int& width, int& height);
// One pixel of a slot's image; false when it is transparent, outside the
// image or the slot is empty.
bool image_slot_pixel(int slot, int x, int y, uint16_t& colour);
void clear_all_image_slots();
// Decodes PNG or BMP bytes into a slot as load_image_file does (the fuzzer
// feeds it directly).
void load_image_from_memory(const unsigned char* data, size_t size, float slot);

// ===========================================================================
// 10. Input and time
// ===========================================================================

void read_pointer_state(float& x, float& y, float& button1, float& button2);
float read_pointer_axis(float which);
void set_pointer_visible(float flag);
float pointer_visible();
PlatformString read_typed_key();
float is_key_down(float code);
float read_elapsed_milliseconds();
// Gives the processor away for a while; busy waits call it between readings.
// Under the test backend it only advances the virtual clock.
void sleep_milliseconds(float ms);

// ===========================================================================
// 11. Frames
// ===========================================================================

void start_runtime(float pass1, float pass2, const PlatformString& command_line, float pass3,
                   const PlatformString& short_name);
void show_frame();
void set_screen_mode(float w, float h, float fullscreen);
void query_screen_size(float& w, float& h);
// Closes the window and forgets the runtime's screen state; end_program calls it.
void shutdown_runtime();
