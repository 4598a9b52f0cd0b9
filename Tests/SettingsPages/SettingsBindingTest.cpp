/*
 * Guards the link between the settings pages' QML and their C++ types from two sides. One test
 * generates a QML object that reads the declared properties and writes some of them, then looks
 * for warnings, undefined values and the effects in C++. The other scans the pages' sources for
 * members that their types lack.
 */
#include "SettingsFixture.h"

#include "SettingsPages/SettingsStyle.h"
#include "SettingsPages/SettingsText.h"
#include "TestSupport/QmlMemberReads.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace velkin {
namespace {

using SettingsBindingTest = SettingsFixture;

// `prefix.name` for every property the type declares, as QML reads them.
QStringList settingsBindingReads(const QString& prefix, const QMetaObject& type)
{
    QStringList reads;
    // Starting at propertyOffset() leaves out inherited properties such as objectName. A property
    // added to the type later is covered without a change here.
    for (int index = type.propertyOffset(); index < type.propertyCount(); ++index)
        reads.append(prefix + QLatin1Char('.') + QString::fromLatin1(type.property(index).name()));
    return reads;
}

// Every property of the model and its cards read from QML, then written and
// called as the pages do: a property of a type QML cannot read is a warning.
QByteArray settingsBinder()
{
    QStringList reads = settingsBindingReads(QStringLiteral("model"), SettingsModel::staticMetaObject);
    reads += settingsBindingReads(QStringLiteral("model.customCard"), CustomCardPresenter::staticMetaObject);
    reads += settingsBindingReads(QStringLiteral("model.obsidianCard"), ObsidianCardPresenter::staticMetaObject);
    reads += { QStringLiteral("model.litBars(new Date())"), QStringLiteral("model.ringOpacity(new Date(), false)") };
    // The reads fill the list at %1, which is a binding: it is evaluated when the object is
    // created and again when a property it read signals a change, so the writes in onCompleted
    // test the reads once more. newWord has to be set before addWord() is called.
    return QStringLiteral(R"(
import QtQml
import Velkin.SettingsPages

QtObject {
    required property SettingsModel model
    property var seen: [ %1 ]
    Component.onCompleted: {
        model.page = "dictation"
        model.languageQuery = "espa"
        model.newWord = "Kubernetes"
        model.addWord()
        model.startRecording("pushToTalk")
        model.reportPageViewport(Qt.rect(0, 0, 800, 600))
    }
}
)")
        .arg(reads.join(QStringLiteral(", ")))
        .toUtf8();
}

TEST_F(SettingsBindingTest, ViewsReadAndWriteEveryPropertyWithoutAWarning)
{
    QQmlEngine engine;
    QStringList warnings;
    // Connected before the component exists, so warnings from its creation are collected as well.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            warnings.append(error.toString());
    });
    QQmlComponent component(&engine);
    component.setData(settingsBinder(), QUrl(QStringLiteral("qrc:/SettingsBinding.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The model is a required property, so it has to be given at creation; setting it afterwards
    // would be too late.
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(&model()) } }));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_EQ(warnings, QStringList());
    const QVariantList seen = view->property("seen").toList();
    // An undefined value arrives as an invalid variant. The index in the message is the read's
    // place in the generated list.
    for (qsizetype index = 0; index < seen.size(); ++index)
        EXPECT_TRUE(seen[index].isValid()) << "read " << index << " is undefined";
    EXPECT_EQ(model().page(), SettingsPage::Dictation);
    // The query "espa" leaves a single language, which shows that the write reached the filter.
    EXPECT_EQ(model().languages()->rowCount(), 1);
    EXPECT_EQ(settings.customWords(), QStringList { QStringLiteral("Kubernetes") });
    EXPECT_EQ(model().recordingAction(), ShortcutAction::PushToTalk);

    const QHash<int, QByteArray> roles = model().shownConnectorRows()->roleNames();
    EXPECT_TRUE(roles.values().contains("accounts"));
}

// QML reads a member its object lacks as undefined and says nothing, so the
// pages' sources are checked against the types they bind to.
TEST_F(SettingsBindingTest, PagesReadOnlyMembersTheirTypesHave)
{
    const QHash<QString, const QMetaObject*> types {
        { QStringLiteral("SettingsModel"), &SettingsModel::staticMetaObject },
        { QStringLiteral("CustomCardPresenter"), &CustomCardPresenter::staticMetaObject },
        { QStringLiteral("ObsidianCardPresenter"), &ObsidianCardPresenter::staticMetaObject },
        { QStringLiteral("SettingsStyle"), &SettingsStyle::staticMetaObject },
        { QStringLiteral("SettingsText"), &SettingsText::staticMetaObject },
    };
    const QString pages = QStringLiteral(":/qt-project.org/imports/Velkin/SettingsPages/qml");
    // Without this check, a wrong folder could yield no sources, hence no missing members, and the
    // test would pass without having read a page.
    ASSERT_TRUE(QDir(pages).exists());
    QStringList missing;
    // Collects each finding as text, so that one failure lists them all with their places.
    for (const MissingQmlMember& read : missingQmlMembers(pages, types))
        missing.append(QStringLiteral("%1 reads %2.%3").arg(read.place, read.type, read.member));
    EXPECT_EQ(missing, QStringList());
}

} // namespace
} // namespace velkin
