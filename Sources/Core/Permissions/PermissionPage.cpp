/*
 * Builds the pages and converts them to and from the text under which a stage is saved. One table
 * per enum serves both directions, so what stage() writes, fromStage() can read back. Changing a
 * name in a table makes stages saved under the old name unreadable.
 */
#include "Core/Permissions/PermissionPage.h"

#include <array>
#include <utility>

namespace velkin {

namespace {

// Searches the rows in order. A value without a row gives an empty string, and a stage built from
// it is then refused by fromStage(), because the dropped piece leaves the count short.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value)
{
    for (const auto& [candidate, name] : names) {
        if (candidate == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// The reverse search over the same table. The match is exact, and unknown text gives nullopt
// rather than some default value.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& names, const QString& text)
{
    for (const auto& [value, name] : names) {
        if (text == QLatin1StringView(name))
            return value;
    }
    return std::nullopt;
}

constexpr std::array<std::pair<PermissionKind, const char*>, 3> kindNames { {
    { PermissionKind::Accessibility, "accessibility" },
    { PermissionKind::ScreenRecording, "screenRecording" },
    { PermissionKind::Microphone, "microphone" },
} };

constexpr std::array<std::pair<StepPhase, const char*>, 4> stepNames { {
    { StepPhase::Ask, "ask" },
    { StepPhase::Waiting, "waiting" },
    { StepPhase::Open, "open" },
    { StepPhase::Granted, "granted" },
} };

constexpr std::array<std::pair<CheckPhase, const char*>, 3> checkNames { {
    { CheckPhase::Ask, "ask" },
    { CheckPhase::Checking, "checking" },
    { CheckPhase::Failed, "failed" },
} };

} // namespace

QString PermissionKinds::toString(PermissionKind kind) { return nameOf(kindNames, kind); }
std::optional<PermissionKind> PermissionKinds::fromString(const QString& text) { return valueOf(kindNames, text); }
QString StepPhases::toString(StepPhase phase) { return nameOf(stepNames, phase); }
std::optional<StepPhase> StepPhases::fromString(const QString& text) { return valueOf(stepNames, text); }
QString CheckPhases::toString(CheckPhase phase) { return nameOf(checkNames, phase); }
std::optional<CheckPhase> CheckPhases::fromString(const QString& text) { return valueOf(checkNames, text); }

PermissionPage PermissionPage::step(PermissionKind kind, StepPhase phase)
{
    PermissionPage page(Type::Step);
    page.m_kind = kind;
    page.m_phase = phase;
    return page;
}

PermissionPage PermissionPage::completeScreenAccess(CheckPhase check)
{
    PermissionPage page(Type::CompleteScreenAccess);
    page.m_check = check;
    return page;
}

// Joins the type's prefix and the table names with dots: Microphone in phase Open becomes
// "step.microphone.open". None of the names may contain a dot, since fromStage() splits there.
QString PermissionPage::stage() const
{
    switch (m_type) {
    case Type::Intro:
        return QStringLiteral("intro");
    case Type::AllSet:
        return QStringLiteral("allSet");
    case Type::Step:
        return QStringLiteral("step.%1.%2").arg(PermissionKinds::toString(m_kind), StepPhases::toString(m_phase));
    case Type::CompleteScreenAccess:
        return QStringLiteral("complete.") + CheckPhases::toString(m_check);
    }
    return {};
}

std::optional<PermissionPage> PermissionPage::fromStage(const QString& stage)
{
    // Text that is empty or only dots gives no pieces, so each test below checks the count before
    // it indexes. "step..microphone.open" still gives three pieces and is read as the microphone's
    // open step.
    const QStringList pieces = stage.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() == 1 && pieces[0] == u"intro")
        return intro();
    if (pieces.size() == 1 && pieces[0] == u"allSet")
        return allSet();
    if (pieces.size() == 3 && pieces[0] == u"step") {
        const auto kind = PermissionKinds::fromString(pieces[1]);
        const auto phase = StepPhases::fromString(pieces[2]);
        // Both names must be known. Otherwise control falls through the remaining test to the
        // nullopt at the end.
        if (kind && phase)
            return step(*kind, *phase);
    }
    if (pieces.size() == 2 && pieces[0] == u"complete") {
        if (const auto check = CheckPhases::fromString(pieces[1]))
            return completeScreenAccess(*check);
    }
    return std::nullopt;
}

} // namespace velkin
