// Snippet completion in a view: which repositories apply at the cursor, the
// model's shape and columns, the word range and the abort test, and the
// insertion as a template, also after the repository went away.

#include "snippettestsupport.h"
#include "viewfixture.h"

#include "orvikcompletionwidget.h"
#include "snippetcompletionmodel.h"
#include "syntaxtestdata.h"

#include <penna/codecompletionmodel.h>

#include <QTextEdit>
#include <QtTest>

using namespace SnippetTest;
using namespace ViewFixture;

namespace
{
// "@" switches to an embedded language up to the line end.
const QByteArray s_inner = SyntaxTest::language(
    "name=\"TInner\" section=\"TSources\" version=\"1\" extensions=\"*.inr\"",
    "<highlighting><contexts><context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\"/>"
    "</contexts><itemDatas><itemData name=\"Text\" defStyleNum=\"dsKeyword\"/></itemDatas></highlighting>");
// The outer language has one rule: at "@" it enters TInner by name. Its file and that of the inner
// one are both needed, or the mode at the cursor would not change within a line.
const QByteArray s_outer = SyntaxTest::language(
    "name=\"TOuter\" section=\"TSources\" version=\"1\" extensions=\"*.out\"",
    "<highlighting><contexts><context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\">"
    "<DetectChar char=\"@\" attribute=\"Text\" context=\"##TInner\"/></context>"
    "</contexts><itemDatas><itemData name=\"Text\" defStyleNum=\"dsNormal\"/></itemDatas></highlighting>");

// Writes name.xml into the personal folder and returns its path, the same string that is used to
// enable and to load the repository. An item is "name|body" or, in the long form,
// "prefix|name|arguments|postfix|body".
QString writeRepository(const QString &name, const QString &types, const QStringList &items,
                        const QString &nameSpace = QString())
{
    const QString file = personalFolder() + name + QLatin1String(".xml");
    VexaTest::writeFile(file, repositoryXml(name, types, items, nameSpace));
    return file;
}

// The entries hang below one group in the first top-level row, so their names are read from the
// Name column under that group, in the model's order. The order counts in the comparisons.
QStringList names(SnippetCompletionModel *model)
{
    QStringList result;
    const QModelIndex group = model->index(0, 0);
    for (int i = 0; i < model->rowCount(group); ++i)
        result.append(
            model->data(model->index(i, Penna::CodeCompletionModel::Name, group), Qt::DisplayRole).toString());
    return result;
}
}

// The tests share the editor object's one completion model, so what a test reads from it depends
// on the latest completionInvoked() call.
class SnippetCompletionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void applies_data();
    void applies();
    void modeAtCursor();
    void shape();
    void range_data();
    void range();
    void abort();
    void execute();
    void executeAfterRepositoryRemoved();
    void registeredInViews();
    void firstCompletionOfANewEditor();

private:
    // Looked up at each call and not kept: firstCompletionOfANewEditor() lets the editor object
    // go, and a stored pointer would then be left dangling.
    SnippetCompletionModel *model() { return ZazodGlobal::self()->snippetGlobal()->completionModel(); }
};

// Both languages are written before the first test opens a document. A failure here makes QtTest
// skip all the tests, which would otherwise fail for lack of the modes.
void SnippetCompletionTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY2(!SyntaxTest::write(QStringLiteral("tinner.xml"), s_inner).isEmpty(), "tinner.xml could not be written");
    QVERIFY2(!SyntaxTest::write(QStringLiteral("touter.xml"), s_outer).isEmpty(), "touter.xml could not be written");
}

// QtTest runs this before each test and each data row. Without it, a repository enabled for one
// row of applies() could still offer its snippets in the next.
void SnippetCompletionTest::init()
{
    clearStore();
    setEnabledRepositories({});
}

void SnippetCompletionTest::applies_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("offered");
    QTest::newRow("all types") << QString("*") << true << true;
    // Types are mode names separated by semicolons; one match in the list is enough.
    QTest::newRow("the mode") << QString("TOuter") << true << true;
    QTest::newRow("the mode among others") << QString("C;TOuter") << true << true;
    QTest::newRow("another mode") << QString("C") << true << false;
    // Differs from the mode "TOuter" only in case, which shows that names are compared
    // case-sensitively.
    QTest::newRow("other case") << QString("touter") << true << false;
    // Uses "*", so the type would fit and only the missing enabling can keep the snippets away.
    QTest::newRow("disabled") << QString("*") << false << false;
}

