/*
 * Holds the overlay's values and turns each write into signals. A setter hands its field and the
 * new value to `assign`, which stores only a different value, and on success passes the field's
 * signal to `notify`, which emits it and then `changed`. Two methods leave this path: the glyph
 * position emits its own signal alone, and appending a spawn flight skips the comparison. Setters
 * work independently, so a writer that changes several fields causes one `changed` per field.
 */
#include "Overlay/BuddyState.h"

#include "Core/Support/DesignTokens.h"

namespace velkin {

namespace {

// Stores the value and says whether it changed.
template<typename T>
bool assign(T& field, const T& value)
{
    // Compared before storing, as the old value is gone afterwards. Equality is the type's own:
    // QPointF compares approximately, so a minute move is neither stored nor notified, while
    // doubles compare exactly. An empty optional equals only another empty one, so a display ID of
    // 0 still differs from none.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void BuddyState::notify(void (BuddyState::*fieldChanged)())
{
    // The field already holds its new value here, so a directly connected slot reads the new
    // state. Other fields may still be old: when a start is set before its text, the first
    // `changed` shows the new start with the previous text.
    Q_EMIT(this->*fieldChanged)();
    Q_EMIT changed();
}

// The colour is set in the initialiser, so no signal is emitted for it. `fromUtf16` gets no length
// and reads up to the terminating zero, which the constant must therefore have.
BuddyState::BuddyState(QObject* parent)
    : QObject(parent)
    , m_colorHex(QString::fromUtf16(DesignTokens::buddyBlueHex))
{
}

void BuddyState::setMode(const BuddyMode& mode)
{
    if (assign(m_mode, mode))
        notify(&BuddyState::modeChanged);
}

void BuddyState::setIsVisible(bool visible)
{
    if (assign(m_isVisible, visible))
        notify(&BuddyState::isVisibleChanged);
}

void BuddyState::setVisibilityFadeStart(const std::optional<QDateTime>& start)
{
    // Start, opacity and direction of a fade are separate fields; setting one leaves the other two
    // as they were.
    if (assign(m_visibilityFadeStart, start))
        notify(&BuddyState::visibilityFadeStartChanged);
}

void BuddyState::setVisibilityFadeFrom(double opacity)
{
    if (assign(m_visibilityFadeFrom, opacity))
        notify(&BuddyState::visibilityFadeFromChanged);
}

void BuddyState::setActiveDisplayID(const std::optional<quint32>& displayID)
{
    if (assign(m_activeDisplayID, displayID))
        notify(&BuddyState::activeDisplayIDChanged);
}

void BuddyState::setPosition(QPointF position)
{
    if (assign(m_position, position))
        notify(&BuddyState::positionChanged);
}

void BuddyState::setGlyphPosition(QPointF position)
{
    // Bypasses `notify` because the spring can move the glyph while nothing else changes; emitting
    // `changed` would make every whole-state observer redraw for each step.
    if (assign(m_glyphPosition, position))
        Q_EMIT glyphPositionChanged();
}

void BuddyState::setRotationDegrees(double degrees)
{
    if (assign(m_rotationDegrees, degrees))
        notify(&BuddyState::rotationDegreesChanged);
}

void BuddyState::setScale(double scale)
{
    if (assign(m_scale, scale))
        notify(&BuddyState::scaleChanged);
}

void BuddyState::setGlowRadius(double radius)
{
    if (assign(m_glowRadius, radius))
        notify(&BuddyState::glowRadiusChanged);
}

void BuddyState::setIsFlying(bool flying)
{
    if (assign(m_isFlying, flying))
        notify(&BuddyState::isFlyingChanged);
}

void BuddyState::setAudioLevel(double level)
{
    // Stored as given, with no clamping, so the range is up to the caller.
    if (assign(m_audioLevel, level))
        notify(&BuddyState::audioLevelChanged);
}

void BuddyState::setColorHex(const QString& hex)
{
    // Compared as text, so the same colour in other letter case counts as a change.
    if (assign(m_colorHex, hex))
        notify(&BuddyState::colorHexChanged);
}

void BuddyState::setListensInHome(bool listens)
{
    if (assign(m_listensInHome, listens))
        notify(&BuddyState::listensInHomeChanged);
}

void BuddyState::setAnnotations(const QList<Annotation>& annotations)
{
    // Lists are equal when they have the same length and equal elements in the same order, so
    // reordering the outlines also notifies.
    if (assign(m_annotations, annotations))
        notify(&BuddyState::annotationsChanged);
}

void BuddyState::setAnnotationsVisible(bool visible)
{
    if (assign(m_annotationsVisible, visible))
        notify(&BuddyState::annotationsVisibleChanged);
}

void BuddyState::setAnnotationTraceStarts(const QHash<QUuid, QDateTime>& starts)
{
    // Hash equality ignores insertion order: only a different set of keys or a different time for
    // a key counts as a change.
    if (assign(m_annotationTraceStarts, starts))
        notify(&BuddyState::annotationTraceStartsChanged);
}

void BuddyState::setAnnotationSeeds(const QHash<QUuid, quint64>& seeds)
{
    if (assign(m_annotationSeeds, seeds))
        notify(&BuddyState::annotationSeedsChanged);
}

void BuddyState::setIsHighlighting(bool highlighting)
{
    if (assign(m_isHighlighting, highlighting))
        notify(&BuddyState::isHighlightingChanged);
}

void BuddyState::setHighlightStartedAt(const std::optional<QDateTime>& at)
{
    if (assign(m_highlightStartedAt, at))
        notify(&BuddyState::highlightStartedAtChanged);
}

void BuddyState::setHighlightEndedAt(const std::optional<QDateTime>& at)
{
    if (assign(m_highlightEndedAt, at))
        notify(&BuddyState::highlightEndedAtChanged);
}

void BuddyState::setHighlightSamples(const QList<HighlightSample>& samples)
{
    // A list grown by one sample differs in length, so the comparison ends at once; lists of equal
    // length may be compared element by element.
    if (assign(m_highlightSamples, samples))
        notify(&BuddyState::highlightSamplesChanged);
}

void BuddyState::setHighlightCursor(QPointF cursor)
{
    if (assign(m_highlightCursor, cursor))
        notify(&BuddyState::highlightCursorChanged);
}

void BuddyState::setHighlightCursorDisplayID(const std::optional<quint32>& displayID)
{
    if (assign(m_highlightCursorDisplayID, displayID))
        notify(&BuddyState::highlightCursorDisplayIDChanged);
}

void BuddyState::setClickRing(const std::optional<ClickRing>& ring)
{
    if (assign(m_clickRing, ring))
        notify(&BuddyState::clickRingChanged);
}

void BuddyState::setLabelText(const std::optional<QString>& text)
{
    // No text and an empty text are different values here, so going from one to the other
    // notifies.
    if (assign(m_labelText, text))
        notify(&BuddyState::labelTextChanged);
}

void BuddyState::setLabelScale(double scale)
{
    if (assign(m_labelScale, scale))
        notify(&BuddyState::labelScaleChanged);
}

void BuddyState::setTextBubble(const std::optional<QString>& text)
{
    if (assign(m_textBubble, text))
        notify(&BuddyState::textBubbleChanged);
}

void BuddyState::setGreetingStart(const std::optional<QDateTime>& start)
{
    if (assign(m_greetingStart, start))
        notify(&BuddyState::greetingStartChanged);
}

void BuddyState::setGreetingText(const QString& text)
{
    if (assign(m_greetingText, text))
        notify(&BuddyState::greetingTextChanged);
}

void BuddyState::setGreetingFadesIn(bool fadesIn)
{
    if (assign(m_greetingFadesIn, fadesIn))
        notify(&BuddyState::greetingFadesInChanged);
}

void BuddyState::setGreetingReduceMotion(bool reduce)
{
    if (assign(m_greetingReduceMotion, reduce))
        notify(&BuddyState::greetingReduceMotionChanged);
}

void BuddyState::setCaptionStart(const std::optional<QDateTime>& start)
{
    if (assign(m_captionStart, start))
        notify(&BuddyState::captionStartChanged);
}

void BuddyState::setCaptionText(const QString& text)
{
    // A plain string has no "none" state; a null and an empty QString compare equal, so replacing
    // one with the other is silent.
    if (assign(m_captionText, text))
        notify(&BuddyState::captionTextChanged);
}

void BuddyState::setCaptionReduceMotion(bool reduce)
{
    if (assign(m_captionReduceMotion, reduce))
        notify(&BuddyState::captionReduceMotionChanged);
}

void BuddyState::setQuipStart(const std::optional<QDateTime>& start)
{
    if (assign(m_quipStart, start))
        notify(&BuddyState::quipStartChanged);
}

void BuddyState::setQuipFadeStart(const std::optional<QDateTime>& start)
{
    if (assign(m_quipFadeStart, start))
        notify(&BuddyState::quipFadeStartChanged);
}

void BuddyState::setQuipText(const QString& text)
{
    if (assign(m_quipText, text))
        notify(&BuddyState::quipTextChanged);
}

void BuddyState::setQuipReduceMotion(bool reduce)
{
    if (assign(m_quipReduceMotion, reduce))
        notify(&BuddyState::quipReduceMotionChanged);
}

void BuddyState::setStreamBubbleStart(const std::optional<QDateTime>& start)
{
    if (assign(m_streamBubbleStart, start))
        notify(&BuddyState::streamBubbleStartChanged);
}

void BuddyState::setStreamBubbleText(const QString& text)
{
    if (assign(m_streamBubbleText, text))
        notify(&BuddyState::streamBubbleTextChanged);
}

void BuddyState::setSpawnFlights(const QList<SpawnFlight>& flights)
{
    if (assign(m_spawnFlights, flights))
        notify(&BuddyState::spawnFlightsChanged);
}

void BuddyState::appendSpawnFlight(const SpawnFlight& flight)
{
    // Added at the end, which keeps the order of starting as long as flights are appended when
    // they start. A flight equal to one already listed is kept as a second entry.
    m_spawnFlights.append(flight);
    notify(&BuddyState::spawnFlightsChanged);
}

} // namespace velkin
