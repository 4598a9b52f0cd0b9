#include "Core/Intro/AttributionSource.h"

#include "Core/Support/EnumText.h"

namespace velkin::AttributionSources {

namespace {

using Source = AttributionSource;

constexpr EnumText<Source, count> rawValues({ {
    { Source::InstagramAd, u"instagram-ad" },
    { Source::Instagram, u"instagram" },
    { Source::YoutubeAd, u"youtube-ad" },
    { Source::Youtube, u"youtube" },
    { Source::Tiktok, u"tiktok" },
    { Source::XTwitter, u"x-twitter" },
    { Source::Linkedin, u"linkedin" },
    { Source::Reddit, u"reddit" },
    { Source::Chatgpt, u"chatgpt" },
    { Source::Claude, u"claude" },
    { Source::Google, u"google" },
    { Source::Friend, u"friend" },
    { Source::Other, u"other" },
} });

constexpr EnumText<Source, count> labels({ {
    { Source::InstagramAd, u"Instagram Ad" },
    { Source::Instagram, u"Instagram" },
    { Source::YoutubeAd, u"YouTube Ad" },
    { Source::Youtube, u"YouTube" },
    { Source::Tiktok, u"TikTok" },
    { Source::XTwitter, u"X/Twitter" },
    { Source::Linkedin, u"LinkedIn" },
    { Source::Reddit, u"Reddit" },
    { Source::Chatgpt, u"ChatGPT" },
    { Source::Claude, u"Claude" },
    { Source::Google, u"Google" },
    { Source::Friend, u"A friend" },
    { Source::Other, u"Other" },
} });

} // namespace

std::array<AttributionSource, count> allCases() { return rawValues.allCases(); }

QString toRawValue(AttributionSource source) { return rawValues.toString(source); }

std::optional<AttributionSource> fromRawValue(QStringView text) { return rawValues.fromString(text); }

QString label(AttributionSource source) { return labels.toString(source); }

const QList<QList<AttributionSource>>& rows()
{
    static const QList<QList<Source>> chipRows {
        { Source::InstagramAd, Source::Instagram, Source::YoutubeAd },
        { Source::Youtube, Source::Tiktok, Source::XTwitter },
        { Source::Linkedin, Source::Reddit, Source::Chatgpt },
        { Source::Claude, Source::Google, Source::Friend },
        { Source::Other },
    };
    return chipRows;
}

} // namespace velkin::AttributionSources
