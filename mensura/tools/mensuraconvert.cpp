// mensura-convert VALUE UNIT [TO-UNIT]: prints VALUE in UNIT converted to
// TO-UNIT (the category's default unit when it is left out).

#include "convertcommand.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ConvertCommand::run(app.arguments().mid(1), out, err);
}
