// The view's thin host interfaces: configuration keys, the cursor in the
// session, completion start, the search pattern and the context menu.

#include "orvikcompletionwidget.h"
#include "orvikglobal.h"
#include "orvikkeywordcompletion.h"
#include "orviksnippetglobal.h"
#include "snippetcompletionmodel.h"
#include "orvikwordcompletion.h"
#include "orvikviewconfig.h"
#include "orvikiconborder.h"
#include "orvikrendererconfig.h"
#include "orviksearchbar.h"
#include "viewfixture.h"

#include <penna/codecompletionmodel.h>

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vxmlguifactory.h>

#include <QDir>
#include <QMenu>
#include <QSignalSpy>

using namespace ViewFixture;

namespace
{
// Records how it was invoked.
class RecordingModel : public Penna::CodeCompletionModel
{
public:
    using Penna::CodeCompletionModel::CodeCompletionModel;
    void completionInvoked(Penna::View *, const Penna::Range &, InvocationType invocationType) override
    {
        // Keeps only the kind of invocation, in call order. An unwanted second call would show up
        // as an extra entry.
        invocations.append(invocationType);
    }
    // No entry has any content; the tests look at how a model is invoked and registered, not at
    // what it offers.
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
    QList<InvocationType> invocations;
};

// Separators become "-", so that one list comparison covers the actions, their order and their
// grouping.
QStringList namesOf(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}
}

class ViewInterfacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests and opens the configuration that the session tests share.
    void initTestCase();

    void configKeys();
    void configValues_data();
    void configValues();
    void configWrites_data();
    void configWrites();
    void switchesAreThisViewsOwn();

    void sessionRoundTrip();
    void sessionCursor_data();
    void sessionCursor();

    void startCompletionMakesThePopup();
    void completionPopupOnFirstUse_data();
    void completionPopupOnFirstUse();
    void searchPattern();

    void contextMenuFromTheGuiFactory();
    void contextMenuOfTheHost();
    void defaultContextMenu_data();
    void defaultContextMenu();

private:
    VConfigGroup freshGroup(const QString &name);
    std::unique_ptr<VConfig> m_session;
};

void ViewInterfacesTest::initTestCase()
{
    m_session.reset(new VConfig(QDir::home().filePath(QStringLiteral("viewsessionrc")), VConfig::SimpleConfig));
}

// Deletes the group before handing it out. The rows of sessionCursor() all use the group "cursor";
// without this the row "line only" would still find the column 99 written by the row before it.
VConfigGroup ViewInterfacesTest::freshGroup(const QString &name)
{
    m_session->deleteGroup(name);
    return m_session->group(name);
}

void ViewInterfacesTest::configKeys()
{
    Fixture f({QStringLiteral("abc")});
    const QStringList keys = {
        QStringLiteral("icon-bar"),
        QStringLiteral("line-numbers"),
        QStringLiteral("dynamic-word-wrap"),
        QStringLiteral("background-color"),
        QStringLiteral("selection-color"),
        QStringLiteral("search-highlight-color"),
        QStringLiteral("replace-highlight-color"),
        QStringLiteral("folding-bar"),
        QStringLiteral("icon-border-color"),
        QStringLiteral("folding-marker-color"),
        QStringLiteral("line-number-color"),
        QStringLiteral("modification-markers"),
    };
    // Compares whole lists, so a changed order fails as much as a missing or added key.
    QCOMPARE(f.view->configKeys(), keys);
}

void ViewInterfacesTest::configValues_data()
{
    QTest::addColumn<QString>("key");
    // Holds a QVariant type as an int. Invalid stands for a key the view does not know.
    QTest::addColumn<int>("type");
    QTest::newRow("icon-bar") << QStringLiteral("icon-bar") << int(QVariant::Bool);
    QTest::newRow("modification-markers") << QStringLiteral("modification-markers") << int(QVariant::Bool);
    QTest::newRow("background-color") << QStringLiteral("background-color") << int(QVariant::Color);
    QTest::newRow("line-number-color") << QStringLiteral("line-number-color") << int(QVariant::Color);
    // This key and the next are answered by configValue() although configKeys() does not list
    // them.
    QTest::newRow("unlisted default-mark-type") << QStringLiteral("default-mark-type") << int(QVariant::UInt);
    QTest::newRow("unlisted allow-mark-menu") << QStringLiteral("allow-mark-menu") << int(QVariant::Bool);
    QTest::newRow("unknown") << QStringLiteral("no-such-key") << int(QVariant::Invalid);
    // Keys are matched exactly, so a different capital letter makes the key unknown.
    QTest::newRow("case matters") << QStringLiteral("Icon-Bar") << int(QVariant::Invalid);
}

