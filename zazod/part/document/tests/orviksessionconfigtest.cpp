// What a document writes into a host's session group and how it comes back:
// the keys and skip flags, temporary files left out, the encoding before the
// open, file type and highlighting only when given, bookmarks.

#include "documentfixture.h"
#include "orvikconfig.h"

#include "vexatest.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vstandarddirs.h>
#include <vurl.h>

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{
// With all four flags set, only the bookmarks and the indentation mode are still written and read,
// which lets bookmarks() test them alone.
const unsigned long skipAll = Penna::ParameterizedSessionConfigInterface::SkipUrl
                              | Penna::ParameterizedSessionConfigInterface::SkipMode
                              | Penna::ParameterizedSessionConfigInterface::SkipHighlighting
                              | Penna::ParameterizedSessionConfigInterface::SkipEncoding;
}

class ZazodSessionConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void writtenKeys_data();
    void writtenKeys();
    void temporaryFileWritesNothing();
    void noUrlRoundTrip();
    void unusableUrl_data();
    void unusableUrl();
    void encodingBeforeOpen();
    void fileTypeAndHighlighting_data();
    void fileTypeAndHighlighting();
    void bookmarks();

private:
    // A file under the home folder (outside the temporary-files folder).
    QString homeFile(const QString &name, const QByteArray &bytes);
    // Returns the named group of the shared session file with earlier entries removed.
    VConfigGroup freshGroup(const QString &name);

    // One session file for the whole run, opened in initTestCase(). The tests share it, so they
    // get their groups through freshGroup().
    std::unique_ptr<VConfig> m_session;
    ZazodDocument *m_doc = nullptr;
};

void ZazodSessionConfigTest::initTestCase()
{
    // Two file types of our own beside the built-in "Normal".
    VConfig modes(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    modes.group(QStringLiteral("Session A")).writeEntry(QStringLiteral("Section"), QStringLiteral("Tests"));
    modes.group(QStringLiteral("Session B")).writeEntry(QStringLiteral("Section"), QStringLiteral("Tests"));
    // The types must be on disk before init() creates the first document;
    // fileTypeAndHighlighting() depends on finding them by their group names.
    QVERIFY(modes.sync());
    m_session.reset(new VConfig(QDir::home().filePath(QStringLiteral("sessionrc")), VConfig::SimpleConfig));
}

void ZazodSessionConfigTest::init()
{
    m_doc = new ZazodDocument();
}

void ZazodSessionConfigTest::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
}

// Returns an empty path when the file cannot be written, so the caller has to check the path or
// notice that the document was not opened.
QString ZazodSessionConfigTest::homeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::home().filePath(QStringLiteral("files/") + name);
    if (!VexaTest::writeFile(path, bytes))
        return QString();
    return path;
}

VConfigGroup ZazodSessionConfigTest::freshGroup(const QString &name)
{
    // Rows of one test use the same group name. Without the deletion, keys left by an earlier row
    // would appear in the key list or be read back as if given.
    m_session->deleteGroup(name);
    return m_session->group(name);
}

void ZazodSessionConfigTest::writtenKeys_data()
{
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QStringList>("keys");
    // In alphabetical order, because writtenKeys() sorts the keys it finds before comparing. The
    // rows below leave out the key that belongs to their flag.
    const QStringList all = {"Bookmarks", "Encoding", "Highlighting", "Indentation Mode", "Mode", "URL"};
    QTest::newRow("everything") << 0u << all;
    QTest::newRow("skip URL") << 1u << QStringList{"Bookmarks", "Encoding", "Highlighting", "Indentation Mode", "Mode"};
    QTest::newRow("skip mode") << 2u << QStringList{"Bookmarks", "Encoding", "Highlighting", "Indentation Mode", "URL"};
    QTest::newRow("skip highlighting") << 4u << QStringList{"Bookmarks", "Encoding", "Indentation Mode", "Mode", "URL"};
    QTest::newRow("skip encoding") << 8u << QStringList{"Bookmarks", "Highlighting", "Indentation Mode", "Mode", "URL"};
    // The cast is needed since a QTest column accepts only its exact type, and the constant is an
    // unsigned long.
    QTest::newRow("skip all four") << uint(skipAll) << QStringList{"Bookmarks", "Indentation Mode"};
}

