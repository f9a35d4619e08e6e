// Numbers typed or pasted into length fields, with "." or "," as the decimal separator.
#include "core/decimaltext.h"

#include <QString>
#include <gtest/gtest.h>

// Per the table, a single separator is the decimal mark even when three digits follow ("1.234" is
// 1.234). Repeated separators are grouping ("1.234.567"), and with a mix the last one is the
// decimal mark ("1.234,5" and "1,234.5" are both 1234.5).
TEST(DecimalText, BothSeparatorsAndPastedGrouping)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"13.5", 13.5},     {"13,5", 13.5},   {"13", 13},         {" 90 ", 90},    {"-2,25", -2.25},
        {",5", 0.5},        {"13,", 13},      {"1.234,5", 1234.5}, {"1,234.5", 1234.5},
        {"1.234", 1.234},   {"1.234.567", 1234567}, {"1,234,567.25", 1234567.25}, {"0.01", 0.01},
    };
    for (const auto &c : cases) {
        // Non-Latin-1 text is not in this table, so fromLatin1 is enough here.
        const std::optional<double> value = parseDecimalText(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(DecimalText, RejectsWhatIsNoNumber)
{
    // Rejected are: groups that are not three digits ("1.234.56"), a decimal mark followed by
    // further separators, exponents, inner spaces, lone signs or separators, and digits outside
    // ASCII.
    for (const char *text : {"", "-", "abc", "1.2.3", "12.34.5", "1,2,3", "1.234,5,6", "1,23.4.5", "1e5", "13 5",
                             "1.234.56", ".", "١٢"}) {
        EXPECT_FALSE(parseDecimalText(QString::fromUtf8(text)).has_value()) << text;
    }
}

// Empty text, a lone minus and a trailing separator after a valid group are accepted as still
// being typed; a finished number and malformed text are not.
TEST(DecimalText, UnfinishedInputMayStillBeTyped)
{
    for (const char *text : {"", "-", "1.234."})
        EXPECT_TRUE(isUnfinishedDecimalText(QString::fromLatin1(text))) << text;
    for (const char *text : {"13.5", "abc", "1.2.3"})
        EXPECT_FALSE(isUnfinishedDecimalText(QString::fromLatin1(text))) << text;
}
