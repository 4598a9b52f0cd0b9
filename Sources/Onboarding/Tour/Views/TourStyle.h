/*
 * Gives QML a fixed set of colours and sizes through read-only properties. Each property reads a
 * getter of the same name, and all are CONSTANT, so a binding takes the value without listening
 * for a change; a getter therefore has to give the same answer for the whole run. The class has no
 * fields and its getters are const, so they may be read in any order. Some values are returned
 * inline, the others are only declared here.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The welcome tour's colours and sizes, for QML; the "Show me" panel shares
// the permission panel's title and button (`OnboardingStyle`). Sizes are in
// points.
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
    // The tour card.
    Q_PROPERTY(QColor cardFill READ cardFill CONSTANT)
    Q_PROPERTY(QColor buttonLabel READ buttonLabel CONSTANT)
    Q_PROPERTY(QColor flatCard READ flatCard CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor title READ title CONSTANT)
    Q_PROPERTY(QColor body READ body CONSTANT)
    Q_PROPERTY(QColor back READ back CONSTANT)
    Q_PROPERTY(QColor skip READ skip CONSTANT)
    Q_PROPERTY(QColor status READ status CONSTANT)
    Q_PROPERTY(QColor sideWord READ sideWord CONSTANT)
    Q_PROPERTY(QColor chipText READ chipText CONSTANT)
    Q_PROPERTY(QColor pickerFill READ pickerFill CONSTANT)
    Q_PROPERTY(QColor pickerEdge READ pickerEdge CONSTANT)
    Q_PROPERTY(QColor pickerIcon READ pickerIcon CONSTANT)
    Q_PROPERTY(QColor pickerChevron READ pickerChevron CONSTANT)
    Q_PROPERTY(QColor disabledButtonTop READ disabledButtonTop CONSTANT)
    Q_PROPERTY(QColor disabledButtonBottom READ disabledButtonBottom CONSTANT)
    Q_PROPERTY(QColor disabledLabel READ disabledLabel CONSTANT)
    Q_PROPERTY(QColor demoKeysBackground READ demoKeysBackground CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double titleSize READ titleSize CONSTANT)
    Q_PROPERTY(double bodySize READ bodySize CONSTANT)
    Q_PROPERTY(double smallTextSize READ smallTextSize CONSTANT)
    Q_PROPERTY(double sideWordSize READ sideWordSize CONSTANT)
    Q_PROPERTY(double hintWordSize READ hintWordSize CONSTANT)
    Q_PROPERTY(double tapTwiceSize READ tapTwiceSize CONSTANT)
    Q_PROPERTY(double buttonLabelSize READ buttonLabelSize CONSTANT)
    Q_PROPERTY(double chipTextSize READ chipTextSize CONSTANT)
    Q_PROPERTY(double wideChipTextSize READ wideChipTextSize CONSTANT)
    Q_PROPERTY(double pickerNameSize READ pickerNameSize CONSTANT)
    // The interview card.
    Q_PROPERTY(QColor pillText READ pillText CONSTANT)
    Q_PROPERTY(QColor fieldFill READ fieldFill CONSTANT)
    Q_PROPERTY(QColor fieldEdge READ fieldEdge CONSTANT)
    Q_PROPERTY(QColor placeholderActive READ placeholderActive CONSTANT)
    Q_PROPERTY(QColor placeholderIdle READ placeholderIdle CONSTANT)
    Q_PROPERTY(QColor typed READ typed CONSTANT)
    Q_PROPERTY(double pillTextSize READ pillTextSize CONSTANT)
    Q_PROPERTY(double fieldTextSize READ fieldTextSize CONSTANT)

public:
    // A new value needs both a getter here and a Q_PROPERTY line above that names it. With the
    // getter alone the code compiles, but QML cannot see the value, as a plain method is neither a
    // slot nor Q_INVOKABLE.
    QColor showMeSubtitle() const;
    double showMeWidth() const;
    double showMeHeight() const;
    double showMeWindowWidth() const;
    double showMeWindowHeight() const;
    double showMeBottomRadius() const { return 20; }
    double playGlyphSize() const { return 11; }
    QColor videoProgress() const;
    QColor videoCaption() const;
    // The parts run from 0 to 1 and the last is alpha: black at 0.25, about 64 of 255. An item's
    // own opacity multiplies with it, so at opacity 0.5 the shadow comes out at 0.125.
    QColor videoShadow() const { return QColor::fromRgbF(0, 0, 0, 0.25f); }
    // White at 0.95 alpha, about 242 of 255, so a trace of what lies beneath still shows through.
    QColor videoText() const { return QColor::fromRgbF(1, 1, 1, 0.95f); }
    QColor videoStillTop() const;
    QColor videoStillBottom() const;
    double videoCountdownSize() const { return 11; }
    double videoCaptionSize() const { return 12; }
    // Equals the starting radius of VideoProgressBar, but nothing links the two: if this changes,
    // a bar left on its default is still cut to corners of 10.
    double videoRadius() const { return 10; }
    QColor cardFill() const;
    // Also the shade of a pressed button.
    QColor buttonLabel() const { return Qt::black; }
    QColor flatCard() const;
    QColor hairline() const;
    QColor title() const;
    QColor body() const;
    QColor back() const;
    QColor skip() const;
    QColor status() const;
    QColor sideWord() const;
    QColor chipText() const;
    QColor pickerFill() const;
    QColor pickerEdge() const;
    QColor pickerIcon() const;
    QColor pickerChevron() const;
    QColor disabledButtonTop() const;
    QColor disabledButtonBottom() const;
    QColor disabledLabel() const;
    QColor demoKeysBackground() const;
    double cardRadius() const { return 16; }
    // The sizes are doubles because some carry a half; an integer property would turn 19.5 into
    // 19.
    double titleSize() const { return 19.5; }
    // Equal sizes, such as the 13 of the body, the side word and the picker's name, are separate
    // getters, so that one can change without moving the others.
    double bodySize() const { return 13; }
    double smallTextSize() const { return 12; }
    double sideWordSize() const { return 13; }
    double hintWordSize() const { return 11; }
    double tapTwiceSize() const { return 11.5; }
    double buttonLabelSize() const { return 14; }
    double chipTextSize() const { return 14; }
    // Half a point under `chipTextSize`, 13.5 against 14. Neither is computed from the other, so a
    // change to one leaves the other as it is.
    double wideChipTextSize() const { return 13.5; }
    double pickerNameSize() const { return 13; }
    QColor pillText() const;
    QColor fieldFill() const;
    QColor fieldEdge() const;
    // Active and idle are two fixed colours, not one that changes. As no change signal exists, the
    // QML binding has to choose between them from a state of its own.
    QColor placeholderActive() const;
    QColor placeholderIdle() const;
    QColor typed() const;
    double pillTextSize() const { return 15; }
    double fieldTextSize() const { return 15; }
};

} // namespace velkin
