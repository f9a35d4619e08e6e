/*
 * Runs a modal picture-opening dialog with its own folder browser. A combo lists the current
 * folder and every folder above it, a list shows subfolders followed by the files matching the
 * chosen filter, and a side area previews the chosen picture. chooseImageFile drives it: prepare()
 * rebuilds the filter combo, clears the name and starts in ProgramFolder, the dialog runs modally,
 * and ChosenFile is read once it is accepted. folder_ and mask_ hold the shared state; setFolder
 * and the filter combo change them, and both end in fillList. PicturePreview paints from pointers
 * to the dialog's PreviewBitmap and PreviewCheck, so loadPreview only has to replace the image and
 * call update.
 */
#include "ui/BMPOpenFUnit.h"

#include "core/programfolder.h"
#include "events/logopreview.h"
#include "imaging/GrafikRW.h"
#include "core/pictureloading.h"
#include "render/raster.h"
#include "ui/modal.h"
#include "ui/screencentre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Marks each list entry as folder (true) or file (false); entryChosen and entryOpened branch on
// it.
constexpr int FolderRole = Qt::UserRole + 1;
}

// Only pointers are kept, and the image and check box behind them must stay valid for as long as
// the widget can paint.
PicturePreview::PicturePreview(const QImage *bitmap, const QCheckBox *enabled, QWidget *parent)
    : QWidget(parent), bitmap_(bitmap), enabled_(enabled)
{
    setObjectName(QStringLiteral("PreviewArea"));
    setAccessibleName(QStringLiteral("Vorschau"));
}

void PicturePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    // When the preview is off, or the image is empty (such as the null QImage loadPreview leaves
    // after a failed load), only the background is painted.
    if (!enabled_->isChecked() || bitmap_->width() < 1 || bitmap_->height() < 1)
        return;
    // Fitted like the other previews, but at the top-left of the area.
    const QRect fit = logoPreviewRect(bitmap_->width(), bitmap_->height(), width(), height());
    painter.drawImage(QRect(QPoint(0, 0), fit.size()), *bitmap_);
}

TBMPOpenForm::TBMPOpenForm(QWidget *parent) : QDialog(parent), PreviewBitmap(100, 100, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("BMPOpenForm"));
    setWindowTitle(QStringLiteral("Bild öffnen"));
    // White until the first file is previewed, so the first paint shows a blank white image.
    PreviewBitmap.fill(Qt::white);

    FolderCombo = new QComboBox;
    FolderCombo->setObjectName(QStringLiteral("FolderCombo"));
    UpBtn = new QToolButton;
    UpBtn->setObjectName(QStringLiteral("UpBtn"));
    UpBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    UpBtn->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    UpBtn->setStatusTip(QStringLiteral("Übergeordneter Ordner"));
    UpBtn->setAccessibleName(QStringLiteral("Übergeordneter Ordner"));
    JamShellList1 = new QListWidget;
    JamShellList1->setObjectName(QStringLiteral("JamShellList1"));
    JamShellList1->setAccessibleName(QStringLiteral("Dateien"));
    FileNameEdit = new QLineEdit;
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FilterComboBox1 = new QComboBox;
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    auto *openBtn = new QPushButton(QStringLiteral("&Öffnen"));
    openBtn->setObjectName(QStringLiteral("OpenBtn"));
    // As the default button, Open is triggered by Enter in the name field.
    openBtn->setDefault(true);
    auto *cancelBtn = new QPushButton(QStringLiteral("A&bbrechen"));
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Otherwise, a focused Cancel would take over Enter while it has focus.
    cancelBtn->setAutoDefault(false);
    PreviewCheck = new QCheckBox(QStringLiteral("Vorschau"));
    PreviewCheck->setObjectName(QStringLiteral("PreviewCheck"));
    PreviewCheck->setChecked(true);
    // The preview reads the bitmap and the check box live on every paint.
    PreviewArea = new PicturePreview(&PreviewBitmap, PreviewCheck);

    auto *lookIn = new QLabel(QStringLiteral("Suchen in:"));
    lookIn->setBuddy(FolderCombo);
    auto *nameLabel = new QLabel(QStringLiteral("Dateiname:"));
    nameLabel->setBuddy(FileNameEdit);
    auto *typeLabel = new QLabel(QStringLiteral("Dateityp:"));
    typeLabel->setBuddy(FilterComboBox1);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(lookIn);
    folderRow->addWidget(FolderCombo, 1);
    folderRow->addWidget(UpBtn);
    auto *bottom = new QGridLayout;
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(FileNameEdit, 0, 1);
    bottom->addWidget(openBtn, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(FilterComboBox1, 1, 1);
    bottom->addWidget(cancelBtn, 1, 2);
    auto *left = new QVBoxLayout;
    left->addLayout(folderRow);
    left->addWidget(JamShellList1, 1);
    left->addLayout(bottom);
    auto *leftPart = new QWidget;
    leftPart->setLayout(left);
    // With the left column at a fixed width, any extra width from resizing goes to the preview,
    // which has stretch 1.
    leftPart->setFixedWidth(393);
    auto *right = new QVBoxLayout;
    right->addWidget(PreviewArea, 1);
    right->addWidget(PreviewCheck);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(leftPart);
    layout->addLayout(right, 1);
    resize(641, 421);

    // cdUp fails at a root, and then the folder stays unchanged.
    connect(UpBtn, &QToolButton::clicked, this, [this] {
        QDir dir(folder_);
        if (dir.cdUp())
            setFolder(dir.absolutePath());
    });
    // Each item keeps the full path as its data and the native-separator form as its text, so the
    // path comes from itemData.
    connect(FolderCombo, &QComboBox::activated, this, [this](int index) {
        setFolder(FolderCombo->itemData(index).toString());
    });
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The filter's data is a ';'-separated mask list, and empty parts are dropped:
        // "*.bmp;;*.png" gives {"*.bmp", "*.png"}.
        mask_ = FilterComboBox1->itemData(index).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        fillList();
    });
    // A single click fills the name and previews a file. Activation (double click or Enter) opens
    // a folder or accepts a file.
    connect(JamShellList1, &QListWidget::itemClicked, this, &TBMPOpenForm::entryChosen);
    connect(JamShellList1, &QListWidget::itemActivated, this, &TBMPOpenForm::entryOpened);
    connect(openBtn, &QPushButton::clicked, this, &TBMPOpenForm::openClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBMPOpenForm::prepare()
{
    // Captions and masks alternate, separated by '|': even parts are captions and the following
    // parts are masks. "A|*.a|B|*.b" gives two entries, and a trailing unpaired part is ignored.
    const QStringList parts = GetDIBOpenFilter().split(QLatin1Char('|'));
    // The previous index is kept, so a later prepare keeps the last filter. On the first call it
    // is -1, which clamps to 0; an index of 3 with two entries clamps to 1.
    const int keep = FilterComboBox1->currentIndex();
    {
        // Signals are blocked so clearing and refilling do not run the filter handler, and with it
        // fillList, for every item.
        const QSignalBlocker quiet(FilterComboBox1);
        FilterComboBox1->clear();
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            FilterComboBox1->addItem(parts[i], parts[i + 1]);
        FilterComboBox1->setCurrentIndex(std::clamp(keep, 0, FilterComboBox1->count() - 1));
    }
    // Set by hand because the handler was silenced above.
    mask_ = FilterComboBox1->currentData().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    FileNameEdit->clear();
    // Done last so fillList runs with the new mask.
    setFolder(ProgramFolder());
}

void TBMPOpenForm::setFolder(const QString &folder)
{
    // Stored as given; fillList, fullName and the Up button all read it.
    folder_ = folder;
    const QSignalBlocker quiet(FolderCombo);
    FolderCombo->clear();
    // The folder and the folders above it, the current one selected.
    QDir dir(folder);
    QStringList chain{folder};
    // The walk stops when cdUp fails at the root or returns a path already listed. For example,
    // /home/a gives /home/a, /home and /.
    while (dir.cdUp() && !chain.contains(dir.absolutePath()))
        chain << dir.absolutePath();
    for (const QString &f : chain)
        FolderCombo->addItem(QDir::toNativeSeparators(f), f);
    // Index 0 is the folder itself.
    FolderCombo->setCurrentIndex(0);
    fillList();
}

void TBMPOpenForm::fillList()
{
    // Rebuilt from scratch each time: folders first, then files, each sorted by name ignoring
    // case.
    JamShellList1->clear();
    const QDir dir(folder_);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), info.fileName(), JamShellList1);
        item->setData(FolderRole, true);
    }
    // An empty mask lists every file.
    const QStringList mask = mask_.isEmpty() ? QStringList{QStringLiteral("*")} : mask_;
    for (const QFileInfo &info : dir.entryInfoList(mask, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), info.fileName(), JamShellList1);
        item->setData(FolderRole, false);
    }
}