void ViewInterfacesTest::configValues()
{
    QFETCH(QString, key);
    QFETCH(int, type);
    Fixture f({QStringLiteral("abc")});
    const QVariant value = f.view->configValue(key);
    QCOMPARE(int(value.type()), type);
}

void ViewInterfacesTest::configWrites_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected"); // invalid: the value before the write stays

    QTest::newRow("icon-bar true") << QStringLiteral("icon-bar") << QVariant(true) << QVariant(true);
    // A switch accepts nothing but a real bool. The string "true" and the number 1 convert to one
    // in QVariant, yet both leave the value as it was.
    QTest::newRow("icon-bar string") << QStringLiteral("icon-bar") << QVariant(QStringLiteral("true")) << QVariant();
    QTest::newRow("icon-bar int") << QStringLiteral("icon-bar") << QVariant(1) << QVariant();
    // A signed 4 is accepted but is read back as unsigned, hence 4u. A bool is refused here,
    // although it too converts to a number.
    QTest::newRow("default-mark-type 4") << QStringLiteral("default-mark-type") << QVariant(4) << QVariant(4u);
    QTest::newRow("default-mark-type bool") << QStringLiteral("default-mark-type") << QVariant(true) << QVariant();
    QTest::newRow("allow-mark-menu false") << QStringLiteral("allow-mark-menu") << QVariant(false) << QVariant(false);
    QTest::newRow("folding-bar false") << QStringLiteral("folding-bar") << QVariant(false) << QVariant(false);
    // Colours may be given as a string that QColor can parse; the value read back is a QColor.
    // "yes" names no colour, so that row further down expects no change.
    QTest::newRow("background by name") << QStringLiteral("background-color") << QVariant(QStringLiteral("#123456"))
                                        << QVariant(QColor(0x12, 0x34, 0x56));
    QTest::newRow("selection colour") << QStringLiteral("selection-color") << QVariant(QColor(Qt::red))
                                      << QVariant(QColor(Qt::red));
    QTest::newRow("background not a colour")
        << QStringLiteral("background-color") << QVariant(QStringLiteral("yes")) << QVariant();
    QTest::newRow("background bool") << QStringLiteral("background-color") << QVariant(true) << QVariant();
    QTest::newRow("colour to a switch") << QStringLiteral("line-numbers") << QVariant(QColor(Qt::red)) << QVariant();
}

void ViewInterfacesTest::configWrites()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    Fixture f({QStringLiteral("abc")});
    // Read before the write, because the rows that expect a refusal compare with whatever the
    // default happens to be.
    const QVariant before = f.view->configValue(key);
    f.view->setConfigValue(key, value);
    const QVariant after = f.view->configValue(key);
    if (!expected.isValid())
        QCOMPARE(after, before);
    else
        QCOMPARE(after, expected);

    // Unknown keys are ignored whatever the value.
    f.view->setConfigValue(QStringLiteral("no-such-key"), value);
    // An invalid value here also shows that writing to an unknown key does not create it.
    QVERIFY(!f.view->configValue(QStringLiteral("no-such-key")).isValid());
}

