#pragma once

// Readable points, sizes and rectangles in failure messages. QRectF, QSizeF
// and QPointF compare with Qt's fuzzy equality, so exact decimal examples
// can be compared with EXPECT_EQ.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <ostream>

inline void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSizeF& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}
