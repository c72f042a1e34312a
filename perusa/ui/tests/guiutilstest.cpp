/*
 * Tests the helper functions of GuiUtils: stamps and icons, texts that describe an annotation,
 * tinting of images, saving an embedded file and finding the movie of a screen annotation. Dialogs
 * are answered by a scripted responder, which also records what was asked, and write errors are
 * brought about with real folders, permissions and size limits. The icon loader registered in
 * initTestCase() stays in use until cleanupTestCase(). The tests share the temporary folder and
 * the user's stamps file, so the stamp tests depend on the one that writes this file running
 * first.
 */
#include "guiutils.h"

#include "action.h"
#include "annotations.h"
#include "embeddedfile.h"
#include "movie.h"
#include "vdialogresponder.h"
#include "vfiledialog.h"
#include "viconloader.h"
#include "vscripteddialogresponder.h"
#include "vstandarddirs.h"
#include "vexatest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <signal.h>
#include <sys/resource.h>

using namespace Perusa;

namespace
{

// An annotation of a sub type that no class has.
class OddAnnotation : public CaretAnnotation
{
public:
    explicit OddAnnotation(int type)
        : m_type(type)
    {
    }
    // The caption goes by this value and not by the C++ class. CaretAnnotation merely serves as a
    // concrete base: were the class asked, these objects would be captioned "Caret" and not left
    // without a caption.
    SubType subType() const override { return SubType(m_type); }

private:
    int m_type;
};

// An embedded file held in memory, with name and bytes from the test. Description and dates are
// left empty, as saving needs neither.
class TestEmbeddedFile : public EmbeddedFile
{
public:
    TestEmbeddedFile(const QString &name, const QByteArray &data)
        : m_name(name)
        , m_data(data)
    {
    }
    QString name() const override { return m_name; }
    QString description() const override { return QString(); }
    QByteArray data() const override { return m_data; }
    int size() const override { return m_data.size(); }
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }

private:
    QString m_name;
    QByteArray m_data;
};

Annotation *makeAnnotation(const QString &kind)
{
    if (kind == QLatin1String("linked note") || kind == QLatin1String("inline note")) {
        TextAnnotation *text = new TextAnnotation;
        text->setTextType(kind == QLatin1String("linked note") ? TextAnnotation::Linked : TextAnnotation::InPlace);
        return text;
    }
    if (kind.startsWith(QLatin1String("line "))) {
        LineAnnotation *line = new LineAnnotation;
        QLinkedList<NormalizedPoint> points;
        for (int i = 0; i < kind.mid(5).toInt(); ++i)
            points.append(NormalizedPoint(0.1 * i, 0.2));
        line->setLinePoints(points);
        return line;
    }
    if (kind.startsWith(QLatin1String("markup "))) {
        HighlightAnnotation *markup = new HighlightAnnotation;
        markup->setHighlightType(HighlightAnnotation::HighlightType(kind.mid(7).toInt()));
        return markup;
    }
    if (kind.startsWith(QLatin1String("type ")))
        return new OddAnnotation(kind.mid(5).toInt());
    static const QHash<QString, std::function<Annotation *()>> makers{
        {QStringLiteral("geom"), [] { return new GeomAnnotation; }},
        {QStringLiteral("stamp"), [] { return new StampAnnotation; }},
        {QStringLiteral("ink"), [] { return new InkAnnotation; }},
        {QStringLiteral("caret"), [] { return new CaretAnnotation; }},
        {QStringLiteral("file"), [] { return new FileAttachmentAnnotation; }},
        {QStringLiteral("sound"), [] { return new SoundAnnotation; }},
        {QStringLiteral("movie"), [] { return new MovieAnnotation; }},
        {QStringLiteral("screen"), [] { return new ScreenAnnotation; }},
        {QStringLiteral("widget"), [] { return new WidgetAnnotation; }},
    };
    // A kind missing from the table gives an empty std::function, and calling that throws
    // std::bad_function_call. A new kind in captions_data() therefore needs an entry here or a
    // branch above.
    return makers.value(kind)();
}

