#pragma once

#include "Home/NotchStateLink.h"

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
class HomeWindowPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(QSizeF neckSize READ neckSize WRITE setNeckSize NOTIFY neckSizeChanged)
    // Opens and closes at full size.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    // ----- The reveal
    Q_PROPERTY(QSizeF revealedSize READ revealedSize NOTIFY revealChanged)
    Q_PROPERTY(double maskRadius READ maskRadius NOTIFY revealChanged)
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY revealChanged)
    // The body shows once the small first panel has grown, until closing.
    Q_PROPERTY(bool showsBody READ showsBody NOTIFY revealChanged)
    Q_PROPERTY(bool showsGlow READ showsGlow NOTIFY revealChanged)
    Q_PROPERTY(QDateTime movesUntil READ movesUntil NOTIFY revealChanged)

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
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    const QSizeF& windowSize() const { return m_windowSize; }
    void setWindowSize(const QSizeF& size);
    const QSizeF& neckSize() const { return m_neckSize; }
    void setNeckSize(const QSizeF& size);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    const QSizeF& revealedSize() const { return m_revealedSize; }
    double maskRadius() const { return m_maskRadius; }
    bool isClosing() const { return m_isClosing; }
    bool showsBody() const { return m_showsContent && !m_isClosing; }
    bool showsGlow() const { return !m_showsContent && !m_isClosing; }
    const QDateTime& movesUntil() const { return m_movesUntil; }

    QSizeF bodySize() const;
    double sidebarWidth() const { return m_sidebarWidth; }
    double pageWidth() const { return m_pageWidth; }
    double sidePanelWidth() const { return m_sidePanelWidth; }
    Page page() const { return m_page; }
    bool showsListeningDot() const { return m_showsListeningDot && !m_isClosing; }

    QRectF leftHandle() const { return handle(Edge::Left); }
    QRectF rightHandle() const { return handle(Edge::Right); }
    QRectF bottomHandle() const { return handle(Edge::Bottom); }
    QRectF bottomLeftHandle() const { return handle(Edge::BottomLeft); }
    QRectF bottomRightHandle() const { return handle(Edge::BottomRight); }

    // A handle dragged with the pointer at `screenPoint` (global, y down).
    Q_INVOKABLE void dragHandle(Edge edge, const QPointF& screenPoint);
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
    void nowChanged();
    void windowSizeChanged();
    void neckSizeChanged();
    void reduceMotionChanged();
    void revealChanged();
    void layoutChanged();

private:
    QRectF handle(Edge edge) const;
    void refreshReveal();
    void refreshLayout();

    QPointer<NotchState> m_state;
    QDateTime m_now;
    QSizeF m_windowSize;
    QSizeF m_neckSize;
    bool m_reduceMotion = false;

    QSizeF m_revealedSize;
    double m_maskRadius = 0;
    bool m_isClosing = false;
    bool m_showsContent = false;
    QDateTime m_movesUntil;

    double m_sidebarWidth = 0;
    double m_pageWidth = 0;
    double m_sidePanelWidth = 0;
    Page m_page = Page::Blank;
    bool m_showsListeningDot = false;
    // The window size the layout was worked out for.
    QSizeF m_layoutSize;
};

} // namespace velkin
