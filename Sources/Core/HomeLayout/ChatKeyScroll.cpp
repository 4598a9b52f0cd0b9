#include "Core/HomeLayout/ChatKeyScroll.h"

#include <Qt>

#include <algorithm>

namespace velkin::ChatKeyScroll {

std::optional<double> target(int key, bool control, double at, double top, double bottom, double pageHeight)
{
    const double page = std::max(pageHeight - lineStep, lineStep);
    double to = at;
    switch (key) {
    case Qt::Key_Up:
        to = at - lineStep;
        break;
    case Qt::Key_Down:
        to = at + lineStep;
        break;
    case Qt::Key_PageUp:
        to = at - page;
        break;
    case Qt::Key_PageDown:
        to = at + page;
        break;
    case Qt::Key_Home:
        if (!control)
            return std::nullopt;
        to = top;
        break;
    case Qt::Key_End:
        if (!control)
            return std::nullopt;
        to = bottom;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(to, top, std::max(bottom, top));
}

} // namespace velkin::ChatKeyScroll
