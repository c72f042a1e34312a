/*
 * Builds the small value and holder classes directly, with no document open, and reads them back
 * through their getters. A slot whose name ends in _data fills a table, and Qt Test then runs the
 * slot without that suffix once per row, which picks up its values with QFETCH. The source link
 * tests feed textedit links to one parser and compare its three outputs, in one case with the
 * answer of a Python child process. One test changes the logging rules, the TMPDIR variable and
 * folder permissions, which outlast a function, so the order of its steps matters.
 */
#include "embeddedfile.h"
#include "fontinfo.h"
#include "messagecapture.h"
#include "movie.h"
#include "sound.h"
#include "sourcereference.h"
#include "sourcereference_p.h"
#include "vexatest.h"
#include "visiblepagerect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class DocumentObjectsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void fontInfo();
    void fontTypes();
    void movieFromUrl();
    void movieFromData();
    void movieWithoutTemporaryFolder();
    void sounds();
    void sourceLinks_data();
    void sourceLinks();
    void sourceLinkDecodingAsPython_data();
    void sourceLinkDecodingAsPython();
    void otherSchemes_data();
    void otherSchemes();
    void toolTip();
    void smallObjects();
};

// Qt Test calls this after each test function, also when a check in it has failed. A failing check
// returns from its function at once, so a reset at the end of movieWithoutTemporaryFolder() could
// be missed and its debug rule would stay on for later tests.
void DocumentObjectsTest::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
}

void DocumentObjectsTest::fontInfo()
{
    FontInfo font;
    QCOMPARE(font.type(), FontInfo::Unknown);
    QCOMPARE(font.embedType(), FontInfo::NotEmbedded);
    QVERIFY(!font.canBeExtracted());
    // The native ID is a QVariant, so "not set" is an invalid value and differs from a set ID of
    // 0.
    QVERIFY(!font.nativeId().isValid());

    font.setName(QStringLiteral("Serif"));
    font.setType(FontInfo::TrueType);
    font.setEmbedType(FontInfo::EmbeddedSubset);
    font.setFile(QStringLiteral("/fonts/serif.ttf"));
    font.setCanBeExtracted(true);
    font.setNativeId(7);

    // A copy shares until one side changes.
    FontInfo copy = font;
    // Equality goes by content here; right after the copy the two are equal, and the changed name
    // alone then makes them differ while the original keeps "Serif".
    QVERIFY(copy == font);
    copy.setName(QStringLiteral("Sans"));
    QCOMPARE(font.name(), QStringLiteral("Serif"));
    QVERIFY(copy != font);

    FontInfo other = font;
    // The native ID takes part in the comparison: 8 against 7 makes the fonts differ, and setting
    // 7 again makes them equal although both objects were written to separately.
    other.setNativeId(8);
    QVERIFY(other != font);
    other.setNativeId(7);
    QVERIFY(other == font);

    // The trip through QVariant needs the type to be known to Qt's meta-type system and must bring
    // back an equal value.
    QVERIFY(QVariant::fromValue(font).value<FontInfo>() == font);
}

void DocumentObjectsTest::fontTypes()
{
    // The stored values, in the order the properties view names them.
    const QList<FontInfo::FontType> types{
        FontInfo::Unknown,   FontInfo::Type1,       FontInfo::Type1C,        FontInfo::Type1COT,
        FontInfo::Type3,     FontInfo::TrueType,    FontInfo::TrueTypeOT,    FontInfo::CIDType0,
        FontInfo::CIDType0C, FontInfo::CIDType0COT, FontInfo::CIDTrueType,   FontInfo::CIDTrueTypeOT,
        FontInfo::TeXPK,     FontInfo::TeXVirtual,  FontInfo::TeXFontMetric, FontInfo::TeXFreeTypeHandled};
    // The list index is the expected number: Type3 stands at index 4 and TeXFreeTypeHandled at 15.
    // A new enumerator put in the middle shifts those after it and fails here, so additions belong
    // at the end.
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(int(types.at(i)), i);
    QCOMPARE(int(FontInfo::FullyEmbedded), 2);
}

