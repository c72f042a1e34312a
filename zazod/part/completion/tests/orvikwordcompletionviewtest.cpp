// The word completion actions of a view: reusing the words above and below
// the cursor, shell completion, and the model's registration.

#include "completionpopupfixture.h"
#include "orvikcompletionmodel.h"
#include "orvikviewconfig.h"
#include "orvikwordcompletionview.h"
#include "pennatest.h"

#include <penna/movingrange.h>
#include <vaction.h>
#include <vactioncollection.h>
#include <vnotification.h>

#include <QtTest>

namespace
{
// A hidden view over the lines, the cursor at the end of the last one.
struct Fixture {
    // The view has no parent widget, so the destructor must delete it. The word completion object
    // is found as a child of the view and is deleted along with it.
    explicit Fixture(const QStringList &lines)
        : doc(new ZazodDocument)
    {
        doc->setText(lines.join(QLatin1Char('\n')));
        view = new ZazodView(doc.get(), nullptr);
        const int last = doc->lines() - 1;
        view->setCursorPosition(Penna::Cursor(last, doc->lineLength(last)));
        words = view->findChild<ZazodWordCompletionView *>();
    }
    // Runs before doc is released, so the view never outlives its document.
    ~Fixture() { delete view; }
    // The name must be that of an existing action, as the result is used unchecked. trigger() runs
    // the connected slots directly, so tests can look at the text right after it.
    void trigger(const char *name) { view->actionCollection()->action(QLatin1String(name))->trigger(); }
    QString lastLine() const { return doc->line(doc->lines() - 1); }
    // The inserted text while it carries the highlight.
    QList<Penna::MovingRange *> highlighted() const
    {
        // The range object is there even without a highlight, so it counts only when it is bound
        // to a view, valid, not empty and has a background brush. The attribute is looked at last,
        // once the other conditions hold.
        Penna::MovingRange *range = words->lastInserted();
        if (range->view() && range->toRange().isValid() && !range->isEmpty()
            && range->attribute()->hasProperty(QTextFormat::BackgroundBrush))
            return {range};
        return {};
    }
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    ZazodWordCompletionView *words = nullptr;
};
}

class OrvikWordCompletionViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void actions_data();
    void actions();
    void reuseRun();
    void reuse_data();
    void reuse();
    void cursorMoveEndsRun();
    void highlightInThisViewOnly();
    void shellInsertsCommonPart();
    void shellOpensList();
    void shellNothingToDo();
    void longestUnique_data();
    void longestUnique();
    void destructorUnregisters();
};

void OrvikWordCompletionViewTest::init()
{
    // The return value is not needed. The call makes sure the global object exists before the
    // config is used without a null check.
    ZazodGlobal::self();
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(3);
}

// An empty QKeySequence stands for an action without a shortcut.
void OrvikWordCompletionViewTest::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("shell") << "doccomplete_sh" << "Shell Completion" << QKeySequence();
    QTest::newRow("above") << "doccomplete_bw" << "Reuse Word Above" << QKeySequence(Qt::CTRL + Qt::Key_8);
    QTest::newRow("below") << "doccomplete_fw" << "Reuse Word Below" << QKeySequence(Qt::CTRL + Qt::Key_9);
}

void OrvikWordCompletionViewTest::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    Fixture fixture({"x"});
    auto *action = qobject_cast<VAction *>(fixture.view->actionCollection()->action(name));
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // The active shortcut is the one in force, the default the one a reset goes back to. Both are
    // compared, so setting just one of them would fail.
    QCOMPARE(action->shortcut(VAction::ActiveShortcut), shortcut);
    QCOMPARE(action->shortcut(VAction::DefaultShortcut), shortcut);
}

// Walks up two words and back down again. The run must keep the typed "fo" as its prefix: after
// the first step the line reads "fork", and "foobar" would not match that.
void OrvikWordCompletionViewTest::reuseRun()
{
    Fixture fixture({"foobar", "fork", "fo"});
    const int beeps = VNotification::beepCount();
    fixture.trigger("doccomplete_bw");
    QCOMPARE(fixture.lastLine(), QStringLiteral("fork"));
    fixture.trigger("doccomplete_bw");
    QCOMPARE(fixture.lastLine(), QStringLiteral("foobar"));
    fixture.trigger("doccomplete_fw");
    QCOMPARE(fixture.lastLine(), QStringLiteral("fork"));
    fixture.trigger("doccomplete_fw");
    // Stepping below the nearest word returns to where the run began, and the typed text comes
    // back as a result of its own, without a beep.
    QCOMPARE(fixture.lastLine(), QStringLiteral("fo"));
    QCOMPARE(VNotification::beepCount(), beeps);
    // The words are copied from their lines, which have to stay as they were.
    QCOMPARE(fixture.doc->line(0), QStringLiteral("foobar"));
    QCOMPARE(fixture.doc->line(1), QStringLiteral("fork"));
}

