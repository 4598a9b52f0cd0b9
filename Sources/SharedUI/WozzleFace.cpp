#include "SharedUI/WozzleFace.h"

#include "SharedUI/Colors.h"
#include "SharedUI/DozingLetter.h"
#include "SharedUI/WozzleCharacterHead.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace velkin {

WozzleFace::WozzleFace(QQuickItem* parent)
    : WozzleView(parent)
    , m_z(new DozingLetter(this))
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
    m_z->setDiameter(diameter);
    measurePixels();
    redraw();
    repose();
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
    // The "z" is an item of its own.
    return {};
}

WozzleFace::Head WozzleFace::head(const WozzlePose& pose) const
{
    return { pose.scale, pose.tilt, pose.bob, headOpenness(pose) };
}

void WozzleFace::repose()
{
    const WozzlePose pose = this->pose();
    m_z->rise(pose.zPhase);
    if (head(pose) == m_painted)
        return;
    redraw();
}

void WozzleFace::paintPicture(QPainter& painter)
{
    const double s = m_diameter;
    if (s <= 0)
        return;
    const WozzlePose pose = this->pose();
    m_painted = head(pose);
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
    // a few sizes, whose pixels are kept while the face moves.
    if (frameInterval() > 0 && pose.tilt == 0 && pose.bob == 0)
        m_heads.draw(painter, box, { pose.scale, m_painted.openness }, paintHead);
    else
        paintHead(painter);
}

} // namespace velkin
