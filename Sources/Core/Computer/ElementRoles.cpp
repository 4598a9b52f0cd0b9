#include "Core/Computer/ElementRoles.h"

#include "Core/Support/Text.h"

#include <cmath>

namespace velkin::ElementRoles {

namespace {

bool isUsable(double number)
{
    return std::isfinite(number) && std::abs(number) <= 1'000'000;
}

} // namespace

const QStringList& showsValue()
{
    static const QStringList roles {
        QStringLiteral("text field"),
        QStringLiteral("search field"),
        QStringLiteral("text area"),
        QStringLiteral("checkbox"),
        QStringLiteral("radio button"),
        QStringLiteral("pop-up button"),
        QStringLiteral("combo box"),
        QStringLiteral("slider"),
        QStringLiteral("stepper"),
    };
    return roles;
}

const QStringList& needsText()
{
    static const QStringList roles { QStringLiteral("row"), QStringLiteral("cell"), QStringLiteral("text") };
    return roles;
}

std::optional<QString> name(QStringView role, const std::optional<QString>& subrole)
{
    struct Row {
        QStringView role;
        // Empty: any subrole.
        QStringView subrole;
        QStringView name;
    };
    static constexpr Row rows[] = {
        { u"AXTextField", u"AXSecureTextField", u"secure text field" },
        { u"AXTextField", u"AXSearchField", u"search field" },
        { u"AXRadioButton", u"AXTabButton", u"tab" },
        { u"AXButton", {}, u"button" },
        { u"AXLink", {}, u"link" },
        { u"AXTextField", {}, u"text field" },
        { u"AXTextArea", {}, u"text area" },
        { u"AXCheckBox", {}, u"checkbox" },
        { u"AXRadioButton", {}, u"radio button" },
        { u"AXPopUpButton", {}, u"pop-up button" },
        { u"AXMenuButton", {}, u"menu button" },
        { u"AXMenuItem", {}, u"menu item" },
        { u"AXMenuBarItem", {}, u"menu" },
        { u"AXComboBox", {}, u"combo box" },
        { u"AXSlider", {}, u"slider" },
        { u"AXIncrementor", {}, u"stepper" },
        { u"AXDisclosureTriangle", {}, u"disclosure triangle" },
        { u"AXRow", {}, u"row" },
        { u"AXCell", {}, u"cell" },
        { u"AXStaticText", {}, u"text" },
    };
    for (const Row& row : rows) {
        if (row.role != role)
            continue;
        if (row.subrole.isEmpty() || (subrole && *subrole == row.subrole))
            return row.name.toString();
    }
    return std::nullopt;
}

std::optional<QString> clean(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString result = Text::collapsed(*text);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<ComputerElement> element(qint64 index, QStringView role, const std::optional<QString>& subrole,
    const std::optional<QString>& title, const std::optional<QString>& description,
    const std::optional<QString>& placeholder, const std::optional<QString>& value, const QRectF& screenFrame,
    const ScreenshotGeometry& geometry, bool isEnabled)
{
    const auto plainName = name(role, subrole);
    if (!plainName)
        return std::nullopt;
    const double x = screenFrame.x(), y = screenFrame.y(), width = screenFrame.width(), height = screenFrame.height();
    if (!isUsable(x) || !isUsable(y) || !isUsable(width) || !isUsable(height))
        return std::nullopt;
    if (!(width >= 1 && height >= 1))
        return std::nullopt;

    const bool isSecure = *plainName == u"secure text field";
    QString label;
    for (const auto* candidate : { &title, &description, &placeholder }) {
        if (auto cleaned = clean(*candidate)) {
            label = *cleaned;
            break;
        }
    }
    std::optional<QString> shownValue = showsValue().contains(*plainName) ? clean(value) : std::nullopt;
    if (*plainName == u"text") {
        // A static text's value is the text itself.
        if (auto text = clean(value))
            label = *text;
        shownValue.reset();
    }
    if (needsText().contains(*plainName) && label.isEmpty())
        return std::nullopt;

    return ComputerElement {
        .index = index,
        .role = *plainName,
        .label = Text::clipped(label, labelLimit),
        .value = shownValue ? std::optional(Text::clipped(*shownValue, labelLimit)) : std::nullopt,
        .frame = geometry.pixels(screenFrame),
        .screenFrame = screenFrame,
        .isEnabled = isEnabled,
        .isSecure = isSecure,
    };
}

} // namespace velkin::ElementRoles
