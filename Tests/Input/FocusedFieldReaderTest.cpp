/*
 * Drives a FocusedFieldReader with a settable front-application id and a fake accessibility
 * source, and checks which focus states yield a field. Each test changes that shared state by
 * plain assignment and then runs one of the reader's coroutines to its result with runAsync. A
 * field found this way is kept and read again later, so the tests also cover a focus that moves
 * between finding and reading.
 */
#include "Input/FocusedFieldReader.h"

#include "TestSupport/FakeAccessibleFocus.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const AccessibleObject lineEdit { u":1.7"_qs, u"/org/a11y/atspi/accessible/12"_qs };
const AccessibleObject otherElement { u":1.7"_qs, u"/org/a11y/atspi/accessible/13"_qs };
const FieldText hello { u"hello"_qs, 5 };

class FocusedFieldReaderTest : public ::testing::Test {
protected:
    // The reader's lambda looks at this member on each call, so assigning it between two calls
    // switches the front application. It stands before the reader because members are initialised
    // in order of declaration.
    std::optional<qint32> front = 4242;
    std::shared_ptr<FakeAccessibleFocus> accessibility = std::make_shared<FakeAccessibleFocus>();
    FocusedFieldReader reader { { [this] { return front; }, accessibility } };
};

TEST_F(FocusedFieldReaderTest, FindsOnlyAReadableFieldThatIsNotAPasswordField)
{
    struct Case {
        const char* name;
        std::optional<qint32> front;
        AccessibleFocus::Search search;
        std::optional<bool> secure;
        std::optional<FieldText> text;
        bool found;
        int textReads;
    };
    // The last column counts fetches of the text, not just the outcome. A password field and one
    // of unknown kind must be turned down before their text is fetched, hence 0, while an element
    // without text is only found out by asking, hence 1.
    const Case cases[] = {
        { "a plain field", 4242, { lineEdit }, false, hello, true, 1 },
        { "no front application", std::nullopt, { lineEdit }, false, hello, false, 0 },
        { "nothing has the focus", 4242, {}, false, hello, false, 0 },
        { "the application cannot be asked", 4242, { .failure = AccessibleFocus::Search::Failure::CannotAsk }, false,
            hello, false, 0 },
        { "the application does not answer", 4242, { .failure = AccessibleFocus::Search::Failure::NoAnswer }, false,
            hello, false, 0 },
        { "a password field", 4242, { lineEdit }, true, hello, false, 0 },
        { "a field of unknown kind", 4242, { lineEdit }, std::nullopt, hello, false, 0 },
        { "an element without text", 4242, { lineEdit }, false, std::nullopt, false, 1 },
    };
    for (const Case& c : cases) {
        // The fake is overwritten in place rather than replaced, because the reader shares this
        // very object. The overwrite also clears textReads, so each case counts from zero.
        front = c.front;
        *accessibility = FakeAccessibleFocus();
        accessibility->search = c.search;
        accessibility->secure = c.secure;
        accessibility->fieldText = c.text;
        const std::shared_ptr<FocusedField> field = runAsync(reader.focusedField());
        EXPECT_EQ(field != nullptr, c.found) << c.name;
        EXPECT_EQ(accessibility->textReads.size(), c.textReads) << c.name;
    }
}

TEST_F(FocusedFieldReaderTest, AFieldReadsNothingOnceTheUserSwitchedAppsOrMovedTheFocus)
{
    accessibility->search = { lineEdit };
    accessibility->fieldText = hello;
    const std::shared_ptr<FocusedField> field = runAsync(reader.focusedField());
    ASSERT_TRUE(field);

    accessibility->fieldText = FieldText { u"hello world"_qs, 11 };
    EXPECT_EQ(runAsync(field->read()), accessibility->fieldText) << "read afresh";

    accessibility->search = { otherElement };
    EXPECT_EQ(runAsync(field->read()), std::nullopt) << "the focus moved";
    accessibility->search = { lineEdit };
    front = 99;
    EXPECT_EQ(runAsync(field->read()), std::nullopt) << "another application is in front";
    front = std::nullopt;
    EXPECT_EQ(runAsync(field->read()), std::nullopt) << "no application is in front";
    // Finding the field fetched the text once and the first read() once more. The three refused
    // reads add nothing, so a changed focus or front application is noticed before the text is
    // touched.
    EXPECT_EQ(accessibility->textReads.size(), 2);
}

TEST_F(FocusedFieldReaderTest, AnApplicationThatCannotBeAskedStillGetsThePasteAndOneThatDoesNotAnswerHangs)
{
    struct Case {
        const char* name;
        std::optional<qint32> front;
        AccessibleFocus::Search search;
        FrontFocus expected;
    };
    // CannotAsk counts as Focused, unlike in focusedField(), which finds no field then. Without a
    // front application the answer is None even though the search would give an element.
    const Case cases[] = {
        { "a focused element", 4242, { lineEdit }, FrontFocus::Focused },
        { "the application cannot be asked", 4242, { .failure = AccessibleFocus::Search::Failure::CannotAsk },
            FrontFocus::Focused },
        { "the application does not answer", 4242, { .failure = AccessibleFocus::Search::Failure::NoAnswer },
            FrontFocus::Hung },
        { "nothing has the focus", 4242, {}, FrontFocus::None },
        { "no front application", std::nullopt, { lineEdit }, FrontFocus::None },
    };
    for (const Case& c : cases) {
        front = c.front;
        accessibility->search = c.search;
        EXPECT_EQ(runAsync(reader.frontFocus()), c.expected) << c.name;
    }
}

} // namespace
} // namespace velkin
