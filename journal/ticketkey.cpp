/*
 * Reads the data folder's ticket key or, when its file is missing, fills a new key from the system
 * random generator and writes it atomically while a temporary umask keeps it owner-only.
 */
#include "journal/ticketkey.h"

#include "core/ticketcode.h"
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Files created while it lives are private to their owner.
struct PrivateFileMask {
    // Mask 077 clears group and other permission bits of every file the process creates until the
    // destructor puts the previous mask back.
    PrivateFileMask() : previous(::umask(077)) {}
    ~PrivateFileMask() { ::umask(previous); }
    mode_t previous;
};

} // namespace

std::optional<QByteArray> loadOrCreateTicketKey(const QString &path, QString *error)
{
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = fileErrorReason(errno);
            return std::nullopt;
        }
        // Asking for one byte more than a key means an overlong file fails the size check just
        // like a short one.
        const QByteArray key = file.read(TicketCodeKeyBytes + 1);
        if (key.size() != TicketCodeKeyBytes) {
            if (error)
                *error = QStringLiteral("Der Schlüssel der Kartencodes ist beschädigt.");
            return std::nullopt;
        }
        return key;
    }
    QByteArray key(TicketCodeKeyBytes, Qt::Uninitialized);
    // Fills TicketCodeKeyBytes / 4 32-bit words, so the whole array is random only while the key
    // size is a multiple of four.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), TicketCodeKeyBytes / 4);
    FileWriteResult written;
    {
        // The mask lives only around the write, so files made later get the usual permissions
        // again.
        PrivateFileMask mask;
        written = writeFileAtomicallyReporting(path, key);
    }
    if (!written.ok()) {
        if (error)
            *error = written.reason;
        return std::nullopt;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return key;
}
