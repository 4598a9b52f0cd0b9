#include "Computer/AtspiRoles.h"

#include "Desktop/Atspi.h"

#include <atspi/atspi-constants.h>

#include <QLocale>

namespace velkin::AtspiRoles {

Role translate(quint32 role, const QList<quint32>& states)
{
    const auto plain = [](QStringView name) { return Role { name.toString(), std::nullopt }; };
    const auto with = [](QStringView name, QStringView subrole) {
        return Role { name.toString(), subrole.toString() };
    };
    switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
        return plain(u"AXButton");
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return with(u"AXCheckBox", u"AXToggle");
    case ATSPI_ROLE_CHECK_BOX:
        return plain(u"AXCheckBox");
    case ATSPI_ROLE_RADIO_BUTTON:
        return plain(u"AXRadioButton");
    case ATSPI_ROLE_PAGE_TAB:
        return with(u"AXRadioButton", u"AXTabButton");
    case ATSPI_ROLE_LINK:
        return plain(u"AXLink");
    case ATSPI_ROLE_PASSWORD_TEXT:
        return with(u"AXTextField", u"AXSecureTextField");
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_PARAGRAPH:
    case ATSPI_ROLE_DOCUMENT_TEXT:
        if (!Atspi::hasState(states, ATSPI_STATE_EDITABLE))
            return plain(u"AXStaticText");
        return plain(Atspi::hasState(states, ATSPI_STATE_MULTI_LINE) ? u"AXTextArea" : u"AXTextField");
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
    case ATSPI_ROLE_HEADING:
    case ATSPI_ROLE_CAPTION:
        return plain(u"AXStaticText");
    case ATSPI_ROLE_COMBO_BOX:
        return plain(u"AXComboBox");
    case ATSPI_ROLE_SLIDER:
        return plain(u"AXSlider");
    case ATSPI_ROLE_SPIN_BUTTON:
        return plain(u"AXIncrementor");
    case ATSPI_ROLE_MENU:
        return plain(u"AXMenuBarItem");
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_TEAROFF_MENU_ITEM:
        return plain(u"AXMenuItem");
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TABLE_ROW:
    case ATSPI_ROLE_TREE_ITEM:
        return plain(u"AXRow");
    case ATSPI_ROLE_TABLE_CELL:
        return plain(u"AXCell");
    case ATSPI_ROLE_FRAME:
        return with(u"AXWindow", u"AXStandardWindow");
    case ATSPI_ROLE_DIALOG:
    case ATSPI_ROLE_ALERT:
    case ATSPI_ROLE_FILE_CHOOSER:
        return with(u"AXWindow", u"AXDialog");
    case ATSPI_ROLE_WINDOW:
        return plain(u"AXWindow");
    case ATSPI_ROLE_TOOL_BAR:
        return plain(u"AXToolbar");
    case ATSPI_ROLE_DOCUMENT_WEB:
        return plain(u"AXWebArea");
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
        return plain(u"AXList");
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
        return plain(u"AXTable");
    case ATSPI_ROLE_SCROLL_PANE:
        return plain(u"AXScrollArea");
    case ATSPI_ROLE_SCROLL_BAR:
        return plain(u"AXScrollBar");
    case ATSPI_ROLE_MENU_BAR:
        return plain(u"AXMenuBar");
    case ATSPI_ROLE_POPUP_MENU:
        return plain(u"AXMenu");
    case ATSPI_ROLE_PAGE_TAB_LIST:
        return plain(u"AXTabGroup");
    case ATSPI_ROLE_IMAGE:
    case ATSPI_ROLE_ICON:
        return plain(u"AXImage");
    case ATSPI_ROLE_APPLICATION:
        return plain(u"AXApplication");
    default:
        return plain(u"AXGroup");
    }
}

bool isStandardWindow(quint32 role)
{
    return role != ATSPI_ROLE_DIALOG && role != ATSPI_ROLE_ALERT && role != ATSPI_ROLE_FILE_CHOOSER
        && role != ATSPI_ROLE_WINDOW && role != ATSPI_ROLE_TOOL_TIP && role != ATSPI_ROLE_POPUP_MENU;
}

bool isPassword(quint32 role)
{
    return role == ATSPI_ROLE_PASSWORD_TEXT;
}

bool isCheckable(quint32 role)
{
    return role == ATSPI_ROLE_CHECK_BOX || role == ATSPI_ROLE_RADIO_BUTTON || role == ATSPI_ROLE_TOGGLE_BUTTON
        || role == ATSPI_ROLE_CHECK_MENU_ITEM || role == ATSPI_ROLE_RADIO_MENU_ITEM;
}

std::optional<QString> actionName(QStringView toolkitAction)
{
    const QString name = toolkitAction.toString().toLower();
    if (name == u"press" || name == u"click" || name == u"toggle" || name == u"activate" || name == u"jump")
        return QStringLiteral("AXPress");
    if (name == u"showmenu" || name == u"show menu" || name == u"menu" || name == u"popup")
        return QStringLiteral("AXShowMenu");
    return std::nullopt;
}

QString numberText(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace velkin::AtspiRoles
