#include "Core/Computer/ElementList.h"

#include <QStringList>

#include <algorithm>

namespace velkin::ElementList {

namespace {

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString quotedList(const QStringList& texts)
{
    QStringList quotedTexts;
    for (const QString& text : texts)
        quotedTexts.append(quoted(text));
    return quotedTexts.join(QStringLiteral(", "));
}

// Whole numbers already; any fraction is cut off.
QString whole(double number)
{
    return QString::number(qint64(number));
}

} // namespace

QString moreLine()
{
    return QStringLiteral("\u2026more; scroll or name a window to see the rest");
}

QString text(const ComputerState& state, const AppGuide* guide)
{
    QStringList lines;
    lines.append(state.windowTitle.isEmpty() ? state.app + QStringLiteral(" \u2014 untitled window")
                                             : state.app + QStringLiteral(" \u2014 ") + quoted(state.windowTitle));
    if (guide)
        lines.append(skillHint(*guide));
    if (!state.otherWindows.isEmpty())
        lines.append(QStringLiteral("Other windows: ") + quotedList(state.otherWindows));
    if (state.note)
        lines.append(*state.note);
    for (const ComputerElement& element : state.elements)
        lines.append(line(element, state.focusedIndex == element.index));
    if (state.truncated)
        lines.append(moreLine());
    return lines.join(u'\n');
}

QString line(const ComputerElement& element, bool focused)
{
    QString result = u'[' + QString::number(element.index) + u']';
    if (focused)
        result += u'*';
    result += u' ' + element.role + u' ' + quoted(element.label);
    if (element.isSecure)
        result += QStringLiteral(" (not readable)");
    else if (element.value)
        result += QStringLiteral(" = ") + quoted(*element.value);
    if (!element.isEnabled)
        result += QStringLiteral(" (disabled)");
    const QRectF& frame = element.frame;
    result += QStringLiteral("  @ ") + whole(frame.x()) + u',' + whole(frame.y()) + u' ' + whole(frame.width()) + u'x'
        + whole(frame.height());
    return result;
}

QString skillHint(const AppGuide& guide)
{
    return QStringLiteral("Guide: the app-") + guide.id + QStringLiteral(" skill explains how ") + guide.name
        + QStringLiteral(" works.");
}

QString appsText(const QList<ComputerApp>& apps)
{
    if (apps.isEmpty())
        return QStringLiteral("No apps are open.");
    QList<const ComputerApp*> sorted;
    for (const ComputerApp& app : apps)
        sorted.append(&app);
    std::stable_sort(sorted.begin(), sorted.end(), [](const ComputerApp* a, const ComputerApp* b) {
        if (a->isFrontmost != b->isFrontmost)
            return a->isFrontmost;
        return a->name.toLower() < b->name.toLower();
    });
    QStringList lines;
    for (const ComputerApp* entry : sorted) {
        const ComputerApp& app = *entry;
        QString line = app.name;
        if (app.bundleID)
            line += QStringLiteral(" (") + *app.bundleID + u')';
        if (app.isFrontmost)
            line += QStringLiteral(", frontmost");
        QStringList titles;
        for (const QString& title : app.windowTitles) {
            if (!title.isEmpty())
                titles.append(title);
        }
        line += titles.isEmpty() ? QStringLiteral(", no named windows")
                                 : QStringLiteral(", windows: ") + quotedList(titles);
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace velkin::ElementList