QImage solidImage(int size, const QColor &color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Two elements in different colours, so that a picture drawn from the whole file or from the wrong
// element shows blue or transparent pixels. The size of "approved" has fractions to test the
// rounding: 120.4 by 40.6 becomes 120 by 41.
const char stampsFile[] =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
    " <g id=\"approved\"><rect x=\"10\" y=\"10\" width=\"120.4\" height=\"40.6\" "
    "fill=\"#ff0000\"/></g>\n"
    " <g id=\"other\"><rect x=\"10\" y=\"100\" width=\"50\" height=\"50\" fill=\"#0000ff\"/></g>\n"
    "</svg>\n";

}

class GuiUtilsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QtTest runs the slots in the order they are declared. This one leaves a good stamps.svg
    // behind, which loadStampRendersElement() reads, so it has to stay in front of it.
    void stampsFileLookedForAgain();
    void loadStampRendersElement_data();
    void loadStampRendersElement();
    void loadStampFallsBackToIcons_data();
    void loadStampFallsBackToIcons();
    void shippedStamps();
    void captions_data();
    void captions();
    void authorAndToolTip_data();
    void authorAndToolTip();
    void iconLoaderStack();
    void colorizeImage_data();
    void colorizeImage();
    void saveEmbeddedFile_data();
    void saveEmbeddedFile();
    void saveEmbeddedFileCancelled();
    void saveEmbeddedFileFailures_data();
    void saveEmbeddedFileFailures();
    void renditionMovie();

private:
    QString stampsPath() const;

    QTemporaryDir m_dir;
    // A child of the test object. GuiUtils gets just the pointer, so it is taken out again in
    // cleanupTestCase(), before the test object deletes it.
    VIconLoader *m_loader = nullptr;
};

QString GuiUtilsTest::stampsPath() const
{
    // The user's data folder comes before the shipped one.
    return VStandardDirs::locateLocal("data", QStringLiteral("perusa/pics/stamps.svg"));
}

void GuiUtilsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString icons = m_dir.filePath(QStringLiteral("icons"));
    QDir().mkpath(icons);
    // Two user icons with different tasks: "mystamp" has no element in the stamps file and is
    // always taken as an icon, while "approved" is in both places. Green for the icon and red for
    // the element tell which source was used.
    QVERIFY(solidImage(100, Qt::blue).save(icons + QStringLiteral("/mystamp.png")));
    QVERIFY(solidImage(10, Qt::green).save(icons + QStringLiteral("/approved.png")));
    m_loader = new VIconLoader(QStringLiteral("perusa"), this);
    m_loader->setUserIconDir(icons);
    GuiUtils::addIconLoader(m_loader);
}

void GuiUtilsTest::cleanupTestCase()
{
    GuiUtils::removeIconLoader(m_loader);
}

void GuiUtilsTest::stampsFileLookedForAgain()
{
    // A damaged stamps file: the stamp is the icon of its name.
    QFile damaged(stampsPath());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<svg this is not");
    damaged.close();
    QPixmap pixmap = GuiUtils::loadStamp(QStringLiteral("Approved"), QSize(200, 60));
    // An icon is square, with the smaller side of the wanted size: 60 out of 200 by 60. The 10
    // pixel icon is scaled up to it, so the middle at 30, 30 is green.
    QCOMPARE(pixmap.size(), QSize(60, 60));
    QCOMPARE(pixmap.toImage().pixel(30, 30), QColor(Qt::green).rgb());

    // Mended, it is read at the next stamp.
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(stampsFile);
    damaged.close();
    pixmap = GuiUtils::loadStamp(QStringLiteral("Approved"), QSize(200, 60));
    QCOMPARE(pixmap.size(), QSize(200, 60));
    // Red shows that the element was drawn and not the green icon, and the full 200 by 60 that an
    // element is stretched where an icon stays square.
    QCOMPARE(pixmap.toImage().pixel(100, 30), QColor(Qt::red).rgb());
}

void GuiUtilsTest::loadStampRendersElement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("own bounds, rounded") << "Approved" << QSize(-1, -1) << QSize(120, 41);
    QTest::newRow("stretched") << "APPROVED" << QSize(200, 60) << QSize(200, 60);
    // One invalid side makes the whole size invalid: the 30 is ignored and the element keeps its
    // own bounds. The three spellings of the name show that case does not matter.
    QTest::newRow("only the width invalid") << "approved" << QSize(-1, 30) << QSize(120, 41);
}

