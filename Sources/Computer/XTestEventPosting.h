#pragma once

#include "Computer/EventPosting.h"
#include "Desktop/XTestPoster.h"

namespace velkin {

class Sleeper;

// The driver's input through the desktop's one XTest poster, which notes
// every key it presses as this process's own for the global key monitor.
class XTestEventPosting final : public EventPosting {
public:
    XTestEventPosting(XTestPoster& poster, Sleeper& sleeper);

    void click(QPointF at, MouseButton button, int count) override;
    void key(quint16 code, quint64 flags) override;
    QCoro::Task<void> type(QString text) override;
    void scroll(QPointF at, int lines, ScrollDirection direction) override;

private:
    XTestPoster& m_poster;
    Sleeper& m_sleeper;
};

} // namespace velkin
