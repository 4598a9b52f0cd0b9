#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// An agent's profile page's style values, read in QML as
// `HomeStyle.profile`: its ink and its sizes (points).
class ProfileStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QColor jobInk MEMBER m_jobInk CONSTANT)
    // Across the column, on each side, and above and below its parts.
    Q_PROPERTY(double sideInset MEMBER m_sideInset CONSTANT)
    Q_PROPERTY(double topInset MEMBER m_topInset CONSTANT)
    Q_PROPERTY(double bottomInset MEMBER m_bottomInset CONSTANT)
    Q_PROPERTY(double spacing MEMBER m_spacing CONSTANT)
    Q_PROPERTY(double faceSize MEMBER m_faceSize CONSTANT)
    Q_PROPERTY(double nameSize MEMBER m_nameSize CONSTANT)
    Q_PROPERTY(double textSize MEMBER m_textSize CONSTANT)
    Q_PROPERTY(double headingSize MEMBER m_headingSize CONSTANT)
    Q_PROPERTY(double smallSize MEMBER m_smallSize CONSTANT)
    Q_PROPERTY(double titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(double rowPadding MEMBER m_rowPadding CONSTANT)
    Q_PROPERTY(double rowRadius MEMBER m_rowRadius CONSTANT)
    Q_PROPERTY(double editHeight MEMBER m_editHeight CONSTANT)
    // Seconds between redraws of the routines' state lines.
    Q_PROPERTY(double statusInterval MEMBER m_statusInterval CONSTANT)

public:
    explicit ProfileStyle(QObject* parent = nullptr);

private:
    QColor m_jobInk;
    double m_sideInset = 87.5;
    double m_topInset = 100;
    double m_bottomInset = 140;
    double m_spacing = 18;
    double m_faceSize = 52;
    double m_nameSize = 17;
    double m_textSize = 13;
    double m_headingSize = 11;
    double m_smallSize = 12;
    double m_titleSize = 14;
    double m_rowPadding = 12;
    double m_rowRadius = 12;
    double m_editHeight = 26;
    double m_statusInterval = 30;
};

} // namespace velkin
