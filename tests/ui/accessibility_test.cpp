// What screen readers and accessibility tools see of the main window's pages.
#include "tests/support/testsupport.h"
#include "ui/Sdimain.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
// Input controls are buttons, combo boxes, line edits, spin boxes and scroll areas;
// QAbstractScrollArea also takes in text edits, list views and tables.
bool isInputControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)
        || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractScrollArea *>(w);
}
}

TEST(Accessibility, EveryInputControlOfThePagesHasAName)
{
    TestFolder folder;
    // The TestFolder comes first, so the window reads its settings and program folder from the
    // temporary directory.
    TSDIAppForm w;
    w.show();
    QTabWidget *pages = w.pages();
    for (int p = 0; p < pages->count(); ++p) {
        // findChildren searches recursively, so controls nested in group boxes or panels of a page
        // are checked as well.
        for (QWidget *control : pages->widget(p)->findChildren<QWidget *>()) {
            // Rulers and PaintBox1 are not input controls but must have a name too.
            if (!isInputControl(control) && !control->objectName().endsWith(QLatin1String("Ruler"))
                && control->objectName() != QLatin1String("PaintBox1"))
                continue;
            // The line edit inside a spin box is skipped; the spin box itself is checked.
            if (control->inherits("QLineEdit") && control->parent()->inherits("QAbstractSpinBox"))
                continue;
            // Parts of other controls: a grid's headers, a combo box's drop-down list.
            if (control->inherits("QHeaderView") || control->inherits("QTableCornerButton")
                || control->inherits("QComboBoxListView"))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // The message names the page's tab, the class and the object name, so a failure
            // identifies the control.
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << pages->tabText(p).toStdString() << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString();
        }
    }
}

TEST(Accessibility, EveryInputControlOfEveryDialogAndTheStatusAreaHasAName)
{
    TestFolder folder;
    TSDIAppForm w;
    w.show();
    QList<QWidget *> owners;
    // Dialogs are collected as children of the main window; the minimum of 8 makes sure the search
    // did not simply find none.
    for (QDialog *dialog : w.findChildren<QDialog *>())
        owners << dialog;
    ASSERT_GE(owners.size(), 8);
    // Unnamed controls are collected so that one run lists all of them instead of stopping at the
    // first.
    QStringList unnamed;
    for (QWidget *owner : owners) {
        for (QWidget *control : owner->findChildren<QWidget *>()) {
            if (!isInputControl(control) && !qobject_cast<QProgressBar *>(control))
                continue;
            if (control->inherits("QLineEdit") && control->parent()->inherits("QAbstractSpinBox"))
                continue;
            if (control->inherits("QHeaderView") || control->inherits("QTableCornerButton")
                || control->inherits("QComboBoxListView") || control->inherits("QComboBoxPrivateContainer"))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << owner->objectName() + QLatin1Char(' ') + QString::fromLatin1(control->metaObject()->className())
                               + QLatin1Char(' ') + control->objectName();
        }
    }
    // The progress bar sits outside the dialogs, so it is checked on its own.
    QAccessibleInterface *progress = QAccessible::queryAccessibleInterface(w.progressBar());
    if (progress->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("ProgressBar1");
    EXPECT_EQ(unnamed, QStringList());
}
