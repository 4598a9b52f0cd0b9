#include "Core/Wozzles/StarterWozzles.h"

#include "Core/Support/Text.h"

namespace velkin::StarterWozzles {

const WozzleRoutineSuggestion& dailyRadarRoutine()
{
    static const WozzleRoutineSuggestion routine {
        QStringLiteral("Daily radar"),
        QStringLiteral("Scan what's moving across startups, jobs and tools and tell me the 3 biggest moves"),
        RoutineSchedule { RoutineSchedule::Daily { *RoutineTime::make(8, 0) } },
    };
    return routine;
}

const QList<WozzleIdentity>& fallback()
{
    static const QList<WozzleIdentity> identities {
        {
            QStringLiteral("Daily Radar"),
            QStringLiteral("Scans what's moving across startups, jobs, and tools and brings you what matters."),
            {
                QStringLiteral("Hey, I'm Daily Radar. Every morning I'll bring you the moves worth knowing about so "
                               "you're never starting cold."),
                QStringLiteral("I'm going to start by scanning what's trending across startups, jobs, and tools right now."),
                QStringLiteral("I can drop the three biggest moves in your space here every morning. Say yes below and "
                               "I'll keep it going."),
            },
            {
                QStringLiteral("Go through today's top startup and tech news and tell me the 3 biggest opportunities"),
                QStringLiteral("Read the trending posts on Hacker News and tell me what's worth paying attention to"),
                QStringLiteral("Run my daily radar now and tell me what moved today"),
            },
            WozzleLook(0, WozzleHairStyle::Bob, 3, WozzleCharacter::PuffPal),
            dailyRadarRoutine(),
            false,
        },
        {
            QStringLiteral("Skill Scout"),
            QStringLiteral("Finds the skills that are actually worth learning right now."),
            {
                QStringLiteral("Hey, I'm Skill Scout. I'm here to figure out what's worth learning so your time actually "
                               "pays off."),
                QStringLiteral("I can go through real job postings and freelance gigs to see what skills people are paying "
                               "for right now."),
                readyLine.toString(),
            },
            {
                QStringLiteral("Go through the latest job postings for remote roles and tell me the 3 hottest skills"),
                QStringLiteral("Read reviews of top online courses and tell me which one is actually worth taking"),
                QStringLiteral("Build me a 30 day learning plan for the skill with the most demand right now"),
            },
            WozzleLook(1, WozzleHairStyle::Spiky, 0, WozzleCharacter::PuffPal),
            std::nullopt,
            false,
        },
        {
            QStringLiteral("Idea Lab"),
            QStringLiteral("Digs through what's working to find you ideas worth building."),
            {
                QStringLiteral("Hey, I'm Idea Lab. I hunt for ideas that are already working so you're not guessing."),
                QStringLiteral("I can dig through launches, forums, and reviews to find gaps worth filling."),
                readyLine.toString(),
            },
            {
                QStringLiteral("Go through this week's top launches and tell me which idea I could build in a weekend"),
                QStringLiteral("Read what people complain about on Reddit and find me 3 product ideas"),
                QStringLiteral("Pick the best idea for me and write a one-page plan"),
            },
            WozzleLook(2, WozzleHairStyle::Buns, 2, WozzleCharacter::PuffPal),
            std::nullopt,
            false,
        },
    };
    return identities;
}

QString line(const WozzleIdentity& identity, int index)
{
    QString job = Text::trimmedWhitespaceAndNewlines(identity.job);
    while (job.endsWith(u'.') || job.endsWith(u'!') || job.endsWith(u'?'))
        job.chop(1);
    const QString first = Text::prefixCharacters(job, 1);
    job = first.toLower() + job.sliced(first.size());
    return (index == 0 ? QStringLiteral("meet ") : QStringLiteral("and ")) + identity.name.toLower() + QStringLiteral(". it ")
        + job + u'.';
}

} // namespace velkin::StarterWozzles
