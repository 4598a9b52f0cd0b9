/*
 * Declares a QObject that hands one page's colours, places and sizes to QML as read-only
 * properties. Each property is tied to a private field by MEMBER, so there are no getters and a
 * read takes the field as it stands. CONSTANT means there is no change signal, so the fields must
 * hold their final values when the constructor ends. A new value needs matching edits in three
 * places: the property, the field and the constructor's list. QML can use such an object but
 * cannot create one by name.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The suggestions page's own style values, read in QML as
// `HomeStyle.suggestions`: its cards, answers and the sidebar's
// suggestions row, as inks, type sizes (points), paddings and radii.
// Its values are FINAL, so that the views' bindings to them compile ahead
// of time as bindings to the singleton's own values do: a compiled binding
// truncates a fractional type size where an interpreted one rounds it.
class SuggestionsStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // ----- Avatars
    Q_PROPERTY(QColor suggestionsPink MEMBER m_suggestionsPink CONSTANT FINAL)
    Q_PROPERTY(QColor suggestionsViolet MEMBER m_suggestionsViolet CONSTANT FINAL)
    Q_PROPERTY(double sparklesShare MEMBER m_sparklesShare CONSTANT FINAL)

    // ----- Suggestions page, its cards and answer field, and the sidebar row
    Q_PROPERTY(QColor suggestionCardInk MEMBER m_suggestionCardInk CONSTANT FINAL)
    Q_PROPERTY(QColor suggestionBodyInk MEMBER m_suggestionBodyInk CONSTANT FINAL)
    Q_PROPERTY(QColor suggestionChipFill MEMBER m_suggestionChipFill CONSTANT FINAL)
    Q_PROPERTY(QColor suggestionChipInk MEMBER m_suggestionChipInk CONSTANT FINAL)
    Q_PROPERTY(QColor cardEdgeInk MEMBER m_cardEdgeInk CONSTANT FINAL)
    Q_PROPERTY(QColor pagerInk MEMBER m_pagerInk CONSTANT FINAL)
    Q_PROPERTY(QColor pagerGlyphInk MEMBER m_pagerGlyphInk CONSTANT FINAL)
    Q_PROPERTY(QColor pagerGlyphDisabledInk MEMBER m_pagerGlyphDisabledInk CONSTANT FINAL)
    Q_PROPERTY(QColor pagerDisabledFill MEMBER m_pagerDisabledFill CONSTANT FINAL)
    Q_PROPERTY(QColor answerFieldFill MEMBER m_answerFieldFill CONSTANT FINAL)
    Q_PROPERTY(QColor answerPlaceholderInk MEMBER m_answerPlaceholderInk CONSTANT FINAL)
    Q_PROPERTY(QColor answerBorderTop MEMBER m_answerBorderTop CONSTANT FINAL)
    Q_PROPERTY(QColor answerBorderBottom MEMBER m_answerBorderBottom CONSTANT FINAL)
    Q_PROPERTY(QPointF pageTitleAt MEMBER m_pageTitleAt CONSTANT FINAL)
    Q_PROPERTY(double pageTitleHeight MEMBER m_pageTitleHeight CONSTANT FINAL)
    Q_PROPERTY(double pageTitleSize MEMBER m_pageTitleSize CONSTANT FINAL)
    Q_PROPERTY(QPointF statusAt MEMBER m_statusAt CONSTANT FINAL)
    Q_PROPERTY(double statusHeight MEMBER m_statusHeight CONSTANT FINAL)
    Q_PROPERTY(double statusSize MEMBER m_statusSize CONSTANT FINAL)
    Q_PROPERTY(QPointF pagerAt MEMBER m_pagerAt CONSTANT FINAL)
    Q_PROPERTY(double pagerSpacing MEMBER m_pagerSpacing CONSTANT FINAL)
    Q_PROPERTY(QSizeF pagerButtonSize MEMBER m_pagerButtonSize CONSTANT FINAL)
    Q_PROPERTY(double pagerGlyphSize MEMBER m_pagerGlyphSize CONSTANT FINAL)
    Q_PROPERTY(QPointF suggestionCardAt MEMBER m_suggestionCardAt CONSTANT FINAL)
    Q_PROPERTY(QSizeF suggestionCardSize MEMBER m_suggestionCardSize CONSTANT FINAL)
    Q_PROPERTY(double blockTop MEMBER m_blockTop CONSTANT FINAL)
    Q_PROPERTY(double blockHeight MEMBER m_blockHeight CONSTANT FINAL)
    Q_PROPERTY(double blockRadius MEMBER m_blockRadius CONSTANT FINAL)
    Q_PROPERTY(double blockPadding MEMBER m_blockPadding CONSTANT FINAL)
    Q_PROPERTY(double blockTopPadding MEMBER m_blockTopPadding CONSTANT FINAL)
    Q_PROPERTY(double cardNameSize MEMBER m_cardNameSize CONSTANT FINAL)
    Q_PROPERTY(double cardTitleSize MEMBER m_cardTitleSize CONSTANT FINAL)
    Q_PROPERTY(double cardBodySize MEMBER m_cardBodySize CONSTANT FINAL)
    Q_PROPERTY(double cardTitleGap MEMBER m_cardTitleGap CONSTANT FINAL)
    Q_PROPERTY(double cardBodyGap MEMBER m_cardBodyGap CONSTANT FINAL)
    Q_PROPERTY(double cardPawDrop MEMBER m_cardPawDrop CONSTANT FINAL)
    Q_PROPERTY(double revisingBodyOpacity MEMBER m_revisingBodyOpacity CONSTANT FINAL)
    Q_PROPERTY(QPointF cardMascotAt MEMBER m_cardMascotAt CONSTANT FINAL)
    Q_PROPERTY(double cardMascotWidth MEMBER m_cardMascotWidth CONSTANT FINAL)
    Q_PROPERTY(int cardMascotSeed MEMBER m_cardMascotSeed CONSTANT FINAL)
    Q_PROPERTY(double sourceChipHeight MEMBER m_sourceChipHeight CONSTANT FINAL)
    Q_PROPERTY(double sourceChipPadding MEMBER m_sourceChipPadding CONSTANT FINAL)
    Q_PROPERTY(double sourceChipTextSize MEMBER m_sourceChipTextSize CONSTANT FINAL)
    Q_PROPERTY(double sourceChipIconSize MEMBER m_sourceChipIconSize CONSTANT FINAL)
    Q_PROPERTY(double sourceChipSpacing MEMBER m_sourceChipSpacing CONSTANT FINAL)
    Q_PROPERTY(QPointF answersAt MEMBER m_answersAt CONSTANT FINAL)
    Q_PROPERTY(double questionHeight MEMBER m_questionHeight CONSTANT FINAL)
    Q_PROPERTY(double answersGap MEMBER m_answersGap CONSTANT FINAL)
    Q_PROPERTY(double noWidth MEMBER m_noWidth CONSTANT FINAL)
    Q_PROPERTY(double adjustWidth MEMBER m_adjustWidth CONSTANT FINAL)
    Q_PROPERTY(double yesWidth MEMBER m_yesWidth CONSTANT FINAL)
    Q_PROPERTY(double leaveWidth MEMBER m_leaveWidth CONSTANT FINAL)
    Q_PROPERTY(double sendWidth MEMBER m_sendWidth CONSTANT FINAL)
    Q_PROPERTY(QSizeF answerFieldSize MEMBER m_answerFieldSize CONSTANT FINAL)
    Q_PROPERTY(double answerFieldInset MEMBER m_answerFieldInset CONSTANT FINAL)
    Q_PROPERTY(double answerFieldTextSize MEMBER m_answerFieldTextSize CONSTANT FINAL)
    Q_PROPERTY(double errorSize MEMBER m_errorSize CONSTANT FINAL)
    Q_PROPERTY(double caughtUpMascotWidth MEMBER m_caughtUpMascotWidth CONSTANT FINAL)
    Q_PROPERTY(double caughtUpTitleSize MEMBER m_caughtUpTitleSize CONSTANT FINAL)
    Q_PROPERTY(QSizeF sidebarRowSize MEMBER m_sidebarRowSize CONSTANT FINAL)
    Q_PROPERTY(QPointF sidebarHighlightAt MEMBER m_sidebarHighlightAt CONSTANT FINAL)
    Q_PROPERTY(QSizeF sidebarHighlightSize MEMBER m_sidebarHighlightSize CONSTANT FINAL)
    Q_PROPERTY(double sidebarHighlightRadius MEMBER m_sidebarHighlightRadius CONSTANT FINAL)
    Q_PROPERTY(QPointF unseenDotAt MEMBER m_unseenDotAt CONSTANT FINAL)
    Q_PROPERTY(QPointF sidebarAvatarAt MEMBER m_sidebarAvatarAt CONSTANT FINAL)
    Q_PROPERTY(double sidebarAvatarSize MEMBER m_sidebarAvatarSize CONSTANT FINAL)
    Q_PROPERTY(QPointF sidebarTextAt MEMBER m_sidebarTextAt CONSTANT FINAL)
    Q_PROPERTY(double sidebarTextWidth MEMBER m_sidebarTextWidth CONSTANT FINAL)
    Q_PROPERTY(double sidebarPreviewSize MEMBER m_sidebarPreviewSize CONSTANT FINAL)

public:
    // A parent, when given, deletes this object along with itself; with null the object has no Qt
    // owner.
    explicit SuggestionsStyle(QObject* parent = nullptr);

private:
    // C++ initialises fields in the order they are declared here, whatever the order of the
    // constructor's list. The two orders agree now, so add a new field at the same place in both.
    QColor m_suggestionsPink;
    QColor m_suggestionsViolet;
    // Set to 0.45 in the constructor and not taken from SuggestionsLayout, so it is changed there
    // and not among the layout constants.
    double m_sparklesShare;
    QColor m_suggestionCardInk;
    QColor m_suggestionBodyInk;
    QColor m_suggestionChipFill;
    QColor m_suggestionChipInk;
    // The one ink here that does not come from HomeInk: white at an opacity of 0.08, so what lies
    // beneath shows through.
    QColor m_cardEdgeInk;
    QColor m_pagerInk;
    QColor m_pagerGlyphInk;
    // Kept beside the usual glyph ink because nothing in this class knows whether a button is
    // enabled; the view has to choose between the two.
    QColor m_pagerGlyphDisabledInk;
    QColor m_pagerDisabledFill;
    // Read from HomeInk::composerField, an entry not named after this page, so a change to that
    // entry also changes the answer field.
    QColor m_answerFieldFill;
    QColor m_answerPlaceholderInk;
    // The border has one ink for its top and another for its bottom, so a border of a single
    // colour needs both HomeInk entries set alike.
    QColor m_answerBorderTop;
    QColor m_answerBorderBottom;
    // A QPointF holds a place only. The height and the type size are separate constants, so moving
    // the title changes neither of them.
    QPointF m_pageTitleAt;
    double m_pageTitleHeight;
    double m_pageTitleSize;
    QPointF m_statusAt;
    double m_statusHeight;
    double m_statusSize;
    QPointF m_pagerAt;
    double m_pagerSpacing;
    // Width and height together, unlike m_pagerGlyphSize, which is a single number; QML reads its
    // width and height parts.
    QSizeF m_pagerButtonSize;
    double m_pagerGlyphSize;
    // This and the size below come from cardAt and cardSize in SuggestionsLayout, without the
    // longer prefix used here.
    QPointF m_suggestionCardAt;
    QSizeF m_suggestionCardSize;
    double m_blockTop;
    double m_blockHeight;
    double m_blockRadius;
    double m_blockPadding;
    // Copied from a constant of its own and not worked out from m_blockPadding in the constructor.
    double m_blockTopPadding;
    // Type sizes are doubles so that a fraction reaches QML. By the rule in the class comment, a
    // compiled binding would turn 13.5 into 13, where an interpreted one would give 14.
    double m_cardNameSize;
    double m_cardTitleSize;
    double m_cardBodySize;
    double m_cardTitleGap;
    double m_cardBodyGap;
    double m_cardPawDrop;
    // An opacity, which QML takes from 0 for clear to 1 for solid, and not a length in points like
    // the fields before it.
    double m_revisingBodyOpacity;
    QPointF m_cardMascotAt;
    double m_cardMascotWidth;
    // The only whole number among the fields. The constructor sets it to 3, so each style object
    // carries the same seed.
    int m_cardMascotSeed;
    double m_sourceChipHeight;
    double m_sourceChipPadding;
    double m_sourceChipTextSize;
    double m_sourceChipIconSize;
    double m_sourceChipSpacing;
    QPointF m_answersAt;
    double m_questionHeight;
    double m_answersGap;
    // The five widths from here to m_sendWidth are fixed constants and are not measured from any
    // text, so a longer label may need a larger constant in SuggestionsLayout.
    double m_noWidth;
    double m_adjustWidth;
    double m_yesWidth;
    double m_leaveWidth;
    double m_sendWidth;
    // Holds both width and height, while the inset after it is one number; a change to the type
    // size does not make the field grow.
    QSizeF m_answerFieldSize;
    double m_answerFieldInset;
    double m_answerFieldTextSize;
    double m_errorSize;
    double m_caughtUpMascotWidth;
    double m_caughtUpTitleSize;
    // From here to the end the values come from the row constants of SuggestionsLayout, apart from
    // m_unseenDotAt, whose constant has no such prefix.
    QSizeF m_sidebarRowSize;
    // The highlight has a place and a size of its own, read from rowBackgroundAt and
    // rowBackgroundSize, so resizing the row alone does not resize it through this class.
    QPointF m_sidebarHighlightAt;
    QSizeF m_sidebarHighlightSize;
    // Filled from rowRadius; despite that name it is handed to QML as the highlight's radius.
    double m_sidebarHighlightRadius;
    QPointF m_unseenDotAt;
    QPointF m_sidebarAvatarAt;
    double m_sidebarAvatarSize;
    QPointF m_sidebarTextAt;
    // A width with no height beside it.
    double m_sidebarTextWidth;
    double m_sidebarPreviewSize;
};

} // namespace velkin
