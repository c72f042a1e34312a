// The document's marks, messages, moving interface, configuration keys,
// annotation model, simple mode and the search for modified lines.

#include "documentfixture.h"

#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikmessagewidget.h"
#include "orvikrendererconfig.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"

#include <vexatest.h>
#include <vicon.h>

#include <penna/annotationmodel.h>
#include <penna/message.h>

#include <QAction>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// Checks a ZazodDocument through its return values, its signals and the message widgets of its
// views. Most test functions run once per row of the table filled by the function with the same
// name plus _data, and read the row with QFETCH. The mark tests share m_events, which record()
// empties and then fills from the document's signals, so starting marks have to be added before
// record() is called. initTestCase() runs ahead of the tests and installs the icon theme that
// closeAction() depends on. Message tests also watch lifetimes, because a posted message passes
// from the test to the document.
class ZazodDocumentInterfacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void markOperations_data();
    void markOperations();
    void clearMarks_data();
    void clearMarks();
    void markColors_data();
    void markColors();
    void markPixmapsAndDescriptions();
    void markRequests_data();
    void markRequests();
    void postNothing();
    void closeAction_data();
    void closeAction();
    void closeActionCloses();
    void messageAddressedToOneView();
    void messageForEveryView();
    void messageForViewOfOtherDocument();
    void messageActionsLiveWithTheMessage();
    void documentGoesWithPostedMessages();
    void movingObjects();
    void revisionsAndTransforms();
    void staleRevisions();
    void configKeys();
    void configValues_data();
    void configValues();
    void annotationModel();
    void simpleMode_data();
    void simpleMode();
    void findModifiedLine_data();
    void findModifiedLine();

private:
    // Has to live as long as the test object: the icon search path set in initTestCase() points
    // into this directory, which is removed when the member is destroyed.
    QTemporaryDir m_themeDir;
    // The mark notifications of a document as words: "+2@1" (type 2 added
    // on line 1), "-3@1" and "changed/<number of marked lines>".
    QStringList m_events;
    void record(ZazodDocument &doc);
};

namespace
{
QStringList lines(int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QStringLiteral("line %1").arg(i));
    return result;
}

// Looks in the view's area for the message's position and counts a waiting message as shown, not
// just the current one. Null means either that the view has no widget at that position or that the
// widget does not hold this message. The message is dereferenced, so it must still exist.
ZazodMessageWidget *widgetShowing(ZazodView *view, Penna::Message *message)
{
    ZazodMessageWidget *widget = view->messageWidget(message->position());
    if (!widget)
        return nullptr;
    if (widget->currentMessage() == message || widget->queue().contains(message))
        return widget;
    return nullptr;
}

// The smallest model that can be instantiated. The annotation test compares model pointers and
// reads no data, so an invalid QVariant is enough.
class LineAnnotations : public Penna::AnnotationModel
{
public:
    QVariant data(int, Qt::ItemDataRole) const override { return QVariant(); }
};
}

void ZazodDocumentInterfacesTest::initTestCase()
{
    qRegisterMetaType<Penna::Document *>();
    qRegisterMetaType<Penna::Mark>();

    // A one-icon theme, so that icons asked for by name have that name.
    QVERIFY(m_themeDir.isValid());
    QVERIFY(VexaTest::writeFile(m_themeDir.filePath(QStringLiteral("test/index.theme")),
                                "[Icon Theme]\nName=test\nDirectories=16x16\n\n[16x16]\nSize=16\n"));
    QVERIFY(QDir().mkpath(m_themeDir.filePath(QStringLiteral("test/16x16"))));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    // The theme lookup goes by the file's base name, so this file is what makes "window-close"
    // resolvable for closeAction().
    QVERIFY(pixmap.save(m_themeDir.filePath(QStringLiteral("test/16x16/window-close.png"))));
    // The search path is the directory above "test", because Qt looks there for a subdirectory
    // with the theme's name.
    QIcon::setThemeSearchPaths({m_themeDir.path()});
    QIcon::setThemeName(QStringLiteral("test"));
}

