#include "Core/Conversation/ResponseTag.h"

namespace velkin {

namespace {

template<typename Case>
const Case* first(const QList<ResponseTag>& tags)
{
    for (const ResponseTag& tag : tags) {
        if (const auto* found = std::get_if<Case>(&tag.value))
            return found;
    }
    return nullptr;
}

template<typename Case>
QList<Case> every(const QList<ResponseTag>& tags)
{
    QList<Case> found;
    for (const ResponseTag& tag : tags) {
        if (const auto* one = std::get_if<Case>(&tag.value))
            found.append(*one);
    }
    return found;
}

// The first tag of a kind, mapped to the part the caller wants.
template<typename Case, typename Read>
auto firstOf(const QList<ResponseTag>& tags, Read read) -> std::optional<decltype(read(std::declval<const Case&>()))>
{
    if (const Case* found = first<Case>(tags))
        return read(*found);
    return std::nullopt;
}

} // namespace

std::optional<ResponseTag::Point> ResponseTags::firstPoint(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Point>(tags, [](const auto& point) { return point; });
}

QList<ResponseTag::Step> ResponseTags::steps(const QList<ResponseTag>& tags)
{
    return every<ResponseTag::Step>(tags);
}

std::optional<bool> ResponseTags::verifyDone(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Verify>(tags, [](const auto& verify) { return verify.done; });
}

bool ResponseTags::isManualHandover(const QList<ResponseTag>& tags)
{
    return first<ResponseTag::VerifyManual>(tags) != nullptr;
}

bool ResponseTags::carriesWalkthrough(const QList<ResponseTag>& tags)
{
    return first<ResponseTag::WalkthroughContinues>(tags) != nullptr;
}

QList<RememberedLine> ResponseTags::rememberedLines(const QList<ResponseTag>& tags)
{
    QList<RememberedLine> lines;
    for (const auto& remember : every<ResponseTag::Remember>(tags))
        lines.append(remember.line);
    return lines;
}

std::optional<QString> ResponseTags::readGoal(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Read>(tags, [](const auto& read) { return read.goal; });
}

std::optional<SpotifyRequest> ResponseTags::spotifyRequest(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Spotify>(tags, [](const auto& spotify) { return spotify.request; });
}

std::optional<SettingID> ResponseTags::setting(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Setting>(tags, [](const auto& setting) { return setting.id; });
}

std::optional<QStringList> ResponseTags::wozzlesAsks(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Wozzles>(tags, [](const auto& wozzles) { return wozzles.jobs; });
}

std::optional<WozzleTarget> ResponseTags::wozzleTarget(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Wozzle>(tags, [](const auto& wozzle) { return wozzle.target; });
}

std::optional<QString> ResponseTags::actGoal(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Act>(tags, [](const auto& act) { return act.goal; });
}

std::optional<QString> ResponseTags::appsGoal(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Apps>(tags, [](const auto& apps) { return apps.goal; });
}

std::optional<ApprovalVoiceAnswer> ResponseTags::approvalAnswer(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Approve>(tags, [](const auto& approve) { return approve.answer; });
}

std::optional<SuggestionVoiceAnswer> ResponseTags::suggestionAnswer(const QList<ResponseTag>& tags)
{
    return firstOf<ResponseTag::Suggestion>(tags, [](const auto& suggestion) { return suggestion.answer; });
}

} // namespace velkin
