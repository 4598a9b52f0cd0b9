/*
 * Turns a companion mode or a dictation state into the pill's words, colours, icon and extra
 * width, and works out how wide the pill is on a given screen. The choice is made by visiting the
 * variant with one lambda for each alternative. Looks that several states share come from two
 * helpers, so thinking, drawing and writing differ only in label and width.
 */
#include "Core/Notch/NotchPillStyle.h"

#include "Core/Support/Overloaded.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin {

namespace {

// With "Using " and the three dots around it, an acting label has at most 27 characters.
constexpr qsizetype actingNameCharacters = 18;

NotchPillStyle listening()
{
    return { QStringLiteral("Listening"), QStringLiteral("#085B63"), QStringLiteral("#6DDEED"),
        NotchPillStyle::Icon::Ticks, 0 };
}

NotchPillStyle thinkingLook(QString label, double extraWidth)
{
    return { std::move(label), QStringLiteral("#5E0B69"), QStringLiteral("#B54CA7"), NotchPillStyle::Icon::Dots,
        extraWidth };
}

} // namespace

std::optional<NotchPillStyle> NotchPillStyle::style(const BuddyMode& mode)
{
    // Each lambda spells out its return type because a visit needs the same type from all of them,
    // while `nullopt` and a style would be deduced as different ones.
    return std::visit(
        Overloaded {
            [](const BuddyMode::FollowingCursor&) -> std::optional<NotchPillStyle> { return std::nullopt; },
            [](const BuddyMode::Listening&) -> std::optional<NotchPillStyle> { return listening(); },
            [](const BuddyMode::Thinking&) -> std::optional<NotchPillStyle> {
                return thinkingLook(QStringLiteral("Thinking"), 0);
            },
            [](const BuddyMode::Drawing&) -> std::optional<NotchPillStyle> {
                return thinkingLook(QStringLiteral("Drawing on your screen..."), NotchPillStyle::drawingExtraWidth);
            },
            [](const BuddyMode::Speaking&) -> std::optional<NotchPillStyle> {
                return NotchPillStyle { QStringLiteral("Speaking"), QStringLiteral("#5D2B0D"),
                    QStringLiteral("#FFA352"), Icon::Waveform, 0 };
            },
            [](const BuddyMode::Acting& acting) -> std::optional<NotchPillStyle> {
                return NotchPillStyle::acting(acting.app);
            },
        },
        mode.value);
}

// Unlike a companion mode, a dictation state always has a pill, so the result is not optional.
NotchPillStyle NotchPillStyle::style(const DictationPill& pill)
{
    return std::visit(
        Overloaded {
            [](const DictationPill::Dictating&) {
                return NotchPillStyle { QStringLiteral("Dictating"), QStringLiteral("#085B63"),
                    QStringLiteral("#6DDEED"), Icon::Ticks, 0 };
            },
            [](const DictationPill::Writing&) { return thinkingLook(QStringLiteral("Writing…"), 0); },
            [](const DictationPill::Note& note) {
                // The text is not cut and adds no extra width. Having no icon makes the pill
                // still, so it can settle.
                return NotchPillStyle { note.text, QStringLiteral("#3A3A3A"), QStringLiteral("#FFFFFF"), Icon::None,
                    0 };
            },
        },
        pill.shows);
}

NotchPillStyle NotchPillStyle::acting(const QString& app)
{
    return { QStringLiteral("Using ") + Text::prefixCharacters(app, actingNameCharacters) + QStringLiteral("..."),
        QStringLiteral("#0A3A2A"), QStringLiteral("#4FD1A5"), Icon::Dots, NotchPillStyle::drawingExtraWidth };
}

NotchPillStyle NotchPillStyle::alwaysOn()
{
    // Still while it waits; once speech is heard, `alwaysOnHearing` brings the ticks, and a pill
    // with an icon does not settle.
    return { QStringLiteral("Always on"), QStringLiteral("#0A3A2A"), QStringLiteral("#4FD1A5"), Icon::None, 0 };
}

NotchPillStyle NotchPillStyle::alwaysOnHearing()
{
    return listening();
}

double NotchPillStyle::width(std::optional<double> hardwareNotchWidth)
{
    // A housing 200 wide gives 392. One of 148 or less stays at 340, so a narrow housing never
    // makes the pill smaller than the standard one.
    return hardwareNotchWidth ? std::max(*hardwareNotchWidth + notchWings, standardWidth) : standardWidth;
}

double NotchPillStyle::maximumWidth(std::optional<double> hardwareNotchWidth)
{
    // Gives 360 without a housing. The 20 added here equal `NotchPillCurve::frameSpare`, which is
    // taken off again for a standard label; the two have to change together.
    return width(hardwareNotchWidth) + drawingExtraWidth;
}

} // namespace velkin
