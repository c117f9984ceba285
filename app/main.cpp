// Trevalo starts at its menu.
#include "executablefolder.h"
#include "form5.h"
#include "look.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool envSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!envSet("QT_QPA_PLATFORM")) {
        if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
            return 1;
        }
        // Wayland lets no program place its own windows, and the game's four windows stand at fixed
        // places beside each other; XWayland keeps that layout.
        if (envSet("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
    }

    // At 125 % or 150 % the game grows by exactly the desktop's factor, as the rest of the desktop
    // does; the tiles are drawn so that they still meet without a seam.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(Look::kProgramTitle);
    // The classic bevelled look, which paints a button in its own colour: pure red stays red.
    QApplication::setStyle(QStringLiteral("Windows"));

    Form5 menu(executableFolder());
    menu.show();
    return app.exec();
}
