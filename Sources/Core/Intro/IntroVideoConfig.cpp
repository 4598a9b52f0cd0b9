/*
 * Decodes the server's description of the intro video into an address and a time-sorted cue list.
 * decode gives up only on the document itself or its video address; each cue goes through readCue,
 * which checks the time and hands the kind to cueKind, and a cue that either of them refuses just
 * raises the dropped count. webURL holds the one address rule, shared by the video and the open
 * cues.
 */
#include "Core/Intro/IntroVideoConfig.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"

#include <algorithm>
#include <cmath>

#include <QUrl>

namespace velkin {

namespace {

// An unknown kind gives nothing, as does a known kind with bad fields, so both end up in the
// dropped count.
std::optional<IntroCueKind> cueKind(const QString& kind, const JSONValue& cue)
{
    if (kind == u"point")
        return IntroCueKind { IntroCueKind::Point {} };
    if (kind == u"open") {
        if (std::optional<QString> url = IntroVideoConfig::webURL(cue.member(u"url")))
            return IntroCueKind { IntroCueKind::Open { *url } };
        return std::nullopt;
    }
    if (kind == u"spawn") {
        if (std::optional<IntroSpawn> spawn = IntroSpawn::decode(cue))
            return IntroCueKind { IntroCueKind::Spawn { *spawn } };
        return std::nullopt;
    }
    return std::nullopt;
}

// An element that is not an object has no members and is rejected.
std::optional<IntroCue> readCue(const JSONValue& cue)
{
    const JSONValue* atValue = cue.member(u"at");
    const std::optional<double> at = atValue ? atValue->number() : std::nullopt;
    // A NaN time would break the ordering that the sort in the constructor relies on.
    if (!at || !std::isfinite(*at) || *at < 0)
        return std::nullopt;
    const JSONValue* kindValue = cue.member(u"kind");
    const std::optional<QString> kind = kindValue ? kindValue->string() : std::nullopt;
    if (!kind)
        return std::nullopt;
    std::optional<IntroCueKind> read = cueKind(*kind, cue);
    if (!read)
        return std::nullopt;
    return IntroCue { *at, std::move(*read) };
}

} // namespace

IntroVideoConfig::IntroVideoConfig(QString videoURL, QList<IntroCue> cues, int droppedCues)
    : m_videoURL(std::move(videoURL))
    , m_cues(sorted(std::move(cues)))
    , m_droppedCues(droppedCues)
{
}

QList<IntroCue> IntroVideoConfig::sorted(QList<IntroCue> cues)
{
    std::stable_sort(cues.begin(), cues.end(), [](const IntroCue& a, const IntroCue& b) { return a.at < b.at; });
    return cues;
}

std::optional<QString> IntroVideoConfig::webURL(const JSONValue* value)
{
    const std::optional<QString> raw = value ? value->string() : std::nullopt;
    // Measured before parsing, so an overlong text never reaches QUrl.
    if (!raw || Text::characterCount(*raw) > 2048)
        return std::nullopt;
    // Strict mode refuses a malformed address, where the default mode would try to correct it.
    const QUrl url(*raw, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return raw;
}

std::optional<IntroVideoConfig> IntroVideoConfig::decode(QByteArrayView data)
{
    JSONValue document;
    try {
        document = JSONText::read(data);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    if (!document.object())
        return std::nullopt;
    std::optional<QString> videoURL = webURL(document.member(u"videoURL"));
    if (!videoURL)
        return std::nullopt;

    // Cues that are missing, or not a list, are simply no cues.
    static const JSONValue::Array noCues;
    const JSONValue* cuesValue = document.member(u"cues");
    // Binding a reference avoids copying the list, which is why the empty case needs a named
    // object that outlives this expression.
    const JSONValue::Array& elements = cuesValue && cuesValue->array() ? *cuesValue->array() : noCues;
    QList<IntroCue> cues;
    int dropped = 0;
    for (const JSONValue& element : elements) {
        std::optional<IntroCue> read = readCue(element);
        if (read)
            cues.append(std::move(*read));
        else
            ++dropped;
    }
    return IntroVideoConfig(std::move(*videoURL), std::move(cues), dropped);
}

} // namespace velkin
