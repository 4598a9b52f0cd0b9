#pragma once

#include "Onboarding/Tour/InterviewCardModel.h"
#include "Onboarding/Tour/Views/BubbleLine.h"

#include <QDateTime>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The interviewer's lines as thought bubbles stacked up from beside the
// mascot, newest lowest with a tail towards it: new bubbles grow in, the
// stack clearing away shrinks, greys and fades, and a small bubble of three
// pulsing dots stands in the newest place while the next line is prepared.
// Drawn over the whole interview card (760 x 595), at `now`.
class ThoughtBubbleStack : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::InterviewCardModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QDateTime now MEMBER m_now NOTIFY nowChanged)
    Q_PROPERTY(bool reduceMotion MEMBER m_reduceMotion NOTIFY nowChanged)
    // The lines on show (BubbleLine), oldest first, each where its bubble
    // rests once the stack has stopped moving: what a screen reader reads.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)

public:
    explicit ThoughtBubbleStack(QQuickItem* parent = nullptr);

    InterviewCardModel* model() const { return m_model; }
    void setModel(InterviewCardModel* model);
    void paint(QPainter* painter) override;
    QVariantList lines() const;

Q_SIGNALS:
    void modelChanged();
    void nowChanged();
    void linesChanged();

private:
    void updateLines();

    QPointer<InterviewCardModel> m_model;
    QList<BubbleLine> m_lines;
    QDateTime m_now;
    bool m_reduceMotion = false;
};

} // namespace velkin
