/*
 * Fills the page's style object once, when it is built, from two tables of constants: HomeInk for
 * colours and SuggestionsLayout for places and sizes. Two local helpers turn a hex string or an
 * opacity into a QColor. Three values are written out here instead: the sparkles share, the
 * opacity of the card's edge and the mascot's seed. No code here changes a field after the
 * constructor, and the CONSTANT properties in the header rely on that.
 */
#include "Home/Kit/SuggestionsStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/SuggestionsLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

// Passes the text on unchanged, so what a malformed string turns into is settled by the shared
// helper alone, alike for each ink that comes through here.
QColor suggestionsHex(QStringView hex)
{
    return Colors::fromHexOrBlue(hex);
}

QColor suggestionsWhite(double opacity)
{
    // Starts from opaque white; only the alpha changes next, so red, green and blue stay full.
    QColor color(Qt::white);
    // Qt expects 0 to 1 here. For 0.08 the alpha is about 20 on the scale of 0 to 255 (0.08 x 255
    // = 20.4).
    color.setAlphaF(opacity);
    return color;
}

} // namespace

// The fields have no defaults in the header, so each needs its entry here: a double left out would
// hold an indeterminate value, and a QColor left out would be invalid. The constants often have
// shorter names than the fields, as with m_cardNameSize from nameSize and m_sidebarHighlightRadius
// from rowRadius, so search for the constant when tracing a value.
SuggestionsStyle::SuggestionsStyle(QObject* parent)
    : QObject(parent)
    , m_suggestionsPink(suggestionsHex(HomeInk::suggestionsPink))
    , m_suggestionsViolet(suggestionsHex(HomeInk::suggestionsViolet))
    , m_sparklesShare(0.45)
    , m_suggestionCardInk(suggestionsHex(HomeInk::suggestionCard))
    , m_suggestionBodyInk(suggestionsHex(HomeInk::suggestionBody))
    , m_suggestionChipFill(suggestionsHex(HomeInk::suggestionChip))
    , m_suggestionChipInk(suggestionsHex(HomeInk::suggestionChipText))
    , m_cardEdgeInk(suggestionsWhite(0.08))
    , m_pagerInk(suggestionsHex(HomeInk::pagerText))
    , m_pagerGlyphInk(suggestionsHex(HomeInk::pagerGlyph))
    , m_pagerGlyphDisabledInk(suggestionsHex(HomeInk::pagerGlyphDisabled))
    , m_pagerDisabledFill(suggestionsHex(HomeInk::pagerDisabled))
    , m_answerFieldFill(suggestionsHex(HomeInk::composerField))
    , m_answerPlaceholderInk(suggestionsHex(HomeInk::fieldPlaceholder))
    , m_answerBorderTop(suggestionsHex(HomeInk::fieldBorderTop))
    , m_answerBorderBottom(suggestionsHex(HomeInk::fieldBorderBottom))
    , m_pageTitleAt(SuggestionsLayout::titleAt)
    , m_pageTitleHeight(SuggestionsLayout::titleHeight)
    , m_pageTitleSize(SuggestionsLayout::titleSize)
    , m_statusAt(SuggestionsLayout::statusAt)
    , m_statusHeight(SuggestionsLayout::statusHeight)
    , m_statusSize(SuggestionsLayout::statusSize)
    , m_pagerAt(SuggestionsLayout::pagerAt)
    , m_pagerSpacing(SuggestionsLayout::pagerSpacing)
    , m_pagerButtonSize(SuggestionsLayout::pagerButton)
    , m_pagerGlyphSize(SuggestionsLayout::pagerGlyphSize)
    , m_suggestionCardAt(SuggestionsLayout::cardAt)
    , m_suggestionCardSize(SuggestionsLayout::cardSize)
    , m_blockTop(SuggestionsLayout::blockTop)
    , m_blockHeight(SuggestionsLayout::blockHeight)
    , m_blockRadius(SuggestionsLayout::blockRadius)
    , m_blockPadding(SuggestionsLayout::blockPadding)
    , m_blockTopPadding(SuggestionsLayout::blockTopPadding)
    , m_cardNameSize(SuggestionsLayout::nameSize)
    , m_cardTitleSize(SuggestionsLayout::cardTitleSize)
    , m_cardBodySize(SuggestionsLayout::cardBodySize)
    , m_cardTitleGap(SuggestionsLayout::titleGap)
    , m_cardBodyGap(SuggestionsLayout::bodyGap)
    , m_cardPawDrop(SuggestionsLayout::pawDrop)
    , m_revisingBodyOpacity(SuggestionsLayout::revisingBodyOpacity)
    , m_cardMascotAt(SuggestionsLayout::mascotAt)
    , m_cardMascotWidth(SuggestionsLayout::mascotWidth)
    , m_cardMascotSeed(3)
    , m_sourceChipHeight(SuggestionsLayout::chipHeight)
    , m_sourceChipPadding(SuggestionsLayout::chipPadding)
    , m_sourceChipTextSize(SuggestionsLayout::chipTextSize)
    , m_sourceChipIconSize(SuggestionsLayout::chipIconSize)
    , m_sourceChipSpacing(SuggestionsLayout::chipSpacing)
    , m_answersAt(SuggestionsLayout::answersAt)
    , m_questionHeight(SuggestionsLayout::questionHeight)
    , m_answersGap(SuggestionsLayout::answersGap)
    , m_noWidth(SuggestionsLayout::noWidth)
    , m_adjustWidth(SuggestionsLayout::adjustWidth)
    , m_yesWidth(SuggestionsLayout::yesWidth)
    , m_leaveWidth(SuggestionsLayout::leaveWidth)
    , m_sendWidth(SuggestionsLayout::sendWidth)
    , m_answerFieldSize(SuggestionsLayout::fieldSize)
    , m_answerFieldInset(SuggestionsLayout::fieldInset)
    , m_answerFieldTextSize(SuggestionsLayout::fieldTextSize)
    , m_errorSize(SuggestionsLayout::errorSize)
    , m_caughtUpMascotWidth(SuggestionsLayout::caughtUpMascotWidth)
    , m_caughtUpTitleSize(SuggestionsLayout::caughtUpTitleSize)
    , m_sidebarRowSize(SuggestionsLayout::rowSize)
    , m_sidebarHighlightAt(SuggestionsLayout::rowBackgroundAt)
    , m_sidebarHighlightSize(SuggestionsLayout::rowBackgroundSize)
    , m_sidebarHighlightRadius(SuggestionsLayout::rowRadius)
    , m_unseenDotAt(SuggestionsLayout::unseenDotAt)
    , m_sidebarAvatarAt(SuggestionsLayout::rowAvatarAt)
    , m_sidebarAvatarSize(SuggestionsLayout::rowAvatarSize)
    , m_sidebarTextAt(SuggestionsLayout::rowTextAt)
    , m_sidebarTextWidth(SuggestionsLayout::rowTextWidth)
    , m_sidebarPreviewSize(SuggestionsLayout::rowPreviewSize)
{
}

} // namespace velkin