// Call this once per document, after the starting marks are set. The connections last as long as
// the document, so a second call on the same one would log each notice twice. The log is emptied
// first because table rows share the same test object.
void ZazodDocumentInterfacesTest::record(ZazodDocument &doc)
{
    m_events.clear();
    connect(&doc, &ZazodDocument::markChanged, this,
            [this](Penna::Document *, Penna::Mark mark, Penna::MarkInterface::MarkChangeAction action) {
                m_events << QStringLiteral("%1%2@%3")
                                .arg(action == Penna::MarkInterface::MarkAdded ? QLatin1Char('+') : QLatin1Char('-'))
                                .arg(mark.type)
                                .arg(mark.line);
            });
    // The number of marks is read while the signal is being delivered, so the word also proves
    // order. Removing the last mark must give "changed/0"; a document that dropped its record
    // after the signal would give "changed/1".
    connect(&doc, &ZazodDocument::marksChanged, this,
            [this, &doc](Penna::Document *) { m_events << QStringLiteral("changed/%1").arg(doc.marks().size()); });
}

void ZazodDocumentInterfacesTest::markOperations_data()
{
    QTest::addColumn<uint>("initial"); // the mask on line 1 before
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("line");
    QTest::addColumn<uint>("types");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<uint>("mask"); // on line 1 after

    QTest::newRow("add 0") << 0u << "add" << 1 << 0u << QStringList() << 0u;
    QTest::newRow("add bits already present") << 3u << "add" << 1 << 1u << QStringList() << 3u;
    QTest::newRow("add to a marked line: only the new bits")
        << 1u << "add" << 1 << 2u << QStringList{"+2@1", "changed/1"} << 3u;
    // The notice carries the bits that are new, not the bits asked for: of 3, bit 1 is already
    // there, so type 2 is reported and the mask becomes 1 | 2 = 3.
    QTest::newRow("add partly present bits") << 1u << "add" << 1 << 3u << QStringList{"+2@1", "changed/1"} << 3u;
    QTest::newRow("add on a fresh line") << 0u << "add" << 1 << 5u << QStringList{"+5@1", "changed/1"} << 5u;
    QTest::newRow("add on line -1") << 0u << "add" << -1 << 1u << QStringList() << 0u;
    QTest::newRow("add on the line count") << 0u << "add" << 3 << 1u << QStringList() << 0u;
    QTest::newRow("remove 3 from mask 1: the record goes before marksChanged")
        << 1u << "remove" << 1 << 3u << QStringList{"-1@1", "changed/0"} << 0u;
    QTest::newRow("remove part of the mask") << 3u << "remove" << 1 << 2u << QStringList{"-2@1", "changed/1"} << 1u;
    QTest::newRow("remove bits not set") << 1u << "remove" << 1 << 2u << QStringList() << 1u;
    QTest::newRow("remove on an unmarked line") << 0u << "remove" << 1 << 1u << QStringList() << 0u;
    QTest::newRow("remove on the line count") << 1u << "remove" << 3 << 1u << QStringList() << 1u;
    // Setting acts as a clear followed by an add: the whole old mask 3 goes first, leaving no
    // marked line, then 4 arrives. That makes four notices, with the count passing through 0.
    QTest::newRow("set 4 on mask 3") << 3u << "set" << 1 << 4u << QStringList{"-3@1", "changed/0", "+4@1", "changed/1"}
                                     << 4u;
    QTest::newRow("set on an unmarked line") << 0u << "set" << 1 << 4u << QStringList{"+4@1", "changed/1"} << 4u;
    // In the clear rows the types value is a filler, since clearMark() takes just a line.
    QTest::newRow("clear a line") << 3u << "clear" << 1 << 0u << QStringList{"-3@1", "changed/0"} << 0u;
    QTest::newRow("clear an unmarked line") << 0u << "clear" << 1 << 0u << QStringList() << 0u;
    QTest::newRow("clear line -1") << 3u << "clear" << -1 << 0u << QStringList() << 3u;
}

