/*
 * Checks where template loaders look for files, what they refuse and what they remember. init()
 * builds a fresh folder tree and engine before each test and each data row, so a test may add
 * files without affecting the next. Tests usually configure a loader, load by name and compare the
 * text from render(), which gives "null" for a template that was not found. The file system loader
 * is tested most closely, followed by the caching, in-memory and localized ones. One test starts a
 * separate program, because it needs another locale from the start of the process.
 */
#include "cachingloaderdecorator.h"
#include "context.h"
#include "engine.h"
#include "exception.h"
#include "filesystemtemplateloader.h"
#include "inmemorytemplateloader.h"
#include "localizedfilesystemtemplateloader.h"
#include "nulllocalizer.h"
#include "template.h"

#include "vexatest.h"

#include <QtTest>

using namespace Vorlage;

namespace
{
// Creates missing folders on the way and replaces an existing file.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check leaves this helper alone. The test is marked as failed, but its caller goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so a loader can read the content straight
    // afterwards.
    file.write(content);
}

// Records the catalog calls a loader makes.
class RecordingLocalizer : public NullLocalizer
{
public:
    // Calls are stored in order as plain text. With an empty catalog name the entry ends in a
    // blank, which the expected lists have to repeat.
    void loadCatalog(const QString &path, const QString &catalog) override
    {
        calls << QStringLiteral("load %1 %2").arg(path, catalog);
    }
    void unloadCatalog(const QString &catalog) override { calls << QStringLiteral("unload %1").arg(catalog); }
    QStringList calls;
};
}

class LoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstDirectoryWins();
    void theme();
    void staysInsideTheDirectory_data();
    void staysInsideTheDirectory();
    void unreadableFile();
    void mediaUri_data();
    void mediaUri();
    void utf8WhateverTheLocale();
    void caching();
    void inMemory();
    void localizedCatalogs();

private:
    QString render(const Template &t);

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<Engine> m_engine;
    QString m_first;
    QString m_second;
};

void LoaderTest::init()
{
    // Replacing the old object also deletes its folder with everything a previous test wrote
    // there.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_first = m_dir->path() + QStringLiteral("/first");
    m_second = m_dir->path() + QStringLiteral("/second");
    // The tree makes the source of a result visible. a.html is in both directories, b.html just in
    // the second, the dark theme has its own b.html, and secret.html lies beside the two
    // directories and so outside both.
    writeFile(m_first + QStringLiteral("/a.html"), "first a");
    writeFile(m_second + QStringLiteral("/a.html"), "second a");
    writeFile(m_second + QStringLiteral("/b.html"), "second b");
    writeFile(m_second + QStringLiteral("/dark/b.html"), "dark b");
    writeFile(m_dir->path() + QStringLiteral("/secret.html"), "secret");
    m_engine.reset(new Engine);
    // An empty list keeps the engine from looking for plugins, so these tests do not depend on
    // installed ones.
    m_engine->setPluginPaths({});
}

QString LoaderTest::render(const Template &t)
{
    // A template handle can be null. The check must come before render() is called through it.
    if (!t)
        return QStringLiteral("null");
    Context c;
    return t->render(&c);
}

void LoaderTest::firstDirectoryWins()
{
    FileSystemTemplateLoader loader;
    loader.setTemplateDirs({m_first, m_second});
    QCOMPARE(loader.templateDirs(), QStringList({m_first, m_second}));
    QVERIFY(loader.canLoadTemplate(QStringLiteral("a.html")));
    // Both directories have this name, and the order of the list decides.
    QCOMPARE(render(loader.loadByName(QStringLiteral("a.html"), m_engine.data())), QStringLiteral("first a"));
    QCOMPARE(render(loader.loadByName(QStringLiteral("b.html"), m_engine.data())), QStringLiteral("second b"));
    QVERIFY(!loader.canLoadTemplate(QStringLiteral("c.html")));
    // A missing file gives a null template here. The in-memory loader throws instead.
    QVERIFY(!loader.loadByName(QStringLiteral("c.html"), m_engine.data()));
    QCOMPARE(loader.loadByName(QStringLiteral("b.html"), m_engine.data())->objectName(), QStringLiteral("b.html"));
}

void LoaderTest::theme()
{
    FileSystemTemplateLoader loader;
    loader.setTemplateDirs({m_first, m_second});
    loader.setTheme(QStringLiteral("dark"));
    QCOMPARE(loader.themeName(), QStringLiteral("dark"));
    QCOMPARE(render(loader.loadByName(QStringLiteral("b.html"), m_engine.data())), QStringLiteral("dark b"));
    // With a theme set, the search stays in the theme's folders. a.html lies directly in both
    // directories and is still not found.
    QVERIFY(!loader.canLoadTemplate(QStringLiteral("a.html")));
}

void LoaderTest::staysInsideTheDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../secret.html";
    // This name has no parent step. It leaves the directory through a symbolic link that the test
    // creates.
    QTest::newRow("link out") << "link.html";
    QTest::newRow("absolute-looking") << "/../secret.html";
}

