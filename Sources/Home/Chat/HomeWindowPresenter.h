#pragma once

#include "Home/NotchStateLink.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

class NotchState;

// The home window at `now`, in a window of `windowSize` whose body hangs
// from a neck of `neckSize`: how much of it the opening or closing reveals,
// the body's columns and page, and the resize handles, which it turns into
// the state's size changes.
class HomeWindowPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(QSizeF neckSize READ neckSize WRITE setNeckSize NOTIFY neckSizeChanged)
    // Opens and closes at full size.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    // ----- The reveal
    Q_PROPERTY(QSizeF revealedSize READ revealedSize NOTIFY frameChanged)
    Q_PROPERTY(double maskRadius READ maskRadius NOTIFY frameChanged)
    // The phase of the reveal, told only when it changes: hiding the body
    // stops the frames of views inside it, and a frame told meanwhile would
    // set the body's visibility again while it is being set.
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY phaseChanged)
    // The body shows once the small first panel has grown, until closing.
    Q_PROPERTY(bool showsBody READ showsBody NOTIFY phaseChanged)
    Q_PROPERTY(bool showsGlow READ showsGlow NOTIFY phaseChanged)

    // ----- The body
    Q_PROPERTY(QSizeF bodySize READ bodySize NOTIFY layoutChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth NOTIFY layoutChanged)
    Q_PROPERTY(double pageWidth READ pageWidth NOTIFY layoutChanged)
    Q_PROPERTY(double sidePanelWidth READ sidePanelWidth NOTIFY layoutChanged)
    Q_PROPERTY(Page page READ page NOTIFY layoutChanged)
    Q_PROPERTY(bool showsListeningDot READ showsListeningDot NOTIFY layoutChanged)
    // Names the key that toggles home, as the user bound it.
    Q_PROPERTY(QString closeTooltip READ closeTooltip CONSTANT)

    // ----- The resize handles, in the window
    Q_PROPERTY(QRectF leftHandle READ leftHandle NOTIFY layoutChanged)
    Q_PROPERTY(QRectF rightHandle READ rightHandle NOTIFY layoutChanged)
    Q_PROPERTY(QRectF bottomHandle READ bottomHandle NOTIFY layoutChanged)
    Q_PROPERTY(QRectF bottomLeftHandle READ bottomLeftHandle NOTIFY layoutChanged)
    Q_PROPERTY(QRectF bottomRightHandle READ bottomRightHandle NOTIFY layoutChanged)

public:
    // What the page column shows. Blank is the settings page without its
    // model, and a page whose view another window draws.
    enum class Page { Blank, Empty, Chat, Settings, Suggestions };
    Q_ENUM(Page)
    // The handles, as HomeResize::Edge.
    enum class Edge { Left, Right, Bottom, BottomLeft, BottomRight };
    Q_ENUM(Edge)

    explicit HomeWindowPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);
    const QSizeF& windowSize() const { return m_windowSize; }
    void setWindowSize(const QSizeF& size);
    const QSizeF& neckSize() const { return m_neckSize; }
    void setNeckSize(const QSizeF& size);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    const QSizeF& revealedSize() const { return m_reveal.size; }
    double maskRadius() const { return m_reveal.maskRadius; }
    bool isClosing() const { return m_reveal.isClosing; }
    bool showsBody() const { return m_reveal.showsContent && !m_reveal.isClosing; }
    bool showsGlow() const { return !m_reveal.showsContent && !m_reveal.isClosing; }

    QSizeF bodySize() const;
    double sidebarWidth() const { return m_sidebarWidth; }
    double pageWidth() const { return m_pageWidth; }
    double sidePanelWidth() const { return m_sidePanelWidth; }
    Page page() const { return m_page; }
    bool showsListeningDot() const { return m_showsListeningDot && !m_reveal.isClosing; }

    QRectF leftHandle() const { return handle(Edge::Left); }
    QRectF rightHandle() const { return handle(Edge::Right); }
    QRectF bottomHandle() const { return handle(Edge::Bottom); }
    QRectF bottomLeftHandle() const { return handle(Edge::BottomLeft); }
    QRectF bottomRightHandle() const { return handle(Edge::BottomRight); }

    // A handle dragged with the pointer where the screen has it now. The
    // drag's own positions are not used: they are relative to the window,
    // which moves and changes size under the pointer during the drag.
    Q_INVOKABLE void dragHandle(Edge edge);
    // A handle dragged with the pointer at `screenPoint` (global, y down).
    void dragHandle(Edge edge, const QPointF& screenPoint);
    Q_INVOKABLE void releaseHandle(Edge edge);
    QString closeTooltip() const;
    Q_INVOKABLE void close();

    // A double click on any handle: back to the default size.
    Q_INVOKABLE void resetSize();
    // The pointer over a handle shows its resize cursor. One cursor is pushed
    // for all handles, so moving from one straight into another keeps the
    // first one's and leaving pops only what a handle pushed.
    Q_INVOKABLE void enterHandle(Edge edge);
    Q_INVOKABLE void leaveHandle();

Q_SIGNALS:
    void stateChanged();
    void windowSizeChanged();
    void neckSizeChanged();
    void reduceMotionChanged();
    void phaseChanged();
    void layoutChanged();

private:
    // How much of the window the opening or closing shows at `now`.
    struct Reveal {
        QSizeF size;
        double maskRadius = 0;
        bool isClosing = false;
        bool showsContent = false;
        QDateTime animationEnd;
        bool operator==(const Reveal&) const = default;
    };

    QRectF handle(Edge edge) const;
    void refresh() override;
    void refreshLayout();

    QPointer<NotchState> m_state;
    QSizeF m_windowSize;
    QSizeF m_neckSize;
    bool m_reduceMotion = false;

    Reveal m_reveal;

    double m_sidebarWidth = 0;
    double m_pageWidth = 0;
    double m_sidePanelWidth = 0;
    Page m_page = Page::Blank;
    bool m_showsListeningDot = false;
    // The window size the layout was worked out for.
    QSizeF m_layoutSize;
};

} // namespace velkin