void ZazodDocumentInterfacesTest::markOperations()
{
    QFETCH(uint, initial);
    QFETCH(QString, operation);
    QFETCH(int, line);
    QFETCH(uint, types);
    QFETCH(QStringList, events);
    QFETCH(uint, mask);

    ZazodDocument doc;
    fill(doc, lines(3));
    // Done before record(), so this notice stays out of the log. An initial mask of 0 leaves the
    // line unmarked, as the "add 0" row expects.
    doc.addMark(1, initial);
    record(doc);

    if (operation == QLatin1String("add"))
        doc.addMark(line, types);
    else if (operation == QLatin1String("remove"))
        doc.removeMark(line, types);
    else if (operation == QLatin1String("set"))
        doc.setMark(line, types);
    else
        doc.clearMark(line);

    QCOMPARE(m_events, events);
    QCOMPARE(doc.mark(1), mask);
    // A mask of 0 reads the same whether the line has no record or an empty one, so the record
    // itself is checked too: it must disappear with the last bit.
    QCOMPARE(doc.marks().contains(1), mask != 0);
    QVERIFY2(!doc.marks().contains(-1) && !doc.marks().contains(3), "no record outside the document");
}

void ZazodDocumentInterfacesTest::clearMarks_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("three marked lines") << QList<int>{0, 2, 4};
    // Even with nothing to remove, clearMarks() is expected to send its closing marksChanged
    // notice.
    QTest::newRow("no marks") << QList<int>();
}

void ZazodDocumentInterfacesTest::clearMarks()
{
    QFETCH(QList<int>, marked);

    ZazodDocument doc;
    fill(doc, lines(5));
    for (int line : marked)
        doc.addMark(line, 1u << line);
    record(doc);

    doc.clearMarks();
    QStringList removals = m_events.mid(0, m_events.size() - 1);
    removals.sort();
    QStringList expected;
    for (int line : marked)
        expected << QStringLiteral("-%1@%2").arg(1u << line).arg(line);
    expected.sort();
    QCOMPARE(removals, expected);
    QCOMPARE(m_events.last(), QStringLiteral("changed/0"));
    QCOMPARE(doc.marks().size(), 0);
}

void ZazodDocumentInterfacesTest::markColors_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0") << 0u << false;
    QTest::newRow("1") << 1u << true;
    QTest::newRow("64") << 64u << true;
    // Several bits at once, so validity goes by the number's range, 1 to 127, and not by whether
    // it is a single mark type. The next row is the first number past the end.
    QTest::newRow("127") << 127u << true;
    QTest::newRow("128") << 128u << false;
    // This number would be negative as a signed 32-bit int, so it catches a range check that tests
    // just the upper bound after a signed conversion.
    QTest::newRow("top bit") << 0x80000000u << false;
}

void ZazodDocumentInterfacesTest::markColors()
{
    QFETCH(uint, type);
    QFETCH(bool, valid);

    ZazodDocument doc;
    const QColor color = doc.markColor(Penna::MarkInterface::MarkTypes(type));
    QCOMPARE(color.isValid(), valid);
    if (valid)
        QCOMPARE(color, ZazodRendererConfig::global()->lineMarkerColor(type));
}

void ZazodDocumentInterfacesTest::markPixmapsAndDescriptions()
{
    ZazodDocument doc;
    QCOMPARE(doc.editableMarks(), 1u);
    QVERIFY(doc.markPixmap(Penna::MarkInterface::markType05).isNull());
    QCOMPARE(doc.markDescription(Penna::MarkInterface::markType05), QString());

    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    doc.setMarkPixmap(Penna::MarkInterface::markType05, pixmap);
    doc.setMarkDescription(Penna::MarkInterface::markType05, QStringLiteral("Breakpoint"));
    // The value is a bit mask: 5 is types 1 and 4 together, where a new document starts with type
    // 1 alone.
    doc.setEditableMarks(5);
    QCOMPARE(doc.markPixmap(Penna::MarkInterface::markType05).size(), QSize(4, 4));
    QCOMPARE(doc.markDescription(Penna::MarkInterface::markType05), QStringLiteral("Breakpoint"));
    // Pixmaps are kept per type, so setting one for markType05 must leave its neighbour without
    // any.
    QVERIFY(doc.markPixmap(Penna::MarkInterface::markType06).isNull());
    QCOMPARE(doc.editableMarks(), 5u);
}

