#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// The three permissions, in the order the set-up walks them.
enum class PermissionKind { Accessibility, ScreenRecording, Microphone };

// One permission's step: explained, asked of the system, to be switched on
// in the settings application, granted.
enum class StepPhase { Ask, Waiting, Open, Granted };

// The check that a screen capture really works, after Screen Recording.
enum class CheckPhase { Ask, Checking, Failed };

namespace PermissionKinds {
inline const QList<PermissionKind> all { PermissionKind::Accessibility, PermissionKind::ScreenRecording,
    PermissionKind::Microphone };

QString toString(PermissionKind kind);
std::optional<PermissionKind> fromString(const QString& text);
} // namespace PermissionKinds

namespace StepPhases {
QString toString(StepPhase phase);
std::optional<StepPhase> fromString(const QString& text);
} // namespace StepPhases

namespace CheckPhases {
QString toString(CheckPhase phase);
std::optional<CheckPhase> fromString(const QString& text);
} // namespace CheckPhases

// What the permission panel shows. Fields that a page type does not use
// keep their defaults, so two equal pages compare equal.
class PermissionPage {
public:
    enum class Type { Intro, Step, CompleteScreenAccess, AllSet };

    static PermissionPage intro() { return PermissionPage(Type::Intro); }
    static PermissionPage allSet() { return PermissionPage(Type::AllSet); }
    static PermissionPage step(PermissionKind kind, StepPhase phase);
    static PermissionPage completeScreenAccess(CheckPhase check);

    // Reads a saved stage: "intro", "allSet", "step.<kind>.<phase>" or
    // "complete.<check>"; empty pieces between dots are ignored. Nothing for
    // any other text, letter case included.
    static std::optional<PermissionPage> fromStage(const QString& stage);

    Type type() const { return m_type; }
    bool isStep() const { return m_type == Type::Step; }
    bool isCheck() const { return m_type == Type::CompleteScreenAccess; }
    // Meaningful on step pages.
    PermissionKind kind() const { return m_kind; }
    StepPhase phase() const { return m_phase; }
    // Meaningful on the capture check's pages.
    CheckPhase check() const { return m_check; }

    bool isStep(PermissionKind kind, StepPhase phase) const { return *this == step(kind, phase); }

    // The saved form that `fromStage` reads back.
    QString stage() const;
    // The row of progress dashes belongs to the steps and the check.
    bool showsDashes() const { return isStep() || isCheck(); }
    bool showsClose() const { return m_type != Type::Intro; }

    bool operator==(const PermissionPage&) const = default;

private:
    explicit PermissionPage(Type type) : m_type(type) { }

    Type m_type = Type::Intro;
    PermissionKind m_kind = PermissionKind::Accessibility;
    StepPhase m_phase = StepPhase::Ask;
    CheckPhase m_check = CheckPhase::Ask;
};

} // namespace velkin
