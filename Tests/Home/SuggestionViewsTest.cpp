/*
 * Tests the suggestions page, its row in the home panel and their QML views over one shared batch
 * of three cards. The presenters read the model that the fixture inherits, so a change made
 * through the model, the suggestions or a presenter shows up in the next getter called. Time moves
 * only when a test advances the fake clock, and the page's glide follows once the frame clock
 * ticks. The last two tests build real QML items and also require that the engine gave no warning.
 */
#include "NotchStateFixture.h"

#include "Core/HomeLayout/SuggestionsLayout.h"
#include "Home/Suggestions/SuggestionsPagePresenter.h"
#include "Home/Suggestions/SuggestionsRowPresenter.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Card = SuggestionsPagePresenter::Card;

// An agent with three cards on the suggestions page of an open home panel:
// the first from an app with a link, the second from the web, the third
// without a source.
class SuggestionViewsTest : public NotchStateTest {
protected:
    // Sources are written straight into the cards, so the change is announced with notify() before
    // the page is attached to the model. The third card is left without a source to cover the case
    // of no chip.
    SuggestionViewsTest()
    {
        ensureQuickApplication();
        agent = show(fixture::agentChat({}, fixture::profile(u"Vuv"_s)));
        cards = suggestions->replaceBatch(agent, { u"One"_s, u"Two"_s, u"Three"_s });
        suggestions->cards[0].shown.source
            = SuggestionSource { u"Numbers"_s, QUrl(u"https://mail.example.com/1"_s), u"gmail"_s, u"From Sam"_s };
        suggestions->cards[1].shown.source
            = SuggestionSource { u"Coverage"_s, QUrl(u"https://news.example.com/a"_s), std::nullopt, std::nullopt };
        model.callbacks().defaultBrowserName = [] { return std::optional(u"Firefox"_s); };
        model.callbacks().onOpenLink = [this](const QUrl& link) { opened.append(link); };
        suggestions->notify();
        page.setState(&model);
        page.setClock(&frames);
    }

    // Adds the shared state and frame clock to the given properties, for views that need both.
    std::unique_ptr<QQuickItem> make(const QString& view, QVariantMap properties)
    {
        properties.insert(u"state"_s, QVariant::fromValue(&model));
        properties.insert(u"clock"_s, QVariant::fromValue(&frames));
        return Views::make(engine, u"Home"_s, view, properties);
    }

    QUuid agent;
    QList<QUuid> cards;
    QList<QUrl> opened;
    // Declared before `warnings`, which is constructed from it. `page` comes last and so is
    // destroyed first, before the frame clock it was given.
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
    SuggestionsPagePresenter page;
};

TEST_F(SuggestionViewsTest, ThePageShowsTheCardInViewBetweenItsNeighboursAndGlidesToTheNext)
{
    model.openSuggestions();
    EXPECT_EQ(page.pagerText(), u"1 of 3"_s);
    EXPECT_FALSE(page.canGoBack());
    EXPECT_TRUE(page.canGoForward());
    // The first card has no left neighbour, so row 0 is the current card here.
    ASSERT_EQ(page.cardRows().size(), 2) << "the first card and its right neighbour";
    EXPECT_EQ(page.cardRows()[1].x, SuggestionsLayout::cardStride);
    EXPECT_DOUBLE_EQ(page.cardRows()[1].scale, SuggestionsLayout::neighbourScale);
    EXPECT_EQ(page.cardRows()[0].chip, Card::Chip::App);
    EXPECT_EQ(page.cardRows()[0].chipTooltip, u"Numbers\nFrom Sam"_s);
    EXPECT_EQ(page.cardRows()[1].chip, Card::Chip::Web);
    // The name comes from the defaultBrowserName callback set in the constructor.
    EXPECT_EQ(page.cardRows()[1].chipName, u"Firefox"_s);

    page.move(1);
    EXPECT_EQ(page.pagerText(), u"2 of 3"_s);
    // No time has passed since the move: the second card is already current but still stands one
    // stride to the right, and the third, two strides away, has no row yet.
    ASSERT_EQ(page.cardRows().size(), 2);
    EXPECT_EQ(page.cardRows()[1].x, SuggestionsLayout::cardStride) << "the glide starts where the carousel stood";
    EXPECT_TRUE(page.cardRows()[1].isCurrent);
    // Advancing the clock alone does not move the page; the tick makes it read the new time. After
    // 250 ms the glide is over, with the cards at minus one stride, 0 and plus one stride.
    clock.advance(250ms);
    frames.tick();
    ASSERT_EQ(page.cardRows().size(), 3);
    EXPECT_EQ(page.cardRows()[0].x, -SuggestionsLayout::cardStride);
    EXPECT_EQ(page.cardRows()[1].x, 0);
    EXPECT_TRUE(page.cardRows()[1].isCurrent);
    EXPECT_EQ(page.cardRows()[2].chip, Card::Chip::None);

    // Row 0 is now the left neighbour, the first card, whose link reaches `opened` through the
    // model's callback.
    page.openLink(page.cardRows()[0].chipLink);
    EXPECT_EQ(opened, QList<QUrl> { QUrl(u"https://mail.example.com/1"_s) });
}

