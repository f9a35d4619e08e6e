#pragma once
// Checked ticket codes: 32 decimal digits that name a recorded run and a ticket
// number, signed with the data folder's key, so that a copied number or a
// home-made ticket does not pass the door.
//
// Layout, left to right:
//   6 digits  run id (0 = drawn outside a recorded run, never valid)
//  10 digits  ticket number (its 32-bit pattern, so negative numbers fit)
//  15 digits  HMAC-SHA256 of the first 16 digits, truncated to 48 bits
//   1 digit   Damm check digit over the 31 digits before it
// The Damm digit catches every single-digit change and every swap of two
// neighbouring digits before the signature is even looked at; the signature
// rejects everything made without the key. Digits only, so that a scanner that
// types like a keyboard gives the same characters under every layout, and an
// even count, so that Code 128 holds it in code set C.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

constexpr int TicketCodeLength = 32;
constexpr uint32_t MaxTicketCodeRun = 999999;
constexpr int TicketCodeKeyBytes = 32;

struct TicketCodeContent {
    uint32_t run = 0;
    int32_t number = 0;
    bool operator==(const TicketCodeContent &) const = default;
};

// The Damm check digit ('0'..'9') of a string of digits.
char dammCheckDigit(QByteArrayView digits);

// The code of ticket `number` of run `run` (at most MaxTicketCodeRun).
QByteArray makeTicketCode(const QByteArray &key, uint32_t run, int32_t number);

// Run and number of a code made with this key; nothing when the code is not 32
// digits, its check digit or its signature is wrong. Surrounding blanks (a
// scanner's line end) are ignored.
std::optional<TicketCodeContent> readTicketCode(QByteArrayView code, const QByteArray &key);

// The key of codes drawn outside a recorded run (editor, preview, export,
// printing without recording): all zero bytes. Their run is 0, which the door
// rejects whatever the key.
QByteArray unrecordedTicketKey();
