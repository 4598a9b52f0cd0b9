/*
 * Declares the dock's style as read-only properties, each backed by a private member of the
 * matching name. Values shared with the core rules are filled in by the constructor, while those
 * that matter to the look alone have their defaults beside the member. Since the properties are
 * CONSTANT and have no change signal, QML bindings won't notice a later change, so members must
 * hold their final values once construction ends. QML can't create the type by name and reaches it
 * through an object that exposes it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The agent dock's style values, read in QML as `HomeStyle.dock`: its inks,
// its type sizes (points) and the sizes of its faces, pill and card, from
// the dock's core rules.
class DockStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // ----- The column
    Q_PROPERTY(double faceSize MEMBER m_faceSize CONSTANT)
    Q_PROPERTY(double glowSize MEMBER m_glowSize CONSTANT)
    Q_PROPERTY(double glowOpacity MEMBER m_glowOpacity CONSTANT)
    Q_PROPERTY(double glowBlur MEMBER m_glowBlur CONSTANT)
    // Frames while faces blink often enough to catch every shut of the eyes.
    Q_PROPERTY(QSizeF pillSize MEMBER m_pillSize CONSTANT)
    Q_PROPERTY(QColor pillInk MEMBER m_pillInk CONSTANT)
    Q_PROPERTY(QColor chevronInk MEMBER m_chevronInk CONSTANT)
    Q_PROPERTY(double chevronSize MEMBER m_chevronSize CONSTANT)
    Q_PROPERTY(QColor workingDotInk MEMBER m_workingDotInk CONSTANT)
    Q_PROPERTY(double workingDotSize MEMBER m_workingDotSize CONSTANT)

    // ----- The card
    Q_PROPERTY(double hostMargin MEMBER m_hostMargin CONSTANT)
    Q_PROPERTY(double cardWidth MEMBER m_cardWidth CONSTANT)
    Q_PROPERTY(double cardRadius MEMBER m_cardRadius CONSTANT)
    // Across and down, around the card's content.
    Q_PROPERTY(QSizeF cardPadding MEMBER m_cardPadding CONSTANT)
    Q_PROPERTY(double shadowDrop MEMBER m_shadowDrop CONSTANT)
    Q_PROPERTY(double shadowBlur MEMBER m_shadowBlur CONSTANT)
    Q_PROPERTY(QColor bodyInk MEMBER m_bodyInk CONSTANT)
    Q_PROPERTY(QColor historyLineInk MEMBER m_historyLineInk CONSTANT)
    Q_PROPERTY(QColor placeholderInk MEMBER m_placeholderInk CONSTANT)
    Q_PROPERTY(QColor cardInk MEMBER m_cardInk CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER m_cardBorder CONSTANT)
    Q_PROPERTY(QColor shadowInk MEMBER m_shadowInk CONSTANT)
    Q_PROPERTY(QColor closeInk MEMBER m_closeInk CONSTANT)
    Q_PROPERTY(QColor closeGlyphInk MEMBER m_closeGlyphInk CONSTANT)
    Q_PROPERTY(QColor labelInk MEMBER m_labelInk CONSTANT)
    Q_PROPERTY(QColor chipInk MEMBER m_chipInk CONSTANT)
    Q_PROPERTY(QColor chipBorder MEMBER m_chipBorder CONSTANT)
    Q_PROPERTY(QColor historyInk MEMBER m_historyInk CONSTANT)
    Q_PROPERTY(QColor historyTimeInk MEMBER m_historyTimeInk CONSTANT)
    Q_PROPERTY(QColor listeningMicInk MEMBER m_listeningMicInk CONSTANT)
    Q_PROPERTY(QColor textInk MEMBER m_textInk CONSTANT)
    Q_PROPERTY(double cardFaceSize MEMBER m_cardFaceSize CONSTANT)
    Q_PROPERTY(double nameSize MEMBER m_nameSize CONSTANT)
    Q_PROPERTY(double statusSize MEMBER m_statusSize CONSTANT)
    Q_PROPERTY(double bodySize MEMBER m_bodySize CONSTANT)
    Q_PROPERTY(double questionSize MEMBER m_questionSize CONSTANT)
    Q_PROPERTY(double labelSize MEMBER m_labelSize CONSTANT)
    Q_PROPERTY(double chipSize MEMBER m_chipSize CONSTANT)
    Q_PROPERTY(double showMeSize MEMBER m_showMeSize CONSTANT)
    Q_PROPERTY(double replySize MEMBER m_replySize CONSTANT)
    // The reply field's lines shown before it scrolls.
    Q_PROPERTY(int replyLines MEMBER m_replyLines CONSTANT)
    Q_PROPERTY(double historySize MEMBER m_historySize CONSTANT)
    Q_PROPERTY(double listeningSize MEMBER m_listeningSize CONSTANT)
    Q_PROPERTY(double waveHeight MEMBER m_waveHeight CONSTANT)
    Q_PROPERTY(QString showMeText MEMBER m_showMeText CONSTANT)
    Q_PROPERTY(QString suggestedNextText MEMBER m_suggestedNextText CONSTANT)
    Q_PROPERTY(QString historyText MEMBER m_historyText CONSTANT)
    Q_PROPERTY(QString dismissText MEMBER m_dismissText CONSTANT)
    Q_PROPERTY(QString collapseText MEMBER m_collapseText CONSTANT)
    Q_PROPERTY(QString expandText MEMBER m_expandText CONSTANT)
    Q_PROPERTY(QString sendText MEMBER m_sendText CONSTANT)
    Q_PROPERTY(QString listeningText MEMBER m_listeningText CONSTANT)
    Q_PROPERTY(QString nothingFinishedText MEMBER m_nothingFinishedText CONSTANT)

    // ----- The ask to allow an app action
    Q_PROPERTY(double approvalMargin MEMBER m_approvalMargin CONSTANT)
    Q_PROPERTY(double approvalWidth MEMBER m_approvalWidth CONSTANT)
    Q_PROPERTY(double approvalPadding MEMBER m_approvalPadding CONSTANT)
    Q_PROPERTY(double approvalRadius MEMBER m_approvalRadius CONSTANT)
    Q_PROPERTY(QColor approvalInk MEMBER m_approvalInk CONSTANT)
    Q_PROPERTY(QColor approvalHairline MEMBER m_approvalHairline CONSTANT)
    Q_PROPERTY(QColor approvalShadowInk MEMBER m_approvalShadowInk CONSTANT)
    Q_PROPERTY(double approvalShadowBlur MEMBER m_approvalShadowBlur CONSTANT)
    Q_PROPERTY(QColor approvalDetailInk MEMBER m_approvalDetailInk CONSTANT)
    Q_PROPERTY(QColor approvalChipInk MEMBER m_approvalChipInk CONSTANT)
    Q_PROPERTY(QColor approvalChipTextInk MEMBER m_approvalChipTextInk CONSTANT)
    Q_PROPERTY(double approvalQuestionSize MEMBER m_approvalQuestionSize CONSTANT)
    Q_PROPERTY(double approvalDetailSize MEMBER m_approvalDetailSize CONSTANT)

    // ----- File cards
    Q_PROPERTY(QSizeF fileCardSize MEMBER m_fileCardSize CONSTANT)
    Q_PROPERTY(QSizeF fileThumbnailSize MEMBER m_fileThumbnailSize CONSTANT)
    Q_PROPERTY(double pileHeight MEMBER m_pileHeight CONSTANT)
    Q_PROPERTY(double fileGlyphSize MEMBER m_fileGlyphSize CONSTANT)
    Q_PROPERTY(double fileCardRadius MEMBER m_fileCardRadius CONSTANT)
    Q_PROPERTY(QColor fileShadowInk MEMBER m_fileShadowInk CONSTANT)
    Q_PROPERTY(QColor fileBorderInk MEMBER m_fileBorderInk CONSTANT)

public:
    // The parent is handed to QObject, which deletes this object along with it; with no parent,
    // the creator owns it.
    explicit DockStyle(QObject* parent = nullptr);
    // The card's fill at its bottom edge: the accent washed over it.
    Q_INVOKABLE QColor accentWash(const QColor& fill, const QColor& accent) const;

private:
    // Has no default, like the other members set from the core rules. A number declared this way
    // holds garbage until the constructor sets it, so a new one needs an entry in the initializer
    // list, in the same order as here.
    double m_faceSize;
    // Worked out from the face size in the constructor; change the face's rule rather than this,
    // or the rim of 8 is lost.
    double m_glowSize;
    // Kept as a number of its own, unlike the translucent inks below, which carry their opacity in
    // the colour's alpha.
    double m_glowOpacity = 0.85;
    double m_glowBlur = 6;
    QSizeF m_pillSize;
    // Carries an alpha of 0.9, so whatever lies behind the pill shows through slightly.
    QColor m_pillInk;
    QColor m_chevronInk;
    double m_chevronSize = 9;
    QColor m_workingDotInk;
    double m_workingDotSize = 7;

    double m_hostMargin;
    // Comes from the card rules, so the width drawn here and the width those rules work with can't
    // drift apart.
    double m_cardWidth;
    double m_cardRadius = 18;
    // A size used as a pair of margins: the width, 12, is the padding across and the height, 10,
    // the padding down.
    QSizeF m_cardPadding { 12, 10 };
    double m_shadowDrop = 6;
    double m_shadowBlur = 14;
    // The whites of the card step down by alpha: 0.9 here, 0.85 for history lines and 0.4 for the
    // placeholder, while m_textInk is solid white. Changing one alters its contrast with the
    // others.
    QColor m_bodyInk;
    QColor m_historyLineInk;
    QColor m_placeholderInk;
    QColor m_cardInk;
    // White at 0.08, so the border is a faint lightening of what it is drawn over rather than a
    // fixed grey.
    QColor m_cardBorder;
    // Black at 0.45, the darkest of the three shadows; the file cards use 0.4 and the approval
    // 0.35.
    QColor m_shadowInk;
    QColor m_closeInk;
    QColor m_closeGlyphInk;
    QColor m_labelInk;
    QColor m_chipInk;
    QColor m_chipBorder;
    QColor m_historyInk;
    QColor m_historyTimeInk;
    QColor m_listeningMicInk;
    QColor m_textInk;
    // Set here on its own and not tied to m_faceSize, so changing the face size in the layout
    // rules leaves the card's face at 40.
    double m_cardFaceSize = 40;
    // The type sizes from here on are fractional points, which is why they are doubles: rounding
    // would merge neighbours such as 11.5 and 12.
    double m_nameSize = 13.5;
    double m_statusSize = 11.5;
    double m_bodySize = 12.5;
    double m_questionSize = 12;
    double m_labelSize = 10.5;
    double m_chipSize = 11;
    double m_showMeSize = 13;
    // Equal to m_bodySize, but the two aren't linked; to keep replies and body text alike, change
    // both.
    double m_replySize = 12.5;
    // A count of lines, not a height, so the field's height has to be worked out from the font
    // used with it.
    int m_replyLines = 3;
    double m_historySize = 11;
    double m_listeningSize = 13;
    double m_waveHeight = 18;
    // The texts are copied from the shared wording once, at construction, so they don't change
    // during the object's life.
    QString m_showMeText;
    QString m_suggestedNextText;
    QString m_historyText;
    QString m_dismissText;
    QString m_collapseText;
    QString m_expandText;
    QString m_sendText;
    QString m_listeningText;
    // Taken from the agents' wording, WozzleCopy, while the other texts here come from DockCopy.
    QString m_nothingFinishedText;

    double m_approvalMargin = 24;
    double m_approvalWidth = 320;
    double m_approvalPadding = 16;
    double m_approvalRadius = 16;
    // This and the hairline come from the home's inks, not the dock's, so a change to the home's
    // palette also changes the approval.
    QColor m_approvalInk;
    QColor m_approvalHairline;
    QColor m_approvalShadowInk;
    double m_approvalShadowBlur = 18;
    QColor m_approvalDetailInk;
    QColor m_approvalChipInk;
    QColor m_approvalChipTextInk;
    double m_approvalQuestionSize = 14;
    double m_approvalDetailSize = 13;

    // The card, its thumbnail and the pile's height all come from DockCardRules; adjust them there
    // so that they keep fitting one another.
    QSizeF m_fileCardSize;
    QSizeF m_fileThumbnailSize;
    double m_pileHeight;
    double m_fileGlyphSize = 12;
    double m_fileCardRadius = 5;
    QColor m_fileShadowInk;
    // White at 0.35, much stronger than the 0.08 of the card's own border.
    QColor m_fileBorderInk;
};

} // namespace velkin