void ViewInterfacesTest::switchesAreThisViewsOwn()
{
    Fixture f({QStringLiteral("abc")});
    auto *other = new ZazodView(f.doc.get(), nullptr);
    // Both views start from off, so the checks below do not depend on the default of the icon
    // border.
    f.view->setConfigValue(QStringLiteral("icon-bar"), false);
    other->setConfigValue(QStringLiteral("icon-bar"), false);

    f.view->setConfigValue(QStringLiteral("icon-bar"), true);
    QVERIFY(f.view->iconBorder());
    QVERIFY(!other->iconBorder());
    // The menu action has to follow a value set through the interface, or its check mark would
    // disagree with the view.
    QVERIFY(f.view->action("view_border")->isChecked());

    // The renderer configuration is checked directly: the colour must land in this view's own
    // settings and not in ones shared with the other view.
    f.view->setConfigValue(QStringLiteral("background-color"), QStringLiteral("darkblue"));
    QCOMPARE(f.view->renderer()->config()->backgroundColor(), QColor(QStringLiteral("darkblue")));
    QVERIFY2(other->renderer()->config()->backgroundColor() != QColor(QStringLiteral("darkblue")),
             "the other view took the background colour too");
    // This view was made by hand and is deleted while the fixture's document still exists.
    delete other;
}

void ViewInterfacesTest::sessionRoundTrip()
{
    Fixture f({QStringLiteral("first"), QStringLiteral("second line"), QStringLiteral("third")});
    f.view->setCursorPosition(Penna::Cursor(1, 4));
    VConfigGroup group = freshGroup(QStringLiteral("round trip"));
    f.view->writeSessionConfig(group);
    // The default -1 tells a missing key apart from a stored 0.
    QCOMPARE(group.readEntry("CursorLine", -1), 1);
    QCOMPARE(group.readEntry("CursorColumn", -1), 4);

    // Moves the cursor away first, as otherwise a read that does nothing would pass too.
    f.view->setCursorPosition(Penna::Cursor(2, 1));
    f.view->readSessionConfig(group);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 4));
}

void ViewInterfacesTest::sessionCursor_data()
{
    QTest::addColumn<int>("line"); // -1: the key is missing
    QTest::addColumn<int>("column");
    QTest::addColumn<Penna::Cursor>("expected");
    // Missing keys count as 0, so the cursor moves to the start of the document and does not stay
    // where it was.
    QTest::newRow("no keys") << -1 << -1 << Penna::Cursor(0, 0);
    QTest::newRow("line beyond the document") << 7 << 1 << Penna::Cursor(2, 2);
    // The line exists, so only the column is cut back: "second line" has 11 characters, which
    // makes 11 its end.
    QTest::newRow("column past the line end") << 1 << 99 << Penna::Cursor(1, 11);
    QTest::newRow("line only") << 2 << -1 << Penna::Cursor(2, 0);
}

void ViewInterfacesTest::sessionCursor()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Penna::Cursor, expected);
    Fixture f({QStringLiteral("first"), QStringLiteral("second line"), QStringLiteral("third")});
    // A starting point away from (0,0) separates "left alone" from "moved to the start".
    f.view->setCursorPosition(Penna::Cursor(2, 2));
    VConfigGroup group = freshGroup(QStringLiteral("cursor"));
    // A negative number in the row leaves the key out of the group, which is not the same as
    // storing -1.
    if (line >= 0)
        group.writeEntry("CursorLine", line);
    if (column >= 0)
        group.writeEntry("CursorColumn", column);
    f.view->readSessionConfig(group);
    QCOMPARE(f.view->cursorPosition(), expected);
}

void ViewInterfacesTest::startCompletionMakesThePopup()
{
    Fixture f({QStringLiteral("abc def")});
    QApplication::setActiveWindow(f.view);
    f.view->setCursorPosition(Penna::Cursor(0, 3));
    RecordingModel model;
    f.view->startCompletion(Penna::Range(0, 0, 0, 3), &model);
    // Searches the children and does not call completionWidget(), which would make the popup
    // itself and so prove nothing.
    QVERIFY(f.view->findChild<ZazodCompletionWidget *>());
    // One entry, and a manual one: starting completion from the host invokes the given model
    // exactly once.
    QCOMPARE(model.invocations,
             QList<Penna::CodeCompletionModel::InvocationType>{Penna::CodeCompletionModel::ManualInvocation});
    f.view->abortCompletion();
}

void ViewInterfacesTest::completionPopupOnFirstUse_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("made");
    // The popup is made late. Showing the view or registering models does not need it; typing with
    // automatic completion on, or starting a completion, does.
    QTest::newRow("shown only") << "show" << false;
    QTest::newRow("a model in and out again") << "unregister" << false;
    QTest::newRow("text typed") << "type" << true;
    QTest::newRow("completion started") << "start" << true;
}

