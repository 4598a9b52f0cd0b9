#include "Audio/MediaBackend.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>

extern "C" {
#include <libavutil/log.h>
}

namespace velkin::MediaBackend {

void select()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
    // FFmpeg warns about the priming samples it skips at the start of every
    // MP3 clip ("Could not update timestamps for skipped samples"), some
    // thirty lines per spoken reply; its errors still show.
    av_log_set_level(AV_LOG_ERROR);
    // Qt 6.4's FFmpeg back end announces its codec listing through the
    // uncategorised debug channel, which nothing of this application uses.
    // QT_LOGGING_RULES still turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

} // namespace velkin::MediaBackend
