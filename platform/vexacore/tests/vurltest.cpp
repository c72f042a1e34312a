#include "vurl.h"

#include <QDir>
#include <QMimeData>
#include <QtTest>

class VUrlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parts_data();
    void parts();
    void upUrl_data();
    void upUrl();
    void adjustPath_data();
    void adjustPath();
    void cleanPath_data();
    void cleanPath();
    void fileNameOptions();
    void emptyAndInvalid();
    void listFromMimeData();
};

void VUrlTest::parts_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("localFile");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("pathOrUrl");

    QTest::newRow("local path") << QStringLiteral("/home/u/a.txt") << true << QStringLiteral("/home/u/a.txt")
                                << QStringLiteral("a.txt") << QStringLiteral("/home/u")
                                << QStringLiteral("/home/u/a.txt");
    QTest::newRow("file url") << QStringLiteral("file:///tmp/x%20y.c") << true << QStringLiteral("/tmp/x y.c")
                              << QStringLiteral("x y.c") << QStringLiteral("/tmp") << QStringLiteral("/tmp/x y.c");
    QTest::newRow("folder with slash") << QStringLiteral("/usr/share/") << true << QStringLiteral("/usr/share/")
                                       << QStringLiteral("share") << QStringLiteral("/usr")
                                       << QStringLiteral("/usr/share/");
    QTest::newRow("root") << QStringLiteral("/") << true << QStringLiteral("/") << QString() << QStringLiteral("/")
                          << QStringLiteral("/");
    QTest::newRow("file in root") << QStringLiteral("/a") << true << QStringLiteral("/a") << QStringLiteral("a")
                                  << QStringLiteral("/") << QStringLiteral("/a");
    QTest::newRow("remote") << QStringLiteral("http://user:secret@example.org/dir/page.html?q=1") << false << QString()
                            << QStringLiteral("page.html") << QStringLiteral("/dir")
                            << QStringLiteral("http://user@example.org/dir/page.html?q=1");
    QTest::newRow("home tilde") << QStringLiteral("~/notes.txt") << true
                                << QDir::homePath() + QStringLiteral("/notes.txt") << QStringLiteral("notes.txt")
                                << QDir::homePath() << QDir::homePath() + QStringLiteral("/notes.txt");
    QTest::newRow("unicode path") << QStringLiteral("/tmp/Grüße.txt") << true << QStringLiteral("/tmp/Grüße.txt")
                                  << QStringLiteral("Grüße.txt") << QStringLiteral("/tmp")
                                  << QStringLiteral("/tmp/Grüße.txt");
}

void VUrlTest::parts()
{
    QFETCH(QString, input);
    QFETCH(bool, local);
    QFETCH(QString, localFile);
    QFETCH(QString, fileName);
    QFETCH(QString, directory);
    QFETCH(QString, pathOrUrl);
    const VUrl url(input);
    QVERIFY(url.isValid());
    QCOMPARE(url.isLocalFile(), local);
    QCOMPARE(url.toLocalFile(), localFile);
    QCOMPARE(url.fileName(), fileName);
    QCOMPARE(url.directory(), directory);
    QCOMPARE(url.pathOrUrl(), pathOrUrl);
    QVERIFY2(!url.prettyUrl().contains(QLatin1String("secret")), qPrintable(url.prettyUrl()));
}

void VUrlTest::upUrl_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << QStringLiteral("file:///a/b/c.txt") << QStringLiteral("file:///a/b/");
    QTest::newRow("folder") << QStringLiteral("file:///a/b/") << QStringLiteral("file:///a/");
    QTest::newRow("top") << QStringLiteral("file:///a") << QStringLiteral("file:///");
    QTest::newRow("root stays") << QStringLiteral("file:///") << QStringLiteral("file:///");
    QTest::newRow("query dropped first") << QStringLiteral("http://h/a/b?x=1") << QStringLiteral("http://h/a/b");
    QTest::newRow("fragment dropped") << QStringLiteral("http://h/a/b#top") << QStringLiteral("http://h/a/");
}

void VUrlTest::upUrl()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(VUrl(input).upUrl().url(), expected);
}

