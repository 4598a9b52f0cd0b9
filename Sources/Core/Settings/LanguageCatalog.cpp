/*
 * Holds the fixed list of languages and answers lookups by code and searches by name. The list is
 * built on the first call to languages(), and both other functions read that same list, so its
 * order decides the order of search results as well as the fallback language.
 */
#include "Core/Settings/LanguageCatalog.h"

#include "Core/Support/Text.h"

namespace velkin {

const QList<Language>& LanguageCatalog::languages()
{
    // A function-local static is initialized once, even with several threads calling, and lives
    // until the program ends, so references into it stay valid.
    static const QList<Language> catalogue = [] {
        // Code, English name, own name.
        const char* const entries[][3] = {
            { "en", "English", "English" }, { "es", "Spanish", "Español" }, { "fr", "French", "Français" },
            { "de", "German", "Deutsch" }, { "hi", "Hindi", "हिन्दी" }, { "zh", "Chinese", "中文" },
            { "ja", "Japanese", "日本語" }, { "ko", "Korean", "한국어" }, { "pt", "Portuguese", "Português" },
            { "ru", "Russian", "Русский" }, { "ar", "Arabic", "العربية" }, { "it", "Italian", "Italiano" },
            { "be", "Belarusian", "Беларуская" }, { "bn", "Bengali", "বাংলা" }, { "bs", "Bosnian", "Bosanski" },
            { "bg", "Bulgarian", "Български" }, { "ca", "Catalan", "Català" }, { "hr", "Croatian", "Hrvatski" },
            { "cs", "Czech", "Čeština" }, { "da", "Danish", "Dansk" }, { "nl", "Dutch", "Nederlands" },
            { "et", "Estonian", "Eesti" }, { "fi", "Finnish", "Suomi" }, { "el", "Greek", "Ελληνικά" },
            { "gu", "Gujarati", "ગુજરાતી" }, { "he", "Hebrew", "עברית" }, { "hu", "Hungarian", "Magyar" },
            { "id", "Indonesian", "Bahasa Indonesia" }, { "kn", "Kannada", "ಕನ್ನಡ" },
            { "lv", "Latvian", "Latviešu" }, { "lt", "Lithuanian", "Lietuvių" }, { "mk", "Macedonian", "Македонски" },
            { "ms", "Malay", "Bahasa Melayu" }, { "mr", "Marathi", "मराठी" }, { "no", "Norwegian", "Norsk" },
            { "fa", "Persian", "فارسی" }, { "pl", "Polish", "Polski" }, { "ro", "Romanian", "Română" },
            { "sr", "Serbian", "Српски" }, { "sk", "Slovak", "Slovenčina" }, { "sl", "Slovenian", "Slovenščina" },
            { "sv", "Swedish", "Svenska" }, { "tl", "Tagalog", "Tagalog" }, { "ta", "Tamil", "தமிழ்" },
            { "te", "Telugu", "తెలుగు" }, { "th", "Thai", "ไทย" }, { "tr", "Turkish", "Türkçe" },
            { "uk", "Ukrainian", "Українська" }, { "ur", "Urdu", "اردو" }, { "vi", "Vietnamese", "Tiếng Việt" },
        };
        QList<Language> languages;
        // Codes and English names are plain ASCII, so Latin-1 decoding is enough; an accented
        // letter there would come out garbled. Own names need UTF-8.
        for (const auto& [code, name, native] : entries)
            languages.append({ QString::fromLatin1(code), QString::fromLatin1(name), QString::fromUtf8(native) });
        return languages;
    }();
    return catalogue;
}

const Language& LanguageCatalog::language(const QString& code)
{
    const QList<Language>& all = languages();
    for (const Language& candidate : all) {
        if (candidate.code == code)
            return candidate;
    }
    // The fallback is whatever entry stands first, so "en" has to stay at the top of the table.
    // The comparison is exact: "pt" finds Portuguese, but "PT" and "pt-BR" end up here.
    return all.first();
}

QList<Language> LanguageCatalog::matches(QStringView query)
{
    // The query is folded the same way as the names it is compared with, so "espanol" finds
    // "Español". The match may lie anywhere in a name: "ish" finds both English and Spanish.
    const QString folded = Text::withoutAccentsAndCase(Text::trimmedWhitespaceAndNewlines(query));
    if (folded.isEmpty())
        return languages();
    QList<Language> shown;
    for (const Language& candidate : languages()) {
        if (Text::withoutAccentsAndCase(candidate.name).contains(folded)
            || Text::withoutAccentsAndCase(candidate.native).contains(folded))
            shown.append(candidate);
    }
    return shown;
}

} // namespace velkin
