// mensura-convert VALUE UNIT [TO-UNIT]: prints VALUE in UNIT converted to
// TO-UNIT (the category's default unit when it is left out).

#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: mensura-convert VALUE UNIT [TO-UNIT]\n";
        return 1;
    }
    bool ok = false;
    const double number = args.at(0).toDouble(&ok);
    if (!ok) {
        err << "mensura-convert: '" << args.at(0) << "' is not a number\n";
        return 1;
    }
    const Mensura::Value value(number, args.at(1));
    if (!value.isValid()) {
        err << "mensura-convert: unknown unit '" << args.at(1) << "'\n";
        return 1;
    }
    const QString target = args.size() == 3 ? args.at(2) : QString();
    const Mensura::Value result = value.convertTo(target);
    if (!result.isValid()) {
        err << "mensura-convert: cannot convert " << value.unit()->description() << " to '" << target << "'\n";
        return 1;
    }
    QTextStream(stdout) << result.toSymbolString() << '\n';
    return 0;
}