void ZazodDocumentInterfacesTest::markRequests_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("receiverHandles");
    QTest::addColumn<int>("notices");
    QTest::addColumn<bool>("result");

    // The receiver is willing to handle the request, yet without a mark on the line it is not
    // asked and the result is false.
    QTest::newRow("unmarked line") << 0 << true << 0 << false;
    QTest::newRow("marked, handled") << 1 << true << 1 << true;
    QTest::newRow("marked, left alone") << 1 << false << 1 << false;
}

void ZazodDocumentInterfacesTest::markRequests()
{
    QFETCH(int, line);
    QFETCH(bool, receiverHandles);
    QFETCH(int, notices);
    QFETCH(bool, result);

    ZazodDocument doc;
    fill(doc, lines(3));
    doc.addMark(1, 2);

    int clicks = 0;
    int menus = 0;
    int tips = 0;
    QPoint tipPosition;
    // The last parameter is a reference through which the receiver answers, and the document
    // returns that answer from handleMarkClick(). This needs a direct connection, where the slot
    // has run by the time the emit returns.
    connect(&doc, &ZazodDocument::markClicked, this, [&](Penna::Document *, Penna::Mark mark, bool &handled) {
        ++clicks;
        QCOMPARE(mark.type, 2u);
        handled = receiverHandles;
    });
    connect(&doc, &ZazodDocument::markContextMenuRequested, this,
            [&](Penna::Document *, Penna::Mark mark, QPoint, bool &handled) {
                ++menus;
                QCOMPARE(mark.line, 1);
                handled = receiverHandles;
            });
    // Tooltip requests are counted but not answered, so receiverHandles has no influence on them
    // and the "left alone" row still expects one notice.
    connect(&doc, &ZazodDocument::markToolTipRequested, this,
            [&](Penna::Document *, Penna::Mark, QPoint position, bool &) {
                ++tips;
                tipPosition = position;
            });

    QCOMPARE(doc.handleMarkClick(line), result);
    QCOMPARE(doc.handleMarkContextMenu(line, QPoint(3, 4)), result);
    doc.requestMarkTooltip(line, QPoint(5, 6));
    QCOMPARE(clicks, notices);
    QCOMPARE(menus, notices);
    QCOMPARE(tips, notices);
    // With no notice the position keeps its default value, so there is nothing to compare.
    if (notices)
        QCOMPARE(tipPosition, QPoint(5, 6));
}

void ZazodDocumentInterfacesTest::postNothing()
{
    ZazodDocument doc;
    QVERIFY(!doc.postMessage(nullptr));
}

void ZazodDocumentInterfacesTest::closeAction_data()
{
    QTest::addColumn<int>("autoHide");
    QTest::addColumn<bool>("ownAction");
    QTest::addColumn<bool>("closeAdded");

    // A close action is added when the auto-hide time is negative and the message has no action of
    // its own, as it would otherwise offer no way out. Times of 0 and 500 both count as hiding by
    // itself.
    QTest::newRow("never hides, no actions: a close action") << -1 << false << true;
    QTest::newRow("hides at once") << 0 << false << false;
    QTest::newRow("hides later") << 500 << false << false;
    QTest::newRow("never hides, own action") << -1 << true << false;
}

void ZazodDocumentInterfacesTest::closeAction()
{
    QFETCH(int, autoHide);
    QFETCH(bool, ownAction);
    QFETCH(bool, closeAdded);

    ZazodDocument doc;
    auto *message = new Penna::Message(QStringLiteral("hello"));
    message->setAutoHide(autoHide);
    if (ownAction)
        message->addAction(new QAction(QStringLiteral("Mine"), nullptr));

    // Posting succeeds without any view. From here the document is the message's parent and
    // deletes it, so the test does not.
    QVERIFY(doc.postMessage(message));
    QCOMPARE(message->parent(), &doc);
    QCOMPARE(message->document(), &doc);

    const QList<QAction *> actions = message->actions();
    // One action in either case: the close action stands in for missing actions and is not put
    // beside the caller's own.
    QCOMPARE(actions.size(), (closeAdded || ownAction) ? 1 : 0);
    if (closeAdded) {
        QAction *close = actions.first();
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QCOMPARE(close->toolTip(), QStringLiteral("Close message"));
        // The name survives because the icon comes from the theme installed in initTestCase().
        QCOMPARE(VIcon(close->icon()).iconName(), QStringLiteral("window-close"));
    } else if (ownAction) {
        QCOMPARE(actions.first()->text(), QStringLiteral("Mine"));
    }
}

