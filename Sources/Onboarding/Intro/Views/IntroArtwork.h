#pragma once

#include <QColor>
#include "SharedUI/OverhangingItem.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The intro card's drawn pieces. Each paints centred in its item.
namespace velkin {

// The companion's rounded play triangle filling `rect`, its corners rounded
// by 9 % of the shorter side.
void paintPlayTriangle(QPainter& painter, const QRectF& rect, const QColor& color);
// The "G" in the largest square centred in `bounds`.
void paintGoogleMark(QPainter& painter, const QRectF& bounds);

// The newborn companion: a rounded play triangle in its colour over a soft
// round glow. The glow takes no layout room: the item is made as large as
// the glow (or the triangle, when larger) and the triangle sits centred.
class BuddyGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double glyphWidth MEMBER m_glyphWidth WRITE setGlyphWidth NOTIFY changed)
    Q_PROPERTY(double glyphHeight MEMBER m_glyphHeight WRITE setGlyphHeight NOTIFY changed)
    Q_PROPERTY(double glowRadius MEMBER m_glowRadius WRITE setGlowRadius NOTIFY changed)
    Q_PROPERTY(double glowStrength MEMBER m_glowStrength WRITE setGlowStrength NOTIFY changed)
    // The glow's opacity at its centre at full strength.
    Q_PROPERTY(double glowPeak MEMBER m_glowPeak WRITE setGlowPeak NOTIFY changed)
    // About the triangle's centre; the glow is round.
    Q_PROPERTY(double glyphRotation MEMBER m_glyphRotation WRITE setGlyphRotation NOTIFY changed)
    Q_PROPERTY(double glyphOpacity MEMBER m_glyphOpacity WRITE setGlyphOpacity NOTIFY changed)

public:
    explicit BuddyGlyph(QQuickItem* parent = nullptr);

    void setColor(const QColor& color);
    void setGlyphWidth(double width);
    void setGlyphHeight(double height);
    void setGlowRadius(double radius);
    void setGlowStrength(double strength);
    void setGlowPeak(double peak);
    void setGlyphRotation(double degrees);
    void setGlyphOpacity(double opacity);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void set(T& field, const T& value);

    QColor m_color;
    double m_glyphWidth = 34;
    double m_glyphHeight = 38;
    double m_glowRadius = 0;
    double m_glowStrength = 1;
    double m_glowPeak = 0.4;
    double m_glyphRotation = 0;
    double m_glyphOpacity = 1;
};

// The four-colour "G" of the sign-in button, square, of the shorter side.
class GoogleMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GoogleMark(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// The three heads of a companion style, blinking together: laid out as
// 146 x 58, the front head reaching above that frame.
class StyleArt : public OverhangingItem {
    Q_OBJECT
    QML_ELEMENT
    // A BuddyStyle: 0 dreamy cloud, 1 puff pals.
    Q_PROPERTY(int style MEMBER m_style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(double eyeOpenness MEMBER m_eyeOpenness WRITE setEyeOpenness NOTIFY changed)

public:
    explicit StyleArt(QQuickItem* parent = nullptr);

    void setStyle(int style);
    void setEyeOpenness(double openness);

Q_SIGNALS:
    void changed();

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;

private:
    int m_style = 0;
    double m_eyeOpenness = 1;
};

// One colour dot of the colour step, with its halo and ring when picked and
// darkened by `dimming`: a 26-point dot centred in a 60-point item. `pick`
// runs from 0 (not picked) to 1 (picked: grown, haloed and ringed).
class ColourDot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double pick MEMBER m_pick WRITE setPick NOTIFY changed)
    Q_PROPERTY(double dimming MEMBER m_dimming WRITE setDimming NOTIFY changed)

public:
    explicit ColourDot(QQuickItem* parent = nullptr);

    void setColor(const QColor& color);
    void setPick(double pick);
    void setDimming(double dimming);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor m_color;
    double m_pick = 0;
    double m_dimming = 0;
};

// The fill and border of a style tile: plain, or picked with the glass
// gradient's edge.
class StyleTileFrame : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool picked MEMBER m_picked WRITE setPicked NOTIFY changed)

public:
    explicit StyleTileFrame(QQuickItem* parent = nullptr);

    void setPicked(bool picked);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    bool m_picked = false;
};

} // namespace velkin
