#pragma once

#include "Onboarding/Tour/IntroVideoModel.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the intro video's bubble draws at one moment: the progress bar's
// fraction, the countdown and the corner caption with its fade. Notifies
// only when a value really changes.
class IntroVideoBubbleFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::IntroVideoModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(double progress READ progress NOTIFY frameChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY frameChanged)
    Q_PROPERTY(bool showsCaption READ showsCaption NOTIFY frameChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY frameChanged)
    Q_PROPERTY(double captionOpacity READ captionOpacity NOTIFY frameChanged)

public:
    explicit IntroVideoBubbleFrame(QObject* parent = nullptr);

    IntroVideoModel* model() const { return m_model; }
    void setModel(IntroVideoModel* model);

    double progress() const { return m_state.progress; }
    QString countdown() const { return m_state.countdown; }
    bool showsCaption() const { return m_state.showsCaption; }
    QString caption() const { return m_state.caption; }
    double captionOpacity() const { return m_state.captionOpacity; }

Q_SIGNALS:
    void modelChanged();

private:
    struct State {
        double progress = 0;
        QString countdown;
        bool showsCaption = false;
        QString caption;
        double captionOpacity = 0;
        // Frames are drawn until the caption has faded out.
        QDateTime animationEnd;

        bool operator==(const State&) const = default;
    };

    void refresh() override;
    State compute() const;

    QPointer<IntroVideoModel> m_model;
    State m_state;
};

} // namespace velkin
