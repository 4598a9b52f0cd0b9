#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The settings pages' fixed texts for QML, by the keys of SettingsWords, and
// each page's title and subtitle by its raw name. A key or page that does
// not exist gives an empty text and a warning, which the view tests fail on.
class SettingsText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SettingsText(QObject* parent = nullptr);

    Q_INVOKABLE QString of(const QString& key) const;
    Q_INVOKABLE QString pageTitle(const QString& page) const;
    Q_INVOKABLE QString pageSubtitle(const QString& page) const;
    // The lines under a search that found nothing.
    Q_INVOKABLE QString noLanguagesMatch(const QString& query) const;
    Q_INVOKABLE QString noIntegrationsMatch(const QString& query) const;
    // What a screen reader calls a button labelled `label` beside one
    // thing of several alike ("Connect Notion").
    Q_INVOKABLE QString labelFor(const QString& label, const QString& subject) const;
};

} // namespace velkin
