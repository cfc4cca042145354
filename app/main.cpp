// The process entry: collect the command line and run the program. Every end
// of the program, the normal one included, arrives here as an exception.
#include "app.h"

int main(int argc, char** argv) {
    try {
        const PlatformString line = build_command_line(argc, argv);
        start_program(0, 0, line, 0);
    } catch (...) {
        // The program's own end, and anything else that escaped it (running
        // out of memory, say), ends through the platform with one line and a
        // status, never an abort.
        return finish_process_after_exception();
    }
}
