// The word completion model: which words it collects, its tree of items,
// when it starts and aborts by itself and the range it completes.

#include "documentfixture.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikwordcompletion.h"
#include "pennatest.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace
{
// Holds one document and one view on it. The view is made without a parent, so nothing but this
// struct deletes it.
struct Fixture {
    explicit Fixture(const QStringList &lines)
    {
        DocumentFixture::fill(doc, lines);
        view = doc.createView(nullptr);
    }
    // The destructor body runs before the members are destroyed, so the view goes while doc still
    // exists.
    ~Fixture() { delete view; }
    ZazodDocument doc;
    Penna::View *view = nullptr;
};

// Works on its own copy of the list. QString's operator< compares UTF-16 code units, so capitals
// sort before small letters and expected lists must be written in that order.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}
}

class OrvikWordCompletionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void collection_data();
    void collection();
    void tree();
    void automaticStart_data();
    void automaticStart();
    void abortShortAutomatic();
    void completionRange_data();
    void completionRange();
    void execute_data();
    void execute();
    void perViewSettings();
    void executionSettings();
    void icon();
    void unicodeCorpus();
    void largeDocument();
};

// QtTest calls this before each test function and again before each data row. The global config
// outlives a fixture, so a length set by one row would otherwise reach the next.
void OrvikWordCompletionTest::init()
{
    if (ZazodViewConfig *global = ZazodViewConfig::global())
        global->setWordCompletionMinimalWordLength(3);
}

// The expected words have to be listed in ascending order, because collection() sorts the result
// before comparing. In the non-BMP row the literal is broken after \x80, since the "ef" of "efgh"
// would otherwise be read as more hex digits of the escape.
void OrvikWordCompletionTest::collection_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("minimal");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QStringList>("words");
    const Penna::Range nowhere(Penna::Cursor(99, 0), Penna::Cursor(99, 0));
    // A word must be longer than the limit, not equal to it: with 3, "abc" is dropped and "abcd"
    // stays. "x_y1" shows that underscore and digit belong to a word.
    QTest::newRow("longer than the limit")
        << QStringList{"abc abcd abcde", "x_y1 a"} << 3 << nowhere << QStringList{"abcd", "abcde", "x_y1"};
    QTest::newRow("duplicates once") << QStringList{"word word", "word"} << 3 << nowhere << QStringList{"word"};
    // A limit of 0 acts like 2: "ab" is left out although it is longer than 0, and "abc" is kept.
    QTest::newRow("limit raised to two") << QStringList{"ab abc"} << 0 << nowhere << QStringList{"abc"};
    // "typed" has five letters and would pass the limit of 3, so it is the range from column 0 to
    // 5 alone that keeps it out.
    QTest::newRow("the typed word left out")
        << QStringList{"typed other"} << 3 << Penna::Range(Penna::Cursor(0, 0), Penna::Cursor(0, 5))
        << QStringList{"other"};
    // Surrogate halves are no letters: a letter outside the BMP splits the
    // word around it.
    QTest::newRow("non-BMP letter splits") << QStringList{QString::fromUtf8("abcd\xf0\x9d\x90\x80"
                                                                            "efgh")}
                                           << 3 << nowhere << QStringList{"abcd", "efgh"};
    QTest::newRow("punctuation splits") << QStringList{"(alpha,beta)"} << 3 << nowhere << QStringList{"alpha", "beta"};
}

// The length is set after the view was created. A view without a value of its own has to use the
// global one as it stands at the time of the call.
void OrvikWordCompletionTest::collection()
{
    QFETCH(QStringList, lines);
    QFETCH(int, minimal);
    QFETCH(Penna::Range, range);
    QFETCH(QStringList, words);
    Fixture fixture(lines);
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(minimal);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    QCOMPARE(sorted(model->allMatches(fixture.view, range)), words);
}

