/*
 * Declares a QObject whose private fields QML reads straight through MEMBER properties, with no
 * getters and no change signals. Its values come from two places: numbers and sizes have defaults
 * beside their fields, while most inks and the texts are set in the constructor. To change a
 * value, look first for a default here and then in the constructor's list. The fields must be
 * final once the object is built, since a binding would not hear of a later change.
 */
#pragma once

#include "Core/HomeLayout/HomeLayout.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The style of an agent's chat page, read in QML as `HomeStyle.work`: inks,
// type sizes (points) and spacings of a run's progress, status line,
// question cards, reply, next-step chips and file cards, and of the notes
// under the agent's introduction.
class WorkStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(double spacing MEMBER m_spacing CONSTANT)
    Q_PROPERTY(QColor progressInk MEMBER m_progressInk CONSTANT)
    Q_PROPERTY(QColor progressLineInk MEMBER m_progressLineInk CONSTANT)
    Q_PROPERTY(QColor failedInk MEMBER m_failedInk CONSTANT)
    Q_PROPERTY(QColor textInk MEMBER m_textInk CONSTANT)
    Q_PROPERTY(double textSize MEMBER m_textSize CONSTANT)
    Q_PROPERTY(double textLineHeight MEMBER m_textLineHeight CONSTANT)
    Q_PROPERTY(double toggleSize MEMBER m_toggleSize CONSTANT)
    Q_PROPERTY(double chevronSize MEMBER m_chevronSize CONSTANT)
    Q_PROPERTY(double lineSize MEMBER m_lineSize CONSTANT)
    Q_PROPERTY(double lineSymbolSize MEMBER m_lineSymbolSize CONSTANT)
    Q_PROPERTY(double lineIndent MEMBER m_lineIndent CONSTANT)
    Q_PROPERTY(double statusSize MEMBER m_statusSize CONSTANT)
    Q_PROPERTY(double dotSize MEMBER m_dotSize CONSTANT)
    Q_PROPERTY(double metaSize MEMBER m_metaSize CONSTANT)
    Q_PROPERTY(QString copyTip MEMBER m_copyTip CONSTANT)

    Q_PROPERTY(QColor cardInk MEMBER m_cardInk CONSTANT)
    Q_PROPERTY(double cardRadius MEMBER m_cardRadius CONSTANT)
    Q_PROPERTY(double cardMaxWidth MEMBER m_cardMaxWidth CONSTANT)
    Q_PROPERTY(double questionSize MEMBER m_questionSize CONSTANT)
    Q_PROPERTY(QColor detailInk MEMBER m_detailInk CONSTANT)
    Q_PROPERTY(double detailSize MEMBER m_detailSize CONSTANT)
    Q_PROPERTY(QString allowText MEMBER m_allowText CONSTANT)
    Q_PROPERTY(QString dontAllowText MEMBER m_dontAllowText CONSTANT)
    Q_PROPERTY(double buttonSize MEMBER m_buttonSize CONSTANT)
    Q_PROPERTY(double buttonHeight MEMBER m_buttonHeight CONSTANT)

    Q_PROPERTY(double headerSize MEMBER m_headerSize CONSTANT)
    Q_PROPERTY(double askedSize MEMBER m_askedSize CONSTANT)
    Q_PROPERTY(QString answerHint MEMBER m_answerHint CONSTANT)
    Q_PROPERTY(QString nextStepsLabel MEMBER m_nextStepsLabel CONSTANT)
    Q_PROPERTY(QColor chipInk MEMBER m_chipInk CONSTANT)
    Q_PROPERTY(QColor chipTextInk MEMBER m_chipTextInk CONSTANT)
    Q_PROPERTY(QColor chipBorder MEMBER m_chipBorder CONSTANT)
    Q_PROPERTY(double chipSize MEMBER m_chipSize CONSTANT)
    Q_PROPERTY(double chipHeight MEMBER m_chipHeight CONSTANT)

    Q_PROPERTY(QSizeF fileCardSize MEMBER m_fileCardSize CONSTANT)
    Q_PROPERTY(QSizeF filePictureSize MEMBER m_filePictureSize CONSTANT)
    Q_PROPERTY(double fileTilt MEMBER m_fileTilt CONSTANT)
    Q_PROPERTY(QColor panelInk MEMBER m_panelInk CONSTANT)
    Q_PROPERTY(QColor fileNameInk MEMBER m_fileNameInk CONSTANT)
    Q_PROPERTY(double fileNameSize MEMBER m_fileNameSize CONSTANT)
    Q_PROPERTY(QColor kindLineInk MEMBER m_kindLineInk CONSTANT)
    Q_PROPERTY(double kindLineSize MEMBER m_kindLineSize CONSTANT)
    Q_PROPERTY(double fileIconSize MEMBER m_fileIconSize CONSTANT)
    Q_PROPERTY(double missingOpacity MEMBER m_missingOpacity CONSTANT)

    Q_PROPERTY(QString suggestedLabel MEMBER m_suggestedLabel CONSTANT)
    Q_PROPERTY(QColor suggestedLabelInk MEMBER m_suggestedLabelInk CONSTANT)
    Q_PROPERTY(QString keepItGoing MEMBER m_keepItGoing CONSTANT)
    Q_PROPERTY(QSizeF noteSize MEMBER m_noteSize CONSTANT)
    Q_PROPERTY(QColor noteSendFill MEMBER m_noteSendFill CONSTANT)
    Q_PROPERTY(QColor noteSendInk MEMBER m_noteSendInk CONSTANT)

