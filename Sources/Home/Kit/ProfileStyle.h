#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// An agent's profile page's style values, read in QML as
// `HomeStyle.profile`: its ink and its sizes (points).
class ProfileStyle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QColor jobInk MEMBER m_jobInk CONSTANT)
    // Across the column, on each side, and above and below its parts.
    Q_PROPERTY(double sideInset MEMBER m_sideInset CONSTANT)
    Q_PROPERTY(double topInset MEMBER m_topInset CONSTANT)
    Q_PROPERTY(double bottomInset MEMBER m_bottomInset CONSTANT)
    Q_PROPERTY(double spacing MEMBER m_spacing CONSTANT)
    Q_PROPERTY(double faceSize MEMBER m_faceSize CONSTANT)
    Q_PROPERTY(double nameSize MEMBER m_nameSize CONSTANT)
    Q_PROPERTY(double textSize MEMBER m_textSize CONSTANT)
    Q_PROPERTY(double headingSize MEMBER m_headingSize CONSTANT)
    Q_PROPERTY(double smallSize MEMBER m_smallSize CONSTANT)
    Q_PROPERTY(double titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(double rowPadding MEMBER m_rowPadding CONSTANT)
    Q_PROPERTY(double rowRadius MEMBER m_rowRadius CONSTANT)
    Q_PROPERTY(double editHeight MEMBER m_editHeight CONSTANT)
    // Between the palette and "Edit look".
    Q_PROPERTY(double editGlyphSpacing MEMBER m_editGlyphSpacing CONSTANT)
    // Seconds between redraws of the routines' state lines.
    Q_PROPERTY(double statusInterval MEMBER m_statusInterval CONSTANT)

    // The look editor: its panel, its sections and their choices.
    Q_PROPERTY(double editorInset MEMBER m_editorInset CONSTANT)
    Q_PROPERTY(double editorRadius MEMBER m_editorRadius CONSTANT)
    Q_PROPERTY(double editorSpacing MEMBER m_editorSpacing CONSTANT)
    Q_PROPERTY(double editorSectionSpacing MEMBER m_editorSectionSpacing CONSTANT)
    Q_PROPERTY(double editorTitleSize MEMBER m_editorTitleSize CONSTANT)
    Q_PROPERTY(double editorCharacterSpacing MEMBER m_editorCharacterSpacing CONSTANT)
    Q_PROPERTY(double editorCharacterLabelSpacing MEMBER m_editorCharacterLabelSpacing CONSTANT)
    Q_PROPERTY(double editorCharacterFaceSize MEMBER m_editorCharacterFaceSize CONSTANT)
    Q_PROPERTY(double editorCharacterFaceInset MEMBER m_editorCharacterFaceInset CONSTANT)
    Q_PROPERTY(double editorCharacterRingRadius MEMBER m_editorCharacterRingRadius CONSTANT)
    Q_PROPERTY(double editorOtherCharacterRingOpacity MEMBER m_editorOtherCharacterRingOpacity CONSTANT)
    Q_PROPERTY(double editorRingWidth MEMBER m_editorRingWidth CONSTANT)
    Q_PROPERTY(double editorHairSpacing MEMBER m_editorHairSpacing CONSTANT)
    Q_PROPERTY(double editorHairFaceSize MEMBER m_editorHairFaceSize CONSTANT)
    Q_PROPERTY(double editorSwatchSpacing MEMBER m_editorSwatchSpacing CONSTANT)
    Q_PROPERTY(double editorSwatchSize MEMBER m_editorSwatchSize CONSTANT)
    // How far the selected swatch's ring reaches past its edge.
    Q_PROPERTY(double editorSwatchRingOutset MEMBER m_editorSwatchRingOutset CONSTANT)
    Q_PROPERTY(QColor editorDoneInk MEMBER m_editorDoneInk CONSTANT)
    Q_PROPERTY(double editorDoneInset MEMBER m_editorDoneInset CONSTANT)
    Q_PROPERTY(double editorDoneTextSize MEMBER m_editorDoneTextSize CONSTANT)
    Q_PROPERTY(double editorDoneHeight MEMBER m_editorDoneHeight CONSTANT)

public:
    explicit ProfileStyle(QObject* parent = nullptr);

private:
    QColor m_jobInk;
    double m_sideInset = 87.5;
    // The page starts under the chat page's top band, which would hide it.
    double m_topInset;
    // Below the last part, in the room above the composer.
    double m_bottomInset = 18;
    double m_spacing = 18;
    double m_faceSize = 52;
    double m_nameSize = 17;
    double m_textSize = 13;
    double m_headingSize = 11;
    double m_smallSize = 12;
    double m_titleSize = 14;
    double m_rowPadding = 12;
    double m_rowRadius = 12;
    double m_editHeight = 26;
    double m_editGlyphSpacing = 4;
    double m_statusInterval = 30;
    double m_editorInset = 14;
    double m_editorRadius = 14;
    double m_editorSpacing = 14;
    double m_editorSectionSpacing = 8;
    double m_editorTitleSize = 11;
    double m_editorCharacterSpacing = 12;
    double m_editorCharacterLabelSpacing = 6;
    double m_editorCharacterFaceSize = 48;
    double m_editorCharacterFaceInset = 6;
    double m_editorCharacterRingRadius = 12;
    double m_editorOtherCharacterRingOpacity = 0.15;
    double m_editorRingWidth = 2;
    double m_editorHairSpacing = 10;
    double m_editorHairFaceSize = 40;
    double m_editorSwatchSpacing = 8;
    double m_editorSwatchSize = 22;
    double m_editorSwatchRingOutset = 3;
    QColor m_editorDoneInk = Qt::black;
    double m_editorDoneInset = 14;
    double m_editorDoneTextSize = 12;
    double m_editorDoneHeight = 26;
};

} // namespace velkin
