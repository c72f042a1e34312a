// Definitions that misbehave, written for the test into the user's syntax
// folder beside a harmless one: a pattern that backtracks without end, a
// context stack pushed without end and a pattern too costly to build. Each
// line still ends, the debug stream names the file once and the harmless
// definition goes on working.

#include "messagecapture.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orviktextline.h"
#include "orvikview.h"
#include "syntaxtestdata.h"
#include "vexatest.h"

#include "vdialogresponder.h"
#include "vurl.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <memory>

using namespace SyntaxTest;

namespace
{
using Lines = QVector<QSharedPointer<Zazod::TextLineData>>;

// A definition named "Hostile" whose context "A" (attribute 1, "Plain")
// holds rules, and any more contexts after it; rules match as "Match" (2).
QByteArray hostile(const QByteArray &rules, const QByteArray &contextAttributes = QByteArray(),
                   const QByteArray &moreContexts = QByteArray())
{
    return language("name=\"Hostile\" section=\"Test\" extensions=\"*.hostile\"",
                    "<highlighting><contexts><context name=\"A\" attribute=\"Plain\" lineEndContext=\"#stay\" "
                        + contextAttributes + ">" + rules + "</context>" + moreContexts
                        + "</contexts><itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/>"
                          "<itemData name=\"Plain\" defStyleNum=\"dsString\"/>"
                          "<itemData name=\"Match\" defStyleNum=\"dsKeyword\"/></itemDatas></highlighting>");
}

// Numbers in a definition that does nothing wrong.
QByteArray harmless()
{
    return language("name=\"Harmless\" section=\"Test\" extensions=\"*.harmless\"",
                    "<highlighting><contexts><context name=\"N\" attribute=\"Normal\" lineEndContext=\"#stay\">"
                    "<RegExpr String=\"[0-9]+\" attribute=\"Number\"/></context></contexts>"
                    "<itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/>"
                    "<itemData name=\"Number\" defStyleNum=\"dsDecVal\"/></itemDatas></highlighting>");
}

QStringList repeated(int count, const QString &text)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts << text;
    return texts;
}

Lines makeLines(const QStringList &texts)
{
    Lines lines;
    for (const QString &text : texts)
        lines << QSharedPointer<Zazod::TextLineData>::create(text);
    return lines;
}

void highlight(ZazodHighlighting *hl, Lines &lines)
{
    const Zazod::TextLineData empty;
    for (int i = 0; i < lines.size(); ++i) {
        bool changed = false;
        hl->doHighlight(i ? lines.at(i - 1).data() : nullptr, lines[i].data(),
                        i + 1 < lines.size() ? lines.at(i + 1).data() : &empty, changed, 4);
    }
}

// The attribute of a column by the line's runs, 0 where none covers it.
int attributeAt(const Zazod::TextLineData &line, int column)
{
    int attribute = 0;
    for (const Zazod::TextLineData::Attribute &run : line.attributesList()) {
        if (run.offset <= column && column < run.offset + run.length)
            attribute = run.attributeValue;
    }
    return attribute;
}

// The harmless definition colours the digits of "x 123" with its attribute 1.
bool harmlessWorks(ZazodHlManager &registry)
{
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Harmless")));
    hl->use();
    Lines lines = makeLines({QStringLiteral("x 123")});
    highlight(hl, lines);
    const bool works = attributeAt(*lines.at(0), 0) == 0 && attributeAt(*lines.at(0), 2) == 1
                       && attributeAt(*lines.at(0), 4) == 1;
    hl->release();
    return works;
}

// Leaves the calling child 512 MB of address space beyond what it holds.
bool limitAddressSpace()
{
    const qint64 inUse = VexaTest::statusBytes("VmSize:");
    const rlimit limit = {rlim_t(inUse + (512 << 20)), rlim_t(inUse + (512 << 20))};
    return inUse > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// How many warnings name the hostile definition's file and say what.
int reportsOf(const VexaTest::MessageCapture &capture, const QString &what)
{
    int count = 0;
    for (const QString &text : capture.texts(QtWarningMsg)) {
        if (text.contains(QLatin1String("hostile.xml")) && text.contains(what))
            ++count;
    }
    return count;
}
}

class OrvikHlBoundsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void patternHasALineBudget_data();
    void patternHasALineBudget();
    void stackIsBounded_data();
    void stackIsBounded();
    void hugePatternRefused();
    void editorGoesOn();

private:
    std::unique_ptr<VScriptedDialogResponder> responder;
};

void OrvikHlBoundsTest::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13000.warning=true"));
}

