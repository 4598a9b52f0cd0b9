#include "Core/Support/ErrorText.h"

#include "Core/Support/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velkin {
namespace {

// Our errors are standard exceptions too: their message must win over
// what(), and anything that is no exception at all still says something.
TEST(ErrorTextTest, SaysWhatEachKindOfFailureSays)
{
    const struct {
        const char* kind;
        std::exception_ptr failure;
        QString forLog;
    } cases[] = {
        { "our error", std::make_exception_ptr(Error(u"The vault is gone."_qs)), u"The vault is gone."_qs },
        { "standard exception", std::make_exception_ptr(std::runtime_error("bad thing")), u"bad thing"_qs },
        { "anything else", std::make_exception_ptr(42), u"an exception of unknown type"_qs },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        EXPECT_EQ(errorText(test.failure), test.forLog);
    }
    EXPECT_EQ(errorText(std::make_exception_ptr(42), u"The request failed."_qs), u"The request failed."_qs);
    EXPECT_EQ(errorText(std::make_exception_ptr(std::runtime_error("bad")), u"The request failed."_qs), u"bad"_qs);
}

} // namespace
} // namespace velkin
