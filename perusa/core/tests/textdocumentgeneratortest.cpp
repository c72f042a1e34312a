/*
 * Drives TextDocumentGenerator with a converter made for the tests and checks the pages, links,
 * annotations, outline, text, images, exports and settings that come out. A test writes a small
 * file, load() hands it to the generator, and the converter builds a QTextDocument and reports
 * what it finds through signals. The test then compares the generator's results with that
 * document, which the converter keeps a pointer to. Converter options must be set before load(),
 * because the conversion runs inside it. Freed reports are counted in a file-level counter that
 * init() resets, and cleanup() deletes the pages.
 */
#include "action.h"
#include "annotations.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "exportformat.h"
#include "page.h"
#include "pixmaprequest.h"
#include "textdocumentgenerator.h"
#include "textdocumentgenerator_p.h"
#include "textentity.h"
#include "textpage.h"

#include "vconfigdialog.h"
#include "vexatest.h"
#include "vfontrequester.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QTextDocumentWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace Perusa;

namespace
{

// Raised by the destructors of the two counted classes below, so a test can tell how many reports
// have been freed so far.
int destroyedObjects = 0;

// The destructor overrides a virtual one, so the object is counted even when it is deleted through
// a base pointer.
class CountedAction : public BrowseAction
{
public:
    explicit CountedAction(const QString &url)
        : BrowseAction(url)
    {
    }
    ~CountedAction() override { ++destroyedObjects; }
};

class CountedAnnotation : public TextAnnotation
{
public:
    ~CountedAnnotation() override { ++destroyedObjects; }
};

// The converter the tests drive the base with: plain text, or HTML for a
// file ending in ".html", laid out on pages of the given size. It reports
// every anchor as a link (an href starting with "note:" as an annotation
// instead), every heading with its level, and the title.
class FixtureConverter : public TextDocumentConverter
{
    Q_OBJECT
public:
    // Returns null if the file can't be opened or the test asks for a failure, otherwise a new
    // document that this class never deletes. The signals go out before the return, so the
    // receiver gets positions and blocks before it is handed the document they belong to.
    QTextDocument *convert(const QString &fileName) override
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QString text = QString::fromUtf8(file.readAll());
        // Comes after the file is read, so this kind of failure leaves two reported objects
        // without a document, while an unreadable file leaves none.
        if (returnNothing) {
            // What a failing converter may have reported before it gave up.
            emit addAction(new CountedAction(QStringLiteral("https://example.org")), 0, 1);
            emit addAnnotation(new CountedAnnotation, 0, 1);
            return nullptr;
        }
        auto *document = new QTextDocument;
        if (fileName.endsWith(QLatin1String(".html")))
            document->setHtml(text);
        else
            document->setPlainText(text);
        // pageImageAndMetaData() compares the document's font with QFont(), so the document starts
        // out with that one.
        document->setDefaultFont(QFont());
        // QSizeF() is -1 by -1 and not valid, so it leaves the document without a page size. A
        // size of 300 by 0 is passed on, for the generator to refuse.
        if (pageSize.isValid() || pageSize.height() == 0)
            document->setPageSize(pageSize);

        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // Ordinary paragraphs have heading level 0 and are not reported.
            if (block.blockFormat().headingLevel() > 0)
                emit addTitle(block.blockFormat().headingLevel(), block.text(), block);
            // A fragment is a run of text in one character format, so a link is reported with its
            // own range even in the middle of a paragraph.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString href = fragment.charFormat().anchorHref();
                if (href.isEmpty())
                    continue;
                const int begin = fragment.position();
                // Positions count from the start of the document and the end is exclusive: a link
                // of four letters at position 2 is reported as 2 and 6.
                const int end = begin + fragment.length();
                if (href.startsWith(QLatin1String("note:")))
                    emit addAnnotation(new CountedAnnotation, begin, end);
                else
                    emit addAction(new CountedAction(href), begin, end);
            }
        }
        // Sent after the headings found in the text, so these titles come last in the outline.
        for (const QString &extra : qAsConst(extraTitles))
            emit addTitle(2, extra, document->lastBlock());
        const QString title = document->metaInformation(QTextDocument::DocumentTitle);
        if (!title.isEmpty())
            emit addMetaData(DocumentInfo::Title, title);
        converted = document;
        return document;
    }

    // Small enough that a few dozen lines fill more than one page.
    QSizeF pageSize = QSizeF(300, 200);
    bool returnNothing = false;
    // Reported at level 2 on the last block, whatever the text holds.
    QStringList extraTitles;
    // The last document converted, or null if there was none. Tests read its layout and change its
    // font without going through the generator.
    QTextDocument *converted = nullptr;
};

