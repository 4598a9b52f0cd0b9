/*
 * Opens the first enchant dictionary that exists and loads, trying the given language and then US
 * English, and asks it about single words.
 */
#include "Input/SpellCheck.h"

#include "Core/Support/Log.h"

#include <enchant.h>

namespace velkin {

SpellCheck::SpellCheck(const QString& language)
    : m_broker(enchant_broker_init())
{
    for (const QString& tag : { language, QStringLiteral("en_US") }) {
        const QByteArray name = tag.toUtf8();
        // A dictionary can exist and still fail to load; the loop then goes on to the next tag.
        if (m_broker && !tag.isEmpty() && enchant_broker_dict_exists(m_broker, name.constData())) {
            m_dictionary = enchant_broker_request_dict(m_broker, name.constData());
            if (m_dictionary)
                return;
        }
    }
    qCWarning(Log::input()).noquote()
        << QStringLiteral("No spelling dictionary for \"%1\" or en_US: corrections of dictated words are not learned.").arg(language);
}

SpellCheck::~SpellCheck()
{
    // The dictionary came from the broker, so it is released first.
    if (m_dictionary)
        enchant_broker_free_dict(m_broker, m_dictionary);
    if (m_broker)
        enchant_broker_free(m_broker);
}

bool SpellCheck::isOrdinaryWord(const QString& word) const
{
    if (!m_dictionary)
        return true;
    // The length passed on is in UTF-8 bytes, not characters: "é" counts as 2.
    const QByteArray utf8 = word.toUtf8();
    // Negative on an error, which finds no misspelling either.
    return enchant_dict_check(m_dictionary, utf8.constData(), utf8.size()) <= 0;
}

} // namespace velkin