void GuiUtilsTest::loadStampRendersElement()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    const QImage image = GuiUtils::loadStamp(name, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), expected);
    // The element alone fills the picture: no other stamp shows in it.
    QCOMPARE(image.pixel(0, 0), QColor(Qt::red).rgb());
    // The opposite corner, 119, 40 for the picture of 120 by 41. Together with 0, 0 it shows that
    // the element reaches every edge and that rounding leaves no empty row or column.
    QCOMPARE(image.pixel(expected.width() - 1, expected.height() - 1), QColor(Qt::red).rgb());
    QCOMPARE(image.pixel(expected.width() / 2, expected.height() / 2), QColor(Qt::red).rgb());
}

void GuiUtilsTest::loadStampFallsBackToIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("color");
    QTest::newRow("user icon at the smaller side")
        << "MyStamp" << QSize(200, 60) << 0 << QSize(60, 60) << QColor(Qt::blue);
    // A given icon size wins over the wanted size: 16 gives 16 by 16, where 0 leaves it to the
    // smaller side.
    QTest::newRow("user icon at the icon size")
        << "MyStamp" << QSize(200, 60) << 16 << QSize(16, 16) << QColor(Qt::blue);
    QTest::newRow("unknown name: the placeholder")
        << "NoSuchStamp" << QSize(40, 50) << 0 << QSize(40, 40) << QColor(Qt::transparent);
    // Seen from the icon folder this path leads to the blue mystamp.png, which does exist. The
    // placeholder shows that the name was not followed as a path.
    QTest::newRow("a path is no name") << "../icons/mystamp" << QSize(40, 50) << 0 << QSize(40, 40)
                                       << QColor(Qt::transparent);
}

void GuiUtilsTest::loadStampFallsBackToIcons()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, iconSize);
    QFETCH(QSize, expected);
    QFETCH(QColor, color);
    const QImage image = GuiUtils::loadStamp(name, size, iconSize).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), expected);
    // rgba() keeps the alpha value, which matters for the placeholder: rgb() would turn the
    // expected transparent pixel into opaque black.
    QCOMPARE(image.pixel(expected.width() / 2, expected.height() / 2), color.rgba());
}

void GuiUtilsTest::shippedStamps()
{
    QString shipped;
    // Only the shipped folders are searched. The user's data folder would yield the two-element
    // file written by stampsFileLookedForAgain(). If several folders have the file, the last one
    // counts.
    for (const QString &dir : VStandardDirs::shippedDataDirs()) {
        if (QFileInfo::exists(dir + QStringLiteral("/perusa/pics/stamps.svg")))
            shipped = dir + QStringLiteral("/perusa/pics/stamps.svg");
    }
    QVERIFY2(!shipped.isEmpty(), "no perusa/pics/stamps.svg among the shipped data");
    QSvgRenderer renderer(shipped);
    QVERIFY(renderer.isValid());
    const QStringList names{
        "Approved", "AsIs",     "Confidential", "Departmental",     "Draft",       "Experimental",
        "Expired",  "Final",    "ForComment",   "ForPublicRelease", "NotApproved", "NotForPublicRelease",
        "Sold",     "TopSecret"};
    for (const QString &name : names) {
        // The element ids in the file are lower case, so "TopSecret" has to be there as
        // "topsecret". Empty bounds would leave a stamp without a size of its own, hence the
        // second check.
        QVERIFY2(renderer.elementExists(name.toLower()), qPrintable(name));
        QVERIFY(!renderer.boundsOnElement(name.toLower()).isEmpty());
    }
}

