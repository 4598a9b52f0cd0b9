#include "TestSupport/X11TestProgram.h"

// Dictation's desktop adapters read and paste through the application's own
// X connection, so this program's application object lives on a private X
// server.
int main(int argc, char** argv)
{
    return velkin::X11TestProgram::run(argc, argv, QSize(1280, 800));
}