// The using lines make these members of the base callable from the tests.
class TestGenerator : public TextDocumentGenerator
{
    Q_OBJECT
public:
    explicit TestGenerator(FixtureConverter *converter, const QString &configName = QString())
        : TextDocumentGenerator(converter, configName, nullptr, QVariantList())
        , converter(converter)
    {
    }
    // The value of the bool is ignored. It only selects the base constructor without a
    // configuration name, which leaves the generator without settings.
    TestGenerator(FixtureConverter *converter, bool)
        : TextDocumentGenerator(converter, nullptr, QVariantList())
        , converter(converter)
    {
    }

    using TextDocumentGenerator::doCloseDocument;
    using TextDocumentGenerator::hasFeature;
    using TextDocumentGenerator::image;
    using TextDocumentGenerator::textPage;

    FixtureConverter *converter;
};

// Lines "line00", "line01", ... one paragraph each.
QByteArray numberedLines(int count)
{
    QByteArray text;
    // Two digits give numbers below 100 the same width: 7 becomes "line07".
    for (int i = 0; i < count; ++i)
        text += "line" + QByteArray::number(i).rightJustified(2, '0') + '\n';
    // Without the last line break the text doesn't end in an empty paragraph. Chopping an empty
    // array does nothing, so a count of 0 gives empty text.
    text.chop(1);
    return text;
}

}

class TextDocumentGeneratorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void failedConversionFreesReports();
    void unusablePageSize_data();
    void unusablePageSize();
    void pagesAndFeatures();
    void synopsis_data();
    void synopsis();
    void links();
    void placelessReportsAreFreed_data();
    void placelessReportsAreFreed();
    void boundingRectWithoutLayout();
    void textPageBoxes();
    void textPageEndsBeforeNextPage();
    void pageImageAndMetaData();
    void exportFormats();
    void exportTo_data();
    void exportTo();
    void reparseConfig();
    void settingsWidget();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // The expected value is the open result as a number: tests that must get no pages pass 1, the
    // others leave it at 0.
    void load(TestGenerator &generator, const QString &file, QVector<Page *> &pages, int expected = 0);

    QTemporaryDir *m_dir = nullptr;
    // Filled by load() and owned by the test object.
    QVector<Page *> m_pages;
};

void TextDocumentGeneratorTest::init()
{
    // A new directory for each test and data row, so names such as "a.html" can be used again
    // without meeting an older file.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Without the reset, objects freed in an earlier test would be included in the count.
    destroyedObjects = 0;
}

void TextDocumentGeneratorTest::cleanup()
{
    // Runs after a failed check as well, so the pages are freed even if the test returned early.
    // The test's generator was a local of the test function and no longer exists here.
    qDeleteAll(m_pages);
    m_pages.clear();
    delete m_dir;
}

QString TextDocumentGeneratorTest::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    // An empty path stands for a failed write. The converter can't open it, so a test that expects
    // pages then fails in load().
    return VexaTest::writeFile(path, bytes) ? path : QString();
}

void TextDocumentGeneratorTest::load(TestGenerator &generator, const QString &file, QVector<Page *> &pages,
                                     int expected)
{
    // A mismatch marks the test as failed but returns from this function only; the calling test
    // carries on.
    QCOMPARE(int(generator.loadDocumentWithPassword(file, pages, QString())), expected);
}

