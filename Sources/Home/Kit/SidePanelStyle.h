#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The file side panel's style values, read in QML as `HomeStyle.sidePanel`:
// its inks, type sizes (points) and the places of its header and toggle.
class SidePanelStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QColor panelInk MEMBER m_panelInk CONSTANT)
    Q_PROPERTY(QColor borderInk MEMBER m_borderInk CONSTANT)
    // Behind the pages, and where a file does not read as a PDF.
    Q_PROPERTY(QColor backdropInk MEMBER m_backdropInk CONSTANT)
    // Stands for the document in still pictures.
    Q_PROPERTY(QColor placeholderInk MEMBER m_placeholderInk CONSTANT)
    Q_PROPERTY(double radius MEMBER m_radius CONSTANT)
    // Free round the panel, except on the side of the chat.
    Q_PROPERTY(double inset MEMBER m_inset CONSTANT)
    Q_PROPERTY(double headerHeight MEMBER m_headerHeight CONSTANT)
    Q_PROPERTY(double headerPadding MEMBER m_headerPadding CONSTANT)
    Q_PROPERTY(double headerSpacing MEMBER m_headerSpacing CONSTANT)
    Q_PROPERTY(double headerGap MEMBER m_headerGap CONSTANT)
    Q_PROPERTY(double nameSize MEMBER m_nameSize CONSTANT)
    Q_PROPERTY(double buttonFrame MEMBER m_buttonFrame CONSTANT)
    Q_PROPERTY(double buttonGlyphSize MEMBER m_buttonGlyphSize CONSTANT)
    // The toggle's centre, in from the page column's top right corner.
    Q_PROPERTY(QPointF toggleInset MEMBER m_toggleInset CONSTANT)

public:
    explicit SidePanelStyle(QObject* parent = nullptr);

private:
    QColor m_panelInk;
    QColor m_borderInk;
    QColor m_backdropInk;
    QColor m_placeholderInk;
    double m_radius;
    double m_inset;
    double m_headerHeight;
    double m_headerPadding;
    double m_headerSpacing;
    double m_headerGap;
    double m_nameSize;
    double m_buttonFrame;
    double m_buttonGlyphSize;
    QPointF m_toggleInset;
};

} // namespace velkin
