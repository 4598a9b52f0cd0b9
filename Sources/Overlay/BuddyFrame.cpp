/*
 * Works out what the companion's views show on one display at one moment, as a single Picture. The
 * setters emit inputsChanged() when a value is new, which runs refresh(); that has draw() build a
 * fresh Picture and announces it only if it differs from the last. draw() is const and reads the
 * state, the clock, the display and the window's width, so the animations are placed by the time
 * since their start and not by counting frames.
 */
#include "Overlay/BuddyFrame.h"

#include "Core/Overlay/BuddyGlyphRules.h"
#include "Core/Overlay/BuddyLayout.h"
#include "Core/Overlay/CompanionFade.h"
#include "Core/Overlay/GreetingCurve.h"
#include "Core/Overlay/QuipCurve.h"
#include "Core/Overlay/StreamedCaptionCurve.h"
#include "Core/Wozzles/SpawnFlightCurve.h"
#include "Core/Wozzles/WozzleBubbleCurve.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"

#include <QFontMetricsF>

#include <QVariantMap>

namespace velkin {

namespace {

// 1500 ms gives 1.5. A start later than `now` gives a negative number, which goes on to the curves
// as it is.
double secondsSince(const QDateTime& start, const QDateTime& now)
{
    return double(start.msecsTo(now)) / 1000;
}

const QColor& homeListeningTint()
{
    // Parsed on first use and then kept, which also keeps the returned reference valid.
    static const QColor tint = Colors::fromHexOrBlack(QString::fromUtf16(BuddyGlyphRules::homeListeningTintHex));
    return tint;
}

// How wide a caption's pill is with the whole text, as the views set it: the
// pinned font at the pill's pixel size, semibold, and the padding.
double buddyPillWidth(const QString& text, const BuddyLayout::PillText& pill)
{
    // An advance of 80 with a padding of 10 gives 100. keptInWindow() places the pill by this
    // width, so a font unlike the views' would put it in the wrong spot.
    QFont font(QString::fromUtf16(PinnedFont::family));
    font.setPixelSize(pill.textSize);
    font.setWeight(QFont::DemiBold);
    return QFontMetricsF(font).horizontalAdvance(text) + 2 * pill.horizontalPadding;
}

} // namespace

// Two ways lead to refresh(): the callback handed to `m_inputs`, which goes there directly, and
// inputsChanged() from the setters.
BuddyFrame::BuddyFrame(QObject* parent)
    : QObject(parent)
    , m_inputs(*this, [this] { refresh(); })
{
    connect(this, &BuddyFrame::inputsChanged, this, &BuddyFrame::refresh);
}

void BuddyFrame::setState(BuddyState* state)
{
    // setState() reports whether the pointer was new, so writing the same state again causes no
    // redraw.
    if (m_inputs.setState(state))
        Q_EMIT inputsChanged();
}

void BuddyFrame::setDisplayID(double displayID)
{
    if (m_inputs.setDisplayID(displayID))
        Q_EMIT inputsChanged();
}

void BuddyFrame::setWindowWidth(double width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    Q_EMIT inputsChanged();
}

void BuddyFrame::setNow(const QDateTime& now)
{
    if (m_inputs.setNow(now))
        Q_EMIT inputsChanged();
}

void BuddyFrame::refresh()
{
    Picture picture = draw();
    if (picture == m_picture)
        return;
    // Compared before the move below overwrites the old picture. These five fields have a signal
    // of their own, so a listener that only cares whether and how long to animate is not woken by
    // each new position or opacity.
    const bool demandMoved = picture.needsFrames != m_picture.needsFrames || picture.fadeUntil != m_picture.fadeUntil
        || picture.showsWaveform != m_picture.showsWaveform || picture.showsSpinner != m_picture.showsSpinner
        || picture.glyphsMove != m_picture.glyphsMove;
    // `picture` must not be read after this. Both signals follow the assignment, so their
    // listeners see the new picture.
    m_picture = std::move(picture);
    Q_EMIT changed();
    if (demandMoved)
        Q_EMIT demandChanged();
}

BuddyFrame::Picture BuddyFrame::draw() const
{
    // Without a state the picture is a default one; taking the state away is thus announced once,
    // and later refreshes compare equal and stay silent.
    if (!m_inputs.state())
        return {};
    const BuddyState& state = *m_inputs.state();
    const QDateTime& now = m_inputs.now();
    // The ID arrives as a double, which holds each 32-bit whole number exactly, and is turned back
    // for the comparisons below.
    const quint32 display = quint32(m_inputs.displayID());
    const QPointF position = state.position();
    const bool here = state.activeDisplayID() == display;

    Picture picture;
    // Frames are asked for as long as a start time is set, even if its curve has run out, so they
    // stop only once the state clears it. Flights on other displays count too.
    picture.needsFrames = state.greetingStart() || state.captionStart() || state.quipStart()
        || state.streamBubbleStart() || !state.spawnFlights().isEmpty();
    const auto fadeEnd = CompanionFade::end(state.visibilityFadeStart());
    picture.fadeUntil = fadeEnd.value_or(QDateTime());
    const double visibility = CompanionFade::opacity(state.isVisible(), state.visibilityFadeStart(),
                                                     state.visibilityFadeFrom(), now);
    // Zero on each display but the active one, whatever the fade says.
    picture.companionOpacity = here ? visibility : 0;
    picture.color = Colors::fromHexOrBlack(state.colorHex());

    std::optional<GreetingFrame> greeting;
    if (state.greetingStart())
        greeting = GreetingCurve::frame(secondsSince(*state.greetingStart(), now), state.greetingText(),
                                        state.greetingReduceMotion());
    picture.isGreeting = greeting.has_value();
    // Stays at 1, full strength, when there is no greeting or when the greeting does not fade in.
    picture.greetingFadeIn = greeting && state.greetingFadesIn() ? greeting->buddyOpacity : 1;

    const auto glyphs = BuddyGlyphRules::glyphs(state.mode(), state.listensInHome(), true, 1);
    picture.triangleModeOpacity = glyphs.triangleOpacity;
    picture.triangleColor = glyphs.triangleTinted ? homeListeningTint() : picture.color;
    picture.showsWaveform = glyphs.showsWaveform;
    picture.showsSpinner = glyphs.showsSpinner;
    // Other displays, and a hidden companion, ask for no glyph movement, even though the waveform
    // and spinner flags above do not depend on the display.
    picture.glyphsMove = here && state.isVisible();

    // The texts' places follow the companion only while they show, so that
    // a companion alone following the pointer changes no picture here.
    picture.label = state.labelText();
    if (picture.label)
        picture.labelCentre = BuddyLayout::labelCentre(position);
    picture.textBubble = state.textBubble();
    if (picture.textBubble)
        picture.textBubbleCentre = BuddyLayout::textBubbleCentre(position);

    if (state.streamBubbleStart()) {
        // The text and its opacity come from the time since the start, so a late tick skips ahead
        // instead of slowing the bubble down.
        const WozzleBubbleFrame bubble =
            WozzleBubbleCurve::frame(secondsSince(*state.streamBubbleStart(), now), state.streamBubbleText());
        picture.agentBubbleText = bubble.text;
        picture.agentBubbleOpacity = bubble.opacity;
        picture.agentBubbleOrigin = BuddyLayout::agentBubbleOrigin(position, m_windowWidth);
    }
    if (greeting) {
        picture.greetingCaption = greeting->caption;
        picture.greetingOpacity = greeting->captionOpacity;
        // Measures the state's full text, not the caption the curve returned, so the width stays
        // the same from frame to frame.
        picture.greetingOrigin = BuddyLayout::keptInWindow(BuddyLayout::greetingOrigin(position), position,
            buddyPillWidth(state.greetingText(), BuddyLayout::greetingPill), m_windowWidth);
    }
    if (state.captionStart()) {
        const StreamedCaptionFrame caption = StreamedCaptionCurve::frame(
            secondsSince(*state.captionStart(), now), state.captionText(), state.captionReduceMotion());
        picture.captionWords = caption.words;
        for (const double opacity : caption.wordOpacities)
            picture.captionWordOpacities.append(opacity);
        picture.captionOpacity = caption.opacity;
        // Placed for the whole text, so that it does not move as it builds up.
        picture.captionOrigin = BuddyLayout::keptInWindow(BuddyLayout::captionOrigin(position, caption.drift), position,
            buddyPillWidth(state.captionText().simplified(), BuddyLayout::captionPill), m_windowWidth);
    }
    if (state.quipStart()) {
        // Empty until the fade begins, so that QuipCurve can tell a quip that is not fading from
        // one that has been fading for 0 seconds.
        std::optional<double> fading;
        if (state.quipFadeStart())
            fading = secondsSince(*state.quipFadeStart(), now);
        const QuipFrame quip = QuipCurve::frame(secondsSince(*state.quipStart(), now), fading, state.quipText(),
                                                state.quipReduceMotion());
        picture.quipText = quip.caption;
        picture.quipOpacity = quip.opacity;
        // The quip is measured with the greeting's pill sizes, so a change to `greetingPill` moves
        // both.
        picture.quipOrigin = BuddyLayout::keptInWindow(BuddyLayout::quipOrigin(position), position,
            buddyPillWidth(state.quipText(), BuddyLayout::greetingPill), m_windowWidth);
    }

    for (const SpawnFlight& flight : state.spawnFlights()) {
        if (flight.displayID != display)
            continue;
        const SpawnFlightFrame frame = SpawnFlightCurve::frame(secondsSince(flight.start, now), flight.from, flight.to);
        // QML reads these entries by name; after a key is renamed it would find undefined there,
        // and the compiler would not notice. The glow is worked out from this frame's size, so it
        // changes along with the flight.
        picture.spawnFlights.append(QVariantMap {
            { QStringLiteral("position"), frame.position },
            { QStringLiteral("size"), frame.size },
            { QStringLiteral("color"), Colors::fromHexOrBlack(flight.colorHex) },
            { QStringLiteral("glowRadius"), BuddyGlyphRules::spawnGlowRadius(frame.size) },
        });
    }
    return picture;
}

} // namespace velkin
