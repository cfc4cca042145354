// Quorvel: the resistor colour-code calculator.
//
//   globals.cpp ........ every global of the program, toolkit's included
//   program.cpp ........ start_program, build stamp, runtime settings
//   main.cpp ........... the process entry (only in the executable)
//   colour_model.cpp ... colour table, tolerance, bands <-> value text
//   main_screen.cpp .... set-up, frame loop, drawing list, actions
//   dialogs.cpp ........ value entry and the information box
#pragma once

#include "toolkit.h"

// ---- globals ---------------------------------------------------------------
extern RecordArray<Widget> widgets;   // the main screen's 30 widgets
extern PlatformString value_text;     // the resistance shown in the value box
extern float selected_band;           // 0..3: the band the next swatch changes
extern NumberArray band_colours;      // 4 packed colours
extern NumberArray band_indices;      // 4 colour indices
extern TextArray info_lines;
extern TextArray info_buttons;

// ---- entry and start-up ------------------------------------------------------
// Writes the settings, starts the runtime as "Zelkonat", runs the calculator
// and ends through end_program (so it never returns).
[[noreturn]] void start_program(float pass1, float pass2, const PlatformString& command_line, float pass3);
void store_runtime_settings();
// Appends each argument and one blank to the platform's command-line string;
// returns the whole string.
PlatformString build_command_line(int argc, char** argv);
float app_always_zero();

// ---- colour model ------------------------------------------------------------
float band_colour_rgb(float index);
PlatformString tolerance_text(float index);
void reset_bands();
void value_text_to_bands(PlatformString value);
void bands_to_value_text();

// ---- main screen and dialogs ---------------------------------------------------
float run_resistor_calculator();
void paint_main_screen();  // one frame's drawing list (the frame loop and the bench call it)
// The frame loop's hit tests of `widgets` against this frame's stylus edges;
// release_test gives the dispatch code (index + 1, or 0).
void press_test();
float release_test();
void enter_value_text();
void show_information_box();
