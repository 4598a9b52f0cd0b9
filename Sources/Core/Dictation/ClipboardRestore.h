#pragma once

#include <QtGlobal>

namespace velkin::ClipboardRestore {

// The user's clipboard goes back only when nobody wrote to the clipboard
// since the dictated text was put there: someone who copied meanwhile wins.
inline bool shouldRestore(qint64 ourChangeCount, qint64 currentChangeCount)
{
    return ourChangeCount == currentChangeCount;
}

} // namespace velkin::ClipboardRestore