void ViewInterfacesTest::completionPopupOnFirstUse()
{
    QFETCH(QString, use);
    QFETCH(bool, made);
    Fixture f({QStringLiteral("alpha alpine"), QString()});
    // Typed text should bring up completion in the row "type", so the automatic invocation is
    // switched on and not left to the default.
    f.view->config()->setAutomaticCompletionInvocation(true);
    RecordingModel model;
    RecordingModel gone;
    f.view->registerCompletionModel(&model);
    {
        // A model that goes before the popup is made is not asked for later.
        RecordingModel destroyed;
        f.view->registerCompletionModel(&destroyed);
    }
    if (use == QLatin1String("unregister")) {
        // This model comes and goes before there is a popup, so it must be missing from the list
        // compared below.
        f.view->registerCompletionModel(&gone);
        f.view->unregisterCompletionModel(&gone);
    } else if (use == QLatin1String("type")) {
        f.view->setCursorPosition(Penna::Cursor(1, 0));
        QVERIFY(f.doc->typeChars(f.view, QStringLiteral("al")));
    } else if (use == QLatin1String("start")) {
        f.view->startCompletion(Penna::Range(0, 0, 0, 3), &model);
    }
    // Has to come before the call of completionWidget() below, since that makes the popup in the
    // rows where nothing else did.
    QCOMPARE(f.view->findChild<ZazodCompletionWidget *>() != nullptr, made);

    // Once made, the popup has the models registered before, in their
    // order, and has seen what was typed since the view was made.
    ZazodCompletionWidget *popup = f.view->completionWidget();
    QList<Penna::CodeCompletionModel *> expected;
    // The built-in word and keyword models take part only if the configuration has them on. They
    // come first, then the snippets, then the model of this test; "gone" and "destroyed" must not
    // appear.
    if (f.view->config()->wordCompletion())
        expected << ZazodGlobal::self()->wordCompletionModel();
    if (f.view->config()->keywordCompletion())
        expected << ZazodGlobal::self()->keywordCompletionModel();
    expected << ZazodGlobal::self()->snippetGlobal()->completionModel() << &model;
    QCOMPARE(popup->registeredCompletionModels(), expected);
    if (use == QLatin1String("type")) {
        // The popup was made by the typing itself, yet it must know both letters, including the
        // one typed before it existed.
        QCOMPARE(popup->typedText(), QStringLiteral("al"));
        QVERIFY(popup->isAutomaticInvocationPending());
    }
    f.view->abortCompletion();
}

void ViewInterfacesTest::searchPattern()
{
    Fixture f({QStringLiteral("abc")});
    // Without a search bar the pattern is simply empty. Setting one creates the bar, which then
    // holds the text.
    QCOMPARE(f.view->searchPattern(), QString());
    QVERIFY2(!f.view->hasSearchBar(), "reading the pattern makes no search bar");
    f.view->setSearchPattern(QStringLiteral("needle"));
    QVERIFY(f.view->hasSearchBar());
    QCOMPARE(f.view->searchPattern(), QStringLiteral("needle"));
}

