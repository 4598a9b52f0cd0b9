#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One web link of a message as its bubble lays it out: where its words
// stand in the shown text (UTF-16 units, as the text view counts them),
// the words themselves, and the address it opens.
struct MessageLink {
    Q_GADGET
    QML_VALUE_TYPE(messageLink)
    Q_PROPERTY(int start MEMBER start)
    Q_PROPERTY(int length MEMBER length)
    Q_PROPERTY(QString words MEMBER words)
    Q_PROPERTY(QString url MEMBER url)

public:
    int start = 0;
    int length = 0;
    QString words;
    QString url;

    bool operator==(const MessageLink&) const = default;
};

} // namespace velkin