void LoaderTest::staysInsideTheDirectory()
{
    QFETCH(QString, name);
    // The link lies in the first directory and points to the file one level above it.
    QVERIFY(QFile::link(m_dir->path() + QStringLiteral("/secret.html"), m_first + QStringLiteral("/link.html")));
    // A later directory holds a valid file of that name.
    writeFile(m_second + QStringLiteral("/link.html"), "valid");
    QDir().mkpath(m_second + QStringLiteral("/sub"));

    FileSystemTemplateLoader loader;
    loader.setTemplateDirs({m_first, m_second});
    // A refused name ends the search: the valid link.html in the second directory is not used in
    // its place. The three calls must agree on this.
    QVERIFY(!loader.loadByName(name, m_engine.data()));
    QCOMPARE(loader.getMediaUri(name), qMakePair(QString(), QString()));
    QVERIFY(!loader.canLoadTemplate(name));
}

void LoaderTest::unreadableFile()
{
    // A folder stands in for a file that exists but cannot be read (the
    // tests may run with rights that read any file).
    QDir().mkpath(m_first + QStringLiteral("/folder.html"));
    FileSystemTemplateLoader loader;
    loader.setTemplateDirs({m_first});
    // It is not enough that the path exists. This answer must match that of loadByName() below, or
    // a caller would be promised a template that it cannot get.
    QVERIFY(!loader.canLoadTemplate(QStringLiteral("folder.html")));
    QVERIFY(!loader.loadByName(QStringLiteral("folder.html"), m_engine.data()));
}

void LoaderTest::mediaUri_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder"); // below the temporary folder; empty: not found
    QTest::addColumn<QString>("file");

    QTest::newRow("in the second directory") << ""
                                             << "img/x.png"
                                             << "second"
                                             << "img/x.png";
    QTest::newRow("in the theme") << "dark"
                                  << "b.html"
                                  << "second/dark"
                                  << "b.html";
    // Parent steps are resolved before the path is returned, so the file part is the short form
    // without them.
    QTest::newRow("parent step inside") << ""
                                        << "sub/../ok.html"
                                        << "first"
                                        << "ok.html";
    QTest::newRow("current steps and double slashes") << ""
                                                      << "./img//x.png"
                                                      << "second"
                                                      << "img/x.png";
    // What counts is where the path ends. This one leaves the first directory and comes back into
    // it, so it is accepted.
    QTest::newRow("out and back in") << ""
                                     << "sub/../../first/ok.html"
                                     << "first"
                                     << "ok.html";
    QTest::newRow("out of the directory") << ""
                                          << "sub/../../secret.html"
                                          << ""
                                          << "";
    // The name leads to the directory and not to a file in it, so there is nothing to return.
    QTest::newRow("the directory itself") << ""
                                          << "sub/.."
                                          << ""
                                          << "";
    QTest::newRow("missing") << ""
                             << "none.png"
                             << ""
                             << "";
}

void LoaderTest::mediaUri()
{
    QFETCH(QString, theme);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    writeFile(m_second + QStringLiteral("/img/x.png"), "png");
    writeFile(m_first + QStringLiteral("/ok.html"), "ok");
    // Some names pass through this folder before they step up again, so it has to exist for the
    // system to follow them.
    QVERIFY(QDir().mkpath(m_first + QStringLiteral("/sub")));
    FileSystemTemplateLoader loader;
    loader.setTemplateDirs({m_first, m_second});
    // Rows without a theme pass an empty string, which leaves the search in the directories
    // themselves.
    loader.setTheme(theme);
    const QPair<QString, QString> uri = loader.getMediaUri(name);
    if (folder.isEmpty()) {
        QCOMPARE(uri, qMakePair(QString(), QString()));
        return;
    }
    // The first part is an absolute folder that ends in a slash, so both parts can simply be
    // joined to a full path, as the check below does.
    QCOMPARE(uri.first, QFileInfo(m_dir->path()).absoluteFilePath() + QLatin1Char('/') + folder + QLatin1Char('/'));
    QCOMPARE(uri.second, file);
    QVERIFY(QFileInfo(uri.first + uri.second).isFile());
    // What it names is what loading that name reads.
    if (name.endsWith(QLatin1String(".html")))
        QCOMPARE(render(loader.loadByName(name, m_engine.data())),
                 QString::fromUtf8(VexaTest::readFile(uri.first + uri.second)));
}

void LoaderTest::utf8WhateverTheLocale()
{
    // The snowman is outside Latin-1, so neither ASCII nor Latin-1 could carry this text
    // unchanged.
    const QString text = QString::fromUtf8("Grüße, ☃ und ünd");
    writeFile(m_first + QStringLiteral("/u.html"), text.toUtf8());
    const QByteArray oldLocale = qgetenv("LC_ALL");
    // The child process inherits the environment, so the variable must be set before it starts.
    qputenv("LC_ALL", "C");
    QByteArray output;
    const int status = VexaTest::runProgram(QStringLiteral(LOADER_CHILD), {m_first, QStringLiteral("u.html")},
                                            QByteArray(), &output);
    // Restored before the comparisons, because a failed one returns at once and would leave the
    // changed locale to later tests.
    qputenv("LC_ALL", oldLocale);
    // The child returns 2 for a wrong number of arguments and 3 for a template error, so the
    // number tells what went wrong.
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromUtf8(output), text);
}

