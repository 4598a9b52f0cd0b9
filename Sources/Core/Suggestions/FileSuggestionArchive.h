#pragma once

#include "Core/Suggestions/SuggestionArchiving.h"
#include "Core/Support/DamagedFile.h"

#include <QByteArray>
#include <QString>

namespace velkin {

// The suggestion state in `suggestions.json`: one compact JSON object with
// "/" written as "\/", replaced atomically. Nothing is read or created before
// the first load or save.
class FileSuggestionArchive final : public SuggestionArchiving {
public:
    static constexpr QStringView fileName = u"suggestions.json";

    explicit FileSuggestionArchive(QString directory);

    QString path() const;

    // The file's bytes for a state.
    static QByteArray encode(const SuggestionState& state);

    // A missing file, or one that cannot be read, is the empty state and is
    // left alone. A file that does not decode is set aside as
    // "suggestions.json.corrupt" (an older backup there is kept under a
    // numbered name) and loads as the empty state.
    SuggestionState load() override;

    // Creates the folder when missing; a failure leaves the previous file. A
    // file that did not decode and could not be set aside is never written
    // over: each save tries to move it again first and fails as the move
    // did.
    DataFile::WriteResult save(const SuggestionState& state) override;

private:
    QString m_directory;
    DamagedFile m_damaged;
};

} // namespace velkin
