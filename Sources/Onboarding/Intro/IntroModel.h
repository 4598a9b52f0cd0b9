#pragma once

#include "Core/Intro/IntroProgress.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velkin {

// The intro card's state as its views draw it: the intro's progress and the
// step it left, the greeting, and when the card appeared and the step, the
// blink, the birth and the launch began.
// The flow writes it, the window marks it appeared, the card's views read it
// through `IntroCardFrame` and send clicks back through `handle`. Every
// setter tells `changed` only on a real change; applying an event always
// tells it.
class IntroModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The intro flow owns the card's model.")

public:
    explicit IntroModel(QObject* parent = nullptr);

    const IntroProgress& progress() const { return m_progress; }
    const QString& greeting() const { return m_greeting; }
    bool reduceMotion() const { return m_reduceMotion; }
    const std::optional<QDateTime>& stepStartedAt() const { return m_stepStartedAt; }
    const std::optional<QDateTime>& blinkStart() const { return m_blinkStart; }
    const std::optional<QDateTime>& birthStart() const { return m_birthStart; }
    const std::optional<QDateTime>& launchStart() const { return m_launchStart; }
    bool isCardBuddyHidden() const { return m_isCardBuddyHidden; }
    bool hasAppeared() const { return m_appearedAt.has_value(); }
    const std::optional<QDateTime>& appearedAt() const { return m_appearedAt; }
    // The step shown before the current one; none on a new card.
    const std::optional<IntroStep>& previousStep() const { return m_previousStep; }
    // The survey answer and the colour picked before the current ones, and
    // when the last of either was picked.
    const std::optional<AttributionSource>& previousSource() const { return m_previousSource; }
    const std::optional<QString>& previousColour() const { return m_previousColour; }
    const std::optional<QDateTime>& pickedAt() const { return m_pickedAt; }
    const std::optional<AttributionSource>& hoveredSource() const { return m_hoveredSource; }
    bool isHomeButtonHovered() const { return m_isHomeButtonHovered; }

    // A new card: a fresh progress, every start time but the step's cleared.
    void reset(const QString& greeting, bool reduceMotion, const QDateTime& now, bool returning);
    // Applies the event to the progress in place; whether it changed it.
    bool apply(const IntroEvent& event);

    void setStepStartedAt(const std::optional<QDateTime>& at);
    void setBlinkStart(const std::optional<QDateTime>& at);
    void setBirthStart(const std::optional<QDateTime>& at);
    void setLaunchStart(const std::optional<QDateTime>& at);
    void setPickedAt(const std::optional<QDateTime>& at);
    void setCardBuddyHidden(bool hidden);
    // The window has shown the card; the first mark counts.
    void markAppeared(const QDateTime& at);
    void setHoveredSource(const std::optional<AttributionSource>& source);
    void setHomeButtonHovered(bool hovered);

    void setSend(std::function<void(const IntroEvent&)> send) { m_send = std::move(send); }
    // Hands the event to whoever set `send`; nothing before that.
    void handle(const IntroEvent& event) const;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void assign(T& field, const T& value);

    IntroProgress m_progress;
    QString m_greeting = QStringLiteral("Hi there.");
    bool m_reduceMotion = false;
    std::optional<QDateTime> m_stepStartedAt;
    std::optional<QDateTime> m_blinkStart;
    std::optional<QDateTime> m_birthStart;
    std::optional<QDateTime> m_launchStart;
    bool m_isCardBuddyHidden = false;
    std::optional<QDateTime> m_appearedAt;
    std::optional<IntroStep> m_previousStep;
    std::optional<AttributionSource> m_previousSource;
    std::optional<QString> m_previousColour;
    std::optional<QDateTime> m_pickedAt;
    std::optional<AttributionSource> m_hoveredSource;
    bool m_isHomeButtonHovered = false;
    std::function<void(const IntroEvent&)> m_send;
};

} // namespace velkin
