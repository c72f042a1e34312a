// Prints where the library it runs with finds shipped data, plug-ins and
// the program named by its argument, one line each, for the installed-copy
// check of vstandarddirstest.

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
    out << (argc > 1 ? VStandardDirs::findExe(QString::fromLocal8Bit(argv[1])) : QString()) << '\n';
    return 0;
}