void OrvikHlBoundsTest::init()
{
    clean();
    QVERIFY(!write(QStringLiteral("harmless.xml"), harmless()).isEmpty());
    responder.reset(new VScriptedDialogResponder);
}

void OrvikHlBoundsTest::cleanup()
{
    responder.reset();
    clean();
}

void OrvikHlBoundsTest::patternHasALineBudget_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QStringList>("texts");
    // Whether the budget runs out, or the search ends in time anyway, and
    // the attribute of the last column then.
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("lastAttribute");
    const QStringList fifty = repeated(50, QString(4000, QLatin1Char('a')) + QLatin1Char('b'));
    const QStringList pasted{QString(200000, QLatin1Char('a')) + QLatin1Char('b')};
    QTest::newRow("back reference, 50 lines of 4,000 a") << QByteArray("(a+)\\1+$") << fifty << true << 1;
    QTest::newRow("back reference, a pasted line") << QByteArray("(a+)\\1+$") << pasted << true << 1;
    QTest::newRow("nested repeats") << QByteArray("(a+)+$") << pasted << true << 1;
    QTest::newRow("a repeat tried at every start") << QByteArray("a*$") << pasted << false << 1;
    QTest::newRow("a repeat in a look-ahead at every start") << QByteArray("(?=a*[0-9])") << pasted << true << 1;
    QTest::newRow("repeated class") << QByteArray("([a-z]+)*[0-9]") << pasted << true << 1;
    QTest::newRow("look-ahead") << QByteArray("(?=(a+)+b)a") << pasted << true << 1;
    // A string of a million characters is no runaway: it matches whole.
    QTest::newRow("a long string") << QByteArray("&quot;(?:[^&quot;\\\\]|\\\\.)*&quot;")
                                   << QStringList{QLatin1Char('"') + QString(1000000, QLatin1Char('a')) + QLatin1Char('"')}
                                   << false << 2;
}

// A pattern that backtracks without end stops at the line's budget: the
// rest of the line takes the context's attribute, every line is reached,
// and the debug stream names the definition once.
void OrvikHlBoundsTest::patternHasALineBudget()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QStringList, texts);
    QFETCH(bool, stopped);
    QFETCH(int, lastAttribute);
    QVERIFY(!write(QStringLiteral("hostile.xml"),
                   hostile("<RegExpr String=\"" + pattern + "\" attribute=\"Match\" context=\"#stay\"/>"))
                 .isEmpty());
    VexaTest::MessageCapture capture;
    ZazodHlManager registry;
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Hostile")));
    hl->use();
    Lines lines = makeLines(texts);
    QElapsedTimer clock;
    clock.start();
    highlight(hl, lines);
    const qint64 took = clock.elapsed();
    hl->release();
    QVERIFY2(took < 20000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    const Zazod::TextLineData &last = *lines.last();
    QCOMPARE(attributeAt(last, last.length() - 1), lastAttribute);
    QCOMPARE(reportsOf(capture, QStringLiteral("budget")), stopped ? 1 : 0);
    QVERIFY(harmlessWorks(registry));
}

void OrvikHlBoundsTest::stackIsBounded_data()
{
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QStringList>("texts");
    const QStringList lines = repeated(2000, QString(1000, QLatin1Char('x')));
    QTest::newRow("look-ahead ping-pong")
        << hostile("<RegExpr String=\".\" lookAhead=\"true\" context=\"B\"/>", QByteArray(),
                   "<context name=\"B\" attribute=\"Plain\" lineEndContext=\"#stay\">"
                   "<RegExpr String=\".\" lookAhead=\"true\" context=\"A\"/></context>")
        << lines;
    QTest::newRow("fallthrough cycle") << hostile(QByteArray(), "fallthrough=\"true\" fallthroughContext=\"B\"",
                                                  "<context name=\"B\" attribute=\"Plain\" lineEndContext=\"#stay\" "
                                                  "fallthrough=\"true\" fallthroughContext=\"A\"/>")
                                       << lines;
    QTest::newRow("a push on every character") << hostile("<RegExpr String=\".\" context=\"A\"/>") << lines;
    QTest::newRow("a push on every empty line")
        << hostile(QByteArray(), "lineEmptyContext=\"A\"") << repeated(200000, QString());
}

