/*
 * Loads design pictures by their stored names and turns them by their stored quarter turns.
 * loadPictureByRule tries the name as stored, then the same file name beside the design, and
 * reports a failure once. DesignPictures::load builds on it with a cache keyed by name and turns.
 * It charges each decoded or turned picture against a byte budget and falls back to refuse when
 * the budget would be exceeded.
 */
#include "core/pictureloading.h"

#include "core/cp1252.h"
#include "core/document.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "imaging/dibrotate.h"

#include <QDir>

QString unreadablePictureText(const QString &name)
{
    return QStringLiteral("Konnte Bild (") + name + QStringLiteral(") nicht Laden.");
}

void reportUnreadablePicture(const QString &name)
{
    showMessage(QString(), unreadablePictureText(name), MsgIcon::Error, MsgOk);
}

namespace {

int64_t pictureBytes(const DibImage &dib)
{
    // Counts only the pixel rows: row stride times header height. No pixels count as zero.
    return dib.Bits ? int64_t(dib.RowBytes) * dib.Info->header.biHeight : 0;
}

} // namespace

bool loadPictureByRule(DibHolder &picture, const QByteArray &storedName, const QString &designFolder)
{
    // Stored names are Windows-1252 bytes.
    const QString name = fromCp1252(storedName);
    if (LoadDIBit(picture, name))
        return true;
    // Designs travel with their pictures: look next to the design file.
    if (!designFolder.isEmpty()) {
        const QString besideDesign = QDir(designFolder).filePath(fileNamePart(name));
        if (LoadDIBit(picture, besideDesign))
            return true;
    }
    // The report uses the name as stored. picture already holds the blank picture left by the last
    // LoadDIBit.
    reportUnreadablePicture(name);
    return false;
}

void applyStoredRotation(DibImage &picture, int32_t rotation)
{
    switch (rotation) {
    case 1:
        RotRight(picture);
        break;
    case 2:
        Rot180(picture);
        break;
    case 3:
        RotLeft(picture);
        break;
    // Values outside 1..3 leave the picture unturned.
    default:
        break;
    }
}

bool DesignPictures::refuse(DibHolder &picture, const QByteArray &storedName, int32_t rotation)
{
    reportUnreadablePicture(fromCp1252(storedName));
    // The blank picture is turned like the record, so a refused record looks exactly like a
    // missing file.
    putBlankPicture(picture);
    applyStoredRotation(picture.edit(), rotation);
    return false;
}

bool DesignPictures::load(DibHolder &picture, const QByteArray &storedName, int32_t rotation)
{
    // Cache keys use turns limited to 0..3. Raw values outside that range are ignored by
    // applyStoredRotation anyway.
    const int32_t turns = rotation >= 1 && rotation <= 3 ? rotation : 0;
    // The upright picture is decoded first and cached under 0 turns. Three records of one file at
    // 0, 1 and 1 turns decode it once and keep two pictures, each charged to the budget.
    auto upright = held_.find({storedName, 0});
    if (upright == held_.end()) {
        DibHolder read;
        if (!loadPictureByRule(read, storedName, folder_)) {
            // Reported already; the blank picture takes the record's place.
            picture = std::move(read);
            applyStoredRotation(picture.edit(), rotation);
            return false;
        }
        // A picture that would exceed the budget is not cached, and the decoded copy is dropped.
        if (used_ + pictureBytes(read) > budget_)
            return refuse(picture, storedName, rotation);
        used_ += pictureBytes(read);
        upright = held_.emplace(Key{storedName, 0}, std::move(read)).first;
    }
    auto wanted = held_.find({storedName, turns});
    if (wanted == held_.end()) {
        const int64_t bytes = pictureBytes(upright->second);
        if (used_ + bytes > budget_)
            return refuse(picture, storedName, rotation);
        // Turning makes a new picture and lets go of this holder, so the upright
        // one stays as it is for the other records.
        DibHolder turned = upright->second.share();
        applyStoredRotation(turned.edit(), turns);
        used_ += bytes;
        wanted = held_.emplace(Key{storedName, turns}, std::move(turned)).first;
    }
    // Every record gets a share of the cached holder rather than its own copy.
    picture = wanted->second.share();
    return true;
}

void reloadElementPicture(Tobs &element, const QString &designFolder)
{
    const int32_t kind = element.Kind;
    // release sets Kind to free, so the kind is saved before it and restored after it.
    element.release();
    element.Kind = kind;
    // On failure the blank picture is left in place and is still turned.
    loadPictureByRule(element.Dib, element.Text, designFolder);
    applyStoredRotation(element.Dib.edit(), element.Rotation);
}
