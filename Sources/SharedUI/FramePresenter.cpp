#include "SharedUI/FramePresenter.h"

namespace velkin {

FramePresenter::FramePresenter(QObject* parent) : QObject(parent) { }

void FramePresenter::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

void FramePresenter::setAnimationEnd(const QDateTime& end)
{
    if (end == m_animationEnd)
        return;
    m_animationEnd = end;
    Q_EMIT animationEndChanged();
}

} // namespace velkin
