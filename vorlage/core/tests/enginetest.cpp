/*
 * Tests how the engine finds tag libraries and templates. Libraries are installed into temporary
 * folders, and a filter named "version" tells which of them was loaded, so most library tests
 * compare one short string. The remaining tests cover smart trimming, the order in which template
 * loaders are asked and how media lookups choose among their answers. Where the surroundings must
 * not interfere, the plug-in paths are emptied or replaced before anything is loaded.
 */
#include "abstracttemplateloader.h"
#include "context.h"
#include "engine.h"
#include "exception.h"
#include "inmemorytemplateloader.h"
#include "taglibraryinterface.h"
#include "template.h"

#include "testtags.h"

#include <QtTest>

using namespace Vorlage;

namespace
{
// Answers media lookups with a fixed pair.
class MediaLoader : public InMemoryTemplateLoader
{
public:
    explicit MediaLoader(const QPair<QString, QString> &answer)
        : m_answer(answer)
    {
    }
    // The name asked for is ignored, so a test sees which loader's answer was chosen.
    QPair<QString, QString> getMediaUri(const QString &) const override { return m_answer; }

private:
    QPair<QString, QString> m_answer;
};

// Adds the library as a default one, then compiles and renders a template that uses its filter.
// With the library of folder 0.3 the result is "0.3". When no library offers the filter, compiling
// fails and the error text comes back instead, ending in "v", the template's name. The variable x
// is never set; only the filter's output counts.
QString versionOf(Engine *engine, const QString &library = QStringLiteral("vorlagetesttags"))
{
    engine->addDefaultLibrary(library);
    const Template t = engine->newTemplate(QStringLiteral("{{ x|version }}"), QStringLiteral("v"));
    if (t->error() != NoError)
        return t->errorString();
    Context c;
    return t->render(&c);
}

// Gives the error code and message as one string, or an empty string when nothing was thrown.
// Empty does not prove that a library came back: loadLibrary can also answer null.
QString loadError(Engine *engine, const QString &name)
{
    try {
        engine->loadLibrary(name);
    } catch (const Exception &e) {
        return QString::number(e.errorCode()) + QLatin1Char(' ') + e.what();
    }
    return QString();
}
}

class EngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionOrder_data();
    void versionOrder();
    void pluginPaths();
    void cachedLibrary();
    void brokenFilePassedOver();
    void libraryNames_data();
    void libraryNames();
    void scriptableTagsName();
    void loadByNameWithoutLoaders();
    void smartTrim();
    void loadByNameAsksLoaders();
    void mediaUri();
};

void EngineTest::versionOrder_data()
{
    // Each number is the minor part of a version folder: 1 stands for 0.1. All folders of a row
    // are made under the same plug-in path, so only the version can decide between them.
    QTest::addColumn<QList<int>>("folders");
    QTest::addColumn<QString>("version");

    QTest::newRow("0.3 beats 0.1") << QList<int>{1, 3} << "0.3";
    QTest::newRow("0.2 beats 0.1") << QList<int>{1, 2} << "0.2";
    QTest::newRow("0.3 beats 0.2") << QList<int>{2, 3} << "0.3";
    QTest::newRow("0.0 never") << QList<int>{0} << "Unknown filter: version, line 0, v";
}

void EngineTest::versionOrder()
{
    QFETCH(QList<int>, folders);
    QFETCH(QString, version);

    QTemporaryDir dir;
    // Folder 0 is paired with 3, a value that loads well in the other rows, so that row fails
    // because of its folder and not its library.
    for (int folder : folders)
        TestTags::install(dir.path(), folder == 0 ? 3 : folder, folder);
    // Declared after the temporary folder, the engine is destroyed first, while the installed
    // files still exist.
    Engine engine;
    engine.setPluginPaths({dir.path()});
    QCOMPARE(versionOf(&engine), version);
}

void EngineTest::pluginPaths()
{
    Engine engine;
    // By default the paths are the application's library paths, in their order, followed by at
    // least one more.
    QVERIFY2(engine.pluginPaths().size() >= QCoreApplication::libraryPaths().size() + 1,
             qPrintable(engine.pluginPaths().join(QLatin1Char(' '))));
    QCOMPARE(engine.pluginPaths().mid(0, QCoreApplication::libraryPaths().size()), QCoreApplication::libraryPaths());

    QTemporaryDir first;
    QTemporaryDir second;
    // Both libraries go into a 0.1 folder, so the version cannot decide between them and the order
    // of the paths must.
    TestTags::install(first.path(), 1, 1);
    TestTags::install(second.path(), 2, 1);
    engine.setPluginPaths({second.path()});
    QCOMPARE(engine.pluginPaths(), QStringList{second.path()});
    // A path added later goes to the front and is searched first, hence "0.1" below although the
    // other path was set earlier.
    engine.addPluginPath(first.path());
    QCOMPARE(engine.pluginPaths(), QStringList({first.path(), second.path()}));
    QCOMPARE(versionOf(&engine), QStringLiteral("0.1"));

    engine.removePluginPath(first.path());
    QCOMPARE(engine.pluginPaths(), QStringList{second.path()});
    // versionOf has added its library to the defaults by now, so only the first three names are
    // compared.
    QCOMPARE(engine.defaultLibraries().mid(0, 3),
             QStringList({"vorlage_defaulttags", "vorlage_loadertags", "vorlage_defaultfilters"}));
    engine.removeDefaultLibrary(QStringLiteral("vorlage_loadertags"));
    QVERIFY2(!engine.defaultLibraries().contains(QStringLiteral("vorlage_loadertags")),
             qPrintable(engine.defaultLibraries().join(QLatin1String(", "))));
}

