/*
 * Maps the save dialog's 1-based filter entries to format numbers and extensions. It also tells
 * whether a typed name already carries an extension, and which format a name's extension selects.
 */
#include "printing/savefilter.h"

#include "core/programfolder.h"

#include <array>

namespace {

const std::array<const char *, SaveFilterEntries> Extensions = {".bmp", ".dib", ".gif", ".iff", ".jif", ".jpg",
                                                                ".lbm", ".pcx", ".rle", ".tga", ".tif"};

int validFilterIndex(int filterIndex)
{
    return filterIndex >= 1 && filterIndex <= SaveFilterEntries ? filterIndex : 1;
}

} // namespace

int saveFormatOfFilter(int filterIndex)
{
    // Entry 1 (.bmp) gives format 3, and entry 11 (.tif) gives 13.
    return validFilterIndex(filterIndex) + 2;
}

QString saveExtensionOfFilter(int filterIndex)
{
    return QString::fromLatin1(Extensions[size_t(validFilterIndex(filterIndex) - 1)]);
}

bool hasFileExtension(const QString &fileName)
{
    // Only the file name part is examined, so a dot in a folder name such as "a.b/karte" does not
    // count as an extension.
    return fileNamePart(fileName).contains(QLatin1Char('.'));
}

QString withDefaultExtension(const QString &fileName, const QString &extension)
{
    return hasFileExtension(fileName) ? fileName : fileName + extension;
}

int saveFormatOfExtension(const QString &fileName)
{
    // The name is lowercased before comparison, so "KARTE.JPG" matches entry 6 and gives format 8.
    const QString name = fileNamePart(fileName).toLower();
    for (int entry = 1; entry <= SaveFilterEntries; ++entry)
        if (name.endsWith(saveExtensionOfFilter(entry)))
            return saveFormatOfFilter(entry);
    return 0;
}
