#pragma once

#include "Core/Memory/MemoryFile.h"
#include "Core/Settings/SettingID.h"
#include "Core/Spotify/SpotifyRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace velkin {

// A shape to draw on screen, in the pixels of the screenshot the model saw.
struct DrawShape {
    struct Circle {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Circle&) const = default;
    };

    struct Box {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Box&) const = default;
    };

    struct Arrow {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        bool operator==(const Arrow&) const = default;
    };

    struct Underline {
        int x = 0;
        int y = 0;
        int w = 0;
        bool operator==(const Underline&) const = default;
    };

    std::variant<Circle, Box, Arrow, Underline> value;

    bool operator==(const DrawShape&) const = default;
};

// Where a walkthrough step points: a known spot, or a target that is not
// visible yet.
struct StepTarget {
    struct Known {
        int x = 0;
        int y = 0;
        bool operator==(const Known&) const = default;
    };

    struct Unknown {
        bool operator==(const Unknown&) const = default;
    };

    std::variant<Known, Unknown> value;

    bool operator==(const StepTarget&) const = default;
};

// Which agent a hand-off goes to: an existing one by name (as written), or a
// new one.
struct WozzleTarget {
    struct Named {
        QString name;
        bool operator==(const Named&) const = default;
    };

    struct New {
        bool operator==(const New&) const = default;
    };

    std::variant<Named, New> value;

    bool operator==(const WozzleTarget&) const = default;
};

// The user's spoken answer to an approval question.
enum class ApprovalVoiceAnswer { Yes, No, Change };

// The user's spoken answer to the suggestion card on screen: go ahead with
// it, or show the next one.
enum class SuggestionVoiceAnswer { Yes, Next };

// One control tag of a voice reply. Coordinates are screenshot pixels;
// `screenIndex` is the N of "screenN" as the screenshots are labelled.
struct ResponseTag {
    struct Point {
        int x = 0;
        int y = 0;
        std::optional<QString> label;
        std::optional<int> screenIndex;
        bool operator==(const Point&) const = default;
    };

    struct Draw {
        DrawShape shape;
        std::optional<QString> label;
        std::optional<int> screenIndex;
        bool operator==(const Draw&) const = default;
    };

    struct Step {
        int number = 0;
        StepTarget target;
        std::optional<QString> label;
        QString instruction;
        std::optional<int> screenIndex;
        bool operator==(const Step&) const = default;
    };

    struct Verify {
        bool done = false;
        bool operator==(const Verify&) const = default;
    };

    // Hands the job to one agent.
    struct Wozzle {
        WozzleTarget target;
        bool operator==(const Wozzle&) const = default;
    };

    // The jobs of agents to create.
    struct Wozzles {
        QStringList jobs;
        bool operator==(const Wozzles&) const = default;
    };

    // Act on screen for the user.
    struct Act {
        QString goal;
        bool operator==(const Act&) const = default;
    };

    // Act in the user's connected apps.
    struct Apps {
        QString goal;
        bool operator==(const Apps&) const = default;
    };

    struct Approve {
        ApprovalVoiceAnswer answer = ApprovalVoiceAnswer::Yes;
        bool operator==(const Approve&) const = default;
    };

    struct Suggestion {
        SuggestionVoiceAnswer answer = SuggestionVoiceAnswer::Yes;
        bool operator==(const Suggestion&) const = default;
    };

    struct Remember {
        RememberedLine line;
        bool operator==(const Remember&) const = default;
    };

    struct Setting {
        SettingID id = SettingID::ShowInDock;
        bool operator==(const Setting&) const = default;
    };

    struct Spotify {
        SpotifyRequest request;
        bool operator==(const Spotify&) const = default;
    };

    // What the user wants from the document in front; may be empty.
    struct Read {
        QString goal;
        bool operator==(const Read&) const = default;
    };

    // The user checks the walkthrough step themselves.
    struct VerifyManual {
        bool operator==(const VerifyManual&) const = default;
    };

    struct WalkthroughContinues {
        bool operator==(const WalkthroughContinues&) const = default;
    };

    std::variant<Point, Draw, Step, Verify, Wozzle, Wozzles, Act, Apps, Approve, Suggestion, Remember, Setting,
        Spotify, Read, VerifyManual, WalkthroughContinues>
        value;

    bool operator==(const ResponseTag&) const = default;
};

// A whole voice reply split into what to speak and show, and its tags.
struct ResponseParseResult {
    QString spokenText;
    QList<ResponseTag> tags;

    bool operator==(const ResponseParseResult&) const = default;
};

// What the consumers read from a reply's tags. Each looks at the tags in
// order and, unless it says otherwise, gives the first of its kind.
namespace ResponseTags {

std::optional<ResponseTag::Point> firstPoint(const QList<ResponseTag>& tags);
// Every step, in order.
QList<ResponseTag::Step> steps(const QList<ResponseTag>& tags);
std::optional<bool> verifyDone(const QList<ResponseTag>& tags);
// Whether any tag hands the check of a step to the user.
bool isManualHandover(const QList<ResponseTag>& tags);
// Whether any tag says the walkthrough goes on.
bool carriesWalkthrough(const QList<ResponseTag>& tags);
// Every remembered line, in order.
QList<RememberedLine> rememberedLines(const QList<ResponseTag>& tags);
std::optional<QString> readGoal(const QList<ResponseTag>& tags);
std::optional<SpotifyRequest> spotifyRequest(const QList<ResponseTag>& tags);
std::optional<SettingID> setting(const QList<ResponseTag>& tags);
std::optional<QStringList> wozzlesAsks(const QList<ResponseTag>& tags);
std::optional<WozzleTarget> wozzleTarget(const QList<ResponseTag>& tags);
std::optional<QString> actGoal(const QList<ResponseTag>& tags);
std::optional<QString> appsGoal(const QList<ResponseTag>& tags);
std::optional<ApprovalVoiceAnswer> approvalAnswer(const QList<ResponseTag>& tags);
std::optional<SuggestionVoiceAnswer> suggestionAnswer(const QList<ResponseTag>& tags);

} // namespace ResponseTags

} // namespace velkin