void GuiUtilsTest::captions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("in-place text") << "inline note" << "Inline Note";
    QTest::newRow("linked text") << "linked note" << "Pop-up Note";
    QTest::newRow("line of 2 points") << "line 2" << "Straight Line";
    QTest::newRow("line of 3 points") << "line 3" << "Polygon";
    // Only a line of exactly two points is a straight line; one point counts as a polygon just as
    // three do.
    QTest::newRow("line of 1 point") << "line 1" << "Polygon";
    QTest::newRow("geometric shape") << "geom" << "Geometry";
    QTest::newRow("highlight") << "markup 0" << "Highlight";
    QTest::newRow("squiggly") << "markup 1" << "Squiggle";
    QTest::newRow("underline") << "markup 2" << "Underline";
    QTest::newRow("strike-out") << "markup 3" << "Strike Out";
    // A highlight type or sub type outside the known ones gives an empty caption and not that of a
    // neighbouring value.
    QTest::newRow("other markup") << "markup 7" << "";
    QTest::newRow("stamp") << "stamp" << "Stamp";
    QTest::newRow("ink") << "ink" << "Freehand Line";
    QTest::newRow("caret") << "caret" << "Caret";
    QTest::newRow("file attachment") << "file" << "File Attachment";
    QTest::newRow("sound") << "sound" << "Sound";
    QTest::newRow("movie") << "movie" << "Movie";
    QTest::newRow("screen") << "screen" << "Screen";
    QTest::newRow("widget") << "widget" << "Widget";
    QTest::newRow("sub type 0") << "type 0" << "";
    QTest::newRow("sub type 7") << "type 7" << "";
    QTest::newRow("sub type 14") << "type 14" << "";
}

void GuiUtilsTest::captions()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    std::unique_ptr<Annotation> annotation(makeAnnotation(kind));
    QCOMPARE(GuiUtils::captionForAnnotation(annotation.get()), caption);
}

void GuiUtilsTest::authorAndToolTip_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("shownAuthor");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("no author, no contents") << "" << "" << "Unknown" << "" << "<qt><b>Author: Unknown</b></qt>";
    // The contents are escaped before the line breaks are put in: "x<y\nz" becomes "x&lt;y<br>z".
    // The other way round, the <br> would be escaped too and show as text. The rule line is there
    // only when contents follow it.
    QTest::newRow("author and contents")
        << "Ann" << "x<y\nz" << "Ann" << "x&lt;y<br>z"
        << "<qt><b>Author: Ann</b><div style=\"font-size: 4px;\"><hr /></div>x&lt;y<br>z</qt>";
    QTest::newRow("ampersand") << "B" << "a & b" << "B" << "a &amp; b"
                               << "<qt><b>Author: B</b><div style=\"font-size: 4px;\"><hr /></div>a &amp; b</qt>";
    // The author is plain text in the tip, escaped like the contents.
    QTest::newRow("markup in the author") << "<b>x</b> & y" << "" << "<b>x</b> & y" << ""
                                          << "<qt><b>Author: &lt;b&gt;x&lt;/b&gt; &amp; y</b></qt>";
}

void GuiUtilsTest::authorAndToolTip()
{
    QFETCH(QString, author);
    QFETCH(QString, contents);
    QFETCH(QString, shownAuthor);
    QFETCH(QString, html);
    QFETCH(QString, toolTip);
    // One annotation goes through all three functions: the author comes back as plain text, the
    // contents as HTML and the tool tip joins the two.
    TextAnnotation annotation;
    annotation.setAuthor(author);
    annotation.setContents(contents);
    QCOMPARE(GuiUtils::authorForAnnotation(&annotation), shownAuthor);
    QCOMPARE(GuiUtils::contentsHtml(&annotation), html);
    QCOMPARE(GuiUtils::prettyToolTip(&annotation), toolTip);
}

void GuiUtilsTest::iconLoaderStack()
{
    // The loader of the whole test is taken out first, so that the stack is empty and the global
    // loader shows at both ends of the test.
    GuiUtils::removeIconLoader(m_loader);
    QCOMPARE(GuiUtils::iconLoader(), VIconLoader::global());
    VIconLoader first;
    VIconLoader second;
    GuiUtils::addIconLoader(&first);
    GuiUtils::addIconLoader(&second);
    // Adding a loader again moves it to the top and makes no second entry. So removing first once
    // leaves second, and removing second leaves the global loader; with a double entry, first
    // would turn up again.
    GuiUtils::addIconLoader(&first);
    QCOMPARE(GuiUtils::iconLoader(), &first);
    GuiUtils::removeIconLoader(&first);
    QCOMPARE(GuiUtils::iconLoader(), &second);
    GuiUtils::removeIconLoader(&second);
    QCOMPARE(GuiUtils::iconLoader(), VIconLoader::global());
    // Puts the loader back for cleanupTestCase() and for any later test that asks for an icon.
    GuiUtils::addIconLoader(m_loader);
}

