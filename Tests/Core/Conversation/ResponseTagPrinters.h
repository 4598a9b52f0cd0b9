#pragma once

// Readable failure messages for reply tags and stream items, and short
// builders for expected values.

#include "Core/Conversation/ResponseStream.h"
#include "Core/Conversation/ResponseTag.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <type_traits>
#include <variant>

namespace velkin {

inline QString optionalText(const std::optional<QString>& text)
{
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("-");
}

inline QString optionalNumber(const std::optional<int>& number)
{
    return number ? QString::number(*number) : QStringLiteral("-");
}

inline QString describe(const DrawShape& shape)
{
    return std::visit(
        [](const auto& s) -> QString {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, DrawShape::Circle>)
                return QStringLiteral("circle %1,%2,%3,%4").arg(s.x).arg(s.y).arg(s.w).arg(s.h);
            else if constexpr (std::is_same_v<S, DrawShape::Box>)
                return QStringLiteral("box %1,%2,%3,%4").arg(s.x).arg(s.y).arg(s.w).arg(s.h);
            else if constexpr (std::is_same_v<S, DrawShape::Arrow>)
                return QStringLiteral("arrow %1,%2,%3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
            else
                return QStringLiteral("underline %1,%2,%3").arg(s.x).arg(s.y).arg(s.w);
        },
        shape.value);
}

inline QString describe(const ResponseTag::Draw& draw)
{
    return QStringLiteral("draw(%1 %2 %3)").arg(describe(draw.shape), optionalText(draw.label), optionalNumber(draw.screenIndex));
}

inline QString describe(const ResponseTag& tag)
{
    return std::visit(
        [](const auto& t) -> QString {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, ResponseTag::Point>) {
                return QStringLiteral("point(%1,%2 %3 %4)").arg(t.x).arg(t.y).arg(optionalText(t.label), optionalNumber(t.screenIndex));
            } else if constexpr (std::is_same_v<T, ResponseTag::Draw>) {
                return describe(t);
            } else if constexpr (std::is_same_v<T, ResponseTag::Step>) {
                const auto* known = std::get_if<StepTarget::Known>(&t.target.value);
                const QString target = known ? QStringLiteral("%1,%2").arg(known->x).arg(known->y) : QStringLiteral("?");
                return QStringLiteral("step(%1 %2 %3 \"%4\" %5)")
                    .arg(QString::number(t.number), target, optionalText(t.label), t.instruction, optionalNumber(t.screenIndex));
            } else if constexpr (std::is_same_v<T, ResponseTag::Verify>) {
                return QStringLiteral("verify(%1)").arg(t.done ? QStringLiteral("done") : QStringLiteral("not done"));
            } else if constexpr (std::is_same_v<T, ResponseTag::Wozzle>) {
                const auto* named = std::get_if<WozzleTarget::Named>(&t.target.value);
                return named ? QStringLiteral("wozzle(named \"%1\")").arg(named->name) : QStringLiteral("wozzle(new)");
            } else if constexpr (std::is_same_v<T, ResponseTag::Wozzles>) {
                return QStringLiteral("wozzles(%1)").arg(t.jobs.join(u'|'));
            } else if constexpr (std::is_same_v<T, ResponseTag::Act>) {
                return QStringLiteral("act(\"%1\")").arg(t.goal);
            } else if constexpr (std::is_same_v<T, ResponseTag::Apps>) {
                return QStringLiteral("apps(\"%1\")").arg(t.goal);
            } else if constexpr (std::is_same_v<T, ResponseTag::Approve>) {
                return QStringLiteral("approve(%1)").arg(int(t.answer));
            } else if constexpr (std::is_same_v<T, ResponseTag::Suggestion>) {
                return QStringLiteral("suggestion(%1)").arg(int(t.answer));
            } else if constexpr (std::is_same_v<T, ResponseTag::Remember>) {
                return QStringLiteral("remember(%1 \"%2\")").arg(toString(t.line.file), t.line.line);
            } else if constexpr (std::is_same_v<T, ResponseTag::Setting>) {
                return QStringLiteral("setting(%1)").arg(SettingIDs::toRawValue(t.id));
            } else if constexpr (std::is_same_v<T, ResponseTag::Spotify>) {
                const auto* play = std::get_if<SpotifyRequest::Play>(&t.request.value);
                if (play)
                    return QStringLiteral("spotify(%1 \"%2\")").arg(toString(play->kind), play->query);
                return QStringLiteral("spotify(%1)").arg(toString(std::get<SpotifyRequest::Control>(t.request.value).control));
            } else if constexpr (std::is_same_v<T, ResponseTag::Read>) {
                return QStringLiteral("read(\"%1\")").arg(t.goal);
            } else if constexpr (std::is_same_v<T, ResponseTag::VerifyManual>) {
                return QStringLiteral("verifyManual");
            } else {
                return QStringLiteral("walkthroughContinues");
            }
        },
        tag.value);
}

inline QString describe(const ResponseItem& item)
{
    if (const auto* sentence = std::get_if<ResponseItem::Sentence>(&item.value))
        return QStringLiteral("\"%1\"").arg(sentence->text);
    return describe(std::get<ResponseItem::Draw>(item.value).tag);
}

inline void PrintTo(const ResponseTag& tag, std::ostream* out)
{
    *out << describe(tag).toStdString();
}

inline void PrintTo(const ResponseItem& item, std::ostream* out)
{
    *out << describe(item).toStdString();
}

inline void PrintTo(const ResponseParseResult& result, std::ostream* out)
{
    *out << '"' << result.spokenText.toStdString() << "\" [";
    for (const ResponseTag& tag : result.tags)
        *out << ' ' << describe(tag).toStdString();
    *out << " ]";
}

namespace TagMaker {

inline ResponseTag::Draw drawing(DrawShape shape, std::optional<QString> label = {}, std::optional<int> screen = {})
{
    return { shape, label, screen };
}

inline ResponseTag::Draw circle(int x, int y, int w, int h, std::optional<QString> label = {})
{
    return drawing(DrawShape { DrawShape::Circle { x, y, w, h } }, label);
}

inline ResponseItem sentence(QStringView text)
{
    return { ResponseItem::Sentence { text.toString() } };
}

inline ResponseItem drawItem(const ResponseTag::Draw& draw)
{
    return { ResponseItem::Draw { draw } };
}

} // namespace TagMaker

} // namespace velkin