// "line" is the expected text of the cursor's line. A row that beeps expects no change at all.
void OrvikWordCompletionViewTest::reuse_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("beeps");
    // The cursor stands after the blank in "x ": the nearest whole word.
    QTest::newRow("empty prefix above") << QStringList{"alpha beta", " "} << Penna::Cursor(1, 1) << false << " beta"
                                        << false;
    // An empty prefix fits any word, so the search goes on into the next line and takes the first
    // one, "gamma".
    QTest::newRow("empty prefix below") << QStringList{"x ", "gamma delta"} << Penna::Cursor(0, 2) << true << "x gamma"
                                        << false;
    // "word" starts right at the cursor: passed over for the next one.
    QTest::newRow("word at the cursor passed over")
        << QStringList{"x word other"} << Penna::Cursor(0, 2) << true << "x otherword other" << false;
    // "zz" does not begin with "qu", so the search reaches the start of the document without a
    // result.
    QTest::newRow("nothing above") << QStringList{"zz", "qu"} << Penna::Cursor(1, 2) << false << "qu" << true;
    QTest::newRow("nothing below") << QStringList{"qu", "zz"} << Penna::Cursor(0, 2) << true << "qu" << true;
    // There is neither a prefix nor a word here; the search must end at the document's edge with a
    // beep.
    QTest::newRow("empty document") << QStringList{""} << Penna::Cursor(0, 0) << false << "" << true;
}

void OrvikWordCompletionViewTest::reuse()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(bool, forward);
    QFETCH(QString, line);
    QFETCH(bool, beeps);
    Fixture fixture(lines);
    // The fixture leaves the cursor at the end of the last line, while several rows start
    // elsewhere.
    fixture.view->setCursorPosition(cursor);
    const QString before = fixture.doc->text();
    const int beepCount = VNotification::beepCount();
    fixture.trigger(forward ? "doccomplete_fw" : "doccomplete_bw");
    QCOMPARE(fixture.doc->line(cursor.line()), line);
    // The counter keeps running from row to row, so only its difference is compared.
    QCOMPARE(VNotification::beepCount(), beepCount + (beeps ? 1 : 0));
    // After a beep the whole document is compared, not just the cursor's line.
    if (beeps)
        QCOMPARE(fixture.doc->text(), before);
}

void OrvikWordCompletionViewTest::cursorMoveEndsRun()
{
    Fixture fixture({"foobar", "fork", "fo", "fo"});
    fixture.view->setCursorPosition(Penna::Cursor(2, 2));
    fixture.trigger("doccomplete_bw");
    QCOMPARE(fixture.doc->line(2), QStringLiteral("fork"));
    QCOMPARE(fixture.highlighted().size(), 1);
    fixture.view->setCursorPosition(Penna::Cursor(3, 2));
    // Moving the cursor accepts the inserted word: the text stays and only the highlight goes.
    QCOMPARE(fixture.doc->line(2), QStringLiteral("fork"));
    QCOMPARE(fixture.highlighted().size(), 0);
    // A new run from the new cursor: the nearest word above is "fork".
    fixture.trigger("doccomplete_bw");
    QCOMPARE(fixture.doc->line(3), QStringLiteral("fork"));
    QCOMPARE(fixture.doc->line(2), QStringLiteral("fork"));
}

// The range is bound to the view that made the insertion, so other views of the document do not
// show the highlight.
void OrvikWordCompletionViewTest::highlightInThisViewOnly()
{
    Fixture fixture({"fork", "fo"});
    fixture.trigger("doccomplete_bw");
    const QList<Penna::MovingRange *> ranges = fixture.highlighted();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first()->view(), static_cast<Penna::View *>(fixture.view));
    // Only the added "rk" at columns 2 to 4 is covered, not the typed "fo".
    QCOMPARE(ranges.first()->toRange(), Penna::Range(Penna::Cursor(1, 2), Penna::Cursor(1, 4)));
}

