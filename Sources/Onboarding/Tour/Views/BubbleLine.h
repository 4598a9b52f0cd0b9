#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One interviewer's line as a screen reader finds it: its words where its
// bubble rests on the interview card.
struct BubbleLine {
    Q_GADGET
    QML_VALUE_TYPE(bubbleLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QRectF frame MEMBER frame)

public:
    QString text;
    QRectF frame;

    bool operator==(const BubbleLine&) const = default;
};

} // namespace velkin