void TextDocumentGeneratorTest::failedConversionFreesReports()
{
    auto *converter = new FixtureConverter;
    converter->returnNothing = true;
    TestGenerator generator(converter);
    load(generator, write(QStringLiteral("a.txt"), "text"), m_pages, 1);
    QCOMPARE(m_pages.size(), 0);
    // One link and one annotation were reported before the converter returned null.
    QCOMPARE(destroyedObjects, 2);
    // Without a document the outline is a null pointer, not an empty tree.
    QVERIFY(!generator.generateDocumentSynopsis());
    QPrinter printer;
    QVERIFY2(!generator.print(printer), "nothing to print without a document");
}

void TextDocumentGeneratorTest::unusablePageSize_data()
{
    QTest::addColumn<QSizeF>("pageSize");
    QTest::newRow("no page size") << QSizeF();
    QTest::newRow("zero height") << QSizeF(300, 0);
    // Page sizes are rounded to whole units, so a height of 0.4 becomes 0 and is refused like the
    // row above.
    QTest::newRow("height below half a unit") << QSizeF(300, 0.4);
}

void TextDocumentGeneratorTest::unusablePageSize()
{
    QFETCH(QSizeF, pageSize);
    auto *converter = new FixtureConverter;
    converter->pageSize = pageSize;
    TestGenerator generator(converter);
    load(generator, write(QStringLiteral("a.html"), "<a href='https://example.org'>link</a>"), m_pages, 1);
    QCOMPARE(m_pages.size(), 0);
    // The link was reported before the page size was found unusable, and it must be freed all the
    // same.
    QCOMPARE(destroyedObjects, 1);
}

void TextDocumentGeneratorTest::pagesAndFeatures()
{
    auto *converter = new FixtureConverter;
    // Chosen for the rounding: 300.5 goes up to 301 and 199.4 goes down to 199.
    converter->pageSize = QSizeF(300.5, 199.4);
    TestGenerator generator(converter);
    QVERIFY(generator.hasFeature(Generator::ExtractsText));
    QVERIFY(generator.hasFeature(Generator::PrintsNatively));
    QVERIFY(generator.hasFeature(Generator::PrintsToFile));
    QVERIFY(!generator.hasFeature(Generator::RendersInThread));

    // Turning the line breaks into <br> puts all forty lines into one paragraph, so the page
    // border falls inside a block.
    load(generator,
         write(QStringLiteral("a.html"), "<p><a href='note:1'>noted</a></p>" + numberedLines(40).replace('\n', "<br>")),
         m_pages);
    // With a single page, the first and the last page would be the same one, and the annotation
    // checks at the end would contradict each other.
    QVERIFY2(converter->converted->pageCount() > 1, qPrintable(QString::number(converter->converted->pageCount())));
    QCOMPARE(m_pages.size(), converter->converted->pageCount());
    for (int i = 0; i < m_pages.size(); ++i) {
        QCOMPARE(int(m_pages.at(i)->number()), i);
        QCOMPARE(m_pages.at(i)->width(), 301.0);
        QCOMPARE(m_pages.at(i)->height(), 199.0);
    }
    const QLinkedList<Annotation *> annotations = m_pages.first()->annotations();
    QCOMPARE(annotations.size(), 1);
    QVERIFY(annotations.first()->flags() & 0x80);
    QCOMPARE(m_pages.last()->annotations().size(), 0);
}

void TextDocumentGeneratorTest::synopsis_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("expected");

    // The tree as "name(children)" in document order.
    QTest::newRow("one level-2 heading") << QByteArray("<h2>Only</h2>") << QStringList() << "Only";
    // B and C are one level below A and become its children; D is back at level 1 and becomes A's
    // sibling.
    QTest::newRow("levels 1 2 2 1") << QByteArray("<h1>A</h1><h2>B</h2><h2>C</h2><h1>D</h1>") << QStringList()
                                    << "A(B,C),D";
    // B hangs directly under A although level 2 is skipped, and the level 2 heading after it
    // becomes B's sibling, not its parent.
    QTest::newRow("deeper then back") << QByteArray("<h1>A</h1><h3>B</h3><h2>C</h2><h1>D</h1>") << QStringList()
                                      << "A(B,C),D";
    // The extra titles arrive at level 2, below the heading. The empty one is left out, and "a<b"
    // stays as it is although XML allows no such element name.
    QTest::newRow("not XML names") << QByteArray("<h1>1. Introduction</h1>") << QStringList{"", "a<b"}
                                   << "1. Introduction(a<b)";
}

