#pragma once

#include "Core/HomeLayout/BuddyStyle.h"
#include "SharedUI/Glow.h"
#include "SharedUI/MascotEnums.h"
#include "SharedUI/OverhangingItem.h"

namespace velkin {

// The user's own companion in the style and colour chosen in the intro. It
// has no mood and no timer: callers open and close its eyes and show or hide
// its paws. The item's width is the mascot's width; its implicit height is
// 0.74 of that.
class HomeMascot : public OverhangingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::MascotEnums::Style style READ style WRITE setStyle NOTIFY styleChanged)
    // Text the colour reader cannot read draws in its default blue.
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY colorHexChanged)
    Q_PROPERTY(bool eyesClosed READ eyesClosed WRITE setEyesClosed NOTIFY eyesClosedChanged)
    Q_PROPERTY(bool showsPaws READ showsPaws WRITE setShowsPaws NOTIFY showsPawsChanged)

public:
    explicit HomeMascot(QQuickItem* parent = nullptr);

    MascotEnums::Style style() const { return MascotEnums::Style(m_style); }
    void setStyle(MascotEnums::Style style);
    const QString& colorHex() const { return m_colorHex; }
    void setColorHex(const QString& hex);
    bool eyesClosed() const { return m_eyesClosed; }
    void setEyesClosed(bool closed);
    bool showsPaws() const { return m_showsPaws; }
    void setShowsPaws(bool shows);

Q_SIGNALS:
    void styleChanged();
    void colorHexChanged();
    void eyesClosedChanged();
    void showsPawsChanged();

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;

private:
    void paintCloud(QPainter& painter, const QRectF& head, const QColor& color) const;

    BuddyStyle m_style = BuddyStyle::DreamyCloud;
    QString m_colorHex;
    bool m_eyesClosed = false;
    bool m_showsPaws = true;
    Glow m_glow;
};

} // namespace velkin
