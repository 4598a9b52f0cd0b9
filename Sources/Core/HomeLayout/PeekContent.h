#pragma once

#include "Core/Chats/Chat.h"
#include "Core/HomeLayout/PeekRow.h"
#include "Core/Wozzles/WozzleFile.h"

#include <QList>

#include <functional>

// What the quick peek under the notch shows, and how tall it is, in points.
namespace velkin::PeekContent {

inline constexpr double width = 340;
inline constexpr double rowHeight = 44;
inline constexpr double footerHeight = 36;
// The tallest panel, notch included.
inline constexpr double maximumHeight = 460;
// Between the notch and the first row, and under the footer.
inline constexpr double topGap = 6;
inline constexpr double bottomGap = 8;

// The suggestions row when asked for, then the pinned chats and the agents in
// list order (archived chats and unpinned plain chats never show), then the
// apps row, always last.
QList<PeekRow> rows(const QList<Chat>& chats, bool showsSuggestions);

double height(int rowCount, double notchHeight);

// The files of the agent's finished runs, newest run first and each run's
// files from its last to its first, each path once, only files that `exists`
// accepts, at most `limit` of them (a limit below 1 returns every file).
QList<WozzleFile> newestFiles(const Chat& chat, int limit, const std::function<bool(const WozzleFile&)>& exists);

} // namespace velkin::PeekContent
