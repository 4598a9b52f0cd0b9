#include "Audio/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

namespace velkin::MediaBackend {

void select()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
}

} // namespace velkin::MediaBackend