void SnippetCompletionTest::applies()
{
    QFETCH(QString, types);
    QFETCH(bool, enabled);
    QFETCH(bool, offered);
    const QString file = writeRepository(QStringLiteral("applies"), types, {"foo|x", "bar|y"});
    // The path is enabled before the repository is loaded, so the setting is already there when
    // the file is read.
    if (enabled)
        setEnabledRepositories({file});
    loadRepository(file);
    Fixture fixture({QStringLiteral("some text")});
    QVERIFY(fixture.doc->setHighlightingMode(QStringLiteral("TOuter")));
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    if (offered) {
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(names(model()), QStringList({QStringLiteral("foo"), QStringLiteral("bar")}));
    } else {
        // Not even an empty group.
        QCOMPARE(model()->rowCount(), 0);
    }
}

void SnippetCompletionTest::modeAtCursor()
{
    const QString outer = writeRepository(QStringLiteral("outer"), QStringLiteral("TOuter"), {"out|o"});
    const QString inner = writeRepository(QStringLiteral("inner"), QStringLiteral("TInner"), {"in|i"});
    setEnabledRepositories({outer, inner});
    loadRepository(outer);
    loadRepository(inner);
    Fixture fixture({QStringLiteral("abc @ def")});
    QVERIFY(fixture.doc->setHighlightingMode(QStringLiteral("TOuter")));
    fixture.view->setCursorPosition(Penna::Cursor(0, 8));
    // Checks the highlighting by itself first, so that a failure there is not taken for one of the
    // model. In "abc @ def" the "@" is at column 4; column 8 lies behind it and is in TInner,
    // while column 1 lies before it and is in TOuter.
    QCOMPARE(fixture.doc->highlightingModeAt(Penna::Cursor(0, 8)), QStringLiteral("TInner"));
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(names(model()), QStringList(QStringLiteral("in")));
    // Only the cursor moves; the range passed is the same default one in both calls. The model
    // therefore has to choose by the cursor, and to drop the entries of the call before.
    fixture.view->setCursorPosition(Penna::Cursor(0, 1));
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(names(model()), QStringList(QStringLiteral("out")));
}

void SnippetCompletionTest::shape()
{
    // The long item form fills every part, and the namespace "ns" is given apart from the name, so
    // each can be found again in its own column below.
    const QString file = writeRepository(QStringLiteral("shape"), QStringLiteral("*"), {"int|foo|(a, b)|const|body"},
                                         QStringLiteral("ns"));
    setEnabledRepositories({file});
    loadRepository(file);
    Fixture fixture({QString()});
    SnippetCompletionModel *snippets = model();
    snippets->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);

    const QModelIndex group = snippets->index(0, 0);
    QVERIFY(group.isValid());
    QVERIFY(!snippets->index(1, 0).isValid());
    // The internal id tells the two levels apart: 0 for the group, 1 for an entry. An entry's
    // parent is the group.
    QCOMPARE(group.internalId(), quintptr(0));
    QCOMPARE(snippets->data(group, Qt::DisplayRole).toString(), QStringLiteral("Snippets"));
    QCOMPARE(snippets->data(group, Penna::CodeCompletionModel::GroupRole).toInt(), 0);
    QCOMPARE(snippets->rowCount(group), 1);
    QCOMPARE(snippets->columnCount(group), 6);

    const QModelIndex item = snippets->index(0, Penna::CodeCompletionModel::Name, group);
    QCOMPARE(item.internalId(), quintptr(1));
    QCOMPARE(snippets->parent(item), group);
    QCOMPARE(snippets->rowCount(item), 0);
    // Entries have no children, the group has just one row, and with six columns the last valid
    // one is 5, so each of these three indexes must be invalid.
    QVERIFY(!snippets->index(0, 0, item).isValid());
    QVERIFY(!snippets->index(1, 0, group).isValid());
    QVERIFY(!snippets->index(0, 6, group).isValid());
    // The namespace is put straight before the name, with no separator: "ns" and "foo" give
    // "nsfoo".
    QCOMPARE(snippets->data(item, Qt::DisplayRole).toString(), QStringLiteral("nsfoo"));
    QCOMPARE(snippets->data(snippets->index(0, 0, group), Qt::DisplayRole).toString(), QStringLiteral("int"));
    QCOMPARE(snippets->data(snippets->index(0, 4, group), Qt::DisplayRole).toString(), QStringLiteral("(a, b)"));
    QCOMPARE(snippets->data(snippets->index(0, 5, group), Qt::DisplayRole).toString(), QStringLiteral("const"));
    // A column with nothing to show gives an invalid value, not an empty string.
    QVERIFY(!snippets->data(snippets->index(0, 1, group), Qt::DisplayRole).isValid());
    QCOMPARE(snippets->data(item, Penna::CodeCompletionModel::ExpandableRole).toBool(), true);
    // The entry expands to a read-only text widget that shows the snippet's body.
    QWidget *expanding = snippets->data(item, Penna::CodeCompletionModel::ExpandWidgetRole).value<QWidget *>();
    auto *text = qobject_cast<QTextEdit *>(expanding);
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("body"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->height(), 100);
    // The test disposes of the widget it was handed.
    delete expanding;
    // Every entry, the group and no index at all sort at depth 11000.
    for (const QModelIndex &index : {item, group, QModelIndex()})
        QCOMPARE(snippets->data(index, Penna::CodeCompletionModel::InheritanceDepthRole).toInt(), 11000);
}