void ViewInterfacesTest::contextMenuFromTheGuiFactory()
{
    Fixture f({QStringLiteral("abc")});
    // The view does not build this menu itself: before it is a client of a factory there is none
    // to give.
    QVERIFY2(!f.view->contextMenu(), "no menu outside a GUI factory");

    VXMLGUIFactory factory;
    // Adding the view builds the menus of its GUI description, among them the popup looked up
    // next.
    factory.addClient(f.view);
    QMenu *menu = f.view->contextMenu();
    QVERIFY2(menu, "the popup of the shipped GUI file");
    QCOMPARE(menu->objectName(), QStringLiteral("penna_popup"));
    QVERIFY2(
        factory.containers(QStringLiteral("Menu")).contains(menu),
        qPrintable(
            QStringLiteral("not among the factory's %1 menus").arg(factory.containers(QStringLiteral("Menu")).size())));
    QVERIFY2(namesOf(menu->actions()).contains(QStringLiteral("edit_copy")),
             qPrintable(namesOf(menu->actions()).join(QLatin1Char('|'))));

    // Asking again gives the same menu, still connected once.
    QCOMPARE(f.view->contextMenu(), menu);
    QList<QMenu *> shown;
    // Collects each menu announced by the view. If the repeated contextMenu() call had connected
    // the menu again, one aboutToShow would give two entries.
    connect(f.view, &Penna::View::contextMenuAboutToShow, this,
            [&shown](Penna::View *, QMenu *shownMenu) { shown.append(shownMenu); });
    // The signal is emitted by hand, so nothing has to be opened on screen.
    emit menu->aboutToShow();
    QCOMPARE(shown, QList<QMenu *>{menu});

    // A host's choice holds, even for no menu.
    f.view->setContextMenu(nullptr);
    QVERIFY(!f.view->contextMenu());
    // The view is taken out while it and the factory both still exist.
    factory.removeClient(f.view);
}

void ViewInterfacesTest::contextMenuOfTheHost()
{
    Fixture f({QStringLiteral("abc")});
    // Allocated on the heap because the test deletes it while it is set on the view.
    auto *menu = new QMenu;
    f.view->setContextMenu(menu);
    QCOMPARE(f.view->contextMenu(), menu);
    QSignalSpy shown(f.view, &Penna::View::contextMenuAboutToShow);
    emit menu->aboutToShow();
    QCOMPARE(shown.count(), 1);

    // Another menu takes over; the first one no longer reaches the view.
    QMenu second;
    f.view->setContextMenu(&second);
    // The old menu still exists and still emits, but the count has to stay at 1 because its
    // connection was dropped with the change.
    emit menu->aboutToShow();
    QCOMPARE(shown.count(), 1);

    f.view->setContextMenu(menu);
    // Deleting the current menu must leave the view with a null pointer and not a dangling one.
    delete menu;
    QVERIFY2(!f.view->contextMenu(), "a deleted menu is forgotten");
}

void ViewInterfacesTest::defaultContextMenu_data()
{
    QTest::addColumn<bool>("createdReadOnly");
    QTest::newRow("read-write") << false;
    QTest::newRow("created read-only") << true;
}

void ViewInterfacesTest::defaultContextMenu()
{
    QFETCH(bool, createdReadOnly);
    ZazodDocument doc(false, false, createdReadOnly);
    // Made by hand without a GUI factory; the default menu is put together from the view's own
    // actions.
    auto *view = new ZazodView(&doc, nullptr);

    // With no menu given, a new one is created as a child of the view, which therefore owns it.
    QMenu *menu = view->defaultContextMenu(nullptr);
    QVERIFY(menu);
    QCOMPARE(menu->parent(), static_cast<QObject *>(view));
    QStringList expected;
    // A document created read-only has no undo and redo entries. The separator after them is added
    // either way, so the menu then begins with "-".
    if (!createdReadOnly)
        expected << QStringLiteral("edit_undo") << QStringLiteral("edit_redo");
    expected << QStringLiteral("-") << QStringLiteral("edit_cut") << QStringLiteral("edit_copy")
             << QStringLiteral("edit_paste") << QStringLiteral("-") << QStringLiteral("edit_select_all")
             << QStringLiteral("edit_deselect") << QStringLiteral("-") << QStringLiteral("spelling_suggestions")
             << QStringLiteral("-") << QStringLiteral("bookmarks");
    QCOMPARE(namesOf(menu->actions()), expected);

    // A given menu is appended to.
    QMenu given;
    given.addAction(QStringLiteral("host entry"));
    QCOMPARE(view->defaultContextMenu(&given), &given);
    // The host entry stays in front and the default entries follow it, which gives one action more
    // than the list above.
    QCOMPARE(given.actions().size(), expected.size() + 1);
    QCOMPARE(given.actions().first()->text(), QStringLiteral("host entry"));
}

// As the class with Q_OBJECT is defined in this source file, its moc code is included below it.
QTEST_MAIN(ViewInterfacesTest)

#include "orvikviewinterfacestest.moc"
