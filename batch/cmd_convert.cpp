// pelladromika-batch convert: a picture file read and written by the image library.
#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "core/pictureloading.h"
#include "imaging/dibholder.h"

#include <QFileInfo>

namespace {

const QString Usage = QStringLiteral("convert IN OUT --format N   (N = 3 BMP, 4 DIB, 5 GIF, 6 IFF, 7 JIF, "
                                     "8 JPG, 9 LBM, 10 PCX, 11 RLE, 12 TGA, 13 TIF)");

int runConvert(const QStringList &arguments)
{
    QStringList args = arguments;
    QString formatText;
    bool optionOk = true;
    // optionOk becomes false only when --format is given without a value; when the option is
    // absent altogether, its own problem is noted so the usage error names it.
    const bool formatGiven = takeOption(args, QStringLiteral("--format"), formatText, optionOk);
    if (optionOk && !formatGiven)
        noteUsageProblem(QStringLiteral("--format fehlt"));
    if (!formatGiven || !optionOk || !expectArguments(args, 2))
        return batchUsageError(Usage);
    bool isNumber = false;
    const int format = formatText.toInt(&isNumber);
    // Only the numbers 3 to 13 from the usage text are accepted; "--format 2" and "--format png"
    // are both usage errors.
    if (!isNumber || format < 3 || format > 13) {
        noteUsageProblem(QStringLiteral("--format erwartet eine Zahl von 3 bis 13"));
        return batchUsageError(Usage);
    }

    const QString in = QFileInfo(args.at(0)).absoluteFilePath();
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();
    if (const int status = checkOutputFile(out, saveFailedText()); status != BatchOk)
        return status;
    DibHolder picture;
    // OpenDib fills the holder, and an empty holder afterwards is the only failure signal used;
    // readFailureDetail then explains the input file.
    OpenDib(picture.fill(), in);
    if (picture.isEmpty())
        return batchFailure(unreadablePictureText(args.at(0)), readFailureDetail(in));
    // SaveDib reports success as 1; any other value counts as a write failure.
    if (SaveDib(picture, out, format) != 1)
        return batchFailure(saveFailedText(), writeFailureDetail(out));
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("convert"), Usage, runConvert});

} // namespace