namespace
{
// Lists the children of a node but not the node itself, so passing the whole synopsis gives the
// top level. A node with children is followed by them in brackets, through recursion, and a leaf
// is its name alone.
QString describe(const QDomNode &parent)
{
    QStringList parts;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        parts << node.nodeName() + (node.hasChildNodes() ? QStringLiteral("(%1)").arg(describe(node)) : QString());
    }
    return parts.join(QLatin1Char(','));
}
}

void TextDocumentGeneratorTest::synopsis()
{
    QFETCH(QByteArray, html);
    QFETCH(QStringList, extra);
    QFETCH(QString, expected);

    auto *converter = new FixtureConverter;
    converter->extraTitles = extra;
    TestGenerator generator(converter);
    load(generator, write(QStringLiteral("a.html"), html), m_pages);
    const DocumentSynopsis *synopsis = generator.generateDocumentSynopsis();
    QVERIFY(synopsis);
    QCOMPARE(describe(*synopsis), expected);
}

void TextDocumentGeneratorTest::links()
{
    auto *converter = new FixtureConverter;
    converter->pageSize = QSizeF(400, 400);
    TestGenerator generator(converter);
    // A short link, one that runs onto the next line and a heading on the
    // second page.
    load(generator,
         write(QStringLiteral("a.html"),
               "<p><a href='https://short.example'>short</a></p>"
               "<p>a prefix of some length <a href='https://long.example'>first<br>2nd</a></p>"
               "<p style='page-break-before: always'></p><h2>Second page</h2>"),
         m_pages);
    QVERIFY2(m_pages.size() >= 2, qPrintable(QString::number(m_pages.size())));

    QTextDocument *document = converter->converted;
    // Turns a text position into fractions of the page and asks for a link there. The line's place
    // within the block is added to the block's place in the document, then the point moves 2 units
    // right and half a line down, so that it lies inside the text and not on its edge. Dividing by
    // 400, the page size, gives the fractions. This only fits the first page, because document
    // coordinates run on over the following ones.
    auto hitAt = [&](const QTextBlock &block, int position) -> const ObjectRect * {
        // QTextLayout counts from the start of its block, so the block's position is subtracted
        // from the document position.
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
        const double x = (line.cursorToX(position - block.position()) + blockRect.left() + 2) / 400;
        const double y = (line.y() + blockRect.top() + line.height() / 2) / 400;
        return m_pages.first()->objectRect(ObjectRect::Action, x, y, 400, 400);
    };
    const QTextBlock shortBlock = document->begin();
    const ObjectRect *shortLink = hitAt(shortBlock, shortBlock.position());
    QVERIFY(shortLink);
    QCOMPARE(static_cast<const BrowseAction *>(shortLink->object())->url(), QStringLiteral("https://short.example"));

    const QTextBlock longBlock = shortBlock.next();
    // The <br> has to be the only break: if the text wrapped as well, the positions tested below
    // could lie on other lines.
    QCOMPARE(longBlock.layout()->lineCount(), 2);
    const int linkStart = longBlock.position() + longBlock.text().indexOf(QLatin1String("first"));
    QVERIFY(!hitAt(longBlock, linkStart));
    // "first" has five letters and the break counts as one character, so 6 further on is the "2"
    // of "2nd". Neither line of the link may answer.
    QVERIFY(!hitAt(longBlock, linkStart + 6));

    // The heading's viewport names the second page, at the centre anchor.
    const DocumentSynopsis *synopsis = generator.generateDocumentSynopsis();
    QVERIFY(synopsis);
    QCOMPARE(synopsis->childNodes().size(), 1);
    const QDomElement heading = synopsis->firstChildElement();
    QCOMPARE(heading.tagName(), QStringLiteral("Second page"));
    // The outline carries the target as text in an attribute, so it is parsed back into a viewport
    // before it is checked.
    const DocumentViewport viewport(heading.attribute(QStringLiteral("Viewport")));
    // Page numbers count from 0, so the second page is 1.
    QCOMPARE(viewport.pageNumber, 1);
    QVERIFY(viewport.position.enabled);
    QCOMPARE(viewport.position.anchor, DocumentViewport::AnchorCentre);
}

