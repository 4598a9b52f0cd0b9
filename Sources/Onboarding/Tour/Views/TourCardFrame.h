#pragma once

#include "Core/Tour/TourCopy.h"
#include "Onboarding/Tour/TourModel.h"
#include "Onboarding/Tour/Views/TourKeyFace.h"
#include "SharedUI/FramePresenter.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the tour card draws at one moment, from the card's model and the
// frame's time: the step shown and the card's size, which header controls
// show, the dots and their sliding pill, the steps' words and the status
// line, how lit the keycaps are, the meter's level and bars, the drawing
// card's entrance, the circle card's demonstration and the typing card's
// flashing hint. After a change of step the step left fades out under the
// new one while the card takes its new size. Values of the steps not shown
// stay at rest. Notifies only on a real change; its intents send the card's
// actions through the model.
class TourCardFrame : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::TourModel* model READ model WRITE setModel NOTIFY modelChanged)
    // A TourStep. It and the frames it asks for follow the model alone and
    // are told only when they change: the step's views and the card's frame
    // demand bind to them, and a demand that starts brings a new time, whose
    // frame would read them again inside that binding, a binding loop.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // The step fading out under `step`, while `stepFade` runs from 0 to 1;
    // -1 when none.
    Q_PROPERTY(int stepBefore READ stepBefore NOTIFY frameChanged)
    Q_PROPERTY(double stepFade READ stepFade NOTIFY frameChanged)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY frameChanged)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY frameChanged)
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY frameChanged)
    Q_PROPERTY(bool showsSound READ showsSound NOTIFY frameChanged)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY frameChanged)
    Q_PROPERTY(bool showsContinue READ showsContinue NOTIFY frameChanged)
    Q_PROPERTY(bool continueEnabled READ continueEnabled NOTIFY frameChanged)
    // The header's controls and Continue fade in and out with the step.
    Q_PROPERTY(double backOpacity READ backOpacity NOTIFY frameChanged)
    Q_PROPERTY(double soundOpacity READ soundOpacity NOTIFY frameChanged)
    Q_PROPERTY(double skipOpacity READ skipOpacity NOTIFY frameChanged)
    Q_PROPERTY(double continueOpacity READ continueOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool isSpeechMuted READ isSpeechMuted NOTIFY frameChanged)
    Q_PROPERTY(double pillLower READ pillLower NOTIFY frameChanged)
    Q_PROPERTY(double pillUpper READ pillUpper NOTIFY frameChanged)
    // Each step's title and body, by TourStep.
    Q_PROPERTY(QStringList titles READ titles NOTIFY frameChanged)
    Q_PROPERTY(QStringList bodies READ bodies NOTIFY frameChanged)
    // The current step's; empty when it has no line now.
    Q_PROPERTY(QString statusText READ statusText NOTIFY frameChanged)
    Q_PROPERTY(QColor buddyColor READ buddyColor NOTIFY frameChanged)
    // The faint disc behind the companion on the closing card.
    Q_PROPERTY(QColor finaleGlow READ finaleGlow NOTIFY frameChanged)
    // TourKeyFace records of the talk shortcut, in key order.
    Q_PROPERTY(QVariantList talkKeys READ talkKeys NOTIFY keysChanged)
    // How lit each of them is, 0 to 1: a keycap lights and darkens briefly.
    Q_PROPERTY(QList<double> talkLights READ talkLights NOTIFY frameChanged)
    Q_PROPERTY(velkin::TourKeyFace textKey READ textKey NOTIFY frameChanged)
    Q_PROPERTY(double textKeyLight READ textKeyLight NOTIFY frameChanged)
    Q_PROPERTY(QString talkChip READ talkChip NOTIFY frameChanged)
    Q_PROPERTY(QString micLabel READ micLabel NOTIFY frameChanged)
    // What the microphone picker does, which a screen reader reads as its
    // name, the microphone's label after it.
    Q_PROPERTY(QString micPickerName READ micPickerName CONSTANT)
    Q_PROPERTY(bool micFailed READ micFailed NOTIFY frameChanged)
    // The meter's level, 0 to 1.
    Q_PROPERTY(double level READ level NOTIFY frameChanged)
    // How lit each bar is, 0 to 1, left to right.
    Q_PROPERTY(QList<double> barLights READ barLights NOTIFY frameChanged)
    Q_PROPERTY(double drawKeys READ drawKeys NOTIFY frameChanged)
    Q_PROPERTY(double drawChip READ drawChip NOTIFY frameChanged)
    Q_PROPERTY(double drawWarmth READ drawWarmth NOTIFY frameChanged)
    // A CircleDemoScene.
    Q_PROPERTY(int demoScene READ demoScene NOTIFY frameChanged)
    Q_PROPERTY(QPointF demoCursor READ demoCursor NOTIFY frameChanged)
    Q_PROPERTY(double demoTrailStart READ demoTrailStart NOTIFY frameChanged)
    Q_PROPERTY(double demoTrailEnd READ demoTrailEnd NOTIFY frameChanged)
    // TourKeyFace records of the demonstration's keys, lit at its start.
    Q_PROPERTY(QVariantList demoKeys READ demoKeys NOTIFY keysChanged)
    // Seconds of a steady clock, for the pointer's bars and spinner.
    Q_PROPERTY(double demoClock READ demoClock NOTIFY frameChanged)
    // Whether the view draws every frame while the step shows, and how often.
    Q_PROPERTY(bool moving READ moving NOTIFY stepChanged)
    Q_PROPERTY(double frameInterval READ frameInterval NOTIFY stepChanged)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
    Q_PROPERTY(QString skipTitle READ skipTitle CONSTANT)
    Q_PROPERTY(QString soundTitle READ soundTitle CONSTANT)
    Q_PROPERTY(QString continueTitle READ continueTitle CONSTANT)
    Q_PROPERTY(QString showMeTitle READ showMeTitle CONSTANT)
    Q_PROPERTY(QString holdWord READ holdWord CONSTANT)
    Q_PROPERTY(QString andSayWord READ andSayWord CONSTANT)
    Q_PROPERTY(QString andWord READ andWord CONSTANT)
    Q_PROPERTY(QString highlightThenAsk READ highlightThenAsk CONSTANT)
    Q_PROPERTY(QString tapTwice READ tapTwice CONSTANT)
    Q_PROPERTY(QString micChip READ micChip CONSTANT)
    Q_PROPERTY(QString drawChipText READ drawChipText CONSTANT)
    Q_PROPERTY(QString micFailedLine READ micFailedLine CONSTANT)

