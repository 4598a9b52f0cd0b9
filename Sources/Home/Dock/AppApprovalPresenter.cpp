/*
 * Composes the card's texts once, in the constructor, and turns each click into a call of the
 * given answer with true or false.
 */
#include "Home/Dock/AppApprovalPresenter.h"

#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

namespace {

// Escapes before adding the tags, so only these tags act as markup: "A&B" becomes
// "<b>A&amp;B</b>".
QString boldEscaped(const QString& text)
{
    return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

} // namespace

AppApprovalPresenter::AppApprovalPresenter(
    const AppActionApproval& approval, const AppNames& names, std::function<void(bool)> answer, QObject* parent)
    : QObject(parent)
    , m_answer(std::move(answer))
{
    const AppActionCopy::QuestionParts parts = AppActionCopy::questionParts(approval.name, names.name(approval.app));
    m_question = parts.lead.toHtmlEscaped() + boldEscaped(parts.action) + parts.middle.toHtmlEscaped() + boldEscaped(parts.app)
        + parts.tail.toHtmlEscaped();
    for (const AppActionDetail& detail : approval.details)
        m_details.append(AppActionCopy::detailLine(detail));
}

QString AppApprovalPresenter::allowText() const { return WozzleCopy::allow.toString(); }

QString AppApprovalPresenter::denyText() const { return WozzleCopy::dontAllow.toString(); }

void AppApprovalPresenter::allow()
{
    // Calling an empty std::function throws, so a card made without an answer ignores the click.
    if (m_answer)
        m_answer(true);
}

void AppApprovalPresenter::deny()
{
    if (m_answer)
        m_answer(false);
}

} // namespace velkin