// The column is where the cursor stands; start and end are the expected bounds of the word, the
// end being exclusive. The word runs both ways from the cursor until whitespace or the end of the
// line.
void SnippetCompletionTest::range_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("inside a word") << QString("foobar") << 3 << 0 << 6;
    // The cursor stands right behind "foo", before the space: the search back reaches column 0,
    // while the search forward stops at once at 3.
    QTest::newRow("word before a space") << QString("foo bar") << 3 << 0 << 3;
    // With two spaces at columns 1 and 2, the word starts at 3; the cursor at 6 is the end of the
    // line.
    QTest::newRow("after a space") << QString("x  foo") << 6 << 3 << 6;
    QTest::newRow("at the line start") << QString("foo") << 0 << 0 << 3;
    // Only the space at column 6 ends the word, so the dot and the parentheses are part of it and
    // the range is 0 to 6.
    QTest::newRow("punctuation belongs to it") << QString("a.b(c) d") << 2 << 0 << 6;
}

void SnippetCompletionTest::range()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(int, start);
    QFETCH(int, end);
    Fixture fixture({QStringLiteral("first"), line});
    const Penna::Range range = model()->completionRange(fixture.view, Penna::Cursor(1, column));
    QCOMPARE(range, Penna::Range(1, start, 1, end));
}

void SnippetCompletionTest::abort()
{
    Fixture fixture({QStringLiteral("xx foo")});
    // In "xx foo" the word covers columns 3 to 6. Completion goes on while the cursor is within
    // these bounds and the typed text has no whitespace.
    const Penna::Range word(0, 3, 0, 6);
    fixture.view->setCursorPosition(Penna::Cursor(0, 5));
    QVERIFY(!model()->shouldAbortCompletion(fixture.view, word, QStringLiteral("fo")));
    QVERIFY(model()->shouldAbortCompletion(fixture.view, word, QStringLiteral("fo ")));
    QVERIFY(model()->shouldAbortCompletion(fixture.view, word, QStringLiteral("f\to")));
    // Column 2 is before the start of the word, so even the text accepted above now ends the
    // completion.
    fixture.view->setCursorPosition(Penna::Cursor(0, 2));
    QVERIFY(model()->shouldAbortCompletion(fixture.view, word, QStringLiteral("fo")));
    // The end column itself still counts as inside; otherwise completion would stop while the user
    // types at the end of the word.
    fixture.view->setCursorPosition(Penna::Cursor(0, 6));
    QVERIFY(!model()->shouldAbortCompletion(fixture.view, word, QStringLiteral("foo")));
}