void GuiUtilsTest::colorizeImage_data()
{
    // QtTest wants each value to have exactly the type of its column, hence 255u for the opacity
    // and the int() around the image format.
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<int>("format");
    QTest::addColumn<uint>("opacity");
    QTest::addColumn<QRgb>("expected");
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("opaque white becomes red") << qRgb(255, 255, 255) << premultiplied << 255u << qRgb(255, 0, 0);
    QTest::newRow("opaque black stays black") << qRgb(0, 0, 0) << premultiplied << 255u << qRgb(0, 0, 0);
    // The grey value of the pixel scales the colour: 128 with a red of 255 gives 128, white gives
    // the full colour and black stays black.
    QTest::newRow("grey 128 gives 128") << qRgb(128, 128, 128) << premultiplied << 255u << qRgb(128, 0, 0);
    QTest::newRow("opacity 128 on an opaque pixel")
        << qRgb(255, 255, 255) << premultiplied << 128u << qRgba(255, 0, 0, 128);
    // The pixel's own alpha is multiplied by the opacity: 100 * 128 / 255 is about 50. At opacity
    // 255, as in the next row, it stays 100.
    QTest::newRow("alpha 100 at opacity 128")
        << qRgba(100, 100, 100, 100) << premultiplied << 128u << qRgba(100, 0, 0, 50);
    QTest::newRow("alpha 100 at full opacity")
        << qRgba(100, 100, 100, 100) << premultiplied << 255u << qRgba(100, 0, 0, 100);
    QTest::newRow("straight ARGB is converted")
        << qRgba(255, 255, 255, 255) << int(QImage::Format_ARGB32) << 255u << qRgb(255, 0, 0);
}

void GuiUtilsTest::colorizeImage()
{
    QFETCH(QRgb, pixel);
    QFETCH(int, format);
    QFETCH(uint, opacity);
    QFETCH(QRgb, expected);
    QImage image(2, 2, QImage::Format(format));
    image.fill(0);
    // The raw word, whatever the format's reading of it.
    reinterpret_cast<QRgb *>(image.scanLine(1))[1] = pixel;
    GuiUtils::colorizeImage(image, QColor(255, 0, 0), opacity);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Read as a raw word too, since QImage::pixel() would convert a premultiplied value back and
    // so could hide or add rounding errors.
    QCOMPARE(reinterpret_cast<const QRgb *>(image.constScanLine(1))[1], expected);

    // A null image has no pixels and no format to convert to; it has to pass through unharmed and
    // stay null.
    QImage empty;
    GuiUtils::colorizeImage(empty, Qt::red, 128);
    QVERIFY(empty.isNull());
}

// The name comes from the document, so only its last part may be offered in the dialog: "../../x"
// gives "x". Backslashes separate folders as well, and a last part of ".." leaves nothing to
// offer.
void GuiUtilsTest::saveEmbeddedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::newRow("plain name") << "report.txt" << "report.txt";
    QTest::newRow("parent folders") << "../../x" << "x";
    QTest::newRow("a folder") << "a/b" << "b";
    QTest::newRow("backslashes") << "..\\..\\c" << "c";
    QTest::newRow("only dots") << "a/.." << "";
}

