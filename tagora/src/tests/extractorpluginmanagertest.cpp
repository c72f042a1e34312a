// The extractor plug-in manager over test plug-ins whose service
// descriptions each test writes into a plug-in folder of its own.

#include "extractorplugin.h"
#include "extractorpluginmanager.h"
#include "messagecapture.h"
#include "vexatest.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tagora;

// Each test builds its own Offers first and a manager after it, because a manager queries the
// trader only in its constructor.
class ExtractorPluginManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetch_data();
    void fetch();
    void laterInstall();
    void destroyedOnce();
    void missingLibrary();
};

namespace
{
// A plug-in folder with one service description per keyword, named so that
// the trader offers them in the order given.
class Offers
{
public:
    // Writes the first descriptions and then points VEXA_PLUGIN_PATH at the folder, so a manager
    // created after this finds them.
    explicit Offers(const QStringList &keywords)
    {
        add(keywords);
        qputenv("VEXA_PLUGIN_PATH", QFile::encodeName(m_dir.path()));
    }
    // Runs before m_dir is destroyed, so the variable is gone by the time the folder is removed.
    ~Offers() { qunsetenv("VEXA_PLUGIN_PATH"); }

    // Can be called again while the object lives, to install more plug-ins or to name a library
    // other than the usual one.
    void add(const QStringList &keywords, const QString &library = QStringLiteral("tagoratestextractors"))
    {
        for (const QString &keyword : keywords) {
            // The number is padded to two digits so that sorting by file name gives the order of
            // adding: audio1 and then audio2 become "00-audio1.desktop" and "01-audio2.desktop".
            // This holds for up to 100 files.
            const QString file = m_dir.filePath(
                QStringLiteral("%1-%2.desktop").arg(m_next++, 2, 10, QLatin1Char('0')).arg(keyword));
            const QByteArray entry = "[Desktop Entry]\nType=Service\nName=Test extractor " + keyword.toUtf8()
                                     + "\nX-VEXA-ServiceTypes=TagoraExtractor\nX-VEXA-Library=" + library.toUtf8()
                                     + "\nX-VEXA-PluginKeyword=" + keyword.toUtf8() + "\n";
            QVERIFY(VexaTest::writeFile(file, entry));
        }
    }

private:
    QTemporaryDir m_dir;
    // Counts on across calls of add(), so later descriptions sort behind the earlier ones.
    int m_next = 0;
};

// Identifies plug-ins by object name, which the tests expect to equal the keyword of the service
// description. Sorting makes results without a set order comparable.
QStringList names(const QList<ExtractorPlugin *> &plugins, bool sorted)
{
    QStringList result;
    for (ExtractorPlugin *p : plugins)
        result.append(p->objectName());
    if (sorted)
        result.sort();
    return result;
}

// Reads a counter kept as a dynamic property of the application object, such as
// "destroyed-manytypes"; one that was never set reads as 0. The counters last for the whole
// process, so a test must compare with a value taken beforehand.
int destructions(const char *name)
{
    return QCoreApplication::instance()->property((QByteArray("destroyed-") + name).constData()).toInt();
}
}

