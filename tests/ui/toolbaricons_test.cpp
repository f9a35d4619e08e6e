// The buttons of the pages' tool bars show icons: the desktop theme's where a
// standard name fits, the program's own otherwise and when the theme lacks one.
#include "tests/support/testsupport.h"
#include "ui/Sdimain.h"
#include "ui/themeicons.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// Checks, under the Adwaita theme and under a theme name that matches no installed theme, that
// every listed tool bar button and several menu actions have an icon that really draws and a
// caption. It also checks whether each icon reports a theme name. The Buttons table drives
// checkButtons: for each row, page() finds the page widget by class and findChild finds the button
// by object name. Each test saves the process-wide theme name and sets it back when it finishes.
struct ToolBarButton {
    const char *page, *button, *themeName;   // themeName nullptr: our own icon
};

// Rows are checked independently, so one theme name may appear on several rows (zoom-in,
// document-open and list-add each appear twice). A nullptr row expects an icon with no theme name
// even when the theme is present.
const ToolBarButton Buttons[] = {
    {"EditorPage", "NewFileBtn", "document-new"},
    {"EditorPage", "OpenFileBtn", "document-open"},
    {"EditorPage", "SaveFileBtn", "document-save"},
    {"EditorPage", "BackgroundBtn", "preferences-desktop-wallpaper"},
    {"EditorPage", "SpeedItem3", nullptr},
    {"EditorPage", "SpeedZoom", "zoom-in"},
    {"EditorPage", "SpeedHand", nullptr},
    {"EditorPage", "SpeedItem1", nullptr},
    {"EditorPage", "SpeedItem2", nullptr},
    {"EditorPage", "SpeedItem10", nullptr},
    {"EditorPage", "BarcodeBtn", nullptr},
    {"PrintPage", "SetupBtn", "document-page-setup"},
    {"PrintPage", "PrintBtn", "document-print"},
    {"PrintPage", "FormatBtn", "document-properties"},
    {"PrintPage", "EMailBtn", "mail-send"},
    {"PrintPage", "CalibrateBtn", nullptr},
    {"PrintPage", "ZoominBtn", "zoom-in"},
    {"PrintPage", "ZoomOutBtn", "zoom-out"},
    {"PrintPage", "CancelPrintBtn", "process-stop"},
    {"EventsPage", "NewAdrBtn", "list-add"},
    {"EventsPage", "DelAdrBtn", "edit-delete"},
    {"EventsPage", "ShowListBtn", "x-office-address-book"},
    {"EventsPage", "ShowLogoBtn", "image-x-generic"},
    {"EventsPage", "ShowLabelsBtn", "insert-text"},
    {"EventsPage", "ShowTemplatesBtn", "applications-graphics"},
    {"SettingsPage", "BitBtnXP1", "document-open"},
    {"SettingsPage", "BitBtnXP2", "document-save-as"},
    {"SettingsPage", "CreateRowsBtn", "list-add"},
};

// inherits() also matches subclasses of the named class, and the first match in index order wins.
// A nullptr result becomes a failed ASSERT for that row in checkButtons.
QWidget *page(TSDIAppForm &w, const char *name)
{
    for (int i = 0; i < w.pages()->count(); ++i)
        if (w.pages()->widget(i)->inherits(name))
            return w.pages()->widget(i);
    return nullptr;
}

// Builds the window under the icon theme `theme` and checks every button.
void checkButtons(const QString &theme, bool themeIconsExpected)
{
    // The theme name is global to the process, so it is remembered here and put back after the
    // loop.
    const QString previous = QIcon::themeName();
    QIcon::setThemeName(theme);
    // Declared before the window, so C++ destroys it after the window.
    TestFolder folder;
    // The window is built only after the theme is set, so icons looked up while it is constructed
    // see this theme.
    TSDIAppForm w;
    for (const ToolBarButton &b : Buttons) {
        QWidget *p = page(w, b.page);
        ASSERT_NE(p, nullptr) << b.page;
        auto *button = p->findChild<QAbstractButton *>(QLatin1String(b.button));
        ASSERT_NE(button, nullptr) << b.button;
        const QIcon icon = button->icon();
        EXPECT_FALSE(icon.isNull()) << theme.toStdString() << ": " << b.button;
        // Drawn, not only named: an SVG without its icon engine stays empty.
        EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << theme.toStdString() << ": " << b.button;
        // QIcon::name() gives the theme name only for icons created from the theme; icons loaded
        // from the program's own files report an empty name.
        const QString from = icon.name();
        // Example: under Adwaita, SpeedZoom must report "zoom-in" and SpeedHand (nullptr) must
        // report empty. Under the unknown theme, every row, SpeedZoom included, must report empty.
        if (b.themeName && themeIconsExpected)
            EXPECT_EQ(from, QLatin1String(b.themeName)) << b.button;
        else
            EXPECT_TRUE(from.isEmpty()) << b.button << " came from the theme as " << from.toStdString();
        // The caption stays beside the icon and names the button.
        EXPECT_FALSE(button->text().isEmpty()) << b.button;
    }
    QIcon::setThemeName(previous);
}
}

TEST(ToolBarIcons, ButtonsShowTheThemesIconsAndOurOwnForTheDrawingTools)
{
    // The test is skipped rather than failed on machines without this directory, because every
    // expectation names Adwaita icons.
    if (!QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    // The offscreen platform names no theme: the program's own choice applies.
    const QString previous = QIcon::themeName();
    useDesktopIconTheme();
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
    checkButtons(QStringLiteral("Adwaita"), true);
    QIcon::setThemeName(previous);
}

TEST(ToolBarIcons, MenuEntriesWithAConventionalActionShowTheThemesIcon)
{
    if (!QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    const QString previous = QIcon::themeName();
    useDesktopIconTheme();
    TestFolder folder;
    TSDIAppForm w;
    // Each pair is an action's object name and the theme icon name it must report. The action must
    // exist and must also keep a non-empty text.
    const std::pair<const char *, const char *> entries[] = {
        {"Neu1", "document-new"},       {"OpenItem", "document-open"},  {"SaveItem", "document-save"},
        {"SaveAs", "document-save-as"}, {"PrintItem", "document-print"}, {"ExitItem", "application-exit"},
        {"UndoItem", "edit-undo"},      {"PasteItem", "edit-paste"},    {"Lschen1", "edit-delete"},
        {"Info1", "help-about"},
    };
    for (const auto &[name, icon] : entries) {
        const QAction *a = w.findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->icon().name(), QLatin1String(icon)) << name;
        EXPECT_FALSE(a->text().isEmpty()) << name;
    }
    QIcon::setThemeName(previous);
}

TEST(ToolBarIcons, OurOwnIconsStandInWhenTheThemeLacksTheNames)
{
    // Passing false makes every button, including those with a theme name in the table, expect an
    // empty icon name while still drawing a 24x24 pixmap.
    checkButtons(QStringLiteral("kein-solches-thema"), false);
}
