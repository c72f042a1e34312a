// The semantic-desktop extractor base: the plain-text limit, the choice of
// files, contacts as resources and the date warning's debug area.

#include "extractorplugin.h"
#include "messagecapture.h"
#include "sco.h"

#include <QtTest>

using Semora2::ExtractorPlugin;
using Semora2::SimpleResource;
namespace SCO = Semora2::Vocabulary::SCO;

class SemoraExtractorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextSize_data();
    void plainTextSize();
    void shouldExtract_data();
    void shouldExtract();
    void criteria();
    void contacts_data();
    void contacts();
    void dates_data();
    void dates();
    void dateWarningArea();
};

namespace
{
class Base : public ExtractorPlugin
{
public:
    Base()
        : ExtractorPlugin(nullptr)
    {
    }
    QList<SimpleResource> extract(const QUrl &, const QUrl &, const QString &) override { return {}; }
};

class Listing : public Base
{
public:
    QStringList mimetypes() override { return {QStringLiteral("text/plain"), QStringLiteral("application/pdf")}; }
};
}

void SemoraExtractorTest::plainTextSize_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("100") << 100;
    QTest::newRow("0") << 0;
    QTest::newRow("negative, stored as given") << -5;
    QTest::newRow("largest int") << std::numeric_limits<int>::max();
}

void SemoraExtractorTest::plainTextSize()
{
    QFETCH(int, value);
    QCOMPARE(ExtractorPlugin::maxPlainTextSize(), 2490999);
    ExtractorPlugin::setMaxPlainTextSize(value);
    QCOMPARE(ExtractorPlugin::maxPlainTextSize(), value);
    ExtractorPlugin::resetMaxPlainTextSize();
    QCOMPARE(ExtractorPlugin::maxPlainTextSize(), 2490999);
}

void SemoraExtractorTest::shouldExtract_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<QString>("mimetype");
    QTest::addColumn<bool>("expected");

    QTest::newRow("base, text/plain") << false << QStringLiteral("text/plain") << false;
    QTest::newRow("base, empty") << false << QString() << false;
    QTest::newRow("listed type") << true << QStringLiteral("text/plain") << true;
    QTest::newRow("second listed type") << true << QStringLiteral("application/pdf") << true;
    QTest::newRow("other letter case") << true << QStringLiteral("Text/Plain") << false;
    QTest::newRow("prefix of a listed type") << true << QStringLiteral("text/") << false;
    QTest::newRow("longer than a listed type") << true << QStringLiteral("text/plain2") << false;
}

void SemoraExtractorTest::shouldExtract()
{
    QFETCH(bool, listing);
    QFETCH(QString, mimetype);
    QFETCH(bool, expected);

    Base base;
    Listing list;
    ExtractorPlugin &plugin = listing ? static_cast<ExtractorPlugin &>(list) : base;
    QCOMPARE(plugin.shouldExtract(QUrl(QStringLiteral("file:///tmp/x")), mimetype), expected);
    QCOMPARE(plugin.shouldExtract(QUrl(), mimetype), expected);
}

void SemoraExtractorTest::criteria()
{
    Base base;
    QCOMPARE(base.criteria(), 1);
    QCOMPARE(base.mimetypes(), QStringList());
    QCOMPARE(QString::fromLatin1(ExtractorPlugin::staticMetaObject.className()),
             QStringLiteral("Semora2::ExtractorPlugin"));
}

void SemoraExtractorTest::contacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("feat.") << QStringLiteral("a feat. b") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comma with blanks") << QStringLiteral(" Ann ,Bob ")
                                       << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")};
    QTest::newRow("empty name kept") << QStringLiteral("a, , b")
                                     << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("one name") << QStringLiteral("{Solo}") << QStringList{QStringLiteral("Solo")};
    QTest::newRow("empty") << QString() << QStringList();
}

void SemoraExtractorTest::contacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    const QList<SimpleResource> contacts = ExtractorPlugin::contactsFromString(text);
    QCOMPARE(contacts.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const SimpleResource &c = contacts.at(i);
        QVERIFY2(c.uri().isEmpty(), "a new, unsaved resource");
        QCOMPARE(c.types(), QList<QUrl>{SCO::Contact()});
        QCOMPARE(c.property(SCO::fullname()), QVariantList{names.at(i)});
        QCOMPARE(c.propertyNames(), QList<QUrl>{SCO::fullname()});
    }
}

void SemoraExtractorTest::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<int>("spec");

    QTest::newRow("day") << QStringLiteral("2010-03-04") << QDateTime(QDate(2010, 3, 4), QTime(0, 0)) << int(Qt::UTC);
    QTest::newRow("dotted day") << QStringLiteral("04.03.2010") << QDateTime(QDate(2010, 3, 4), QTime(0, 0))
                                << int(Qt::UTC);
    QTest::newRow("year") << QStringLiteral("2010") << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << int(Qt::UTC);
    QTest::newRow("photo form") << QStringLiteral("2010:03:04 10:11:12")
                                << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << int(Qt::LocalTime);
    QTest::newRow("ISO with zone") << QStringLiteral("2010-03-04T10:11:12Z")
                                   << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << int(Qt::UTC);
}

void SemoraExtractorTest::dates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QFETCH(int, spec);
    const QDateTime got = ExtractorPlugin::dateTimeFromString(text);
    QCOMPARE(got.date(), expected.date());
    QCOMPARE(got.time(), expected.time());
    QCOMPARE(int(got.timeSpec()), spec);
}

void SemoraExtractorTest::dateWarningArea()
{
    VexaTest::MessageCapture capture;
    QVERIFY(!ExtractorPlugin::dateTimeFromString(QStringLiteral("not a date")).isValid());
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.300106")),
             QStringList{QStringLiteral("Could not determine correct datetime format from: \"not a date\"")});
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.0")), QStringList());
}

QTEST_GUILESS_MAIN(SemoraExtractorTest)
#include "semoraextractortest.moc"