TEST_F(SuggestionViewsTest, TheAnswerFieldSendsOnlyWords)
{
    model.openSuggestions();
    page.openNo();
    EXPECT_TRUE(page.isFieldOpen());
    EXPECT_EQ(page.fieldPlaceholder(), u"Want to tell me why?"_s);
    EXPECT_EQ(page.leaveText(), u"Skip"_s);
    // Blank or empty text cannot be sent, while spaces around a word do not stop it.
    const struct {
        QString text;
        bool sendable;
    } cases[] = { { u"   "_s, false }, { u"  busy  "_s, true }, { QString(), false } };
    for (const auto& example : cases) {
        page.setFieldText(example.text);
        EXPECT_EQ(page.canSend(), example.sendable) << example.text.toStdString();
    }
    // Closes the first field so that the adjust field opens afresh with its own texts.
    page.leaveField();
    page.openAdjust();
    EXPECT_EQ(page.leaveText(), u"Cancel"_s);
    EXPECT_EQ(page.fieldPlaceholder(), u"What should I change?"_s);
}

TEST_F(SuggestionViewsTest, TheRowCountsTheWaitingIdeasAndMarksAnUnseenBatch)
{
    SuggestionsRowPresenter row;
    row.setState(&model);
    // The row is given no frame clock here, so the time is handed to it directly.
    row.setNow(clock.now());
    EXPECT_EQ(row.count(), u"3"_s);
    EXPECT_EQ(row.preview(), u"One"_s);
    EXPECT_TRUE(row.isUnseen());
    EXPECT_FALSE(row.time().isEmpty());

    row.hover(true);
    EXPECT_TRUE(model.isSuggestionsRowHovered());
    row.open();
    EXPECT_TRUE(row.isSelected());
    EXPECT_FALSE(row.isUnseen()) << "opening the page marks the batch seen";

    // With every card answered the count turns to empty text, not "0", and the preview to the
    // closing message.
    for (const QUuid& card : cards)
        suggestions->answer(card);
    EXPECT_EQ(row.count(), QString());
    EXPECT_EQ(row.preview(), u"All caught up. New ideas tomorrow."_s);
}

TEST_F(SuggestionViewsTest, AChipsIconSitsSixPointsBeforeItsName)
{
    auto chip = Views::make(engine, u"Home"_s, u"SourceChip"_s,
        { { u"name"_s, u"Gmail"_s }, { u"glyph"_s, u"globe"_s }, { u"tooltip"_s, QString() }, { u"link"_s, QString() } });
    // The icon and the name are the two children of the chip's first child, so their x positions
    // share one origin and can be subtracted.
    const QList<QQuickItem*> label = chip->childItems().value(0)->childItems();
    ASSERT_EQ(label.size(), 2);
    ASSERT_EQ(label[0]->property("name").toString(), u"globe"_s);
    ASSERT_EQ(label[1]->property("text").toString(), u"Gmail"_s);
    // The gap runs from the icon's right edge to the name's left: an icon at 0 that is 12 wide
    // would put the name at 18.
    EXPECT_DOUBLE_EQ(label[1]->x() - (label[0]->x() + label[0]->width()), 6);
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(SuggestionViewsTest, EveryViewIsMadeWithoutAWarning)
{
    model.openSuggestions();
    const QSizeF column(720, 560);
    const QVariantMap pageProperties { { u"columnWidth"_s, column.width() }, { u"columnHeight"_s, column.height() } };
    // The steps build on one another in the same model: first the plain cards, then the adjust
    // field open, then every card answered.
    for (const auto& setUp : std::initializer_list<std::function<void()>> {
             [] {},
             [this] { model.openSuggestionField(NotchState::SuggestionField::Adjust); },
             [this] {
                 for (const QUuid& card : cards)
                     suggestions->answer(card);
             } }) {
        setUp();
        auto pageView = make(u"SuggestionsPage"_s, pageProperties);
        pageView->setSize(column);
        OffscreenSnapshot::grab(std::move(pageView), { column.toSize(), 1, Qt::black });
        auto rowView = make(u"SuggestionsRow"_s, {});
        OffscreenSnapshot::grab(std::move(rowView), { SuggestionsLayout::rowSize.toSize(), 1, Qt::black });
        // Checked in each pass, so that a warning points to the state that raised it.
        EXPECT_EQ(warnings.take(), QStringList());
    }
}

} // namespace
} // namespace velkin
