#include "Desktop/OwnWindowsHidden.h"

#include "Desktop/DrawablePixels.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <xcb/shape.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace velkin {

namespace {

// The bounding shape an X window had before it was cut: none where it had
// no shape of its own (it is the whole window, whatever its size).
struct Shape {
    std::vector<xcb_rectangle_t> rectangles;
    quint8 ordering = XCB_CLIP_ORDERING_UNSORTED;
};

// One window cut out of the picture: the X window cut, its shape and its
// opacity for a compositing manager before.
struct Cut {
    xcb_window_t window = XCB_NONE;
    std::optional<Shape> shape;
    std::optional<quint32> opacity;
};

// The X window that shows `window` on screen: the window manager's frame
// around a window it manages (ICCCM's WM_STATE says so), the window itself
// otherwise, also where another program holds it (a tray, our status icon).
xcb_window_t outermostOf(const X11Connection& x, xcb_atom_t wmState, xcb_window_t window)
{
    if (!x.cardinal(window, wmState, wmState))
        return window;
    xcb_window_t outer = window;
    for (int depth = 0; depth < 64; ++depth) {
        auto tree = ownReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), outer), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == x.root() || tree->parent == XCB_NONE)
            return outer;
        outer = tree->parent;
    }
    return XCB_NONE;
}

std::optional<Shape> boundingShapeOf(xcb_connection_t* x, xcb_window_t window)
{
    auto extents = ownReply(xcb_shape_query_extents_reply(x, xcb_shape_query_extents(x, window), nullptr));
    if (!extents || !extents->bounding_shaped)
        return std::nullopt;
    auto reply = ownReply(xcb_shape_get_rectangles_reply(
        x, xcb_shape_get_rectangles(x, window, XCB_SHAPE_SK_BOUNDING), nullptr));
    if (!reply)
        return std::nullopt;
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    return Shape { { rectangles, rectangles + xcb_shape_get_rectangles_rectangles_length(reply.get()) },
        reply->ordering };
}

