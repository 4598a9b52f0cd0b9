#include "Core/Integrations/LocalToolSearch.h"

#include "Core/Support/Text.h"

#include <algorithm>
#include <utility>

namespace velkin::LocalToolSearch {

QStringList words(QStringView query)
{
    QStringList result;
    QString word;
    const auto flush = [&] {
        if (Text::characterCount(word) >= 2)
            result.append(word);
        word.clear();
    };
    for (const uint c : query.toString().toLower().toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            word.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
        else
            flush();
    }
    flush();
    return result;
}

int score(const LocalTool& tool, const QStringList& words)
{
    const QString names = (tool.toolName + u' ' + tool.title).toLower();
    const QString description = tool.description.toLower();
    int total = 0;
    for (const auto& word : words) {
        if (names.contains(word))
            total += 2;
        if (description.contains(word))
            total += 1;
    }
    return total;
}

QList<LocalTool> best(const QList<LocalTool>& tools, QStringView query, qsizetype limit)
{
    const QStringList queryWords = words(query);
    QList<std::pair<int, const LocalTool*>> scored;
    for (const auto& tool : tools) {
        if (const int points = score(tool, queryWords); points > 0)
            scored.append({ points, &tool });
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<LocalTool> result;
    for (qsizetype i = 0; i < scored.size() && i < limit; ++i)
        result.append(*scored[i].second);
    return result;
}

} // namespace velkin::LocalToolSearch
