#include "Home/NotchPillPresenter.h"

#include "Home/NotchState.h"
#include "SharedUI/Colors.h"

namespace velkin {

NotchPillPresenter::NotchPillPresenter(QObject* parent)
    : QObject(parent)
{
}

QObject* NotchPillPresenter::model() const
{
    return m_model;
}

void NotchPillPresenter::setModel(QObject* object)
{
    auto* model = qobject_cast<NotchState*>(object);
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &NotchState::pillStyleChanged, this, &NotchPillPresenter::pillChanged);
        connect(m_model, &NotchState::statusPillShownChanged, this, &NotchPillPresenter::pillChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT pillChanged();
}

bool NotchPillPresenter::showsPill() const
{
    return m_model && m_model->isShowingStatusPill();
}

QString NotchPillPresenter::label() const
{
    return showsPill() ? m_model->pillStyle()->label : QString();
}

QColor NotchPillPresenter::glowColor() const
{
    return showsPill() ? Colors::fromHexOrBlue(m_model->pillStyle()->glowHex) : QColor(Qt::transparent);
}

QColor NotchPillPresenter::iconColor() const
{
    return showsPill() ? Colors::fromHexOrBlue(m_model->pillStyle()->iconHex) : QColor(Qt::transparent);
}

} // namespace velkin
