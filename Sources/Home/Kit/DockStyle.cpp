/*
 * Gathers the dock's look into one object: colours from DockInk and HomeInk, sizes from
 * WozzleDockLayout and DockCardRules, and wording from DockCopy and WozzleCopy. The constructor
 * turns these constants into Qt values once, through two small colour helpers, and changes nothing
 * afterwards. The one calculation left for later is accentWash(), which depends only on its two
 * arguments.
 */
#include "Home/Kit/DockStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/Presence/DockCardRules.h"
#include "Core/Presence/DockCopy.h"
#include "Core/Presence/DockInk.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzleDockLayout.h"

namespace velkin {

namespace {

// Text that QColor can't parse yields an invalid colour rather than an error, so a mistyped
// constant shows up only on screen.
QColor dockInk(QStringView hex) { return QColor(hex.toString()); }

QColor translucent(QColor shade, double opacity)
{
    shade.setAlphaF(float(opacity));
    return shade;
}

} // namespace

// Sets every member that has no default in the header. The glow is derived from the face, 8 larger
// overall, or 4 on each side when centred, so it follows a change of the face size.
DockStyle::DockStyle(QObject* parent)
    : QObject(parent)
    , m_faceSize(WozzleDockLayout::faceSize)
    , m_glowSize(WozzleDockLayout::faceSize + 8)
    , m_pillSize(WozzleDockLayout::pillSize)
    , m_pillInk(translucent(dockInk(DockInk::pill), 0.9))
    , m_chevronInk(dockInk(DockInk::chevron))
    , m_workingDotInk(dockInk(DockInk::workingDot))
    , m_hostMargin(DockCardRules::hostMargin)
    , m_cardWidth(DockCardRules::cardWidth)
    , m_bodyInk(translucent(QColor(Qt::white), 0.9))
    , m_historyLineInk(translucent(QColor(Qt::white), 0.85))
    , m_placeholderInk(translucent(QColor(Qt::white), 0.4))
    , m_cardInk(dockInk(DockInk::card))
    , m_cardBorder(translucent(QColor(Qt::white), 0.08))
    , m_shadowInk(translucent(QColor(Qt::black), 0.45))
    , m_closeInk(dockInk(DockInk::close))
    , m_closeGlyphInk(dockInk(DockInk::closeGlyph))
    , m_labelInk(dockInk(DockInk::label))
    , m_chipInk(dockInk(DockInk::chip))
    , m_chipBorder(dockInk(DockInk::chipBorder))
    , m_historyInk(dockInk(DockInk::history))
    , m_historyTimeInk(dockInk(DockInk::historyTime))
    , m_listeningMicInk(dockInk(DockInk::listeningMic))
    , m_textInk(Qt::white)
    , m_showMeText(DockCopy::showMe.toString())
    , m_suggestedNextText(DockCopy::suggestedNext.toString())
    , m_historyText(DockCopy::history.toString())
    , m_dismissText(DockCopy::dismiss.toString())
    , m_collapseText(DockCopy::collapse.toString())
    , m_expandText(DockCopy::expand.toString())
    , m_sendText(DockCopy::send.toString())
    , m_listeningText(DockCopy::listening.toString())
    , m_nothingFinishedText(WozzleCopy::nothingFinished.toString())
    , m_approvalInk(dockInk(HomeInk::content))
    , m_approvalHairline(dockInk(HomeInk::hairline))
    , m_approvalShadowInk(translucent(QColor(Qt::black), 0.35))
    , m_approvalDetailInk(dockInk(DockInk::approvalDetail))
    , m_approvalChipInk(dockInk(DockInk::approvalChip))
    , m_approvalChipTextInk(dockInk(DockInk::approvalChipText))
    , m_fileCardSize(DockCardRules::fileCardSize)
    , m_fileThumbnailSize(DockCardRules::thumbnailSize)
    , m_pileHeight(DockCardRules::pileHeight)
    , m_fileShadowInk(translucent(QColor(Qt::black), 0.4))
    , m_fileBorderInk(translucent(QColor(Qt::white), 0.35))
{
}

// Mixes each channel in a straight line. A black fill with a white accent gives 0.12 in each
// channel, about 31 of 255.
QColor DockStyle::accentWash(const QColor& fill, const QColor& accent) const
{
    // The two weights add up to 1, so each channel stays between the fill's and the accent's.
    constexpr double share = 0.12;
    // No alpha is passed, so the result is opaque even when either colour is translucent.
    return QColor::fromRgbF(float(fill.redF() * (1 - share) + accent.redF() * share),
        float(fill.greenF() * (1 - share) + accent.greenF() * share),
        float(fill.blueF() * (1 - share) + accent.blueF() * share));
}

} // namespace velkin
