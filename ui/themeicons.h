#pragma once
// Icons of buttons and menu entries: the desktop's icon theme by freedesktop
// names, the program's own small SVG icons where no standard name fits and as
// stand-ins when the theme lacks a name.
#include <QIcon>

// The theme's icon `name` ("document-open"); our own of that name when the theme
// has none; a null icon when neither exists.
QIcon themeIcon(const char *name);

// One of the program's own icons ("pelladromika-barcode").
QIcon ownIcon(const char *name);

// When the platform names no icon theme (a bare X server, the offscreen
// platform), the theme the package depends on is used.
void useDesktopIconTheme();
