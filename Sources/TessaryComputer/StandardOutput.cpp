/*
 * Adds the line feed first, so that reply and terminator reach writeAll as one buffer.
 */
#include "TessaryComputer/StandardOutput.h"

#include "Core/Support/WriteAll.h"

namespace velkin {

StandardOutput::StandardOutput(int descriptor) : m_descriptor(descriptor) { }

bool StandardOutput::write(QByteArray line)
{
    line.append('\n');
    return writeAll(m_descriptor, line);
}

} // namespace velkin