public:
    // Sets just the fields that have no default below, so a new field needs either a default or an
    // entry there.
    explicit WorkStyle(QObject* parent = nullptr);

private:
    // A default like this one applies because the constructor does not name the field.
    double m_spacing = 10;
    QColor m_progressInk;
    QColor m_progressLineInk;
    QColor m_failedInk;
    // Fixed here as plain white, so changes to HomeInk do not reach it.
    QColor m_textInk = Qt::white;
    double m_textSize = 14.5;
    // One and a half times the text size: 14.5 + 7.25 = 21.75. The 14.5 is written out again and
    // not read from m_textSize, so a new text size needs this line changed as well.
    double m_textLineHeight = 14.5 + 7.25;
    double m_toggleSize = 13;
    double m_chevronSize = 10;
    // The half point needs a double; an int would cut it to 12.
    double m_lineSize = 12.5;
    double m_lineSymbolSize = 11;
    double m_lineIndent = 16;
    double m_statusSize = 13;
    double m_dotSize = 6;
    double m_metaSize = 12;
    // Written out in the constructor as "Copy", while the button texts below come from WozzleCopy.
    QString m_copyTip;

    QColor m_cardInk;
    double m_cardRadius = 12;
    // A limit on the width and not the width itself, going by its name in QML; the view has to
    // apply it, as nothing here does.
    double m_cardMaxWidth = 540;
    double m_questionSize = 14;
    QColor m_detailInk;
    double m_detailSize = 13;
    // This and the text below are read from WozzleCopy once, at construction, and stay the same
    // for the life of the object.
    QString m_allowText;
    QString m_dontAllowText;
    double m_buttonSize = 13;
    double m_buttonHeight = 30;

    double m_headerSize = 10;
    double m_askedSize = 13.5;
    QString m_answerHint;
    QString m_nextStepsLabel;
    QColor m_chipInk;
    QColor m_chipTextInk;
    QColor m_chipBorder;
    double m_chipSize = 13;
    double m_chipHeight = 26;

    // The defaults taken from HomeLayout are why this header includes HomeLayout.h; a change to
    // the constant there reaches this style without an edit here.
    QSizeF m_fileCardSize = HomeLayout::fileCardSize;
    QSizeF m_filePictureSize = HomeLayout::fileCardPreviewSize;
    // QML's rotation counts clockwise in degrees, so used there a negative value turns the item
    // counterclockwise.
    double m_fileTilt = -2;
    // White at an opacity of 0.6, built from numbers in the constructor, so it has no HomeInk
    // entry and what lies behind it shows through.
    QColor m_panelInk;
    QColor m_fileNameInk;
    double m_fileNameSize = 13.5;
    QColor m_kindLineInk;
    double m_kindLineSize = 12;
    double m_fileIconSize = 34;
    // A factor from 0 to 1: at 0.5 an item is drawn half see-through.
    double m_missingOpacity = 0.5;

    QString m_suggestedLabel;
    QColor m_suggestedLabelInk;
    QString m_keepItGoing;
    // Also shared through HomeLayout, while the inks of the note's send button come from HomeInk.
    QSizeF m_noteSize = HomeLayout::stickyNoteSize;
    QColor m_noteSendFill;
    QColor m_noteSendInk;
};

} // namespace velkin
