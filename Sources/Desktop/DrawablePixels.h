#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <memory>
#include <optional>

namespace velkin {

class X11Connection;

// Reads pixels of X windows and of the screen (the root window), as the
// server keeps them: 32 bits a pixel, for the depths of today's screens (24,
// and 32 with an alpha channel). A screen's worth over the connection costs
// tens of milliseconds, so the server writes them into memory shared with
// this process (MIT-SHM) where it can; where it cannot (no such extension, a
// server on another machine, shared memory refused) they come over the
// connection (GetImage), the same pixels either way. The shared segment is
// kept for the next read, a screen's size at least and as large as the
// largest read so far. One thread at a time.
class DrawablePixels {
public:
    enum class Way { SharedMemory, Connection };

    // `preferred` Way::Connection never tries shared memory.
    explicit DrawablePixels(std::shared_ptr<X11Connection> connection, Way preferred = Way::SharedMemory);
    ~DrawablePixels();
    DrawablePixels(const DrawablePixels&) = delete;
    DrawablePixels& operator=(const DrawablePixels&) = delete;

    // Whether it may still read: the application's connection lasts only as
    // long as the application holds it.
    bool isOpen() const;
    // How the pixels come now: a segment the server refused is not asked for
    // again.
    Way way() const;

    // The pixels of `area` of `drawable` (ARGB32 premultiplied at depth 32,
    // else RGB32); nothing where the server refuses (a window that is not
    // shown, an area outside it) or keeps them in another form. They may lie
    // in the memory shared with the server, which is not copied (a copy of a
    // screen costs more than the read): they hold only until the next read
    // and while the reader lives, so copy what is kept.
    std::optional<QImage> read(xcb_drawable_t drawable, QRect area);

private:
    struct Segment;

    std::optional<QImage> readShared(xcb_drawable_t drawable, QRect area);
    std::optional<QImage> readOverConnection(xcb_drawable_t drawable, QRect area) const;
    bool holdSegment(qsizetype bytes);

    std::shared_ptr<X11Connection> m_connection;
    Way m_way;
    std::unique_ptr<Segment> m_segment;
};

} // namespace velkin