void TextDocumentGeneratorTest::placelessReportsAreFreed_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::newRow("link") << QByteArray("https://long.example");
    QTest::newRow("annotation") << QByteArray("note:long");
}

void TextDocumentGeneratorTest::placelessReportsAreFreed()
{
    // A report whose text runs onto the next line gets no place on a page:
    // nothing else owns it, so the load frees it at once.
    QFETCH(QByteArray, href);
    auto *converter = new FixtureConverter;
    converter->pageSize = QSizeF(400, 400);
    TestGenerator generator(converter);
    load(generator,
         write(QStringLiteral("a.html"), "<p>a prefix of some length <a href='" + href + "'>first<br>2nd</a></p>"),
         m_pages);
    QCOMPARE(m_pages.size(), 1);
    // Counted while the generator still exists, so the object can't have been freed by the
    // generator's destructor.
    QCOMPARE(destroyedObjects, 1);
    QVERIFY(!m_pages.first()->hasAnnotations());
}

void TextDocumentGeneratorTest::boundingRectWithoutLayout()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("abc"));
    document.setPageSize(QSizeF(100, 100));
    // The rectangle and the page 7 are markers: a failed lookup must set the page to -1 and leave
    // the rectangle untouched.
    QRectF rect(1, 2, 3, 4);
    int page = 7;
    // Has to precede the call. The test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Start or end layout not found")));
    // The text has three characters, so positions 50 and 60 lie beyond its end and no block holds
    // them.
    TextDocumentUtils::calculateBoundingRect(&document, 50, 60, rect, page);
    QCOMPARE(page, -1);
    QCOMPARE(rect, QRectF(1, 2, 3, 4));
}

void TextDocumentGeneratorTest::textPageBoxes()
{
    auto *converter = new FixtureConverter;
    // Narrow enough to wrap the second paragraph, and tall enough to keep all the text on one
    // page.
    converter->pageSize = QSizeF(160, 1000);
    TestGenerator generator(converter);
    load(generator, write(QStringLiteral("a.txt"), "ab\nwrapping wrapping wrapping wrapping\ncd\nlast"), m_pages);
    QCOMPARE(m_pages.size(), 1);

    QScopedPointer<TextPage> textPage(generator.textPage(m_pages.first()));
    // A null area asks for the text of the whole page. The entities in the list belong to the
    // caller, which deletes them after the loop.
    const TextEntity::List words = textPage->words(nullptr, TextPage::IncludeOnAnyOverlap);
    QString text;
    for (const TextEntity *word : words) {
        // Each entity holds a single character, so joining them in order gives back the page's
        // text.
        QCOMPARE(word->text().size(), 1);
        text += word->text();
        if (word->text() == QLatin1String("\n")) {
            const NormalizedRect *area = word->area();
            // A line break has no glyph and gets a box 3 units wide. Areas are fractions of the
            // page, so that is 3 / 160 = 0.01875 here.
            QVERIFY2(qAbs((area->right - area->left) - 3.0 / 160) < 1e-9,
                     qPrintable(QString::number(area->right - area->left, 'g', 17)));
        }
    }
    qDeleteAll(words);

    // The wrapped paragraph's lines each end in a break.
    const QTextBlock wrapped = converter->converted->begin().next();
    const int lines = wrapped.layout()->lineCount();
    // Where the lines wrap depends on the font, so the expected text is built from the real
    // layout, and this check makes sure that there is a wrap to test.
    QVERIFY2(lines > 1, qPrintable(QString::number(lines)));
    QString expected = QStringLiteral("ab\n");
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = wrapped.layout()->lineAt(i);
        // A wrapped line's last character stands as the break; the last
        // line ends at the paragraph's own end.
        const int shown = i + 1 < lines ? line.textLength() - 1 : line.textLength();
        // If a wrapped line holds "wrapping " with its space, 9 characters, then 8 are copied and
        // the break takes the place of the space.
        expected += wrapped.text().mid(line.textStart(), shown) + QLatin1Char('\n');
    }
    expected += QStringLiteral("cd\n");
    // Only the start is compared, which leaves open how the last paragraph ends.
    QVERIFY2(text.startsWith(expected), qPrintable(text));
}

