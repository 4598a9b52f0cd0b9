#pragma once

#include "Onboarding/Tour/TourModel.h"
#include "SharedUI/FramePresenter.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the interview card draws at one moment, from the tour's card model
// and the frame's time: the status pill's words and icon (cross-fading from
// the status before), the answer field, and the mascot's blink, mouth and
// peek. Notifies only
// on a real change; its intents edit and send the typed answer and report a
// click on the pill.
class InterviewCardFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::TourModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The interview card's model, for the bubble stack.
    Q_PROPERTY(velkin::InterviewCardModel* interview READ interview NOTIFY modelChanged)
    Q_PROPERTY(QString pillText READ pillText NOTIFY frameChanged)
    // An InterviewStatuses::Icon.
    Q_PROPERTY(int pillIcon READ pillIcon NOTIFY frameChanged)
    // The status before, fading out under the current one while `pillFade`
    // runs from 0 to 1.
    Q_PROPERTY(QString pillTextBefore READ pillTextBefore NOTIFY frameChanged)
    Q_PROPERTY(int pillIconBefore READ pillIconBefore NOTIFY frameChanged)
    Q_PROPERTY(double pillFade READ pillFade NOTIFY frameChanged)
    // A click on the pill does something now.
    Q_PROPERTY(bool pillClickReady READ pillClickReady NOTIFY frameChanged)
    Q_PROPERTY(bool fieldActive READ fieldActive NOTIFY frameChanged)
    Q_PROPERTY(QString draft READ draft NOTIFY frameChanged)
    Q_PROPERTY(double headOffset READ headOffset NOTIFY frameChanged)
    // 0 open to 1 shut.
    Q_PROPERTY(double blink READ blink NOTIFY frameChanged)
    // 0 open, 1 small and round, 2 the resting smile.
    Q_PROPERTY(int mouth READ mouth NOTIFY frameChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY frameChanged)
    // Seconds of a steady clock, for the pill's bars.
    Q_PROPERTY(double clock READ clock NOTIFY frameChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

public:
    explicit InterviewCardFrame(QObject* parent = nullptr);

    TourModel* model() const { return m_model; }
    void setModel(TourModel* model);
    InterviewCardModel* interview() const { return m_model ? m_model->interview() : nullptr; }

    QString pillText() const { return m_state.pillText; }
    int pillIcon() const { return m_state.pillIcon; }
    QString pillTextBefore() const { return m_state.pillTextBefore; }
    int pillIconBefore() const { return m_state.pillIconBefore; }
    double pillFade() const { return m_state.pillFade; }
    bool pillClickReady() const { return m_state.pillClickReady; }
    bool fieldActive() const { return m_state.fieldActive; }
    QString draft() const { return m_state.draft; }
    double headOffset() const { return m_state.headOffset; }
    double blink() const { return m_state.blink; }
    int mouth() const { return m_state.mouth; }
    bool reduceMotion() const { return m_state.reduceMotion; }
    double clock() const { return m_state.clock; }
    QString title() const;
    QString body() const;
    QString placeholder() const;

    Q_INVOKABLE void editDraft(const QString& text) const;
    // Return in the answer field.
    Q_INVOKABLE void submitDraft() const;
    Q_INVOKABLE void clickPill() const;

Q_SIGNALS:
    void modelChanged();

private:
    struct State {
        QString pillText;
        int pillIcon = 0;
        QString pillTextBefore;
        int pillIconBefore = 0;
        double pillFade = 1;
        bool pillClickReady = false;
        bool fieldActive = false;
        QString draft;
        double headOffset = 0;
        double blink = 0;
        int mouth = 2;
        bool reduceMotion = false;
        double clock = 0;
        // When the bubbles stop moving.
        QDateTime animationEnd;

        bool operator==(const State&) const = default;
    };

    void refresh() override;
    State compute() const;

    QPointer<TourModel> m_model;
    State m_state;
};

} // namespace velkin
