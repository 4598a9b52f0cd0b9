/*
 * Mirrors the core enumerations in one namespace that QML can read, and checks at compile time
 * that the numbers agree. Code on either side can then cast by value, as HomeMascot does with
 * Style, with no lookup table; a core case that is renumbered stops the build here.
 */
#pragma once

#include "Core/HomeLayout/BuddyStyle.h"
#include "Core/HomeLayout/MascotLayout.h"
#include "Core/Wozzles/WozzleLook.h"
#include "Core/Presence/WozzleMoodRules.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The core's mascot enumerations as QML reads them: `Mascot.Mood.Thinking`,
// `Mascot.Character.DreamyCloud`, `Mascot.Style.PuffPals`. Every value
// equals its core counterpart.
namespace velkin::MascotEnums {

// Enum classes stay scoped in QML because case names repeat with different values: DreamyCloud is
// 1 in Character and 0 in Style.
Q_NAMESPACE
QML_NAMED_ELEMENT(Mascot)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class Mood { Idle, Listening, Thinking, Talking, Dozing };
Q_ENUM_NS(Mood)

enum class HairStyle { Bob, Buns, Spiky };
Q_ENUM_NS(HairStyle)

enum class Character { PuffPal, DreamyCloud };
Q_ENUM_NS(Character)

enum class Layers { All, Head, Paws };
Q_ENUM_NS(Layers)

enum class Style { DreamyCloud, PuffPals };
Q_ENUM_NS(Style)

// The views convert by value, so the cases must line up.
static_assert(int(Mood::Idle) == int(WozzleMood::Idle) && int(Mood::Listening) == int(WozzleMood::Listening)
    && int(Mood::Thinking) == int(WozzleMood::Thinking) && int(Mood::Talking) == int(WozzleMood::Talking)
    && int(Mood::Dozing) == int(WozzleMood::Dozing));
static_assert(int(HairStyle::Bob) == int(WozzleHairStyle::Bob) && int(HairStyle::Buns) == int(WozzleHairStyle::Buns)
    && int(HairStyle::Spiky) == int(WozzleHairStyle::Spiky));
static_assert(int(Character::PuffPal) == int(WozzleCharacter::PuffPal)
    && int(Character::DreamyCloud) == int(WozzleCharacter::DreamyCloud));
static_assert(int(Layers::All) == int(WozzleMascotLayers::All) && int(Layers::Head) == int(WozzleMascotLayers::Head)
    && int(Layers::Paws) == int(WozzleMascotLayers::Paws));
// A case added to the core needs its twin and its comparison added here by hand.
static_assert(int(Style::DreamyCloud) == int(BuddyStyle::DreamyCloud) && int(Style::PuffPals) == int(BuddyStyle::PuffPals));

} // namespace velkin::MascotEnums