void EngineTest::cachedLibrary()
{
    QTemporaryDir dir;
    const QString file = TestTags::install(dir.path(), 2, 2);
    Engine engine;
    engine.setPluginPaths({dir.path()});
    TagLibraryInterface *library = engine.loadLibrary(QStringLiteral("vorlagetesttags"));
    QVERIFY(library);
    // With the file gone, the second load can only be answered from what the engine already holds:
    // it must return the same pointer, and its filter must still work in a template compiled
    // afterwards.
    QVERIFY(QFile::remove(file));
    QCOMPARE(engine.loadLibrary(QStringLiteral("vorlagetesttags")), library);
    QCOMPARE(versionOf(&engine), QStringLiteral("0.2"));
}

void EngineTest::brokenFilePassedOver()
{
    QTemporaryDir broken;
    QTemporaryDir good;
    // The junk file has the right name, and its path is searched before the good one. The search
    // must go on after it fails to load instead of giving up.
    QDir().mkpath(broken.path() + QStringLiteral("/vorlage/0.3"));
    QFile junk(broken.path() + QStringLiteral("/vorlage/0.3/vorlagetesttags.so"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    TestTags::install(good.path(), 3, 3);

    Engine engine;
    engine.setPluginPaths({broken.path(), good.path()});
    QCOMPARE(versionOf(&engine), QStringLiteral("0.3"));
}

void EngineTest::libraryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");

    // The leading 6 is the error code as loadError prints it; the name is repeated in the message
    // exactly as it was asked for.
    const QString notFound = QStringLiteral("6 Plugin library '%1' not found.");
    QTest::newRow("plain name") << "vorlagetesttags" << "";
    QTest::newRow("missing") << "nosuchlibrary" << notFound.arg("nosuchlibrary");
    // Read as a file pattern, this name and the next would match the installed vorlagetesttags.
    QTest::newRow("wildcard") << "vorlage*" << notFound.arg("vorlage*");
    QTest::newRow("question mark") << "vorlagetesttag?" << notFound.arg("vorlagetesttag?");
    // Seen from the version folder, this path leads back to the installed library, yet it must not
    // be found.
    QTest::newRow("parent folder") << "../0.3/vorlagetesttags" << notFound.arg("../0.3/vorlagetesttags");
    QTest::newRow("slash") << "a/b" << notFound.arg("a/b");
    QTest::newRow("backslash") << "a\\b" << notFound.arg("a\\b");
    // Without any slash, leading dots are not found either.
    QTest::newRow("dots") << "..vorlagetesttags" << notFound.arg("..vorlagetesttags");
    QTest::newRow("empty") << "" << notFound.arg("");
}

void EngineTest::libraryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, result);

    QTemporaryDir dir;
    TestTags::install(dir.path(), 3, 3);
    // A script that a climbing name would reach.
    QFile script(dir.path() + QStringLiteral("/vorlage/0.3/evil.qs"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.close();

    Engine engine;
    // This folder is never created; it lies one level below the installed files, as a starting
    // point for names that climb. The path added next goes in front of it and holds the library
    // that the plain name finds.
    engine.setPluginPaths({dir.path() + QStringLiteral("/vorlage/0.3/x")});
    engine.addPluginPath(dir.path());
    QCOMPARE(loadError(&engine, name), result);

    // As a default library such a name is skipped.
    QCOMPARE(versionOf(&engine, name),
             result.isEmpty() ? QStringLiteral("0.3") : QStringLiteral("Unknown filter: version, line 0, v"));
}

void EngineTest::scriptableTagsName()
{
    Engine engine;
    engine.setPluginPaths({});
    // No plug-in path is set, yet this name raises no error. The result is null rather than a
    // library, which the next check shows.
    QCOMPARE(loadError(&engine, QStringLiteral("vorlage_scriptabletags")), QString());
    QVERIFY(!engine.loadLibrary(QStringLiteral("vorlage_scriptabletags")));
    engine.addDefaultLibrary(QStringLiteral("vorlage_scriptabletags"));
    // Passes when loading the defaults copes with the null library and throws nothing.
    engine.loadDefaultLibraries();
}

void EngineTest::loadByNameWithoutLoaders()
{
    Engine engine;
    engine.setSmartTrimEnabled(true);
    const Template t = engine.loadByName(QStringLiteral("missing.html"));
    // A missing template is not a null pointer: the caller gets a template that carries the error
    // and the name asked for.
    QVERIFY(t);
    QCOMPARE(t->error(), TagSyntaxError);
    QCOMPARE(t->errorString(), QStringLiteral("Template not found, missing.html"));
    QCOMPARE(t->objectName(), QStringLiteral("missing.html"));
}

void EngineTest::smartTrim()
{
    Engine engine;
    engine.setPluginPaths({});
    QVERIFY(!engine.smartTrimEnabled());
    const QString text = QStringLiteral("a\n  {# note #}\nb");
    Context c;
    // Without trimming, only the comment itself disappears; the two spaces before it and the line
    // break after it stay. With trimming the whole line goes, leaving "a\nb".
    QCOMPARE(engine.newTemplate(text, QStringLiteral("plain"))->render(&c), QStringLiteral("a\n  \nb"));
    // A template keeps the trim setting it was made with, so the switch matters for those created
    // from here on.
    engine.setSmartTrimEnabled(true);
    QVERIFY(engine.smartTrimEnabled());
    QCOMPARE(engine.newTemplate(text, QStringLiteral("trimmed"))->render(&c), QStringLiteral("a\nb"));

    // The template that loadByName makes up for a missing name does not trim.
    const Template missing = engine.loadByName(QStringLiteral("missing"));
    missing->setContent(text);
    QCOMPARE(missing->render(&c), QStringLiteral("a\n  \nb"));
}

void EngineTest::loadByNameAsksLoaders()
{
    Engine engine;
    engine.setPluginPaths({});
    auto first = QSharedPointer<InMemoryTemplateLoader>::create();
    auto second = QSharedPointer<InMemoryTemplateLoader>::create();
    // "a" is in both loaders, "b" only in the second and "c" in neither: the first loader added
    // wins, the next is asked when it has no such template, and then the error follows.
    first->setTemplate(QStringLiteral("a"), QStringLiteral("first a"));
    second->setTemplate(QStringLiteral("a"), QStringLiteral("second a"));
    second->setTemplate(QStringLiteral("b"), QStringLiteral("second b"));
    engine.addTemplateLoader(first);
    engine.addTemplateLoader(second);
    QCOMPARE(engine.templateLoaders().size(), 2);

    Context c;
    QCOMPARE(engine.loadByName(QStringLiteral("a"))->render(&c), QStringLiteral("first a"));
    const Template b = engine.loadByName(QStringLiteral("b"));
    QCOMPARE(b->render(&c), QStringLiteral("second b"));
    QCOMPARE(b->objectName(), QStringLiteral("b"));
    QCOMPARE(engine.loadByName(QStringLiteral("c"))->error(), TagSyntaxError);
}

void EngineTest::mediaUri()
{
    Engine engine;
    QCOMPARE(engine.mediaUri(QStringLiteral("x.png")), qMakePair(QString(), QString()));

    // An answer with an empty second part does not count as found, so "/no/" is passed over.
    // "/yes/" is the first complete answer and ends the search before "/late/".
    engine.addTemplateLoader(QSharedPointer<MediaLoader>::create(qMakePair(QStringLiteral("/no/"), QString())));
    engine.addTemplateLoader(
        QSharedPointer<MediaLoader>::create(qMakePair(QStringLiteral("/yes/"), QStringLiteral("x.png"))));
    engine.addTemplateLoader(
        QSharedPointer<MediaLoader>::create(qMakePair(QStringLiteral("/late/"), QStringLiteral("x.png"))));
    QCOMPARE(engine.mediaUri(QStringLiteral("x.png")), qMakePair(QStringLiteral("/yes/"), QStringLiteral("x.png")));

    // When no answer is complete, the last one is returned as it is: "/b/" with an empty name.
    Engine lastAnswer;
    lastAnswer.addTemplateLoader(QSharedPointer<MediaLoader>::create(qMakePair(QStringLiteral("/a/"), QString())));
    lastAnswer.addTemplateLoader(QSharedPointer<MediaLoader>::create(qMakePair(QStringLiteral("/b/"), QString())));
    QCOMPARE(lastAnswer.mediaUri(QStringLiteral("x")), qMakePair(QStringLiteral("/b/"), QString()));
}

QTEST_GUILESS_MAIN(EngineTest)

#include "enginetest.moc"
