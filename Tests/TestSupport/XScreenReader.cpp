/*
 * Asks an X server directly over a connection of its own about pixels, stacking, selections and
 * window shapes. Each question is a request followed at once by a wait for its reply, which is
 * freed on leaving the method. What a missing reply means differs: some methods throw, others give
 * an empty or negative answer, as for a window that has gone. Answers made from several requests
 * are no single snapshot, since windows can change in between.
 */
#include "TestSupport/XScreenReader.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace velkin {

namespace {

// xcb allocates replies with malloc, so they are released with free() and not delete.
template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype([](Reply* reply) { std::free(reply); })>;

} // namespace

XScreenReader::XScreenReader(const XServer& server)
    : m_connection(xcb_connect(server.display().toLocal8Bit().constData(), nullptr))
{
    if (xcb_connection_has_error(m_connection)) {
        // A failed connection is still an object to release, and the destructor does not run when
        // the constructor throws.
        xcb_disconnect(m_connection);
        throw TestEnvironmentError("cannot connect to the test's X server");
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XScreenReader::~XScreenReader()
{
    xcb_disconnect(m_connection);
}

QByteArray XScreenReader::pixels(const QRect& area) const
{
    // The area must lie within the screen; otherwise the server refuses the request, no reply
    // comes and this throws.
    const Owned<xcb_get_image_reply_t> image(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), ~0u),
        nullptr));
    // Four bytes are expected for each pixel: an area of 10 x 2 needs 80.
    if (!image || xcb_get_image_data_length(image.get()) < area.width() * area.height() * 4)
        throw TestEnvironmentError("the X server did not give the screen's pixels");
    return QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image.get())), area.width() * area.height() * 4);
}

quint32 XScreenReader::pixel(QPoint point) const
{
    const Owned<xcb_get_image_reply_t> image(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(point.x()), qint16(point.y()), 1, 1,
            ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        throw TestEnvironmentError("the X server did not give the screen's pixels");
    // A 24-bit screen keeps a pixel in 32 bits, blue first.
    quint32 value = 0;
    std::memcpy(&value, xcb_get_image_data(image.get()), 4);
    // Drops the unused top byte: 0xFF336699 becomes 0x336699.
    return value & 0xFFFFFF;
}

// Climbs from parent to parent until the next one is the root, so a window framed by a window
// manager gives its frame. The root itself has no parent and gives XCB_NONE, as does a window that
// has gone.
quint32 XScreenReader::topLevel(quint32 window) const
{
    while (window != XCB_NONE) {
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == m_root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// Compares the top-level windows that hold the two, since only siblings have an order. Two windows
// in the same frame are not above each other.
bool XScreenReader::isStackedAbove(quint32 window, quint32 other) const
{
    const quint32 upper = topLevel(window);
    const quint32 lower = topLevel(other);
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree || upper == XCB_NONE || lower == XCB_NONE)
        return false;
    // The root's children come bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Stays -1 when a window is no longer among the root's children, which makes the answer false.
    // With children A, B, C, C is at 2 and A at 0, so C is above A.
    int upperAt = -1;
    int lowerAt = -1;
    for (int at = 0; at < count; ++at) {
        upperAt = children[at] == upper ? at : upperAt;
        lowerAt = children[at] == lower ? at : lowerAt;
    }
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool XScreenReader::isOwned(const QByteArray& selection) const
{
    return selectionOwner(selection) != XCB_NONE;
}

quint32 XScreenReader::selectionOwner(const QByteArray& selection) const
{
    // The 0 has the server create a name it does not know yet, so a selection nobody has used
    // gives XCB_NONE as its owner instead of an error.
    const Owned<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(m_connection,
        xcb_intern_atom(m_connection, 0, quint16(selection.size()), selection.constData()), nullptr));
    if (!atom)
        throw TestEnvironmentError("the X server did not name the selection " + selection.toStdString());
    const Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

std::optional<QRect> XScreenReader::boundingShape(quint32 window) const
{
    const Owned<xcb_shape_query_extents_reply_t> extents(
        xcb_shape_query_extents_reply(m_connection, xcb_shape_query_extents(m_connection, window), nullptr));
    if (!extents)
        throw TestEnvironmentError("the X server did not give the window's shape");
    // Without a shape of its own the window is a plain rectangle, which is told apart from a shape
    // that happens to be as large.
    if (!extents->bounding_shaped)
        return std::nullopt;
    return QRect(extents->bounding_shape_extents_x, extents->bounding_shape_extents_y,
        extents->bounding_shape_extents_width, extents->bounding_shape_extents_height);
}

QList<QRect> XScreenReader::shape(quint32 window, Shape kind) const
{
    const Owned<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(m_connection,
        xcb_shape_get_rectangles(m_connection, window, kind == Shape::Input ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING),
        nullptr));
    // An empty list can mean an empty shape, such as a window that lets all input through, or a
    // window that has gone.
    if (!reply)
        return {};
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    QList<QRect> found;
    for (int at = 0; at < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++at)
        found.append(QRect(rectangles[at].x, rectangles[at].y, rectangles[at].width, rectangles[at].height));
    return found;
}

// Counts the window's drawn pixels and those among them that its input shape leaves out. Gives
// nothing when the window has gone, or when its pixels cannot be read, as while it is unmapped.
std::optional<XScreenReader::InputCover> XScreenReader::inputCover(quint32 window) const
{
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return std::nullopt;
    const int width = geometry->width;
    const int height = geometry->height;
    const Owned<xcb_get_image_reply_t> image(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, quint16(width), quint16(height), ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < width * height * 4)
        return std::nullopt;
    InputCover cover;
    // The input shape as a mask of the window's pixels.
    std::vector<bool> taken(std::size_t(width) * std::size_t(height), false);
    for (const QRect& rectangle : shape(window, Shape::Input)) {
        // Taken before clipping, so the extents can reach beyond the window.
        cover.inputExtents |= rectangle;
        // Clipping keeps the fill inside the mask. In a window 10 wide, a rectangle 5 x 1 at (8,
        // 2) is cut to 2 wide and sets entries 28 and 29. One wholly outside becomes empty, and
        // the loop does not run.
        const QRect inside = rectangle & QRect(0, 0, width, height);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(taken.begin() + std::ptrdiff_t(y) * width + inside.left(), inside.width(), true);
    }
    const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
    for (std::size_t at = 0; at < taken.size(); ++at) {
        // With 32-bit depth the top byte is alpha, and a pixel less than about half opaque does
        // not count as drawn: 0x7F is skipped, 0x80 counts. At other depths there is no alpha, and
        // each pixel counts.
        if (image->depth == 32 && (pixels[at] >> 24) < 0x80)
            continue;
        ++cover.drawn;
        if (!taken[at])
            ++cover.uncovered;
    }
    return cover;
}

} // namespace velkin
