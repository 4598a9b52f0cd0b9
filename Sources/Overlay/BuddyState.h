#pragma once

#include "Core/Annotations/Annotation.h"
#include "Core/Annotations/HighlightTrail.h"
#include "Core/Contracts/BuddyMode.h"
#include "Core/Overlay/ClickRing.h"
#include "Core/Overlay/SpawnFlight.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// Everything the screen overlay draws, in one observable object: the
// companion (mode, place, turn, size, glow, colour), the texts beside it, the
// outlines, the user's highlight trail, the click ring and the marks that fly
// to new agents. The overlay controller is its only writer; the views of
// every overlay window read it and keep nothing of their own. Main thread
// only.
//
// Every point is overlay-local: origin at the top-left corner of one
// display's window, y down. The companion and the texts beside it belong to
// the display `activeDisplayID` names; outlines, highlight samples, the click
// ring and spawn flights carry their own display.
//
// A write of a value equal to the stored one notifies nobody; a different
// value notifies the observers of that field, and (but for `glyphPosition`)
// those of `changed`, who redraw from the whole state. Appending a spawn
// flight always notifies.
class BuddyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The overlay controller and the snapshots make the state.")

    // The fields views bind to directly; the others are read by the C++
    // presenters and canvases, which compute what each frame shows.
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
    Q_PROPERTY(QPointF glyphPosition READ glyphPosition NOTIFY glyphPositionChanged)
    Q_PROPERTY(double rotationDegrees READ rotationDegrees NOTIFY rotationDegreesChanged)
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(double glowRadius READ glowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(bool isFlying READ isFlying NOTIFY isFlyingChanged)
    Q_PROPERTY(double audioLevel READ audioLevel NOTIFY audioLevelChanged)
    Q_PROPERTY(double labelScale READ labelScale NOTIFY labelScaleChanged)
    Q_PROPERTY(bool annotationsVisible READ annotationsVisible NOTIFY annotationsVisibleChanged)

public:
    explicit BuddyState(QObject* parent = nullptr);

    // The companion.
    const BuddyMode& mode() const { return m_mode; }
    void setMode(const BuddyMode& mode);
    // Where the companion is heading: shown or hidden.
    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool visible);
    // When the companion began fading towards `isVisible`, and the opacity it
    // began at; no start when it was shown or hidden at once.
    const std::optional<QDateTime>& visibilityFadeStart() const { return m_visibilityFadeStart; }
    void setVisibilityFadeStart(const std::optional<QDateTime>& start);
    double visibilityFadeFrom() const { return m_visibilityFadeFrom; }
    void setVisibilityFadeFrom(double opacity);
    const std::optional<quint32>& activeDisplayID() const { return m_activeDisplayID; }
    void setActiveDisplayID(const std::optional<quint32>& displayID);
    // The companion's centre on the active display.
    QPointF position() const { return m_position; }
    void setPosition(QPointF position);
    // Where the companion's glyph is drawn as its spring carries it after
    // `position`. Only the glyph's own binding reads it, so a change notifies
    // that binding alone, not `changed`.
    QPointF glyphPosition() const { return m_glyphPosition; }
    void setGlyphPosition(QPointF position);
    // Positive turns clockwise; -35 leans the upward triangle like a pointer.
    double rotationDegrees() const { return m_rotationDegrees; }
    void setRotationDegrees(double degrees);
    double scale() const { return m_scale; }
    void setScale(double scale);
    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);
    // A flight moves the companion frame by frame: its own easing is off.
    bool isFlying() const { return m_isFlying; }
    void setIsFlying(bool flying);
    double audioLevel() const { return m_audioLevel; }
    void setAudioLevel(double level);
    // "#" and six hexadecimal digits.
    const QString& colorHex() const { return m_colorHex; }
    void setColorHex(const QString& hex);
    // The home window is open: the companion listens as a tinted triangle.
    bool listensInHome() const { return m_listensInHome; }
    void setListensInHome(bool listens);

    // The assistant's outlines.
    const QList<Annotation>& annotations() const { return m_annotations; }
    void setAnnotations(const QList<Annotation>& annotations);
    bool annotationsVisible() const { return m_annotationsVisible; }
    void setAnnotationsVisible(bool visible);
    const QHash<QUuid, QDateTime>& annotationTraceStarts() const { return m_annotationTraceStarts; }
    void setAnnotationTraceStarts(const QHash<QUuid, QDateTime>& starts);
    const QHash<QUuid, quint64>& annotationSeeds() const { return m_annotationSeeds; }
    void setAnnotationSeeds(const QHash<QUuid, quint64>& seeds);

    // The user's highlight trail and the click ring.
    bool isHighlighting() const { return m_isHighlighting; }
    void setIsHighlighting(bool highlighting);
    const std::optional<QDateTime>& highlightStartedAt() const { return m_highlightStartedAt; }
    void setHighlightStartedAt(const std::optional<QDateTime>& at);
    const std::optional<QDateTime>& highlightEndedAt() const { return m_highlightEndedAt; }
    void setHighlightEndedAt(const std::optional<QDateTime>& at);
    const QList<HighlightSample>& highlightSamples() const { return m_highlightSamples; }
    void setHighlightSamples(const QList<HighlightSample>& samples);
    QPointF highlightCursor() const { return m_highlightCursor; }
    void setHighlightCursor(QPointF cursor);
    const std::optional<quint32>& highlightCursorDisplayID() const { return m_highlightCursorDisplayID; }
    void setHighlightCursorDisplayID(const std::optional<quint32>& displayID);
    const std::optional<ClickRing>& clickRing() const { return m_clickRing; }
    void setClickRing(const std::optional<ClickRing>& ring);

    // The texts beside the companion.
    const std::optional<QString>& labelText() const { return m_labelText; }
    void setLabelText(const std::optional<QString>& text);
    double labelScale() const { return m_labelScale; }
    void setLabelScale(double scale);
    const std::optional<QString>& textBubble() const { return m_textBubble; }
    void setTextBubble(const std::optional<QString>& text);
    const std::optional<QDateTime>& greetingStart() const { return m_greetingStart; }
    void setGreetingStart(const std::optional<QDateTime>& start);
    const QString& greetingText() const { return m_greetingText; }
    void setGreetingText(const QString& text);
    bool greetingFadesIn() const { return m_greetingFadesIn; }
    void setGreetingFadesIn(bool fadesIn);
    bool greetingReduceMotion() const { return m_greetingReduceMotion; }
    void setGreetingReduceMotion(bool reduce);
    const std::optional<QDateTime>& captionStart() const { return m_captionStart; }
    void setCaptionStart(const std::optional<QDateTime>& start);
    const QString& captionText() const { return m_captionText; }
    void setCaptionText(const QString& text);
    bool captionReduceMotion() const { return m_captionReduceMotion; }
    void setCaptionReduceMotion(bool reduce);
    const std::optional<QDateTime>& quipStart() const { return m_quipStart; }
    void setQuipStart(const std::optional<QDateTime>& start);
    const std::optional<QDateTime>& quipFadeStart() const { return m_quipFadeStart; }
    void setQuipFadeStart(const std::optional<QDateTime>& start);
    const QString& quipText() const { return m_quipText; }
    void setQuipText(const QString& text);
    bool quipReduceMotion() const { return m_quipReduceMotion; }
    void setQuipReduceMotion(bool reduce);
    const std::optional<QDateTime>& streamBubbleStart() const { return m_streamBubbleStart; }
    void setStreamBubbleStart(const std::optional<QDateTime>& start);
    const QString& streamBubbleText() const { return m_streamBubbleText; }
    void setStreamBubbleText(const QString& text);

    // New agents' marks in flight, in the order they started.
    const QList<SpawnFlight>& spawnFlights() const { return m_spawnFlights; }
    void setSpawnFlights(const QList<SpawnFlight>& flights);
    void appendSpawnFlight(const SpawnFlight& flight);

