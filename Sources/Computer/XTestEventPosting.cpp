#include "Computer/XTestEventPosting.h"

namespace velkin {

XTestEventPosting::XTestEventPosting(XTestPoster& poster, Sleeper& sleeper)
    : m_poster(poster)
    , m_sleeper(sleeper)
{
}

void XTestEventPosting::click(QPointF at, MouseButton button, int count)
{
    m_poster.click(at, button, count);
}

void XTestEventPosting::key(quint16 code, quint64 flags)
{
    m_poster.key(code, flags);
}

QCoro::Task<void> XTestEventPosting::type(QString text)
{
    return m_poster.type(std::move(text), m_sleeper);
}

void XTestEventPosting::scroll(QPointF at, int lines, ScrollDirection direction)
{
    m_poster.scroll(at, lines, direction);
}

} // namespace velkin
