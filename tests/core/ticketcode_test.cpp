// Checked ticket codes: what the door accepts and what it must refuse.
#include "core/ticketcode.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A key of TicketCodeKeyBytes bytes all equal to fill; different fills give the tests different
// keys.
QByteArray keyOf(char fill)
{
    return QByteArray(TicketCodeKeyBytes, fill);
}

} // namespace

TEST(TicketCode, ReadsBackRunAndNumberAsThirtyTwoDigits)
{
    const QByteArray key = keyOf('k');
    const struct {
        uint32_t run;
        int32_t number;
    } cases[] = {{1, 1}, {7, 101}, {999999, 10000000}, {42, -5}, {3, INT32_MAX}, {3, INT32_MIN}};
    // The cases reach both ends of the int32 range and a negative number, so the whole range must
    // survive the digit encoding.
    for (const auto &c : cases) {
        const QByteArray code = makeTicketCode(key, c.run, c.number);
        ASSERT_EQ(code.size(), TicketCodeLength);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
        const auto read = readTicketCode(code, key);
        ASSERT_TRUE(read.has_value()) << code.constData();
        EXPECT_EQ(*read, (TicketCodeContent{c.run, c.number}));
        // A keyboard-typing scanner ends the code with Enter.
        EXPECT_EQ(readTicketCode(code + "\r\n", key), read);
    }
    // For run 1 and number 1 the code begins with 000001, leading zeros kept.
    EXPECT_TRUE(makeTicketCode(key, 1, 1).startsWith("000001"));
}

TEST(TicketCode, EverySingleDigitChangeAndNeighbourSwapIsRejected)
{
    // A fixed seed makes every sample, and any failure, reproducible.
    QRandomGenerator random(2026);
    const QByteArray key = keyOf('s');
    for (int sample = 0; sample < 300; ++sample) {
        // bounded excludes its upper end, so runs range over 1 to MaxTicketCodeRun.
        const uint32_t run = random.bounded(1u, MaxTicketCodeRun + 1);
        const int32_t number = int32_t(random.generate());
        const QByteArray code = makeTicketCode(key, run, number);
        for (int i = 0; i < TicketCodeLength; ++i) {
            for (char d = '0'; d <= '9'; ++d) {
                if (d == code[i])
                    continue;
                QByteArray changed = code;
                changed[i] = d;
                ASSERT_FALSE(readTicketCode(changed, key)) << changed.constData();
                // Not even the check digit alone lets a change through.
                ASSERT_NE(dammCheckDigit(changed.first(TicketCodeLength - 1)), changed.back())
                    << changed.constData();
            }
            // Swapping two equal digits would not change the code, so only differing neighbours
            // are tried.
            if (i + 1 < TicketCodeLength && code[i] != code[i + 1]) {
                QByteArray swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                ASSERT_FALSE(readTicketCode(swapped, key)) << swapped.constData();
                ASSERT_NE(dammCheckDigit(swapped.first(TicketCodeLength - 1)), swapped.back());
            }
        }
    }
}

TEST(TicketCode, CodesOfAnotherKeyOrMalformedInputAreRejected)
{
    const QByteArray ours = keyOf('a');
    const QByteArray theirs = keyOf('b');
    int accepted = 0;
    // None of 2000 codes made with another key may pass the signature check.
    for (int32_t n = 1; n <= 2000; ++n)
        accepted += readTicketCode(makeTicketCode(theirs, 5, n), ours).has_value();
    EXPECT_EQ(accepted, 0);

    // A forger who knows the layout computes a correct check digit, not the signature.
    QByteArray forged = makeTicketCode(ours, 5, 17).first(16) + QByteArray(15, '0');
    // The check digit is taken over the 31 digits before it: the first 16 of a real code and 15
    // zeros.
    forged += dammCheckDigit(forged);
    EXPECT_FALSE(readTicketCode(forged, ours));

    const QByteArray good = makeTicketCode(ours, 5, 17);
    // Empty, one digit short, one digit too long, a letter, a short number and all blanks are
    // refused.
    for (const QByteArray &bad : {QByteArray(), good.first(31), good + "0", QByteArray(good).replace(3, 1, "A"),
                                  QByteArray("17"), QByteArray(32, ' ')})
        EXPECT_FALSE(readTicketCode(bad, ours)) << bad.constData();
}

TEST(TicketCode, DammDigitsOfKnownStrings)
{
    // Published examples of the Damm algorithm.
    EXPECT_EQ(dammCheckDigit("572"), '4');
    EXPECT_EQ(dammCheckDigit("5724"), '0');
    // With no digits the interim value never leaves its start, so the check digit is 0.
    EXPECT_EQ(dammCheckDigit(""), '0');
}
