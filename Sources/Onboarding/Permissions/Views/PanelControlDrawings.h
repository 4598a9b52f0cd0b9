#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The small drawings of the permission panel, each filling its item.
namespace velkin {

// The capsule behind the panel's button in one of its looks.
class PanelButtonFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A ButtonLook: glossy, disabled or mint.
    Q_PROPERTY(int look READ look WRITE setLook NOTIFY lookChanged)

public:
    explicit PanelButtonFill(QQuickItem* parent = nullptr);

    int look() const { return m_look; }
    void setLook(int look);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    int m_look = 0;
};

// The row of three progress dashes.
class ProgressDashes : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProgressDashes(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// The close cross.
class CloseGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CloseGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// The green circle with a white check mark.
class CheckCircle : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CheckCircle(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace velkin
