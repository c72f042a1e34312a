// Prints where the library it runs with finds shipped data and plug-ins,
// one line each, for the installed-copy check of vstandarddirstest.

#include "vstandarddirs.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << (VStandardDirs::runsFromBuildTree() ? "build" : "installed") << '\n';
    out << VStandardDirs::shippedDataDirs().join(QLatin1Char(':')) << '\n';
    out << VGlobal::dirs()->resourceDirs("module").join(QLatin1Char(':')) << '\n';
    out << VStandardDirs::locate("data", QStringLiteral("vexacore-probe/marker.txt")) << '\n';
    return 0;
}