// Checks the two levels of the model: a header row under the root and the words as its children,
// which have no children themselves.
void OrvikWordCompletionTest::tree()
{
    Fixture fixture({"zebra apple mango"});
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    model->completionInvoked(fixture.view, Penna::Range(Penna::Cursor(5, 0), Penna::Cursor(5, 0)),
                             Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(model->matches(), (QStringList{"apple", "mango", "zebra"}));
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex node = model->index(0, 0);
    QVERIFY(node.isValid());
    QVERIFY(!model->index(1, 0).isValid());
    QCOMPARE(model->rowCount(node), 3);
    QCOMPARE(model->data(node, Qt::DisplayRole).toString(), QStringLiteral("Auto Word Completion"));
    // matches() is in ascending order, so row 0 is "apple", row 1 "mango" and row 2 "zebra".
    const QModelIndex name = model->index(1, Penna::CodeCompletionModel::Name, node);
    QCOMPARE(model->data(name, Qt::DisplayRole).toString(), QStringLiteral("mango"));
    QCOMPARE(model->parent(name), node);
    QCOMPARE(model->rowCount(name), 0);
    // Row 3 is one past the last word. The next check takes a valid row with a column out of
    // range, so both bounds are tested separately.
    QVERIFY(!model->index(3, 0, node).isValid());
    QVERIFY(!model->index(0, 6, node).isValid());
    QCOMPARE(model->data(name, Penna::CodeCompletionModel::InheritanceDepthRole).toInt(), 10000);

    // Fills the model once more before the buffer is emptied. The run after that must replace
    // these words with nothing.
    model->completionInvoked(fixture.view, Penna::Range(Penna::Cursor(0, 0), Penna::Cursor(0, 5)),
                             Penna::CodeCompletionModel::UserInvocation);
    fixture.doc.buffer().clear();
    model->completionInvoked(fixture.view, Penna::Range::invalid(), Penna::CodeCompletionModel::UserInvocation);
    // Without words the header row goes too: the root has 0 rows, not one row without children.
    QCOMPARE(model->rowCount(), 0);
}

// "column" is the cursor. The model looks at as many characters before it as the minimum asks for,
// and all of them must be word characters.
void OrvikWordCompletionTest::automaticStart_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("user");
    QTest::addColumn<int>("minimal");
    QTest::addColumn<bool>("starts");
    // The characters at columns 3 to 5 are "abc". Exactly three are enough to start here, while a
    // collected word must be longer than the minimum.
    QTest::newRow("three letters") << "ab abc" << 6 << true << 3 << true;
    // The three characters before column 5 are a blank, "a" and "b", so the blank prevents the
    // start.
    QTest::newRow("two letters") << "ab abc" << 5 << true << 3 << false;
    QTest::newRow("not typed by the user") << "ab abc" << 6 << false << 3 << false;
    QTest::newRow("a blank among them") << "a bc" << 4 << true << 3 << false;
    QTest::newRow("underscore and digit") << "x_1" << 3 << true << 3 << true;
    // With a minimum of 0 there is nothing to look at before the cursor, so even an empty line
    // starts.
    QTest::newRow("no minimum") << "" << 0 << true << 0 << true;
}

void OrvikWordCompletionTest::automaticStart()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(bool, user);
    QFETCH(int, minimal);
    QFETCH(bool, starts);
    Fixture fixture({line});
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(minimal);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    // The inserted text is "c" in every row, whatever the line holds. The answer thus depends on
    // the line, the cursor, the user flag and the minimum.
    QCOMPARE(model->shouldStartCompletion(fixture.view, QStringLiteral("c"), user, Penna::Cursor(0, column)), starts);
    // An empty insertion must not start a completion, not even in the rows where the check above
    // does.
    QVERIFY(!model->shouldStartCompletion(fixture.view, QString(), true, Penna::Cursor(0, column)));
}

// The model keeps the invocation type from the last completionInvoked(), so that call must come
// before shouldAbortCompletion(). The range and the text "ab" are the same both times; two
// characters are below the minimum of 3, yet that ends only the automatic run.
void OrvikWordCompletionTest::abortShortAutomatic()
{
    Fixture fixture({"abcd"});
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    const Penna::Range range(Penna::Cursor(0, 0), Penna::Cursor(0, 2));
    model->completionInvoked(fixture.view, range, Penna::CodeCompletionModel::AutomaticInvocation);
    QVERIFY(model->shouldAbortCompletion(fixture.view, range, QStringLiteral("ab")));
    model->completionInvoked(fixture.view, range, Penna::CodeCompletionModel::UserInvocation);
    QVERIFY(!model->shouldAbortCompletion(fixture.view, range, QStringLiteral("ab")));
}

// "start" is the column where the range has to begin; it ends at the cursor.
void OrvikWordCompletionTest::completionRange_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    // Going back from column 9, "bar_1" takes five characters, and the blank at column 3 stops the
    // search: 9 - 5 = 4.
    QTest::newRow("word") << "foo bar_1" << 9 << 4;
    // With a blank right before the cursor the range is empty, but still valid and placed at the
    // cursor.
    QTest::newRow("after a blank") << "foo " << 4 << 4;
    // The text is three UTF-16 units: "e", the combining acute accent and "t". The accent must
    // count as part of the word, or the range would start at 2.
    QTest::newRow("combining mark") << QString::fromUtf8("e\xcc\x81t") << 3 << 0;
    QTest::newRow("line start") << "abc" << 0 << 0;
}

