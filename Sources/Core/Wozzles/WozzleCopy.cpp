#include "Core/Wozzles/WozzleCopy.h"

namespace velkin::WozzleCopy {

QString onIt(const QString& name)
{
    return name + QStringLiteral("'s on it.");
}

QString snag(const QString& name)
{
    return name + QStringLiteral(" hit a snag.");
}

QString needsYourOK(const QString& name)
{
    return name + QStringLiteral(" needs your OK.");
}

QString askingLine(const QString& name, qsizetype count)
{
    return name + QStringLiteral(" did what it could and has ")
        + (count == 1 ? QStringLiteral("a question") : QStringLiteral("a few questions")) + u'.';
}

QString doneLine(const QString& name, const QString& summary)
{
    return summary.isEmpty() ? name + QStringLiteral("'s done.") : name + QStringLiteral("'s done. ") + summary;
}

QString fallbackJob(const QString& subject)
{
    return QStringLiteral("Looks after ") + subject + u'.';
}

QString made(const QStringList& names, int failed)
{
    if (names.isEmpty())
        return QStringLiteral("Couldn't make those Velkins right now.");
    QString list = names.last();
    if (names.size() > 1)
        list = names.first(names.size() - 1).join(u", ") + QStringLiteral(" and ") + names.last();
    const QString sentence = QStringLiteral("Made ") + list + u'.';
    if (failed < 1)
        return sentence;
    static const QStringList words { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
        QStringLiteral("four"), QStringLiteral("five") };
    const QString count = failed <= words.size() ? words[failed - 1] : QString::number(failed);
    return sentence + QStringLiteral(" Couldn't make the other ") + count + QStringLiteral(" right now.");
}

QString questionsHeader(qsizetype count)
{
    return count == 1 ? QStringLiteral("ONE QUESTION") : QStringLiteral("A FEW QUESTIONS");
}

AllowQuestionParts allowQuestionParts(const std::optional<QString>& app)
{
    if (!app || app->isEmpty())
        return { QStringLiteral("Can I use your computer? I'll click and type in the background."), std::nullopt, QString() };
    return { QStringLiteral("Can I use your computer? I'll click and type in "), *app, QStringLiteral(", in the background.") };
}

QString folderFailed(const QString& name, const QString& base)
{
    return QStringLiteral("Couldn't make ") + name + QStringLiteral("'s folder in ") + base
        + QStringLiteral(". Check Settings › Agents › Agent folder.");
}

QString progressCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 progress message") : QString::number(count) + QStringLiteral(" progress messages");
}

QString placeholder(const QString& name)
{
    return QStringLiteral("Message ") + name + QStringLiteral("...");
}

QString deleteQuestion(const QString& name, const QString& folder)
{
    return QStringLiteral("Delete ") + name + QStringLiteral("? Its files stay in ") + folder + u'.';
}

QString kindLine(const WozzleFile& file)
{
    switch (file.kind) {
    case WozzleFile::Kind::Web:
        return QStringLiteral("Web page · Open");
    case WozzleFile::Kind::Pdf:
        return QStringLiteral("PDF · Open");
    case WozzleFile::Kind::Image:
        return QStringLiteral("Image · Open");
    case WozzleFile::Kind::Other:
        break;
    }
    const QString extension = WozzleFile::pathExtension(file.path).toUpper();
    return extension.isEmpty() ? QStringLiteral("File · Open") : extension + QStringLiteral(" file · Open");
}

} // namespace velkin::WozzleCopy
