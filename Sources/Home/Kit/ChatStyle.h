/*
 * Holds the fixed look of the home window's views as one flat set of values that QML reads by
 * property name. Each property is bound with MEMBER to a private field, so the code that Qt's moc
 * generates reads the field itself and the class has no getters. The constructor is the one
 * function declared here, and the fields carry no initial values, so the whole set has to be in
 * place when it returns. CONSTANT leaves the properties without a setter or a change signal: a
 * binding that has read a value is not told of a later change. C++ code outside the class reaches
 * the values through the property system, as the fields are private.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The home window's own style values, read in QML as `HomeStyle.chat`: its
// sidebar, chat page and rows, composer, empty state and overlays, as inks,
// type sizes (points), paddings and radii.
// Its values are FINAL, so that the views' bindings to them compile ahead
// of time as bindings to the singleton's own values do: a compiled binding
// truncates a fractional type size where an interpreted one rounds it.
class ChatStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // ----- Avatars
    Q_PROPERTY(QColor plainAvatarInk MEMBER m_plainAvatarInk CONSTANT FINAL)
    Q_PROPERTY(double avatarTint MEMBER m_avatarTint CONSTANT FINAL)
    Q_PROPERTY(double avatarMascotShare MEMBER m_avatarMascotShare CONSTANT FINAL)
    Q_PROPERTY(double avatarMascotDrop MEMBER m_avatarMascotDrop CONSTANT FINAL)

    // ----- The home window
    Q_PROPERTY(QColor sidebarInk MEMBER m_sidebarInk CONSTANT FINAL)
    Q_PROPERTY(QColor contentInk MEMBER m_contentInk CONSTANT FINAL)
    Q_PROPERTY(QColor bandMidInk MEMBER m_bandMidInk CONSTANT FINAL)
    Q_PROPERTY(QColor closeInk MEMBER m_closeInk CONSTANT FINAL)
    Q_PROPERTY(QColor bubbleInk MEMBER m_bubbleInk CONSTANT FINAL)
    Q_PROPERTY(QColor userTopInk MEMBER m_userTopInk CONSTANT FINAL)
    Q_PROPERTY(QColor userBottomInk MEMBER m_userBottomInk CONSTANT FINAL)
    Q_PROPERTY(QColor userTextInk MEMBER m_userTextInk CONSTANT FINAL)
    Q_PROPERTY(QColor dividerInk MEMBER m_dividerInk CONSTANT FINAL)
    // The date divider's type, 11.5 points: a size in whole pixels cannot
    // hold it.
    Q_PROPERTY(QFont dividerFont MEMBER m_dividerFont CONSTANT FINAL)
    Q_PROPERTY(QColor systemLineInk MEMBER m_systemLineInk CONSTANT FINAL)
    Q_PROPERTY(QColor hintInk MEMBER m_hintInk CONSTANT FINAL)
    Q_PROPERTY(QColor hairlineInk MEMBER m_hairlineInk CONSTANT FINAL)
    Q_PROPERTY(QColor searchFieldInk MEMBER m_searchFieldInk CONSTANT FINAL)
    Q_PROPERTY(QColor plusInk MEMBER m_plusInk CONSTANT FINAL)
    Q_PROPERTY(QColor searchPlaceholderInk MEMBER m_searchPlaceholderInk CONSTANT FINAL)
    Q_PROPERTY(QColor logoInk MEMBER m_logoInk CONSTANT FINAL)
    Q_PROPERTY(QColor scrollDownInk MEMBER m_scrollDownInk CONSTANT FINAL)
    Q_PROPERTY(QColor composerFieldInk MEMBER m_composerFieldInk CONSTANT FINAL)
    Q_PROPERTY(QColor fieldBorderTopInk MEMBER m_fieldBorderTopInk CONSTANT FINAL)
    Q_PROPERTY(QColor fieldBorderBottomInk MEMBER m_fieldBorderBottomInk CONSTANT FINAL)
    Q_PROPERTY(QColor fieldPlaceholderInk MEMBER m_fieldPlaceholderInk CONSTANT FINAL)
    Q_PROPERTY(QColor typeFillInk MEMBER m_typeFillInk CONSTANT FINAL)
    Q_PROPERTY(QColor typeBorderInk MEMBER m_typeBorderInk CONSTANT FINAL)
    Q_PROPERTY(QColor sendDisabledInk MEMBER m_sendDisabledInk CONSTANT FINAL)
    Q_PROPERTY(QColor monogramInk MEMBER m_monogramInk CONSTANT FINAL)
    Q_PROPERTY(double bodyRadius MEMBER m_bodyRadius CONSTANT FINAL)
    Q_PROPERTY(double bandHeight MEMBER m_bandHeight CONSTANT FINAL)
    Q_PROPERTY(double bandMidStop MEMBER m_bandMidStop CONSTANT FINAL)
    Q_PROPERTY(QPointF closeInset MEMBER m_closeInset CONSTANT FINAL)
    Q_PROPERTY(double closeFrame MEMBER m_closeFrame CONSTANT FINAL)
    Q_PROPERTY(double closeGlyphSize MEMBER m_closeGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double listeningDotSize MEMBER m_listeningDotSize CONSTANT FINAL)
    Q_PROPERTY(double messageLeading MEMBER m_messageLeading CONSTANT FINAL)
    Q_PROPERTY(double messageTrailing MEMBER m_messageTrailing CONSTANT FINAL)
    Q_PROPERTY(double messageTop MEMBER m_messageTop CONSTANT FINAL)
    Q_PROPERTY(double messageBottom MEMBER m_messageBottom CONSTANT FINAL)
    Q_PROPERTY(double bubbleMaxWidth MEMBER m_bubbleMaxWidth CONSTANT FINAL)
    Q_PROPERTY(double bubbleTextSize MEMBER m_bubbleTextSize CONSTANT FINAL)
    Q_PROPERTY(double bubbleInsetX MEMBER m_bubbleInsetX CONSTANT FINAL)
    Q_PROPERTY(double bubbleInsetY MEMBER m_bubbleInsetY CONSTANT FINAL)
    Q_PROPERTY(double bubbleGutter MEMBER m_bubbleGutter CONSTANT FINAL)
    Q_PROPERTY(double groupSpacing MEMBER m_groupSpacing CONSTANT FINAL)
    Q_PROPERTY(double headerAvatarSize MEMBER m_headerAvatarSize CONSTANT FINAL)
    Q_PROPERTY(double headerTop MEMBER m_headerTop CONSTANT FINAL)
    Q_PROPERTY(double titleSize MEMBER m_titleSize CONSTANT FINAL)
    Q_PROPERTY(double titleGap MEMBER m_titleGap CONSTANT FINAL)
    // Between the header's title and its chevron.
    Q_PROPERTY(double titleRowSpacing MEMBER m_titleRowSpacing CONSTANT FINAL)
    Q_PROPERTY(double capsuleHeight MEMBER m_capsuleHeight CONSTANT FINAL)
    Q_PROPERTY(double capsulePadding MEMBER m_capsulePadding CONSTANT FINAL)
    Q_PROPERTY(double titleMaxWidth MEMBER m_titleMaxWidth CONSTANT FINAL)
    Q_PROPERTY(double archivedBarBottom MEMBER m_archivedBarBottom CONSTANT FINAL)
    Q_PROPERTY(double archivedTextSize MEMBER m_archivedTextSize CONSTANT FINAL)
    Q_PROPERTY(double archivedBarSpacing MEMBER m_archivedBarSpacing CONSTANT FINAL)
    Q_PROPERTY(double composerLeading MEMBER m_composerLeading CONSTANT FINAL)
    Q_PROPERTY(double composerBottom MEMBER m_composerBottom CONSTANT FINAL)
    Q_PROPERTY(double jumpButtonSize MEMBER m_jumpButtonSize CONSTANT FINAL)
    Q_PROPERTY(double jumpButtonBottom MEMBER m_jumpButtonBottom CONSTANT FINAL)
    Q_PROPERTY(double jumpButtonTrailing MEMBER m_jumpButtonTrailing CONSTANT FINAL)
    Q_PROPERTY(double jumpGlyphSize MEMBER m_jumpGlyphSize CONSTANT FINAL)
    // The ring round the jump button reaches this far past it.
    Q_PROPERTY(double jumpRingOutset MEMBER m_jumpRingOutset CONSTANT FINAL)
    Q_PROPERTY(double typingDotSize MEMBER m_typingDotSize CONSTANT FINAL)
    Q_PROPERTY(double typingFrameInterval MEMBER m_typingFrameInterval CONSTANT FINAL)
    Q_PROPERTY(double typingDotGap MEMBER m_typingDotGap CONSTANT FINAL)
    Q_PROPERTY(double typingBubbleHeight MEMBER m_typingBubbleHeight CONSTANT FINAL)
    Q_PROPERTY(double typingBubblePadding MEMBER m_typingBubblePadding CONSTANT FINAL)
    Q_PROPERTY(QSizeF headerRenameSize MEMBER m_headerRenameSize CONSTANT FINAL)
    // The thumbs-up badge's disc, and how far it sits out past the bubble's
    // bottom-left corner.
    Q_PROPERTY(double thumbsUpSize MEMBER m_thumbsUpSize CONSTANT FINAL)
    Q_PROPERTY(double thumbsUpOffset MEMBER m_thumbsUpOffset CONSTANT FINAL)
    Q_PROPERTY(double emptyMascotWidth MEMBER m_emptyMascotWidth CONSTANT FINAL)
    Q_PROPERTY(double mascotOverlap MEMBER m_mascotOverlap CONSTANT FINAL)
    Q_PROPERTY(QSizeF emptyPillSize MEMBER m_emptyPillSize CONSTANT FINAL)
    Q_PROPERTY(double emptyPillCentreY MEMBER m_emptyPillCentreY CONSTANT FINAL)
    Q_PROPERTY(double greetingCentreY MEMBER m_greetingCentreY CONSTANT FINAL)
    Q_PROPERTY(double sublineCentreY MEMBER m_sublineCentreY CONSTANT FINAL)
    Q_PROPERTY(double greetingTextSize MEMBER m_greetingTextSize CONSTANT FINAL)
    Q_PROPERTY(double talkPillSpacing MEMBER m_talkPillSpacing CONSTANT FINAL)
    Q_PROPERTY(double talkPillTextSize MEMBER m_talkPillTextSize CONSTANT FINAL)
    Q_PROPERTY(QPointF logoOrigin MEMBER m_logoOrigin CONSTANT FINAL)
    Q_PROPERTY(QSizeF logoSize MEMBER m_logoSize CONSTANT FINAL)
    Q_PROPERTY(double logoLineWidth MEMBER m_logoLineWidth CONSTANT FINAL)
    Q_PROPERTY(QRectF searchFrame MEMBER m_searchFrame CONSTANT FINAL)
    Q_PROPERTY(QRectF plusFrame MEMBER m_plusFrame CONSTANT FINAL)
    Q_PROPERTY(double searchRadius MEMBER m_searchRadius CONSTANT FINAL)
    Q_PROPERTY(double searchPadding MEMBER m_searchPadding CONSTANT FINAL)
    Q_PROPERTY(double searchSpacing MEMBER m_searchSpacing CONSTANT FINAL)
    Q_PROPERTY(double searchTextSize MEMBER m_searchTextSize CONSTANT FINAL)
    Q_PROPERTY(double searchGlyphSize MEMBER m_searchGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QColor plusDimInk MEMBER m_plusDimInk CONSTANT FINAL)
    Q_PROPERTY(QColor appsInk MEMBER m_appsInk CONSTANT FINAL)
    Q_PROPERTY(QColor appsLabelInk MEMBER m_appsLabelInk CONSTANT FINAL)
    Q_PROPERTY(QColor iconsInk MEMBER m_iconsInk CONSTANT FINAL)
    Q_PROPERTY(double listTop MEMBER m_listTop CONSTANT FINAL)
    Q_PROPERTY(QSizeF appsSize MEMBER m_appsSize CONSTANT FINAL)
    Q_PROPERTY(double appsLeading MEMBER m_appsLeading CONSTANT FINAL)
    Q_PROPERTY(double appsGap MEMBER m_appsGap CONSTANT FINAL)
    Q_PROPERTY(double appsLabelSpacing MEMBER m_appsLabelSpacing CONSTANT FINAL)
    Q_PROPERTY(double appsGlyphSize MEMBER m_appsGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double sidebarTextSize MEMBER m_sidebarTextSize CONSTANT FINAL)
    Q_PROPERTY(double hairlineLeading MEMBER m_hairlineLeading CONSTANT FINAL)
    Q_PROPERTY(double hairlineWidth MEMBER m_hairlineWidth CONSTANT FINAL)
    Q_PROPERTY(double hairlineGap MEMBER m_hairlineGap CONSTANT FINAL)
    Q_PROPERTY(double accountGap MEMBER m_accountGap CONSTANT FINAL)
    Q_PROPERTY(double monogramSize MEMBER m_monogramSize CONSTANT FINAL)
    Q_PROPERTY(double monogramX MEMBER m_monogramX CONSTANT FINAL)
    Q_PROPERTY(double accountLabelX MEMBER m_accountLabelX CONSTANT FINAL)
    Q_PROPERTY(double accountLabelWidth MEMBER m_accountLabelWidth CONSTANT FINAL)
    Q_PROPERTY(QPointF shortcutsButtonCentre MEMBER m_shortcutsButtonCentre CONSTANT FINAL)
    Q_PROPERTY(QPointF settingsButtonCentre MEMBER m_settingsButtonCentre CONSTANT FINAL)
    Q_PROPERTY(double iconButtonSize MEMBER m_iconButtonSize CONSTANT FINAL)
    Q_PROPERTY(double iconButtonGlyphSize MEMBER m_iconButtonGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double rowHeight MEMBER m_rowHeight CONSTANT FINAL)
    Q_PROPERTY(double rowAvatarSize MEMBER m_rowAvatarSize CONSTANT FINAL)
    Q_PROPERTY(double rowAvatarX MEMBER m_rowAvatarX CONSTANT FINAL)
    Q_PROPERTY(double unreadDotCentreX MEMBER m_unreadDotCentreX CONSTANT FINAL)
    Q_PROPERTY(double rowTextX MEMBER m_rowTextX CONSTANT FINAL)
    Q_PROPERTY(double rowTextWidth MEMBER m_rowTextWidth CONSTANT FINAL)
    Q_PROPERTY(double rowTextTop MEMBER m_rowTextTop CONSTANT FINAL)
    Q_PROPERTY(double rowLineGap MEMBER m_rowLineGap CONSTANT FINAL)
    Q_PROPERTY(double selectedRowX MEMBER m_selectedRowX CONSTANT FINAL)
    Q_PROPERTY(QSizeF selectedRowSize MEMBER m_selectedRowSize CONSTANT FINAL)
    Q_PROPERTY(double pinGlyphSize MEMBER m_pinGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QColor pinInk MEMBER m_pinInk CONSTANT FINAL)
    Q_PROPERTY(double unarchiveTextSize MEMBER m_unarchiveTextSize CONSTANT FINAL)
    Q_PROPERTY(double noChatsGap MEMBER m_noChatsGap CONSTANT FINAL)
    Q_PROPERTY(double archivedHeaderHeight MEMBER m_archivedHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(double archivedChevronSize MEMBER m_archivedChevronSize CONSTANT FINAL)
    Q_PROPERTY(double archivedSpacing MEMBER m_archivedSpacing CONSTANT FINAL)
    Q_PROPERTY(double logoFrameInterval MEMBER m_logoFrameInterval CONSTANT FINAL)
    Q_PROPERTY(double listShiftDuration MEMBER m_listShiftDuration CONSTANT FINAL)
    Q_PROPERTY(double bottomBlockHeight MEMBER m_bottomBlockHeight CONSTANT FINAL)
    Q_PROPERTY(double sidebarWidth MEMBER m_sidebarWidth CONSTANT FINAL)
    Q_PROPERTY(double fieldBoxRadius MEMBER m_fieldBoxRadius CONSTANT FINAL)
    Q_PROPERTY(double fieldBoxEdge MEMBER m_fieldBoxEdge CONSTANT FINAL)
    Q_PROPERTY(double fieldBoxSpacing MEMBER m_fieldBoxSpacing CONSTANT FINAL)
    Q_PROPERTY(double thumbnailTop MEMBER m_thumbnailTop CONSTANT FINAL)
    Q_PROPERTY(double thumbnailLeading MEMBER m_thumbnailLeading CONSTANT FINAL)
    Q_PROPERTY(double thumbnailSize MEMBER m_thumbnailSize CONSTANT FINAL)
    Q_PROPERTY(double thumbnailRadius MEMBER m_thumbnailRadius CONSTANT FINAL)
    Q_PROPERTY(double removeButtonSize MEMBER m_removeButtonSize CONSTANT FINAL)
    Q_PROPERTY(double removeButtonOverhang MEMBER m_removeButtonOverhang CONSTANT FINAL)
    Q_PROPERTY(QColor removeGlyphInk MEMBER m_removeGlyphInk CONSTANT FINAL)
    Q_PROPERTY(double fieldRowHeight MEMBER m_fieldRowHeight CONSTANT FINAL)
    Q_PROPERTY(double fieldRowInset MEMBER m_fieldRowInset CONSTANT FINAL)
    Q_PROPERTY(double fieldRowGap MEMBER m_fieldRowGap CONSTANT FINAL)
    Q_PROPERTY(double attachButtonSize MEMBER m_attachButtonSize CONSTANT FINAL)
    Q_PROPERTY(double attachGlyphSize MEMBER m_attachGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QColor attachInk MEMBER m_attachInk CONSTANT FINAL)
    Q_PROPERTY(double fieldLineHeight MEMBER m_fieldLineHeight CONSTANT FINAL)
    Q_PROPERTY(double composerFieldTextSize MEMBER m_composerFieldTextSize CONSTANT FINAL)
    Q_PROPERTY(double composerSendSize MEMBER m_composerSendSize CONSTANT FINAL)
    Q_PROPERTY(double stopGlyphSize MEMBER m_stopGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double sendGlyphSize MEMBER m_sendGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double morphAreaHeight MEMBER m_morphAreaHeight CONSTANT FINAL)
    Q_PROPERTY(double composerGap MEMBER m_composerGap CONSTANT FINAL)
    Q_PROPERTY(double releaseHintGap MEMBER m_releaseHintGap CONSTANT FINAL)
    Q_PROPERTY(QSizeF talkPillFrame MEMBER m_talkPillFrame CONSTANT FINAL)
    Q_PROPERTY(QPointF voiceMascotOffset MEMBER m_voiceMascotOffset CONSTANT FINAL)
    Q_PROPERTY(double voiceMascotWidth MEMBER m_voiceMascotWidth CONSTANT FINAL)
    Q_PROPERTY(int composerMascotSeed MEMBER m_composerMascotSeed CONSTANT FINAL)
    Q_PROPERTY(int emptyMascotSeed MEMBER m_emptyMascotSeed CONSTANT FINAL)
    Q_PROPERTY(double mascotFrameInterval MEMBER m_mascotFrameInterval CONSTANT FINAL)
    Q_PROPERTY(double releaseHintInset MEMBER m_releaseHintInset CONSTANT FINAL)
    Q_PROPERTY(QColor releaseHintInk MEMBER m_releaseHintInk CONSTANT FINAL)
    Q_PROPERTY(double composerHintSize MEMBER m_composerHintSize CONSTANT FINAL)
    Q_PROPERTY(QSizeF typePillFrame MEMBER m_typePillFrame CONSTANT FINAL)
    Q_PROPERTY(double typePillLeading MEMBER m_typePillLeading CONSTANT FINAL)
    Q_PROPERTY(double typePillTrailing MEMBER m_typePillTrailing CONSTANT FINAL)
    Q_PROPERTY(double typeGlyphSize MEMBER m_typeGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QColor typeDraftInk MEMBER m_typeDraftInk CONSTANT FINAL)
    Q_PROPERTY(QSizeF micButtonFrame MEMBER m_micButtonFrame CONSTANT FINAL)
    Q_PROPERTY(double micGlyphSize MEMBER m_micGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QColor micInk MEMBER m_micInk CONSTANT FINAL)
    Q_PROPERTY(double textMascotShift MEMBER m_textMascotShift CONSTANT FINAL)
    Q_PROPERTY(double textMascotWidth MEMBER m_textMascotWidth CONSTANT FINAL)
    Q_PROPERTY(double fieldGap MEMBER m_fieldGap CONSTANT FINAL)
    Q_PROPERTY(double sendHintInset MEMBER m_sendHintInset CONSTANT FINAL)
    Q_PROPERTY(double popoverRadius MEMBER m_popoverRadius CONSTANT FINAL)
    Q_PROPERTY(double popoverMinimumWidth MEMBER m_popoverMinimumWidth CONSTANT FINAL)
    Q_PROPERTY(double popoverHeaderHeight MEMBER m_popoverHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(double popoverPadding MEMBER m_popoverPadding CONSTANT FINAL)
    Q_PROPERTY(double popoverSpacing MEMBER m_popoverSpacing CONSTANT FINAL)
    Q_PROPERTY(double popoverTitleSize MEMBER m_popoverTitleSize CONSTANT FINAL)
    Q_PROPERTY(double popoverGlyphSize MEMBER m_popoverGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double editHeight MEMBER m_editHeight CONSTANT FINAL)
    Q_PROPERTY(double editPadding MEMBER m_editPadding CONSTANT FINAL)
    Q_PROPERTY(double editSpacing MEMBER m_editSpacing CONSTANT FINAL)
    Q_PROPERTY(double editTextSize MEMBER m_editTextSize CONSTANT FINAL)
    Q_PROPERTY(double editGlyphSize MEMBER m_editGlyphSize CONSTANT FINAL)
    Q_PROPERTY(double shortcutListPadding MEMBER m_shortcutListPadding CONSTANT FINAL)
    Q_PROPERTY(double shortcutListSpacing MEMBER m_shortcutListSpacing CONSTANT FINAL)
    Q_PROPERTY(double shortcutRowSpacing MEMBER m_shortcutRowSpacing CONSTANT FINAL)
    Q_PROPERTY(double keycapHeight MEMBER m_keycapHeight CONSTANT FINAL)
    Q_PROPERTY(double keycapRadius MEMBER m_keycapRadius CONSTANT FINAL)
    Q_PROPERTY(double keycapPadding MEMBER m_keycapPadding CONSTANT FINAL)
    Q_PROPERTY(double keycapTextSize MEMBER m_keycapTextSize CONSTANT FINAL)
    Q_PROPERTY(QColor keycapInk MEMBER m_keycapInk CONSTANT FINAL)
    Q_PROPERTY(QColor keycapBorderInk MEMBER m_keycapBorderInk CONSTANT FINAL)
    Q_PROPERTY(QPointF popoverOrigin MEMBER m_popoverOrigin CONSTANT FINAL)
    Q_PROPERTY(QString monoFontFamily MEMBER m_monoFontFamily CONSTANT FINAL)

public:
    // Must give a value to each double and int below, since they have no initialiser in the class:
    // one left out holds an indeterminate number, which a view would read without any warning. The
    // Qt value types do start defined, but not usefully: a QColor is invalid, a QSizeF is -1 by -1
    // and a QPointF is 0, 0. Fields are initialised in the order they are declared, whatever the
    // order of an initialiser list, so a value worked out from another field must be declared
    // after it.
    explicit ChatStyle(QObject* parent = nullptr);

private:
    // The fields stand in the order of the properties above, one to one. A new value takes three
    // steps: a property, a field and its setting in the constructor. MEMBER names the field
    // literally, so renaming a field means changing its property line as well, while the
    // property's own name is what QML uses.
    QColor m_plainAvatarInk;
    // A number and not a colour, unlike the inks around it, so it cannot be bound to a colour
    // property as it is.
    double m_avatarTint;
    double m_avatarMascotShare;
    double m_avatarMascotDrop;
    // A QColor carries its alpha with it, so an ink may be partly transparent and then depends on
    // what is drawn beneath it. Check the background as well when changing one.
    QColor m_sidebarInk;
    QColor m_contentInk;
    QColor m_bandMidInk;
    QColor m_closeInk;
    QColor m_bubbleInk;
    // The top and bottom colours are two plain values because the class holds no gradient or
    // brush. A view that blends them has to build the blend itself, and a change to one usually
    // calls for a look at the other.
    QColor m_userTopInk;
    QColor m_userBottomInk;
    QColor m_userTextInk;
    QColor m_dividerInk;
    // Bound as a whole font, so family, weight and size travel together. The size has to be set in
    // points with setPointSizeF: setPixelSize takes only an int, and calling it replaces the point
    // size, after which pointSizeF returns -1.
    QFont m_dividerFont;
    QColor m_systemLineInk;
    QColor m_hintInk;
    QColor m_hairlineInk;
    QColor m_searchFieldInk;
    QColor m_plusInk;
    QColor m_searchPlaceholderInk;
    QColor m_logoInk;
    QColor m_scrollDownInk;
    QColor m_composerFieldInk;
    // Kept apart from the bottom colour below in the same way as the user inks, so a border of one
    // even colour needs the same value in both fields.
    QColor m_fieldBorderTopInk;
    QColor m_fieldBorderBottomInk;
    QColor m_fieldPlaceholderInk;
    QColor m_typeFillInk;
    QColor m_typeBorderInk;
    QColor m_sendDisabledInk;
    QColor m_monogramInk;
    double m_bodyRadius;
    double m_bandHeight;
    // Qt gradients take their stops as a share from 0 to 1 and not as a length. As such a stop,
    // 0.5 in a band 80 high would fall 40 below its top, and it would move along when the height
    // changes.
    double m_bandMidStop;
    // Holds the distance across in x and the distance down in y. A QPointF starts at 0, 0, so
    // forgetting to set it gives no error, only an item in the corner.
    QPointF m_closeInset;
    double m_closeFrame;
    double m_closeGlyphSize;
    double m_listeningDotSize;
    // The four message margins are independent numbers. What is left for the content is the page's
    // width less both sides: a page 500 wide with 20 leading and 24 trailing leaves 456, so
    // widening one margin narrows the text.
    double m_messageLeading;
    double m_messageTrailing;
    double m_messageTop;
    double m_messageBottom;
    double m_bubbleMaxWidth;
    double m_bubbleTextSize;
    // An inset applies at both ends, so it counts twice in the bubble's size: text 100 wide with
    // an inset of 12 makes a bubble 124 wide. The inset down the page is a separate field and can
    // differ.
    double m_bubbleInsetX;
    double m_bubbleInsetY;
    double m_bubbleGutter;
    double m_groupSpacing;
    double m_headerAvatarSize;
    double m_headerTop;
    double m_titleSize;
    double m_titleGap;
    double m_titleRowSpacing;
    double m_capsuleHeight;
    double m_capsulePadding;
    double m_titleMaxWidth;
    double m_archivedBarBottom;
    double m_archivedTextSize;
    double m_archivedBarSpacing;
    double m_composerLeading;
    double m_composerBottom;
    double m_jumpButtonSize;
    double m_jumpButtonBottom;
    double m_jumpButtonTrailing;
    double m_jumpGlyphSize;
    // Measured from the button's edge, so the ring's width grows by twice this value: a button 30
    // across with an outset of 2 has a ring 34 across.
    double m_jumpRingOutset;
    double m_typingDotSize;
    // The double does not tell its unit. A QML Timer takes whole milliseconds, so an interval kept
    // in seconds must be multiplied by 1000 on the way: 0.05 becomes 50, while passed on as it is
    // it would end as 0.
    double m_typingFrameInterval;
    double m_typingDotGap;
    double m_typingBubbleHeight;
    double m_typingBubblePadding;
    // Width and height in one value. An unset QSizeF is -1 by -1 and not empty at 0 by 0, so a
    // test for zero would not notice that it is missing.
    QSizeF m_headerRenameSize;
    double m_thumbsUpSize;
    // One number serves the badge's whole offset, so moving it further sideways than down would
    // take a second field.
    double m_thumbsUpOffset;
    double m_emptyMascotWidth;
    double m_mascotOverlap;
    QSizeF m_emptyPillSize;
    // The three CentreY fields from here on give middles, not tops. The top is the centre less
    // half the height: a centre at 100 and a height of 40 put the top at 80. A taller item
    // therefore grows both up and down, and can run into its neighbours unless their centres move
    // too.
    double m_emptyPillCentreY;
    double m_greetingCentreY;
    double m_sublineCentreY;
    double m_greetingTextSize;
    double m_talkPillSpacing;
    double m_talkPillTextSize;
    // Position and size of the logo are two fields, where the search field and plus button below
    // each have a single rectangle. Moving the logo changes only this one.
    QPointF m_logoOrigin;
    QSizeF m_logoSize;
    double m_logoLineWidth;
    // Position and size together. For a QRectF the right edge is x plus width, so x 12 and width
    // 150 end at 162, where the integer QRect would report 161. The plus button's rectangle is a
    // separate constant and does not follow when this one grows.
    QRectF m_searchFrame;
    QRectF m_plusFrame;
    double m_searchRadius;
    double m_searchPadding;
    double m_searchSpacing;
    double m_searchTextSize;
    double m_searchGlyphSize;
    // A second ink beside m_plusInk, so that the dimmed look has a colour of its own. Changing
    // m_plusInk does not change it.
    QColor m_plusDimInk;
    QColor m_appsInk;
    QColor m_appsLabelInk;
    QColor m_iconsInk;
    double m_listTop;
    QSizeF m_appsSize;
    double m_appsLeading;
    double m_appsGap;
    double m_appsLabelSpacing;
    double m_appsGlyphSize;
    double m_sidebarTextSize;
    double m_hairlineLeading;
    double m_hairlineWidth;
    double m_hairlineGap;
    double m_accountGap;
    double m_monogramSize;
    double m_monogramX;
    double m_accountLabelX;
    double m_accountLabelWidth;
    // The button's middle, not its corner. An item placed by x and y needs half of its size taken
    // off first: a centre at 200, 24 with a size of 28 puts the corner at 186, 10. Changing the
    // size alone keeps the button centred where it was.
    QPointF m_shortcutsButtonCentre;
    QPointF m_settingsButtonCentre;
    double m_iconButtonSize;
    double m_iconButtonGlyphSize;
    double m_rowHeight;
    double m_rowAvatarSize;
    double m_rowAvatarX;
    // A centre, while the x fields for the avatar and the text beside it are not named as one.
    // Half of the dot's width has to come off before it can serve as an item's x.
    double m_unreadDotCentreX;
    // The text ends at this plus the width below: 70 and 150 end at 220. Moving the start without
    // adjusting the width moves the end by the same amount.
    double m_rowTextX;
    double m_rowTextWidth;
    double m_rowTextTop;
    double m_rowLineGap;
    double m_selectedRowX;
    // Has a height of its own, apart from m_rowHeight, so the highlight can be lower than the row.
    // Centred, a highlight of 56 in a row of 64 leaves 4 above and 4 below. A change to the row
    // height does not reach it.
    QSizeF m_selectedRowSize;
    double m_pinGlyphSize;
    QColor m_pinInk;
    double m_unarchiveTextSize;
    double m_noChatsGap;
    double m_archivedHeaderHeight;
    double m_archivedChevronSize;
    double m_archivedSpacing;
    double m_logoFrameInterval;
    // QML animations take their duration in whole milliseconds, so the same care with the unit
    // applies as for the frame intervals: a quarter of a second is 250 there, and a bare 0.25
    // would end as 0.
    double m_listShiftDuration;
    double m_bottomBlockHeight;
    // A fixed number, unlike the sidebarWidth of HomeWindowPresenter, which signals its changes
    // with layoutChanged. The frames, x positions and widths above are constants too, so nothing
    // laid out from them adapts when a view uses a different width.
    double m_sidebarWidth;
    double m_fieldBoxRadius;
    double m_fieldBoxEdge;
    double m_fieldBoxSpacing;
    double m_thumbnailTop;
    double m_thumbnailLeading;
    double m_thumbnailSize;
    double m_thumbnailRadius;
    double m_removeButtonSize;
    double m_removeButtonOverhang;
    QColor m_removeGlyphInk;
    double m_fieldRowHeight;
    double m_fieldRowInset;
    double m_fieldRowGap;
    double m_attachButtonSize;
    double m_attachGlyphSize;
    QColor m_attachInk;
    // QML's Text reads its lineHeight as a multiple of the font's own line unless lineHeightMode
    // is Text.FixedHeight. A length such as 18 needs that mode, or lines would stand eighteen
    // times as far apart.
    double m_fieldLineHeight;
    double m_composerFieldTextSize;
    double m_composerSendSize;
    double m_stopGlyphSize;
    double m_sendGlyphSize;
    double m_morphAreaHeight;
    double m_composerGap;
    double m_releaseHintGap;
    // Named a frame but holds only a size, unlike m_searchFrame, which is a rectangle with a
    // position. The same goes for m_typePillFrame and m_micButtonFrame, so their places have to
    // come from the view.
    QSizeF m_talkPillFrame;
    // In QML y grows downwards, so a negative y lifts the mascot and a positive one lowers it.
    QPointF m_voiceMascotOffset;
    double m_voiceMascotWidth;
    // The two seeds are the only whole numbers in the class. They are separate fields, so the two
    // mascots can be given different ones, and being constant they do not vary while the window
    // lives.
    int m_composerMascotSeed;
    int m_emptyMascotSeed;
    // There is one interval beside the two seeds, so giving the mascots different frame rates
    // would take another field.
    double m_mascotFrameInterval;
    double m_releaseHintInset;
    QColor m_releaseHintInk;
    double m_composerHintSize;
    QSizeF m_typePillFrame;
    double m_typePillLeading;
    double m_typePillTrailing;
    double m_typeGlyphSize;
    QColor m_typeDraftInk;
    QSizeF m_micButtonFrame;
    double m_micGlyphSize;
    QColor m_micInk;
    // A single number where the voice mascot has a point, so it can describe a shift along one
    // axis only.
    double m_textMascotShift;
    double m_textMascotWidth;
    double m_fieldGap;
    double m_sendHintInset;
    double m_popoverRadius;
    // A floor and not a fixed width: with a minimum of 200, content that needs 150 still gets 200,
    // and content that needs 260 gets 260.
    double m_popoverMinimumWidth;
    double m_popoverHeaderHeight;
    double m_popoverPadding;
    double m_popoverSpacing;
    double m_popoverTitleSize;
    double m_popoverGlyphSize;
    double m_editHeight;
    double m_editPadding;
    double m_editSpacing;
    double m_editTextSize;
    double m_editGlyphSize;
    double m_shortcutListPadding;
    double m_shortcutListSpacing;
    double m_shortcutRowSpacing;
    double m_keycapHeight;
    double m_keycapRadius;
    double m_keycapPadding;
    double m_keycapTextSize;
    QColor m_keycapInk;
    QColor m_keycapBorderInk;
    // Fixes only where the popover starts. The class has a minimum width and a header height for
    // it but no full size, so its far edges depend on the content and must be checked against the
    // window when this point moves.
    QPointF m_popoverOrigin;
    // A family name only, with no size or weight, unlike m_dividerFont. Qt gives no error for a
    // family that is not installed: it picks another, which need not have letters of equal width.
    QString m_monoFontFamily;
};

} // namespace velkin
