#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The welcome tour's colours and sizes, for QML; the "Show me" panel shares
// the permission panel's title and button (`OnboardingStyle`).
class TourStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor showMeSubtitle READ showMeSubtitle CONSTANT)
    Q_PROPERTY(double showMeWidth READ showMeWidth CONSTANT)
    Q_PROPERTY(double showMeHeight READ showMeHeight CONSTANT)
    Q_PROPERTY(double showMeWindowWidth READ showMeWindowWidth CONSTANT)
    Q_PROPERTY(double showMeWindowHeight READ showMeWindowHeight CONSTANT)
    Q_PROPERTY(double showMeBottomRadius READ showMeBottomRadius CONSTANT)
    Q_PROPERTY(double playGlyphSize READ playGlyphSize CONSTANT)
    Q_PROPERTY(QColor videoProgress READ videoProgress CONSTANT)
    Q_PROPERTY(QColor videoCaption READ videoCaption CONSTANT)
    Q_PROPERTY(QColor videoShadow READ videoShadow CONSTANT)
    Q_PROPERTY(QColor videoText READ videoText CONSTANT)
    Q_PROPERTY(QColor videoStillTop READ videoStillTop CONSTANT)
    Q_PROPERTY(QColor videoStillBottom READ videoStillBottom CONSTANT)
    Q_PROPERTY(double videoCountdownSize READ videoCountdownSize CONSTANT)
    Q_PROPERTY(double videoCaptionSize READ videoCaptionSize CONSTANT)
    Q_PROPERTY(double videoRadius READ videoRadius CONSTANT)

public:
    QColor showMeSubtitle() const;
    double showMeWidth() const;
    double showMeHeight() const;
    double showMeWindowWidth() const;
    double showMeWindowHeight() const;
    double showMeBottomRadius() const { return 20; }
    double playGlyphSize() const { return 11; }
    QColor videoProgress() const;
    QColor videoCaption() const;
    QColor videoShadow() const { return QColor::fromRgbF(0, 0, 0, 0.25f); }
    QColor videoText() const { return QColor::fromRgbF(1, 1, 1, 0.95f); }
    QColor videoStillTop() const;
    QColor videoStillBottom() const;
    double videoCountdownSize() const { return 11; }
    double videoCaptionSize() const { return 12; }
    double videoRadius() const { return 10; }
};

} // namespace velkin