// Pushes stop at the deepest stack, and a line whose stack did not change
// shares the previous line's: the lines hold a bounded amount, in a child
// whose address space would not hold one copy of an unbounded stack a line.
void OrvikHlBoundsTest::stackIsBounded()
{
    QFETCH(QByteArray, definition);
    QFETCH(QStringList, texts);
    QVERIFY(!write(QStringLiteral("hostile.xml"), definition).isEmpty());
    if (VexaTest::underSanitizer())
        QSKIP("the sanitizer's memory says nothing about the program's own");
    const int code = VexaTest::runInChild([&]() {
        VexaTest::MessageCapture capture;
        ZazodHlManager registry;
        ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Hostile")));
        hl->use();
        Lines lines = makeLines(texts);
        if (!limitAddressSpace())
            return 77;
        highlight(hl, lines);
        int deepest = 0;
        for (const auto &line : lines)
            deepest = qMax(deepest, line->contextStack().size());
        if (deepest > 1024)
            return 1;
        if (lines.last()->contextStack().constData() != lines.at(lines.size() - 2)->contextStack().constData())
            return 2;
        hl->release();
        if (!harmlessWorks(registry))
            return 3;
        return 0;
    });
    if (code == 77)
        QSKIP("the child's address space could not be limited");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1 too deep, 2 stack not shared, 3 harmless "
                                                  "broken, -1 the child crashed)")
                                       .arg(code)));
}

// A pattern of 20,000 alternatives is refused unbuilt, as the search bar
// refuses it: the build's warnings name the file and the line, the rule
// never matches and the rest of the definition works.
void OrvikHlBoundsTest::hugePatternRefused()
{
    QByteArray alternatives;
    for (int i = 0; i < 20000; ++i)
        alternatives += (i ? "|" : "") + QByteArray("word") + QByteArray::number(i);
    QVERIFY(!write(QStringLiteral("hostile.xml"),
                   hostile("<DetectChar char=\"#\" attribute=\"Match\"/>\n<RegExpr String=\"" + alternatives
                           + "\" attribute=\"Match\"/>"))
                 .isEmpty());
    if (VexaTest::underSanitizer())
        QSKIP("the sanitizer's memory says nothing about the program's own");
    responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    VexaTest::MessageCapture capture;
    ZazodHlManager registry;
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Hostile")));
    const int code = VexaTest::runInChild([&]() {
        if (!limitAddressSpace())
            return 77;
        hl->use();
        QCoreApplication::processEvents();
        Lines lines = makeLines({QStringLiteral("# word7")});
        highlight(hl, lines);
        if (attributeAt(*lines.at(0), 0) != 2 || attributeAt(*lines.at(0), 3) != 1)
            return 1;
        hl->release();
        return 0;
    });
    if (code == 77)
        QSKIP("the child's address space could not be limited");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1 highlighting, -1 the child crashed)").arg(code)));

    // Once more here, for the box and the messages.
    hl->use();
    QCoreApplication::processEvents();
    hl->release();
    QCOMPARE(responder->requests().size(), 1);
    QVERIFY2(responder->requests().at(0).details.contains(QLatin1String("hostile.xml, line 4")),
             qPrintable(responder->requests().at(0).details));
    QVERIFY(responder->requests().at(0).details.contains(QLatin1String("pattern too long")));
    QCOMPARE(reportsOf(capture, QStringLiteral("line 4")), 1);
    QVERIFY(harmlessWorks(registry));
}

// A file of the hostile type opens, paints, takes typing and saves as any
// other: its lines are highlighted within their budget.
void OrvikHlBoundsTest::editorGoesOn()
{
    QVERIFY(!write(QStringLiteral("hostile.xml"),
                   hostile("<RegExpr String=\"(a+)\\1+$\" attribute=\"Match\"/><RegExpr String=\"b\" "
                           "attribute=\"Match\" context=\"A\"/>"))
                 .isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.hostile"));
    const QString text = repeated(50, QString(4000, QLatin1Char('a')) + QLatin1Char('b')).join(QLatin1Char('\n'));
    QVERIFY(VexaTest::writeFile(path, text.toLatin1()));

    QElapsedTimer clock;
    clock.start();
    {
        ZazodDocument doc;
        QVERIFY(doc.openUrl(VUrl::fromLocalFile(path)));
        QCOMPARE(doc.highlightingMode(), QStringLiteral("Hostile"));
        auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
        view->resize(600, 400);
        view->show();
        view->grab();
        QWidget *keys = view->focusProxy() ? view->focusProxy() : view;
        QTest::keyClicks(keys, QStringLiteral("xyz"));
        view->grab();
        QVERIFY(doc.documentSave());
        delete view;
    }
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QVERIFY(VexaTest::readFile(path).startsWith("xyzaaaa"));
}

QTEST_MAIN(OrvikHlBoundsTest)
#include "orvikhlboundstest.moc"