void GuiUtilsTest::saveEmbeddedFile()
{
    QFETCH(QString, name);
    QFETCH(QString, start);
    const QString target = m_dir.filePath(QStringLiteral("saved.bin"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is 100 bytes long and the new contents 20, so a tail of the old ones would show
    // if the file were written over without being cut.
    old.write(QByteArray(100, 'o'));
    old.close();

    // The length is given because the data has a zero byte in it. Without it the QByteArray would
    // end after "contents", 8 bytes in, and a saving that stops at a zero would go unnoticed.
    TestEmbeddedFile file(name, QByteArray("contents\0with a zero", 20));
    QWidget parent;
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = target;
    responder.expect(VDialogResponder::FileDialog, answer, QStringLiteral("getSaveFileName"));
    GuiUtils::saveEmbeddedFile(&file, &parent);
    QCOMPARE(responder.pendingAnswers(), 0);
    const VDialogResponder::Request request = responder.requests().value(0);
    // The question names the file just as the document does, folders included; the start name
    // alone is reduced to the last part.
    QCOMPARE(request.caption, QStringLiteral("Where do you want to save %1?").arg(name));
    QCOMPARE(request.initialValue.toString(), start);
    QCOMPARE(request.text, QString());
    // The dialog itself asks before an existing file is replaced, so no other request is to be
    // expected for the old file made above.
    QCOMPARE(request.options, int(VFileDialog::ConfirmOverwrite));
    QCOMPARE(request.parent, &parent);

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("contents\0with a zero", 20));
}

void GuiUtilsTest::saveEmbeddedFileCancelled()
{
    TestEmbeddedFile file(QStringLiteral("a.txt"), "data");
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, QDialog::Rejected);
    GuiUtils::saveEmbeddedFile(&file, nullptr);
    // No error box follows; an unexpected one would stop the test.
    QCOMPARE(responder.requests().count(), 1);
    // Without a file there is nothing to ask: the call returns before any dialog, and the count
    // stays at the one request from before.
    GuiUtils::saveEmbeddedFile(nullptr, nullptr);
    QCOMPARE(responder.requests().count(), 1);
}

void GuiUtilsTest::saveEmbeddedFileFailures_data()
{
    QTest::addColumn<QString>("target");
    // Whether something is to exist at the target afterwards: a folder, a device or an old file
    // stays, a new file that failed does not.
    QTest::addColumn<bool>("leftBehind");
    QTest::addColumn<QByteArray>("old"); // what the target held before, when it was a file
    QTest::addColumn<bool>("folderLocked");
    QTest::newRow("folder missing") << m_dir.filePath(QStringLiteral("missing/x.bin")) << false << QByteArray()
                                    << false;
    QTest::newRow("a folder") << m_dir.path() << true << QByteArray() << false;
    // Writing there fails with a full disk after the open succeeded; a
    // device is never replaced by a file.
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        QTest::newRow("disk full") << QStringLiteral("/dev/full") << true << QByteArray() << false;
    // A regular file cut short by the file size limit is removed.
    QTest::newRow("write cut short") << m_dir.filePath(QStringLiteral("short.bin")) << false << QByteArray() << false;
    // A file that was there keeps what it held when the new one fails.
    QTest::newRow("write cut short, a file was there")
        << m_dir.filePath(QStringLiteral("kept.bin")) << true << QByteArray("the old content\n") << false;
    QTest::newRow("folder without write permission, a file was there")
        << m_dir.filePath(QStringLiteral("locked/kept.bin")) << true << QByteArray("the old content\n") << true;
    QTest::newRow("folder without write permission")
        << m_dir.filePath(QStringLiteral("locked/new.bin")) << false << QByteArray() << true;
}

