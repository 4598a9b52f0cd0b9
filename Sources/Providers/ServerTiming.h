#pragma once

#include <chrono>

// How long each request to the Velkin server may stay silent: the wait for
// the answer's head or for its next body bytes (see HTTPRequest::timeout).
namespace velkin::ServerTiming {

using std::chrono::seconds;

inline constexpr seconds health { 2 };
inline constexpr seconds appRelease { 10 };
inline constexpr seconds intro { 3 };

// Sign-in and the account.
inline constexpr seconds redeem { 10 };
inline constexpr seconds account { 5 };
inline constexpr seconds deleteAccount { 30 };
inline constexpr seconds signOut { 5 };

// The profile.
inline constexpr seconds attribution { 3 };
inline constexpr seconds notes { 3 };
inline constexpr seconds saveNotes { 5 };

// Agents.
inline constexpr seconds agentTask { 15 };
inline constexpr seconds wozzleIdentity { 15 };
inline constexpr seconds starterWozzles { 20 };

// The user's memory.
inline constexpr seconds memory { 5 };
inline constexpr seconds saveMemory { 3 };
inline constexpr seconds remember { 5 };
inline constexpr seconds memoryUpdate { 40 };
inline constexpr seconds forgetMemory { 5 };

// Suggestions and their research.
inline constexpr seconds suggestions { 60 };
inline constexpr seconds reviseSuggestion { 30 };
inline constexpr seconds research { 30 };

// Connected apps.
inline constexpr seconds integrationStatuses { 20 };
inline constexpr seconds integrationSettings { 30 };
inline constexpr seconds appActionSearch { 60 };
inline constexpr seconds appActionRun { 120 };

inline constexpr seconds spotifySearch { 8 };

// Speech and the model.
inline constexpr seconds speechToken { 5 };
inline constexpr seconds dictationCleanup { 40 };
inline constexpr seconds speech { 15 };
inline constexpr seconds chat { 30 };

} // namespace velkin::ServerTiming
