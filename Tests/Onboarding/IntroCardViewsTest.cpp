#include "Core/Intro/IntroInk.h"
#include "Core/Intro/IntroLayout.h"
#include "Onboarding/Intro/IntroModel.h"
#include "Onboarding/Intro/IntroSnapshots.h"
#include "Onboarding/Intro/Views/IntroCardFrame.h"
#include "Onboarding/Intro/Views/IntroFlight.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/GlassStyle.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/ViewModules.h"
#include "SharedUI/Views.h"
#include "TestSupport/CapsuleLabels.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"
#include "Onboarding/OnboardingTestTime.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using Kind = IntroEvent::Kind;


TEST(IntroCardViewsTest, EveryViewLoadsWithoutAWarning)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    IntroModel model;
    model.reset(u"Hi, Robin."_s, false, start, false);
    auto card = Views::make(engine, u"Onboarding"_s, u"IntroCardView"_s,
        { { u"intro"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    // A live card follows its model without asking its clock in a loop.
    model.markAppeared(clock.now());
    model.apply(IntroEvent::of(Kind::AlreadySignedIn));
    model.setStepStartedAt(clock.now());
    Views::make(engine, u"Onboarding"_s, u"IntroPiecesView"_s, {});
    IntroFlight flight { QPointF(10, 400), QPointF(900, 16), QColor(Qt::red), start };
    Views::make(engine, u"Onboarding"_s, u"IntroFlightView"_s,
        { { u"flight"_s, QVariant::fromValue(&flight) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST(IntroCardViewsTest, TheFrameTimesEntrancesAndTheWelcomeButtonFollowsTheSignIn)
{
    IntroModel model;
    IntroCardFrame frame;
    frame.setModel(&model);
    model.reset(u"Hi, Robin."_s, false, start, false);
    frame.setNow(at(0.15));
    EXPECT_DOUBLE_EQ(frame.contentOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(frame.cardScale(), 0.985);
    EXPECT_EQ(frame.welcomeButtonTitle(), u"Sign in with Google");
    EXPECT_TRUE(frame.showsGoogleMark());
    EXPECT_FALSE(frame.showsFailure());
    EXPECT_EQ(frame.failureLine(), u" ");

    model.apply(IntroEvent::of(Kind::SignIn));
    EXPECT_FALSE(frame.welcomeButtonTakesClicks());
    model.apply(IntroEvent::of(Kind::SignInSucceeded));
    model.apply(IntroEvent::of(Kind::Back));
    EXPECT_EQ(frame.welcomeButtonTitle(), u"Continue");
    EXPECT_EQ(frame.welcomeButtonWidth(), 106);
    EXPECT_TRUE(frame.welcomeButtonTakesClicks());

    // The colour dots come in over 0.3 s; the home button after 0.17 s.
    model.setStepStartedAt(at(1));
    frame.setNow(at(1.15));
    EXPECT_DOUBLE_EQ(frame.dotsOpacity(), 0.75);
    EXPECT_DOUBLE_EQ(frame.homeOpacity(), 0);
    frame.setNow(at(1.255));
    EXPECT_NEAR(frame.homeOpacity(), 0.75, 1e-9);
    EXPECT_EQ(frame.animationEnd(), at(1.34));

    // Hovers: leaving a chip after entering the next keeps the next.
    frame.hoverSource(int(AttributionSource::Reddit), true);
    frame.hoverSource(int(AttributionSource::Google), true);
    frame.hoverSource(int(AttributionSource::Reddit), false);
    EXPECT_EQ(model.hoveredSource(), AttributionSource::Google);
}

// The card springs from 0.985 to full size once shown; a step change fades
// the old step out as the new one fades in, and Back with the steps that
// offer it.
TEST(IntroCardViewsTest, TheCardSpringsInAndTheOldStepFadesOut)
{
    IntroModel model;
    IntroCardFrame frame;
    frame.setModel(&model);
    model.reset(u"Hi, Robin."_s, false, start, false);
    frame.setNow(at(1));
    EXPECT_EQ(frame.outgoingStep(), -1);
    EXPECT_EQ(frame.backOpacity(), 0);
    model.markAppeared(at(1));
    EXPECT_DOUBLE_EQ(frame.cardScale(), 0.985);
    EXPECT_EQ(frame.animationEnd(), at(1.225));
    frame.setNow(at(1.05));
    EXPECT_GT(frame.cardScale(), 0.99);
    EXPECT_LT(frame.cardScale(), 1);
    frame.setNow(at(1.3));
    EXPECT_NEAR(frame.cardScale(), 1, 1e-4);

    model.apply(IntroEvent::of(Kind::AlreadySignedIn));
    ASSERT_EQ(frame.step(), int(IntroStep::Survey));
    model.setStepStartedAt(at(2));
    frame.setNow(at(2.15));
    EXPECT_EQ(frame.outgoingStep(), int(IntroStep::Welcome));
    EXPECT_DOUBLE_EQ(frame.outgoingOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(frame.backOpacity(), 0.5);
    frame.setNow(at(2.3));
    EXPECT_EQ(frame.outgoingStep(), -1);
    EXPECT_EQ(frame.backOpacity(), 1);

    // A new pick eases the picked look off the last chip and onto its own
    // over 0.12 s; a dot's over 0.07 s.
    model.apply(IntroEvent::pickSource(AttributionSource::Reddit));
    model.apply(IntroEvent::pickSource(AttributionSource::Google));
    model.setPickedAt(at(2.5));
    frame.setNow(at(2.56));
    EXPECT_EQ(frame.previousSource(), int(AttributionSource::Reddit));
    EXPECT_DOUBLE_EQ(frame.sourcePick(), 0.875);
    // A dot's shorter move is nearly over by then.
    EXPECT_GT(frame.colourPick(), 0.99);
    EXPECT_EQ(frame.animationEnd(), at(2.62));

    // Back stays through a step that also offers it.
    model.apply(IntroEvent::of(Kind::Back));
    ASSERT_EQ(frame.step(), int(IntroStep::Welcome));
    model.setStepStartedAt(at(3));
    frame.setNow(at(3.15));
    EXPECT_EQ(frame.outgoingStep(), int(IntroStep::Survey));
    EXPECT_DOUBLE_EQ(frame.backOpacity(), 0.5);
}

// The shown text item that reads `text` (a button also carries its text, as
// its accessible name).
QQuickItem* introItemWithText(QQuickItem* item, const QString& text)
{
    if (item->inherits("QQuickText") && item->property("text").toString() == text && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = introItemWithText(child, text))
            return found;
    }
    return nullptr;
}

// The welcome button's label, Google mark and all, stays clear of both ends
// of its capsule in the pinned font, in the glass buttons' type size.
TEST(IntroCardViewsTest, TheWelcomeButtonsLabelStaysInsideItsCapsule)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    IntroModel model;
    IntroCardFrame frame;
    frame.setModel(&model);
    model.reset(u"Hi, Robin."_s, false, start, false);
    auto step = Views::make(engine, u"Onboarding"_s, u"IntroWelcomeStep"_s, { { u"frame"_s, QVariant::fromValue(&frame) } });
    step->setSize({ 400, 300 });
    for (const QString& title : { u"Sign in with Google"_s, u"Continue"_s }) {
        if (title == u"Continue"_s) {
            model.apply(IntroEvent::of(Kind::SignIn));
            model.apply(IntroEvent::of(Kind::SignInSucceeded));
            model.apply(IntroEvent::of(Kind::Back));
        }
        QQuickItem* text = introItemWithText(step.get(), title);
        ASSERT_NE(text, nullptr) << title.toStdString();
        const QFont font = text->property("font").value<QFont>();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), GlassStyle::labelFont().pointSizeF()) << "the glass buttons' size";
        QQuickItem* label = text->parentItem();
        QQuickItem* button = label;
        while (button && button->property("looksEnabled").isNull())
            button = button->parentItem();
        ASSERT_NE(button, nullptr);
        const QRectF capsule = button->mapRectToScene(QRectF(QPointF(), button->size()));
        const QRectF drawn = label->mapRectToScene(QRectF(QPointF(), label->size()));
        EXPECT_GE(drawn.left() - capsule.left(), 12) << title.toStdString();
        EXPECT_GE(capsule.right() - drawn.right(), 12) << title.toStdString();
        EXPECT_GE(capsule.width(), frame.welcomeButtonWidth()) << "never narrower than its own width";
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// Each style's front head is drawn whole, also where it reaches above the
// frame the art is laid out by: its top is round, not cut flat at the frame.
TEST(IntroCardViewsTest, TheStyleArtsFrontHeadIsNotCutAtItsFrame)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    for (const int style : { 0, 1 }) {
        auto view = viewFromText(engine, QStringLiteral(R"(
import QtQuick
import Velkin.Onboarding

Rectangle {
    width: 200; height: 100
    color: "white"
    StyleArt { x: 27; y: 20; width: 146; height: 58; style: %1 }
}
)").arg(style).toUtf8());
        const QImage picture = OffscreenSnapshot::grab(std::move(view), { .size = QSize(200, 100), .devicePixelRatio = 1 });
        // The topmost drawn pixel down the middle of the front head.
        int top = 0;
        while (top < picture.height() && picture.pixelColor(100, top) == Qt::white)
            ++top;
        EXPECT_LT(top, 20) << "style " << style << ": the head's top lies above the frame";
        EXPECT_GT(top, 10) << "style " << style;
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// The survey's chips keep the card's content inset on both sides, in rows
// centred on the card, every answer once and in order: in the pinned font the
// first row of three was as wide as the card.
TEST(IntroCardViewsTest, TheSurveysChipRowsKeepTheCardsContentInset)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    IntroModel model;
    IntroCardFrame frame;
    frame.setModel(&model);
    model.reset(u"Hi, Robin."_s, false, start, false);
    auto step = Views::make(engine, u"Onboarding"_s, u"IntroSurveyStep"_s, { { u"frame"_s, QVariant::fromValue(&frame) } });
    step->setSize({ IntroLayout::cardWidth, 500 });
    struct Chip {
        QRectF bounds;
        int source;
    };
    QList<Chip> chips;
    // The chips hang from the rows the repeaters made: walk the items drawn.
    QList<QQuickItem*> items { step.get() };
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        items += item->childItems();
        if (item->property("picked").isValid()) {
            const QRectF bounds = step->mapRectFromItem(item, QRectF(QPointF(), item->size()));
            chips.append({ bounds, item->property("source").toInt() });
        }
    }
    std::sort(chips.begin(), chips.end(), [](const Chip& one, const Chip& other) {
        return std::pair(one.bounds.top(), one.bounds.left()) < std::pair(other.bounds.top(), other.bounds.left());
    });
    QList<int> order;
    QMap<double, QRectF> rows;
    for (const Chip& chip : chips) {
        order.append(chip.source);
        rows[chip.bounds.top()] |= chip.bounds;
    }
    QList<int> answers;
    for (const AttributionSource source : AttributionSources::allCases())
        answers.append(int(source));
    EXPECT_EQ(order, answers);
    EXPECT_GE(rows.size(), 5);
    for (const QRectF& row : rows) {
        EXPECT_GE(row.left(), IntroLayout::contentInset) << row.top();
        EXPECT_LE(row.right(), IntroLayout::cardWidth - IntroLayout::contentInset) << row.top();
        EXPECT_NEAR(row.center().x(), IntroLayout::middleX, 0.5) << row.top();
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// A chip's rounded ends take clicks; the corners outside them do not.
TEST(IntroCardViewsTest, AChipTakesThePointerOnlyOnItsCapsule)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    auto chip = Views::make(engine, u"Onboarding"_s, u"IntroSourceChip"_s,
        { { u"source"_s, int(AttributionSource::Reddit) }, { u"label"_s, u"Reddit"_s }, { u"picked"_s, false },
            { u"hovered"_s, false } });
    const auto areas = chip->findChildren<QQuickItem*>();
    const auto area = std::find_if(areas.begin(), areas.end(),
        [](const QQuickItem* item) { return item->containmentMask() != nullptr; });
    ASSERT_NE(area, areas.end());
    const double middle = chip->height() / 2;
    EXPECT_FALSE((*area)->contains(QPointF(1, 1)));
    EXPECT_FALSE((*area)->contains(QPointF(chip->width() - 1, chip->height() - 1)));
    EXPECT_TRUE((*area)->contains(QPointF(2, middle)));
    EXPECT_TRUE((*area)->contains(QPointF(chip->width() / 2, 1)));
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST(IntroCardViewsTest, TheSnapshotsDrawEveryStepInOrderAtTheirSizes)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    QTemporaryDir folder;
    const QString into = folder.filePath(u"new/pictures"_s);
    const QStringList written = IntroSnapshots::render(engine, into);
    QStringList names;
    for (const QString& path : written)
        names << QFileInfo(path).completeBaseName();
    EXPECT_EQ(names.join(u' '),
        u"0-pieces 1-welcome 1a-welcome-signing-in 1b-welcome-after-back 1c-welcome-failed "
        u"1d-welcome-server-unreachable 1e-welcome-not-configured 1f-welcome-back 2-survey-hover-youtube "
        u"2b-survey-picked 3-style 3b-style-puff-pals 3c-style-dreamy-cloud 4-colour 4b-colour-yellow-picked "
        u"5-birth-0.20 5-birth-0.50 5-birth-0.98 5-birth-1.30 5-birth-1.70 5-birth-2.45 5-birth-2.68 5-birth-3.00 "
        u"6-hi 6b-hi-hovered"_s);
    EXPECT_EQ(warnings.take(), QStringList());

    const auto image = [&](const QString& name) { return QImage(QDir(into).filePath(name + u".png"_s)); };
    const QColor backdrop = Colors::fromHexOrBlue(IntroInk::dimmedPage);
    const QColor card = Colors::fromHexOrBlue(IntroInk::flatCard);
    for (const QString& name : names.mid(1)) {
        const QImage picture = image(name);
        EXPECT_EQ(picture.size(), name.startsWith(u'1') ? QSize(976, 748) : QSize(976, 1024)) << name.toStdString();
        EXPECT_EQ(picture.pixelColor(4, 4), backdrop) << name.toStdString();
        EXPECT_EQ(picture.pixelColor(2 * (24 + 20), 2 * (24 + 150)), card) << name.toStdString();
    }

    // The yellow dot, third in the row, and its ring once it is picked.
    const QColor yellow = Colors::fromHexOrBlue(u"#D39F17");
    const QPoint yellowDot(2 * (24 + 248), 2 * (24 + 256));
    const QPoint yellowRing = yellowDot + QPoint(35, 0);
    EXPECT_EQ(image(u"4-colour"_s).pixelColor(yellowDot), yellow);
    EXPECT_EQ(image(u"4-colour"_s).pixelColor(yellowRing), card);
    EXPECT_EQ(image(u"4b-colour-yellow-picked"_s).pixelColor(yellowDot), yellow);
    EXPECT_NE(image(u"4b-colour-yellow-picked"_s).pixelColor(yellowRing), card);
    // The settled companion in the middle in the picked colour.
    EXPECT_EQ(image(u"5-birth-3.00"_s).pixelColor(2 * (24 + 220), 2 * (24 + 232)), yellow);
    EXPECT_EQ(image(u"6-hi"_s).pixelColor(2 * (24 + 220), 2 * (24 + 232)), yellow);
}

// In the pictures: the glass buttons keep their labels at least the glass
// style's 16 points from either end, growing where the pinned font sets a
// label wider than the width they were designed with; the pieces sheet sets
// the survey's chips in the rows the survey gives, four of three and "Other"
// alone, having no card they must fit.
TEST(IntroCardViewsTest, TheButtonsKeepTheirLabelsClearAndTheSheetKeepsTheSurveysRows)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QTemporaryDir folder;
    IntroSnapshots::render(engine, folder.path());
    const auto image = [&](const QString& name) { return QImage(QDir(folder.path()).filePath(name + u".png"_s)); };
    const QColor card = Colors::fromHexOrBlue(IntroInk::flatCard);
    const double buttonHeight = 42;
    // The sheet's row of buttons, 28 points in; a step's button, 38 points
    // above the bottom of the card drawn 24 points in from the picture's edges.
    const auto sheetRow = [&](const QImage&) { return 2 * (28 + buttonHeight / 2); };
    const auto stepRow = [&](const QImage& picture) { return picture.height() - 2 * (24 + 38 + buttonHeight / 2); };
    const struct {
        QString name;
        std::function<double(const QImage&)> row;
        // The card's inset from the picture's edges, in pixels.
        int inset;
        qsizetype buttons;
    } cases[] = {
        { u"0-pieces"_s, sheetRow, 0, 3 },
        { u"3-style"_s, stepRow, 2 * 24 + 2, 1 },
        { u"6-hi"_s, stepRow, 2 * 24 + 2, 1 },
        { u"6b-hi-hovered"_s, stepRow, 2 * 24 + 2, 1 },
    };
    for (const auto& c : cases) {
        const QImage picture = image(c.name);
        const QList<CapsuleLabel> buttons
            = capsuleLabels(picture, int(c.row(picture)), c.inset, picture.width() - c.inset, card, 12);
        ASSERT_EQ(buttons.size(), c.buttons) << c.name.toStdString();
        for (const CapsuleLabel& button : buttons) {
            EXPECT_TRUE(button.hasInk()) << c.name.toStdString();
            EXPECT_GE(button.leadingRoom(), 2 * GlassStyle::labelInset()) << c.name.toStdString() << " at " << button.left;
            EXPECT_GE(button.trailingRoom(), 2 * GlassStyle::labelInset()) << c.name.toStdString() << " at " << button.left;
        }
    }

    const QImage sheet = image(u"0-pieces"_s);
    const double chipHeight = 36;
    const double chipsTop = 28 + buttonHeight + 18;
    QList<qsizetype> chipsPerRow;
    for (int row = 0; row < 5; ++row) {
        const int y = int(2 * (chipsTop + row * (chipHeight + IntroLayout::chipSpacing) + chipHeight / 2));
        chipsPerRow.append(capsuleLabels(sheet, y, 0, sheet.width(), card, 0).size());
    }
    EXPECT_EQ(chipsPerRow, QList<qsizetype>({ 3, 3, 3, 3, 1 }));
}

} // namespace
} // namespace velkin
