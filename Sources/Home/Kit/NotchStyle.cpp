/*
 * Sets the notch's style values once, in the constructor, for QML to read as constants. Outline,
 * notice, greeting and peek measurements are partly copied from constants in Core, some inks come
 * from HomeInk, and the rest are literals here. A change to a Core constant therefore reaches QML
 * with the next build, while the literals beside it stay as they are and may need adjusting by
 * hand. Two small helpers turn hex strings and opacities into colours.
 */
#include "Home/Kit/NotchStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/MorningHelloLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchShapes.h"
#include "Core/Notch/TextBoxCurve.h"
#include "SharedUI/Colors.h"

namespace velkin {

namespace {

QColor notchHex(QStringView hex)
{
    return Colors::fromHexOrBlue(hex);
}

// Keeps the three colour channels at full and varies alpha alone, so 0.08 gives a faint line and
// 0.35 a clearer one.
QColor notchWhite(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(opacity);
    return color;
}

} // namespace

// The list follows the declarations in the header, which is the order C++ initialises members in.
// No initialiser reads another member, so no value depends on that order; one that did would need
// its source declared earlier. Points and sizes take x or width first: the notice icon is 20 wide
// and 19 high.
NotchStyle::NotchStyle(QObject* parent)
    : QObject(parent)
    , m_ear(NotchShapes::ear)
    , m_dropTargetRadius(NotchShapes::dropTargetRadius)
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
    , m_closeButtonFill(notchHex(u"#1C1C1E"))
    , m_closeButtonBorder(notchHex(u"#8E8E93"))
    , m_closeButtonBorderWidth(1.5)
    , m_closeGlyphInk(notchHex(u"#A0A0A8"))
    , m_buttonGlyphSize(11)
    , m_fieldCentre(206, 54)
    , m_fieldSize(368, 40)
    , m_fieldRadius(12)
    , m_fieldFill(notchHex(u"#262626"))
    , m_fieldBorder(notchHex(u"#404040"))
    , m_fieldLeading(12)
    , m_fieldTrailing(8)
    , m_fieldTextSize(15)
    , m_placeholderInk(notchHex(u"#7C7C84"))
    , m_sendButtonSize(25)
    , m_cardBorder(notchWhite(0.08))
    , m_cardRadius(NotchNoticeLayout::cornerRadius)
    , m_cardPadding(NotchNoticeLayout::padding)
    , m_bodyInk(notchHex(HomeInk::secondary))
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
    , m_lineInk(notchHex(u"#CFCFCF"))
    , m_lineGap(4)
    , m_previewHeight(34)
    , m_previewGap(6)
    , m_showMeGap(14)
    , m_dismissGap(8)
    , m_helloButtonWidth(MorningHelloLayout::buttonWidth)
    , m_peekWidth(PeekContent::width)
    , m_peekRowHeight(PeekContent::rowHeight)
    , m_peekFooterHeight(PeekContent::footerHeight)
    , m_peekTopGap(PeekContent::topGap)
    , m_peekBottomGap(PeekContent::bottomGap)
    , m_rowInset(14)
    , m_highlightInset(6)
    , m_avatarSize(24)
    , m_rowSpacing(10)
    , m_rowTitleSize(13)
    , m_rowPreviewSize(12)
    , m_chipFill(notchHex(HomeInk::apps))
    , m_chipInk(notchHex(HomeInk::appsLabel))
    , m_chipHeight(24)
    , m_chipInset(10)
    , m_chipSpacing(5)
    , m_chipTextSize(12)
    , m_appIconSize(16)
    , m_appGlyphSize(11)
    , m_fileCardSize(PeekContent::fileCardWidth, PeekContent::fileCardHeight)
    , m_fileThumbnailSize(PeekContent::thumbnailWidth, PeekContent::thumbnailHeight)
    , m_fileCardRadius(4)
    , m_fileCardBorder(notchWhite(0.35))
    , m_fileShadowOpacity(0.4)
    , m_hoveredCardScale(PeekContent::hoveredCardScale)
    , m_pileHeight(PeekContent::pileHeight)
{
}

} // namespace velkin