Q_SIGNALS:
    // After any field changed, right after that field's own signal.
    void changed();

    void modeChanged();
    void isVisibleChanged();
    void visibilityFadeStartChanged();
    void visibilityFadeFromChanged();
    void activeDisplayIDChanged();
    void positionChanged();
    void glyphPositionChanged();
    void rotationDegreesChanged();
    void scaleChanged();
    void glowRadiusChanged();
    void isFlyingChanged();
    void audioLevelChanged();
    void colorHexChanged();
    void listensInHomeChanged();
    void annotationsChanged();
    void annotationsVisibleChanged();
    void annotationTraceStartsChanged();
    void annotationSeedsChanged();
    void isHighlightingChanged();
    void highlightStartedAtChanged();
    void highlightEndedAtChanged();
    void highlightSamplesChanged();
    void highlightCursorChanged();
    void highlightCursorDisplayIDChanged();
    void clickRingChanged();
    void labelTextChanged();
    void labelScaleChanged();
    void textBubbleChanged();
    void greetingStartChanged();
    void greetingTextChanged();
    void greetingFadesInChanged();
    void greetingReduceMotionChanged();
    void captionStartChanged();
    void captionTextChanged();
    void captionReduceMotionChanged();
    void quipStartChanged();
    void quipFadeStartChanged();
    void quipTextChanged();
    void quipReduceMotionChanged();
    void streamBubbleStartChanged();
    void streamBubbleTextChanged();
    void spawnFlightsChanged();

private:
    void notify(void (BuddyState::*fieldChanged)());

    BuddyMode m_mode = BuddyMode::followingCursor();
    bool m_isVisible = true;
    std::optional<QDateTime> m_visibilityFadeStart;
    double m_visibilityFadeFrom = 1;
    std::optional<quint32> m_activeDisplayID;
    QPointF m_position;
    QPointF m_glyphPosition;
    double m_rotationDegrees = -35;
    double m_scale = 1;
    double m_glowRadius = 8;
    bool m_isFlying = false;
    double m_audioLevel = 0;
    QString m_colorHex;
    bool m_listensInHome = false;
    QList<Annotation> m_annotations;
    bool m_annotationsVisible = false;
    QHash<QUuid, QDateTime> m_annotationTraceStarts;
    QHash<QUuid, quint64> m_annotationSeeds;
    bool m_isHighlighting = false;
    std::optional<QDateTime> m_highlightStartedAt;
    std::optional<QDateTime> m_highlightEndedAt;
    QList<HighlightSample> m_highlightSamples;
    QPointF m_highlightCursor;
    std::optional<quint32> m_highlightCursorDisplayID;
    std::optional<ClickRing> m_clickRing;
    std::optional<QString> m_labelText;
    double m_labelScale = 0.5;
    std::optional<QString> m_textBubble;
    std::optional<QDateTime> m_greetingStart;
    QString m_greetingText;
    bool m_greetingFadesIn = true;
    bool m_greetingReduceMotion = false;
    std::optional<QDateTime> m_captionStart;
    QString m_captionText;
    bool m_captionReduceMotion = false;
    std::optional<QDateTime> m_quipStart;
    std::optional<QDateTime> m_quipFadeStart;
    QString m_quipText;
    bool m_quipReduceMotion = false;
    std::optional<QDateTime> m_streamBubbleStart;
    QString m_streamBubbleText;
    QList<SpawnFlight> m_spawnFlights;
};

} // namespace velkin