void TextDocumentGeneratorTest::textPageEndsBeforeNextPage()
{
    auto *converter = new FixtureConverter;
    TestGenerator generator(converter);
    load(generator, write(QStringLiteral("a.txt"), numberedLines(60)), m_pages);
    QVERIFY2(m_pages.size() >= 2, qPrintable(QString::number(m_pages.size())));

    // The last line laid out on the first page.
    QTextDocument *document = converter->converted;
    int lastOnFirst = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Block rectangles are in document coordinates, so a bottom edge within the first page
        // height means that the whole line is on page 0. Each paragraph is one line, which makes
        // the block number equal to the number in its text.
        if (document->documentLayout()->blockBoundingRect(block).bottom() <= document->pageSize().height())
            lastOnFirst = block.blockNumber();
    }
    QVERIFY2(lastOnFirst > 0, qPrintable(QString::number(lastOnFirst)));

    QScopedPointer<TextPage> first(generator.textPage(m_pages.at(0)));
    QScopedPointer<TextPage> second(generator.textPage(m_pages.at(1)));
    const QString firstText = first->text();
    const QString nextLine = QStringLiteral("line%1").arg(lastOnFirst + 1, 2, 10, QLatin1Char('0'));
    // The page's text ends with the line itself, with no break after it.
    QVERIFY2(firstText.endsWith(QStringLiteral("line%1").arg(lastOnFirst, 2, 10, QLatin1Char('0'))),
             qPrintable(firstText.right(20)));
    QVERIFY2(!firstText.contains(nextLine), qPrintable(firstText.right(40)));
    // With the two checks before it, this shows that no line is lost or repeated at the page
    // border.
    QVERIFY2(second->text().startsWith(nextLine), qPrintable(second->text().left(20)));
}

