/*
 * Converts between the program's packed colour and font records and Qt's types, and wraps Qt's
 * non-native colour and font dialogs so that cancelling yields nullopt.
 */
#include "ui/standarddialogs.h"

#include "core/cp1252.h"
#include "ui/modal.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <cmath>

// Red sits in the low byte, green in bits 8 to 15, blue in bits 16 to 23, e.g. 0x0000FF is pure
// red; the top byte is ignored.
QColor toQColor(int32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t fromQColor(const QColor &c)
{
    return int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

std::optional<int32_t> askColor(QWidget *parent, int32_t color)
{
    QColorDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(toQColor(color));
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.currentColor());
}

QFont toQFont(const CreationFont &f)
{
    QFont font(fromCp1252(f.name));
    // Pitch 2 means fixed width; style bits are 1 bold, 2 italic, 4 underline, 8 strike-out.
    font.setFixedPitch(f.pitch == 2);
    font.setBold(f.style & 1);
    font.setItalic(f.style & 2);
    font.setUnderline(f.style & 4);
    font.setStrikeOut(f.style & 8);
    // The size is set last and decides.
    if (f.size > 0)
        font.setPointSize(f.size);
    return font;
}

CreationFont fromQFont(const QFont &font, const CreationFont &preset, double pixelsPerInch)
{
    CreationFont f;
    // Colour is not part of the font dialog, so it is kept from the preset.
    f.color = preset.color;
    f.name = toCp1252(font.family());
    // pointSize() is -1 for a font sized in pixels; then the rounded pointSizeF() is used.
    f.size = font.pointSize() > 0 ? font.pointSize() : int32_t(std::lround(font.pointSizeF()));
    // Negative pixel height from points: e.g. 12 pt at 96 pixels per inch gives 12 × 96 / 72 = 16,
    // stored as -16.
    f.height = -int32_t(std::lround(f.size * pixelsPerInch / 72.0));
    // A fixed-width font stores 2; a proportional one keeps the preset's pitch unless that was 2,
    // which becomes 0.
    f.pitch = font.fixedPitch() ? 2 : (preset.pitch == 2 ? 0 : preset.pitch);
    f.style = uint8_t((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
                      | (font.strikeOut() ? 8 : 0));
    return f;
}

std::optional<CreationFont> askFont(QWidget *parent, const CreationFont &font, double pixelsPerInch)
{
    QFontDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    QFont preset = toQFont(font);
    // The dialog lists installed families only: a name the system stands in
    // for ("Arial" drawn with another sans serif) opens on the family used.
    if (!QFontDatabase::families().contains(preset.family(), Qt::CaseInsensitive))
        preset.setFamily(QFontInfo(preset).family());
    dialog.setCurrentFont(preset);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return fromQFont(dialog.currentFont(), font, pixelsPerInch);
}
