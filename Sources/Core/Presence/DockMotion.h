#pragma once

// How the agent dock moves: every change of its column or card eases out
// over its own length (`EasedValue`), and with reduced motion every change
// shows its end at once.
namespace velkin::DockMotion {

enum class Change {
    // A face lands in the column after its flight (it fades in) or leaves
    // for one.
    Arrival,
    // Faces come, go or change places; the collapse pill comes and goes
    // with the second face.
    Faces,
    // The column folds to its pill or opens again: faces fade, the
    // chevron turns over.
    Collapse,
    // The card comes or goes (not when it turns to another agent).
    Card,
    // The listening wave follows the microphone.
    Wave,
};

// How long `change` runs, in seconds; none with reduced motion.
double seconds(Change change, bool reduceMotion);

// The card grows from this scale as it comes, about its top corner nearest
// the face, and shrinks back to it as it goes.
inline constexpr double cardStartScale = 0.96;
// The card's scale at `shown` (0 gone, 1 in place).
double cardScale(double shown);

} // namespace velkin::DockMotion
