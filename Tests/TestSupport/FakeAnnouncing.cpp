/*
 * Logs the line as asked, then lets `shouldPlay` veto it before `onStart` runs; an empty
 * `shouldPlay` counts as yes.
 */
#include "TestSupport/FakeAnnouncing.h"

namespace velkin {

QCoro::Task<bool> FakeAnnouncing::announce(QString line, std::function<bool()> shouldPlay, std::function<void()> onStart)
{
    asked.append(line);
    if (shouldPlay && !shouldPlay())
        co_return false;
    if (onStart)
        onStart();
    spoken.append(line);
    co_return true;
}

} // namespace velkin