// "printf" and "println" agree up to "print". With "pr" already typed, "int" is inserted, which
// gives the highlight from column 2 to 5.
void OrvikWordCompletionViewTest::shellInsertsCommonPart()
{
    Fixture fixture({"printf println", "pr"});
    fixture.trigger("doccomplete_sh");
    QCOMPARE(fixture.lastLine(), QStringLiteral("print"));
    const QList<Penna::MovingRange *> ranges = fixture.highlighted();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first()->toRange(), Penna::Range(Penna::Cursor(1, 2), Penna::Cursor(1, 5)));
    // The next cursor move takes the highlight away; the text stays.
    fixture.view->setCursorPosition(Penna::Cursor(0, 0));
    QCOMPARE(fixture.highlighted().size(), 0);
    QCOMPARE(fixture.lastLine(), QStringLiteral("print"));
}

void OrvikWordCompletionViewTest::shellOpensList()
{
    PopupFixture popup({"print pragma", "pr"});
    ZazodWordCompletionView *words = popup.view->findChild<ZazodWordCompletionView *>();
    QVERIFY(words);
    popup.view->setCursorPosition(Penna::Cursor(1, 2));
    popup.view->actionCollection()->action(QStringLiteral("doccomplete_sh"))->trigger();
    QCOMPARE(popup.doc->line(1), QStringLiteral("pr"));
    QVERIFY(popup.view->isCompletionActive());
    // The popup shows the word model and no other one, as shell completion starts it by name.
    QCOMPARE(popup.popup->model()->completionModels(),
             QList<Penna::CodeCompletionModel *>{ZazodGlobal::self()->wordCompletionModel()});
    QCOMPARE(ZazodGlobal::self()->wordCompletionModel()->matches(), (QStringList{"pragma", "print"}));

    // While a completion runs the words are not collected again.
    QSignalSpy resets(ZazodGlobal::self()->wordCompletionModel(), &QAbstractItemModel::modelReset);
    // Asked for again with the list open, it must return without touching the model; a new
    // collection would show up as a modelReset.
    words->popupCompletionList();
    QCOMPARE(resets.count(), 0);
    QVERIFY(popup.view->isCompletionActive());
}

// No word begins with "zq", so there is neither text to insert nor a list to open.
void OrvikWordCompletionViewTest::shellNothingToDo()
{
    Fixture fixture({"alpha", "zq"});
    const QString before = fixture.doc->text();
    fixture.trigger("doccomplete_sh");
    QCOMPARE(fixture.doc->text(), before);
    QVERIFY(!fixture.view->isCompletionActive());
}

// "typed" is the number of characters already in the document. The result is the whole common
// beginning, including those characters, or empty if it adds nothing to them.
void OrvikWordCompletionViewTest::longestUnique_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("common part") << QStringList{"printf", "println"} << 2 << "print";
    // The common beginning "pr" has two characters, no more than were typed, so the result is
    // empty.
    QTest::newRow("only the typed part") << QStringList{"print", "pragma"} << 2 << "";
    QTest::newRow("one word") << QStringList{"alphabet"} << 2 << "alphabet";
    // The shorter word comes second and is itself the common beginning, so the comparison must
    // stop at its end instead of reading on.
    QTest::newRow("one shorter") << QStringList{"printing", "print"} << 1 << "print";
}

// findLongestUnique() is static and works on the list alone, so no view is needed.
void OrvikWordCompletionViewTest::longestUnique()
{
    QFETCH(QStringList, words);
    QFETCH(int, typed);
    QFETCH(QString, result);
    QCOMPARE(ZazodWordCompletionView::findLongestUnique(words, typed), result);
}

void OrvikWordCompletionViewTest::destructorUnregisters()
{
    PopupFixture popup({"abc"});
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    // Registered here explicitly, so that the check after the deletion does not pass merely
    // because the model was never registered.
    popup.popup->registerCompletionModel(model);
    ZazodWordCompletionView *words = popup.view->findChild<ZazodWordCompletionView *>();
    QVERIFY(words);
    // Deleted while the view lives on. A QObject leaves its parent's list of children when it is
    // destroyed, so the view does not delete it a second time.
    delete words;
    QVERIFY2(!popup.popup->registeredCompletionModels().contains(model), "the model is still registered");
    popup.view->setCursorPosition(Penna::Cursor(0, 3));
    // Starts a new completion after the word "abc", since a model could be off the registered list
    // and still be merged into the popup's own model.
    popup.popup->userInvokedCompletion();
    QVERIFY2(!popup.popup->model()->completionModels().contains(model), "the model is still merged");
}

QTEST_MAIN(OrvikWordCompletionViewTest)

#include "orvikwordcompletionviewtest.moc"