void ZazodSessionConfigTest::writtenKeys()
{
    QFETCH(uint, flags);
    QFETCH(QStringList, keys);
    const QString path = homeFile(QStringLiteral("keys.txt"), "one\ntwo\nthree\n");
    QVERIFY2(!path.isEmpty(), "keys.txt could not be written");
    QVERIFY(m_doc->openUrl(VUrl::fromPath(path)));
    m_doc->setMark(1, 3);
    m_doc->setMark(2, 2);

    VConfigGroup group = freshGroup(QStringLiteral("keys"));
    m_doc->writeParameterizedSessionConfig(group, flags);

    QStringList written = group.keyList();
    written.sort();
    QCOMPARE(written, keys);
    // Only marks holding the bookmark type, mask 3 included.
    QCOMPARE(group.readEntry("Bookmarks", QList<int>{-1}), QList<int>{1});
    if (keys.contains(QStringLiteral("URL")))
        QCOMPARE(VUrl(group.readEntry("URL", QString())).toLocalFile(), path);
    QCOMPARE(group.readEntry("Indentation Mode", QString()), m_doc->config()->indentationMode());
}

void ZazodSessionConfigTest::temporaryFileWritesNothing()
{
    // Asks the library for the folder instead of assuming a path, so the file really lies where
    // temporary files are kept on this system.
    const QString dir = VGlobal::dirs()->saveLocation("tmp");
    QVERIFY2(!dir.isEmpty(), "no location for temporary files");
    const QString path = QDir(dir).filePath(QStringLiteral("scratch.txt"));
    QVERIFY(VexaTest::writeFile(path, "temporary\n"));
    QVERIFY(m_doc->openUrl(VUrl::fromPath(path)));
    // Gives the document a bookmark that would otherwise be saved, so an empty key list shows that
    // the whole document was left out and not merely its URL.
    m_doc->setMark(0, 1);

    VConfigGroup group = freshGroup(QStringLiteral("temporary"));
    m_doc->writeSessionConfig(group);
    QCOMPARE(group.keyList(), QStringList());
}

void ZazodSessionConfigTest::noUrlRoundTrip()
{
    VConfigGroup group = freshGroup(QStringLiteral("no url"));
    m_doc->writeSessionConfig(group);
    QVERIFY(group.hasKey(QStringLiteral("URL")));
    // The default "?" tells a missing key from an empty value: the URL entry is written even when
    // the document has no URL.
    QCOMPARE(group.readEntry("URL", QStringLiteral("?")), QString());

    ZazodDocument other;
    QSignalSpy completed(&other, &Plexa::ReadOnlyPart::completed);
    other.readSessionConfig(group);
    // A host may wait for this signal for each restored document, so it has to come once even
    // though there is nothing to open.
    QCOMPARE(completed.count(), 1);
    QVERIFY2(other.url().isEmpty(), qPrintable(other.url().toString()));
}

void ZazodSessionConfigTest::unusableUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<uint>("flags");
    QTest::newRow("empty") << "" << 0u;
    // The bracket around the IPv6 host is not closed, so this cannot be parsed as a URL.
    QTest::newRow("invalid") << "http://[::1" << 0u;
    // The URL itself is well formed, but flag 1 skips it. The document must stay without a URL
    // rather than try to open the file.
    QTest::newRow("skipped") << "file:///nonexistent/never.txt" << 1u;
}

void ZazodSessionConfigTest::unusableUrl()
{
    QFETCH(QString, url);
    QFETCH(uint, flags);
    VConfigGroup group = freshGroup(QStringLiteral("unusable"));
    group.writeEntry("URL", url);
    // The spy is connected before the read because the signal may be sent during the call itself.
    QSignalSpy completed(m_doc, &Plexa::ReadOnlyPart::completed);
    m_doc->readParameterizedSessionConfig(group, flags);
    QCOMPARE(completed.count(), 1);
    QVERIFY2(m_doc->url().isEmpty(), qPrintable(m_doc->url().toString()));
}

