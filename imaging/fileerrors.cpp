/*
 * Maps system error numbers to German reason texts, builds the two-line detail text of a failure
 * message, and probes a path with POSIX calls to find an error number when a writer or reader gave
 * none. probeWriteError checks in order: that the folder exists, that the target opens for writing
 * (removing the file again if the probe created it), and that the file system is writable and has
 * free blocks. probeReadError opens the file for reading and turns a folder into EISDIR. The
 * numbers both probes return are meant for fileErrorReason, where 0 becomes "unbekannt".
 */
#include "imaging/fileerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

QString fileErrorReason(int error)
{
    switch (error) {
    // The probes return 0 when they find nothing, so 0 maps to "unbekannt" rather than to a system
    // text.
    case 0: return QStringLiteral("unbekannt");
    case ENOSPC: return QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger");
    case EDQUOT: return QStringLiteral("Das Speicherkontingent (Quota) ist überschritten");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung");
    case EROFS: return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfads ist kein Ordner");
    case EISDIR: return QStringLiteral("An dieser Stelle steht ein Ordner");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("Die Datei ist in Benutzung");
    case EEXIST: return QStringLiteral("Die Datei existiert bereits");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele geöffnete Dateien");
    case EIO: return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers");
    case ENOMEM: return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case EINVAL: return QStringLiteral("Ungültiger Dateiname");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad");
    case EXDEV: return QStringLiteral("Die Datei liegt auf einem anderen Datenträger");
    case ESTALE: return QStringLiteral("Die Netzwerkverbindung zur Datei ist verloren");
    // Any other number is shown as "Systemfehler" followed by the number.
    default: return QStringLiteral("Systemfehler %1").arg(error);
    }
}

QString fileFailureDetail(const QString &path, const QString &reason)
{
    return QStringLiteral("Datei: %1\nGrund: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString fileFailureDetail(const QString &path, int error)
{
    return fileFailureDetail(path, fileErrorReason(error));
}

int probeWriteError(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // A missing or unsearchable folder is reported with the errno of access, such as ENOENT.
    if (::access(folder.constData(), F_OK) != 0)
        return errno;
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // Noted before the open, because O_CREAT creates the file and only a file made by this probe
    // is removed again.
    const bool existed = ::access(target.constData(), F_OK) == 0;
    // Without O_TRUNC an existing file keeps its contents; a refused open reports its own errno,
    // such as EACCES or EISDIR.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (!existed)
        ::unlink(target.constData());
    struct statvfs fs {};
    // If statvfs itself fails, both checks are skipped and the probe returns 0.
    if (::statvfs(folder.constData(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            return EROFS;
        // f_bavail counts blocks free to unprivileged processes, so it can be 0 while the
        // superuser still has room.
        if (fs.f_bavail == 0)
            return ENOSPC;
    }
    return 0;
}

int probeReadError(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // A folder opens for reading, but holds no file content.
    struct stat st {};
    // If fstat fails the file is treated as readable, and 0 is returned.
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? EISDIR : 0;
}
