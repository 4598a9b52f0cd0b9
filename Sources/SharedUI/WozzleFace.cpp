#include "SharedUI/WozzleFace.h"

#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/WozzleCharacterHead.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace velkin {

WozzleFace::WozzleFace(QQuickItem* parent)
    : WozzleView(parent)
{
    // Heads of another look or mood are not drawn again soon.
    connect(this, &WozzleView::lookChanged, this, [this] { m_heads.clear(); });
    connect(this, &WozzleView::motionChanged, this, [this] { m_heads.clear(); });
}

void WozzleFace::setDiameter(double diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    setImplicitSize(diameter, diameter);
    measurePixels();
    redraw();
    Q_EMIT diameterChanged();
}

void WozzleFace::setAnimates(bool animates)
{
    if (animates == m_animates)
        return;
    m_animates = animates;
    setHeld(!animates);
    Q_EMIT animatesChanged();
}

void WozzleFace::itemChange(ItemChange change, const ItemChangeData& value)
{
    WozzleView::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        measurePixels();
}

void WozzleFace::measurePixels()
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    setPixels(m_diameter * ratio);
}

QMarginsF WozzleFace::overhang() const
{
    // Room for the "z", which rises 0.3 of the diameter above the top-right corner.
    return { 0, 0.6 * m_diameter, 0.2 * m_diameter, 0 };
}

void WozzleFace::paintPicture(QPainter& painter)
{
    const double s = m_diameter;
    if (s <= 0)
        return;
    const WozzlePose pose = this->pose();
    const QRectF box(0, 0, s, s);
    const auto paintHead = [&](QPainter& on) {
        QPainterPath disc;
        disc.addEllipse(box);
        on.save();
        on.setClipPath(disc);
        on.fillPath(disc, Colors::fromHexOrBlue(look().backgroundHex()));
        // The bob moves the head after it has turned.
        on.translate(0, WozzleViewMotion::bobDrop(pose, s));
        turn(on, box.center(), pose);
        WozzleCharacterHead { look(), headOpenness(pose), s }.paint(on, box.center());
        on.restore();
    };
    // A head that only grows and shrinks (a breath, a pulse) comes back to
    // a few sizes, whose pixels are kept while the face moves: a dozing
    // face's frames then draw little more than the rising "z".
    if (frameInterval() > 0 && pose.tilt == 0 && pose.bob == 0)
        m_heads.draw(painter, box, { pose.scale, headOpenness(pose) }, paintHead);
    else
        paintHead(painter);

    if (pose.zPhase)
        paintZ(painter, *pose.zPhase);
}

void WozzleFace::paintZ(QPainter& painter, double phase)
{
    const double s = m_diameter;
    const double dpi = painter.device()->logicalDpiY();
    // Laid out once for the face's size: a dozing face draws it every frame.
    if (m_z.diameter != s || m_z.dpi != dpi) {
        m_z.diameter = s;
        m_z.dpi = dpi;
        m_z.font = PinnedFont::make(0.22 * s, QFont::DemiBold, dpi);
        m_z.text = QStaticText(QStringLiteral("z"));
        m_z.text.setTextFormat(Qt::PlainText);
        m_z.text.prepare(QTransform(), m_z.font);
        const QFontMetricsF metrics(m_z.font);
        m_z.box = QSizeF(metrics.horizontalAdvance(QStringLiteral("z")), metrics.height());
    }
    // Its box's top-right corner starts on the face's, then rises and fades.
    const QPointF topRight(s + 0.04 * s, -WozzleMoodMotion::zRise * phase * s);
    painter.save();
    painter.setFont(m_z.font);
    QColor white(Qt::white);
    white.setAlphaF(float(1 - phase));
    painter.setPen(white);
    painter.drawStaticText(topRight - QPointF(m_z.box.width(), 0), m_z.text);
    painter.restore();
}

} // namespace velkin