// The first entry whose text matches is made current and handled like a click. A file gets its
// name filled in and a preview, while a folder is only selected. Returns false when nothing
// matches.
bool TBMPOpenForm::selectEntry(const QString &name)
{
    const QList<QListWidgetItem *> found = JamShellList1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    JamShellList1->setCurrentItem(found.first());
    entryChosen(found.first());
    return true;
}

QString TBMPOpenForm::fullName(const QString &fileName) const
{
    // Every use of a typed or chosen name goes through this method, which resolves it against
    // folder_.
    return typedFileName(folder_, fileName);
}

void TBMPOpenForm::loadPreview(const QString &fileName)
{
    // Because of short-circuiting, LoadBit is not called while the preview is off. In either case
    // the bitmap is cleared, so no earlier picture stays on view.
    if (!PreviewCheck->isChecked() || !LoadBit(PreviewBitmap, fullName(fileName)))
        PreviewBitmap = QImage();
    PreviewArea->update();
}

void TBMPOpenForm::entryChosen(QListWidgetItem *item)
{
    // A click on a folder changes neither the name nor the preview.
    if (!item || item->data(FolderRole).toBool())
        return;
    FileNameEdit->setText(item->text());
    loadPreview(item->text());
}

void TBMPOpenForm::entryOpened(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->data(FolderRole).toBool()) {
        // absoluteFilePath joins folder_ with the entry's name to step into that folder.
        setFolder(QDir(folder_).absoluteFilePath(item->text()));
        return;
    }
    // Set the same way as for the Open button. The preview is loaded before accept, so
    // PreviewBitmap matches the chosen file when the dialog closes.
    ChosenFile = SubProgPath(fullName(item->text()));
    loadPreview(item->text());
    accept();
}

void TBMPOpenForm::openClicked()
{
    // Neither the name nor the file is checked here: a bad name fails when the caller loads it.
    ChosenFile = SubProgPath(fullName(FileNameEdit->text()));
    accept();
}

std::optional<QString> chooseImageFile(TBMPOpenForm &form)
{
    // Resets filter, name and folder on every run, before the dialog is centred and shown.
    form.prepare();
    centreOnScreen(form);
    // nullopt only when the dialog is not accepted. Otherwise the result is whatever entryOpened
    // or openClicked set.
    if (runModal(form) != QDialog::Accepted)
        return std::nullopt;
    return form.ChosenFile;
}
