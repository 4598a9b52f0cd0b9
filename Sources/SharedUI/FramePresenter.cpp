#include "SharedUI/FramePresenter.h"

namespace velkin {

FramePresenter::FramePresenter(QObject* parent) : QObject(parent) { }

void FramePresenter::setNow(const QDateTime& now)
{
    // Times come from QML in local time, whose every reading asks the C
    // library for the time zone (a look at /etc/localtime); kept in UTC
    // they are read for nothing, frame after frame.
    const QDateTime utc = now.toUTC();
    if (utc == m_now)
        return;
    m_now = utc;
    Q_EMIT nowChanged();
    if (changesAt(utc))
        refresh();
}

bool FramePresenter::changesAt(const QDateTime&) const
{
    return true;
}

void FramePresenter::setAnimationEnd(const QDateTime& end)
{
    if (end == m_animationEnd)
        return;
    m_animationEnd = end;
    Q_EMIT animationEndChanged();
}

} // namespace velkin
