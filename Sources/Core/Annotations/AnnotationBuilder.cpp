#include "Core/Annotations/AnnotationBuilder.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Support/Overloaded.h"

namespace velkin::AnnotationBuilder {

namespace {

AnnotationShape shapeOf(const DrawShape& draw, const DisplayCapture& capture)
{
    using namespace CoordinateMapper;
    const double scaleX = capture.displayFrame.width() / capture.screenshotPixelSize.width();
    return std::visit(
        Overloaded {
            [&](const DrawShape::Circle& c) {
                return AnnotationShape { AnnotationShape::Circle { overlayLocalRect(c.x, c.y, c.w, c.h, capture) } };
            },
            [&](const DrawShape::Box& b) {
                return AnnotationShape { AnnotationShape::Box { overlayLocalRect(b.x, b.y, b.w, b.h, capture) } };
            },
            [&](const DrawShape::Arrow& a) {
                return AnnotationShape { AnnotationShape::Arrow { overlayLocalPoint(a.x1, a.y1, capture),
                                                                  overlayLocalPoint(a.x2, a.y2, capture) } };
            },
            // The width is scaled, never clamped.
            [&](const DrawShape::Underline& u) {
                return AnnotationShape { AnnotationShape::Underline { overlayLocalPoint(u.x, u.y, capture), u.w * scaleX } };
            },
        },
        draw.value);
}

} // namespace

QList<Annotation> annotations(const QList<ResponseTag>& tags, const QList<DisplayCapture>& captures)
{
    QList<Annotation> built;
    for (const ResponseTag& tag : tags) {
        const auto* draw = std::get_if<ResponseTag::Draw>(&tag.value);
        if (!draw)
            continue;
        const auto capture = CoordinateMapper::targetCapture(draw->screenIndex, captures);
        if (!capture || !CoordinateMapper::isUsable(*capture))
            continue;
        built.append({
            .id = QUuid::createUuid(),
            .displayID = capture->displayID,
            .shape = shapeOf(draw->shape, *capture),
            .label = draw->label,
            .ink = AnnotationInk::Accent,
        });
    }
    return built;
}

std::optional<Annotation> targetAnnotation(int screenshotX, int screenshotY, std::optional<QString> label,
                                           const DisplayCapture& capture)
{
    if (!CoordinateMapper::isUsable(capture))
        return std::nullopt;
    const QPointF target = CoordinateMapper::overlayLocalPoint(screenshotX, screenshotY, capture);
    const QRectF ring(target.x() - stepTargetSize.width() / 2, target.y() - stepTargetSize.height() / 2,
                      stepTargetSize.width(), stepTargetSize.height());
    return Annotation {
        .id = QUuid::createUuid(),
        .displayID = capture.displayID,
        .shape = { AnnotationShape::Circle { ring } },
        .label = std::move(label),
        .ink = AnnotationInk::Accent,
    };
}

} // namespace velkin::AnnotationBuilder
