/*
 * Declares a QObject that holds plain values and hands them to QML straight from its members, with
 * no getters or setters. Each property is bound to a private member with MEMBER, and CONSTANT
 * means it has no change signal, so a binding would not be told of a later change. The members
 * must therefore have their final values by the end of the constructor. QML cannot create the type
 * by name, as it is anonymous, and reaches it through the style object that owns it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The notch's own style values, read in QML as `HomeStyle.notch`: the text
// box, the cards under the notch, the quick peek, the intro bar and the
// pill's inks, type sizes (points), paddings and radii.
// Its values are FINAL, so that the views' bindings to them compile ahead
// of time as bindings to the singleton's own values do: a compiled binding
// truncates a fractional type size where an interpreted one rounds it.
class NotchStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // ----- The notch's outlines
    Q_PROPERTY(double ear MEMBER m_ear CONSTANT FINAL)
    Q_PROPERTY(double dropTargetRadius MEMBER m_dropTargetRadius CONSTANT FINAL)
    Q_PROPERTY(double introBarRadius MEMBER m_introBarRadius CONSTANT FINAL)
    Q_PROPERTY(double peekRadius MEMBER m_peekRadius CONSTANT FINAL)
    Q_PROPERTY(double badgeSceneRadius MEMBER m_badgeSceneRadius CONSTANT FINAL)
    Q_PROPERTY(QColor badgeSceneBackground MEMBER m_badgeSceneBackground CONSTANT FINAL)

    // ----- News badge
    Q_PROPERTY(double badgeHeight MEMBER m_badgeHeight CONSTANT FINAL)
    Q_PROPERTY(double badgePadding MEMBER m_badgePadding CONSTANT FINAL)
    Q_PROPERTY(double badgeTextSize MEMBER m_badgeTextSize CONSTANT FINAL)

    // ----- Text box
    Q_PROPERTY(QSizeF textBoxCanvas MEMBER m_textBoxCanvas CONSTANT FINAL)
    Q_PROPERTY(double textBoxBottomRadius MEMBER m_textBoxBottomRadius CONSTANT FINAL)
    Q_PROPERTY(QPointF closeButtonCentre MEMBER m_closeButtonCentre CONSTANT FINAL)
    Q_PROPERTY(double closeButtonSize MEMBER m_closeButtonSize CONSTANT FINAL)
    Q_PROPERTY(QColor closeButtonFill MEMBER m_closeButtonFill CONSTANT FINAL)
    Q_PROPERTY(QColor closeButtonBorder MEMBER m_closeButtonBorder CONSTANT FINAL)
    Q_PROPERTY(double closeButtonBorderWidth MEMBER m_closeButtonBorderWidth CONSTANT FINAL)
    Q_PROPERTY(QColor closeGlyphInk MEMBER m_closeGlyphInk CONSTANT FINAL)
    Q_PROPERTY(double buttonGlyphSize MEMBER m_buttonGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QPointF fieldCentre MEMBER m_fieldCentre CONSTANT FINAL)
    Q_PROPERTY(QSizeF fieldSize MEMBER m_fieldSize CONSTANT FINAL)
    Q_PROPERTY(double fieldRadius MEMBER m_fieldRadius CONSTANT FINAL)
    Q_PROPERTY(QColor fieldFill MEMBER m_fieldFill CONSTANT FINAL)
    Q_PROPERTY(QColor fieldBorder MEMBER m_fieldBorder CONSTANT FINAL)
    Q_PROPERTY(double fieldLeading MEMBER m_fieldLeading CONSTANT FINAL)
    Q_PROPERTY(double fieldTrailing MEMBER m_fieldTrailing CONSTANT FINAL)
    Q_PROPERTY(double fieldTextSize MEMBER m_fieldTextSize CONSTANT FINAL)
    Q_PROPERTY(QColor placeholderInk MEMBER m_placeholderInk CONSTANT FINAL)
    Q_PROPERTY(double sendButtonSize MEMBER m_sendButtonSize CONSTANT FINAL)

    // ----- Cards under the notch: notices and the morning greeting
    Q_PROPERTY(QColor cardBorder MEMBER m_cardBorder CONSTANT FINAL)
    Q_PROPERTY(double cardRadius MEMBER m_cardRadius CONSTANT FINAL)
    Q_PROPERTY(double cardPadding MEMBER m_cardPadding CONSTANT FINAL)
    Q_PROPERTY(QColor bodyInk MEMBER m_bodyInk CONSTANT FINAL)
    Q_PROPERTY(QSizeF noticeIconSize MEMBER m_noticeIconSize CONSTANT FINAL)
    Q_PROPERTY(double noticeIconGlyphSize MEMBER m_noticeIconGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double noticeRowSpacing MEMBER m_noticeRowSpacing CONSTANT FINAL)
    Q_PROPERTY(double noticeTextSpacing MEMBER m_noticeTextSpacing CONSTANT FINAL)
    Q_PROPERTY(double noticeTitleSize MEMBER m_noticeTitleSize CONSTANT FINAL)
    Q_PROPERTY(double noticeTitleShrink MEMBER m_noticeTitleShrink CONSTANT FINAL)
    Q_PROPERTY(double bodyTextSize MEMBER m_bodyTextSize CONSTANT FINAL)
    Q_PROPERTY(double noticeButtonWidth MEMBER m_noticeButtonWidth CONSTANT FINAL)
    Q_PROPERTY(double noticeButtonGap MEMBER m_noticeButtonGap CONSTANT FINAL)
    Q_PROPERTY(double helloWidth MEMBER m_helloWidth CONSTANT FINAL)
    Q_PROPERTY(double helloHeight MEMBER m_helloHeight CONSTANT FINAL)
    Q_PROPERTY(double faceSize MEMBER m_faceSize CONSTANT FINAL)
    Q_PROPERTY(double faceOverlap MEMBER m_faceOverlap CONSTANT FINAL)
    Q_PROPERTY(double faceRing MEMBER m_faceRing CONSTANT FINAL)
    Q_PROPERTY(double greetingSize MEMBER m_greetingSize CONSTANT FINAL)
    Q_PROPERTY(double greetingGap MEMBER m_greetingGap CONSTANT FINAL)
    Q_PROPERTY(QColor lineInk MEMBER m_lineInk CONSTANT FINAL)
    Q_PROPERTY(double lineGap MEMBER m_lineGap CONSTANT FINAL)
    Q_PROPERTY(double previewHeight MEMBER m_previewHeight CONSTANT FINAL)
    Q_PROPERTY(double previewGap MEMBER m_previewGap CONSTANT FINAL)
    Q_PROPERTY(double showMeGap MEMBER m_showMeGap CONSTANT FINAL)
    Q_PROPERTY(double dismissGap MEMBER m_dismissGap CONSTANT FINAL)
    Q_PROPERTY(double helloButtonWidth MEMBER m_helloButtonWidth CONSTANT FINAL)

    // ----- Quick peek
    Q_PROPERTY(double peekWidth MEMBER m_peekWidth CONSTANT FINAL)
    Q_PROPERTY(double peekRowHeight MEMBER m_peekRowHeight CONSTANT FINAL)
    Q_PROPERTY(double peekFooterHeight MEMBER m_peekFooterHeight CONSTANT FINAL)
    Q_PROPERTY(double peekTopGap MEMBER m_peekTopGap CONSTANT FINAL)
    Q_PROPERTY(double peekBottomGap MEMBER m_peekBottomGap CONSTANT FINAL)
    Q_PROPERTY(double rowInset MEMBER m_rowInset CONSTANT FINAL)
    Q_PROPERTY(double highlightInset MEMBER m_highlightInset CONSTANT FINAL)
    Q_PROPERTY(double avatarSize MEMBER m_avatarSize CONSTANT FINAL)
    Q_PROPERTY(double rowSpacing MEMBER m_rowSpacing CONSTANT FINAL)
    Q_PROPERTY(double rowTitleSize MEMBER m_rowTitleSize CONSTANT FINAL)
    Q_PROPERTY(double rowPreviewSize MEMBER m_rowPreviewSize CONSTANT FINAL)
    Q_PROPERTY(QColor chipFill MEMBER m_chipFill CONSTANT FINAL)
    Q_PROPERTY(QColor chipInk MEMBER m_chipInk CONSTANT FINAL)
    Q_PROPERTY(double chipHeight MEMBER m_chipHeight CONSTANT FINAL)
    Q_PROPERTY(double chipInset MEMBER m_chipInset CONSTANT FINAL)
    Q_PROPERTY(double chipSpacing MEMBER m_chipSpacing CONSTANT FINAL)
    Q_PROPERTY(double chipTextSize MEMBER m_chipTextSize CONSTANT FINAL)
    Q_PROPERTY(double appIconSize MEMBER m_appIconSize CONSTANT FINAL)
    Q_PROPERTY(double appGlyphSize MEMBER m_appGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QSizeF fileCardSize MEMBER m_fileCardSize CONSTANT FINAL)
    Q_PROPERTY(QSizeF fileThumbnailSize MEMBER m_fileThumbnailSize CONSTANT FINAL)
    Q_PROPERTY(double fileCardRadius MEMBER m_fileCardRadius CONSTANT FINAL)
    Q_PROPERTY(QColor fileCardBorder MEMBER m_fileCardBorder CONSTANT FINAL)
    Q_PROPERTY(double fileShadowOpacity MEMBER m_fileShadowOpacity CONSTANT FINAL)
    Q_PROPERTY(double hoveredCardScale MEMBER m_hoveredCardScale CONSTANT FINAL)
    Q_PROPERTY(double pileHeight MEMBER m_pileHeight CONSTANT FINAL)

public:
    // The parent owns the style: HomeStyle passes itself, so the two are destroyed together.
    explicit NotchStyle(QObject* parent = nullptr);

private:
    // This and the four radii after it are copied from NotchShapes, so a change to one of them
    // belongs there and not in this class.
    double m_ear;
    double m_dropTargetRadius;
    double m_introBarRadius;
    double m_peekRadius;
    double m_badgeSceneRadius;
    // An even grey: red, green and blue are each 0.85 of full, given as fractions where the other
    // colours use hex strings or white.
    QColor m_badgeSceneBackground;
    double m_badgeHeight;
    double m_badgePadding;
    double m_badgeTextSize;
    // Copied from TextBoxCurve::windowSize. The centres of the close button and the field are
    // literals, so a new canvas size does not move them.
    QSizeF m_textBoxCanvas;
    double m_textBoxBottomRadius;
    // A centre, not a top left corner: with a size of 24 the button spans x 366 to 390 and y 5 to
    // 29.
    QPointF m_closeButtonCentre;
    double m_closeButtonSize;
    QColor m_closeButtonFill;
    QColor m_closeButtonBorder;
    double m_closeButtonBorderWidth;
    QColor m_closeGlyphInk;
    double m_buttonGlyphSize;
    // With a size of 368 by 40 the field spans x 22 to 390 and y 34 to 74. Its right edge is then
    // in line with the close button's, and its top is 5 below that button's bottom. Moving or
    // resizing either one means working out both again.
    QPointF m_fieldCentre;
    QSizeF m_fieldSize;
    double m_fieldRadius;
    QColor m_fieldFill;
    QColor m_fieldBorder;
    // The two paddings differ, 12 and 8. Taken off the field's width of 368, they leave 348 for
    // what is inside it.
    double m_fieldLeading;
    double m_fieldTrailing;
    double m_fieldTextSize;
    QColor m_placeholderInk;
    // At 25 in a field 40 high, a centred button has 7.5 above and below it, close to the trailing
    // padding of 8.
    double m_sendButtonSize;
    // White at an opacity of 0.08, so its look depends on the colour it is drawn over.
    QColor m_cardBorder;
    // Radius, padding and the notice's button width come from NotchNoticeLayout, so the drawn card
    // uses the same numbers as that layout. The spacings and type sizes between them are literals.
    double m_cardRadius;
    double m_cardPadding;
    // Reads HomeInk::secondary, as HomeStyle's secondaryInk does, so changing that constant
    // recolours both.
    QColor m_bodyInk;
    QSizeF m_noticeIconSize;
    double m_noticeIconGlyphSize;
    double m_noticeRowSpacing;
    double m_noticeTextSpacing;
    double m_noticeTitleSize;
    // A factor and not a size in points: applied to the title size of 14 it gives 11.2.
    double m_noticeTitleShrink;
    double m_bodyTextSize;
    double m_noticeButtonWidth;
    double m_noticeButtonGap;
    // Width, height, face size, overlap and button width come from MorningHelloLayout, while the
    // gaps, the ring and the preview height are literals. Changing a gap here does not change the
    // greeting's height, so check that the content still fits.
    double m_helloWidth;
    double m_helloHeight;
    double m_faceSize;
    double m_faceOverlap;
    double m_faceRing;
    double m_greetingSize;
    double m_greetingGap;
    QColor m_lineInk;
    double m_lineGap;
    double m_previewHeight;
    double m_previewGap;
    double m_showMeGap;
    double m_dismissGap;
    double m_helloButtonWidth;
    // The peek's width, row and footer heights and its top and bottom gaps come from PeekContent;
    // the insets and type sizes inside a row are literals.
    double m_peekWidth;
    double m_peekRowHeight;
    double m_peekFooterHeight;
    double m_peekTopGap;
    double m_peekBottomGap;
    // Measured from the same edge, a row's content at 14 starts 8 further in than its highlight at
    // 6. Keep this the larger of the two, or the content would stick out of the highlight.
    double m_rowInset;
    double m_highlightInset;
    double m_avatarSize;
    double m_rowSpacing;
    double m_rowTitleSize;
    double m_rowPreviewSize;
    QColor m_chipFill;
    QColor m_chipInk;
    // A chip 24 high leaves 4 above and below a centred app icon of 16, so a larger icon needs a
    // taller chip.
    double m_chipHeight;
    double m_chipInset;
    double m_chipSpacing;
    double m_chipTextSize;
    double m_appIconSize;
    double m_appGlyphSize;
    // The card and thumbnail sizes each pair a width and a height from PeekContent, so that QML
    // gets one value for both.
    QSizeF m_fileCardSize;
    QSizeF m_fileThumbnailSize;
    double m_fileCardRadius;
    QColor m_fileCardBorder;
    double m_fileShadowOpacity;
    double m_hoveredCardScale;
    // Copied from PeekContent like the card size and the hover scale, and not worked out from them
    // here, so any relation between the three has to be kept there.
    double m_pileHeight;
};

} // namespace velkin
