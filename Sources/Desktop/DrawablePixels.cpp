#include "Desktop/DrawablePixels.h"

#include "Desktop/X11Connection.h"
#include "Desktop/XcbReply.h"

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

namespace velkin {

namespace {

// Whether pixels of `depth` read as `length` bytes for `area` are ours to
// take as 32-bit pixels in this machine's order.
bool readable(xcb_connection_t* x, quint8 depth, qsizetype length, QRect area)
{
    return (depth == 24 || depth == 32) && xcb_get_setup(x)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST
        && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && length == qsizetype(area.width()) * area.height() * 4;
}

// A window without an alpha channel is opaque.
QImage::Format formatOf(quint8 depth)
{
    return depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

bool offersSharedMemory(xcb_connection_t* x)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &xcb_shm_id);
    return extension && extension->present
        && ownReply(xcb_shm_query_version_reply(x, xcb_shm_query_version(x), nullptr)) != nullptr;
}

} // namespace

// A segment of memory that this process and the X server both have
// attached; it goes from the system when both let go.
struct DrawablePixels::Segment {
    std::shared_ptr<X11Connection> connection;
    xcb_shm_seg_t id;
    void* address;
    qsizetype bytes;

    ~Segment()
    {
        // A closed connection took the server's attachment with it.
        if (connection->isOpen()) {
            xcb_shm_detach(connection->get(), id);
            xcb_flush(connection->get());
        }
        shmdt(address);
    }
};

DrawablePixels::DrawablePixels(std::shared_ptr<X11Connection> connection, Way preferred)
    : m_connection(std::move(connection))
    , m_way(preferred == Way::SharedMemory && offersSharedMemory(m_connection->get()) ? Way::SharedMemory : Way::Connection)
{
}

DrawablePixels::~DrawablePixels() = default;

bool DrawablePixels::isOpen() const
{
    return m_connection->isOpen();
}

DrawablePixels::Way DrawablePixels::way() const
{
    return m_way;
}

std::optional<QImage> DrawablePixels::read(xcb_drawable_t drawable, QRect area)
{
    if (area.isEmpty() || !m_connection->isOpen())
        return std::nullopt;
    if (m_way == Way::SharedMemory && holdSegment(qsizetype(area.width()) * area.height() * 4))
        return readShared(drawable, area);
    return readOverConnection(drawable, area);
}

std::optional<QImage> DrawablePixels::readShared(xcb_drawable_t drawable, QRect area)
{
    xcb_connection_t* x = m_connection->get();
    xcb_generic_error_t* error = nullptr;
    const auto reply = ownReply(xcb_shm_get_image_reply(x,
        xcb_shm_get_image(x, drawable, qint16(area.x()), qint16(area.y()), quint16(area.width()), quint16(area.height()),
            ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment->id, 0),
        &error));
    std::free(error);
    if (!reply || !readable(x, reply->depth, qsizetype(reply->size), area))
        return std::nullopt;
    return QImage(static_cast<uchar*>(m_segment->address), area.width(), area.height(), area.width() * 4,
        formatOf(reply->depth));
}

std::optional<QImage> DrawablePixels::readOverConnection(xcb_drawable_t drawable, QRect area) const
{
    xcb_connection_t* x = m_connection->get();
    xcb_generic_error_t* error = nullptr;
    auto reply = ownReply(xcb_get_image_reply(x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, qint16(area.x()), qint16(area.y()), quint16(area.width()),
            quint16(area.height()), ~0u),
        &error));
    std::free(error);
    if (!reply || !readable(x, reply->depth, xcb_get_image_data_length(reply.get()), area))
        return std::nullopt;
    // The image holds the reply and frees it as it goes.
    xcb_get_image_reply_t* held = reply.release();
    return QImage(xcb_get_image_data(held), area.width(), area.height(), area.width() * 4, formatOf(held->depth),
        [](void* reply) { std::free(reply); }, held);
}

// A segment of at least `bytes`, made where the one held is smaller (what was
// read into that one is gone then); false (and pixels over the connection
// from then on) where the system or the server refuses one.
bool DrawablePixels::holdSegment(qsizetype bytes)
{
    if (m_segment && m_segment->bytes >= bytes)
        return true;
    m_segment.reset();
    xcb_connection_t* x = m_connection->get();
    // A screen's worth at least: a screenshot reads every screen after the
    // smaller places where windows lay, and a new segment is slow to write.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    bytes = std::max(bytes, qsizetype(screen->width_in_pixels) * screen->height_in_pixels * 4);
    const int system = shmget(IPC_PRIVATE, std::size_t(bytes), IPC_CREAT | 0600);
    void* address = system < 0 ? reinterpret_cast<void*>(-1) : shmat(system, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        if (system >= 0)
            shmctl(system, IPC_RMID, nullptr);
        m_way = Way::Connection;
        return false;
    }
    const xcb_shm_seg_t id = xcb_generate_id(x);
    // The server writes into it, so it is attached for writing.
    const auto refused = ownReply(xcb_request_check(x, xcb_shm_attach_checked(x, id, quint32(system), 0)));
    // Gone from the system once both let go, however this process ends.
    shmctl(system, IPC_RMID, nullptr);
    if (refused) {
        shmdt(address);
        m_way = Way::Connection;
        return false;
    }
    m_segment.reset(new Segment { m_connection, id, address, bytes });
    return true;
}

} // namespace velkin