void ZazodDocumentInterfacesTest::closeActionCloses()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QPointer<Penna::Message> message = new Penna::Message(QStringLiteral("hello"));
    QVERIFY(doc.postMessage(message));
    QVERIFY(widgetShowing(view, message));

    // The message's auto-hide time is left at its default, so this relies on a plain message being
    // one that does not hide and therefore gets the close action.
    QPointer<QAction> close = message->actions().first();
    close->trigger();
    // No event loop runs inside a test function, so pending deleteLater() calls are carried out
    // here by hand; otherwise the pointers below could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(message.isNull(), "the close action closes the message");
    QVERIFY2(close.isNull(), "the last handle of the action went with the message");
}

void ZazodDocumentInterfacesTest::messageAddressedToOneView()
{
    ZazodDocument doc;
    auto *first = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *second = static_cast<ZazodView *>(doc.createView(nullptr));

    auto *message = new Penna::Message(QStringLiteral("only here"));
    message->setView(second);
    QVERIFY(doc.postMessage(message));
    QVERIFY(widgetShowing(second, message));
    QVERIFY(!widgetShowing(first, message));

    // A view made later does not show a message meant for another view.
    auto *third = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY(!widgetShowing(third, message));
}

void ZazodDocumentInterfacesTest::messageForEveryView()
{
    ZazodDocument doc;
    auto *first = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *second = static_cast<ZazodView *>(doc.createView(nullptr));

    auto *message = new Penna::Message(QStringLiteral("everywhere"));
    message->setPosition(Penna::Message::TopInView);
    QVERIFY(doc.postMessage(message));
    QVERIFY(widgetShowing(first, message));
    QVERIFY(widgetShowing(second, message));

    auto *another = new Penna::Message(QStringLiteral("and this"));
    another->setPosition(Penna::Message::TopInView);
    QVERIFY(doc.postMessage(another));

    auto *later = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY2(widgetShowing(later, message), "a view made later shows the message too");
    ZazodMessageWidget *area = later->messageWidget(Penna::Message::TopInView);
    // The queue may or may not include the message on display, so the current one is put in front
    // when it is missing. The list then compares as display order, which must match the order of
    // posting even in a view made afterwards.
    QList<Penna::Message *> shown = area->queue();
    if (area->currentMessage() && !shown.contains(area->currentMessage()))
        shown.prepend(area->currentMessage());
    QCOMPARE(shown, (QList<Penna::Message *>{message, another}));
    delete another;

    delete message;
    // Both messages are gone by now, so a new view has nothing to show and must not even create a
    // widget for the position.
    auto *afterClose = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY2(!afterClose->messageWidget(Penna::Message::TopInView), "a closed message is no longer handed out");
}

void ZazodDocumentInterfacesTest::messageForViewOfOtherDocument()
{
    ZazodDocument doc;
    ZazodDocument other;
    auto *foreignView = static_cast<ZazodView *>(other.createView(nullptr));

    auto *message = new Penna::Message(QStringLiteral("lost"));
    message->setView(foreignView);
    // Has to come before the call that warns. It also makes the warning mandatory, since Qt Test
    // fails a function whose announced message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^trying to post a message to a view of another document: \"lost\"")));
    QVERIFY(!doc.postMessage(message));
    // A refused message is left untouched: no parent, no document and no close action. It still
    // belongs to the caller, which is why the test deletes it at the end.
    QCOMPARE(message->parent(), nullptr);
    QCOMPARE(message->document(), nullptr);
    QCOMPARE(message->actions().size(), 0);
    QVERIFY(!widgetShowing(foreignView, message));
    delete message;
}

void ZazodDocumentInterfacesTest::messageActionsLiveWithTheMessage()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QObject owner;
    QPointer<QAction> action = new QAction(QStringLiteral("Do"), &owner);

    auto *message = new Penna::Message(QStringLiteral("with an action"));
    // The false keeps the message open when the action is triggered, so the trigger below must
    // delete neither of them.
    message->addAction(action, false);
    QVERIFY(doc.postMessage(message));
    QVERIFY(widgetShowing(view, message));
    // The action was created as a child of owner and has to be detached, because its lifetime now
    // follows the handles held on behalf of the message. With the parent kept, owner would delete
    // it as well.
    QCOMPARE(action->parent(), nullptr);

    action->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!action.isNull(), "an action that does not close keeps the message and itself");

    delete message;
    QVERIFY2(action.isNull(), "the last handle deletes the action");
}