void OrvikWordCompletionTest::completionRange()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(int, start);
    Fixture fixture({line});
    const Penna::Range range = ZazodGlobal::self()->wordCompletionModel()->completionRange(fixture.view,
                                                                                           Penna::Cursor(0, column));
    QCOMPARE(range, Penna::Range(Penna::Cursor(0, start), Penna::Cursor(0, column)));
}

void OrvikWordCompletionTest::execute_data()
{
    QTest::addColumn<bool>("removeTail");
    QTest::addColumn<QString>("result");
    QTest::newRow("tail removed") << true << "alphabet alphabet";
    QTest::newRow("tail kept") << false << "alphabet alphabetpx";
}

void OrvikWordCompletionTest::execute()
{
    QFETCH(bool, removeTail);
    QFETCH(QString, result);
    // The cursor after "al" of "alpx": "px" is the tail. With a minimal
    // length of 4 "alpx" itself is no candidate.
    Fixture fixture({"alphabet alpx"});
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(4);
    ZazodViewConfig::global()->setWordCompletionRemoveTail(removeTail);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    // "alphabet" fills columns 0 to 7 and the blank column 8, so 9 to 11 is "al" and the tail "px"
    // lies outside the range.
    const Penna::Range word(Penna::Cursor(0, 9), Penna::Cursor(0, 11));
    model->completionInvoked(fixture.view, word, Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(model->matches(), QStringList{"alphabet"});
    // The words are children of the header, so the header's index is needed as the parent.
    const QModelIndex item = model->index(0, Penna::CodeCompletionModel::Name, model->index(0, 0));
    fixture.doc.editStart();
    model->executeCompletionItem2(&fixture.doc, word, item);
    fixture.doc.editEnd();
    QCOMPARE(fixture.doc.line(0), result);
    // init() sets only the minimal length, so the tail setting has to be put back here.
    ZazodViewConfig::global()->setWordCompletionRemoveTail(true);
}

// Two views share one document. The first follows the global minimum of 3, the second has its own
// value of 5, and the shared model must ask the view it is given.
void OrvikWordCompletionTest::perViewSettings()
{
    Fixture fixture({"four fives sixsix", "x"});
    ZazodView *other = static_cast<ZazodView *>(fixture.view);
    // Declared after the fixture, so it is destroyed first, while the document still exists.
    std::unique_ptr<Penna::View> second(fixture.doc.createView(nullptr));
    static_cast<ZazodView *>(second.get())->config()->setWordCompletionMinimalWordLength(5);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    const Penna::Range nowhere(Penna::Cursor(9, 0), Penna::Cursor(9, 0));
    QCOMPARE(sorted(model->allMatches(other, nowhere)), (QStringList{"fives", "four", "sixsix"}));
    // "fives" has exactly five letters and is not longer than 5, which leaves "sixsix".
    QCOMPARE(model->allMatches(second.get(), nowhere), QStringList{"sixsix"});
    // "four" puts four word characters before column 4: enough for a minimum of 3, too few for the
    // 5 of the second view.
    QVERIFY(model->shouldStartCompletion(other, QStringLiteral("r"), true, Penna::Cursor(0, 4)));
    QVERIFY(!model->shouldStartCompletion(second.get(), QStringLiteral("r"), true, Penna::Cursor(0, 4)));
}

// executeCompletionItem2() receives a document and no view, so the model has to choose whose tail
// setting applies.
void OrvikWordCompletionTest::executionSettings()
{
    // No view is active: the first view's settings decide.
    Fixture fixture({"alphabet alpx"});
    std::unique_ptr<Penna::View> second(fixture.doc.createView(nullptr));
    fixture.doc.setActiveView(nullptr);
    ZazodViewConfig::global()->setWordCompletionRemoveTail(true);
    // Set against the global value on purpose: a kept tail can then only come from this view's own
    // setting.
    static_cast<ZazodView *>(fixture.view)->config()->setWordCompletionRemoveTail(false);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(4);
    const Penna::Range word(Penna::Cursor(0, 9), Penna::Cursor(0, 11));
    model->completionInvoked(fixture.view, word, Penna::CodeCompletionModel::UserInvocation);
    const QModelIndex item = model->index(0, Penna::CodeCompletionModel::Name, model->index(0, 0));
    fixture.doc.editStart();
    model->executeCompletionItem2(&fixture.doc, word, item);
    fixture.doc.editEnd();
    QCOMPARE(fixture.doc.line(0), QStringLiteral("alphabet alphabetpx"));

    // The active view's settings win over the first view's.
    fixture.doc.setText(QStringLiteral("alphabet alpx"));
    // The second view has no tail setting of its own and falls back to the global true, so "px" is
    // removed this time.
    fixture.doc.setActiveView(static_cast<ZazodView *>(second.get()));
    fixture.doc.editStart();
    // The item is still the one from the run above; the test does not invoke the model again after
    // setText().
    model->executeCompletionItem2(&fixture.doc, word, item);
    fixture.doc.editEnd();
    QCOMPARE(fixture.doc.line(0), QStringLiteral("alphabet alphabet"));
}

// The icon column must deliver a ready QPixmap, not a QIcon, and deliver the same one again.
void OrvikWordCompletionTest::icon()
{
    Fixture fixture({"alpha"});
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    model->completionInvoked(fixture.view, Penna::Range::invalid(), Penna::CodeCompletionModel::UserInvocation);
    const QModelIndex icon = model->index(0, Penna::CodeCompletionModel::Icon, model->index(0, 0));
    const QVariant first = model->data(icon, Qt::DecorationRole);
    QCOMPARE(first.userType(), int(QMetaType::QPixmap));
    const QPixmap pixmap = first.value<QPixmap>();
    QCOMPARE(pixmap.size(), QSize(16, 16));
    // Equal cache keys mean that both calls returned the same pixmap data instead of drawing it
    // anew.
    QCOMPARE(model->data(icon, Qt::DecorationRole).value<QPixmap>().cacheKey(), pixmap.cacheKey());
}

// The collected words against grep and sort over the same text (grep counts
// characters, where awk may count bytes):
// Latin, Greek and Cyrillic letters with ASCII digits.
void OrvikWordCompletionTest::unicodeCorpus()
{
    QStringList lines;
    // These letters all lie in the BMP, one UTF-16 unit each, so picking single units below never
    // cuts a letter in half.
    const QStringList alphabets{QStringLiteral("abcdefxyzABZ_"), QString::fromUtf8("αβγδεζηθλμπσωΩΔ"),
                                QString::fromUtf8("абвгдежзиклмнЖЯ"), QStringLiteral("0123456789")};
    // A fixed seed gives the same text in each run, so a failure can be repeated.
    quint32 seed = 12345;
    // A linear congruential generator that relies on quint32 wrapping around. It returns bits 16
    // to 30, as the low bits of such a generator repeat quickly.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int l = 0; l < 200; ++l) {
        QString line;
        for (int w = 0; w < 8; ++w) {
            // Lengths run from 1 to 7, so the text has words on both sides of the limit.
            const int length = 1 + int(next() % 7);
            for (int c = 0; c < length; ++c) {
                const QString &alphabet = alphabets.at(int(next() % 4));
                line += alphabet.at(int(next() % uint(alphabet.size())));
            }
            // None of the five separators is a word character, so neighbouring words cannot join.
            line += QStringLiteral(" ,.-;").at(int(next() % 5));
        }
        lines << line;
    }
    Fixture fixture(lines);
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In a UTF-8 locale [[:alnum:]] also matches the Greek and Cyrillic letters. Sorting in
    // C.UTF-8 goes by code point, which for BMP text is the order of QString too.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    // {4,} is the same limit as "longer than 3" from init(); sort -u leaves each word once.
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("grep -oE '[[:alnum:]_]{4,}' | LC_ALL=C.UTF-8 sort -u")});
    if (!process.waitForStarted())
        QSKIP("no shell");
    process.write(text.toUtf8());
    // grep reads until its input ends, so without this the process would not finish.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QStringList expected = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The output ends in a newline, for which split() adds an empty last entry.
    expected.removeAll(QString());
    // The word at the cursor stays out.
    const int last = lines.size() - 1;
    const Penna::Range range(Penna::Cursor(last, 0), Penna::Cursor(last, 0));
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    model->saveMatches(fixture.view, range);
    // Compared without sorted(): the model itself must deliver the words in order and without
    // duplicates.
    QCOMPARE(model->matches(), expected);
}

void OrvikWordCompletionTest::largeDocument()
{
    // More than a million characters: no automatic start.
    Fixture fixture({QString(1000001, QLatin1Char('a'))});
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    // Ten letters stand before the cursor and the user typed them, so only the size of the
    // document can prevent the start.
    QVERIFY(!model->shouldStartCompletion(fixture.view, QStringLiteral("a"), true, Penna::Cursor(0, 10)));
    // Collecting on request has no such limit. The whole line is a single word, hence one match.
    QCOMPARE(model->allMatches(fixture.view, Penna::Range::invalid()).size(), 1);
}

QTEST_MAIN(OrvikWordCompletionTest)

#include "orvikwordcompletiontest.moc"
