#include "Core/Integrations/PendingAppApproval.h"

#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppApprovalDetails.h"
#include "Core/Integrations/IntegrationText.h"

#include <QStringList>

namespace velkin {

QString PendingAppApproval::appName(const AppNames& names) const
{
    return names.name(approval.app);
}

QString PendingAppApproval::question(const AppNames& names) const
{
    return AppActionCopy::question(approval.name, appName(names));
}

QString PendingAppApproval::spokenQuestion(const AppNames& names) const
{
    QStringList sentences { question(names) };

    QStringList rows;
    std::optional<QString> alsoTo;
    for (const auto& detail : approval.details) {
        if (detail.label == AppApprovalDetails::alsoToLabel) {
            if (!alsoTo)
                alsoTo = detail.value;
        } else if (rows.size() < 2) {
            rows.append(detail.label.toLower() + u' ' + detail.value);
        }
    }
    if (!rows.isEmpty())
        sentences.append(IntegrationText::capitalised(rows.join(QStringLiteral(", "))) + u'.');
    if (alsoTo)
        sentences.append(QStringLiteral("Also to ") + *alsoTo + u'.');
    sentences.append(sayYes.toString());
    return sentences.join(u' ');
}

QString PendingAppApproval::chatText(const AppNames& names) const
{
    QStringList lines { question(names) };
    for (const auto& detail : approval.details)
        lines.append(AppActionCopy::detailLine(detail));
    return lines.join(u'\n');
}

} // namespace velkin