void SnippetCompletionTest::execute()
{
    const QString file = writeRepository(QStringLiteral("exec"), QStringLiteral("*"), {"foo|call(${arg})"});
    setEnabledRepositories({file});
    loadRepository(file);
    Fixture fixture({QStringLiteral("x fo y")});
    fixture.view->setCursorPosition(Penna::Cursor(0, 4));
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    const QModelIndex group = model()->index(0, 0);
    // The range 2 to 4 is the "fo" in "x fo y", and only that is replaced; the text on both sides
    // stays. The index is in column 0, not in the Name column, so the row alone has to pick the
    // snippet.
    model()->executeCompletionItem2(fixture.doc.get(), Penna::Range(0, 2, 0, 4), model()->index(0, 0, group));
    QCOMPARE(fixture.doc->line(0), QStringLiteral("x call(arg) y"));
    // A template: the field is selected for typing over.
    QCOMPARE(fixture.view->selectionText(), QStringLiteral("arg"));
}

void SnippetCompletionTest::executeAfterRepositoryRemoved()
{
    const QString file = writeRepository(QStringLiteral("gone"), QStringLiteral("*"), {"foo|done"});
    setEnabledRepositories({file});
    SnippetRepository *repository = loadRepository(file);
    // Gives the repository a script, so that the removal below also covers one that has registered
    // a script.
    repository->setScript(QStringLiteral("function f() { return 1; }"));
    Fixture fixture({QStringLiteral("fo")});
    fixture.view->setCursorPosition(Penna::Cursor(0, 2));
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    // Destroys the repository while the model still lists its snippet. The insertion below must
    // work from what the model itself holds, and the local pointer must not be used any more.
    repository->remove();
    const QModelIndex group = model()->index(0, 0);
    model()->executeCompletionItem2(fixture.doc.get(), Penna::Range(0, 0, 0, 2), model()->index(0, 0, group));
    QCOMPARE(fixture.doc->line(0), QStringLiteral("done"));

    // A closed view leaves nothing to execute in.
    model()->completionInvoked(fixture.view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    // Nothing is compared after this. The test is that the call below returns normally with the
    // document gone and a null one passed in.
    fixture.doc.reset();
    model()->executeCompletionItem2(nullptr, Penna::Range(0, 0, 0, 2), model()->index(0, 0, model()->index(0, 0)));
}

void SnippetCompletionTest::registeredInViews()
{
    Fixture fixture({QStringLiteral("x")});
    ZazodCompletionWidget *completion = fixture.view->completionWidget();
    // The test has registered nothing itself: a new view comes with the model.
    QVERIFY(completion->isCompletionModelRegistered(model()));
    // Applying the settings again keeps one registration.
    fixture.view->updateConfig();
    // One call has to be enough. Had updateConfig() added a second registration, the model would
    // still be registered after it.
    fixture.view->unregisterCompletionModel(model());
    QVERIFY(!completion->isCompletionModelRegistered(model()));
}

void SnippetCompletionTest::firstCompletionOfANewEditor()
{
    // Written and enabled while the old editor object is still there; the new store later finds
    // the file by itself in the data folder, so loadRepository() is not used here.
    const QString file = writeRepository(QStringLiteral("first"), QStringLiteral("*"), {"alpha|a", "beta|b"});
    setEnabledRepositories({file});
    // The next view is the first of a new editor object, whose store has not
    // read the data folders yet.
    ZazodGlobal::releaseReference();
    // Makes sure that nothing else holds the editor object; if it lived on, the store would not be
    // new and the test would prove nothing.
    QVERIFY(!ZazodGlobal::exists());

    // Completion before the event loop ever ran: the files are read for it.
    ZazodDocument doc;
    doc.setText(QStringLiteral("x"));
    // No events are processed between the creation of the view and the completion, so the queued
    // reads of the files cannot have run yet.
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    model()->completionInvoked(view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(names(model()), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));
    // The lookup needs the exact path, so the store must have found the file under the same path
    // that was written.
    SnippetRepository *repository = store()->repositoryForFile(file);
    QVERIFY(repository);
    QCOMPARE(snippetNames(repository), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));

    // Its queued read finds nothing left to do: the snippets are not doubled.
    QCoreApplication::processEvents();
    QCOMPARE(snippetNames(repository), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));
    // A fresh completion after the queued reads must list each name once as well.
    model()->completionInvoked(view, Penna::Range(), Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(names(model()), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));
}

// Supplies the application object that the views need and runs the test slots in the order of
// their declaration. The .moc file is included below because the class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(SnippetCompletionTest)

#include "snippetcompletiontest.moc"
