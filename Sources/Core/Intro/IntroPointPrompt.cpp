#include "Core/Intro/IntroPointPrompt.h"

#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Coordinates/CoordinateMapper.h"

namespace velkin::IntroPointPrompt {

QString system()
{
    return QStringLiteral(
        "You are Velkin, a playful on-screen buddy. Look at the screenshot and pick ONE eye-catching thing on the "
        "user's screen (a logo, an image, a headline). Reply with only a short, lowercase, playful quip of at most 6 "
        "words about it, followed by [POINT:x,y:quip]. The x and y are pixel coordinates in the screenshot; append "
        ":screenN if the thing is on screen N. No other text.");
}

QString userLine() { return QStringLiteral("point at something on my screen"); }

std::optional<Target> target(const QString& reply, const QList<DisplayCapture>& captures)
{
    if (captures.isEmpty())
        return std::nullopt;
    for (const ResponseTag& tag : ResponseTagParser::parse(reply).tags) {
        const auto* point = std::get_if<ResponseTag::Point>(&tag.value);
        if (!point || !point->label || point->label->isEmpty())
            continue;
        const std::optional<DisplayCapture> capture = CoordinateMapper::targetCapture(point->screenIndex, captures);
        return Target {
            .point = CoordinateMapper::globalPoint(point->x, point->y, *capture),
            .displayID = capture->displayID,
            .quip = point->label->toLower(),
        };
    }
    return std::nullopt;
}

} // namespace velkin::IntroPointPrompt
