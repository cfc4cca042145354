// Start-up glue: the command line, the platform's settings, the run and the
// end, and the build stamp the platform asks for.
#include "app.h"

PlatformString build_command_line(int argc, char** argv) {
    PlatformString& line = command_line_string();
    for (int i = 0; i < argc; ++i) {
        append_text_to_string(line, argv[i]);
        append_text_to_string(line, " ");
    }
    return copy_string(line);
}

void store_runtime_settings() {
    RuntimeSettings& settings = runtime_settings();
    settings.screen_width = 320;
    settings.screen_height = 240;
    settings.frames_per_second = 60;
    settings.input_grab = 1;
    settings.full_screen = 1;
    settings.display_option = 0;
    settings.end_report = 0;
}

void start_program(float pass1, float pass2, const PlatformString& command_line, float pass3) {
    // Copied first: the caller may hand us the command-line string itself.
    const PlatformString text = copy_string(command_line);
    assign_string_text(command_line_string(), text.c_str());
    store_runtime_settings();
    start_runtime(pass1, pass2, command_line_string(), pass3, "Zelkonat");
    ErrorRegisters& errors = error_registers();
    errors.error_line = 0;
    errors.current_line = 0;
    errors.last_error_code = 0;
    run_resistor_calculator();
    end_program();
}

// Fixed when this file is compiled: "Mmm dd yyyy-hh:mm:ss".
PlatformString build_stamp_text() { return join_string_text(join_string_text(__DATE__, "-"), __TIME__); }

float app_always_zero() { return 0; }
