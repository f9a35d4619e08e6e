#include "imaging/atomicfile.h"

#include "imaging/fileerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<WriteFault> injectedFault{WriteFault::None};
std::atomic<int> injectedError{0};

FileWriteResult failed(FileWriteStatus status, int error)
{
    return {status, error, fileErrorReason(error)};
}

// Owns a file descriptor and closes it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; returns 0 or the error number of close().
    int close()
    {
        if (fd_ < 0)
            return 0;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes everything and syncs it to the disk; returns 0 or the error number.
int writeAllAndSync(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A copy of a file's old content outside its folder, for the time the file is
// rewritten in place; empty when none could be made.
QString keepSafetyCopy(const QByteArray &target, const QByteArray &content)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           + QStringLiteral("/Sicherungskopien");
    if (!QDir().mkpath(folder))
        return {};
    QByteArray name = QFile::encodeName(folder) + '/' + QFile::encodeName(QFileInfo(QFile::decodeName(target)).fileName())
                      + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    const bool written = writeAllAndSync(fd, content) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        return {};
    }
    return QFile::decodeName(name);
}

// The mode a new file gets: the old file's, else what the umask allows.
mode_t modeFor(const QByteArray &target)
{
    struct stat st;
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes bytes at the start of the file, then cuts it to their length and
// syncs. Returns 0 or the error number.
int overwriteFrom0(int fd, QByteArrayView bytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    int error = writeAllAndSync(fd, bytes);
    if (!error && ::ftruncate(fd, bytes.size()) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    return error;
}

// Where the folder takes no new files but the file itself is writable, the file
// is written in place. The new content is written over the old one without
// cutting the file first, so the old content's disk space stays taken: when
// the write fails (a full disk), the old content is written back into that
// same space, which cannot fail for want of room. Until the new content is
// complete, a copy of the old one is also kept in the per-user data folder,
// where it survives a crash in the middle of the write.
FileWriteResult writeInPlace(const QByteArray &target, QByteArrayView bytes)
{
    Descriptor fd(::open(target.constData(), O_RDWR | O_CLOEXEC));
    if (!fd.valid())
        return failed(FileWriteStatus::NotCreated, errno);
    QFile old;
    if (!old.open(::dup(fd.get()), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failed(FileWriteStatus::NotCreated, EACCES);
    const QByteArray previous = old.readAll();
    old.close();
    const QString safetyCopy = keepSafetyCopy(target, previous);
    const int error = overwriteFrom0(fd.get(), bytes);
    // On failure the old content goes back, so the failure costs nothing.
    const bool intact = !error || overwriteFrom0(fd.get(), previous) == 0;
    if (intact && !safetyCopy.isEmpty())
        QFile::remove(safetyCopy);
    if (error)
        return failed(FileWriteStatus::NotWritten, error);
    return {};
}

} // namespace

ScopedWriteError::ScopedWriteError(int systemError) : previous(injectedError.exchange(systemError)) {}

ScopedWriteError::~ScopedWriteError() { injectedError = previous; }

ScopedWriteFault::ScopedWriteFault(WriteFault fault) : previous(injectedFault.exchange(fault)) {}

ScopedWriteFault::~ScopedWriteFault() { injectedFault = previous; }

FileWriteResult writeFileAtomicallyReporting(const QString &path, QByteArrayView bytes)
{
    const WriteFault fault = injectedFault;
    if (fault == WriteFault::FolderNotWritable)
        return failed(FileWriteStatus::NotCreated, EACCES);
    if (fault == WriteFault::DiskFull)
        return failed(FileWriteStatus::NotWritten, ENOSPC);
    if (const int error = injectedError) {
        const bool notCreated = error == EACCES || error == EPERM || error == EROFS || error == ENOENT
                                || error == EBUSY || error == ETXTBSY;
        return failed(notCreated ? FileWriteStatus::NotCreated : FileWriteStatus::NotWritten, error);
    }

    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    if (info.isDir())
        return failed(FileWriteStatus::NotCreated, EISDIR);
    QByteArray temp = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName())
                      + ".XXXXXX";
    const mode_t mode = modeFor(target);
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        if ((error == EACCES || error == EPERM) && info.exists() && ::access(target.constData(), W_OK) == 0)
            return writeInPlace(target, bytes);
        return failed(FileWriteStatus::NotCreated, error);
    }
    int error = writeAllAndSync(fd.get(), bytes);
    if (!error && ::fchmod(fd.get(), mode) != 0)
        error = errno;
    if (!error)
        error = fd.close();
    if (!error && ::rename(temp.constData(), target.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.constData());
        return failed(FileWriteStatus::NotWritten, error);
    }
    // Make the rename itself durable.
    Descriptor folder(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return {};
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    return writeFileAtomicallyReporting(path, bytes).ok();
}
