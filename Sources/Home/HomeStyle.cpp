/*
 * Holds the colours, sizes, gaps, radii and other fixed numbers for drawing the home surfaces. The
 * constructor fills them: some values are written out here, and others come from the layout,
 * shape, peek and ink constants in Core, so a number shared with that code is changed there and
 * not here. Two small helpers build colours from hex text or from white with an opacity. The two
 * file methods use no members: they turn a file kind, passed as a plain number, into a colour and
 * a glyph name.
 */
#include "Home/HomeStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/MorningHelloLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchShapes.h"
#include "Core/Notch/TextBoxCurve.h"
#include "Core/Wozzles/WozzleFile.h"
#include "Home/NotchState.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

// Sends hex text such as #262626 through the shared parser, so the literals below and the HomeInk
// constants take the same path. The argument is a view that doesn't own its characters, so they
// must outlive the call; the literals used here last as long as the program.
QColor ink(QStringView hex)
{
    return Colors::fromHexOrBlue(hex);
}

// White at a given opacity. The value is a share from 0 to 1, the range QColor takes, and not a
// number up to 255: 0.35 comes out as an 8-bit alpha of about 89.
QColor white(double opacity)
{
    QColor color(Qt::white);
    // Qt::white is fully opaque, so without this step the borders and marks made here would be
    // solid white.
    color.setAlphaF(opacity);
    return color;
}

} // namespace

