#pragma once

#include "Core/Integrations/Connector.h"
#include "Core/Integrations/IntegrationRowDisplay.h"
#include "Core/Integrations/IntegrationState.h"
#include "Core/Integrations/IntegrationStatus.h"
#include "Core/Integrations/LocalToolNaming.h"
#include "Core/Integrations/LocalToolStatus.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <chrono>
#include <optional>

// The words and row rules of the Integrations page in Settings.
namespace velkin::IntegrationRules {

inline constexpr QStringView connect = u"Connect";
inline constexpr QStringView reconnect = u"Reconnect";
inline constexpr QStringView disconnect = u"Disconnect";
inline constexpr QStringView addAccount = u"Add account";
inline constexpr QStringView rename = u"Rename";
inline constexpr QStringView configure = u"Configure";
inline constexpr QStringView edit = u"Edit";
inline constexpr QStringView signIn = u"Sign in";
inline constexpr QStringView editToken = u"Edit token";
inline constexpr QStringView chooseFolder = u"Choose another folder\u2026";
inline constexpr QStringView stopUsingVault = u"Stop using this vault";
inline constexpr QStringView namePrompt = u"Name this account";
inline constexpr QStringView duplicateLabel = u"Pick a name this app's other accounts don't use.";
inline constexpr QStringView connectingLine = u"Connecting\u2026";
inline constexpr QStringView readyLine = u"Ready";
inline constexpr QStringView signInAgainLine = u"Sign in again";
inline constexpr QStringView unavailableLine = u"Can't be connected yet";
inline constexpr QStringView unreachableLine = u"Couldn't reach the server";
inline constexpr QStringView checkingLine = u"Checking\u2026";
inline constexpr QStringView signingInLine = u"Signing in\u2026";
inline constexpr QStringView couldntConnectLine = u"Couldn't connect";
inline constexpr QStringView connectedLine = u"Connected";
inline constexpr QStringView tokenRejectedLine = u"Token rejected";
inline constexpr QStringView vaultMissingLine = u"Can't find the vault";
inline constexpr QStringView refusedKey = u"The server refused the API key.";
inline constexpr QStringView notSetUp = u"Connecting apps isn't set up on the server yet.";
inline constexpr QStringView notSetUpCustom = u"Connecting apps isn't set up on the server yet. Custom connectors still work.";
inline constexpr QStringView signInToConnect = u"Sign in to connect apps.";
inline constexpr QStringView customLabel = u"Custom connectors";
inline constexpr QStringView addTitle = u"Add custom connector";
inline constexpr QStringView apiKeyNote
    = u"Sent as a Bearer token. Leave empty to sign in through your browser, if the server supports it.";
inline constexpr QStringView savedKeyPlaceholder = u"Saved \u2014 type to replace";
inline constexpr QStringView obsidianCardLine = u"Pick the vault your agents can use.";
inline constexpr QStringView vaultListMissing = u"Obsidian's vault list wasn't found. Choose your vault's folder.";
inline constexpr QStringView connectedLabel = u"Connected";
inline constexpr QStringView availableLabel = u"Available integrations";
// How long a flashed row notice stays.
inline constexpr std::chrono::seconds noticeSeconds { 4 };

// The state of a server integration's row: a connect that cannot happen yet,
// then an open sign-in sheet, then the server's status.
IntegrationState state(std::optional<IntegrationStatus> server, bool sheetOpen, bool abandoned, bool unavailable);

// Ready and reconnect count as connected.
bool isConnected(IntegrationState state);

// The caption above the list of integrations, if any; `reached` is false
// while the server's last answer about them never came.
std::optional<QString> caption(bool signedIn, bool setUp, bool reached);

// The row of a catalogue integration; a notice replaces its status line.
IntegrationRowDisplay row(IntegrationState state, Connector::Kind kind, bool canConnect,
                          const std::optional<QString>& notice);
// The row of a custom connector.
IntegrationRowDisplay customRow(const LocalToolStatus& status, qsizetype toolCount);
// The row of the Obsidian vault; no status while no vault is chosen.
IntegrationRowDisplay obsidianRow(const std::optional<LocalToolStatus>& status, bool signedIn);

// "Account 3".
QString defaultLabel(qsizetype count);
// The first of "Account 2", "Account 3"… that no existing label uses,
// ignoring letter case.
QString defaultLabel(const QStringList& existing);
// "3 accounts".
QString accountsStatus(qsizetype count);

// What the card of a custom connector says of its numbered actions, one line
// each (the first three, then how many more); empty when none was numbered:
// "The tool “list” is named MCP_GITHUB_ISSUES_LIST_2, since GitHub has an
// action named MCP_GITHUB_ISSUES_LIST."
inline constexpr qsizetype renamedShown = 3;
QString renamedActions(const QList<LocalToolNaming::Renamed>& renamed);

} // namespace velkin::IntegrationRules