QRegion regionOf(const Shape& shape)
{
    QRegion region;
    for (const xcb_rectangle_t& rectangle : shape.rectangles)
        region += QRect(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    return region;
}

// Whether every byte of `row` is zero: compared with zeros, which the C
// library does many bytes at a time.
bool isZero(const uchar* row, std::size_t length)
{
    static constexpr std::array<uchar, 4096> zeros {};
    for (std::size_t done = 0; done < length; done += zeros.size()) {
        if (std::memcmp(row + done, zeros.data(), std::min(zeros.size(), length - done)) != 0)
            return false;
    }
    return true;
}

// The smallest rectangle that holds every pixel the picture (premultiplied
// ARGB32) draws (not fully transparent); empty where it draws nothing. A
// window over the whole screen that draws only the companion is mostly rows
// of nothing but transparent pixels, which are all zeros.
QRect drawnBounds(const QImage& picture)
{
    Q_ASSERT(picture.format() == QImage::Format_ARGB32_Premultiplied);
    int top = picture.height();
    int bottom = -1;
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (isZero(picture.constScanLine(y), std::size_t(picture.width()) * 4))
            continue;
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int first = 0;
        while (first < picture.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == picture.width())
            continue;
        int last = picture.width() - 1;
        while (qAlpha(row[last]) == 0)
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What the screen (of `size`) shows of `window` (a top-level X window, or
// one that another program holds) and what the window itself draws there,
// kept to where it draws anything (a window over the whole screen that
// draws only the companion is the companion's rectangle); nothing when it
// is not on the screen, draws nothing or its pixels cannot be read.
std::optional<HiddenWindow> shownWindow(const X11Connection& connection, DrawablePixels& pixels, QSize screen,
    xcb_window_t window, const std::optional<Shape>& shape)
{
    xcb_connection_t* x = connection.get();
    auto geometry = ownReply(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    auto origin = ownReply(xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, connection.root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    const QPoint at(origin->dst_x, origin->dst_y);
    // X answers only for the part of a window that lies on the screen, and
    // a shaped window shows only inside its shape.
    QRect area = QRect(at, QSize(geometry->width, geometry->height)) & QRect(QPoint(), screen);
    if (shape)
        area &= regionOf(*shape).boundingRect().translated(at);
    if (area.isEmpty())
        return std::nullopt;
    const std::optional<QImage> own = pixels.read(window, area.translated(-at));
    if (!own)
        return std::nullopt;
    QImage drawn = own->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shape) {
        QPainter clearing(&drawn);
        clearing.setCompositionMode(QPainter::CompositionMode_Clear);
        clearing.setClipRegion(QRegion(drawn.rect()) - regionOf(*shape).translated(at - area.topLeft()));
        clearing.fillRect(drawn.rect(), Qt::transparent);
    }
    const QRect bounds = drawnBounds(drawn);
    if (bounds.isEmpty())
        return std::nullopt;
    // Kept before the screen is read through the same memory; a shaped
    // window's pixels are already a copy of their own, the clearing's.
    QImage ownThere = shape && bounds == drawn.rect() ? std::move(drawn) : drawn.copy(bounds);
    area = bounds.translated(area.topLeft());
    // With the pixels right around it, on the screen.
    const QRect withRing = area.adjusted(-1, -1, 1, 1) & QRect(QPoint(), screen);
    const std::optional<QImage> shown = pixels.read(connection.root(), withRing);
    if (!shown)
        return std::nullopt;
    const QImage screenThere = shown->convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.translated(-withRing.topLeft());
    QSet<QRgb> around;
    for (int y = 0; y < screenThere.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screenThere.constScanLine(y));
        // Only the ring: a row through the window has just its two ends.
        const bool through = y >= inside.top() && y <= inside.bottom();
        for (int column = 0; column < screenThere.width(); ++column) {
            if (through && column == inside.left())
                column = inside.right() + 1;
            if (column < screenThere.width())
                around.insert(row[column] & 0x00FFFFFF);
        }
    }
    return HiddenWindow { area, screenThere.copy(inside), std::move(ownThere), std::move(around) };
}

// The requests below are about windows that may have gone meanwhile: their
// errors are dropped, not reported as the connection's.

void setShape(xcb_connection_t* x, xcb_window_t window, const std::optional<Shape>& shape)
{
    const xcb_void_cookie_t cookie = shape
        ? xcb_shape_rectangles_checked(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, shape->ordering, window, 0, 0,
            quint32(shape->rectangles.size()), shape->rectangles.data())
        : xcb_shape_mask_checked(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
    xcb_discard_reply(x, cookie.sequence);
}

// A compositing manager's opacity of a top-level window (EWMH's
// _NET_WM_WINDOW_OPACITY; fully opaque when unset).
void setOpacity(xcb_connection_t* x, xcb_atom_t property, xcb_window_t window, std::optional<quint32> opacity)
{
    const xcb_void_cookie_t cookie = opacity
        ? xcb_change_property_checked(x, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1, &*opacity)
        : xcb_delete_property_checked(x, window, property);
    xcb_discard_reply(x, cookie.sequence);
}

// How long the pixel reader outlives a hiding.
constexpr std::chrono::seconds pixelsKept { 30 };

// The hiding every holder shares. It lives as long as the application.
class Hiding final : public QObject {
    Q_OBJECT

public:
    explicit Hiding(QObject* parent)
        : QObject(parent)
    {
        m_letPixelsGo.setSingleShot(true);
        m_letPixelsGo.setInterval(pixelsKept);
        connect(&m_letPixelsGo, &QTimer::timeout, this, [this] { m_pixels.reset(); });
    }

    void hide()
    {
        if (m_holders++ > 0)
            return;
        try {
            m_x = X11Connection::ofApplication();
        } catch (const X11Unavailable&) {
            return; // no screen to take pictures of either
        }
        xcb_connection_t* x = m_x->get();
        m_letPixelsGo.stop();
        if (!m_pixels || !m_pixels->isOpen())
            m_pixels = std::make_unique<DrawablePixels>(m_x);
        const xcb_atom_t wmState = m_x->atom("WM_STATE");
        m_opacity = m_x->atom("_NET_WM_WINDOW_OPACITY");
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || !window->handle())
                continue;
            const xcb_window_t outer = outermostOf(*m_x, wmState, xcb_window_t(window->winId()));
            if (outer != XCB_NONE)
                m_cuts.append({ outer, boundingShapeOf(x, outer), m_x->cardinal(outer, m_opacity, XCB_ATOM_CARDINAL) });
        }
        // Each read before any is cut: a cut uncovers what lay beneath at
        // once where no compositing manager draws the screen.
        if (const QSize screen = screenSize(); !screen.isEmpty()) {
            for (const Cut& cut : std::as_const(m_cuts)) {
                if (auto shown = shownWindow(*m_x, *m_pixels, screen, cut.window, cut.shape))
                    m_windows.append(std::move(*shown));
            }
        }
        for (const Cut& cut : std::as_const(m_cuts)) {
            setShape(x, cut.window, Shape {});
            // Compositing managers draw a window by its shape, but xcompmgr
            // goes on drawing one that had a shape of its own before (the
            // rounded cards): it draws a fully transparent one as nothing.
            setOpacity(x, m_opacity, cut.window, 0);
        }
        xcb_flush(x);
    }

    void show()
    {
        if (--m_holders > 0)
            return;
        if (m_x && m_x->isOpen()) {
            xcb_connection_t* x = m_x->get();
            for (const Cut& cut : std::as_const(m_cuts)) {
                // A window whose shape or opacity changed meanwhile (the
                // window manager framed it anew, or passed its own window's
                // opacity on) keeps what it has now.
                const std::optional<Shape> now = boundingShapeOf(x, cut.window);
                if (now && now->rectangles.empty())
                    setShape(x, cut.window, cut.shape);
                if (m_x->cardinal(cut.window, m_opacity, XCB_ATOM_CARDINAL) == 0u)
                    setOpacity(x, m_opacity, cut.window, cut.opacity);
            }
            xcb_flush(x);
        }
        m_cuts.clear();
        m_windows.clear();
        m_x.reset();
        m_letPixelsGo.start();
        Q_EMIT shown();
    }

    std::optional<QImage> screenNow(QRect area) const
    {
        if (!m_x || !m_pixels)
            return std::nullopt;
        std::optional<QImage> pixels = m_pixels->read(m_x->root(), area);
        if (pixels && pixels->format() != QImage::Format_RGB32)
            pixels->convertTo(QImage::Format_RGB32);
        return pixels;
    }

    QSize screenSize() const
    {
        if (!m_x || !m_x->isOpen())
            return {};
        const auto root = ownReply(xcb_get_geometry_reply(m_x->get(), xcb_get_geometry(m_x->get(), m_x->root()), nullptr));
        return root ? QSize(root->width, root->height) : QSize();
    }

    bool hidesAny() const { return !m_cuts.isEmpty(); }
    bool isHiding() const { return m_holders > 0; }
    const QList<HiddenWindow>& windows() const { return m_windows; }

Q_SIGNALS:
    void shown();

private:
    int m_holders = 0;
    std::shared_ptr<X11Connection> m_x;
    // Kept a while after the windows are shown again: the memory it shares
    // with the X server is slow to write the first time (a screen's worth
    // costs a turn 15 ms), and the next turn of a conversation comes soon.
    std::unique_ptr<DrawablePixels> m_pixels;
    QTimer m_letPixelsGo;
    xcb_atom_t m_opacity = XCB_ATOM_NONE;
    QList<Cut> m_cuts;
    QList<HiddenWindow> m_windows;
};

Hiding& hiding()
{
    static QPointer<Hiding> hiding;
    if (!hiding)
        hiding = new Hiding(qGuiApp);
    return *hiding;
}

} // namespace

OwnWindowsHidden::OwnWindowsHidden()
{
    hiding().hide();
}

OwnWindowsHidden::~OwnWindowsHidden()
{
    hiding().show();
}

bool OwnWindowsHidden::hidesAny() const
{
    return hiding().hidesAny();
}

const QList<HiddenWindow>& OwnWindowsHidden::windows() const
{
    return hiding().windows();
}

std::optional<QImage> OwnWindowsHidden::screenNow(QRect area) const
{
    return hiding().screenNow(area);
}

QSize OwnWindowsHidden::screenSize() const
{
    return hiding().screenSize();
}

bool OwnWindowsHidden::areHidden()
{
    return hiding().isHiding();
}

QMetaObject::Connection OwnWindowsHidden::whenShown(const QObject* context, std::function<void()> shown)
{
    return QObject::connect(&hiding(), &Hiding::shown, context, std::move(shown));
}

} // namespace velkin

#include "OwnWindowsHidden.moc"
