#pragma once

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

// The trimmed title when it is not blank; otherwise the name spaced at
// separators and case changes, each word capitalised ("getUserInfo" reads
// "Get User Info").
QString title(QStringView name, const std::optional<QString>& title);

} // namespace velkin::LocalToolNaming
