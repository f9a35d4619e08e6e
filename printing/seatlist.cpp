/*
 * Generates, reads and writes the seat list, where line k belongs to ticket number k. Generated
 * lists start with empty lines up to the first ticket. Files are Windows-1252 text that accept any
 * line ending on reading and are written with CR LF.
 */
#include "printing/seatlist.h"

#include "core/cp1252.h"
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

QString seatRowLabel(int64_t row, bool letters)
{
    if (!letters)
        return QString::number(row);
    // C++'s % keeps the sign of the dividend, as the row rule wants.
    return QString(QChar(char16_t(65 + (row - 1) % 26)));
}

QStringList generateSeatList(const SeatListGenerator &settings)
{
    const int64_t rows = std::clamp<int64_t>(settings.Rows, 1, MaxSeatListRows);
    const int64_t seats = std::clamp<int64_t>(settings.SeatsPerRow, 1, MaxSeatsPerRow);
    // Example: FirstTicket 3, FirstRow 1, 2 rows of 2 seats with letters gives "", "", "Reihe A,
    // Platz 1", "Reihe A, Platz 2", "Reihe B, Platz 1", "Reihe B, Platz 2".
    const int64_t emptyLines = std::clamp<int64_t>(settings.FirstTicket, 1, MaxFirstSeatTicket) - 1;
    QStringList lines;
    lines.reserve(qsizetype(emptyLines + rows * seats));
    for (int64_t k = 0; k < emptyLines; ++k)
        lines << QString();
    // The loop runs in 64 bits so that a FirstRow near INT32_MAX does not overflow when the rows
    // are added.
    for (int64_t r = settings.FirstRow; r < int64_t(settings.FirstRow) + rows; ++r) {
        const QString prefix = QStringLiteral("Reihe ") + seatRowLabel(r, settings.RowLetters)
                               + QStringLiteral(", Platz ");
        for (int64_t s = 1; s <= seats; ++s)
            lines << prefix + QString::number(s);
    }
    return lines;
}

QStringList decodeSeatListText(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << fromCp1252(bytes.sliced(start, i - start));
        // A CR LF pair ends only one line. For example, "a\r\nb\n\nc" gives "a", "b", "" and "c".
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line break is a line of its own.
    if (start < n)
        lines << fromCp1252(bytes.sliced(start));
    return lines;
}

QByteArray encodeSeatListText(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toCp1252(line);
        // The last line also gets CR LF, so decoding the output gives back the same number of
        // lines.
        out += "\r\n";
    }
    return out;
}

bool loadSeatListFile(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A read failure after a successful open also leaves the caller's list untouched.
    if (file.error() != QFileDevice::NoError)
        return false;
    lines = decodeSeatListText(bytes);
    return true;
}

bool saveSeatListFile(const QString &path, const QStringList &lines)
{
    return writeSeatListFile(path, lines).ok();
}

FileWriteResult writeSeatListFile(const QString &path, const QStringList &lines)
{
    return writeFileAtomicallyReporting(path, encodeSeatListText(lines));
}

int seatListReadError(const QString &path)
{
    if (QFileInfo(path).isDir())
        return EISDIR;
    // A file that opens but cannot be read through failed on the medium.
    const int error = probeReadError(path);
    // A file that reports no error on probing is still reported with EIO.
    return error ? error : EIO;
}
