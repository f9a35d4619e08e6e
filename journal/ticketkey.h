#pragma once
// The data folder's key for ticket codes: 256 random bits in a file readable by
// its owner only, created once and never replaced.
#include <QByteArray>
#include <QString>
#include <optional>

// Reads the key file, creating it when it does not exist yet. The caller holds
// the journal's write lock, so two processes never create two keys. Nothing and
// a German reason when the key cannot be read or made, or the file is damaged.
std::optional<QByteArray> loadOrCreateTicketKey(const QString &path, QString *error);
