// Running out of memory, by injected allocation failure: this binary's
// operator new refuses every request of at least a set size while a test
// arms it, as it would with the address space used up. A picture that cannot
// be decoded for lack of memory is left out and the program runs on; any
// other allocation that fails ends the program with error 7 and one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app.h"
#include "support.h"

namespace {

// 0: every request is served.
std::size_t g_refuse_from = 0;

// Arms the refusal for its lifetime.
struct RefuseAllocations {
    explicit RefuseAllocations(std::size_t bytes) { g_refuse_from = bytes; }
    ~RefuseAllocations() { g_refuse_from = 0; }
    void lift() { g_refuse_from = 0; }
};

}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see
// that operator new and operator delete here are one pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_refuse_from != 0 && n >= g_refuse_from) throw std::bad_alloc();
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
// Every form that the plain delete may free comes from here too (GoogleTest
// allocates with the nothrow form on some releases).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return ::operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int kHugeSide = 4096;
constexpr int kResistorSlot = 1000;
constexpr int kOhmSlot = 1001;

Bytes real_font() {
    std::ifstream in(fs::path(executable_directory()) / "Vexlo.vxq", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A side x side PNG of one colour: small on disk, large once decoded.
Bytes plain_png(int side) {
    return encode_png(side, side, Bytes(static_cast<size_t>(side) * side * 3, 0x80), false);
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvel_oom_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        set_media_packs("", "");
        set_file_base_directory("");
        clear_all_image_slots();
        fs::remove_all(dir_);
    }

    // Runs the calculator's set-up from the folder (ending at its first
    // frames when it gets that far) with allocations of `refuse_from` bytes
    // or more refused, then the program entry's end. Returns the status.
    int run_program(std::size_t refuse_from, std::string& printed) {
        reset_platform_for_test();
        set_file_base_directory(dir_.string());
        store_runtime_settings();
        headless_quit(1);
        int status = -1;
        RefuseAllocations refuse(refuse_from);
        try {
            run_resistor_calculator();
        } catch (...) {
            refuse.lift();
            ::testing::internal::CaptureStderr();
            status = finish_process_after_exception();
            printed = ::testing::internal::GetCapturedStderr();
        }
        return status;
    }

    fs::path dir_;
};

TEST_F(OutOfMemory, PicturesTooLargeForTheMemoryLeftAreLeftOut) {
    // A small pack: two 4096 x 4096 pictures of one colour.
    const Bytes huge = plain_png(kHugeSide);
    write_pack((dir_ / "Zelkonat.sbx").string(), {{"Vexlo.vxq", real_font()},
                                                   {"grafica/ZK_resistore.png", huge},
                                                   {"grafica/Omega.png", huge}});
    ASSERT_LT(fs::file_size(dir_ / "Zelkonat.sbx"), 1u << 20);

    const struct {
        const char* what;
        std::size_t refuse_from;
        bool pictures_loaded;
    } rows[] = {
        {"memory enough", 0, true},
        {"no 8 MiB block to be had", 8u << 20, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string printed;
        EXPECT_EQ(run_program(row.refuse_from, printed), 0);  // started and ended normally
        EXPECT_EQ(printed, "");
        for (int slot : {kResistorSlot, kOhmSlot}) {
            int w = 0, h = 0;
            EXPECT_EQ(image_slot_info(slot, w, h), row.pictures_loaded) << slot;
            if (row.pictures_loaded) {
                EXPECT_EQ(w, kHugeSide);
                EXPECT_EQ(h, kHugeSide);
            }
        }
        clear_all_image_slots();
    }
}

TEST_F(OutOfMemory, AnyOtherAllocationEndsWithErrorSeven) {
    // The font entry is 2 MiB (the font, then zeros): unpacking it needs a
    // buffer the refusal will not give.
    Bytes font = real_font();
    font.resize(2u << 20, 0);
    write_pack((dir_ / "Zelkonat.sbx").string(), {{"Vexlo.vxq", font}});
    std::string printed;
    EXPECT_EQ(run_program(1u << 20, printed), 7);
    EXPECT_EQ(printed, "quorvel: error 7: out of memory\n");
    // With the memory there, the same pack starts the program.
    printed.clear();
    EXPECT_EQ(run_program(0, printed), 0);
    EXPECT_EQ(printed, "");
}

}  // namespace
