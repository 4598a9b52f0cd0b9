#include "TestSupport/X11TestProgram.h"

// The X11 adapters listen on the application's own X connection, so the
// application object of this program is connected to a private X server
// that lives as long as the program.
int main(int argc, char** argv)
{
    return velkin::X11TestProgram::run(argc, argv, QSize(1920, 1080));
}