void TextDocumentGeneratorTest::pageImageAndMetaData()
{
    auto *converter = new FixtureConverter;
    TestGenerator generator(converter);
    load(generator,
         write(QStringLiteral("a.html"),
               "<html><head><title>The title</title></head><body><p><b>XXXX</b></p></body></html>"),
         m_pages);
    QCOMPARE(generator.metaData(QStringLiteral("DocumentTitle"), QVariant()).toString(), QStringLiteral("The title"));
    // A key that isn't handled gives an invalid variant, not an empty string.
    QVERIFY(!generator.metaData(QStringLiteral("StartFullScreen"), QVariant()).isValid());
    QCOMPARE(generator.generateDocumentInfo()->get(QStringLiteral("title")), QStringLiteral("The title"));

    // A font that differs from the generator's own, to see which one the document has after
    // drawing.
    converter->converted->setDefaultFont(QFont(QStringLiteral("Serif"), 30));
    // Twice the page size of 300 by 200 in both directions.
    PixmapRequest request(nullptr, 0, 600, 400, 1, PixmapRequest::NoFeature);
    const QImage image = generator.image(&request);
    QCOMPARE(image.size(), QSize(600, 400));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    // The far corner has no text, so it shows the page background.
    QCOMPARE(image.pixel(599, 399), qRgb(255, 255, 255));
    // The 30 point font set above has been replaced by the one the generator uses.
    QCOMPARE(converter->converted->defaultFont(), QFont());
    bool inked = false;
    // Looks at the top left 200 by 80 pixels, which is 100 by 40 page units, and stops at the
    // first pixel darker than middle grey.
    for (int y = 0; y < 80 && !inked; ++y) {
        for (int x = 0; x < 200 && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY2(inked, "the text is drawn in black at the top left");

    // Native printing lays the document out on the printer's pages.
    QPrinter printer;
    // The ".pdf" suffix makes QPrinter write a PDF file, so no real printer is needed.
    printer.setOutputFileName(m_dir->filePath(QStringLiteral("printed.pdf")));
    QVERIFY(generator.print(printer));
    const qint64 printed = QFileInfo(printer.outputFileName()).size();
    QVERIFY2(printed > 0, qPrintable(QString::number(printed)));
}

void TextDocumentGeneratorTest::exportFormats()
{
    // The formats are available before any document is loaded.
    TestGenerator generator(new FixtureConverter);
    const ExportFormat::List formats = generator.exportFormats();
    QVERIFY2(formats.size() >= 2, qPrintable(QString::number(formats.size())));
    QStringList types;
    for (const ExportFormat &format : formats)
        types << format.mimeType()->name();
    QStringList expected{"text/plain", "application/pdf"};
    // Which formats Qt can write depends on how it was built, so ODF and HTML are expected only
    // where the writer lists them. The order counts, since whole lists are compared.
    const QList<QByteArray> written = QTextDocumentWriter::supportedDocumentFormats();
    if (written.contains("ODF"))
        expected << QStringLiteral("application/vnd.oasis.opendocument.text");
    if (written.contains("HTML"))
        expected << QStringLiteral("text/html");
    QCOMPARE(types, expected);
    // Built once: every call hands out the same formats.
    QCOMPARE(generator.exportFormats().first(), formats.first());
}

void TextDocumentGeneratorTest::exportTo_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");

    // The start column holds the first bytes to expect: a PDF file begins with "%PDF-", and an ODF
    // file is a zip archive, which begins with "PK".
    QTest::newRow("plain text") << int(ExportFormat::PlainTextExport) << "out.txt" << QByteArray("Hello");
    QTest::newRow("pdf") << int(ExportFormat::PdfExport) << "out.pdf" << QByteArray("%PDF-");
    QTest::newRow("odf") << int(ExportFormat::OpenDocumentTextExport) << "out.odt" << QByteArray("PK");
    QTest::newRow("html") << int(ExportFormat::HtmlExport) << "out.html" << QByteArray("<!DOCTYPE");
}

void TextDocumentGeneratorTest::exportTo()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);

    const ExportFormat exportFormat = ExportFormat::standardFormat(ExportFormat::StandardExportFormat(format));
    auto *converter = new FixtureConverter;
    TestGenerator generator(converter);
    // Before a load there is nothing to write, and the call has to say so by returning false.
    QVERIFY2(!generator.exportTo(m_dir->filePath(name), exportFormat), "nothing to export without a document");
    load(generator, write(QStringLiteral("a.html"), "<p>Hello <b>world</b></p>"), m_pages);

    const QString target = m_dir->filePath(name);
    QVERIFY(generator.exportTo(target, exportFormat));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
    if (format == ExportFormat::PlainTextExport)
        QCOMPARE(QString::fromUtf8(bytes), converter->converted->toPlainText());
    // An ODF package must have its "mimetype" entry first in the archive. Python's zipfile module
    // lists the entries in order, and where python3 isn't installed this check is left out.
    if (format == ExportFormat::OpenDocumentTextExport) {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!python.isEmpty()) {
            QProcess zip;
            zip.start(
                python,
                QStringList{"-c", "import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).namelist()[0])", target});
            QVERIFY(zip.waitForFinished(60000));
            QCOMPARE(zip.readAllStandardOutput().trimmed(), QByteArray("mimetype"));
        }
    }

    // The directory "missing" doesn't exist, so the target can't be created and the failure has to
    // reach the caller.
    if (format == ExportFormat::PlainTextExport || format == ExportFormat::PdfExport)
        QVERIFY(!generator.exportTo(m_dir->filePath(QStringLiteral("missing/") + name), exportFormat));
    QVERIFY(generator.doCloseDocument());
}

