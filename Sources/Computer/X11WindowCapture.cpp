#include "Computer/X11WindowCapture.h"

#include "Core/Support/Deadline.h"
#include "Desktop/X11Connection.h"
#include "Desktop/XcbReply.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <xcb/composite.h>
#include <xcb/xcb.h>

#include <cmath>

namespace velkin {

namespace {

// A ZPixmap of 32 bits a pixel, the format of depth 24 and 32 on every
// server in use; others give nothing.
std::optional<QImage> imageOf(xcb_connection_t* connection, xcb_drawable_t drawable, qint16 x, qint16 y,
    quint16 width, quint16 height)
{
    auto reply = ownReply(xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, x, y, width, height, ~0u), nullptr));
    if (!reply || (reply->depth != 24 && reply->depth != 32))
        return std::nullopt;
    const int length = xcb_get_image_data_length(reply.get());
    if (length < int(width) * int(height) * 4)
        return std::nullopt;
    const QImage view(xcb_get_image_data(reply.get()), width, height, int(width) * 4, QImage::Format_RGB32);
    return view.copy();
}

} // namespace

X11WindowCapture::X11WindowCapture(QByteArray display, Sleeper& sleeper)
    : m_display(std::move(display))
    , m_sleeper(sleeper)
{
}

bool X11WindowCapture::hasPermission()
{
    return X11Connection::open(m_display) != nullptr;
}

QSize X11WindowCapture::wholePixels(QSizeF size)
{
    return QSize(std::max(1, int(size.width())), std::max(1, int(size.height())));
}

std::optional<QImage> X11WindowCapture::grab(const QByteArray& display, quint32 windowID)
{
    const auto x = X11Connection::open(display);
    if (!x)
        return std::nullopt;
    xcb_connection_t* connection = x->get();
    auto attributes = ownReply(xcb_get_window_attributes_reply(connection,
        xcb_get_window_attributes(connection, windowID), nullptr));
    auto geometry = ownReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowID), nullptr));
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE || geometry->width == 0
        || geometry->height == 0)
        return std::nullopt;

    // A compositing manager keeps the window's own picture off screen.
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const auto named = xcb_composite_name_window_pixmap_checked(connection, windowID, pixmap);
    if (auto error = ownReply(xcb_request_check(connection, named)); !error) {
        auto picture = imageOf(connection, pixmap, 0, 0, geometry->width, geometry->height);
        xcb_free_pixmap(connection, pixmap);
        if (picture)
            return picture;
    }

    // Otherwise the part of the screen it covers, clipped to the screen.
    auto origin = ownReply(xcb_translate_coordinates_reply(connection,
        xcb_translate_coordinates(connection, windowID, x->root(), 0, 0), nullptr));
    auto screen = ownReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, x->root()), nullptr));
    if (!origin || !screen)
        return std::nullopt;
    const QRect visible = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                              .intersected(QRect(0, 0, screen->width, screen->height));
    if (visible.isEmpty())
        return std::nullopt;
    return imageOf(connection, x->root(), qint16(visible.x()), qint16(visible.y()), quint16(visible.width()),
        quint16(visible.height()));
}

WindowCapture X11WindowCapture::encode(const std::optional<QImage>& image, QSize size)
{
    if (!image)
        return WindowCapture::empty();
    const QImage scaled = image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "JPEG", jpegQuality) || jpeg.isEmpty())
        return WindowCapture::empty();
    return WindowCapture::image(jpeg);
}

QCoro::Task<WindowCapture> X11WindowCapture::capture(quint32 windowID, QSizeF pixelSize)
{
    const QSize size = wholePixels(pixelSize);
    auto work = [display = m_display, windowID, size]() -> QCoro::Task<WindowCapture> {
        QFuture<WindowCapture> future = QtConcurrent::run([display, windowID, size] {
            return encode(grab(display, windowID), size);
        });
        co_return co_await future;
    };
    auto race = Deadline::first(m_sleeper, timeLimit, std::move(work));
    const std::optional<WindowCapture> result = co_await race;
    co_return result.value_or(WindowCapture::timedOut());
}

} // namespace velkin
