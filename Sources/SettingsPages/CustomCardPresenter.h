#pragma once

#include "Core/Integrations/CustomConnectorDraft.h"

#include <QMap>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// The card on which the user adds or edits a custom connector: whether it is
// open, the fields as typed and a message under each field that cannot be
// saved. The view writes the fields; the settings model opens, checks and
// closes the card. Saved secrets never reach it.
class CustomCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The custom connector card belongs to the settings model.")

    Q_PROPERTY(bool open READ isOpen NOTIFY cardChanged)
    // Editing a saved connector rather than adding one: not when the
    // connector was removed while its card was open.
    Q_PROPERTY(bool editing READ isEditing NOTIFY descriptionChanged)
    // The card's title: the edited connector's saved name, or the title of
    // adding one.
    Q_PROPERTY(QString title READ title NOTIFY descriptionChanged)
    // Why the edited connector does not work; empty when it does.
    Q_PROPERTY(QString failure READ failure NOTIFY descriptionChanged)
    // Which of the edited connector's actions are numbered, since another
    // tool has their plain name; empty when none is.
    Q_PROPERTY(QString renamed READ renamed NOTIFY descriptionChanged)
    // The API key field's prompt: it says so when a key is saved.
    Q_PROPERTY(QString keyPlaceholder READ keyPlaceholder NOTIFY descriptionChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(bool isCommand READ isCommand WRITE setIsCommand NOTIFY draftChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY draftChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY draftChanged)
    Q_PROPERTY(QString command READ command WRITE setCommand NOTIFY draftChanged)
    Q_PROPERTY(QString environment READ environment WRITE setEnvironment NOTIFY draftChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString urlError READ urlError NOTIFY errorsChanged)
    Q_PROPERTY(QString commandError READ commandError NOTIFY errorsChanged)
    Q_PROPERTY(QString environmentError READ environmentError NOTIFY errorsChanged)

public:
    using Errors = QMap<CustomConnectorDraft::Field, QString>;

    using QObject::QObject;

    const std::optional<CustomConnectorDraft>& draft() const { return m_draft; }
    const std::optional<QUuid>& editingID() const { return m_editing; }
    const Errors& errors() const { return m_errors; }

    // Opens the card on the draft (closed for nothing), forgetting the
    // messages.
    void show(std::optional<CustomConnectorDraft> draft, std::optional<QUuid> editing);
    void setErrors(Errors errors);
    // What the card says about the connector it edits, from the model.
    struct Description {
        QString title;
        QString failure;
        QString keyPlaceholder;
        QString renamed;
        // A saved connector is edited.
        bool editing = false;
        bool operator==(const Description&) const = default;
    };
    void describe(Description description);
    QString title() const { return m_description.title; }
    QString failure() const { return m_description.failure; }
    QString renamed() const { return m_description.renamed; }
    QString keyPlaceholder() const { return m_description.keyPlaceholder; }

    bool isOpen() const { return m_draft.has_value(); }
    bool isEditing() const { return m_description.editing; }
    QString name() const { return m_draft ? m_draft->name : QString(); }
    void setName(const QString& name) { setField(&CustomConnectorDraft::name, name); }
    bool isCommand() const { return m_draft && m_draft->isCommand; }
    void setIsCommand(bool command);
    QString url() const { return m_draft ? m_draft->url : QString(); }
    void setUrl(const QString& url) { setField(&CustomConnectorDraft::url, url); }
    QString apiKey() const { return m_draft ? m_draft->apiKey : QString(); }
    void setApiKey(const QString& key) { setField(&CustomConnectorDraft::apiKey, key); }
    QString command() const { return m_draft ? m_draft->command : QString(); }
    void setCommand(const QString& command) { setField(&CustomConnectorDraft::command, command); }
    QString environment() const { return m_draft ? m_draft->environment : QString(); }
    void setEnvironment(const QString& environment) { setField(&CustomConnectorDraft::environment, environment); }
    QString nameError() const { return m_errors.value(CustomConnectorDraft::Field::Name); }
    QString urlError() const { return m_errors.value(CustomConnectorDraft::Field::Url); }
    QString commandError() const { return m_errors.value(CustomConnectorDraft::Field::Command); }
    QString environmentError() const { return m_errors.value(CustomConnectorDraft::Field::Environment); }

Q_SIGNALS:
    void cardChanged();
    void draftChanged();
    void errorsChanged();
    void descriptionChanged();

private:
    // A field typed while no card is open is dropped.
    void setField(QString CustomConnectorDraft::*field, const QString& value);

    std::optional<CustomConnectorDraft> m_draft;
    std::optional<QUuid> m_editing;
    Errors m_errors;
    Description m_description;
};

} // namespace velkin
