#pragma once

#include "SharedUI/HomeMascot.h"

#include <QRectF>

namespace velkin {

// The user's mascot on a chat's round picture: nothing of it, its glow
// included, is drawn outside the circle that fills `disc` (in the mascot's
// own points).
class AvatarMascot : public HomeMascot {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF disc READ disc WRITE setDisc NOTIFY discChanged)

public:
    explicit AvatarMascot(QQuickItem* parent = nullptr);

    const QRectF& disc() const { return m_disc; }
    void setDisc(const QRectF& disc);

Q_SIGNALS:
    void discChanged();

protected:
    void paintPicture(QPainter& painter) override;

private:
    QRectF m_disc;
};

} // namespace velkin
