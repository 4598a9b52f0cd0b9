/*
 * Builds a settings model whose outside effects are replaced by lambdas that write into a shared
 * EffectCalls record. The first call to model(), also when it comes through change() or signIn(),
 * makes the model with fixed user, version and home folder values. The test then acts on the model
 * and compares its state with what the record holds. Time moves only when a test advances the fake
 * clock, which serves as both clock and sleeper, so timed states can be checked at exact moments.
 */
#pragma once

#include "Core/Integrations/AppDirectory.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/OneShot.h"
#include "SettingsPages/SettingsModel.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/RunAsync.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {

// Effects that note every call, with answers a test sets before it acts.
struct EffectCalls {
    QStringList calls;
    // Callbacks the model hands over with a request, kept so that a test can play the recorder,
    // the end of a sample or the microphone. Each is empty until its effect has run, and calling
    // an empty std::function throws.
    std::function<void(const ShortcutRecorderInput&)> recorderInput;
    std::function<void()> sampleFinished;
    std::function<void(double)> level;
    QList<QUrl> opened;
    QStringList copied;
    QList<SettingsEffects::Bindings> bindingsChanged;
    QList<AccountNameAsk> asks;

    void note(const QString& call) { calls.append(call); }
    // Compares whole strings, so counting "play echo 1" leaves out "play echo 1.5".
    qsizetype count(const QString& call) const { return calls.count(call); }
};

// Made before the fixture's members, some of which need an application.
struct QuickApplicationFirst {
    QuickApplicationFirst() { ensureQuickApplication(); }
};

// A settings model over preferences of its own, in virtual time, whose
// effects note what they are asked to do.
class SettingsFixture : public ::testing::Test, private QuickApplicationFirst {
protected:

    // Made at first use, after the test has stored what the model reads.
    SettingsModel& model()
    {
        // Whatever a test wants passed in the dependencies below has to be set before this branch
        // runs, since later calls return the same model.
        if (!m_model) {
            m_model = std::make_unique<SettingsModel>(
                SettingsModel::Dependencies {
                    .settings = settings,
                    .clock = clock,
                    .sleeper = clock,
                    .appNames = appNames,
                    .userName = QStringLiteral("Ada Lovelace"),
                    .version = QStringLiteral("1.4"),
                    .build = 40,
                    .homeFolder = QStringLiteral("/home/ada"),
                    .screenRecordingsUnavailable = screenRecordingsUnavailable,
                    .dockUnavailable = std::nullopt,
                    .desktopLimits = desktopLimits,
                },
                noting());
        }
        return *m_model;
    }

    // Effects that answer like the defaults but note each call.
    SettingsEffects noting()
    {
        SettingsEffects effects;
        // The lambdas keep this plain pointer, so the record must outlive every copy of the
        // effects. It does for the model's copy, because calls is declared before m_model and is
        // destroyed after it.
        EffectCalls* calls = &this->calls;
        // The bool is formatted as a number, so showing the Dock icon is noted as "dock 1" and
        // hiding it as "dock 0".
        effects.setShowsInDock = [calls](bool shown) { calls->note(QStringLiteral("dock %1").arg(shown)); };
        effects.dockCursorChanged = [calls](bool docked) { calls->note(QStringLiteral("cursor %1").arg(docked)); };
        effects.suggestTasksChanged = [calls](bool on) { calls->note(QStringLiteral("suggest %1").arg(on)); };
        effects.alwaysAllowComputerUseChanged
            = [calls](bool on) { calls->note(QStringLiteral("allow %1").arg(on)); };
        effects.buddyColourChanged = [calls](const QString& hex) { calls->note(QStringLiteral("colour ") + hex); };
        effects.openURL = [calls](const QUrl& url) { calls->opened.append(url); };
        effects.copyToPasteboard = [calls](const QString& text) { calls->copied.append(text); };
        effects.stopVoiceSample = [calls] { calls->note(QStringLiteral("stop sample")); };
        effects.playVoiceSample = [calls](const QString& id, double rate, std::function<void()> finished) {
            // A rate of 1.0 is written without decimals, so the voice echo at normal speed gives
            // "play echo 1".
            calls->note(QStringLiteral("play %1 %2").arg(id).arg(rate));
            calls->sampleFinished = std::move(finished);
        };
        effects.startMicTest = [calls](const std::optional<QString>& uid, std::function<void(double)> level) {
            // No chosen microphone is noted as "start test default".
            calls->note(QStringLiteral("start test ") + uid.value_or(QStringLiteral("default")));
            calls->level = std::move(level);
            return true;
        };
        effects.stopMicTest = [calls] { calls->note(QStringLiteral("stop test")); };
        effects.beginRecording = [calls](std::function<void(const ShortcutRecorderInput&)> input) {
            calls->note(QStringLiteral("begin recording"));
            calls->recorderInput = std::move(input);
        };
        effects.endRecording = [calls] { calls->note(QStringLiteral("end recording")); };
        effects.bindingsChanged = [calls](const SettingsEffects::Bindings& bindings) {
            calls->bindingsChanged.append(bindings);
        };
        effects.openAccessibilityPane = [calls] { calls->note(QStringLiteral("accessibility pane")); };
        effects.showAccountMenu = [calls] { calls->note(QStringLiteral("account menu")); };
        return effects;
    }

    // Replaces some effects of the noting record.
    void change(const std::function<void(SettingsEffects&)>& edit)
    {
        // Edits a copy of the current effects and puts it back whole, so earlier changes and the
        // untouched noting effects stay in force.
        SettingsEffects effects = model().effects();
        edit(effects);
        model().setEffects(std::move(effects));
    }

    void signIn() { model().setAccount(Account { QStringLiteral("ada@example.com"), QStringLiteral("Ada") }); }

    // The voice the Voice page shows playing its sample; empty when none.
    QString playingVoice()
    {
        const QAbstractItemModel& voices = *model().voices();
        const QHash<int, QByteArray> roles = voices.roleNames();
        QStringList playing;
        for (int row = 0; row < voices.rowCount(); ++row) {
            const QModelIndex index = voices.index(row, 0);
            // Roles are looked up by name, which keeps the test free of the model's role numbers.
            if (index.data(roles.key("sampling")).toBool())
                playing.append(index.data(roles.key("voiceId")).toString());
        }
        EXPECT_LE(playing.size(), 1) << "one sample plays at a time";
        // For an empty list value(0) gives an empty string instead of failing.
        return playing.value(0);
    }

    QTemporaryDir folder;
    // Members are built in the order they are declared, and the store needs the folder, the
    // settings the store, and the app names the directory. Moving one above what it uses would
    // hand it an object not yet built.
    PreferencesStore store { folder.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { store };
    AppDirectory directory;
    testing::FakeAppNames appNames { directory };
    std::optional<QString> screenRecordingsUnavailable;
    std::optional<QString> desktopLimits;
    EffectCalls calls;
    // Goes before the model, waking its sleeps.
    std::unique_ptr<SettingsModel> m_model;
    // Being declared last makes it the first member destroyed; moving it above m_model would turn
    // that order round.
    FakeClock clock;
};

} // namespace velkin
