/*
 * Keeps a recovery copy of the open card on disk and brings it back after a restart. CardRecovery
 * stores two files in its folder, the design bytes and the card's file name, and can read them
 * back, restore them into a Document, rename them aside with a timestamp, or delete them.
 * CardRecoveryKeeper's timer calls check, which serializes the document and compares it with
 * clean_, the bytes at the last markClean or detected save, and with the card's file on disk. A
 * card matching either counts as clean and its copy is discarded; any other state goes to keep,
 * which kept_ stops from rewriting unchanged bytes.
 */
#include "core/cardrecovery.h"

#include "core/designfile.h"
#include "imaging/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Gives an empty array both for an unreadable file and for an empty one, so callers that must tell
// these apart pass ok.
QByteArray readAll(const QString &path, bool *ok = nullptr)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}
}

// Made absolute once, so copyPath and namePath give absolute paths whatever the working directory
// later becomes.
CardRecovery::CardRecovery(const QString &folder) : folder_(QDir(folder).absolutePath()) {}

namespace {
// Empty until setDefaultFolder is called; while empty, defaultFolder falls back to the platform's
// application data location.
QString &defaultFolderOverride()
{
    static QString folder;
    return folder;
}
}

QString CardRecovery::defaultFolder()
{
    if (!defaultFolderOverride().isEmpty())
        return defaultFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void CardRecovery::setDefaultFolder(const QString &folder)
{
    defaultFolderOverride() = folder;
}

QString CardRecovery::copyPath() const
{
    return folder_ + QStringLiteral("/Wiederherstellung.etr");
}

QString CardRecovery::namePath() const
{
    return folder_ + QStringLiteral("/Wiederherstellung.txt");
}

bool CardRecovery::keep(const QByteArray &design, const QString &fileName)
{
    // The copy is rewritten when its file has vanished, even if the bytes are the same as last
    // time.
    if (!kept_.isEmpty() && kept_ == design && exists())
        return true;
    QDir().mkpath(folder_);
    // The name first: a copy is never found with the name of another card.
    if (!writeFileAtomically(namePath(), fileName.toUtf8()) || !writeFileAtomically(copyPath(), design))
        return false;
    // Set only after both writes succeed, so a failed keep is tried again on the next call.
    kept_ = design;
    return true;
}

void CardRecovery::discard()
{
    QFile::remove(copyPath());
    QFile::remove(namePath());
    kept_.clear();
}

bool CardRecovery::exists() const
{
    return QFileInfo(copyPath()).isFile();
}

std::optional<CardRecovery::Left> CardRecovery::leftBehind() const
{
    bool ok = false;
    Left left;
    // Only the design file decides success; a missing name file leaves fileName empty.
    left.design = readAll(copyPath(), &ok);
    if (!ok)
        return std::nullopt;
    left.fileName = QString::fromUtf8(readAll(namePath()));
    return left;
}

bool CardRecovery::restoreInto(Document &doc) const
{
    const std::optional<Left> left = leftBehind();
    if (!left)
        return false;
    // Pictures named relative to the card's own file are found beside it.
    const QString designFolder = left->fileName.isEmpty() ? folder_ + QLatin1Char('/')
                                                          : QFileInfo(left->fileName).absolutePath() + QLatin1Char('/');
    // Only a bad magic counts as failure; any other status keeps what readDesign put into doc.
    if (readDesign(left->design, doc, designFolder).status == DesignReadResult::Status::BadMagic)
        return false;
    doc.CurrentFileName = left->fileName;
    return true;
}

QString CardRecovery::setAside(const QDateTime &now)
{
    const QString stem = folder_ + QStringLiteral("/Wiederherstellung vom ") + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString design = stem + QStringLiteral(".etr");
    // A second copy set aside in the same second gets " (2)", then " (3)", and so on.
    for (int n = 2; QFileInfo::exists(design); ++n)
        design = stem + QStringLiteral(" (%1).etr").arg(n);
    if (!QFile::rename(copyPath(), design))
        return {};
    QString name = design;
    // The last four characters, ".etr", become ".txt"; a failed rename of the name file is
    // ignored.
    name.replace(name.size() - 4, 4, QStringLiteral(".txt"));
    QFile::rename(namePath(), name);
    kept_.clear();
    return design;
}

CardRecoveryKeeper::CardRecoveryKeeper(const Document &doc, CardRecovery &recovery)
    : doc_(doc), recovery_(recovery)
{
    timer_.setInterval(CheckMs);
    timer_.callOnTimeout([this] { check(); });
}

void CardRecoveryKeeper::markClean()
{
    // The bytes written here are the baseline that hasUnsavedChanges and check compare against.
    clean_ = writeDesign(doc_);
    recovery_.discard();
}

bool CardRecoveryKeeper::hasUnsavedChanges() const
{
    const QByteArray now = writeDesign(doc_);
    if (now == clean_)
        return false;
    if (doc_.CurrentFileName.isEmpty())
        return true;
    bool ok = false;
    const QByteArray inFile = readAll(doc_.CurrentFileName, &ok);
    // An unreadable file counts as unsaved, since the card cannot be shown to be in it.
    return !ok || inFile != now;
}

void CardRecoveryKeeper::check()
{
    const QByteArray now = writeDesign(doc_);
    if (now == clean_) {
        if (recovery_.exists())
            recovery_.discard();
        return;
    }
    if (!doc_.CurrentFileName.isEmpty()) {
        bool ok = false;
        // ok rules out an unreadable file, whose empty bytes would otherwise match an empty
        // serialization.
        if (readAll(doc_.CurrentFileName, &ok) == now && ok) {
            // Saved: the file holds the card, and so becomes the new starting point.
            clean_ = now;
            recovery_.discard();
            return;
        }
    }
    // The result is ignored; kept_ stays unchanged after a failure, so the next tick writes again.
    recovery_.keep(now, doc_.CurrentFileName);
}