void ZazodDocumentInterfacesTest::documentGoesWithPostedMessages()
{
    auto *doc = new ZazodDocument;
    // The view is there so that the message is on display, and its action in use, when the
    // document is destroyed.
    doc->createView(nullptr);
    QPointer<Penna::Message> message = new Penna::Message(QStringLiteral("still shown"));
    QPointer<QAction> action = new QAction(QStringLiteral("Do"), nullptr);
    message->addAction(action);
    QVERIFY(doc->postMessage(message));

    delete doc;
    QVERIFY2(message.isNull(), "a posted message is a child of its document");
    QVERIFY2(action.isNull(), "the action handles go with the document");
}

void ZazodDocumentInterfacesTest::movingObjects()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});

    // The caller owns the cursor and the range. Being declared after the document, they are
    // destroyed before it.
    std::unique_ptr<Penna::MovingCursor> cursor(doc.newMovingCursor(Penna::Cursor(1, 1)));
    std::unique_ptr<Penna::MovingRange> range(
        doc.newMovingRange(Penna::Range(0, 1, 1, 2), Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));
    QVERIFY(dynamic_cast<Zazod::TextCursor *>(cursor.get()));
    QVERIFY(dynamic_cast<Zazod::TextRange *>(range.get()));
    QCOMPARE(range->insertBehaviors(), Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight);

    // The new first line pushes the text down by one and leaves the columns alone: the cursor goes
    // from (1, 1) to (2, 1), and the range from (0, 1)-(1, 2) to (1, 1)-(2, 2).
    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x\n")));
    QCOMPARE(cursor->toCursor(), Penna::Cursor(2, 1));
    QCOMPARE(range->toRange(), Penna::Range(1, 1, 2, 2));
}

void ZazodDocumentInterfacesTest::revisionsAndTransforms()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    // The value -1 stands for a document that has not been saved yet.
    QCOMPARE(doc.lastSavedRevision(), qint64(-1));

    const qint64 start = doc.revision();
    // Locking keeps the history from this revision on, so positions taken now can still be carried
    // forward after the edits. It is paired with unlockRevision() at the end.
    doc.lockRevision(start);
    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("xx")));
    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("y\n")));
    QVERIFY2(doc.revision() > start,
             qPrintable(QStringLiteral("revision %1, locked at %2").arg(doc.revision()).arg(start)));

    int line = 0;
    int column = 1;
    doc.transformCursor(line, column, Penna::MovingCursor::MoveOnInsert, start);
    QCOMPARE(line, 1);
    QCOMPARE(column, 3);

    Penna::Cursor cursor(1, 2);
    doc.transformCursor(cursor, Penna::MovingCursor::MoveOnInsert, start, doc.revision());
    QCOMPARE(cursor, Penna::Cursor(2, 2));

    // The start sits exactly where the text is inserted. With DoNotExpand it is pushed behind the
    // new text, through (0, 2) to (1, 2), instead of taking it into the range. The end moves down
    // one line to (2, 3).
    Penna::Range range(0, 0, 1, 3);
    doc.transformRange(range, Penna::MovingRange::DoNotExpand, Penna::MovingRange::AllowEmpty, start);
    QCOMPARE(range, Penna::Range(1, 2, 2, 3));
    doc.unlockRevision(start);
}

void ZazodDocumentInterfacesTest::staleRevisions()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x")));

    // Revisions the history does not hold leave positions alone.
    Penna::Cursor cursor(0, 2);
    // Applying the insertion above would move the cursor to column 3, so an unchanged column 2
    // shows that the unknown revision was turned down. The range below is checked likewise with a
    // negative revision.
    doc.transformCursor(cursor, Penna::MovingCursor::MoveOnInsert, doc.revision() + 5);
    QCOMPARE(cursor, Penna::Cursor(0, 2));
    Penna::Range range(0, 1, 0, 2);
    doc.transformRange(range, Penna::MovingRange::DoNotExpand, Penna::MovingRange::AllowEmpty, -7);
    QCOMPARE(range, Penna::Range(0, 1, 0, 2));
}

