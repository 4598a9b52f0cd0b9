#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The sound toggle's mark: two beamed notes, dimmed and struck through while
// the companion's speech is muted.
class SoundGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool muted MEMBER m_muted NOTIFY changed)

public:
    explicit SoundGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    bool m_muted = false;
};

} // namespace velkin
