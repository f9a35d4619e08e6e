/*
 * Finds icons for buttons and menus from the desktop theme with the program's own SVG resources as
 * fallback, and chooses a theme and search folders when the platform names none.
 */
#include "ui/themeicons.h"

#include <QFile>
#include <QStandardPaths>

namespace {
QString ownIconPath(const char *name)
{
    return QStringLiteral(":/pelladromika/icons/%1.svg").arg(QLatin1String(name));
}
}

QIcon ownIcon(const char *name)
{
    return QIcon(ownIconPath(name));
}

QIcon themeIcon(const char *name)
{
    const QString path = ownIconPath(name);
    // The own icon is offered as fallback only when its resource exists; otherwise the fallback is
    // a null icon.
    return QIcon::fromTheme(QLatin1String(name), QFile::exists(path) ? QIcon(path) : QIcon());
}

void useDesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    // A theme the platform names, other than hicolor, is kept unchanged.
    if (!theme.isEmpty() && theme != QLatin1String("hicolor"))
        return;
    // Platforms without a desktop do not even search the system's icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    // The theme is named only after the search paths include the system's icon folders.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}
