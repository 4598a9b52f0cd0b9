#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velkin {

// The answers of the intro's survey of how the user found the product. The
// raw value is what the server receives.
enum class AttributionSource {
    InstagramAd,
    Instagram,
    YoutubeAd,
    Youtube,
    Tiktok,
    XTwitter,
    Linkedin,
    Reddit,
    Chatgpt,
    Claude,
    Google,
    Friend,
    Other,
};

namespace AttributionSources {

inline constexpr std::size_t count = 13;

// Every answer, in declared order.
std::array<AttributionSource, count> allCases();

// "instagram-ad", "x-twitter", "friend", ...
QString toRawValue(AttributionSource source);
// Exact raw values only.
std::optional<AttributionSource> fromRawValue(QStringView text);

// The chip's text: "Instagram Ad", "X/Twitter", "A friend", ...
QString label(AttributionSource source);

// The chip rows of the survey step: four rows of three, then "other" alone.
const QList<QList<AttributionSource>>& rows();

} // namespace AttributionSources

} // namespace velkin
