#pragma once
// The seat list: one seat per line, line k belongs to the ticket numbered k.
#include "imaging/atomicfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Settings of the generator (the spin edits and the letter switch of the page
// "Einstellungen/Sitzplätze"), with their initial values.
struct SeatListGenerator {
    int32_t FirstRow = 1;        // FirstRowEd, unbounded
    int32_t Rows = 10;           // ReihenEd, 1..1000
    int32_t SeatsPerRow = 10;    // PlatzProReiheEd, 1..1000
    bool RowLetters = true;      // ReihenBuchCheck
    // Ticket number the first seat belongs to: line k is the seat of ticket k,
    // so the lines before it stay empty.
    int32_t FirstTicket = 1;     // FirstSeatTicketEd, 1..MaxFirstSeatTicket
};

constexpr int32_t MaxSeatListRows = 1000;
constexpr int32_t MaxSeatsPerRow = 1000;
constexpr int32_t MaxFirstSeatTicket = 100000;

// "A".."Z" repeating for rows 1, 2, ...; row 0 gives "@" and lower rows the
// characters further before "A". Without letters the row number in decimal.
QString seatRowLabel(int64_t row, bool letters);
// FirstTicket − 1 empty lines, then "Reihe <label>, Platz <s>" for every row and
// seat. Rows, seats and the first ticket are clamped to the ranges of their spin edits.
QStringList generateSeatList(const SeatListGenerator &settings);

// Seat list files: Windows-1252 text; CR LF, LF or CR end a line when reading,
// CR LF ends every line when writing.
QStringList decodeSeatListText(QByteArrayView bytes);
QByteArray encodeSeatListText(const QStringList &lines);
// Reads the file; false (list untouched) when it cannot be read.
bool loadSeatListFile(const QString &path, QStringList &lines);
// Writes the whole file or leaves any previous file as it was.
bool saveSeatListFile(const QString &path, const QStringList &lines);
// The same, telling why it failed.
FileWriteResult writeSeatListFile(const QString &path, const QStringList &lines);
// Why a seat list file could not be read: the system's error number.
int seatListReadError(const QString &path);
