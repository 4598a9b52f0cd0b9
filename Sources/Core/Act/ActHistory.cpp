#include "Core/Act/ActHistory.h"

#include "Core/Act/NumberedSteps.h"
#include "Core/Support/Text.h"

namespace velkin {

namespace {

QString quoted(const QString& text)
{
    const QString shown = Text::characterCount(text) > ActHistory::textLimit
        ? Text::prefixCharacters(text, ActHistory::textLimit) + u'\u2026'
        : text;
    return u'"' + shown + u'"';
}

// The host as it travels, or the whole link when it has none.
QString linkName(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    return host.isEmpty() ? url.toString(QUrl::FullyEncoded) : host;
}

} // namespace

void ActHistory::recordDone(
    const ActCommand& command, const std::optional<ComputerElement>& element, const QString& app)
{
    if (const auto phrases = phrase(command, element, app))
        entries.append({ phrases->first, true });
}

void ActHistory::recordFailure(const ActCommand& command, const std::optional<ComputerElement>& element,
    const QString& app, const QString& message)
{
    if (const auto phrases = phrase(command, element, app))
        entries.append({ QStringLiteral("Tried to ") + phrases->second + QStringLiteral(": ") + message, false });
}

void ActHistory::note(const QString& line)
{
    entries.append({ line, false });
}

QStringList ActHistory::doneList() const
{
    QStringList done;
    for (const Entry& entry : entries) {
        if (entry.isDone)
            done.append(entry.text);
    }
    return done;
}

QString ActHistory::numbered() const
{
    QStringList steps;
    for (const Entry& entry : entries)
        steps.append(entry.text);
    return numberedSteps(steps);
}

QString ActHistory::messageText(const QString& spoken, const std::optional<QString>& ending) const
{
    QStringList paragraphs;
    if (!spoken.isEmpty())
        paragraphs.append(spoken);
    const QStringList done = doneList();
    if (!done.isEmpty())
        paragraphs.append(done.join(QStringLiteral(" \u00B7 ")));
    if (ending && !ending->isEmpty())
        paragraphs.append(*ending);
    return paragraphs.join(QStringLiteral("\n\n"));
}

std::optional<std::pair<QString, QString>> ActHistory::phrase(
    const ActCommand& command, const std::optional<ComputerElement>& element, const QString& app)
{
    const QString in = app.isEmpty() ? QString() : QStringLiteral(" in ") + app;
    const auto both = [&](const QString& past, const QString& attempt, const QString& rest) {
        return std::optional(std::pair { past + rest, attempt + rest });
    };

    if (const auto* click = std::get_if<ActCommand::Click>(&command.value)) {
        QString target;
        if (const auto* point = std::get_if<ClickTarget::Point>(&click->target.value))
            target = QStringLiteral("at ") + QString::number(point->x) + u',' + QString::number(point->y);
        else
            target = name(element, std::get<ClickTarget::Element>(click->target.value).number);
        const QString rest = u' ' + target + in;
        if (click->button == MouseButton::Right)
            return both(QStringLiteral("Right-clicked"), QStringLiteral("right-click"), rest);
        if (click->clicks >= 2)
            return both(QStringLiteral("Double-clicked"), QStringLiteral("double-click"), rest);
        return both(QStringLiteral("Clicked"), QStringLiteral("click"), rest);
    }
    if (const auto* type = std::get_if<ActCommand::Type>(&command.value))
        return both(QStringLiteral("Typed "), QStringLiteral("type "), quoted(type->text) + in);
    if (const auto* set = std::get_if<ActCommand::Set>(&command.value))
        return both(QStringLiteral("Set "), QStringLiteral("set "),
            name(element, set->element) + QStringLiteral(" to ") + quoted(set->text) + in);
    if (const auto* key = std::get_if<ActCommand::Key>(&command.value))
        return both(QStringLiteral("Pressed "), QStringLiteral("press "), key->combo.symbols() + in);
    if (const auto* scroll = std::get_if<ActCommand::Scroll>(&command.value))
        return both(QStringLiteral("Scrolled "), QStringLiteral("scroll "), toString(scroll->direction) + in);
    if (const auto* open = std::get_if<ActCommand::Open>(&command.value))
        return both(QStringLiteral("Opened "), QStringLiteral("open "), open->app);
    if (const auto* url = std::get_if<ActCommand::Url>(&command.value))
        return both(QStringLiteral("Opened "), QStringLiteral("open "), linkName(url->url));
    return std::nullopt;
}

QString ActHistory::name(const std::optional<ComputerElement>& element, qint64 index)
{
    if (!element)
        return QStringLiteral("item ") + QString::number(index);
    if (!element->label.isEmpty())
        return quoted(element->label);
    return QStringLiteral("the ") + element->role;
}

} // namespace velkin