void DocumentObjectsTest::movieFromUrl()
{
    Movie movie(QStringLiteral("file:///videos/a.ogv"));
    QCOMPARE(movie.url(), QStringLiteral("file:///videos/a.ogv"));
    // A default QSize is -1 by -1, which is invalid. An unknown size is thereby told apart from an
    // empty one of 0 by 0.
    QCOMPARE(movie.size(), QSize());
    QCOMPARE(movie.rotation(), Rotation0);
    QCOMPARE(movie.playMode(), Movie::PlayLimited);
    QVERIFY(!movie.showControls());
    QVERIFY(!movie.autoPlay());
    QVERIFY(!movie.showPosterImage());
    QVERIFY(movie.posterImage().isNull());

    // Each setter gets a value other than the default checked above, so a setter without effect is
    // noticed.
    movie.setSize(QSize(320, 240));
    movie.setRotation(Rotation270);
    movie.setPlayMode(Movie::PlayRepeat);
    movie.setShowControls(true);
    movie.setAutoPlay(true);
    movie.setShowPosterImage(true);
    QImage poster(4, 4, QImage::Format_RGB32);
    poster.fill(Qt::red);
    movie.setPosterImage(poster);
    QCOMPARE(movie.size(), QSize(320, 240));
    QCOMPARE(movie.rotation(), Rotation270);
    QCOMPARE(movie.playMode(), Movie::PlayRepeat);
    QVERIFY(movie.showControls());
    QVERIFY(movie.autoPlay());
    QVERIFY(movie.showPosterImage());
    QCOMPARE(movie.posterImage(), poster);
}

void DocumentObjectsTest::movieFromData()
{
    // The length is passed because the bytes are not a C string. Ten bytes are written out and the
    // literal's closing zero is the eleventh, so the file must match to the byte, zero included.
    const QByteArray data("\x1a\x45\xdf\xa3 video", 11);
    QString path;
    {
        // The inner scope ends the movie's life before the last check. The path is copied out
        // first, since it is needed after the movie is gone.
        Movie movie(QStringLiteral("embedded.mkv"), data);
        path = movie.url();
        const QFileInfo info(path);
        // The path of the temporary folder goes through QFileInfo so that both sides are absolute
        // paths in the same form before they are compared.
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY2(info.fileName().startsWith(QLatin1String("prs")), qPrintable(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), data);
    }
    QVERIFY2(!QFile::exists(path), "the temporary file goes with the movie");
}

// Makes the temporary folder read-only, so that the movie cannot write its data, and expects an
// empty URL and one debug line in place of a file.
void DocumentObjectsTest::movieWithoutTemporaryFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString locked = dir.path() + QStringLiteral("/locked");
    // Read and execute without write lets the folder be entered but no file be created in it.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A process with special rights can ignore permission bits. Unless that can be switched off,
    // the write would succeed and the test would prove nothing.
    if (!VexaTest::suspendPermissionOverrides())
        QSKIP("permission bits cannot be made to apply");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from TMPDIR on Unix, so this must be set before the movie is
    // built.
    qputenv("TMPDIR", QFile::encodeName(locked));

    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    // The start value is not empty, so an empty URL at the end must have come from the movie.
    QString url = QStringLiteral("unset");
    QStringList lines;
    {
        // The capture is made before the movie, since the message is written during construction,
        // and its lines are copied out before it goes out of scope.
        VexaTest::MessageCapture capture;
        Movie movie(QStringLiteral("embedded.mkv"), QByteArray("data"));
        url = movie.url();
        lines = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    }
    // The environment and permissions are handled before the checks below, because a failing check
    // leaves the function at once.
    qputenv("TMPDIR", oldTmp);
    VexaTest::restorePermissionOverrides();
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY2(url.isEmpty(), qPrintable(url));
    QCOMPARE(lines, QStringList{"Failed to create temporary file for video data."});
}

