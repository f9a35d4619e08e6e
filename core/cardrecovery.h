#pragma once
// The recovery copy of the card: while the card has changes that are not in
// its file, a copy of it (a normal design file, plus a small text file naming
// the design file it belongs to) is kept in the per-user data folder. A copy
// left behind at start-up means the program did not end normally.
#include "core/document.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>
#include <optional>

class CardRecovery {
public:
    // folder: where the copy lives (created when needed).
    explicit CardRecovery(const QString &folder);

    // The per-user data folder's place for the copy.
    static QString defaultFolder();
    // Points the default elsewhere (tests); empty: the per-user data folder again.
    static void setDefaultFolder(const QString &folder);

    QString copyPath() const;   // the design file
    QString namePath() const;   // the name of the file the card belongs to (UTF-8)

    // Writes the copy unless the same card is already kept; true when it is kept.
    bool keep(const QByteArray &design, const QString &fileName);
    // Removes the copy (the card was saved, replaced, or the program ends normally).
    void discard();
    bool exists() const;

    struct Left {
        QByteArray design;
        QString fileName;   // empty: the card had no file yet
    };
    // The copy a previous run left behind, if any.
    std::optional<Left> leftBehind() const;
    // Puts the copy into the card: its content, its file name, unsaved.
    bool restoreInto(Document &doc) const;
    // Moves the copy aside under a dated name (never deleting it); returns the
    // path of the kept design file, empty when it could not be moved.
    QString setAside(const QDateTime &now = QDateTime::currentDateTime());

private:
    QString folder_;
    QByteArray kept_;   // what the copy holds now (empty: no copy written by this run)
};

// Watches the card and keeps its recovery copy: written within CheckMs of a
// change while the card differs from its file, removed once it no longer does.
class CardRecoveryKeeper {
public:
    static constexpr int CheckMs = 2000;

    CardRecoveryKeeper(const Document &doc, CardRecovery &recovery);

    // The card as it stands is a fresh start (a new card): nothing to recover yet.
    void markClean();
    // The card differs from its file (or, without a file, from its fresh start).
    bool hasUnsavedChanges() const;
    // Keeps or removes the copy now (the timer's work).
    void check();
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    const Document &doc_;
    CardRecovery &recovery_;
    QByteArray clean_;
    QTimer timer_;
};