// Members are initialised in the order the class declares them, and no entry reads another member,
// so the order can't change a value. Three entries are derived: the band's mid stop is a position
// divided by the band height, the row text width is its right edge minus its left, and the jump
// button's bottom adds the composer's bottom, the talk pill's height and the gap. Some literals
// line up and should move together: the field, 368 wide around x 206, ends at 206 + 184 = 390, as
// does the close button, 24 wide around 378.
HomeStyle::HomeStyle(QObject* parent)
    : QObject(parent)
    , m_notchInk(Qt::black)
    , m_textInk(Qt::white)
    , m_ear(NotchShapes::ear)
    , m_dropTargetRadius(NotchShapes::dropTargetRadius)
    , m_dropTargetStroke(2)
    , m_introBarRadius(NotchShapes::introBarRadius)
    , m_peekRadius(NotchShapes::peekRadius)
    , m_badgeSceneRadius(NotchShapes::badgeSceneRadius)
    , m_badgeSceneBackground(QColor::fromRgbF(0.85f, 0.85f, 0.85f))
    , m_badgeHeight(18)
    , m_badgePadding(5)
    , m_badgeTextSize(11)
    , m_textBoxCanvas(TextBoxCurve::windowSize)
    , m_textBoxBottomRadius(NotchShapes::textBoxBottomRadius)
    , m_closeButtonCentre(378, 17)
    , m_closeButtonSize(24)
    , m_closeButtonFill(ink(u"#1C1C1E"))
    , m_closeButtonBorder(ink(u"#8E8E93"))
    , m_closeButtonBorderWidth(1.5)
    , m_closeGlyphInk(ink(u"#A0A0A8"))
    , m_buttonGlyphSize(11)
    , m_fieldCentre(206, 54)
    , m_fieldSize(368, 40)
    , m_fieldRadius(12)
    , m_fieldFill(ink(u"#262626"))
    , m_fieldBorder(ink(u"#404040"))
    , m_fieldLeading(12)
    , m_fieldTrailing(8)
    , m_fieldSpacing(8)
    , m_fieldTextSize(15)
    , m_placeholderInk(ink(u"#7C7C84"))
    , m_sendButtonSize(25)
    , m_cardInk(ink(HomeInk::card))
    , m_cardBorder(white(0.08))
    , m_cardRadius(NotchNoticeLayout::cornerRadius)
    , m_cardPadding(NotchNoticeLayout::padding)
    , m_bodyInk(ink(HomeInk::secondary))
    , m_noticeIconSize(20, 19)
    , m_noticeIconGlyphSize(15)
    , m_noticeRowSpacing(10)
    , m_noticeTextSpacing(4)
    , m_noticeTitleSize(14)
    , m_noticeTitleShrink(0.8)
    , m_bodyTextSize(13)
    , m_noticeButtonWidth(NotchNoticeLayout::buttonWidth)
    , m_noticeButtonGap(12)
    , m_helloWidth(MorningHelloLayout::width)
    , m_helloHeight(MorningHelloLayout::bodyHeight)
    , m_faceSize(MorningHelloLayout::faceSize)
    , m_faceOverlap(MorningHelloLayout::faceOverlap)
    , m_faceRing(2)
    , m_greetingSize(15)
    , m_greetingGap(10)
    , m_lineInk(ink(u"#CFCFCF"))
    , m_lineGap(4)
    , m_previewHeight(34)
    , m_previewGap(6)
    , m_showMeGap(14)
    , m_dismissGap(8)
    , m_helloButtonWidth(MorningHelloLayout::buttonWidth)
    , m_helloGlyphSize(13)
    , m_suggestionButtonHeight(39)
    , m_suggestionLabelSize(15)
    , m_suggestionLabelInk(ink(u"#111111"))
    , m_secondaryTop(Qt::white)
    , m_secondaryBottom(ink(u"#E2E2E2"))
    , m_secondaryBorder(ink(u"#9C9C9C"))
    , m_buttonShadowOpacity(0.35)
    , m_pressedOpacity(0.85)
    , m_disabledOpacity(0.5)
    , m_labelSpacing(8)
    , m_peekWidth(PeekContent::width)
    , m_peekRowHeight(PeekContent::rowHeight)
    , m_peekFooterHeight(PeekContent::footerHeight)
    , m_peekTopGap(PeekContent::topGap)
    , m_peekBottomGap(PeekContent::bottomGap)
    , m_rowInset(14)
    , m_highlightInset(6)
    , m_highlightRadius(10)
    , m_hoverInk(ink(HomeInk::hover))
    , m_avatarSize(24)
    , m_rowSpacing(10)
    , m_appsSpacing(6)
    , m_minimumGap(4)
    , m_rowTitleSize(13)
    , m_rowPreviewSize(12)
    , m_previewInk(ink(HomeInk::preview))
    , m_unreadInk(ink(HomeInk::unread))
    , m_unreadDotSize(6)
    , m_countSize(11)
    , m_countInset(6)
    , m_countMinimum(17)
    , m_countFill(ink(HomeInk::suggestionsBadge))
    , m_countInk(ink(HomeInk::suggestionsBadgeText))
    , m_secondaryInk(ink(HomeInk::secondary))
    , m_chipFill(ink(HomeInk::apps))
    , m_chipInk(ink(HomeInk::appsLabel))
    , m_chipHeight(24)
    , m_chipInset(10)
    , m_chipSpacing(5)
    , m_chipTextSize(12)
    , m_smallGlyphSize(10)
    , m_semiboldGlyph(1.25)
    , m_boldGlyph(1.5)
    , m_appIconSize(16)
    , m_appGlyphSize(11)
    , m_fileCardSize(PeekContent::fileCardWidth, PeekContent::fileCardHeight)
    , m_fileCardRadius(4)
    , m_fileCardBorder(white(0.35))
    , m_fileGlyphInk(ink(u"#6B86B8"))
    , m_fileShadowOpacity(0.4)
    , m_hoveredCardScale(PeekContent::hoveredCardScale)
    , m_pileHeight(PeekContent::pileHeight)
    , m_plainAvatarInk(ink(HomeInk::hover))
    , m_avatarTint(0.25)
    , m_avatarMascotShare(0.82)
    , m_avatarMascotDrop(0.04)
    , m_suggestionsPink(ink(HomeInk::suggestionsPink))
    , m_suggestionsViolet(ink(HomeInk::suggestionsViolet))
    , m_sparklesShare(0.45)
    , m_sidebarInk(ink(HomeInk::sidebar))
    , m_contentInk(ink(HomeInk::content))
    , m_bandMidInk(ink(HomeInk::bandMid))
    , m_closeInk(ink(HomeInk::close))
    , m_capsuleInk(ink(HomeInk::capsule))
    , m_bubbleInk(ink(HomeInk::bubble))
    , m_userTopInk(ink(HomeInk::userTop))
    , m_userBottomInk(ink(HomeInk::userBottom))
    , m_userTextInk(ink(HomeInk::userText))
    , m_userLinkInk(ink(HomeInk::userLink))
    , m_agentLinkInk(ink(HomeInk::agentLink))
    , m_dividerInk(ink(HomeInk::divider))
    , m_hintInk(ink(HomeInk::hint))
    , m_hairlineInk(ink(HomeInk::hairline))
    , m_searchFieldInk(ink(HomeInk::field))
    , m_plusInk(ink(HomeInk::plus))
    , m_searchPlaceholderInk(ink(HomeInk::placeholder))
    , m_selectedTopInk(ink(HomeInk::selectedTop))
    , m_selectedBottomInk(ink(HomeInk::selectedBottom))
    , m_selectedTitleInk(ink(HomeInk::selectedTitle))
    , m_selectedSecondaryInk(ink(HomeInk::selectedSecondary))
    , m_logoInk(ink(HomeInk::logo))
    , m_popoverInk(ink(HomeInk::popover))
    , m_popoverBorderInk(ink(HomeInk::popoverBorder))
    , m_scrollDownInk(ink(HomeInk::scrollDown))
    , m_composerFieldInk(ink(HomeInk::composerField))
    , m_fieldBorderTopInk(ink(HomeInk::fieldBorderTop))
    , m_fieldBorderBottomInk(ink(HomeInk::fieldBorderBottom))
    , m_fieldPlaceholderInk(ink(HomeInk::fieldPlaceholder))
    , m_typeFillInk(ink(HomeInk::typeFill))
    , m_typeBorderInk(ink(HomeInk::typeBorder))
    , m_sendDisabledInk(ink(HomeInk::sendDisabled))
    , m_monogramInk(ink(HomeInk::monogram))
    , m_bodyRadius(HomeLayout::cornerRadius)
    , m_bandHeight(HomeLayout::bandHeight)
    , m_bandMidStop(HomeLayout::bandMidpoint / HomeLayout::bandHeight)
    , m_closeInset(HomeLayout::closeInset)
    , m_closeFrame(24)
    , m_closeGlyphSize(14)
    , m_listeningDotSize(6)
    , m_messageLeading(HomeLayout::messageLeading)
    , m_messageTrailing(HomeLayout::messageTrailing)
    , m_messageTop(100)
    , m_messageBottom(204)
    , m_bubbleMaxWidth(HomeLayout::bubbleMaxWidth)
    , m_bubbleTextSize(14)
    , m_bubbleInsetX(12)
    , m_bubbleInsetY(7)
    , m_bubbleGutter(40)
    , m_groupSpacing(HomeLayout::groupSpacing)
    , m_headerAvatarSize(HomeLayout::headerAvatarSize)
    , m_headerTop(14)
    , m_titleSize(13.5)
    , m_titleGap(3.5)
    , m_capsuleHeight(HomeLayout::headerCapsuleHeight)
    , m_capsulePadding(10)
    , m_titleMaxWidth(340)
    , m_archivedBarBottom(86)
    , m_archivedTextSize(12)
    , m_composerLeading(HomeLayout::composerLeading)
    , m_composerBottom(HomeLayout::composerBottom)
    , m_scrolledUpThreshold(HomeLayout::scrolledUpThreshold)
    , m_loadOlderMargin(NotchState::loadOlderMargin)
    , m_jumpButtonSize(HomeLayout::scrollDownSize)
    // Above the composer's pills.
    , m_jumpButtonBottom(HomeLayout::composerBottom + HomeLayout::talkPillSize.height() + HomeLayout::composerGap)
    , m_emptyMascotWidth(HomeLayout::emptyMascotWidth)
    , m_mascotOverlap(14)
    , m_emptyPillSize(HomeLayout::emptyPillSize)
    , m_emptyPillCentreY(HomeLayout::emptyPillCentreY)
    , m_greetingCentreY(HomeLayout::greetingCentreY)
    , m_sublineCentreY(HomeLayout::sublineCentreY)
    , m_greetingTextSize(22)
    , m_talkPillSpacing(8)
    , m_talkPillTextSize(15)
    , m_logoOrigin(HomeLayout::logoOrigin)
    , m_logoSize(HomeLayout::logoSize)
    , m_logoLineWidth(2.5)
    , m_searchFrame(HomeLayout::searchFrame)
    , m_plusFrame(HomeLayout::plusFrame)
    , m_searchRadius(8)
    , m_searchPadding(11)
    , m_searchSpacing(7)
    , m_searchTextSize(14)
    , m_searchGlyphSize(13)
    , m_plusDimInk(ink(HomeInk::plusDim))
    , m_appsInk(ink(HomeInk::apps))
    , m_appsLabelInk(ink(HomeInk::appsLabel))
    , m_iconsInk(ink(HomeInk::icons))
    , m_listTop(HomeLayout::listTop)
    , m_appsSize(HomeLayout::appsSize)
    , m_appsLeading(19.5)
    , m_appsGap(8)
    , m_appsLabelSpacing(5)
    , m_appsGlyphSize(11)
    , m_sidebarTextSize(13)
    , m_hairlineLeading(22)
    , m_hairlineWidth(258)
    , m_hairlineGap(10)
    , m_accountGap(16)
    , m_accountBottom(20)
    , m_monogramSize(HomeLayout::monogramSize)
    , m_monogramX(27)
    , m_accountLabelX(66)
    , m_accountLabelWidth(150)
    , m_shortcutsButtonCentre(QPointF(230, 15))
    , m_settingsButtonCentre(QPointF(269, 15))
    , m_iconButtonSize(24)
    , m_iconButtonGlyphSize(16)
    , m_rowHeight(HomeLayout::rowPitch)
    , m_rowAvatarSize(HomeLayout::avatarSize)
    , m_rowAvatarX(HomeLayout::avatarX)
    , m_unreadDotCentreX(HomeLayout::unreadDotCentreX)
    , m_rowTextX(HomeLayout::rowTextX)
    , m_rowTextWidth(HomeLayout::rowTextRight - HomeLayout::rowTextX)
    , m_rowTextTop(12)
    , m_rowLineGap(3)
    , m_selectedRowX(HomeLayout::selectedRowX)
    , m_selectedRowSize(HomeLayout::selectedRowSize)
    , m_selectedEdgeInk(white(0.9))
    , m_sidebarTitleSize(14)
    , m_sidebarTimeSize(12)
    , m_pinGlyphSize(9)
    , m_pinInk(white(0.45))
    , m_unarchiveTextSize(11)
    , m_noChatsGap(16)
    , m_archivedHeaderHeight(32)
    , m_archivedChevronSize(10)
    , m_archivedSpacing(6)
    , m_logoFrameInterval(0.1)
    , m_listShiftDuration(200)
    , m_bottomBlockHeight(HomeLayout::bottomBlockHeight)
    , m_sidebarWidth(HomeLayout::sidebarWidth)
{
}