void LoaderTest::caching()
{
    auto files = QSharedPointer<FileSystemTemplateLoader>::create();
    files->setTemplateDirs({m_first});
    CachingLoaderDecorator cache(files);
    QVERIFY(cache.isEmpty());
    const Template a = cache.loadByName(QStringLiteral("a.html"), m_engine.data());
    QVERIFY(a);
    // The handles themselves are compared: the second call must return the stored template and not
    // an equal new one.
    QCOMPARE(cache.loadByName(QStringLiteral("a.html"), m_engine.data()), a);
    QVERIFY(!cache.loadByName(QStringLiteral("late.html"), m_engine.data()));
    // The failed name takes an entry as well, so one hit and one miss make 2.
    QCOMPARE(cache.size(), 2);

    // A failed name keeps failing until the cache is cleared.
    writeFile(m_first + QStringLiteral("/late.html"), "late");
    // The question is answered from the files as they are now, while loadByName() still returns
    // the remembered failure. The two can disagree until clear() is called.
    QVERIFY(cache.canLoadTemplate(QStringLiteral("late.html")));
    QVERIFY(!cache.loadByName(QStringLiteral("late.html"), m_engine.data()));
    cache.clear();
    QVERIFY(cache.isEmpty());
    QCOMPARE(render(cache.loadByName(QStringLiteral("late.html"), m_engine.data())), QStringLiteral("late"));
    // Media lookups pass through the cache to the wrapped loader.
    QCOMPARE(cache.getMediaUri(QStringLiteral("a.html")).second, QStringLiteral("a.html"));
}

void LoaderTest::inMemory()
{
    InMemoryTemplateLoader loader;
    loader.setTemplate(QStringLiteral("t"), QStringLiteral("one"));
    // Setting a name again replaces its text.
    loader.setTemplate(QStringLiteral("t"), QStringLiteral("two"));
    QVERIFY(loader.canLoadTemplate(QStringLiteral("t")));
    QCOMPARE(render(loader.loadByName(QStringLiteral("t"), m_engine.data())), QStringLiteral("two"));
    // A template held in memory has no file, so both parts are empty.
    QCOMPARE(loader.getMediaUri(QStringLiteral("t")), qMakePair(QString(), QString()));
    try {
        loader.loadByName(QStringLiteral("u"), m_engine.data());
        // Reached when nothing is thrown. QFAIL returns from the test and throws nothing itself,
        // so the handler below does not hide it.
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.errorCode(), TagSyntaxError);
        QCOMPARE(e.what(), QStringLiteral("Couldn't load template u. Template does not exist."));
    }
}

void LoaderTest::localizedCatalogs()
{
    auto localizer = QSharedPointer<RecordingLocalizer>::create();
    {
        // The inner block ends the loader's life before the test does, so the calls made by its
        // destructor can be checked. The localizer is held outside and survives.
        LocalizedFileSystemTemplateLoader loader(localizer);
        loader.setTemplateDirs({m_first, m_second});
        loader.setTheme(QStringLiteral("dark"));
        // Setting the directories loads one catalog for each of them, here with an empty theme
        // name. A change of theme first unloads the old catalog once per directory and then loads
        // the new one from the theme's folders.
        QCOMPARE(localizer->calls,
                 QStringList({"load " + m_first + "/ ", "load " + m_second + "/ ", "unload ", "unload ",
                              "load " + m_first + "/dark dark", "load " + m_second + "/dark dark"}));
        // Cleared so that the next list holds the calls of the next step alone.
        localizer->calls.clear();
        loader.setTheme(QStringLiteral("light"));
        QCOMPARE(localizer->calls, QStringList({"unload dark", "unload dark", "load " + m_first + "/light light",
                                                "load " + m_second + "/light light"}));
        localizer->calls.clear();
        // No directory has a folder named light, so the template is not found even though the
        // catalog calls were made.
        QCOMPARE(render(loader.loadByName(QStringLiteral("a.html"), m_engine.data())), QStringLiteral("null"));
    }
    // The destructor unloads once per directory, which balances the two loads.
    QCOMPARE(localizer->calls, QStringList({"unload light", "unload light"}));

    LocalizedFileSystemTemplateLoader withoutLocalizer;
    withoutLocalizer.setTemplateDirs({m_first});
    // Without a localizer the loader still finds and renders templates.
    QCOMPARE(render(withoutLocalizer.loadByName(QStringLiteral("a.html"), m_engine.data())), QStringLiteral("first a"));
}

// These tests need no display either, so the main without a graphical application is enough.
QTEST_GUILESS_MAIN(LoaderTest)

#include "loadertest.moc"
