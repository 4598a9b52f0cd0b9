#pragma once

#include <QList>
#include <QString>

namespace velkin {

// A language the user can dictate and talk in.
struct Language {
    // The code sent to the speech services, such as "en".
    QString code;
    // Its English name.
    QString name;

    bool operator==(const Language&) const = default;
};

namespace LanguageCatalog {

// In the order the settings list them, English first.
const QList<Language>& languages();

// The language with exactly this code; English for any other code.
const Language& language(const QString& code);

} // namespace LanguageCatalog

} // namespace velkin
