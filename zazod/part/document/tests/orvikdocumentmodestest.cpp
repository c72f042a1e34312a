// File types and highlighting of a document: the user-choice rules, what a
// file type brings (highlighting, indenter, variable line), the registry
// lists, and the highlighting queries at positions, with and without views.

#include "documentfixture.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikrenderer.h"
#include "syntaxtestdata.h"

#include <messagecapture.h>
#include <penna/message.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace DocumentFixture;

namespace
{
// "/*" to "*/" is a comment over lines, "#" a comment to the line end.
const QByteArray s_blocks = SyntaxTest::language(
    "name=\"TBlocks\" section=\"TSources\" version=\"1\" extensions=\"*.blk\"",
    "<highlighting><contexts>"
    "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\">"
    "<Detect2Chars char=\"/\" char1=\"*\" attribute=\"Comment\" context=\"Block\"/>"
    "<DetectChar char=\"#\" attribute=\"Comment\" context=\"Line\"/>"
    "</context>"
    "<context name=\"Block\" attribute=\"Comment\" lineEndContext=\"#stay\">"
    "<Detect2Chars char=\"*\" char1=\"/\" attribute=\"Comment\" context=\"#pop\"/>"
    "</context>"
    "<context name=\"Line\" attribute=\"Comment\" lineEndContext=\"#pop\"/>"
    "</contexts><itemDatas>"
    "<itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
    "<itemData name=\"Comment\" defStyleNum=\"dsComment\"/>"
    "</itemDatas></highlighting>");

// Writes one file type as a group of the configuration file that the mode registry reads. Calls
// with different names add up, as each one touches only its own group.
void writeType(const QString &name, const QMap<QString, QString> &entries)
{
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    VConfigGroup group(&config, name);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        group.writeEntry(it.key(), it.value());
    // Puts the entries on disk at once. The registry reads the file through a configuration object
    // of its own and would not see entries that are still held here.
    config.sync();
}

}

class ZazodDocumentModesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void setModeEmpty();
    void userChoiceWins();
    void typeBringsHighlightingIndenterAndVariables();
    void keptHighlighting();
    void bomSetByUser();
    void highlightingModes();
    void lists();
    void isCommentAndDefStyle_data();
    void isCommentAndDefStyle();
    void withoutViews();
    void lineAttributes();
    void highlightingModeAt();

private:
    // Fills the document and sets the highlighting directly, without a file type, so the tests of
    // highlighting queries don't depend on what a type brings.
    void load(ZazodDocument &doc, const QStringList &lines);
};

void ZazodDocumentModesTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY2(!SyntaxTest::write(QStringLiteral("tblocks.xml"), s_blocks).isEmpty(), "tblocks.xml could not be written");
    // The two types differ in each thing a type can bring: highlighting, indenter and tab width.
    // The variables ending in "-probe" only show whose variable line was read, so a test can tell
    // which type was applied and whether the other left a trace.
    writeType(QStringLiteral("TOne"), {{"Section", "TTypes"},
                                       {"Highlighting", "TBlocks"},
                                       {"Indenter", "cstyle"},
                                       {"Variables", "zazod: tab-width 3; bom on; one-probe 1;"}});
    writeType(QStringLiteral("TTwo"), {{"Section", "TTypes"},
                                       {"Highlighting", "None"},
                                       {"Indenter", "python"},
                                       {"Variables", "zazod: tab-width 5; two-probe 1;"}});
    // The editor object and its registries come after the files above.
    QVERIFY2(ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("TOne")).number >= 0
                 || !ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("TOne")).name.isEmpty(),
             "the file type TOne is not registered");
}

void ZazodDocumentModesTest::load(ZazodDocument &doc, const QStringList &lines)
{
    fill(doc, lines);
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TBlocks")));
}