void GuiUtilsTest::saveEmbeddedFileFailures()
{
    QFETCH(QString, target);
    QFETCH(bool, leftBehind);
    QFETCH(QByteArray, old);
    QFETCH(bool, folderLocked);
    const QString folder = QFileInfo(target).absolutePath();
    if (folderLocked)
        QVERIFY(QDir().mkpath(folder));
    if (!old.isEmpty()) {
        QVERIFY(VexaTest::writeFile(target, old));
        // These permissions are compared at the end. A file that was put in the place of the old
        // one would easily come out with others.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    }
    if (folderLocked) {
        // The folder may be read and entered, but no file can be made in it or removed from it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (!VexaTest::suspendPermissionOverrides()) {
            // When the system cannot be made to heed permissions, as for a privileged user, the
            // row is skipped. The folder gets its write permission back first, or the temporary
            // folder could not be cleared.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("file permissions cannot be made to apply here");
        }
    }
    // Far more than the 1000 bytes the size limit below lets through, so the file opens well and
    // the writing fails part of the way.
    TestEmbeddedFile file(QStringLiteral("a.txt"), QByteArray(70000, 'x'));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = target;
    responder.expect(VDialogResponder::FileDialog, answer);
    // Every row expects an error box after the file dialog, so a failure that passes in silence
    // leaves an answer pending.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    QWidget parent;
    // The limit is for short.bin and for an old file in a writable folder. With a locked folder
    // the saving fails by itself, and a limit would blur which cause was tested.
    const bool cutShort = target.endsWith(QLatin1String("short.bin")) || (!old.isEmpty() && !folderLocked);
    struct rlimit oldLimit;
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    if (cutShort) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write call fails with an error instead, and that is the case to test.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = oldLimit;
        // Only the soft limit is lowered. A process may raise this again up to the hard limit
        // without special rights, which the restoring below needs.
        limit.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    GuiUtils::saveEmbeddedFile(&file, &parent);
    // The limit and the permissions are restored before the first check. A failed QCOMPARE leaves
    // the function at once, and the limit would then hold for the rows after it and for everything
    // else the process writes.
    if (cutShort) {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, SIG_DFL);
    }
    if (folderLocked) {
        VexaTest::restorePermissionOverrides();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QCOMPARE(responder.pendingAnswers(), 0);
    // Request 0 is the file dialog, request 1 the error box.
    const VDialogResponder::Request box = responder.requests().value(1);
    QCOMPARE(box.text, QStringLiteral("Could not open \"%1\" for writing. File was not saved.").arg(target));
    QCOMPARE(box.caption, QString());
    QCOMPARE(box.parent, &parent);
    // Only a folder, a device or a file that was there stays, as it was.
    QCOMPARE(QFileInfo::exists(target), leftBehind);
    if (!old.isEmpty()) {
        QCOMPARE(VexaTest::readFile(target), old);
        // Qt reports the rights of the current user in bits of their own, 0x0700, beside those of
        // owner, group and others. The mask takes them out, so that only the owner's read and
        // write remain to compare.
        QCOMPARE(QFile::permissions(target) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
    }
    // No half-written copy is left beside it.
    if (!old.isEmpty() || target.endsWith(QLatin1String("short.bin"))) {
        // A temporary file would carry the name of the target with something added, such as
        // "kept.bin.abc", so any other name with that start counts as left over. Hidden files are
        // listed as well, and other files in the shared folder are no matter.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(name == QFileInfo(target).fileName() || !name.startsWith(QFileInfo(target).fileName()),
                     qPrintable(left.join(QLatin1Char(' '))));
    }
}

// Null comes back in each case that leads to no movie: no annotation, no action, an action of
// another kind and a rendition that has a script but no movie. Just the rendition with a movie
// gives it, and as the very same object.
void GuiUtilsTest::renditionMovie()
{
    QCOMPARE(GuiUtils::renditionMovieFromScreenAnnotation(nullptr), static_cast<Movie *>(nullptr));
    ScreenAnnotation screen;
    QCOMPARE(GuiUtils::renditionMovieFromScreenAnnotation(&screen), static_cast<Movie *>(nullptr));
    screen.setAction(new BrowseAction(QStringLiteral("https://example.org/")));
    QCOMPARE(GuiUtils::renditionMovieFromScreenAnnotation(&screen), static_cast<Movie *>(nullptr));
    // The action only points to its movie and does not delete it.
    const std::unique_ptr<Movie> movie(new Movie(QStringLiteral("clip.ogv")));
    screen.setAction(new RenditionAction(RenditionAction::RenditionPlay, movie.get(), ScriptJavaScript, QString()));
    QCOMPARE(GuiUtils::renditionMovieFromScreenAnnotation(&screen), movie.get());
    screen.setAction(
        new RenditionAction(RenditionAction::RenditionNone, nullptr, ScriptJavaScript, QStringLiteral("1;")));
    QCOMPARE(GuiUtils::renditionMovieFromScreenAnnotation(&screen), static_cast<Movie *>(nullptr));
}

int main(int argc, char **argv)
{
    // Pixmaps and widgets need a QApplication, which has to exist before the test object and
    // outlive it.
    QApplication app(argc, argv);
    GuiUtilsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "guiutilstest.moc"
