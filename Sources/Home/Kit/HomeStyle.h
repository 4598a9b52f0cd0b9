#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class ChatStyle;
class DockStyle;
class NotchStyle;
class ProfileStyle;
class SidePanelStyle;
class SuggestionsStyle;
class WorkStyle;

// The style of the notch and home views, for QML: one style per feature
// (`notch`, `chat`, `suggestions`, `dock`, `work`, `sidePanel`, `profile`)
// and the values that the views of more than one feature read, as colours,
// type sizes (in points, as font.pixelSize takes them), paddings and radii.
// The values come from the core's layout rules and inks, so that QML holds
// layout glue and no literal colour or size.
class HomeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("Home/Kit/ChatStyle.h")
    Q_MOC_INCLUDE("Home/Kit/DockStyle.h")
    Q_MOC_INCLUDE("Home/Kit/WorkStyle.h")
    Q_MOC_INCLUDE("Home/Kit/ProfileStyle.h")
    Q_MOC_INCLUDE("Home/Kit/SidePanelStyle.h")
    Q_MOC_INCLUDE("Home/Kit/NotchStyle.h")
    Q_MOC_INCLUDE("Home/Kit/SuggestionsStyle.h")

    // ----- The notch's own values
    Q_PROPERTY(velkin::NotchStyle* notch READ notch CONSTANT)
    // ----- The home window's own values
    Q_PROPERTY(velkin::ChatStyle* chat READ chat CONSTANT)
    // ----- The suggestions page's own values
    Q_PROPERTY(velkin::SuggestionsStyle* suggestions READ suggestions CONSTANT)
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
    Q_PROPERTY(double dropTargetStroke MEMBER m_dropTargetStroke CONSTANT)

    // ----- Text box
    Q_PROPERTY(double fieldSpacing MEMBER m_fieldSpacing CONSTANT)

    // ----- Cards under the notch: notices and the morning greeting
    Q_PROPERTY(QColor cardInk MEMBER m_cardInk CONSTANT)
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
    Q_PROPERTY(double highlightRadius MEMBER m_highlightRadius CONSTANT)
    Q_PROPERTY(QColor hoverInk MEMBER m_hoverInk CONSTANT)
    Q_PROPERTY(double appsSpacing MEMBER m_appsSpacing CONSTANT)
    Q_PROPERTY(double minimumGap MEMBER m_minimumGap CONSTANT)
    Q_PROPERTY(QColor previewInk MEMBER m_previewInk CONSTANT)
    Q_PROPERTY(QColor unreadInk MEMBER m_unreadInk CONSTANT)
    Q_PROPERTY(double unreadDotSize MEMBER m_unreadDotSize CONSTANT)
    Q_PROPERTY(double countSize MEMBER m_countSize CONSTANT)
    Q_PROPERTY(double countInset MEMBER m_countInset CONSTANT)
    Q_PROPERTY(double countMinimum MEMBER m_countMinimum CONSTANT)
    Q_PROPERTY(QColor countFill MEMBER m_countFill CONSTANT)
    Q_PROPERTY(QColor countInk MEMBER m_countInk CONSTANT)
    Q_PROPERTY(QColor secondaryInk MEMBER m_secondaryInk CONSTANT)
    Q_PROPERTY(double smallGlyphSize MEMBER m_smallGlyphSize CONSTANT)
    // SymbolGlyph weights of semibold and bold symbols.
    Q_PROPERTY(double semiboldGlyph MEMBER m_semiboldGlyph CONSTANT)
    Q_PROPERTY(double boldGlyph MEMBER m_boldGlyph CONSTANT)
    Q_PROPERTY(QColor fileGlyphInk MEMBER m_fileGlyphInk CONSTANT)

    // ----- The home window
    Q_PROPERTY(QColor capsuleInk MEMBER m_capsuleInk CONSTANT)
    Q_PROPERTY(QColor selectedTopInk MEMBER m_selectedTopInk CONSTANT)
    Q_PROPERTY(QColor selectedBottomInk MEMBER m_selectedBottomInk CONSTANT)
    Q_PROPERTY(QColor selectedTitleInk MEMBER m_selectedTitleInk CONSTANT)
    Q_PROPERTY(QColor selectedSecondaryInk MEMBER m_selectedSecondaryInk CONSTANT)
    Q_PROPERTY(QColor popoverInk MEMBER m_popoverInk CONSTANT)
    Q_PROPERTY(QColor popoverBorderInk MEMBER m_popoverBorderInk CONSTANT)
    Q_PROPERTY(QColor selectedEdgeInk MEMBER m_selectedEdgeInk CONSTANT)
    Q_PROPERTY(double sidebarTitleSize MEMBER m_sidebarTitleSize CONSTANT)
    Q_PROPERTY(double sidebarTimeSize MEMBER m_sidebarTimeSize CONSTANT)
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
    Q_PROPERTY(double capsulePressedOpacity MEMBER m_capsulePressedOpacity CONSTANT)
    Q_PROPERTY(QColor deleteFillInk MEMBER m_deleteFillInk CONSTANT)

public:
    explicit HomeStyle(QObject* parent = nullptr);

    NotchStyle* notch() const { return m_notch; }
    ChatStyle* chat() const { return m_chat; }
    SuggestionsStyle* suggestions() const { return m_suggestions; }
    DockStyle* dock() const { return m_dock; }
    WorkStyle* work() const { return m_work; }
    SidePanelStyle* sidePanel() const { return m_sidePanel; }
    ProfileStyle* profile() const { return m_profile; }

    // A quick-peek file card's face by its kind (FilePilePresenter.FileKind),
    // and the name of the glyph drawn on it (none for a PDF).
    Q_INVOKABLE QColor fileFace(int kind) const;
    Q_INVOKABLE QString fileGlyph(int kind) const;

private:
    NotchStyle* m_notch;
    ChatStyle* m_chat;
    SuggestionsStyle* m_suggestions;
    DockStyle* m_dock;
    WorkStyle* m_work;
    SidePanelStyle* m_sidePanel;
    ProfileStyle* m_profile;
    QColor m_notchInk;
    QColor m_textInk;
    double m_dropTargetStroke;

    double m_fieldSpacing;

    QColor m_cardInk;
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

    double m_highlightRadius;
    QColor m_hoverInk;
    double m_appsSpacing;
    double m_minimumGap;
    QColor m_previewInk;
    QColor m_unreadInk;
    double m_unreadDotSize;
    double m_countSize;
    double m_countInset;
    double m_countMinimum;
    QColor m_countFill;
    QColor m_countInk;
    QColor m_secondaryInk;
    double m_smallGlyphSize;
    double m_semiboldGlyph;
    double m_boldGlyph;
    QColor m_fileGlyphInk;

    QColor m_capsuleInk;
    QColor m_selectedTopInk;
    QColor m_selectedBottomInk;
    QColor m_selectedTitleInk;
    QColor m_selectedSecondaryInk;
    QColor m_popoverInk;
    QColor m_popoverBorderInk;
    QColor m_selectedEdgeInk;
    double m_sidebarTitleSize;
    double m_sidebarTimeSize;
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
    double m_capsulePressedOpacity;
    QColor m_deleteFillInk;
};

} // namespace velkin
