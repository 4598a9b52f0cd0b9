#pragma once

#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Core/Notch/NotchNotice.h"
#include "Home/Notch/NotchCardPresenter.h"

#include <QString>

namespace velkin {

// A notice under the notch: the card's reveal and what it says.
class NotchNoticePresenter : public NotchCardPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString body READ body NOTIFY contentChanged)
    // What a screen reader says as the card shows; empty without a notice.
    Q_PROPERTY(QString spoken READ spoken NOTIFY contentChanged)
    // Empty for a notice without a button.
    Q_PROPERTY(QString button READ button NOTIFY contentChanged)
    Q_PROPERTY(bool hasButton READ hasButton NOTIFY contentChanged)
    // The card on the body: taller with a button.
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY contentChanged)
    // The name of the card's glyph.
    Q_PROPERTY(QString symbol READ symbol NOTIFY contentChanged)

public:
    explicit NotchNoticePresenter(QObject* parent = nullptr);

    bool hasNotice() const { return m_notice.has_value(); }
    QString title() const { return m_notice ? m_notice->title : QString(); }
    QString body() const { return m_notice ? m_notice->body : QString(); }
    QString spoken() const { return m_notice ? m_notice->spoken() : QString(); }
    QString button() const { return m_notice ? m_notice->button.value_or(QString()) : QString(); }
    bool hasButton() const { return m_notice && m_notice->button; }
    double cardHeight() const { return NotchNoticeLayout::bodyHeight(hasButton()); }
    QString symbol() const { return m_notice ? m_notice->symbol() : QString(); }

protected:
    // The notice of the state that this card tells.
    virtual const std::optional<NotchNotice>& shownNotice(const NotchState& state) const;
    NotchPhase phase(const NotchState& state) const override;
    QSizeF fullSize(const NotchState& state, const NotchViewGeometry& geometry) const override;
    QList<NotchStateLink::Signal> followed() const override;
    void refreshContent(const NotchState& state) override;

private:
    std::optional<NotchNotice> m_notice;
};

} // namespace velkin
