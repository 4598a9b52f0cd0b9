/*
 * Turns a screen's name into a number by hashing its bytes, with no table to keep.
 */
#include "Core/Coordinates/DisplayIdentifier.h"

#include <QByteArray>
#include <QString>

namespace velkin::DisplayIdentifier {

quint32 fromName(QStringView name)
{
    quint32 hash = 2166136261u;
    for (const char byte : name.toUtf8()) {
        // Without the cast, a signed char above 127 would also flip the upper 24 bits.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

} // namespace velkin::DisplayIdentifier
