#include "Core/Settings/LanguageCatalog.h"

namespace velkin {

const QList<Language>& LanguageCatalog::languages()
{
    static const QList<Language> catalogue = [] {
        const char* const entries[][2] = {
            { "en", "English" }, { "es", "Spanish" }, { "fr", "French" }, { "de", "German" }, { "hi", "Hindi" },
            { "zh", "Chinese" }, { "ja", "Japanese" }, { "ko", "Korean" }, { "pt", "Portuguese" },
            { "ru", "Russian" }, { "ar", "Arabic" }, { "it", "Italian" }, { "be", "Belarusian" },
            { "bn", "Bengali" }, { "bs", "Bosnian" }, { "bg", "Bulgarian" }, { "ca", "Catalan" },
            { "hr", "Croatian" }, { "cs", "Czech" }, { "da", "Danish" }, { "nl", "Dutch" }, { "et", "Estonian" },
            { "fi", "Finnish" }, { "el", "Greek" }, { "gu", "Gujarati" }, { "he", "Hebrew" },
            { "hu", "Hungarian" }, { "id", "Indonesian" }, { "kn", "Kannada" }, { "lv", "Latvian" },
            { "lt", "Lithuanian" }, { "mk", "Macedonian" }, { "ms", "Malay" }, { "mr", "Marathi" },
            { "no", "Norwegian" }, { "fa", "Persian" }, { "pl", "Polish" }, { "ro", "Romanian" },
            { "sr", "Serbian" }, { "sk", "Slovak" }, { "sl", "Slovenian" }, { "sv", "Swedish" },
            { "tl", "Tagalog" }, { "ta", "Tamil" }, { "te", "Telugu" }, { "th", "Thai" }, { "tr", "Turkish" },
            { "uk", "Ukrainian" }, { "ur", "Urdu" }, { "vi", "Vietnamese" },
        };
        QList<Language> languages;
        for (const auto& [code, name] : entries)
            languages.append({ QString::fromLatin1(code), QString::fromLatin1(name) });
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
    return all.first();
}

} // namespace velkin