void ExtractorPluginManagerTest::fetch_data()
{
    QTest::addColumn<QStringList>("offers");
    QTest::addColumn<QString>("mimetype");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("ordered"); // prefix matches come in no set order

    const QString audio1 = QStringLiteral("audio1"), audio2 = QStringLiteral("audio2");
    const QString prefix = QStringLiteral("textprefix"), plain = QStringLiteral("textplain");
    const QString two = QStringLiteral("twoprefixes"), many = QStringLiteral("manytypes");
    // QMultiHash returns the values of one key with the latest insertion first, so the plug-in
    // offered second leads.
    QTest::newRow("two for one type, later first")
        << QStringList{audio1, audio2} << QStringLiteral("audio/mpeg") << QStringList{audio2, audio1} << true;
    // The same pair reversed shows that the order follows the offers and not the names.
    QTest::newRow("two for one type, other order")
        << QStringList{audio2, audio1} << QStringLiteral("audio/mpeg") << QStringList{audio1, audio2} << true;
    QTest::newRow("second type of one plug-in")
        << QStringList{audio1, audio2} << QStringLiteral("audio/ogg") << QStringList{audio2} << true;
    QTest::newRow("unknown type") << QStringList{audio1, audio2} << QStringLiteral("video/mp4") << QStringList()
                                  << true;
    QTest::newRow("prefix serves the type")
        << QStringList{prefix} << QStringLiteral("text/plain") << QStringList{prefix} << true;
    QTest::newRow("prefix serves itself")
        << QStringList{prefix} << QStringLiteral("text/") << QStringList{prefix} << true;
    // The key must be a prefix of the requested type, not the other way round: "text" does not
    // start with "text/".
    QTest::newRow("shorter than the prefix") << QStringList{prefix} << QStringLiteral("text") << QStringList() << true;
    // An exact match ends the lookup, so the plug-in registered under the prefix is not added to
    // the result.
    QTest::newRow("exact type wins over prefix")
        << QStringList{prefix, plain} << QStringLiteral("text/plain") << QStringList{plain} << true;
    QTest::newRow("prefix still serves others")
        << QStringList{prefix, plain} << QStringLiteral("text/html") << QStringList{prefix} << true;
    QTest::newRow("capital prefix does not serve")
        << QStringList{QStringLiteral("capital")} << QStringLiteral("text/plain") << QStringList() << true;
    QTest::newRow("capital prefix, capital type")
        << QStringList{QStringLiteral("capital")} << QStringLiteral("Text/plain")
        << QStringList{QStringLiteral("capital")} << true;
    // One plug-in is returned twice here, because each matching key contributes an entry and
    // duplicates are not removed.
    QTest::newRow("two matching prefixes")
        << QStringList{two} << QStringLiteral("text/x-foo") << QStringList{two, two} << false;
    QTest::newRow("one matching prefix") << QStringList{two} << QStringLiteral("text/plain") << QStringList{two}
                                         << false;
    QTest::newRow("prefixes of two plug-ins")
        << QStringList{two, prefix} << QStringLiteral("text/x-foo") << QStringList{prefix, two, two} << false;
    // A type repeated in mimetypes() is inserted twice, so even the exact lookup returns the
    // plug-in twice.
    QTest::newRow("type listed twice") << QStringList{many} << QStringLiteral("image/png") << QStringList{many, many}
                                       << true;
    // A plug-in without types has no key in the hash, so even an empty type does not find it.
    QTest::newRow("no types listed") << QStringList{QStringLiteral("notypes")} << QString() << QStringList() << true;
    QTest::newRow("no offers") << QStringList() << QStringLiteral("audio/mpeg") << QStringList() << true;
}

void ExtractorPluginManagerTest::fetch()
{
    QFETCH(QStringList, offers);
    QFETCH(QString, mimetype);
    QFETCH(QStringList, expected);
    QFETCH(bool, ordered);

    // Has to stand before the manager, whose constructor reads the offers, and has to outlive it
    // in this scope.
    Offers installed(offers);
    const ExtractorPluginManager manager(nullptr);
    const QList<ExtractorPlugin *> got = manager.fetchExtractors(mimetype);
    // For rows without a set order both lists are sorted, so only the names and how often each
    // occurs are compared.
    if (!ordered)
        expected.sort();
    QCOMPARE(names(got, !ordered), expected);
}

// A manager keeps the plug-ins it loaded at construction. The older one still answers "text/plain"
// through the prefix, while one made after the second description was written finds the exact
// type.
void ExtractorPluginManagerTest::laterInstall()
{
    Offers installed({QStringLiteral("textprefix")});
    const ExtractorPluginManager before(nullptr);
    installed.add({QStringLiteral("textplain")});
    QCOMPARE(names(before.fetchExtractors(QStringLiteral("text/plain")), false),
             QStringList{QStringLiteral("textprefix")});
    const ExtractorPluginManager after(nullptr);
    QCOMPARE(names(after.fetchExtractors(QStringLiteral("text/plain")), false),
             QStringList{QStringLiteral("textplain")});
}

