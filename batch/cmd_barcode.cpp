// pelladromika-batch barcode: one barcode element drawn as on screen.
#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "imaging/fileerrors.h"
#include "imaging/GrafikRW.h"
#include "imaging/atomicfile.h"
#include "render/barcode.h"
#include "render/canvaspainter.h"

#include <QFileInfo>
#include <cerrno>
#include <QImage>
#include <QPainter>
#include <QBuffer>

namespace {

const QString Usage = QStringLiteral("barcode NUMBER WIDTH HEIGHT OUT.png");

int runBarcode(const QStringList &args)
{
    if (!expectArguments(args, 4))
        return batchUsageError(Usage);
    bool okNumber = false, okWidth = false, okHeight = false;
    const int number = args.at(0).toInt(&okNumber);
    const int width = args.at(1).toInt(&okWidth);
    const int height = args.at(2).toInt(&okHeight);
    // Sizes are limited to 1..MaxDibSide. When the number parses but a size is wrong, the size
    // message is noted, so "5 0 40 out.png" names WIDTH and HEIGHT.
    if (!okNumber || !okWidth || !okHeight || width < 1 || height < 1 || width > MaxDibSide || height > MaxDibSide) {
        noteUsageProblem(!okNumber ? QStringLiteral("NUMBER erwartet eine Zahl")
                                   : QStringLiteral("WIDTH und HEIGHT erwarten Zahlen von 1 bis %1").arg(MaxDibSide));
        return batchUsageError(Usage);
    }
    const QString out = QFileInfo(args.at(3)).absoluteFilePath();
    // The output file is checked before the image is allocated and drawn; any status other than
    // BatchOk is returned unchanged.
    if (const int status = checkOutputFile(out, saveFailedText()); status != BatchOk)
        return status;

    QImage image(width, height, QImage::Format_RGB32);
    // A null image means the allocation failed, and it is reported as out of memory for the output
    // file.
    if (image.isNull())
        return batchFailure(saveFailedText(), fileFailureDetail(out, ENOMEM));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, &image);
        canvas.setPrinter(false);
        DrawBarcode(canvas, 0, 0, width, height, number);
    }
    // The PNG is encoded into memory first, so the file on disk is replaced atomically only once a
    // complete image exists.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return batchFailure(saveFailedText(), fileFailureDetail(out, ENOMEM));
    if (const FileWriteResult written = writeFileAtomicallyReporting(out, png); !written.ok())
        return batchFailure(saveFailedText(), fileFailureDetail(out, written.reason));
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("barcode"), Usage, runBarcode});

} // namespace
