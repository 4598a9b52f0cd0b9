#pragma once

#include "Overlay/BuddyState.h"
#include "Overlay/FrameInputs.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// What the companion view of one display shows at one moment, worked out
// from the shared state and the frame's time: how visible the companion is
// there, which glyph stands for it, and each text beside it with its place
// and look. The view only binds to it. `needsFrames` and `fadeUntil` tell
// the view's clock when something timed is on screen.
class BuddyFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(velkin::BuddyState* state READ state WRITE setState NOTIFY inputsChanged)
    Q_PROPERTY(double displayID READ displayID WRITE setDisplayID NOTIFY inputsChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)

    // Notified only when they move: the view's frame demands bind to them
    // and hand this frame its time, so notifying them with every picture
    // would loop through the binding.
    Q_PROPERTY(bool needsFrames READ needsFrames NOTIFY demandChanged)
    Q_PROPERTY(QDateTime fadeUntil READ fadeUntil NOTIFY demandChanged)
    Q_PROPERTY(bool showsWaveform READ showsWaveform NOTIFY demandChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY demandChanged)
    // The waveform and spinner only move where the companion is shown.
    Q_PROPERTY(bool glyphsMove READ glyphsMove NOTIFY demandChanged)
    // The companion and everything beside it: 0 on other displays and while
    // hidden, fading when shown or hidden with a fade.
    Q_PROPERTY(double companionOpacity READ companionOpacity NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // The glyph by mode, before any fade; the triangle also follows a
    // greeting that fades the companion in.
    Q_PROPERTY(double triangleModeOpacity READ triangleModeOpacity NOTIFY changed)
    Q_PROPERTY(double greetingFadeIn READ greetingFadeIn NOTIFY changed)
    Q_PROPERTY(QColor triangleColor READ triangleColor NOTIFY changed)

    Q_PROPERTY(bool hasLabel READ hasLabel NOTIFY changed)
    Q_PROPERTY(QString labelText READ labelText NOTIFY changed)
    Q_PROPERTY(QPointF labelCentre READ labelCentre NOTIFY changed)
    Q_PROPERTY(bool hasTextBubble READ hasTextBubble NOTIFY changed)
    Q_PROPERTY(QString textBubble READ textBubble NOTIFY changed)
    Q_PROPERTY(QPointF textBubbleCentre READ textBubbleCentre NOTIFY changed)
    Q_PROPERTY(bool hasAgentBubble READ hasAgentBubble NOTIFY changed)
    Q_PROPERTY(QString agentBubbleText READ agentBubbleText NOTIFY changed)
    Q_PROPERTY(double agentBubbleOpacity READ agentBubbleOpacity NOTIFY changed)
    Q_PROPERTY(QPointF agentBubbleOrigin READ agentBubbleOrigin NOTIFY changed)
    // A greeting is under way, even before its caption's first character.
    Q_PROPERTY(bool isGreeting READ isGreeting NOTIFY changed)
    Q_PROPERTY(bool hasGreeting READ hasGreeting NOTIFY changed)
    Q_PROPERTY(QString greetingCaption READ greetingCaption NOTIFY changed)
    Q_PROPERTY(double greetingOpacity READ greetingOpacity NOTIFY changed)
    Q_PROPERTY(QPointF greetingOrigin READ greetingOrigin NOTIFY changed)
    Q_PROPERTY(bool hasCaption READ hasCaption NOTIFY changed)
    Q_PROPERTY(QStringList captionWords READ captionWords NOTIFY changed)
    Q_PROPERTY(QVariantList captionWordOpacities READ captionWordOpacities NOTIFY changed)
    Q_PROPERTY(double captionOpacity READ captionOpacity NOTIFY changed)
    Q_PROPERTY(QPointF captionOrigin READ captionOrigin NOTIFY changed)
    Q_PROPERTY(bool hasQuip READ hasQuip NOTIFY changed)
    Q_PROPERTY(QString quipText READ quipText NOTIFY changed)
    Q_PROPERTY(double quipOpacity READ quipOpacity NOTIFY changed)
    Q_PROPERTY(QPointF quipOrigin READ quipOrigin NOTIFY changed)
    // This display's spawn flights, whether or not the companion is here:
    // each a map of "position", "size", "color" and "glowRadius".
    Q_PROPERTY(QVariantList spawnFlights READ spawnFlights NOTIFY changed)

public:
    struct Picture {
        bool needsFrames = false;
        QDateTime fadeUntil;
        double companionOpacity = 0;
        QColor color;
        double triangleModeOpacity = 0;
        bool isGreeting = false;
        double greetingFadeIn = 1;
        QColor triangleColor;
        bool showsWaveform = false;
        bool showsSpinner = false;
        bool glyphsMove = false;
        std::optional<QString> label;
        QPointF labelCentre;
        std::optional<QString> textBubble;
        QPointF textBubbleCentre;
        QString agentBubbleText;
        double agentBubbleOpacity = 0;
        QPointF agentBubbleOrigin;
        QString greetingCaption;
        double greetingOpacity = 0;
        QPointF greetingOrigin;
        QStringList captionWords;
        QVariantList captionWordOpacities;
        double captionOpacity = 0;
        QPointF captionOrigin;
        QString quipText;
        double quipOpacity = 0;
        QPointF quipOrigin;
        QVariantList spawnFlights;

        bool operator==(const Picture&) const = default;
    };

    explicit BuddyFrame(QObject* parent = nullptr);

    BuddyState* state() const { return m_inputs.state(); }
    void setState(BuddyState* state);
    double displayID() const { return m_inputs.displayID(); }
    void setDisplayID(double displayID);
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    const QDateTime& now() const { return m_inputs.now(); }
    void setNow(const QDateTime& now);

    const Picture& picture() const { return m_picture; }

    bool needsFrames() const { return m_picture.needsFrames; }
    QDateTime fadeUntil() const { return m_picture.fadeUntil; }
    double companionOpacity() const { return m_picture.companionOpacity; }
    QColor color() const { return m_picture.color; }
    double triangleModeOpacity() const { return m_picture.triangleModeOpacity; }
    double greetingFadeIn() const { return m_picture.greetingFadeIn; }
    QColor triangleColor() const { return m_picture.triangleColor; }
    bool showsWaveform() const { return m_picture.showsWaveform; }
    bool showsSpinner() const { return m_picture.showsSpinner; }
    bool glyphsMove() const { return m_picture.glyphsMove; }
    bool hasLabel() const { return m_picture.label.has_value(); }
    QString labelText() const { return m_picture.label.value_or(QString()); }
    QPointF labelCentre() const { return m_picture.labelCentre; }
    bool hasTextBubble() const { return m_picture.textBubble.has_value(); }
    QString textBubble() const { return m_picture.textBubble.value_or(QString()); }
    QPointF textBubbleCentre() const { return m_picture.textBubbleCentre; }
    bool hasAgentBubble() const { return !m_picture.agentBubbleText.isEmpty(); }
    QString agentBubbleText() const { return m_picture.agentBubbleText; }
    double agentBubbleOpacity() const { return m_picture.agentBubbleOpacity; }
    QPointF agentBubbleOrigin() const { return m_picture.agentBubbleOrigin; }
    bool isGreeting() const { return m_picture.isGreeting; }
    bool hasGreeting() const { return !m_picture.greetingCaption.isEmpty(); }
    QString greetingCaption() const { return m_picture.greetingCaption; }
    double greetingOpacity() const { return m_picture.greetingOpacity; }
    QPointF greetingOrigin() const { return m_picture.greetingOrigin; }
    bool hasCaption() const { return !m_picture.captionWords.isEmpty(); }
    QStringList captionWords() const { return m_picture.captionWords; }
    QVariantList captionWordOpacities() const { return m_picture.captionWordOpacities; }
    double captionOpacity() const { return m_picture.captionOpacity; }
    QPointF captionOrigin() const { return m_picture.captionOrigin; }
    bool hasQuip() const { return !m_picture.quipText.isEmpty(); }
    QString quipText() const { return m_picture.quipText; }
    double quipOpacity() const { return m_picture.quipOpacity; }
    QPointF quipOrigin() const { return m_picture.quipOrigin; }
    QVariantList spawnFlights() const { return m_picture.spawnFlights; }

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void demandChanged();

private:
    void refresh();
    Picture draw() const;

    FrameInputs m_inputs;
    double m_windowWidth = 0;
    Picture m_picture;
};

} // namespace velkin
