// The process entry: collect the command line and run the program. Every end
// of the program, the normal one included, arrives here as a ProgramEnd.
#include "app.h"

int main(int argc, char** argv) {
    try {
        const PlatformString line = build_command_line(argc, argv);
        start_program(0, 0, line, 0);
    } catch (const ProgramEnd& end) {
        return finish_process(end);
    }
}
