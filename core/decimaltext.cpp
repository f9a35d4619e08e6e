#include "core/decimaltext.h"

#include <QList>
#include <QString>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Digits separated by the grouping character into groups of three after the first.
bool isGroupedInteger(QStringView digits, QChar group)
{
    // With '.' as the group character, "1.234.567" splits into 1, 234 and 567 and passes.
    // "1234.567" fails because its first part has more than three digits, and "12.34" fails on the
    // two-digit group. A text without the group character is a single part and passes when it is
    // not empty.
    const auto parts = digits.split(group);
    if (parts.front().isEmpty() || parts.front().size() > 3)
        return parts.size() == 1 && !parts.front().isEmpty();
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].size() != 3)
            return false;
    return true;
}

bool onlyDigitsAnd(QStringView text, QChar allowed)
{
    for (QChar c : text)
        if (!c.isDigit() && c != allowed)
            return false;
    return true;
}

} // namespace

std::optional<double> parseDecimalText(QStringView text)
{
    text = text.trimmed();
    QString sign;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        sign = text.front();
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text)
        if (c.unicode() > 127 || (!c.isDigit() && !isSeparator(c)))
            return std::nullopt;

    const qsizetype lastDot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype dots = text.count(QLatin1Char('.'));
    const qsizetype commas = text.count(QLatin1Char(','));

    QStringView integerPart = text;
    QStringView fraction;
    QChar group;
    // For example, in "1.234,5" the comma comes last, so ',' is the decimal separator and '.'
    // groups: integerPart is "1.234", fraction is "5" and group is '.'.
    if (dots > 0 && commas > 0) {
        // The later separator is the decimal one; it may occur only once.
        const QChar decimal = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
        group = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        if (text.count(decimal) != 1)
            return std::nullopt;
        const qsizetype at = std::max(lastDot, lastComma);
        integerPart = text.first(at);
        fraction = text.sliced(at + 1);
    } else if (dots + commas == 1) {
        const qsizetype at = std::max(lastDot, lastComma);
        integerPart = text.first(at);
        fraction = text.sliced(at + 1);
    } else if (dots + commas > 1) {
        group = dots > 0 ? QLatin1Char('.') : QLatin1Char(',');
    }

    // The fraction may hold digits only, since QChar() allows nothing more. A separator with no
    // digits on either side is refused, but ",5" passes with an empty integer part.
    if (!onlyDigitsAnd(fraction, QChar()) || (integerPart.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    if (!group.isNull()) {
        if (!isGroupedInteger(integerPart, group))
            return std::nullopt;
    } else if (!onlyDigitsAnd(integerPart, QChar())) {
        return std::nullopt;
    }
    // The grouping characters are removed and the sign is put back: "-1.234,5" becomes "-1234",
    // then ".5" is appended, giving "-1234.5". An empty integer part becomes "0", so ",5" reads as
    // "0.5".
    QString plain = sign + integerPart.toString().remove(group);
    if (integerPart.isEmpty())
        plain += QLatin1Char('0');
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool isUnfinishedDecimalText(QStringView text)
{
    text = text.trimmed();
    // An empty text or a lone sign counts as unfinished, since digits can still follow.
    if (text.isEmpty() || text == u"-" || text == u"+")
        return true;
    // A separator typed last: the digits after it are still to come.
    return isSeparator(text.back()) && parseDecimalText(text.chopped(1)).has_value()
           && !parseDecimalText(text).has_value();
}
