/*
 * Prepares an engine, a template text and a matching context, so that a benchmark only has to
 * compile the text and render it. The tag library is copied into a temporary plugin directory,
 * which the engine is then pointed at.
 */
#ifndef VORLAGETEMPLATEBENCH_H
#define VORLAGETEMPLATEBENCH_H

// The template of the compile and render benchmarks: 10,000 variable tags
// with two filters each, the filters coming from the test tag library.

#include "context.h"
#include "engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct TemplateBenchSetup {
    TemplateBenchSetup()
    {
        const QString dir = plugins.path() + QStringLiteral("/vorlage/0.3");
        QDir().mkpath(dir);
        QFile::copy(QStringLiteral(VORLAGE_TEST_TAGS), dir + QStringLiteral("/vorlagetesttags.so"));
        engine.setPluginPaths({plugins.path()});
        for (const QString &name : engine.defaultLibraries())
            engine.removeDefaultLibrary(name);
        engine.addDefaultLibrary(QStringLiteral("vorlagetesttags"));

        for (int i = 0; i < variableCount; ++i) {
            // The index wraps at 50 to stay within the items list below: tag 73 reads items.23.
            text += QStringLiteral("<li>Item %1: {{ items.%2|safeupper|append:'!' }}</li>\n").arg(i).arg(i % 50);
        }
        QVariantList items;
        for (int i = 0; i < 50; ++i)
            items << QStringLiteral("value <%1>").arg(i);
        context.insert(QStringLiteral("items"), items);
    }

    static const int variableCount = 10000;
    // Declared before the engine, so the directory is removed only after the engine is gone.
    QTemporaryDir plugins;
    Vorlage::Engine engine;
    QString text;
    Vorlage::Context context;
};

#endif