public:
    explicit TourCardFrame(QObject* parent = nullptr);

    TourModel* model() const { return m_model; }
    void setModel(TourModel* model);

    int step() const { return m_state.step; }
    int stepBefore() const { return m_state.stepBefore; }
    double stepFade() const { return m_state.stepFade; }
    double cardWidth() const { return m_state.cardSize.width(); }
    double cardHeight() const { return m_state.cardSize.height(); }
    bool showsBack() const { return m_state.showsBack; }
    bool showsSound() const { return m_state.showsSound; }
    bool showsSkip() const { return m_state.showsSkip; }
    bool showsContinue() const { return m_state.showsContinue; }
    bool continueEnabled() const { return m_state.continueEnabled; }
    double backOpacity() const { return m_state.backOpacity; }
    double soundOpacity() const { return m_state.soundOpacity; }
    double skipOpacity() const { return m_state.skipOpacity; }
    double continueOpacity() const { return m_state.continueOpacity; }
    bool isSpeechMuted() const { return m_state.isSpeechMuted; }
    double pillLower() const { return m_state.pill.first; }
    double pillUpper() const { return m_state.pill.second; }
    QStringList titles() const { return m_state.titles; }
    QStringList bodies() const { return m_state.bodies; }
    QString statusText() const { return m_state.statusText; }
    QColor buddyColor() const { return m_state.buddyColor; }
    QColor finaleGlow() const;
    QVariantList talkKeys() const { return faces(m_state.talkKeys); }
    QVariantList demoKeys() const { return faces(m_state.demoKeys); }
    QList<double> talkLights() const { return m_state.talkLights; }
    TourKeyFace textKey() const { return m_state.textKey; }
    double textKeyLight() const { return m_state.textKeyLight; }
    QString talkChip() const { return m_state.talkChip; }
    QString micLabel() const { return m_state.micLabel; }
    static QString micPickerName();
    bool micFailed() const { return m_state.micFailed; }
    double level() const { return m_state.level; }
    QList<double> barLights() const { return m_state.barLights; }
    double drawKeys() const { return m_state.drawKeys; }
    double drawChip() const { return m_state.drawChip; }
    double drawWarmth() const { return m_state.drawWarmth; }
    int demoScene() const { return m_state.demoScene; }
    QPointF demoCursor() const { return m_state.demoCursor; }
    double demoTrailStart() const { return m_state.demoTrail.first; }
    double demoTrailEnd() const { return m_state.demoTrail.second; }
    double demoClock() const { return m_state.demoClock; }
    bool moving() const { return m_state.moving; }
    double frameInterval() const { return m_state.frameInterval; }
    QString backTitle() const { return TourCopy::back(); }
    QString skipTitle() const { return TourCopy::skip(); }
    QString soundTitle() const { return TourCopy::sound(); }
    QString continueTitle() const { return TourCopy::continueLabel(); }
    QString showMeTitle() const { return TourCopy::showMeButton(); }
    QString holdWord() const { return TourCopy::hold(); }
    QString andSayWord() const { return TourCopy::andSay(); }
    QString andWord() const { return TourCopy::andWord(); }
    QString highlightThenAsk() const { return TourCopy::highlightThenAsk(); }
    QString tapTwice() const { return TourCopy::tapTwice(); }
    QString micChip() const { return TourCopy::micChip(); }
    QString drawChipText() const { return TourCopy::drawChip(); }
    QString micFailedLine() const;

    Q_INVOKABLE void continueTapped() const;
    Q_INVOKABLE void back() const;
    Q_INVOKABLE void skip() const;
    Q_INVOKABLE void toggleSound() const;
    Q_INVOKABLE void openMicMenu() const;
    Q_INVOKABLE void showMe() const;

