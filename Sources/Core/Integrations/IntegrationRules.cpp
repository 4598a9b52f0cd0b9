#include "Core/Integrations/IntegrationRules.h"

#include <QSet>

namespace velkin::IntegrationRules {

namespace {

using Dot = IntegrationDot;
using Style = IntegrationButtonStyle;

std::optional<QString> text(QStringView line)
{
    return line.toString();
}

} // namespace

IntegrationState state(std::optional<IntegrationStatus> server, bool sheetOpen, bool abandoned, bool unavailable)
{
    if (unavailable)
        return IntegrationState::Unavailable;
    if (sheetOpen)
        return IntegrationState::Connecting;
    if (!server)
        return IntegrationState::None;
    switch (*server) {
    case IntegrationStatus::Ready:
        return IntegrationState::Ready;
    case IntegrationStatus::Connecting:
        return abandoned ? IntegrationState::None : IntegrationState::Connecting;
    case IntegrationStatus::Reconnect:
        return IntegrationState::Reconnect;
    }
    return IntegrationState::None;
}

bool isConnected(IntegrationState state)
{
    return state == IntegrationState::Ready || state == IntegrationState::Reconnect;
}

std::optional<QString> caption(bool signedIn, bool setUp, bool reached)
{
    if (!signedIn)
        return text(signInToConnect);
    if (!reached)
        return text(unreachableLine);
    if (setUp)
        return std::nullopt;
    return text(notSetUpCustom);
}

IntegrationRowDisplay row(IntegrationState state, Connector::Kind kind, bool canConnect,
                          const std::optional<QString>& notice)
{
    if (kind == Connector::Kind::LocalSkill)
        return { std::nullopt, std::nullopt, configure.toString(), Style::Blue, false, std::nullopt };

    IntegrationRowDisplay display;
    switch (state) {
    case IntegrationState::None:
        display = { std::nullopt, std::nullopt, connect.toString(), Style::Blue, canConnect, std::nullopt };
        break;
    case IntegrationState::Connecting:
        display = { text(connectingLine), std::nullopt, connect.toString(), Style::Blue, false, std::nullopt };
        break;
    case IntegrationState::Ready:
        display = { text(readyLine), Dot::Green, disconnect.toString(), Style::White, canConnect, std::nullopt };
        break;
    case IntegrationState::Reconnect:
        display = { text(signInAgainLine), Dot::Amber, reconnect.toString(), Style::Blue, canConnect, std::nullopt };
        break;
    case IntegrationState::Unavailable:
        display = { text(unavailableLine), std::nullopt, connect.toString(), Style::Blue, false, std::nullopt };
        break;
    }
    if (notice) {
        display.status = notice;
        display.dot = std::nullopt;
    }
    return display;
}

IntegrationRowDisplay customRow(const LocalToolStatus& status, qsizetype toolCount)
{
    using S = LocalToolStatus;
    if (status.is<S::Checking>())
        return { text(checkingLine), std::nullopt, edit.toString(), Style::White, true, std::nullopt };
    if (status.is<S::SigningIn>())
        return { text(signingInLine), std::nullopt, signIn.toString(), Style::Blue, false, edit.toString() };
    if (status.is<S::Ready>()) {
        const QString tools = QString::number(toolCount) + (toolCount == 1 ? QStringLiteral(" tool") : QStringLiteral(" tools"));
        return { QStringLiteral("Connected, ") + tools, Dot::Green, edit.toString(), Style::White, true, std::nullopt };
    }
    if (status.is<S::SignIn>())
        return { text(signInAgainLine), Dot::Amber, signIn.toString(), Style::Blue, true, edit.toString() };
    if (status.is<S::TokenRejected>())
        return { text(tokenRejectedLine), Dot::Amber, editToken.toString(), Style::White, true, std::nullopt };
    return { text(couldntConnectLine), Dot::Amber, edit.toString(), Style::White, true, std::nullopt };
}

IntegrationRowDisplay obsidianRow(const std::optional<LocalToolStatus>& status, bool signedIn)
{
    IntegrationRowDisplay display { std::nullopt, std::nullopt, configure.toString(), Style::White, signedIn, std::nullopt };
    if (!status) {
        display.style = Style::Blue;
    } else if (status->is<LocalToolStatus::Ready>()) {
        display.status = text(readyLine);
        display.dot = Dot::Green;
    } else if (status->is<LocalToolStatus::Failed>()) {
        display.status = text(vaultMissingLine);
        display.dot = Dot::Amber;
        display.style = Style::Blue;
    } else {
        display.status = text(checkingLine);
    }
    return display;
}

QString defaultLabel(qsizetype count)
{
    return QStringLiteral("Account ") + QString::number(count);
}

QString defaultLabel(const QStringList& existing)
{
    QSet<QString> taken;
    for (const auto& label : existing)
        taken.insert(label.toLower());
    qsizetype number = 2;
    while (taken.contains(defaultLabel(number).toLower()))
        ++number;
    return defaultLabel(number);
}

QString accountsStatus(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" accounts");
}

QString renamedActions(const QList<LocalToolNaming::Renamed>& renamed)
{
    QStringList lines;
    for (const LocalToolNaming::Renamed& tool : renamed.mid(0, renamedShown))
        lines.append(QStringLiteral("The tool \u201C%1\u201D is named %2, since %3 has an action named %4.")
                         .arg(tool.toolName, tool.action, tool.holder, tool.plainAction));
    const qsizetype more = renamed.size() - renamedShown;
    if (more == 1)
        lines.append(QStringLiteral("1 more tool is numbered the same way."));
    else if (more > 1)
        lines.append(QStringLiteral("%1 more tools are numbered the same way.").arg(more));
    return lines.join(u'\n');
}

} // namespace velkin::IntegrationRules
