#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class DockStyle;
class WorkStyle;
class ProfileStyle;
class SidePanelStyle;

// The style values of the notch and home views, for QML: colours, type sizes
// (in points, as font.pixelSize takes them), paddings and radii. The values
// come from the core's layout rules and inks, so that QML holds layout glue
// and no literal colour or size.
class HomeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("Home/Dock/Views/DockStyle.h")
    Q_MOC_INCLUDE("Home/Dock/Views/WorkStyle.h")
    Q_MOC_INCLUDE("Home/Dock/Views/ProfileStyle.h")
    Q_MOC_INCLUDE("Home/Chat/Views/SidePanelStyle.h")

    // ----- The agent dock's own values
    Q_PROPERTY(velkin::DockStyle* dock READ dock CONSTANT)
    // ----- An agent's run in its chat
    Q_PROPERTY(velkin::WorkStyle* work READ work CONSTANT)
    // ----- The file side panel's own values
    Q_PROPERTY(velkin::SidePanelStyle* sidePanel READ sidePanel CONSTANT)
    // ----- An agent's profile page's own values
    Q_PROPERTY(velkin::ProfileStyle* profile READ profile CONSTANT)

    // ----- The notch's outlines
    Q_PROPERTY(QColor notchInk MEMBER m_notchInk CONSTANT)
    // Titles, labels and typed text on the black.
    Q_PROPERTY(QColor textInk MEMBER m_textInk CONSTANT)
    Q_PROPERTY(double ear MEMBER m_ear CONSTANT)
    Q_PROPERTY(double dropTargetRadius MEMBER m_dropTargetRadius CONSTANT)
    Q_PROPERTY(double dropTargetStroke MEMBER m_dropTargetStroke CONSTANT)
    Q_PROPERTY(double introBarRadius MEMBER m_introBarRadius CONSTANT)
    Q_PROPERTY(double peekRadius MEMBER m_peekRadius CONSTANT)
    Q_PROPERTY(double badgeSceneRadius MEMBER m_badgeSceneRadius CONSTANT)
    Q_PROPERTY(QColor badgeSceneBackground MEMBER m_badgeSceneBackground CONSTANT)

    // ----- News badge
    Q_PROPERTY(double badgeHeight MEMBER m_badgeHeight CONSTANT)
    Q_PROPERTY(double badgePadding MEMBER m_badgePadding CONSTANT)
    Q_PROPERTY(double badgeTextSize MEMBER m_badgeTextSize CONSTANT)

    // ----- Text box
    Q_PROPERTY(QSizeF textBoxCanvas MEMBER m_textBoxCanvas CONSTANT)
    Q_PROPERTY(double textBoxBottomRadius MEMBER m_textBoxBottomRadius CONSTANT)
    Q_PROPERTY(QPointF closeButtonCentre MEMBER m_closeButtonCentre CONSTANT)
    Q_PROPERTY(double closeButtonSize MEMBER m_closeButtonSize CONSTANT)
    Q_PROPERTY(QColor closeButtonFill MEMBER m_closeButtonFill CONSTANT)
    Q_PROPERTY(QColor closeButtonBorder MEMBER m_closeButtonBorder CONSTANT)
    Q_PROPERTY(double closeButtonBorderWidth MEMBER m_closeButtonBorderWidth CONSTANT)
    Q_PROPERTY(QColor closeGlyphInk MEMBER m_closeGlyphInk CONSTANT)
    Q_PROPERTY(double buttonGlyphSize MEMBER m_buttonGlyphSize CONSTANT)
    Q_PROPERTY(QPointF fieldCentre MEMBER m_fieldCentre CONSTANT)
    Q_PROPERTY(QSizeF fieldSize MEMBER m_fieldSize CONSTANT)
    Q_PROPERTY(double fieldRadius MEMBER m_fieldRadius CONSTANT)
    Q_PROPERTY(QColor fieldFill MEMBER m_fieldFill CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER m_fieldBorder CONSTANT)
    Q_PROPERTY(double fieldLeading MEMBER m_fieldLeading CONSTANT)
    Q_PROPERTY(double fieldTrailing MEMBER m_fieldTrailing CONSTANT)
    Q_PROPERTY(double fieldSpacing MEMBER m_fieldSpacing CONSTANT)
    Q_PROPERTY(double fieldTextSize MEMBER m_fieldTextSize CONSTANT)
    Q_PROPERTY(QColor placeholderInk MEMBER m_placeholderInk CONSTANT)
    Q_PROPERTY(double sendButtonSize MEMBER m_sendButtonSize CONSTANT)

    // ----- Cards under the notch: notices and the morning greeting
    Q_PROPERTY(QColor cardInk MEMBER m_cardInk CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER m_cardBorder CONSTANT)
    Q_PROPERTY(double cardRadius MEMBER m_cardRadius CONSTANT)
    Q_PROPERTY(double cardPadding MEMBER m_cardPadding CONSTANT)
    Q_PROPERTY(QColor bodyInk MEMBER m_bodyInk CONSTANT)
    Q_PROPERTY(QSizeF noticeIconSize MEMBER m_noticeIconSize CONSTANT)
    Q_PROPERTY(double noticeIconGlyphSize MEMBER m_noticeIconGlyphSize CONSTANT)
    Q_PROPERTY(double noticeRowSpacing MEMBER m_noticeRowSpacing CONSTANT)
    Q_PROPERTY(double noticeTextSpacing MEMBER m_noticeTextSpacing CONSTANT)
    Q_PROPERTY(double noticeTitleSize MEMBER m_noticeTitleSize CONSTANT)
    Q_PROPERTY(double noticeTitleShrink MEMBER m_noticeTitleShrink CONSTANT)
    Q_PROPERTY(double bodyTextSize MEMBER m_bodyTextSize CONSTANT)
    Q_PROPERTY(double noticeButtonWidth MEMBER m_noticeButtonWidth CONSTANT)
    Q_PROPERTY(double noticeButtonGap MEMBER m_noticeButtonGap CONSTANT)
    Q_PROPERTY(double helloWidth MEMBER m_helloWidth CONSTANT)
    Q_PROPERTY(double helloHeight MEMBER m_helloHeight CONSTANT)
    Q_PROPERTY(double faceSize MEMBER m_faceSize CONSTANT)
    Q_PROPERTY(double faceOverlap MEMBER m_faceOverlap CONSTANT)
    Q_PROPERTY(double faceRing MEMBER m_faceRing CONSTANT)
    Q_PROPERTY(double greetingSize MEMBER m_greetingSize CONSTANT)
    Q_PROPERTY(double greetingGap MEMBER m_greetingGap CONSTANT)
    Q_PROPERTY(QColor lineInk MEMBER m_lineInk CONSTANT)
    Q_PROPERTY(double lineGap MEMBER m_lineGap CONSTANT)
    Q_PROPERTY(double previewHeight MEMBER m_previewHeight CONSTANT)
    Q_PROPERTY(double previewGap MEMBER m_previewGap CONSTANT)
    Q_PROPERTY(double showMeGap MEMBER m_showMeGap CONSTANT)
    Q_PROPERTY(double dismissGap MEMBER m_dismissGap CONSTANT)
    Q_PROPERTY(double helloButtonWidth MEMBER m_helloButtonWidth CONSTANT)
    Q_PROPERTY(double helloGlyphSize MEMBER m_helloGlyphSize CONSTANT)

    // ----- Suggestion buttons
    Q_PROPERTY(double suggestionButtonHeight MEMBER m_suggestionButtonHeight CONSTANT)
    Q_PROPERTY(double suggestionLabelSize MEMBER m_suggestionLabelSize CONSTANT)
    Q_PROPERTY(QColor suggestionLabelInk MEMBER m_suggestionLabelInk CONSTANT)
    Q_PROPERTY(QColor secondaryTop MEMBER m_secondaryTop CONSTANT)
    Q_PROPERTY(QColor secondaryBottom MEMBER m_secondaryBottom CONSTANT)
    Q_PROPERTY(QColor secondaryBorder MEMBER m_secondaryBorder CONSTANT)
    Q_PROPERTY(double buttonShadowOpacity MEMBER m_buttonShadowOpacity CONSTANT)
    Q_PROPERTY(double pressedOpacity MEMBER m_pressedOpacity CONSTANT)
    Q_PROPERTY(double disabledOpacity MEMBER m_disabledOpacity CONSTANT)
    Q_PROPERTY(double labelSpacing MEMBER m_labelSpacing CONSTANT)

    // ----- Quick peek
    Q_PROPERTY(double peekWidth MEMBER m_peekWidth CONSTANT)
    Q_PROPERTY(double peekRowHeight MEMBER m_peekRowHeight CONSTANT)
    Q_PROPERTY(double peekFooterHeight MEMBER m_peekFooterHeight CONSTANT)
    Q_PROPERTY(double peekTopGap MEMBER m_peekTopGap CONSTANT)
    Q_PROPERTY(double peekBottomGap MEMBER m_peekBottomGap CONSTANT)
    Q_PROPERTY(double rowInset MEMBER m_rowInset CONSTANT)
    Q_PROPERTY(double highlightInset MEMBER m_highlightInset CONSTANT)
    Q_PROPERTY(double highlightRadius MEMBER m_highlightRadius CONSTANT)
    Q_PROPERTY(QColor hoverInk MEMBER m_hoverInk CONSTANT)
    Q_PROPERTY(double avatarSize MEMBER m_avatarSize CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER m_rowSpacing CONSTANT)
    Q_PROPERTY(double appsSpacing MEMBER m_appsSpacing CONSTANT)
    Q_PROPERTY(double minimumGap MEMBER m_minimumGap CONSTANT)
    Q_PROPERTY(double rowTitleSize MEMBER m_rowTitleSize CONSTANT)
    Q_PROPERTY(double rowPreviewSize MEMBER m_rowPreviewSize CONSTANT)
    Q_PROPERTY(QColor previewInk MEMBER m_previewInk CONSTANT)
    Q_PROPERTY(QColor unreadInk MEMBER m_unreadInk CONSTANT)
    Q_PROPERTY(double unreadDotSize MEMBER m_unreadDotSize CONSTANT)
    Q_PROPERTY(double countSize MEMBER m_countSize CONSTANT)
    Q_PROPERTY(double countInset MEMBER m_countInset CONSTANT)
    Q_PROPERTY(double countMinimum MEMBER m_countMinimum CONSTANT)
    Q_PROPERTY(QColor countFill MEMBER m_countFill CONSTANT)
    Q_PROPERTY(QColor countInk MEMBER m_countInk CONSTANT)
    Q_PROPERTY(QColor secondaryInk MEMBER m_secondaryInk CONSTANT)
    Q_PROPERTY(QColor chipFill MEMBER m_chipFill CONSTANT)
    Q_PROPERTY(QColor chipInk MEMBER m_chipInk CONSTANT)
    Q_PROPERTY(double chipHeight MEMBER m_chipHeight CONSTANT)
    Q_PROPERTY(double chipInset MEMBER m_chipInset CONSTANT)
    Q_PROPERTY(double chipSpacing MEMBER m_chipSpacing CONSTANT)
    Q_PROPERTY(double chipTextSize MEMBER m_chipTextSize CONSTANT)
    Q_PROPERTY(double smallGlyphSize MEMBER m_smallGlyphSize CONSTANT)
    // SymbolGlyph weights of semibold and bold symbols.
    Q_PROPERTY(double semiboldGlyph MEMBER m_semiboldGlyph CONSTANT)
    Q_PROPERTY(double boldGlyph MEMBER m_boldGlyph CONSTANT)
    Q_PROPERTY(double appIconSize MEMBER m_appIconSize CONSTANT)
    Q_PROPERTY(double appGlyphSize MEMBER m_appGlyphSize CONSTANT)
    Q_PROPERTY(QSizeF fileCardSize MEMBER m_fileCardSize CONSTANT)
    Q_PROPERTY(QSizeF fileThumbnailSize MEMBER m_fileThumbnailSize CONSTANT)
    Q_PROPERTY(double fileCardRadius MEMBER m_fileCardRadius CONSTANT)
    Q_PROPERTY(QColor fileCardBorder MEMBER m_fileCardBorder CONSTANT)
    Q_PROPERTY(QColor fileGlyphInk MEMBER m_fileGlyphInk CONSTANT)
    Q_PROPERTY(double fileShadowOpacity MEMBER m_fileShadowOpacity CONSTANT)
    Q_PROPERTY(double hoveredCardScale MEMBER m_hoveredCardScale CONSTANT)
    Q_PROPERTY(double pileHeight MEMBER m_pileHeight CONSTANT)

    // ----- Avatars
    Q_PROPERTY(QColor plainAvatarInk MEMBER m_plainAvatarInk CONSTANT)
    Q_PROPERTY(double avatarTint MEMBER m_avatarTint CONSTANT)
    Q_PROPERTY(double avatarMascotShare MEMBER m_avatarMascotShare CONSTANT)
    Q_PROPERTY(double avatarMascotDrop MEMBER m_avatarMascotDrop CONSTANT)
    Q_PROPERTY(QColor suggestionsPink MEMBER m_suggestionsPink CONSTANT)
    Q_PROPERTY(QColor suggestionsViolet MEMBER m_suggestionsViolet CONSTANT)
    Q_PROPERTY(double sparklesShare MEMBER m_sparklesShare CONSTANT)

    // ----- The home window
    Q_PROPERTY(QColor sidebarInk MEMBER m_sidebarInk CONSTANT)
    Q_PROPERTY(QColor contentInk MEMBER m_contentInk CONSTANT)
    Q_PROPERTY(QColor bandMidInk MEMBER m_bandMidInk CONSTANT)
    Q_PROPERTY(QColor closeInk MEMBER m_closeInk CONSTANT)
    Q_PROPERTY(QColor capsuleInk MEMBER m_capsuleInk CONSTANT)
    Q_PROPERTY(QColor bubbleInk MEMBER m_bubbleInk CONSTANT)
    Q_PROPERTY(QColor userTopInk MEMBER m_userTopInk CONSTANT)
    Q_PROPERTY(QColor userBottomInk MEMBER m_userBottomInk CONSTANT)
    Q_PROPERTY(QColor userTextInk MEMBER m_userTextInk CONSTANT)
    Q_PROPERTY(QColor userLinkInk MEMBER m_userLinkInk CONSTANT)
    Q_PROPERTY(QColor agentLinkInk MEMBER m_agentLinkInk CONSTANT)
    Q_PROPERTY(QColor dividerInk MEMBER m_dividerInk CONSTANT)
    Q_PROPERTY(QColor hintInk MEMBER m_hintInk CONSTANT)
    Q_PROPERTY(QColor hairlineInk MEMBER m_hairlineInk CONSTANT)
    Q_PROPERTY(QColor searchFieldInk MEMBER m_searchFieldInk CONSTANT)
    Q_PROPERTY(QColor plusInk MEMBER m_plusInk CONSTANT)
    Q_PROPERTY(QColor searchPlaceholderInk MEMBER m_searchPlaceholderInk CONSTANT)
    Q_PROPERTY(QColor selectedTopInk MEMBER m_selectedTopInk CONSTANT)
    Q_PROPERTY(QColor selectedBottomInk MEMBER m_selectedBottomInk CONSTANT)
    Q_PROPERTY(QColor selectedTitleInk MEMBER m_selectedTitleInk CONSTANT)
    Q_PROPERTY(QColor selectedSecondaryInk MEMBER m_selectedSecondaryInk CONSTANT)
    Q_PROPERTY(QColor logoInk MEMBER m_logoInk CONSTANT)
    Q_PROPERTY(QColor popoverInk MEMBER m_popoverInk CONSTANT)
    Q_PROPERTY(QColor popoverBorderInk MEMBER m_popoverBorderInk CONSTANT)
    Q_PROPERTY(QColor scrollDownInk MEMBER m_scrollDownInk CONSTANT)
    Q_PROPERTY(QColor composerFieldInk MEMBER m_composerFieldInk CONSTANT)
    Q_PROPERTY(QColor fieldBorderTopInk MEMBER m_fieldBorderTopInk CONSTANT)
    Q_PROPERTY(QColor fieldBorderBottomInk MEMBER m_fieldBorderBottomInk CONSTANT)
    Q_PROPERTY(QColor fieldPlaceholderInk MEMBER m_fieldPlaceholderInk CONSTANT)
    Q_PROPERTY(QColor typeFillInk MEMBER m_typeFillInk CONSTANT)
    Q_PROPERTY(QColor typeBorderInk MEMBER m_typeBorderInk CONSTANT)
    Q_PROPERTY(QColor sendDisabledInk MEMBER m_sendDisabledInk CONSTANT)
    Q_PROPERTY(QColor monogramInk MEMBER m_monogramInk CONSTANT)
    Q_PROPERTY(double bodyRadius MEMBER m_bodyRadius CONSTANT)
    Q_PROPERTY(double bandHeight MEMBER m_bandHeight CONSTANT)
    Q_PROPERTY(double bandMidStop MEMBER m_bandMidStop CONSTANT)
    Q_PROPERTY(QPointF closeInset MEMBER m_closeInset CONSTANT)
    Q_PROPERTY(double closeFrame MEMBER m_closeFrame CONSTANT)
    Q_PROPERTY(double closeGlyphSize MEMBER m_closeGlyphSize CONSTANT)
    Q_PROPERTY(double listeningDotSize MEMBER m_listeningDotSize CONSTANT)
    Q_PROPERTY(double messageLeading MEMBER m_messageLeading CONSTANT)
    Q_PROPERTY(double messageTrailing MEMBER m_messageTrailing CONSTANT)
    Q_PROPERTY(double messageTop MEMBER m_messageTop CONSTANT)
    Q_PROPERTY(double messageBottom MEMBER m_messageBottom CONSTANT)
    Q_PROPERTY(double bubbleMaxWidth MEMBER m_bubbleMaxWidth CONSTANT)
    Q_PROPERTY(double bubbleTextSize MEMBER m_bubbleTextSize CONSTANT)
    Q_PROPERTY(double bubbleInsetX MEMBER m_bubbleInsetX CONSTANT)
    Q_PROPERTY(double bubbleInsetY MEMBER m_bubbleInsetY CONSTANT)
    Q_PROPERTY(double bubbleGutter MEMBER m_bubbleGutter CONSTANT)
    Q_PROPERTY(double groupSpacing MEMBER m_groupSpacing CONSTANT)
    Q_PROPERTY(double headerAvatarSize MEMBER m_headerAvatarSize CONSTANT)
    Q_PROPERTY(double headerTop MEMBER m_headerTop CONSTANT)
    Q_PROPERTY(double titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(double titleGap MEMBER m_titleGap CONSTANT)
    Q_PROPERTY(double capsuleHeight MEMBER m_capsuleHeight CONSTANT)
    Q_PROPERTY(double capsulePadding MEMBER m_capsulePadding CONSTANT)
    Q_PROPERTY(double titleMaxWidth MEMBER m_titleMaxWidth CONSTANT)
    Q_PROPERTY(double archivedBarBottom MEMBER m_archivedBarBottom CONSTANT)
    Q_PROPERTY(double archivedTextSize MEMBER m_archivedTextSize CONSTANT)
    Q_PROPERTY(double composerLeading MEMBER m_composerLeading CONSTANT)
    Q_PROPERTY(double composerBottom MEMBER m_composerBottom CONSTANT)
    Q_PROPERTY(double scrolledUpThreshold MEMBER m_scrolledUpThreshold CONSTANT)
    Q_PROPERTY(double loadOlderMargin MEMBER m_loadOlderMargin CONSTANT)
    Q_PROPERTY(double jumpButtonSize MEMBER m_jumpButtonSize CONSTANT)
    Q_PROPERTY(double jumpButtonBottom MEMBER m_jumpButtonBottom CONSTANT)
    Q_PROPERTY(double jumpButtonTrailing MEMBER m_jumpButtonTrailing CONSTANT)
    Q_PROPERTY(double jumpGlyphSize MEMBER m_jumpGlyphSize CONSTANT)
    // The ring round the jump button reaches this far past it.
    Q_PROPERTY(double jumpRingOutset MEMBER m_jumpRingOutset CONSTANT)
    Q_PROPERTY(double typingDotSize MEMBER m_typingDotSize CONSTANT)
    Q_PROPERTY(double typingFrameInterval MEMBER m_typingFrameInterval CONSTANT)
    Q_PROPERTY(double typingDotGap MEMBER m_typingDotGap CONSTANT)
    Q_PROPERTY(double typingBubbleHeight MEMBER m_typingBubbleHeight CONSTANT)
    Q_PROPERTY(double typingBubblePadding MEMBER m_typingBubblePadding CONSTANT)
    Q_PROPERTY(QSizeF headerRenameSize MEMBER m_headerRenameSize CONSTANT)
    // The thumbs-up badge's disc, and how far it sits out past the bubble's
    // bottom-left corner.
    Q_PROPERTY(double thumbsUpSize MEMBER m_thumbsUpSize CONSTANT)
    Q_PROPERTY(double thumbsUpOffset MEMBER m_thumbsUpOffset CONSTANT)
    Q_PROPERTY(double emptyMascotWidth MEMBER m_emptyMascotWidth CONSTANT)
    Q_PROPERTY(double mascotOverlap MEMBER m_mascotOverlap CONSTANT)
    Q_PROPERTY(QSizeF emptyPillSize MEMBER m_emptyPillSize CONSTANT)
    Q_PROPERTY(double emptyPillCentreY MEMBER m_emptyPillCentreY CONSTANT)
    Q_PROPERTY(double greetingCentreY MEMBER m_greetingCentreY CONSTANT)
    Q_PROPERTY(double sublineCentreY MEMBER m_sublineCentreY CONSTANT)
    Q_PROPERTY(double greetingTextSize MEMBER m_greetingTextSize CONSTANT)
    Q_PROPERTY(double talkPillSpacing MEMBER m_talkPillSpacing CONSTANT)
    Q_PROPERTY(double talkPillTextSize MEMBER m_talkPillTextSize CONSTANT)
    Q_PROPERTY(QPointF logoOrigin MEMBER m_logoOrigin CONSTANT)
    Q_PROPERTY(QSizeF logoSize MEMBER m_logoSize CONSTANT)
    Q_PROPERTY(double logoLineWidth MEMBER m_logoLineWidth CONSTANT)
    Q_PROPERTY(QRectF searchFrame MEMBER m_searchFrame CONSTANT)
    Q_PROPERTY(QRectF plusFrame MEMBER m_plusFrame CONSTANT)
    Q_PROPERTY(double searchRadius MEMBER m_searchRadius CONSTANT)
    Q_PROPERTY(double searchPadding MEMBER m_searchPadding CONSTANT)
    Q_PROPERTY(double searchSpacing MEMBER m_searchSpacing CONSTANT)
    Q_PROPERTY(double searchTextSize MEMBER m_searchTextSize CONSTANT)
    Q_PROPERTY(double searchGlyphSize MEMBER m_searchGlyphSize CONSTANT)
    Q_PROPERTY(QColor plusDimInk MEMBER m_plusDimInk CONSTANT)
    Q_PROPERTY(QColor appsInk MEMBER m_appsInk CONSTANT)
    Q_PROPERTY(QColor appsLabelInk MEMBER m_appsLabelInk CONSTANT)
    Q_PROPERTY(QColor iconsInk MEMBER m_iconsInk CONSTANT)
    Q_PROPERTY(double listTop MEMBER m_listTop CONSTANT)
    Q_PROPERTY(QSizeF appsSize MEMBER m_appsSize CONSTANT)
    Q_PROPERTY(double appsLeading MEMBER m_appsLeading CONSTANT)
    Q_PROPERTY(double appsGap MEMBER m_appsGap CONSTANT)
    Q_PROPERTY(double appsLabelSpacing MEMBER m_appsLabelSpacing CONSTANT)
    Q_PROPERTY(double appsGlyphSize MEMBER m_appsGlyphSize CONSTANT)
    Q_PROPERTY(double sidebarTextSize MEMBER m_sidebarTextSize CONSTANT)
    Q_PROPERTY(double hairlineLeading MEMBER m_hairlineLeading CONSTANT)
    Q_PROPERTY(double hairlineWidth MEMBER m_hairlineWidth CONSTANT)
    Q_PROPERTY(double hairlineGap MEMBER m_hairlineGap CONSTANT)
    Q_PROPERTY(double accountGap MEMBER m_accountGap CONSTANT)
    Q_PROPERTY(double accountBottom MEMBER m_accountBottom CONSTANT)
    Q_PROPERTY(double monogramSize MEMBER m_monogramSize CONSTANT)
    Q_PROPERTY(double monogramX MEMBER m_monogramX CONSTANT)
    Q_PROPERTY(double accountLabelX MEMBER m_accountLabelX CONSTANT)
    Q_PROPERTY(double accountLabelWidth MEMBER m_accountLabelWidth CONSTANT)
    Q_PROPERTY(QPointF shortcutsButtonCentre MEMBER m_shortcutsButtonCentre CONSTANT)
    Q_PROPERTY(QPointF settingsButtonCentre MEMBER m_settingsButtonCentre CONSTANT)
    Q_PROPERTY(double iconButtonSize MEMBER m_iconButtonSize CONSTANT)
    Q_PROPERTY(double iconButtonGlyphSize MEMBER m_iconButtonGlyphSize CONSTANT)
    Q_PROPERTY(double rowHeight MEMBER m_rowHeight CONSTANT)
    Q_PROPERTY(double rowAvatarSize MEMBER m_rowAvatarSize CONSTANT)
    Q_PROPERTY(double rowAvatarX MEMBER m_rowAvatarX CONSTANT)
    Q_PROPERTY(double unreadDotCentreX MEMBER m_unreadDotCentreX CONSTANT)
    Q_PROPERTY(double rowTextX MEMBER m_rowTextX CONSTANT)
    Q_PROPERTY(double rowTextWidth MEMBER m_rowTextWidth CONSTANT)
    Q_PROPERTY(double rowTextTop MEMBER m_rowTextTop CONSTANT)
    Q_PROPERTY(double rowLineGap MEMBER m_rowLineGap CONSTANT)
    Q_PROPERTY(double selectedRowX MEMBER m_selectedRowX CONSTANT)
    Q_PROPERTY(QSizeF selectedRowSize MEMBER m_selectedRowSize CONSTANT)
    Q_PROPERTY(QColor selectedEdgeInk MEMBER m_selectedEdgeInk CONSTANT)
    Q_PROPERTY(double sidebarTitleSize MEMBER m_sidebarTitleSize CONSTANT)
    Q_PROPERTY(double sidebarTimeSize MEMBER m_sidebarTimeSize CONSTANT)
    Q_PROPERTY(double pinGlyphSize MEMBER m_pinGlyphSize CONSTANT)
    Q_PROPERTY(QColor pinInk MEMBER m_pinInk CONSTANT)
    Q_PROPERTY(double unarchiveTextSize MEMBER m_unarchiveTextSize CONSTANT)
    Q_PROPERTY(double noChatsGap MEMBER m_noChatsGap CONSTANT)
    Q_PROPERTY(double archivedHeaderHeight MEMBER m_archivedHeaderHeight CONSTANT)
    Q_PROPERTY(double archivedChevronSize MEMBER m_archivedChevronSize CONSTANT)
    Q_PROPERTY(double archivedSpacing MEMBER m_archivedSpacing CONSTANT)
    Q_PROPERTY(double logoFrameInterval MEMBER m_logoFrameInterval CONSTANT)
    Q_PROPERTY(double listShiftDuration MEMBER m_listShiftDuration CONSTANT)
    Q_PROPERTY(double bottomBlockHeight MEMBER m_bottomBlockHeight CONSTANT)
    Q_PROPERTY(double sidebarWidth MEMBER m_sidebarWidth CONSTANT)
    Q_PROPERTY(double fieldBoxRadius MEMBER m_fieldBoxRadius CONSTANT)
    Q_PROPERTY(double fieldBoxEdge MEMBER m_fieldBoxEdge CONSTANT)
    Q_PROPERTY(double fieldBoxSpacing MEMBER m_fieldBoxSpacing CONSTANT)
    Q_PROPERTY(double thumbnailTop MEMBER m_thumbnailTop CONSTANT)
    Q_PROPERTY(double thumbnailLeading MEMBER m_thumbnailLeading CONSTANT)
    Q_PROPERTY(double thumbnailSize MEMBER m_thumbnailSize CONSTANT)
    Q_PROPERTY(double thumbnailRadius MEMBER m_thumbnailRadius CONSTANT)
    Q_PROPERTY(double removeButtonSize MEMBER m_removeButtonSize CONSTANT)
    Q_PROPERTY(double removeButtonOverhang MEMBER m_removeButtonOverhang CONSTANT)
    Q_PROPERTY(QColor removeGlyphInk MEMBER m_removeGlyphInk CONSTANT)
    Q_PROPERTY(double fieldRowHeight MEMBER m_fieldRowHeight CONSTANT)
    Q_PROPERTY(double fieldRowInset MEMBER m_fieldRowInset CONSTANT)
    Q_PROPERTY(double fieldRowGap MEMBER m_fieldRowGap CONSTANT)
    Q_PROPERTY(double attachButtonSize MEMBER m_attachButtonSize CONSTANT)
    Q_PROPERTY(double attachGlyphSize MEMBER m_attachGlyphSize CONSTANT)
    Q_PROPERTY(QColor attachInk MEMBER m_attachInk CONSTANT)
    Q_PROPERTY(double fieldLineHeight MEMBER m_fieldLineHeight CONSTANT)
    Q_PROPERTY(double composerFieldTextSize MEMBER m_composerFieldTextSize CONSTANT)
    Q_PROPERTY(double composerSendSize MEMBER m_composerSendSize CONSTANT)
    Q_PROPERTY(double stopGlyphSize MEMBER m_stopGlyphSize CONSTANT)
    Q_PROPERTY(double sendGlyphSize MEMBER m_sendGlyphSize CONSTANT)
    Q_PROPERTY(double morphAreaHeight MEMBER m_morphAreaHeight CONSTANT)
    Q_PROPERTY(double composerGap MEMBER m_composerGap CONSTANT)
    Q_PROPERTY(double releaseHintGap MEMBER m_releaseHintGap CONSTANT)
    Q_PROPERTY(QSizeF talkPillFrame MEMBER m_talkPillFrame CONSTANT)
    Q_PROPERTY(QPointF voiceMascotOffset MEMBER m_voiceMascotOffset CONSTANT)
    Q_PROPERTY(double voiceMascotWidth MEMBER m_voiceMascotWidth CONSTANT)
    Q_PROPERTY(int composerMascotSeed MEMBER m_composerMascotSeed CONSTANT)
    Q_PROPERTY(double mascotFrameInterval MEMBER m_mascotFrameInterval CONSTANT)
    Q_PROPERTY(double releaseHintInset MEMBER m_releaseHintInset CONSTANT)
    Q_PROPERTY(QColor releaseHintInk MEMBER m_releaseHintInk CONSTANT)
    Q_PROPERTY(double composerHintSize MEMBER m_composerHintSize CONSTANT)
    Q_PROPERTY(QSizeF typePillFrame MEMBER m_typePillFrame CONSTANT)
    Q_PROPERTY(double typePillLeading MEMBER m_typePillLeading CONSTANT)
    Q_PROPERTY(double typePillTrailing MEMBER m_typePillTrailing CONSTANT)
    Q_PROPERTY(double typeGlyphSize MEMBER m_typeGlyphSize CONSTANT)
    Q_PROPERTY(QColor typeDraftInk MEMBER m_typeDraftInk CONSTANT)
    Q_PROPERTY(QSizeF micButtonFrame MEMBER m_micButtonFrame CONSTANT)
    Q_PROPERTY(double micGlyphSize MEMBER m_micGlyphSize CONSTANT)
    Q_PROPERTY(QColor micInk MEMBER m_micInk CONSTANT)
    Q_PROPERTY(double textMascotShift MEMBER m_textMascotShift CONSTANT)
    Q_PROPERTY(double textMascotWidth MEMBER m_textMascotWidth CONSTANT)
    Q_PROPERTY(double fieldGap MEMBER m_fieldGap CONSTANT)
    Q_PROPERTY(double sendHintInset MEMBER m_sendHintInset CONSTANT)
    Q_PROPERTY(double popoverRadius MEMBER m_popoverRadius CONSTANT)
    Q_PROPERTY(double popoverMinimumWidth MEMBER m_popoverMinimumWidth CONSTANT)
    Q_PROPERTY(double popoverHeaderHeight MEMBER m_popoverHeaderHeight CONSTANT)
    Q_PROPERTY(double popoverPadding MEMBER m_popoverPadding CONSTANT)
    Q_PROPERTY(double popoverSpacing MEMBER m_popoverSpacing CONSTANT)
    Q_PROPERTY(double popoverTitleSize MEMBER m_popoverTitleSize CONSTANT)
    Q_PROPERTY(double popoverGlyphSize MEMBER m_popoverGlyphSize CONSTANT)
    Q_PROPERTY(double editHeight MEMBER m_editHeight CONSTANT)
    Q_PROPERTY(double editPadding MEMBER m_editPadding CONSTANT)
    Q_PROPERTY(double editSpacing MEMBER m_editSpacing CONSTANT)
    Q_PROPERTY(double editTextSize MEMBER m_editTextSize CONSTANT)
    Q_PROPERTY(double editGlyphSize MEMBER m_editGlyphSize CONSTANT)
    Q_PROPERTY(double shortcutListPadding MEMBER m_shortcutListPadding CONSTANT)
    Q_PROPERTY(double shortcutListSpacing MEMBER m_shortcutListSpacing CONSTANT)
    Q_PROPERTY(double shortcutRowSpacing MEMBER m_shortcutRowSpacing CONSTANT)
    Q_PROPERTY(double keycapHeight MEMBER m_keycapHeight CONSTANT)
    Q_PROPERTY(double keycapRadius MEMBER m_keycapRadius CONSTANT)
    Q_PROPERTY(double keycapPadding MEMBER m_keycapPadding CONSTANT)
    Q_PROPERTY(double keycapTextSize MEMBER m_keycapTextSize CONSTANT)
    Q_PROPERTY(QColor keycapInk MEMBER m_keycapInk CONSTANT)
    Q_PROPERTY(QColor keycapBorderInk MEMBER m_keycapBorderInk CONSTANT)
    Q_PROPERTY(QPointF popoverOrigin MEMBER m_popoverOrigin CONSTANT)
    Q_PROPERTY(QColor dimInk MEMBER m_dimInk CONSTANT)
    Q_PROPERTY(double confirmRadius MEMBER m_confirmRadius CONSTANT)
    Q_PROPERTY(double confirmPadding MEMBER m_confirmPadding CONSTANT)
    Q_PROPERTY(double confirmSpacing MEMBER m_confirmSpacing CONSTANT)
    Q_PROPERTY(double questionWidth MEMBER m_questionWidth CONSTANT)
    Q_PROPERTY(double questionSize MEMBER m_questionSize CONSTANT)
    Q_PROPERTY(double capsuleButtonHeight MEMBER m_capsuleButtonHeight CONSTANT)
    Q_PROPERTY(double capsuleButtonPadding MEMBER m_capsuleButtonPadding CONSTANT)
    Q_PROPERTY(double capsuleButtonTextSize MEMBER m_capsuleButtonTextSize CONSTANT)
    Q_PROPERTY(double capsuleButtonSpacing MEMBER m_capsuleButtonSpacing CONSTANT)
    Q_PROPERTY(QColor deleteFillInk MEMBER m_deleteFillInk CONSTANT)
    Q_PROPERTY(QString monoFontFamily MEMBER m_monoFontFamily CONSTANT)
    // ----- Suggestions page, its cards and answer field, and the sidebar row
    Q_PROPERTY(QColor suggestionCardInk MEMBER m_suggestionCardInk CONSTANT)
    Q_PROPERTY(QColor suggestionBodyInk MEMBER m_suggestionBodyInk CONSTANT)
    Q_PROPERTY(QColor suggestionChipFill MEMBER m_suggestionChipFill CONSTANT)
    Q_PROPERTY(QColor suggestionChipInk MEMBER m_suggestionChipInk CONSTANT)
    Q_PROPERTY(QColor cardEdgeInk MEMBER m_cardEdgeInk CONSTANT)
    Q_PROPERTY(QColor pagerInk MEMBER m_pagerInk CONSTANT)
    Q_PROPERTY(QColor pagerGlyphInk MEMBER m_pagerGlyphInk CONSTANT)
    Q_PROPERTY(QColor pagerGlyphDisabledInk MEMBER m_pagerGlyphDisabledInk CONSTANT)
    Q_PROPERTY(QColor pagerDisabledFill MEMBER m_pagerDisabledFill CONSTANT)
    Q_PROPERTY(QColor answerFieldFill MEMBER m_answerFieldFill CONSTANT)
    Q_PROPERTY(QColor answerPlaceholderInk MEMBER m_answerPlaceholderInk CONSTANT)
    Q_PROPERTY(QColor answerBorderTop MEMBER m_answerBorderTop CONSTANT)
    Q_PROPERTY(QColor answerBorderBottom MEMBER m_answerBorderBottom CONSTANT)
    Q_PROPERTY(QPointF pageTitleAt MEMBER m_pageTitleAt CONSTANT)
    Q_PROPERTY(double pageTitleHeight MEMBER m_pageTitleHeight CONSTANT)
    Q_PROPERTY(double pageTitleSize MEMBER m_pageTitleSize CONSTANT)
    Q_PROPERTY(QPointF statusAt MEMBER m_statusAt CONSTANT)
    Q_PROPERTY(double statusHeight MEMBER m_statusHeight CONSTANT)
    Q_PROPERTY(double statusSize MEMBER m_statusSize CONSTANT)
    Q_PROPERTY(QPointF pagerAt MEMBER m_pagerAt CONSTANT)
    Q_PROPERTY(double pagerSpacing MEMBER m_pagerSpacing CONSTANT)
    Q_PROPERTY(QSizeF pagerButtonSize MEMBER m_pagerButtonSize CONSTANT)
    Q_PROPERTY(double pagerGlyphSize MEMBER m_pagerGlyphSize CONSTANT)
    Q_PROPERTY(QPointF suggestionCardAt MEMBER m_suggestionCardAt CONSTANT)
    Q_PROPERTY(QSizeF suggestionCardSize MEMBER m_suggestionCardSize CONSTANT)
    Q_PROPERTY(double blockTop MEMBER m_blockTop CONSTANT)
    Q_PROPERTY(double blockHeight MEMBER m_blockHeight CONSTANT)
    Q_PROPERTY(double blockRadius MEMBER m_blockRadius CONSTANT)
    Q_PROPERTY(double blockPadding MEMBER m_blockPadding CONSTANT)
    Q_PROPERTY(double blockTopPadding MEMBER m_blockTopPadding CONSTANT)
    Q_PROPERTY(double cardNameSize MEMBER m_cardNameSize CONSTANT)
    Q_PROPERTY(double cardTitleSize MEMBER m_cardTitleSize CONSTANT)
    Q_PROPERTY(double cardBodySize MEMBER m_cardBodySize CONSTANT)
    Q_PROPERTY(double cardTitleGap MEMBER m_cardTitleGap CONSTANT)
    Q_PROPERTY(double cardBodyGap MEMBER m_cardBodyGap CONSTANT)
    Q_PROPERTY(double cardPawDrop MEMBER m_cardPawDrop CONSTANT)
    Q_PROPERTY(double revisingBodyOpacity MEMBER m_revisingBodyOpacity CONSTANT)
    Q_PROPERTY(QPointF cardMascotAt MEMBER m_cardMascotAt CONSTANT)
    Q_PROPERTY(double cardMascotWidth MEMBER m_cardMascotWidth CONSTANT)
    Q_PROPERTY(double sourceChipHeight MEMBER m_sourceChipHeight CONSTANT)
    Q_PROPERTY(double sourceChipPadding MEMBER m_sourceChipPadding CONSTANT)
    Q_PROPERTY(double sourceChipTextSize MEMBER m_sourceChipTextSize CONSTANT)
    Q_PROPERTY(double sourceChipIconSize MEMBER m_sourceChipIconSize CONSTANT)
    Q_PROPERTY(QPointF answersAt MEMBER m_answersAt CONSTANT)
    Q_PROPERTY(double questionHeight MEMBER m_questionHeight CONSTANT)
    Q_PROPERTY(double answersGap MEMBER m_answersGap CONSTANT)
    Q_PROPERTY(double noWidth MEMBER m_noWidth CONSTANT)
    Q_PROPERTY(double adjustWidth MEMBER m_adjustWidth CONSTANT)
    Q_PROPERTY(double yesWidth MEMBER m_yesWidth CONSTANT)
    Q_PROPERTY(double leaveWidth MEMBER m_leaveWidth CONSTANT)
    Q_PROPERTY(double sendWidth MEMBER m_sendWidth CONSTANT)
    Q_PROPERTY(QSizeF answerFieldSize MEMBER m_answerFieldSize CONSTANT)
    Q_PROPERTY(double answerFieldInset MEMBER m_answerFieldInset CONSTANT)
    Q_PROPERTY(double answerFieldTextSize MEMBER m_answerFieldTextSize CONSTANT)
    Q_PROPERTY(double errorSize MEMBER m_errorSize CONSTANT)
    Q_PROPERTY(double caughtUpMascotWidth MEMBER m_caughtUpMascotWidth CONSTANT)
    Q_PROPERTY(double caughtUpTitleSize MEMBER m_caughtUpTitleSize CONSTANT)
    Q_PROPERTY(QSizeF sidebarRowSize MEMBER m_sidebarRowSize CONSTANT)
    Q_PROPERTY(QPointF sidebarHighlightAt MEMBER m_sidebarHighlightAt CONSTANT)
    Q_PROPERTY(QSizeF sidebarHighlightSize MEMBER m_sidebarHighlightSize CONSTANT)
    Q_PROPERTY(double sidebarHighlightRadius MEMBER m_sidebarHighlightRadius CONSTANT)
    Q_PROPERTY(QPointF unseenDotAt MEMBER m_unseenDotAt CONSTANT)
    Q_PROPERTY(QPointF sidebarAvatarAt MEMBER m_sidebarAvatarAt CONSTANT)
    Q_PROPERTY(double sidebarAvatarSize MEMBER m_sidebarAvatarSize CONSTANT)
    Q_PROPERTY(QPointF sidebarTextAt MEMBER m_sidebarTextAt CONSTANT)
    Q_PROPERTY(double sidebarTextWidth MEMBER m_sidebarTextWidth CONSTANT)
    Q_PROPERTY(double sidebarPreviewSize MEMBER m_sidebarPreviewSize CONSTANT)
    Q_PROPERTY(double sidebarRowGap MEMBER m_sidebarRowGap CONSTANT)

public:
    explicit HomeStyle(QObject* parent = nullptr);

    DockStyle* dock() const { return m_dock; }
    WorkStyle* work() const { return m_work; }
    SidePanelStyle* sidePanel() const { return m_sidePanel; }
    ProfileStyle* profile() const { return m_profile; }

    // A quick-peek file card's face by its kind (FilePilePresenter.FileKind),
    // and the name of the glyph drawn on it (none for a PDF).
    Q_INVOKABLE QColor fileFace(int kind) const;
    Q_INVOKABLE QString fileGlyph(int kind) const;

private:
    DockStyle* m_dock;
    WorkStyle* m_work;
    SidePanelStyle* m_sidePanel;
    ProfileStyle* m_profile;
    QColor m_notchInk;
    QColor m_textInk;
    double m_ear;
    double m_dropTargetRadius;
    double m_dropTargetStroke;
    double m_introBarRadius;
    double m_peekRadius;
    double m_badgeSceneRadius;
    QColor m_badgeSceneBackground;

    double m_badgeHeight;
    double m_badgePadding;
    double m_badgeTextSize;

    QSizeF m_textBoxCanvas;
    double m_textBoxBottomRadius;
    QPointF m_closeButtonCentre;
    double m_closeButtonSize;
    QColor m_closeButtonFill;
    QColor m_closeButtonBorder;
    double m_closeButtonBorderWidth;
    QColor m_closeGlyphInk;
    double m_buttonGlyphSize;
    QPointF m_fieldCentre;
    QSizeF m_fieldSize;
    double m_fieldRadius;
    QColor m_fieldFill;
    QColor m_fieldBorder;
    double m_fieldLeading;
    double m_fieldTrailing;
    double m_fieldSpacing;
    double m_fieldTextSize;
    QColor m_placeholderInk;
    double m_sendButtonSize;

    QColor m_cardInk;
    QColor m_cardBorder;
    double m_cardRadius;
    double m_cardPadding;
    QColor m_bodyInk;
    QSizeF m_noticeIconSize;
    double m_noticeIconGlyphSize;
    double m_noticeRowSpacing;
    double m_noticeTextSpacing;
    double m_noticeTitleSize;
    double m_noticeTitleShrink;
    double m_bodyTextSize;
    double m_noticeButtonWidth;
    double m_noticeButtonGap;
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
    double m_helloGlyphSize;

    double m_suggestionButtonHeight;
    double m_suggestionLabelSize;
    QColor m_suggestionLabelInk;
    QColor m_secondaryTop;
    QColor m_secondaryBottom;
    QColor m_secondaryBorder;
    double m_buttonShadowOpacity;
    double m_pressedOpacity;
    double m_disabledOpacity;
    double m_labelSpacing;

    double m_peekWidth;
    double m_peekRowHeight;
    double m_peekFooterHeight;
    double m_peekTopGap;
    double m_peekBottomGap;
    double m_rowInset;
    double m_highlightInset;
    double m_highlightRadius;
    QColor m_hoverInk;
    double m_avatarSize;
    double m_rowSpacing;
    double m_appsSpacing;
    double m_minimumGap;
    double m_rowTitleSize;
    double m_rowPreviewSize;
    QColor m_previewInk;
    QColor m_unreadInk;
    double m_unreadDotSize;
    double m_countSize;
    double m_countInset;
    double m_countMinimum;
    QColor m_countFill;
    QColor m_countInk;
    QColor m_secondaryInk;
    QColor m_chipFill;
    QColor m_chipInk;
    double m_chipHeight;
    double m_chipInset;
    double m_chipSpacing;
    double m_chipTextSize;
    double m_smallGlyphSize;
    double m_semiboldGlyph;
    double m_boldGlyph;
    double m_appIconSize;
    double m_appGlyphSize;
    QSizeF m_fileCardSize;
    QSizeF m_fileThumbnailSize;
    double m_fileCardRadius;
    QColor m_fileCardBorder;
    QColor m_fileGlyphInk;
    double m_fileShadowOpacity;
    double m_hoveredCardScale;
    double m_pileHeight;

    QColor m_plainAvatarInk;
    double m_avatarTint;
    double m_avatarMascotShare;
    double m_avatarMascotDrop;
    QColor m_suggestionsPink;
    QColor m_suggestionsViolet;
    double m_sparklesShare;

    QColor m_sidebarInk;
    QColor m_contentInk;
    QColor m_bandMidInk;
    QColor m_closeInk;
    QColor m_capsuleInk;
    QColor m_bubbleInk;
    QColor m_userTopInk;
    QColor m_userBottomInk;
    QColor m_userTextInk;
    QColor m_userLinkInk;
    QColor m_agentLinkInk;
    QColor m_dividerInk;
    QColor m_hintInk;
    QColor m_hairlineInk;
    QColor m_searchFieldInk;
    QColor m_plusInk;
    QColor m_searchPlaceholderInk;
    QColor m_selectedTopInk;
    QColor m_selectedBottomInk;
    QColor m_selectedTitleInk;
    QColor m_selectedSecondaryInk;
    QColor m_logoInk;
    QColor m_popoverInk;
    QColor m_popoverBorderInk;
    QColor m_scrollDownInk;
    QColor m_composerFieldInk;
    QColor m_fieldBorderTopInk;
    QColor m_fieldBorderBottomInk;
    QColor m_fieldPlaceholderInk;
    QColor m_typeFillInk;
    QColor m_typeBorderInk;
    QColor m_sendDisabledInk;
    QColor m_monogramInk;
    double m_bodyRadius;
    double m_bandHeight;
    double m_bandMidStop;
    QPointF m_closeInset;
    double m_closeFrame;
    double m_closeGlyphSize;
    double m_listeningDotSize;
    double m_messageLeading;
    double m_messageTrailing;
    double m_messageTop;
    double m_messageBottom;
    double m_bubbleMaxWidth;
    double m_bubbleTextSize;
    double m_bubbleInsetX;
    double m_bubbleInsetY;
    double m_bubbleGutter;
    double m_groupSpacing;
    double m_headerAvatarSize;
    double m_headerTop;
    double m_titleSize;
    double m_titleGap;
    double m_capsuleHeight;
    double m_capsulePadding;
    double m_titleMaxWidth;
    double m_archivedBarBottom;
    double m_archivedTextSize;
    double m_composerLeading;
    double m_composerBottom;
    double m_scrolledUpThreshold;
    double m_loadOlderMargin;
    double m_jumpButtonSize;
    double m_jumpButtonBottom;
    double m_jumpButtonTrailing;
    double m_jumpGlyphSize;
    double m_jumpRingOutset;
    double m_typingDotSize;
    double m_typingFrameInterval;
    double m_typingDotGap;
    double m_typingBubbleHeight;
    double m_typingBubblePadding;
    QSizeF m_headerRenameSize;
    double m_thumbsUpSize;
    double m_thumbsUpOffset;
    double m_emptyMascotWidth;
    double m_mascotOverlap;
    QSizeF m_emptyPillSize;
    double m_emptyPillCentreY;
    double m_greetingCentreY;
    double m_sublineCentreY;
    double m_greetingTextSize;
    double m_talkPillSpacing;
    double m_talkPillTextSize;
    QPointF m_logoOrigin;
    QSizeF m_logoSize;
    double m_logoLineWidth;
    QRectF m_searchFrame;
    QRectF m_plusFrame;
    double m_searchRadius;
    double m_searchPadding;
    double m_searchSpacing;
    double m_searchTextSize;
    double m_searchGlyphSize;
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
    double m_accountBottom;
    double m_monogramSize;
    double m_monogramX;
    double m_accountLabelX;
    double m_accountLabelWidth;
    QPointF m_shortcutsButtonCentre;
    QPointF m_settingsButtonCentre;
    double m_iconButtonSize;
    double m_iconButtonGlyphSize;
    double m_rowHeight;
    double m_rowAvatarSize;
    double m_rowAvatarX;
    double m_unreadDotCentreX;
    double m_rowTextX;
    double m_rowTextWidth;
    double m_rowTextTop;
    double m_rowLineGap;
    double m_selectedRowX;
    QSizeF m_selectedRowSize;
    QColor m_selectedEdgeInk;
    double m_sidebarTitleSize;
    double m_sidebarTimeSize;
    double m_pinGlyphSize;
    QColor m_pinInk;
    double m_unarchiveTextSize;
    double m_noChatsGap;
    double m_archivedHeaderHeight;
    double m_archivedChevronSize;
    double m_archivedSpacing;
    double m_logoFrameInterval;
    double m_listShiftDuration;
    double m_bottomBlockHeight;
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
    double m_fieldLineHeight;
    double m_composerFieldTextSize;
    double m_composerSendSize;
    double m_stopGlyphSize;
    double m_sendGlyphSize;
    double m_morphAreaHeight;
    double m_composerGap;
    double m_releaseHintGap;
    QSizeF m_talkPillFrame;
    QPointF m_voiceMascotOffset;
    double m_voiceMascotWidth;
    int m_composerMascotSeed;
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
    double m_textMascotShift;
    double m_textMascotWidth;
    double m_fieldGap;
    double m_sendHintInset;
    double m_popoverRadius;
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
    QPointF m_popoverOrigin;
    QColor m_dimInk;
    double m_confirmRadius;
    double m_confirmPadding;
    double m_confirmSpacing;
    double m_questionWidth;
    double m_questionSize;
    double m_capsuleButtonHeight;
    double m_capsuleButtonPadding;
    double m_capsuleButtonTextSize;
    double m_capsuleButtonSpacing;
    QColor m_deleteFillInk;
    QString m_monoFontFamily;
    QColor m_suggestionCardInk;
    QColor m_suggestionBodyInk;
    QColor m_suggestionChipFill;
    QColor m_suggestionChipInk;
    QColor m_cardEdgeInk;
    QColor m_pagerInk;
    QColor m_pagerGlyphInk;
    QColor m_pagerGlyphDisabledInk;
    QColor m_pagerDisabledFill;
    QColor m_answerFieldFill;
    QColor m_answerPlaceholderInk;
    QColor m_answerBorderTop;
    QColor m_answerBorderBottom;
    QPointF m_pageTitleAt;
    double m_pageTitleHeight;
    double m_pageTitleSize;
    QPointF m_statusAt;
    double m_statusHeight;
    double m_statusSize;
    QPointF m_pagerAt;
    double m_pagerSpacing;
    QSizeF m_pagerButtonSize;
    double m_pagerGlyphSize;
    QPointF m_suggestionCardAt;
    QSizeF m_suggestionCardSize;
    double m_blockTop;
    double m_blockHeight;
    double m_blockRadius;
    double m_blockPadding;
    double m_blockTopPadding;
    double m_cardNameSize;
    double m_cardTitleSize;
    double m_cardBodySize;
    double m_cardTitleGap;
    double m_cardBodyGap;
    double m_cardPawDrop;
    double m_revisingBodyOpacity;
    QPointF m_cardMascotAt;
    double m_cardMascotWidth;
    double m_sourceChipHeight;
    double m_sourceChipPadding;
    double m_sourceChipTextSize;
    double m_sourceChipIconSize;
    QPointF m_answersAt;
    double m_questionHeight;
    double m_answersGap;
    double m_noWidth;
    double m_adjustWidth;
    double m_yesWidth;
    double m_leaveWidth;
    double m_sendWidth;
    QSizeF m_answerFieldSize;
    double m_answerFieldInset;
    double m_answerFieldTextSize;
    double m_errorSize;
    double m_caughtUpMascotWidth;
    double m_caughtUpTitleSize;
    QSizeF m_sidebarRowSize;
    QPointF m_sidebarHighlightAt;
    QSizeF m_sidebarHighlightSize;
    double m_sidebarHighlightRadius;
    QPointF m_unseenDotAt;
    QPointF m_sidebarAvatarAt;
    double m_sidebarAvatarSize;
    QPointF m_sidebarTextAt;
    double m_sidebarTextWidth;
    double m_sidebarPreviewSize;
    double m_sidebarRowGap;
};

} // namespace velkin
