/*
 * Offers the colours and sizes of the settings window to QML as one singleton with read-only
 * values. Each property reads a field directly, with no getter between them. All are marked
 * CONSTANT and have no change signal, so a QML binding reads a value and is not told of a later
 * change; the fields must therefore be final once the constructor returns. Colours are filled in
 * by the constructor and numbers by the defaults beside the fields, so a new value needs its
 * property, its field and one of these two sources.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The style values of the settings window, for QML: the palette (named as
// in Core/Settings/SettingsInk.h) and the type sizes in points, as
// font.pixelSize takes them. QML holds layout glue and no literal colour or
// type size.
class SettingsStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor sidebar MEMBER m_sidebar CONSTANT)
    Q_PROPERTY(QColor content MEMBER m_content CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER m_hairline CONSTANT)
    Q_PROPERTY(QColor back MEMBER m_back CONSTANT)
    Q_PROPERTY(QColor account MEMBER m_account CONSTANT)
    Q_PROPERTY(QColor monogram MEMBER m_monogram CONSTANT)
    Q_PROPERTY(QColor selectedRow MEMBER m_selectedRow CONSTANT)
    Q_PROPERTY(QColor hoverRow MEMBER m_hoverRow CONSTANT)
    Q_PROPERTY(QColor navText MEMBER m_navText CONSTANT)
    Q_PROPERTY(QColor sectionLabel MEMBER m_sectionLabel CONSTANT)
    Q_PROPERTY(QColor footer MEMBER m_footer CONSTANT)
    Q_PROPERTY(QColor subtitle MEMBER m_subtitle CONSTANT)
    Q_PROPERTY(QColor card MEMBER m_card CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER m_cardBorder CONSTANT)
    Q_PROPERTY(QColor divider MEMBER m_divider CONSTANT)
    Q_PROPERTY(QColor rowDetail MEMBER m_rowDetail CONSTANT)
    Q_PROPERTY(QColor rowHover MEMBER m_rowHover CONSTANT)
    Q_PROPERTY(QColor toggleOff MEMBER m_toggleOff CONSTANT)
    Q_PROPERTY(QColor knobOff MEMBER m_knobOff CONSTANT)
    Q_PROPERTY(QColor chip MEMBER m_chip CONSTANT)
    Q_PROPERTY(QColor chipText MEMBER m_chipText CONSTANT)
    Q_PROPERTY(QColor field MEMBER m_field CONSTANT)
    Q_PROPERTY(QColor placeholder MEMBER m_placeholder CONSTANT)
    Q_PROPERTY(QColor selectionRing MEMBER m_selectionRing CONSTANT)
    Q_PROPERTY(QColor meterIdle MEMBER m_meterIdle CONSTANT)
    Q_PROPERTY(QColor whiteTop MEMBER m_whiteTop CONSTANT)
    Q_PROPERTY(QColor whiteBottom MEMBER m_whiteBottom CONSTANT)
    Q_PROPERTY(QColor whiteEdge MEMBER m_whiteEdge CONSTANT)
    Q_PROPERTY(QColor darkLabel MEMBER m_darkLabel CONSTANT)
    Q_PROPERTY(QColor blueLabel MEMBER m_blueLabel CONSTANT)
    Q_PROPERTY(QColor readyDot MEMBER m_readyDot CONSTANT)
    Q_PROPERTY(QColor reconnectDot MEMBER m_reconnectDot CONSTANT)
    Q_PROPERTY(QColor statusText MEMBER m_statusText CONSTANT)
    Q_PROPERTY(QColor danger MEMBER m_danger CONSTANT)
    Q_PROPERTY(QColor unchosenMark MEMBER m_unchosenMark CONSTANT)
    Q_PROPERTY(QColor label MEMBER m_label CONSTANT)
    Q_PROPERTY(QColor black MEMBER m_black CONSTANT)
    Q_PROPERTY(QColor reddit MEMBER m_reddit CONSTANT)
    Q_PROPERTY(QColor whatsApp MEMBER m_whatsApp CONSTANT)

    // The sidebar's width.
    Q_PROPERTY(double sidebarWidth MEMBER m_sidebarWidth CONSTANT)
    Q_PROPERTY(double sidebarTitleSize MEMBER m_sidebarTitleSize CONSTANT)
    // The sidebar's group headers.
    Q_PROPERTY(double sectionLabelSize MEMBER m_sectionLabelSize CONSTANT)
    Q_PROPERTY(double navTitleSize MEMBER m_navTitleSize CONSTANT)
    Q_PROPERTY(double navIconSize MEMBER m_navIconSize CONSTANT)
    Q_PROPERTY(double backTextSize MEMBER m_backTextSize CONSTANT)
    Q_PROPERTY(double backIconSize MEMBER m_backIconSize CONSTANT)
    Q_PROPERTY(double accountLabelSize MEMBER m_accountLabelSize CONSTANT)
    Q_PROPERTY(double monogramSize MEMBER m_monogramSize CONSTANT)
    Q_PROPERTY(double footerSize MEMBER m_footerSize CONSTANT)
    Q_PROPERTY(double pageTitleSize MEMBER m_pageTitleSize CONSTANT)
    Q_PROPERTY(double pageSubtitleSize MEMBER m_pageSubtitleSize CONSTANT)
    Q_PROPERTY(double pageSectionLabelSize MEMBER m_pageSectionLabelSize CONSTANT)
    Q_PROPERTY(double rowTitleSize MEMBER m_rowTitleSize CONSTANT)
    // Row details, captions and status lines.
    Q_PROPERTY(double rowDetailSize MEMBER m_rowDetailSize CONSTANT)
    Q_PROPERTY(double rowIconSize MEMBER m_rowIconSize CONSTANT)
    Q_PROPERTY(double buttonTextSize MEMBER m_buttonTextSize CONSTANT)
    // The Shortcuts page's row buttons.
    Q_PROPERTY(double smallButtonTextSize MEMBER m_smallButtonTextSize CONSTANT)
    Q_PROPERTY(double keyCapSize MEMBER m_keyCapSize CONSTANT)
    Q_PROPERTY(double fieldTextSize MEMBER m_fieldTextSize CONSTANT)
    Q_PROPERTY(double chipTextSize MEMBER m_chipTextSize CONSTANT)
    Q_PROPERTY(double pillTextSize MEMBER m_pillTextSize CONSTANT)
    Q_PROPERTY(double linkIconSize MEMBER m_linkIconSize CONSTANT)
    Q_PROPERTY(double tileNameSize MEMBER m_tileNameSize CONSTANT)
    Q_PROPERTY(double tileDetailSize MEMBER m_tileDetailSize CONSTANT)
    Q_PROPERTY(double tileIconSize MEMBER m_tileIconSize CONSTANT)
    Q_PROPERTY(double languageNameSize MEMBER m_languageNameSize CONSTANT)
    Q_PROPERTY(double languageNativeSize MEMBER m_languageNativeSize CONSTANT)
    Q_PROPERTY(double deviceNameSize MEMBER m_deviceNameSize CONSTANT)
    // Titles of the connector cards.
    Q_PROPERTY(double cardTitleSize MEMBER m_cardTitleSize CONSTANT)
    // Letter spacing of section labels.
    Q_PROPERTY(double letterTracking MEMBER m_letterTracking CONSTANT)

public:
    // The parent has a default so that the QML engine can create the singleton itself, which needs
    // a constructor callable without arguments. It is explicit so that a QObject pointer does not
    // turn into a style by accident.
    explicit SettingsStyle(QObject* parent = nullptr);

private:
    // The colours have no defaults here: the constructor's initialiser list gives each its value.
    // Their order is the order of initialisation, so a field moved here should be moved in that
    // list too.
    QColor m_sidebar;
    QColor m_content;
    QColor m_hairline;
    QColor m_back;
    QColor m_account;
    QColor m_monogram;
    QColor m_selectedRow;
    QColor m_hoverRow;
    QColor m_navText;
    QColor m_sectionLabel;
    QColor m_footer;
    QColor m_subtitle;
    QColor m_card;
    QColor m_cardBorder;
    QColor m_divider;
    QColor m_rowDetail;
    QColor m_rowHover;
    QColor m_toggleOff;
    QColor m_knobOff;
    QColor m_chip;
    QColor m_chipText;
    QColor m_field;
    QColor m_placeholder;
    QColor m_selectionRing;
    QColor m_meterIdle;
    QColor m_whiteTop;
    QColor m_whiteBottom;
    QColor m_whiteEdge;
    QColor m_darkLabel;
    QColor m_blueLabel;
    QColor m_readyDot;
    QColor m_reconnectDot;
    QColor m_statusText;
    QColor m_danger;
    QColor m_unchosenMark;
    QColor m_label;
    QColor m_black;
    QColor m_reddit;
    QColor m_whatsApp;
    // The one layout width among the numbers. From here on each field carries its own value, and
    // the constructor does not touch it, so changing a number here is enough.
    double m_sidebarWidth = 230;
    double m_sidebarTitleSize = 17;
    // For the sidebar only; labels inside a page have their own size, half a point smaller, so the
    // two can be tuned apart.
    double m_sectionLabelSize = 10;
    double m_navTitleSize = 14;
    double m_navIconSize = 13;
    double m_backTextSize = 13;
    double m_backIconSize = 11;
    double m_accountLabelSize = 13;
    double m_monogramSize = 14;
    double m_footerSize = 10;
    // The largest text size here, ahead of the sidebar's title at 17 and the connector cards'
    // titles at 15.
    double m_pageTitleSize = 20;
    double m_pageSubtitleSize = 12.5;
    double m_pageSectionLabelSize = 9.5;
    double m_rowTitleSize = 13.5;
    // Two points under the row title's 13.5, which keeps the detail line second to it. Captions
    // and status lines use this value too, so a change reaches further than the rows.
    double m_rowDetailSize = 11.5;
    double m_rowIconSize = 15;
    double m_buttonTextSize = 13;
    // One point under the ordinary button text, and a field of its own so that the Shortcuts page
    // can change without the other buttons.
    double m_smallButtonTextSize = 12;
    double m_keyCapSize = 10.5;
    double m_fieldTextSize = 13;
    double m_chipTextSize = 12;
    double m_pillTextSize = 12.5;
    double m_linkIconSize = 11;
    double m_tileNameSize = 14;
    double m_tileDetailSize = 12;
    double m_tileIconSize = 26;
    double m_languageNameSize = 12.5;
    // Smaller than the 12.5 of the language's name, so that of the two names the native one is the
    // quieter.
    double m_languageNativeSize = 11;
    double m_deviceNameSize = 14;
    double m_cardTitleSize = 15;
    // A distance added between letters, not a size, so it does not grow or shrink when a label's
    // size is changed.
    double m_letterTracking = 1.5;
};

} // namespace velkin