Q_SIGNALS:
    void modelChanged();
    void stepChanged();
    // Apart from the frame, so that the key rows are rebuilt only when a key
    // changes.
    void keysChanged();

private:
    struct State {
        int step = 0;
        int stepBefore = -1;
        double stepFade = 1;
        QSizeF cardSize;
        bool showsBack = false;
        bool showsSound = false;
        bool showsSkip = false;
        bool showsContinue = false;
        bool continueEnabled = false;
        double backOpacity = 0;
        double soundOpacity = 0;
        double skipOpacity = 0;
        double continueOpacity = 0;
        bool isSpeechMuted = false;
        std::pair<double, double> pill;
        QStringList titles;
        QStringList bodies;
        QString statusText;
        QColor buddyColor;
        QList<TourKeyFace> talkKeys;
        QList<double> talkLights;
        QList<TourKeyFace> demoKeys;
        TourKeyFace textKey;
        double textKeyLight = 0;
        QString talkChip;
        QString micLabel;
        bool micFailed = false;
        double level = 0;
        QList<double> barLights;
        double drawKeys = 0;
        double drawChip = 0;
        double drawWarmth = 0;
        int demoScene = 0;
        QPointF demoCursor;
        std::pair<double, double> demoTrail;
        double demoClock = 0;
        bool moving = false;
        double frameInterval = 1.0 / 60;
        QDateTime animationEnd;

        bool operator==(const State&) const = default;
    };

    static QVariantList faces(const QList<TourKeyFace>& keys);
    void refresh() override;
    State compute() const;
    // What the step's own views show; `shown`: seconds since it showed;
    // `leaving`: it fades out under the step after it.
    void fillStep(State& state, TourStep step, std::optional<double> shown, bool leaving) const;
    void send(TourAction::Kind kind) const;
    // Seconds from `start` to the frame's time; nothing without a start.
    std::optional<double> since(const std::optional<QDateTime>& start) const;

    QPointer<TourModel> m_model;
    State m_state;
};

} // namespace velkin
