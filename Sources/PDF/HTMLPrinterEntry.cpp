#include "PDF/HTMLPrinterEntry.h"

#include "PDF/HTMLPrinter.h"

// The web engine's own start, which it otherwise runs as the application
// object is made: it shares an OpenGL context for its pages, and without one
// it fails at its first page (Qt 6.4). Exported by the engine's library for
// its Qt Quick module, which calls it the same way when it is loaded late.
namespace QtWebEngineCore {
void initialize();
}

extern "C" __attribute__((visibility("default"))) velkin::PagePrinting* velkinMakeHTMLPrinter(velkin::Sleeper& sleeper)
{
    QtWebEngineCore::initialize();
    return new velkin::HTMLPrinter({ sleeper }, {});
}