// Picks a file's colour by its kind. The kind arrives as an int, the form in which the work
// presenter puts it in its rows, so it must be the number WozzleFile::Kind gives; the cast then
// restores the enumerator. The number of Kind::Pdf, for example, gives #D8F3E3.
QColor HomeStyle::fileFace(int kind) const
{
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a kind is added. Until it has a case of its own, a new kind gets the colour after the
    // switch.
    switch (WozzleFile::Kind(kind)) {
    case WozzleFile::Kind::Web:
        return ink(u"#DDE8FB");
    case WozzleFile::Kind::Pdf:
        return ink(u"#D8F3E3");
    case WozzleFile::Kind::Image:
        return ink(u"#EFE3FB");
    case WozzleFile::Kind::Other:
        // Breaks to the shared return, so a number that matches no enumerator gets the same colour
        // as Other and no path ends without a value.
        break;
    }
    // The three channels are equal, which makes this a neutral light grey next to the tinted
    // colours above.
    return ink(u"#ECECEC");
}

// Names the glyph for a file kind, with the same cast and the same way out for unmatched numbers
// as fileFace. A kind added to one of the two methods needs a decision in the other, or its colour
// and glyph fall out of step.
QString HomeStyle::fileGlyph(int kind) const
{
    switch (WozzleFile::Kind(kind)) {
    case WozzleFile::Kind::Web:
        return QStringLiteral("globe");
    case WozzleFile::Kind::Pdf:
        // A PDF gets an empty name on purpose of this case, unlike Other, which gets a real one. A
        // caller has to expect empty text here, and dropping the case would give PDFs the doc
        // glyph.
        return {};
    case WozzleFile::Kind::Image:
        return QStringLiteral("photo");
    case WozzleFile::Kind::Other:
        break;
    }
    // Reached by Other and by numbers without a case, so an unknown file still has a glyph:
    // together with fileFace it becomes doc on #ECECEC.
    return QStringLiteral("doc");
}

} // namespace velkin
