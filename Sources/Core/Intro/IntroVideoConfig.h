#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Intro/IntroCue.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// The intro video of the welcome tour as the server describes it: where the
// video is and its timed cues, ascending by time (equal times keep their
// document order). Web addresses are kept as the text the server wrote,
// letter case included: a URL object lower-cases the scheme and host.
class IntroVideoConfig {
public:
    IntroVideoConfig(QString videoURL, QList<IntroCue> cues, int droppedCues);

    const QString& videoURL() const { return m_videoURL; }
    const QList<IntroCue>& cues() const { return m_cues; }
    // How many elements of the document's cue list were not usable cues.
    int droppedCues() const { return m_droppedCues; }

    bool operator==(const IntroVideoConfig&) const = default;

    // Never throws: a document that is not a JSON object or has no usable
    // "videoURL" gives nothing; an unusable cue is left out and counted.
    static std::optional<IntroVideoConfig> decode(QByteArrayView data);

    // A string of at most 2048 characters that parses as an http or https
    // address with a host, as written; anything else (or no value) gives
    // nothing.
    static std::optional<QString> webURL(const JSONValue* value);

    // Ascending by time; a stable sort, so equal times keep their order.
    static QList<IntroCue> sorted(QList<IntroCue> cues);

private:
    QString m_videoURL;
    QList<IntroCue> m_cues;
    int m_droppedCues;
};

} // namespace velkin