void ZazodDocumentModesTest::setModeEmpty()
{
    MessageDocument doc;
    QVERIFY(doc.setMode(QStringLiteral("TOne")));
    // Created after the first setMode(), so it counts the signal of the second call only. An empty
    // name is accepted and signalled but keeps the type TOne.
    QSignalSpy changed(&doc, &Penna::Document::modeChanged);
    QVERIFY(doc.setMode(QString()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.mode(), QStringLiteral("TOne"));
}

void ZazodDocumentModesTest::userChoiceWins()
{
    MessageDocument doc;
    QSignalSpy changed(&doc, &Penna::Document::modeChanged);
    // The second argument says whether the user made the choice. The call with false comes later
    // but may not replace the type chosen with true.
    doc.updateFileType(QStringLiteral("TOne"), true);
    doc.updateFileType(QStringLiteral("TTwo"), false);
    QCOMPARE(doc.mode(), QStringLiteral("TOne"));
    // The refused change is signalled too, so a listener can't take the signal as proof that the
    // type is a new one.
    QCOMPARE(changed.count(), 2);
    // The variable line of the refused type must not be read either; otherwise its tab width would
    // apply under the name of TOne.
    QVERIFY(doc.variable(QStringLiteral("two-probe")).isNull());

    // The user may change it again.
    doc.updateFileType(QStringLiteral("TTwo"), true);
    QCOMPARE(doc.mode(), QStringLiteral("TTwo"));
}

void ZazodDocumentModesTest::typeBringsHighlightingIndenterAndVariables()
{
    MessageDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    // Read after the view exists, so the updates made while creating it don't count. The type
    // changes the indenter, the tab width and the byte order mark, and together they may raise the
    // number by one only.
    const int before = view->renderer()->configUpdates();
    QVERIFY(doc.setMode(QStringLiteral("TOne")));
    QCOMPARE(doc.highlightingMode(), QStringLiteral("TBlocks"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("cstyle"));
    QCOMPARE(doc.config()->tabWidth(), 3);
    QVERIFY(doc.config()->bom());
    QCOMPARE(doc.variable(QStringLiteral("one-probe")), QStringLiteral("1"));
    // One notice to the view's renderer for the whole change.
    QCOMPARE(view->renderer()->configUpdates(), before + 1);
}

void ZazodDocumentModesTest::keptHighlighting()
{
    MessageDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TBlocks")));
    // The highlighting has to be chosen first, as this call holds on to what is set. TTwo names
    // "None", which would otherwise replace TBlocks.
    doc.setDontChangeHlOnSave();
    QVERIFY(doc.setMode(QStringLiteral("TTwo")));
    // The highlighting stays; the indenter and the variable line apply.
    QCOMPARE(doc.highlightingMode(), QStringLiteral("TBlocks"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("python"));
    QCOMPARE(doc.config()->tabWidth(), 5);
}

void ZazodDocumentModesTest::bomSetByUser()
{
    MessageDocument doc;
    doc.config()->setBom(false);
    // Marks the value set above as the user's own, so the "bom on" in the variable line of TOne is
    // passed over. The tab width of 3 checked at the end shows that the rest of that line still
    // applies.
    doc.bomSetByUser();
    QVERIFY(doc.setMode(QStringLiteral("TOne")));
    QVERIFY(!doc.config()->bom());
    QCOMPARE(doc.config()->tabWidth(), 3);
}

void ZazodDocumentModesTest::highlightingModes()
{
    MessageDocument doc;
    QSignalSpy changed(&doc, &Penna::Document::highlightingModeChanged);
    // An unknown name gives false, keeps the highlighting in use and sends no signal. The spy
    // therefore stands at 0 before the valid name and at 1 after it.
    QVERIFY(!doc.setHighlightingMode(QStringLiteral("No Such Highlighting")));
    QCOMPARE(doc.highlightingMode(), QStringLiteral("None"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TBlocks")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.highlightingMode(), QStringLiteral("TBlocks"));
}

void ZazodDocumentModesTest::lists()
{
    MessageDocument doc;
    const QStringList modes = doc.modes();
    QCOMPARE(modes.first(), QStringLiteral("Normal"));
    const int one = modes.indexOf(QStringLiteral("TOne"));
    // Index 0 belongs to "Normal", so a type from the configuration has to come later. On failure
    // the whole list is printed.
    QVERIFY2(one > 0, qPrintable(modes.join(QLatin1Char('|'))));
    // The section is asked for by the index in modes(), so both must count the types in the same
    // order. An index past the end or below zero gives an empty section.
    QCOMPARE(doc.modeSection(one), QStringLiteral("TTypes"));
    QVERIFY(doc.modeSection(modes.size()).isEmpty());
    QVERIFY(doc.modeSection(-1).isEmpty());

    const QStringList hls = doc.highlightingModes();
    const int blocks = hls.indexOf(QStringLiteral("TBlocks"));
    QVERIFY2(blocks >= 0, qPrintable(hls.join(QLatin1Char('|'))));
    QCOMPARE(doc.highlightingModeSection(blocks), QStringLiteral("TSources"));
    QVERIFY(doc.highlightingModeSection(hls.size()).isEmpty());
}

void ZazodDocumentModesTest::isCommentAndDefStyle_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // The expected style is 0 for plain text, 8 for a comment and -1 where there is no answer.
    QTest::addColumn<int>("defStyle");

    // Lines: "a /* b", "c d", "e */ f", "g # h"
    QTest::newRow("plain text") << 0 << 0 << 0;
    QTest::newRow("comment opener") << 0 << 2 << 8;
    QTest::newRow("end of a line inside the block comment") << 0 << 6 << 8;
    QTest::newRow("middle line of the block") << 1 << 1 << 8;
    QTest::newRow("after the block") << 2 << 5 << 0;
    QTest::newRow("past the line end") << 0 << 7 << -1;
    QTest::newRow("negative column") << 0 << -1 << -1;
    QTest::newRow("line outside") << 4 << 0 << -1;
}

void ZazodDocumentModesTest::isCommentAndDefStyle()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, defStyle);

    MessageDocument doc;
    // The query needs a view: without one it gives -1 even inside a comment, as withoutViews()
    // checks.
    doc.createView(nullptr);
    load(doc, {QStringLiteral("a /* b"), QStringLiteral("c d"), QStringLiteral("e */ f"), QStringLiteral("g # h")});
    QCOMPARE(doc.defStyleNum(line, column), defStyle);
    // The two queries have to agree: isComment() is true exactly in the rows with style 8, and so
    // false for positions outside the text.
    QCOMPARE(doc.isComment(line, column), defStyle == 8);
}

void ZazodDocumentModesTest::withoutViews()
{
    MessageDocument doc;
    load(doc, {QStringLiteral("a /* b")});
    // Column 3 is inside the comment and would give its style if the document had a view.
    QCOMPARE(doc.defStyleNum(0, 3), -1);

    // Set up before the two calls, so that it collects their warnings. The texts are compared word
    // for word, and a change of the wording has to be made here as well.
    VexaTest::MessageCapture capture;
    QVERIFY(!doc.defaultStyle(Penna::HighlightInterface::dsComment));
    QCOMPARE(doc.lineAttributes(0).size(), 0);
    const QStringList warnings = capture.texts(QtWarningMsg);
    QVERIFY2(warnings.contains(
                 QStringLiteral("ATTENTION: cannot access defaultStyle() without any View (will be fixed eventually)")),
             qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY2(warnings.contains(QStringLiteral(
                 "ATTENTION: cannot access lineAttributes() without any View (will be fixed eventually)")),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

void ZazodDocumentModesTest::lineAttributes()
{
    MessageDocument doc;
    doc.createView(nullptr);
    load(doc, {QStringLiteral("ab /* c */ d")});
    const QList<Penna::HighlightInterface::AttributeBlock> blocks = doc.lineAttributes(0);
    // Attribute 0 (plain text) is left out.
    QVERIFY2(!blocks.isEmpty(), "no attribute blocks on line 0");
    for (const Penna::HighlightInterface::AttributeBlock &block : blocks) {
        QVERIFY2(block.start >= 3 && block.start + block.length <= 10,
                 qPrintable(QStringLiteral("block at %1, length %2").arg(block.start).arg(block.length)));
        QVERIFY(block.attribute);
    }
    QCOMPARE(doc.lineAttributes(5).size(), 0);
    // The entry of the highlighting's list, with the view's background
    // filled in when it has none of its own.
    const Penna::Attribute::Ptr normal = doc.defaultStyle(Penna::HighlightInterface::dsNormal);
    QVERIFY(normal);
    QVERIFY(normal->hasProperty(QTextFormat::BackgroundBrush));
    // A number that is no default style gives a null attribute, so callers have to check the
    // result before they use it.
    QVERIFY(!doc.defaultStyle(Penna::HighlightInterface::DefaultStyle(999)));
}

void ZazodDocumentModesTest::highlightingModeAt()
{
    MessageDocument doc;
    doc.createView(nullptr);
    load(doc, {QStringLiteral("a /* b")});
    // Inside the comment, at the end of the line and on a line that does not exist, the answer is
    // the same: where no text can tell, the highlighting of the document is given.
    QCOMPARE(doc.highlightingModeAt(Penna::Cursor(0, 3)), QStringLiteral("TBlocks"));
    QCOMPARE(doc.highlightingModeAt(Penna::Cursor(0, 6)), QStringLiteral("TBlocks"));
    QCOMPARE(doc.highlightingModeAt(Penna::Cursor(9, 0)), QStringLiteral("TBlocks"));
}

// Supplies main() with an application object, which the views created in these tests need. QtTest
// runs initTestCase() before the other slots, so the types and the highlighting are in place for
// each of them.
QTEST_MAIN(ZazodDocumentModesTest)

#include "orvikdocumentmodestest.moc"
