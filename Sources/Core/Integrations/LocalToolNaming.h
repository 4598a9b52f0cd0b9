#pragma once

#include "Core/Integrations/LocalToolkitEntry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// How a custom connector's name becomes its unique slug, and its MCP tool
// names become the action names that agents and voice turns call.
namespace velkin::LocalToolNaming {

inline constexpr QStringView slugPrefix = u"mcp_";
inline constexpr qsizetype slugLimit = 24;

// Lower-case ASCII letters and digits, with single "_" between runs of them.
QString plain(QStringView text);

// "mcp_" and the plain name (at most 24 characters, "server" when none is
// left), with "_2", "_3"… appended until it is not taken.
QString slug(QStringView name, const QSet<QString>& taken);

// One action name per tool name, in order: the slug upper-cased, "_" and the
// plain tool name upper-cased ("TOOL" when none is left), numbered when an
// earlier tool of the same list took it or it is in `taken`: the actions of
// the other connectors, since "GitHub" with "issues_list" and "GitHub Issues"
// with "list" would both say MCP_GITHUB_ISSUES_LIST.
QStringList actions(QStringView slug, const QStringList& toolNames, const QSet<QString>& taken = {});

// One toolkit's slug and tool names, for naming several toolkits at once.
struct ToolNames {
    QString slug;
    QStringList toolNames;
};

// The action names of several toolkits, one list per toolkit in the order
// given: each toolkit's names are numbered past every action of the
// toolkits before it. Given in an order that does not change (the order in
// which the connectors were added), a toolkit keeps its names whichever
// toolkit's tools were listed first.
QList<QStringList> actions(const QList<ToolNames>& toolkits);

// A tool whose action is not the plain one its toolkit's slug and its own
// name give, and the name of the toolkit that holds the plain action.
struct Renamed {
    QString toolName;
    QString action;
    QString plainAction;
    QString holder;
    bool operator==(const Renamed&) const = default;
};

// The tools of `toolkit` that were numbered, in its order; the holder is the
// first toolkit of `all` with a tool of the plain action (the toolkit itself
// when two of its own tools clash).
QList<Renamed> renamed(const LocalToolkitEntry& toolkit, const QList<LocalToolkitEntry>& all);

// The trimmed title when it is not blank; otherwise the name spaced at
// separators and case changes, each word capitalised ("getUserInfo" reads
// "Get User Info").
QString title(QStringView name, const std::optional<QString>& title);

} // namespace velkin::LocalToolNaming