void DocumentObjectsTest::sounds()
{
    // The constructor argument decides the kind: a QString makes an external sound with no data, a
    // QByteArray an embedded one with no URL.
    const Sound external(QStringLiteral("beep.wav"));
    QCOMPARE(external.soundType(), Sound::External);
    QCOMPARE(external.url(), QStringLiteral("beep.wav"));
    QVERIFY(external.data().isEmpty());
    QCOMPARE(external.samplingRate(), 44100.0);
    QCOMPARE(external.channels(), 1);
    QCOMPARE(external.bitsPerSample(), 8);
    QCOMPARE(external.soundEncoding(), Sound::Raw);

    Sound embedded(QByteArray("\x01\x02\x03", 3));
    QCOMPARE(embedded.soundType(), Sound::Embedded);
    QVERIFY(embedded.url().isEmpty());
    QCOMPARE(embedded.data(), QByteArray("\x01\x02\x03", 3));
    embedded.setSamplingRate(8000.0);
    embedded.setChannels(2);
    embedded.setBitsPerSample(16);
    embedded.setSoundEncoding(Sound::Signed);
    QCOMPARE(embedded.samplingRate(), 8000.0);
    QCOMPARE(embedded.channels(), 2);
    QCOMPARE(embedded.bitsPerSample(), 16);
    QCOMPARE(embedded.soundEncoding(), Sound::Signed);
}

void DocumentObjectsTest::sourceLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // The last three fields are split off: 12 is the row, 3 is skipped and 7 is the column. The
    // %20 in the path becomes a space.
    QTest::newRow("three numbers") << "textedit:///home/u/a%20b.ly:12:3:7" << "/home/u/a b.ly" << 12 << 7;
    // With one field too few the path is not cut, yet the last number still counts as the column
    // and the row stays 0.
    QTest::newRow("two numbers: the file runs to the end") << "textedit:///a.ly:12:7" << "/a.ly:12:7" << 0 << 7;
    QTest::newRow("colons in the file") << "textedit:///a:b.ly:5:0:2" << "/a:b.ly" << 5 << 2;
    QTest::newRow("no numbers") << "textedit:///a.ly" << "/a.ly" << 0 << 0;
    QTest::newRow("nothing after the scheme") << "textedit://" << "" << 0 << 0;
    // Fields that are not numbers read as 0, but being three they are still cut from the path.
    QTest::newRow("fields that are no numbers") << "textedit:///a.ly:x:y:z" << "/a.ly" << 0 << 0;
    QTest::newRow("empty fields") << "textedit:///a.ly:::" << "/a.ly" << 0 << 0;
    QTest::newRow("negative numbers") << "textedit:///a.ly:-3:0:-1" << "/a.ly" << -3 << -1;
    // An escape needs two hex digits after the percent sign; %zz and %2. have not, so they are
    // kept as written.
    QTest::newRow("broken escapes stay") << "textedit:///a%zz%2.ly:1:2:3" << "/a%zz%2.ly" << 1 << 3;
    QTest::newRow("escape cut at the end") << "textedit:///a%4:1:2:3" << "/a%4" << 1 << 3;
    QTest::newRow("UTF-8") << "textedit:///m%C3%A4rz.ly:4:0:1" << QString::fromUtf8("/m\xc3\xa4rz.ly") << 4 << 1;
    // Fields are split before escapes are decoded. Decoding first would turn %3A into a colon and
    // leave four fields in place of three.
    QTest::newRow("encoded colon is no field") << "textedit:///a%3A1.ly:2:0:3" << "/a:1.ly" << 2 << 3;
}

void DocumentObjectsTest::sourceLinks()
{
    QFETCH(QString, url);
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);

    // No row expects these start values, so an output the parser leaves untouched fails the
    // comparison.
    QString gotFile = QStringLiteral("unset");
    int gotRow = -100;
    int gotColumn = -100;
    QVERIFY(extractLilyPondSourceReference(url, &gotFile, &gotRow, &gotColumn));
    QCOMPARE(gotFile, file);
    QCOMPARE(gotRow, row);
    QCOMPARE(gotColumn, column);
}

void DocumentObjectsTest::sourceLinkDecodingAsPython_data()
{
    // The table holds input alone; the expected text is worked out by Python during the test. The
    // rows are mostly byte sequences that are not valid UTF-8, where decoders may differ in how
    // many replacement characters they give.
    QTest::addColumn<QString>("encoded");

    QTest::newRow("umlaut") << "/m%C3%A4rz.ly";
    QTest::newRow("four-byte character") << "/%F0%9F%8E%B5.ly";
    QTest::newRow("lone continuation byte") << "/a%80b.ly";
    QTest::newRow("cut sequence before ASCII") << "/a%E2%82b.ly";
    QTest::newRow("overlong form") << "/%C0%AF.ly";
    QTest::newRow("surrogate half") << "/%ED%A0%80.ly";
    QTest::newRow("beyond Unicode") << "/%F4%90%80%80.ly";
    QTest::newRow("invalid bytes") << "/%FF%FE.ly";
    QTest::newRow("cut at the end") << "/a.ly%E2%82";
    QTest::newRow("broken escapes") << "/%zz%4%%41.ly";
    // The bytes C3 and A4 would form one character if they were adjacent. The literal character
    // between them must keep them apart.
    QTest::newRow("literal non-ASCII between escapes") << QString::fromUtf8("/%C3\xc3\xa4%A4.ly");
}

