// Start-up settings, the command line and the system property query.
#include "platform.h"

RuntimeSettings& runtime_settings() {
    static RuntimeSettings settings;
    return settings;
}

PlatformString& command_line_string() {
    static PlatformString line;
    return line;
}

// The program supplies the real stamp; binaries without the program (tests,
// fuzzers) get this one.
__attribute__((weak)) PlatformString build_stamp_text() { return PlatformString("NO_DATA"); }

PlatformString query_system_property(const PlatformString& key) {
    PlatformString upper = make_upper_case(key);
    if (upper.bytes.empty()) return PlatformString(runtime_settings().system_name);
    if (upper.bytes == "COMPILED") return build_stamp_text();
    return PlatformString("NO_DATA");
}