void ZazodSessionConfigTest::encodingBeforeOpen()
{
    // The bytes FC and DF are "ü" and "ß" in ISO-8859-1 but do not form valid UTF-8. The line can
    // only come out right if the encoding was set before the file was loaded.
    const QString path = homeFile(QStringLiteral("latin1.txt"), "gr\xfc\xdf\n");
    VConfigGroup group = freshGroup(QStringLiteral("encoding"));
    group.writeEntry("URL", VUrl::fromPath(path).url());
    group.writeEntry("Encoding", QStringLiteral("ISO-8859-1"));

    m_doc->readSessionConfig(group);

    QCOMPARE(m_doc->url().toLocalFile(), path);
    QCOMPARE(m_doc->line(0), QString::fromUtf8("grüß"));
}

void ZazodSessionConfigTest::fileTypeAndHighlighting_data()
{
    QTest::addColumn<QString>("mode"); // empty: the key is missing
    QTest::addColumn<QString>("highlighting"); // likewise
    QTest::addColumn<QString>("expectedMode");
    QTest::addColumn<QString>("expectedHighlighting");
    QTest::newRow("both given") << "Session B" << "None" << "Session B" << "None";
    // "Session A" is what the test sets before reading, so this row shows that missing keys leave
    // the current type alone instead of resetting it.
    QTest::newRow("neither given") << "" << "" << "Session A" << "None";
    // Names that are not known must act like missing keys: the earlier file type and highlighting
    // remain.
    QTest::newRow("unknown names") << "No Such Type" << "No Such Highlighting" << "Session A" << "None";
}

void ZazodSessionConfigTest::fileTypeAndHighlighting()
{
    QFETCH(QString, mode);
    QFETCH(QString, highlighting);
    QFETCH(QString, expectedMode);
    QFETCH(QString, expectedHighlighting);
    // Starts from a type other than the one a row asks for, so that both a change and the lack of
    // one can be seen.
    QVERIFY(m_doc->updateFileType(QStringLiteral("Session A"), false));
    QCOMPARE(m_doc->mode(), QStringLiteral("Session A"));

    VConfigGroup group = freshGroup(QStringLiteral("types"));
    if (!mode.isEmpty())
        group.writeEntry("Mode", mode);
    if (!highlighting.isEmpty())
        group.writeEntry("Highlighting", highlighting);
    m_doc->readParameterizedSessionConfig(group, Penna::ParameterizedSessionConfigInterface::SkipUrl);

    QCOMPARE(m_doc->mode(), expectedMode);
    QCOMPARE(m_doc->highlightingMode(), expectedHighlighting);
    // Neither the type set above with false nor one restored from the session may count as the
    // user's own choice.
    QVERIFY(!m_doc->fileTypeSetByUser());
}

void ZazodSessionConfigTest::bookmarks()
{
    const QString path = homeFile(QStringLiteral("marks.txt"), "a\nb\nc\n");
    QVERIFY(m_doc->openUrl(VUrl::fromPath(path)));
    m_doc->setMark(1, 3);
    VConfigGroup written = freshGroup(QStringLiteral("marks"));
    m_doc->writeParameterizedSessionConfig(written, skipAll);

    ZazodDocument other;
    QVERIFY(other.openUrl(VUrl::fromPath(path)));
    VConfigGroup group = freshGroup(QStringLiteral("marks read"));
    group.writeEntry("Bookmarks", QList<int>{0, 9} + written.readEntry("Bookmarks", QList<int>()));
    group.writeEntry("Indentation Mode", QStringLiteral("none"));
    other.readParameterizedSessionConfig(group, skipAll);

    // The mark was set with mask 3 in the first document but returns as 1: the session stores line
    // numbers only, so just the bookmark bit is restored.
    QCOMPARE(other.mark(1), 1u);
    QCOMPARE(other.mark(0), 1u);
    QCOMPARE(other.marks().size(), 2);
    // The indentation mode has no skip flag of its own and is taken over even with all four flags
    // set.
    QCOMPARE(other.config()->indentationMode(), QStringLiteral("none"));
}

QTEST_MAIN(ZazodSessionConfigTest)

#include "orviksessionconfigtest.moc"
