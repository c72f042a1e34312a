#include "urlutils.h"

#include <QtTest>

class UrlUtilsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getUrl_data();
    void getUrl();
    void longSelection_data();
    void longSelection();
};

void UrlUtilsTest::getUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::newRow("www after a word") << "visit www.example.org" << "http://www.example.org";
    QTest::newRow("www2") << "visit www2.example.org" << "http://www2.example.org";
    QTest::newRow("www123") << "see www123.example.org/a" << "http://www123.example.org/a";
    QTest::newRow("http kept") << "see http://example.org/x?y=1" << "http://example.org/x?y=1";
    QTest::newRow("https with www") << "at https://www.example.org" << "https://www.example.org";
    QTest::newRow("ftp") << "ftp://files.example.org/a.txt" << "ftp://files.example.org/a.txt";
    QTest::newRow("the first of two") << "www.a.org or www.b.org" << "http://www.a.org";
    QTest::newRow("over two lines") << "visit www.exam\nple.org now" << "http://www.example.org";
    QTest::newRow("glued to a letter") << "visitwww.example.org" << "";
    QTest::newRow("glued to a parenthesis") << "(www.example.org)" << "";
    QTest::newRow("glued to a quote") << "'http://example.org'" << "";
    QTest::newRow("glued to a digit") << "1ftp://example.org" << "";
    QTest::newRow("glued anywhere in the text") << "www.a.org and xwww.b.org" << "";
    QTest::newRow("no address") << "just words" << "";
    QTest::newRow("www without a dot") << "wwwexample" << "";
    QTest::newRow("upper case is no address") << "WWW.EXAMPLE.ORG" << "";
    QTest::newRow("invalid URL") << "see http://[::1/x" << "";
    QTest::newRow("empty") << "" << "";
}

void UrlUtilsTest::getUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(UrlUtils::getUrl(text), url);
}

void UrlUtilsTest::longSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    const QString word(1 << 20, QLatin1Char('a'));
    QTest::newRow("1 MB of one word") << word << "";
    QTest::newRow("1 MB of one word, then an address")
        << word + QStringLiteral(" www.example.org") << "http://www.example.org";
    QTest::newRow("1 MB glued to an address") << word + QStringLiteral("www.example.org") << "";
    const QString addresses = QStringLiteral("www.").repeated(1 << 18);
    QTest::newRow("1 MB of addresses") << addresses << QStringLiteral("http://") + addresses;
    QTest::newRow("1 MB after an address")
        << QStringLiteral("http://x.org/") + word << QStringLiteral("http://x.org/") + word;
}

void UrlUtilsTest::longSelection()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(UrlUtils::getUrl(text), url);
}

QTEST_GUILESS_MAIN(UrlUtilsTest)

#include "urlutilstest.moc"