void ZazodDocumentInterfacesTest::configKeys()
{
    ZazodDocument doc;
    QCOMPARE(doc.configKeys(), (QStringList{QStringLiteral("tab-width"), QStringLiteral("indent-width")}));
    QVERIFY(!doc.configValue(QStringLiteral("no-such-key")).isValid());
    QVERIFY2(doc.configValue(QStringLiteral("replace-tabs")).isValid(), "keys beyond the listed two are read too");
}

void ZazodDocumentInterfacesTest::configValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // configChanged notices: one per change, none when nothing changed.
    QTest::addColumn<int>("notices");

    // Goes in as a bool and comes back as an unsigned flag value: 1 for local backups and, further
    // down, 2 for remote ones.
    QTest::newRow("local backups on") << "backup-on-save-local" << QVariant(true) << QVariant(1u) << 1;
    QTest::newRow("local backups off stays off") << "backup-on-save-local" << QVariant(false) << QVariant(0u) << 0;
    QTest::newRow("local backups from a number") << "backup-on-save-local" << QVariant(1) << QVariant(1u) << 1;
    // Strings are refused for flag and number keys even where QVariant could convert them, and the
    // starting value set in configValues() stays, here 0.
    QTest::newRow("local backups from a string: ignored")
        << "backup-on-save-local" << QVariant(QStringLiteral("true")) << QVariant(0u) << 0;
    QTest::newRow("remote backups on") << "backup-on-save-remote" << QVariant(true) << QVariant(2u) << 1;
    QTest::newRow("suffix") << "backup-on-save-suffix" << QVariant(QStringLiteral(".bak"))
                            << QVariant(QStringLiteral(".bak")) << 1;
    QTest::newRow("suffix from a number: ignored")
        << "backup-on-save-suffix" << QVariant(5) << QVariant(QStringLiteral("~")) << 0;
    QTest::newRow("prefix") << "backup-on-save-prefix" << QVariant(QStringLiteral("old-"))
                            << QVariant(QStringLiteral("old-")) << 1;
    QTest::newRow("replace tabs") << "replace-tabs" << QVariant(true) << QVariant(true) << 1;
    QTest::newRow("replace tabs from a string: ignored")
        << "replace-tabs" << QVariant(QStringLiteral("1")) << QVariant(false) << 0;
    QTest::newRow("indent pasted text") << "indent-pasted-text" << QVariant(true) << QVariant(true) << 1;
    QTest::newRow("tab width") << "tab-width" << QVariant(4) << QVariant(4) << 1;
    QTest::newRow("tab width unchanged") << "tab-width" << QVariant(8) << QVariant(8) << 0;
    // Other numeric types are accepted and stored as int, so 3.0 is read back as the int 3.
    QTest::newRow("tab width from a double") << "tab-width" << QVariant(3.0) << QVariant(3) << 1;
    QTest::newRow("tab width from a string: ignored")
        << "tab-width" << QVariant(QStringLiteral("4")) << QVariant(8) << 0;
    QTest::newRow("indent width") << "indent-width" << QVariant(3) << QVariant(3) << 1;
    QTest::newRow("unknown key") << "no-such-key" << QVariant(3) << QVariant() << 0;
}

void ZazodDocumentInterfacesTest::configValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(int, notices);

    ZazodDocument doc;
    // Known starting values, whatever the global settings hold.
    doc.config()->setBackupFlags(0);
    doc.config()->setBackupSuffix(QStringLiteral("~"));
    doc.config()->setBackupPrefix(QString());
    doc.config()->setReplaceTabsDyn(false);
    doc.config()->setIndentPastedText(false);
    doc.config()->setTabWidth(8);
    doc.config()->setIndentationWidth(2);

    // Created after the starting values are set, so that notices from those setters are not
    // counted.
    QSignalSpy configChanged(&doc, &ZazodDocument::configChanged);
    doc.setConfigValue(key, value);
    QCOMPARE(configChanged.count(), notices);
    const QVariant actual = doc.configValue(key);
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid()) {
        // The type is compared separately because QVariant equality converts between numbers: 1
        // and 1u would count as equal.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }
}