void DocumentObjectsTest::sourceLinkDecodingAsPython()
{
    QFETCH(QString, encoded);

    QString file;
    int row = 0;
    int column = 0;
    // No row contains a colon, so the whole decoded text comes back as the file.
    QVERIFY(extractLilyPondSourceReference(QStringLiteral("textedit://") + encoded, &file, &row, &column));

    QByteArray expected;
    // The text goes through standard input as UTF-8, which keeps it clear of the command line and
    // its encoding. Python's unquote() puts replacement characters for invalid bytes.
    const int status = VexaTest::runProgram(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, urllib.parse; "
                        "sys.stdout.buffer.write(urllib.parse.unquote(sys.stdin.buffer.read().decode('utf-8'))"
                        ".encode('utf-8', 'surrogatepass'))")},
        encoded.toUtf8(), &expected);
    if (status != 0)
        QSKIP("python3 is not available");
    QCOMPARE(file, QString::fromUtf8(expected));
}

void DocumentObjectsTest::otherSchemes_data()
{
    QTest::addColumn<QString>("url");

    QTest::newRow("web") << "http://example.org/a.ly:1:2:3";
    QTest::newRow("file") << "file:///a.ly:1:2:3";
    // The scheme is matched with its case, so capitals are refused.
    QTest::newRow("capitals") << "TEXTEDIT:///a.ly:1:2:3";
    QTest::newRow("one slash") << "textedit:/a.ly:1:2:3";
    QTest::newRow("empty") << "";
}

void DocumentObjectsTest::otherSchemes()
{
    QFETCH(QString, url);

    QString file = QStringLiteral("kept");
    int row = 41;
    int column = 42;
    // A refused link returns false and must leave the three outputs as the caller set them, so a
    // caller can keep defaults in them.
    QVERIFY(!extractLilyPondSourceReference(url, &file, &row, &column));
    QCOMPARE(file, QStringLiteral("kept"));
    QCOMPARE(row, 41);
    QCOMPARE(column, 42);
}

void DocumentObjectsTest::toolTip()
{
    // Row 10 and column 2 are passed in but do not appear in the text.
    QCOMPARE(sourceReferenceToolTip(QStringLiteral("a.src"), 10, 2), QStringLiteral("Source: a.src"));
    QCOMPARE(sourceReferenceToolTip(QStringLiteral("main.tex"), 10, 2), QStringLiteral("Source: main.tex"));
}

namespace
{

// The least that makes EmbeddedFile concrete. It reports size -1 although its data has five bytes,
// and gives invalid dates.
class Attachment : public EmbeddedFile
{
public:
    QString name() const override { return QStringLiteral("notes.txt"); }
    QString description() const override { return QString(); }
    QByteArray data() const override { return QByteArray("notes"); }
    int size() const override { return -1; }
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }
};

}

void DocumentObjectsTest::smallObjects()
{
    const SourceReference reference(QStringLiteral("main.tex"), 10, 2);
    QCOMPARE(reference.fileName(), QStringLiteral("main.tex"));
    QCOMPARE(reference.row(), 10);
    QCOMPARE(reference.column(), 2);

    const VisiblePageRect visible(3, NormalizedRect(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(visible.pageNumber, 3);
    QCOMPARE(visible.rect, NormalizedRect(0.1, 0.2, 0.3, 0.4));

    // The object is held and deleted through the base class, as calling code that knows just
    // EmbeddedFile would do.
    const std::unique_ptr<EmbeddedFile> file(new Attachment);
    QCOMPARE(file->name(), QStringLiteral("notes.txt"));
    QCOMPARE(file->size(), -1);
    QVERIFY(!file->creationDate().isValid());
}

QTEST_GUILESS_MAIN(DocumentObjectsTest)

#include "documentobjectstest.moc"
