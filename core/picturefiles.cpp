// Reading picture files by their stored names.
#include "core/pictureloading.h"

#include "core/programfolder.h"
#include "imaging/dibholder.h"
#include "imaging/dibqimage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <cstring>

namespace {
// The names of one folder by their lower-case form, read once and kept while
// the folder is unchanged.
struct FolderNames {
    QDateTime modified;
    QDateTime readAt;
    QHash<QString, QString> byLowerCase;
};

QString sameNameInOtherCase(const QString &path)
{
    static QHash<QString, FolderNames> cache;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QDateTime modified = QFileInfo(folder).lastModified();
    if (!modified.isValid())
        return {};
    const auto readFolder = [&] {
        if (cache.size() > 64)
            cache.clear();
        FolderNames names{modified, QDateTime::currentDateTimeUtc(), {}};
        for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            names.byLowerCase.insert(entry.toLower(), entry);
        return cache.insert(folder, names);
    };
    auto it = cache.find(folder);
    const bool fresh = it == cache.end() || it->modified != modified;
    if (fresh)
        it = readFolder();
    QString match = it->byLowerCase.value(info.fileName().toLower());
    // A modification time has a coarse tick: a file added within the tick of a
    // reading made just after a change leaves the time unchanged, so such a
    // reading is not trusted for a name it lacks.
    if (match.isEmpty() && !fresh && it->readAt < modified.toUTC().addSecs(2))
        match = readFolder()->byLowerCase.value(info.fileName().toLower());
    return match.isEmpty() ? QString() : QDir(folder).filePath(match);
}
} // namespace

QString locatePictureFile(const QString &storedName)
{
    // Names stored on Windows separate folders with '\'.
    QString path = resolveProgramPath(storedName);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(path))
        return path;
    const QString other = sameNameInOtherCase(path);
    return other.isEmpty() ? path : other;
}

void putBlankPicture(DibHolder &held)
{
    // The picture held before is released, not leaked, when the blank one replaces it.
    DibImage &dib = held.fill();
    newdib(dib, 320, 200, 24);
    // A picture that cannot be read shows as a white area, not a black block.
    if (dib.Bits)
        std::memset(dib.Bits, 0xFF, size_t(dib.RowBytes) * 200);
}

bool LoadDIBit(DibHolder &dib, const QString &name)
{
    DibHolder read;
    OpenDib(read.fill(), locatePictureFile(name));
    if (read.isEmpty()) {
        putBlankPicture(dib);
        return false;
    }
    dib = std::move(read);
    return true;
}

bool LoadBit(QImage &bitmap, const QString &name)
{
    bitmap = QImage(100, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QString path = locatePictureFile(name);
    DibHolder read;
    OpenDib(read.fill(), path);
    if (!read.isEmpty()) {
        const QImage image = dibToQImage(read).convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return false;
        bitmap = image;
        return true;
    }
    // Qt's own reader understands Windows bitmap files the library may not;
    // like the library it reads regular files only (a named pipe would block).
    QImage own;
    if (!QFileInfo(path).isFile() || !own.load(path))
        return false;
    bitmap = own.convertToFormat(QImage::Format_RGB32);
    return true;
}