void ZazodDocumentInterfacesTest::annotationModel()
{
    ZazodDocument doc;
    LineAnnotations model;
    QCOMPARE(doc.annotationModel(), nullptr);

    QList<QPair<Penna::AnnotationModel *, Penna::AnnotationModel *>> changes;
    connect(&doc, &ZazodDocument::annotationModelChanged, this,
            [&](Penna::AnnotationModel *oldModel, Penna::AnnotationModel *newModel) {
                changes.append(qMakePair(oldModel, newModel));
            });
    doc.setAnnotationModel(&model);
    // Setting the model that is already set is still announced, with the same pointer as old and
    // new.
    doc.setAnnotationModel(&model);
    // Also takes the model off in time: it was declared after the document and is therefore
    // destroyed first.
    doc.setAnnotationModel(nullptr);

    using Change = QPair<Penna::AnnotationModel *, Penna::AnnotationModel *>;
    QCOMPARE(changes, (QList<Change>{Change(nullptr, &model), Change(&model, &model), Change(&model, nullptr)}));
    QCOMPARE(doc.annotationModel(), nullptr);
}

void ZazodDocumentInterfacesTest::simpleMode_data()
{
    QTest::addColumn<bool>("editorSimple");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("simple and allowed") << true << true;
    QTest::newRow("simple, not allowed") << true << false;
    QTest::newRow("not simple, allowed") << false << true;
    QTest::newRow("neither") << false << false;
}

void ZazodDocumentInterfacesTest::simpleMode()
{
    QFETCH(bool, editorSimple);
    QFETCH(bool, allowed);

    ZazodDocument doc;
    // Both switches are global and are changed after the document exists, so simpleMode() has to
    // read them when asked. It is true just when both are.
    ZazodGlobal::self()->setSimpleMode(editorSimple);
    ZazodDocumentConfig::global()->setAllowSimpleMode(allowed);
    QCOMPARE(doc.simpleMode(), editorSimple && allowed);
    // The setting outlives this document, so it is switched off again for the tests that follow.
    ZazodGlobal::self()->setSimpleMode(false);
}

void ZazodDocumentInterfacesTest::findModifiedLine_data()
{
    QTest::addColumn<QString>("states"); // one letter per line: . plain, M modified, S saved
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("expected");

    QTest::newRow("the start line itself, modified") << "..M.S." << 2 << true << 2;
    // Lines saved to disk count as well as modified ones, and the search includes the line it
    // starts on, in both directions.
    QTest::newRow("the start line itself, saved") << "..M.S." << 4 << false << 4;
    QTest::newRow("down") << "..M.S." << 3 << true << 4;
    QTest::newRow("up") << "..M.S." << 3 << false << 2;
    QTest::newRow("nothing below") << "..M.S." << 5 << true << -1;
    QTest::newRow("nothing above") << "..M.S." << 1 << false << -1;
    QTest::newRow("start above the document") << "..M.S." << -1 << true << -1;
    QTest::newRow("start below the document") << "..M.S." << 6 << false << -1;
    QTest::newRow("no modified lines, down") << "......" << 0 << true << -1;
    QTest::newRow("no modified lines, up") << "......" << 5 << false << -1;
}

void ZazodDocumentInterfacesTest::findModifiedLine()
{
    QFETCH(QString, states);
    QFETCH(int, start);
    QFETCH(bool, down);
    QFETCH(int, expected);

    ZazodDocument doc;
    fill(doc, lines(states.size()));
    for (int i = 0; i < states.size(); ++i) {
        // Sets the states directly on the buffer lines, with no edits or saving. Lines with a dot
        // keep what fill() left, so the rows without modified lines rely on fill() leaving them
        // plain.
        if (states.at(i) == QLatin1Char('M'))
            doc.buffer().line(i)->markAsModified(true);
        else if (states.at(i) == QLatin1Char('S'))
            doc.buffer().line(i)->markAsSavedOnDisk(true);
    }
    QCOMPARE(doc.findModifiedLine(start, down), expected);
}

QTEST_MAIN(ZazodDocumentInterfacesTest)

#include "orvikdocumentinterfacestest.moc"
