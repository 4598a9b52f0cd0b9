#pragma once

namespace velkin {

class PagePrinting;
class Sleeper;

// The one function the printer's module gives the application: a new
// `HTMLPrinter` that times its pages with `sleeper`, which the caller owns
// and keeps beyond it.
namespace HTMLPrinterEntry {

using Make = PagePrinting* (*)(Sleeper& sleeper);
inline constexpr char makeSymbol[] = "velkinMakeHTMLPrinter";

} // namespace HTMLPrinterEntry

} // namespace velkin
