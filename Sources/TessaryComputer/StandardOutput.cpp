#include "TessaryComputer/StandardOutput.h"

#include "Core/Support/WriteAll.h"

namespace velkin {

StandardOutput::StandardOutput(int descriptor) : m_descriptor(descriptor) { }

bool StandardOutput::write(const QByteArray& line)
{
    return writeAll(m_descriptor, line + '\n');
}

} // namespace velkin
