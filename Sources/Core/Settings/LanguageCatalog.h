#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velkin {

// A language the user can dictate and talk in.
struct Language {
    // The code sent to the speech services, such as "en".
    QString code;
    // Its English name.
    QString name;
    // Its own name, in its own script.
    QString native;

    bool operator==(const Language&) const = default;
};

namespace LanguageCatalog {

// In the order the settings list them, English first.
const QList<Language>& languages();

// The language with exactly this code; English for any other code.
const Language& language(const QString& code);

// The languages shown for a search text, in catalogue order: all of them for
// a blank text, else those whose English or own name contains the text, by
// a comparison blind to case and accents. Codes are not searched.
QList<Language> matches(QStringView query);

} // namespace LanguageCatalog

} // namespace velkin
