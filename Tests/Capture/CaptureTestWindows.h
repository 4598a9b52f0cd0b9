#pragma once

#include <QPainter>
#include <QRasterWindow>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>

// The windows that the capture tests put on their X server: the
// application's own, and another program's beneath it.
namespace velkin {

// A window of the application itself, which no screenshot may show.
class OwnWindow final : public QRasterWindow {
public:
    explicit OwnWindow(QRect geometry)
    {
        setFlag(Qt::FramelessWindowHint);
        setGeometry(geometry);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::green); }
};

// A window of another program: a plain X window filled red by the server,
// or, without a background of its own, one whose program draws it red only
// when told: until then the screen shows there what it showed before, as X
// leaves such a window when what covered it goes.
class ForeignWindow {
public:
    enum class Background { Red, None };

    ForeignWindow(const QString& display, QRect geometry, Background background = Background::Red)
        : m_connection(xcb_connect(display.toUtf8().constData(), nullptr))
        , m_geometry(geometry)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const quint32 values[] = { background == Background::Red ? 0xFF0000u : quint32(XCB_BACK_PIXMAP_NONE), 1 };
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, qint16(geometry.x()),
            qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            screen->root_visual,
            (background == Background::Red ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP) | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(m_connection, m_window);
        roundTrip();
    }
    ~ForeignWindow() { xcb_disconnect(m_connection); }

    // Its program draws the whole window red.
    void draw() const
    {
        const xcb_gcontext_t context = xcb_generate_id(m_connection);
        const quint32 red = 0xFF0000;
        xcb_create_gc(m_connection, context, m_window, XCB_GC_FOREGROUND, &red);
        const xcb_rectangle_t all { 0, 0, quint16(m_geometry.width()), quint16(m_geometry.height()) };
        xcb_poly_fill_rectangle(m_connection, m_window, context, 1, &all);
        xcb_free_gc(m_connection, context);
        roundTrip();
    }

private:
    // The server has done what was asked once it answers.
    void roundTrip() const { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    QRect m_geometry;
    xcb_window_t m_window = 0;
};

inline bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

inline bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 60;
}

} // namespace velkin
