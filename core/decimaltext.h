#pragma once
// Reading a decimal number typed or pasted by the user into a length field.
// Both "." and "," count as the decimal separator, whatever the locale says:
// "13.5" and "13,5" are 13.5. When both occur, the last one is the decimal
// separator and the other one groups thousands ("1.234,5" and "1,234.5" are
// 1234.5). A separator that occurs more than once groups thousands and needs
// groups of exactly three digits ("1.234.567"). A single separator is always
// the decimal one ("1.234" is 1.234): a length field never needs thousands.
#include <QStringView>
#include <optional>

// The number, or nothing when the text is not a complete number. Blanks
// around it and a leading sign are allowed.
std::optional<double> parseDecimalText(QStringView text);

// True when the text can still become a number by typing more ("", "-",
// "13," or "1.234,"), without being one yet.
bool isUnfinishedDecimalText(QStringView text);
