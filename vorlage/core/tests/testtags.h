#ifndef VORLAGE_TESTTAGS_H
#define VORLAGE_TESTTAGS_H

// Puts builds of the test tag library into plug-in folders made by tests.

#include "engine.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace TestTags
{

inline QString build(int version)
{
    switch (version) {
    case 1:
        return QStringLiteral(VORLAGE_TEST_TAGS_1);
    case 2:
        return QStringLiteral(VORLAGE_TEST_TAGS_2);
    default:
        return QStringLiteral(VORLAGE_TEST_TAGS_3);
    }
}

// Copies build number version into <root>/vorlage/0.<folder>/<name>.so and
// returns the copy's path.
inline QString install(const QString &root, int version, int folder,
                       const QString &name = QStringLiteral("vorlagetesttags"))
{
    const QString dir = QStringLiteral("%1/vorlage/0.%2").arg(root).arg(folder);
    QDir().mkpath(dir);
    const QString target = dir + QLatin1Char('/') + name + QStringLiteral(".so");
    QFile::remove(target);
    QFile::copy(build(version), target);
    return target;
}

// An engine that finds only what tests install under root, with the test
// library as its one default library.
inline Vorlage::Engine *engineWithTestTags(const QString &root, QObject *parent = nullptr)
{
    install(root, 3, 3);
    auto *engine = new Vorlage::Engine(parent);
    engine->setPluginPaths({root});
    for (const QString &name : engine->defaultLibraries())
        engine->removeDefaultLibrary(name);
    engine->addDefaultLibrary(QStringLiteral("vorlagetesttags"));
    return engine;
}

}

#endif