void VUrlTest::adjustPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("add") << QStringLiteral("/a/b") << int(VUrl::AddTrailingSlash) << QStringLiteral("file:///a/b/");
    QTest::newRow("add kept") << QStringLiteral("/a/b/") << int(VUrl::AddTrailingSlash)
                              << QStringLiteral("file:///a/b/");
    QTest::newRow("remove") << QStringLiteral("/a/b//") << int(VUrl::RemoveTrailingSlash)
                            << QStringLiteral("file:///a/b");
    QTest::newRow("remove keeps root") << QStringLiteral("/") << int(VUrl::RemoveTrailingSlash)
                                       << QStringLiteral("file:///");
    QTest::newRow("leave") << QStringLiteral("/a/b/") << int(VUrl::LeaveTrailingSlash)
                           << QStringLiteral("file:///a/b/");
}

void VUrlTest::adjustPath()
{
    QFETCH(QString, input);
    QFETCH(int, option);
    QFETCH(QString, expected);
    VUrl url(input);
    url.adjustPath(VUrl::AdjustPathOption(option));
    QCOMPARE(url.url(), expected);
}

void VUrlTest::cleanPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dot dot") << QStringLiteral("/a/b/../c.txt") << QStringLiteral("/a/c.txt");
    QTest::newRow("double slash") << QStringLiteral("/a//b/./c") << QStringLiteral("/a/b/c");
    QTest::newRow("trailing slash kept") << QStringLiteral("/a/b/../") << QStringLiteral("/a/");
}

void VUrlTest::cleanPath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    VUrl url(input);
    url.cleanPath();
    QCOMPARE(url.toLocalFile(), expected);
}

void VUrlTest::fileNameOptions()
{
    const VUrl folder(QStringLiteral("/a/b/"));
    QCOMPARE(folder.fileName(VUrl::ObeyTrailingSlash), QString());
    QCOMPARE(folder.directory(VUrl::ObeyTrailingSlash), QStringLiteral("/a/b"));
    QCOMPARE(VUrl(QStringLiteral("/a/b/c")).directory(VUrl::AppendTrailingSlash), QStringLiteral("/a/b/"));
    VUrl url(QStringLiteral("/a/b/c.txt"));
    url.setFileName(QStringLiteral("d.txt"));
    QCOMPARE(url.toLocalFile(), QStringLiteral("/a/b/d.txt"));
    url.addPath(QStringLiteral("/more"));
    QCOMPARE(url.toLocalFile(), QStringLiteral("/a/b/d.txt/more"));
    QVERIFY(VUrl(QStringLiteral("/a/")).isParentOf(VUrl(QStringLiteral("/a/b"))));
    QVERIFY(VUrl(QStringLiteral("/a/b")).equals(VUrl(QStringLiteral("/a/b/")), VUrl::CompareWithoutTrailingSlash));
    QVERIFY(!VUrl(QStringLiteral("/a/b")).equals(VUrl(QStringLiteral("/a/b/"))));
}

void VUrlTest::emptyAndInvalid()
{
    const VUrl empty;
    QVERIFY(empty.isEmpty());
    QVERIFY(!empty.isLocalFile());
    QCOMPARE(empty.fileName(), QString());
    QCOMPARE(empty.directory(), QString());
    QCOMPARE(empty.pathOrUrl(), QString());
    QVERIFY2(empty.upUrl().isEmpty(), qPrintable(empty.upUrl().toString()));
    QVERIFY(VUrl(QString()).isEmpty());
    QVERIFY(VUrl::isRelativeUrl(QStringLiteral("a/b")));
    QVERIFY(!VUrl::isRelativeUrl(QStringLiteral("http://x/")));
}

void VUrlTest::listFromMimeData()
{
    VUrl::List list;
    list << VUrl(QStringLiteral("/a b.txt")) << VUrl(QStringLiteral("http://h/x"));
    QMimeData data;
    list.populateMimeData(&data);
    QVERIFY(VUrl::List::canDecode(&data));
    const VUrl::List back = VUrl::List::fromMimeData(&data);
    QCOMPARE(back.toStringList(), list.toStringList());
    QMimeData none;
    QVERIFY(!VUrl::List::canDecode(&none));
    QCOMPARE(VUrl::List::fromMimeData(&none).toStringList(), QStringList());
}

QTEST_GUILESS_MAIN(VUrlTest)
#include "vurltest.moc"