void TextDocumentGeneratorTest::reparseConfig()
{
    TestGenerator bare(new FixtureConverter, true);
    // Without a configuration name there are no settings, and so reparsing can't report a change.
    QVERIFY(!bare.generalSettings());
    QVERIFY(!bare.reparseConfig());

    TestGenerator generator(new FixtureConverter, QStringLiteral("perusatextdocumentrc"));
    TextDocumentSettings *settings = generator.generalSettings();
    QVERIFY(settings);
    QVERIFY2(!generator.reparseConfig(), "the configured font is the one in use");
    const QFont chosen(QStringLiteral("Serif"), 17);
    settings->findItem(QStringLiteral("Font"))->setProperty(chosen);
    // The first call takes over the new font and reports the change; the second finds the same
    // font and reports none.
    QVERIFY(generator.reparseConfig());
    QVERIFY(!generator.reparseConfig());
    // setProperty() changes the item in memory only, so the file has to be written before another
    // generator can read the font from it.
    settings->writeConfig();

    // A new generator reads the font back from the file.
    TestGenerator again(new FixtureConverter, QStringLiteral("perusatextdocumentrc"));
    QCOMPARE(again.generalSettings()->font(), chosen);
}

void TextDocumentGeneratorTest::settingsWidget()
{
    TestGenerator generator(new FixtureConverter, QStringLiteral("perusatextwidgetrc"));
    // The expected text must match in full, and it has to be announced before addPages() is
    // called.
    QTest::ignoreMessage(QtWarningMsg, "You forgot to reimplement addPages in your TextDocumentGenerator");
    generator.addPages(nullptr);

    auto *widget = new TextDocumentSettingsWidget;
    QCOMPARE(widget->objectName(), QStringLiteral("TextDocumentSettings"));
    auto *form = widget->findChild<QFormLayout *>(QStringLiteral("formLayout"));
    QVERIFY(form);
    QCOMPARE(form->fieldGrowthPolicy(), QFormLayout::ExpandingFieldsGrow);
    // The name ties the widget to its setting: "vcfg_" followed by the item's name.
    auto *requester = widget->findChild<VFontRequester *>(QStringLiteral("vcfg_Font"));
    QVERIFY(requester);
    auto *label = qobject_cast<QLabel *>(form->labelForField(requester));
    QVERIFY(label);
    // The ampersand makes D the label's shortcut key.
    QCOMPARE(label->text(), QStringLiteral("&Default Font:"));
    widget->addRow(QStringLiteral("Other:"), new QLabel);
    // The font row is already there, so the added row makes two.
    QCOMPARE(form->rowCount(), 2);

    // The settings dialog binds the requester to the "Font" item.
    const QFont chosen(QStringLiteral("Monospace"), 13);
    generator.generalSettings()->findItem(QStringLiteral("Font"))->setProperty(chosen);
    VConfigDialog dialog(nullptr, QStringLiteral("settings"), generator.generalSettings());
    dialog.addPage(widget, QStringLiteral("Text"));
    QCOMPARE(requester->font(), chosen);
    const QFont picked(QStringLiteral("Serif"), 21);
    requester->setFont(picked);
    // Choosing a font in the requester leaves the setting as it was until this call copies it
    // over.
    dialog.updateSettings();
    QCOMPARE(generator.generalSettings()->font(), picked);
    // The dialog changed the setting but not the font the generator is using, so reparsing still
    // finds a difference.
    QVERIFY(generator.reparseConfig());
}

// The tests create widgets, fonts and printers, so they need the full application object that this
// macro sets up.
QTEST_MAIN(TextDocumentGeneratorTest)
#include "textdocumentgeneratortest.moc"
