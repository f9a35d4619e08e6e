/*
 * Builds and checks the 32-digit ticket codes. makeTicketCode pads the run and the number into 16
 * digits, appends a keyed signature of them, then adds a Damm check digit. readTicketCode undoes
 * these steps in reverse and rejects the code at the first check that fails. The cheap check digit
 * is tested before any signature is computed.
 */
#include "core/ticketcode.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

// The Damm operation table: a totally anti-symmetric quasigroup of order 10.
constexpr uint8_t DammTable[10][10] = {
    {0, 3, 1, 7, 5, 9, 8, 6, 4, 2}, {7, 0, 9, 2, 1, 5, 4, 8, 6, 3}, {4, 2, 0, 6, 8, 7, 1, 3, 5, 9},
    {1, 7, 5, 0, 9, 8, 3, 4, 2, 6}, {6, 1, 2, 3, 0, 4, 5, 9, 7, 8}, {3, 6, 7, 4, 2, 0, 9, 5, 8, 1},
    {5, 8, 6, 9, 7, 2, 0, 1, 3, 4}, {8, 9, 4, 5, 3, 6, 2, 0, 1, 7}, {9, 4, 3, 8, 6, 1, 7, 2, 0, 5},
    {2, 5, 8, 1, 4, 3, 6, 7, 9, 0},
};

constexpr int RunDigits = 6;
constexpr int NumberDigits = 10;
constexpr int SignedDigits = RunDigits + NumberDigits;
constexpr int MacDigits = 15;   // 2^48 < 10^15

QByteArray zeroPadded(uint64_t value, int width)
{
    return QByteArray::number(qulonglong(value)).rightJustified(width, '0');
}

// The 48-bit signature of the run and number digits, as 15 decimal digits.
QByteArray signature(const QByteArray &key, QByteArrayView signedDigits)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    static const QByteArray domain("pelladromika-ticket:");
    mac.addData(domain);
    mac.addData(signedDigits.data(), signedDigits.size());
    const QByteArray full = mac.result();
    uint64_t v = 0;
    // The 48 bits are the first six bytes of the MAC read big-endian; being below 2^48, they
    // always fit in 15 digits.
    for (int i = 0; i < 6; ++i)
        v = (v << 8) | uint8_t(full[i]);
    return zeroPadded(v, MacDigits);
}

bool allDigits(QByteArrayView s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

char dammCheckDigit(QByteArrayView digits)
{
    uint8_t interim = 0;
    for (char c : digits)
        interim = DammTable[interim][uint8_t(c - '0') % 10];
    return char('0' + interim);
}

QByteArray makeTicketCode(const QByteArray &key, uint32_t run, int32_t number)
{
    // Runs above MaxTicketCodeRun wrap, e.g. 1000005 becomes 5; the number is stored as its
    // unsigned pattern, so -1 is written as 4294967295.
    QByteArray code = zeroPadded(run % (MaxTicketCodeRun + 1), RunDigits) + zeroPadded(uint32_t(number), NumberDigits);
    code += signature(key, code);
    code += dammCheckDigit(code);
    return code;
}

std::optional<TicketCodeContent> readTicketCode(QByteArrayView code, const QByteArray &key)
{
    const QByteArrayView digits = code.trimmed();
    if (digits.size() != TicketCodeLength || !allDigits(digits))
        return std::nullopt;
    const QByteArrayView body = digits.first(TicketCodeLength - 1);
    if (dammCheckDigit(body) != digits.back())
        return std::nullopt;
    const QByteArrayView signedPart = body.first(SignedDigits);
    // Compared in full whatever differs, so the time tells nothing of the signature.
    const QByteArray expected = signature(key, signedPart);
    const QByteArrayView given = body.sliced(SignedDigits);
    int difference = 0;
    for (int i = 0; i < MacDigits; ++i)
        difference |= expected[i] ^ given[i];
    if (difference != 0)
        return std::nullopt;
    const uint64_t number = signedPart.sliced(RunDigits).toULongLong();
    // Ten digits can reach 9999999999, which is beyond 32 bits.
    if (number > 0xFFFFFFFFull)
        return std::nullopt;
    // The cast back through uint32_t restores negatives: 4294967295 reads as -1.
    return TicketCodeContent{uint32_t(signedPart.first(RunDigits).toULong()), int32_t(uint32_t(number))};
}

QByteArray unrecordedTicketKey()
{
    return QByteArray(TicketCodeKeyBytes, '\0');
}