// Covers the three ways a plug-in can stand in the hash: under a repeated type, under no type and
// under several prefixes. Each must be deleted exactly once.
void ExtractorPluginManagerTest::destroyedOnce()
{
    Offers installed({QStringLiteral("manytypes"), QStringLiteral("notypes"), QStringLiteral("twoprefixes")});
    // Earlier tests in this process may have destroyed the same plug-ins already, so the checks
    // below are relative to these counts.
    const int many = destructions("manytypes"), none = destructions("notypes"), two = destructions("twoprefixes");
    {
        ExtractorPluginManager manager(nullptr);
        QCOMPARE(manager.fetchExtractors(QStringLiteral("image/png")).size(), 2);
        // Fetching hands out pointers the manager still owns, so nothing may have been destroyed
        // yet.
        QCOMPARE(destructions("manytypes"), many);
    }
    QCOMPARE(destructions("manytypes"), many + 1);
    QCOMPARE(destructions("notypes"), none + 1);
    QCOMPARE(destructions("twoprefixes"), two + 1);

    // A parent that goes away takes the manager and its plug-ins with it.
    std::unique_ptr<QObject> parent(new QObject);
    // Not deleted by hand: the parent owns the manager, and resetting the parent must raise the
    // count to two above the start.
    new ExtractorPluginManager(parent.get());
    parent.reset();
    QCOMPARE(destructions("manytypes"), many + 2);
}

// Two offers fail between two good ones: a library that does not exist and a keyword that provides
// no extractor. audio2 is offered after both and must still be loaded.
void ExtractorPluginManagerTest::missingLibrary()
{
    Offers installed({QStringLiteral("audio1")});
    installed.add({QStringLiteral("missing")}, QStringLiteral("tagoranosuchlibrary"));
    installed.add({QStringLiteral("notanextractor"), QStringLiteral("audio2")});

    // Must be in place before the manager is made, since the errors are logged in its constructor.
    VexaTest::MessageCapture capture;
    const ExtractorPluginManager manager(nullptr);
    QCOMPARE(names(manager.fetchExtractors(QStringLiteral("audio/mpeg")), false),
             (QStringList{QStringLiteral("audio2"), QStringLiteral("audio1")}));

    const QStringList errors = capture.texts(QtCriticalMsg, QStringLiteral("vexa.area.0"));
    // Two failed offers with two messages each: the library name, then the error text.
    QCOMPARE(errors.size(), 4);
    // The two blanks come from the one that ends the literal and the one QDebug puts between
    // items; QDebug also adds the quotes around a QString.
    QCOMPARE(errors.at(0), QStringLiteral("Could not create Extractor:  \"tagoranosuchlibrary\""));
    // The wording of this error is left open; it only has to be quoted and hold more than the two
    // quote marks.
    QVERIFY2(errors.at(1).startsWith(QLatin1Char('"')) && errors.at(1).endsWith(QLatin1Char('"'))
                 && errors.at(1).size() > 2,
             qPrintable(errors.at(1)));
    // This library is the one the working plug-ins come from, so here the failure lies with the
    // keyword.
    QCOMPARE(errors.at(2), QStringLiteral("Could not create Extractor:  \"tagoratestextractors\""));
    QCOMPARE(errors.at(3), QStringLiteral("\"The service 'Test extractor notanextractor' does not provide an interface "
                                          "'Tagora::ExtractorPlugin' with keyword 'notanextractor'\""));
}

// Creates the QCoreApplication that destructions() reads its counters from, without needing a
// display.
QTEST_GUILESS_MAIN(ExtractorPluginManagerTest)
#include "extractorpluginmanagertest.moc"
