// Loads one template through a file-system loader and writes the rendered
// text as UTF-8, for the test that runs it under another locale.

#include "context.h"
#include "engine.h"
#include "filesystemtemplateloader.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    Vorlage::Engine engine;
    engine.setPluginPaths({});
    auto loader = QSharedPointer<Vorlage::FileSystemTemplateLoader>::create();
    loader->setTemplateDirs({args.at(1)});
    engine.addTemplateLoader(loader);
    const Vorlage::Template t = engine.loadByName(args.at(2));
    if (t->error() != Vorlage::NoError)
        return 3;
    Vorlage::Context c;
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(t->render(&c).toUtf8());
    return 0;
}
