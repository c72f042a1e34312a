// The editor object's registry of documents and views and its lifetime by
// reference count.

#include "orvikcmd.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikrendererconfig.h"
#include "orvikviewconfig.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikappcommands.h"
#include "orvikcharactercommand.h"
#include "orvikcorecommands.h"
#include "orvikdatecommand.h"
#include "orvikkeywordcompletion.h"
#include "orvikmodemanager.h"
#include "orvikscriptmanager.h"
#include "orviksedreplace.h"
#include "orviksnippetglobal.h"
#include "orvikspellcheckmanager.h"
#include "orviktemplatescript.h"
#include "orvikvicommands.h"
#include "orvikviglobal.h"
#include "orvikwordcompletion.h"
#include "snippetstore.h"

#include <penna/command.h>
#include <vaboutdata.h>
#include <vcomponentdata.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdialogresponder.h>
#include <vglobal.h>
#include <vpagedialog.h>
#include <vpagewidgetitem.h>
#include <vicon.h>
#include <vlocale.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// Drives the process-wide editor object through its lifetime, registries, configuration and
// services. Tests reach it through self(), which builds the object on demand without taking a
// reference, while registered documents, views and explicit references raise a shared count whose
// fall to zero deletes it. That object is static state shared by the tests, so cleanup() tears it
// down after each test and data row, and several tests rely on starting with none. Slots ending in
// _data fill the rows that Qt Test feeds to the slot of the same base name. Tests that watch the
// deletion hold the object in a QPointer, which turns null by itself.
class ZazodGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void selfBuildsOnce();
    void registry_data();
    void registry();
    void deregisterWithNothingRegisteredDeletes();
    void lineBufferReferencesKeepItAlive();
    void defaultEncoding();
    void registryMadeWithEditorObject();
    void aboutData();
    void pages_data();
    void pages();
    void clipboard_data();
    void clipboard();
    void container();
    void commands_data();
    void commands();
    void interfaceCasts_data();
    void interfaceCasts();
    void createdDocumentsHoldTheObject();
    void configRoundTrip();
    void configDialog_data();
    void configDialog();
    void services();
    void refusedBuiltInStaysListed();
    void templateScripts();
    void snippets();
};

namespace
{
// Answers the configuration dialog and records what it showed.
class PageDialogResponder : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        // A dialog of another type leaves the fields at their initial values, so the later
        // comparisons fail instead of passing by accident.
        if (VPageDialog *dialog = qobject_cast<VPageDialog *>(request.dialog)) {
            caption = dialog->caption();
            faceType = int(dialog->faceType());
            buttons = int(dialog->buttons());
            // Name and header are joined by a bar so that one string list checks both texts and
            // the page order, as in "Editing|Editing Options". The list is appended to, so one
            // responder should answer one dialog only.
            for (VPageWidgetItem *item : dialog->pages())
                pages << item->name() + QLatin1Char('|') + item->header();
            helpAnchor = dialog->helpAnchor();
            helpApplication = dialog->helpApplication();
        }
        Answer answer;
        answer.result = result;
        return answer;
    }

    // Set by the test before the dialog opens. Left alone, the dialog is answered as cancelled.
    int result = QDialog::Rejected;
    QString caption;
    int faceType = -1;
    int buttons = 0;
    QStringList pages;
    // Starts as a non-empty marker, so an empty anchor read from the dialog can be told from an
    // anchor that was not read at all.
    QString helpAnchor = QStringLiteral("unset");
    QString helpApplication;
};

// A command with freely chosen names, used to provoke name clashes in the command registry.
// Running it or asking for help has no effect and reports success.
class NamedCommand : public Penna::Command
{
public:
    // In names(names) the outer name is the member and the inner one the parameter, so the command
    // keeps its own copy of the list.
    explicit NamedCommand(const QStringList &names)
        : names(names)
    {
    }
    // Returns a reference to the member, so the list stays valid only as long as the command
    // object lives.
    const QStringList &cmds() override { return names; }
    bool exec(Penna::View *, const QString &, QString &) override { return true; }
    bool help(Penna::View *, const QString &, QString &) override { return true; }
    QStringList names;
};
}

// Stand-ins: the registry only stores the pointers.
static ZazodDocument *fakeDocument(int i)
{
    return reinterpret_cast<ZazodDocument *>(quintptr(0x1000 + 16 * i));
}

// Starts at 0x8000 so that views and documents do not share addresses for the small indexes used
// here. View 5 becomes 0x8050, while a document would need index 1792 to reach 0x8000.
static ZazodView *fakeView(int i)
{
    return reinterpret_cast<ZazodView *>(quintptr(0x8000 + 16 * i));
}

// Qt Test finds this slot by its name and runs it after each test function and each data row, also
// when the test has failed. The loop covers leftover references: with a count of 2 it releases
// twice. With a count of 0 it releases once, and it ends only because a release at zero deletes
// the object too.
void ZazodGlobalTest::cleanup()
{
    // Leave no editor object behind for the next test.
    while (ZazodGlobal::exists())
        ZazodGlobal::releaseReference();
}

void ZazodGlobalTest::selfBuildsOnce()
{
    // Holds only if the previous test was torn down completely.
    QVERIFY(!ZazodGlobal::exists());
    ZazodGlobal *first = ZazodGlobal::self();
    QVERIFY(first);
    QVERIFY(ZazodGlobal::exists());
    QCOMPARE(ZazodGlobal::self(), first);
    // Two calls to self() have left the count at zero, so fetching the object does not keep it
    // alive.
    QCOMPARE(ZazodGlobal::references(), 0);
}

// Each row gives the steps, then the documents and views expected in the lists, the final count,
// and whether the object should survive. When it should not, the two lists are not compared.
void ZazodGlobalTest::registry_data()
{
    // Steps: "d3" registers document 3, "-d3" deregisters it, "v1"/"-v1" views.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("documents");
    QTest::addColumn<QList<int>>("views");
    QTest::addColumn<int>("references");
    QTest::addColumn<bool>("alive");

    QTest::newRow("documents in registration order")
        << QStringList{"d2", "d1", "d3"} << QList<int>{2, 1, 3} << QList<int>{} << 3 << true;
    QTest::newRow("views in registration order")
        << QStringList{"v5", "v4"} << QList<int>{} << QList<int>{5, 4} << 2 << true;
    QTest::newRow("one document open holds the object")
        << QStringList{"d1", "d2", "-d1"} << QList<int>{2} << QList<int>{} << 1 << true;
    // The count runs 1, 2, 1, 0, and the step that reaches zero deletes the object.
    QTest::newRow("the last document closed deletes it")
        << QStringList{"d1", "d2", "-d1", "-d2"} << QList<int>{} << QList<int>{} << 0 << false;
    // Documents and views share one count: it goes 1, 2, 1, and the document's remaining reference
    // keeps the object.
    QTest::newRow("closing the last view keeps the document's object")
        << QStringList{"d1", "v1", "-v1"} << QList<int>{1} << QList<int>{} << 1 << true;
    // The list and the count part ways here. Three registrations give a count of 3, then one
    // deregistration removes both entries for document 1 but gives back a single reference,
    // leaving document 2 and a count of 2.
    QTest::newRow("a twice registered document is removed at once")
        << QStringList{"d1", "d1", "d2", "-d1"} << QList<int>{2} << QList<int>{} << 2 << true;
}

void ZazodGlobalTest::registry()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, documents);
    QFETCH(QList<int>, views);
    QFETCH(int, references);
    QFETCH(bool, alive);

    // A QPointer rather than a plain pointer, because a step may delete the object and the checks
    // below must be able to notice.
    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    for (const QString &step : steps) {
        // Stops the row before a member is called on a deleted object. It also means that only the
        // last step of a row may delete it.
        QVERIFY2(global, qPrintable(QStringLiteral("editor object gone before step %1").arg(step)));
        // For "-d3" this gives remove as true, what as "d3" and index as 3. For "v5" it gives
        // false, "v5" and 5. What does not begin with d is treated as a view.
        const bool remove = step.startsWith(QLatin1Char('-'));
        const QString what = remove ? step.mid(1) : step;
        const int index = what.mid(1).toInt();
        if (what.startsWith(QLatin1Char('d'))) {
            if (remove)
                global->deregisterDocument(fakeDocument(index));
            else
                global->registerDocument(fakeDocument(index));
        } else {
            if (remove)
                global->deregisterView(fakeView(index));
            else
                global->registerView(fakeView(index));
        }
    }

    QCOMPARE(!global.isNull(), alive);
    // exists() and references() are static, so they can still be asked once the object is gone.
    QCOMPARE(ZazodGlobal::exists(), alive);
    QCOMPARE(ZazodGlobal::references(), references);
    // The lists live in the object, so they cannot be read after its deletion.
    if (!alive)
        return;
    QList<ZazodDocument *> expectedDocuments;
    for (int i : documents)
        expectedDocuments.append(fakeDocument(i));
    QList<ZazodView *> expectedViews;
    for (int i : views)
        expectedViews.append(fakeView(i));
    // Compares order as well as content: the lists must follow registration order, not index or
    // address order.
    QCOMPARE(global->zazodDocuments(), expectedDocuments);
    QCOMPARE(global->views(), expectedViews);
}

// Pins down the edge at zero: the deregistration of a view that was not registered still counts as
// a release. It deletes the object and leaves the count at 0, not at -1.
void ZazodGlobalTest::deregisterWithNothingRegisteredDeletes()
{
    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    global->deregisterView(fakeView(1));
    QVERIFY2(global.isNull(), "a deregistration at count 0 must delete the editor object");
    QVERIFY(!ZazodGlobal::exists());
    QCOMPARE(ZazodGlobal::references(), 0);

    // A new object must start with an empty document list, with nothing carried over from the
    // deleted one.
    QPointer<ZazodGlobal> fresh = ZazodGlobal::self();
    QVERIFY(fresh);
    QCOMPARE(fresh->zazodDocuments().size(), 0);
}

void ZazodGlobalTest::lineBufferReferencesKeepItAlive()
{
    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    global->registerDocument(fakeDocument(1));
    // The count goes from 1 to 2 here, back to 1 when the document is deregistered, and to 0 with
    // the final release. An explicit reference thus weighs the same as a registered document.
    ZazodGlobal::takeReference();
    global->deregisterDocument(fakeDocument(1));
    QVERIFY2(global, "the line buffer's reference must keep the editor object");
    QCOMPARE(ZazodGlobal::references(), 1);
    ZazodGlobal::releaseReference();
    QVERIFY(global.isNull());
}

void ZazodGlobalTest::defaultEncoding()
{
    // Reading the document defaults (no "Encoding" stored) sets the locale's.
    ZazodGlobal *global = ZazodGlobal::self();
    // The codec name arrives as Latin-1 bytes and is turned into a QString so that both sides have
    // the same type.
    QCOMPARE(global->defaultEncoding(), QString::fromLatin1(VGlobal::locale()->codecForEncoding()->name()));
    global->setDefaultEncoding(QStringLiteral("ISO-8859-15"));
    QCOMPARE(global->defaultEncoding(), QStringLiteral("ISO-8859-15"));
    // Hosts see the same value through the editor interface.
    Penna::Editor *editor = global;
    QCOMPARE(editor->defaultEncoding(), QStringLiteral("ISO-8859-15"));
}

// Checks the reverse entry point, where the highlighting registry is requested before anything has
// built the editor object.
void ZazodGlobalTest::registryMadeWithEditorObject()
{
    // Asking for the registry first makes the editor object that holds it,
    // complete when the editor object's constructor has returned.
    QVERIFY(!ZazodGlobal::exists());
    ZazodHlManager *registry = ZazodHlManager::self();
    QVERIFY(registry);
    QVERIFY(ZazodGlobal::exists());
    // The registry reached through the editor object must be the very one returned first, so the
    // nested construction may not leave two of them.
    QCOMPARE(ZazodGlobal::self()->hlManager(), registry);
    QVERIFY2(registry->highlights() >= 1, qPrintable(QStringLiteral("%1 highlightings").arg(registry->highlights())));
    // Index 0 is reserved for the entry named "None", which is why at least one highlighting is
    // required above.
    QCOMPARE(registry->getHl(0)->name(), QStringLiteral("None"));
}

void ZazodGlobalTest::aboutData()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    QCOMPARE(ZazodGlobal::zazodPartVersion(), QStringLiteral("3.7"));
    const VAboutData *about = editor->aboutData();
    QVERIFY(about);
    QCOMPARE(about->programIconName(), QStringLiteral("preferences-plugin"));
    QCOMPARE(about->catalogName(), QStringLiteral("revuvidur4"));
    QCOMPARE(about->version(), QStringLiteral("3.7"));
    // The sizes of both people lists are fixed here, so adding or removing an entry changes the
    // expected number.
    QCOMPARE(about->authors().size(), 27);
    QCOMPARE(about->credits().size(), 14);
    QVERIFY(VGlobal::locale()->isCatalogInserted(QStringLiteral("revuvidur4")));
    QVERIFY(editor->configDialogSupported());
    // Must agree with the rows of pages_data(), where numbers 0 to 4 have texts, and with the five
    // pages expected in configDialog().
    QCOMPARE(editor->configPages(), 5);
}

void ZazodGlobalTest::pages_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("icon");

    QTest::newRow("0") << 0 << "Appearance" << "Appearance" << "preferences-desktop-theme";
    QTest::newRow("1") << 1 << "Fonts & Colors" << "Font & Color Schemas" << "preferences-desktop-color";
    QTest::newRow("2") << 2 << "Editing" << "Editing Options" << "accessories-text-editor";
    QTest::newRow("3") << 3 << "Open/Save" << "File Opening & Saving" << "document-save";
    QTest::newRow("4") << 4 << "Extensions" << "Extensions Manager" << "preferences-plugin";
    // The last two rows sit just outside the valid range on either side. They expect empty texts
    // but still an icon name, so the icon lookup has a fallback.
    QTest::newRow("5") << 5 << "" << "" << "document-properties";
    QTest::newRow("-1") << -1 << "" << "" << "document-properties";
}

void ZazodGlobalTest::pages()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(QString, icon);

    ZazodGlobal *editor = ZazodGlobal::self();
    QCOMPARE(editor->configPageName(number), name);
    QCOMPARE(editor->configPageFullName(number), header);
    QCOMPARE(editor->configPageIconName(number), icon);
    // Only numbers out of range are passed to configPage(), which must then return null. For 0 to
    // 4 this test checks the texts and does not create the page widgets.
    if (number < 0 || number > 4)
        QVERIFY(!editor->configPage(number, nullptr));
}

void ZazodGlobalTest::clipboard_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("emitted");

    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("text %1").arg(i);
    // Counts down because the history is newest first. After eleven texts it runs from "text 11"
    // to "text 2", and "text 1" has dropped out.
    QStringList newestTen;
    for (int i = 11; i >= 2; --i)
        newestTen << QStringLiteral("text %1").arg(i);
    QTest::newRow("eleven texts keep the ten newest") << eleven << newestTen << 11;
    // No signal is expected either, so an empty text must be dropped before the history and the
    // clipboard are touched.
    QTest::newRow("empty text does nothing") << QStringList{QString()} << QStringList{} << 0;
    QTest::newRow("duplicates stay") << QStringList{"a", "a", "b"} << QStringList{"b", "a", "a"} << 3;
}

void ZazodGlobalTest::clipboard()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, history);
    QFETCH(int, emitted);

    ZazodGlobal *editor = ZazodGlobal::self();
    // Puts a known text on the clipboard first, so that the row with the empty text can prove that
    // the clipboard was left alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy spy(editor, &ZazodGlobal::clipboardHistoryChanged);
    for (const QString &text : texts)
        editor->copyToClipboard(text);
    QCOMPARE(editor->clipboardHistory(), history);
    QCOMPARE(spy.count(), emitted);
    // Whatever was copied last must be on the system clipboard, which is the first history entry.
    // Without history the earlier text must still be there.
    QCOMPARE(QApplication::clipboard()->text(), history.isEmpty() ? QStringLiteral("before") : history.first());
}

void ZazodGlobalTest::container()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    QVERIFY(!editor->container());
    QObject *host = new QObject;
    editor->setContainer(host);
    QCOMPARE(editor->container(), host);
    // The container is deleted without being reset first, and the editor object must then report
    // null instead of a dangling pointer.
    delete host;
    QVERIFY(!editor->container());
}

void ZazodGlobalTest::commands_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("secondRegistered");
    QTest::addColumn<QStringList>("list");

    // Names the built-in commands do not take.
    QTest::newRow("distinct names") << QStringList{"t-a", "t-b"} << QStringList{"t-c"} << true
                                    << QStringList{"t-a", "t-b", "t-c"};
    // Registration is all or nothing: "t-b" is taken, so the free name "t-c" must not be
    // registered either.
    QTest::newRow("a taken name refuses all")
        << QStringList{"t-a", "t-b"} << QStringList{"t-c", "t-b"} << false << QStringList{"t-a", "t-b"};
    QTest::newRow("a built-in name refuses all")
        << QStringList{"t-a"} << QStringList{"t-c", "char"} << false << QStringList{"t-a"};
}

void ZazodGlobalTest::commands()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, secondRegistered);
    QFETCH(QStringList, list);

    ZazodGlobal *editor = ZazodGlobal::self();
    // The built-in names and the entry count are recorded before the test adds its own, so the
    // checks do not depend on how many there are.
    const QStringList builtIn = editor->commandList();
    const int builtInCommands = editor->commands().size();
    // Both commands live on the stack, so they are unregistered below, before they go out of
    // scope.
    NamedCommand one(first);
    NamedCommand two(second);
    QVERIFY(editor->registerCommand(&one));
    QCOMPARE(editor->registerCommand(&two), secondRegistered);
    QCOMPARE(editor->commandList(), builtIn + list);
    QCOMPARE(editor->cmdManager()->commandList(), builtIn + list);
    // The query is given a whole command line and must find the command by its first word, here
    // "t-a" out of "t-a argument".
    QCOMPARE(editor->queryCommand(first.first() + QStringLiteral(" argument")), &one);
    QCOMPARE(editor->queryCommand(second.first()), secondRegistered ? &two : nullptr);
    // One entry per name.
    QCOMPARE(editor->commands().size(), builtInCommands + first.size() + (secondRegistered ? second.size() : 0));
    QVERIFY(editor->unregisterCommand(&one));
    QVERIFY(!editor->queryCommand(first.first()));
    // The result is not checked, because in the refused rows this command was not registered.
    // Afterwards the list must be back to the built-in names in either case.
    editor->unregisterCommand(&two);
    QCOMPARE(editor->commandList(), builtIn);
}

// Pairs C++ class names with interface identifiers, since the meta-object lookup has to answer to
// both. Casting to an interface with qobject_cast goes by the identifier.
void ZazodGlobalTest::interfaceCasts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("command interface") << QByteArray("Penna::CommandInterface");
    QTest::newRow("command identifier") << QByteArray("org.vexa.Penna.CommandInterface");
    QTest::newRow("container interface") << QByteArray("Penna::ContainerInterface");
    QTest::newRow("container identifier") << QByteArray("org.vexa.Penna.ContainerInterface");
    QTest::newRow("template registrar") << QByteArray("Penna::TemplateScriptRegistrar");
    QTest::newRow("template registrar identifier") << QByteArray("org.vexa.Penna.TemplateScriptRegistrar");
    QTest::newRow("editor") << QByteArray("Penna::Editor");
}

void ZazodGlobalTest::interfaceCasts()
{
    QFETCH(QByteArray, name);
    // qt_metacast() returns null for a name it does not know, and the name then serves as the
    // failure message.
    QVERIFY2(ZazodGlobal::self()->qt_metacast(name.constData()), name.constData());
}

void ZazodGlobalTest::createdDocumentsHoldTheObject()
{
    // The signal's pointer arguments must be known to the meta-type system for QSignalSpy to
    // record them and for value() to read them back.
    qRegisterMetaType<Penna::Editor *>();
    qRegisterMetaType<Penna::Document *>();
    QPointer<ZazodGlobal> editor = ZazodGlobal::self();
    QSignalSpy created(editor.data(), &Penna::Editor::documentCreated);
    Penna::Document *first = editor->createDocument(nullptr);
    Penna::Document *second = editor->createDocument(nullptr);
    QCOMPARE(created.count(), 2);
    // Takes the second argument of the first emission, which carries the new document.
    QCOMPARE(created.at(0).at(1).value<Penna::Document *>(), first);
    QCOMPARE(editor->documents(), (QList<Penna::Document *>{first, second}));
    // Real documents hold the references here, so deleting one of two keeps the object and
    // deleting the other removes it, without a call to releaseReference().
    delete first;
    QVERIFY(editor);
    QCOMPARE(editor->documents(), QList<Penna::Document *>{second});
    delete second;
    QVERIFY2(!editor, "the editor object goes with the last document");
    QVERIFY(ZazodGlobal::self());
}

void ZazodGlobalTest::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roundtriprc"));
    {
        // The inner scope closes this object before the file is opened again, so the values read
        // later come from disk.
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup part(&config, "Zazod Part Defaults");
        part.writeEntry("Encoding Prober Type", 2);
        VConfigGroup document(&config, "Zazod Document Defaults");
        document.writeEntry("Tab Width", 3);
        VConfigGroup view(&config, "Zazod View Defaults");
        view.writeEntry("Line Numbers", true);
        VConfigGroup renderer(&config, "Zazod Renderer Defaults");
        renderer.writeEntry("Word Wrap Marker", true);
        config.sync();
    }
    VConfig config(path, VConfig::SimpleConfig);
    ZazodGlobal *editor = ZazodGlobal::self();
    editor->readConfig(&config);
    QCOMPARE(ZazodDocumentConfig::global()->tabWidth(), 3);
    QVERIFY(editor->viewConfig()->lineNumbers());
    QVERIFY(editor->rendererConfig()->wordWrapMarker());
    // Taken before writeConfig(), to serve as the expected value of the comparison after it.
    const QMap<QString, QString> part = config.entryMap(QStringLiteral("Zazod Part Defaults"));
    const QMap<QString, QString> document = config.entryMap(QStringLiteral("Zazod Document Defaults"));
    editor->writeConfig(&config);
    // Opened while the first object is still in scope, so it sees new values only if writeConfig()
    // has already put them on disk.
    VConfig reread(path, VConfig::SimpleConfig);
    QCOMPARE(reread.entryMap(QStringLiteral("Zazod Document Defaults")).value(QStringLiteral("Tab Width")),
             QStringLiteral("3"));
    QCOMPARE(reread.entryMap(QStringLiteral("Zazod Part Defaults")).value(QStringLiteral("Encoding Prober Type")),
             part.value(QStringLiteral("Encoding Prober Type")));
    QCOMPARE(reread.entryMap(QStringLiteral("Zazod View Defaults")).value(QStringLiteral("Line Numbers")),
             QStringLiteral("true"));
    // The setup stored a single key in this group. Five show that the whole group was written, not
    // just the key that was read.
    QCOMPARE(reread.entryMap(QStringLiteral("Zazod Renderer Defaults")).size(), 5);
    QCOMPARE(reread.entryMap(QStringLiteral("Zazod Renderer Defaults")).value(QStringLiteral("Word Wrap Marker")),
             QStringLiteral("true"));
    Q_UNUSED(document);

    // Written, read back and written again: the same five groups.
    editor->viInputModeGlobal()->addMapping(ZazodViGlobal::InsertModeMapping, QStringLiteral("jk"),
                                            QStringLiteral("<esc>"), ZazodViGlobal::NonRecursive);
    const QString firstPath = dir.filePath(QStringLiteral("firstrc"));
    const QString secondPath = dir.filePath(QStringLiteral("secondrc"));
    VConfig first(firstPath, VConfig::SimpleConfig);
    editor->writeConfig(&first);
    // Reads back what was just written, so a setting altered by reading would differ between the
    // first and the second file.
    editor->readConfig(&first);
    VConfig second(secondPath, VConfig::SimpleConfig);
    editor->writeConfig(&second);
    const QStringList groups{"Zazod Part Defaults", "Zazod Document Defaults", "Zazod View Defaults",
                             "Zazod Renderer Defaults", "Zazod Vi Input Mode Settings"};
    VConfig firstOnDisk(firstPath, VConfig::SimpleConfig);
    VConfig secondOnDisk(secondPath, VConfig::SimpleConfig);
    for (const QString &group : groups) {
        // Needed because two empty groups would compare as equal and the next check would prove
        // nothing.
        QVERIFY2(!firstOnDisk.entryMap(group).isEmpty(), qPrintable(group));
        QCOMPARE(secondOnDisk.entryMap(group), firstOnDisk.entryMap(group));
    }
    QCOMPARE(firstOnDisk.entryMap(groups.last()).value(QStringLiteral("Insert Mode Mapping Keys")),
             QStringLiteral("jk"));
    QCOMPARE(firstOnDisk.entryMap(groups.last()).value(QStringLiteral("Insert Mode Mappings")),
             QStringLiteral("<esc>"));
}

void ZazodGlobalTest::configDialog_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("cancelled") << int(QDialog::Rejected);
    QTest::newRow("accepted") << int(QDialog::Accepted);
}

void ZazodGlobalTest::configDialog()
{
    QFETCH(int, result);

    PageDialogResponder responder;
    responder.result = result;
    // Must be in place before configDialog() is called, since the responder is what supplies the
    // dialog's answer.
    VDialogResponder::install(&responder);
    ZazodGlobal::self()->configDialog(nullptr);
    // Uninstalled before the checks, because a failing QCOMPARE returns from the function and
    // would leave a pointer to a destroyed stack object installed.
    VDialogResponder::install(nullptr);

    QCOMPARE(responder.caption, QStringLiteral("Configure"));
    QCOMPARE(responder.faceType, int(VPageDialog::List));
    QCOMPARE(responder.buttons, int(VDialog::Help | VDialog::Ok | VDialog::Apply | VDialog::Cancel));
    QCOMPARE(responder.pages, (QStringList{
                                  "Appearance|Appearance",
                                  "Fonts & Colors|Font & Color Schemas",
                                  "Editing|Editing Options",
                                  "Open/Save|File Opening & Saving",
                                  "Extensions|Extensions Manager",
                              }));
    QCOMPARE(responder.helpAnchor, QString());
    QCOMPARE(responder.helpApplication, QString::fromLatin1(VGlobal::mainComponent().componentName()));
    QVERIFY2(QApplication::topLevelWidgets().isEmpty()
                 || !qobject_cast<VPageDialog *>(QApplication::activeModalWidget()),
             "a settings dialog is still shown");
}

void ZazodGlobalTest::services()
{
    QPointer<ZazodGlobal> editor = ZazodGlobal::self();
    QVERIFY(editor->modeManager());
    QVERIFY(editor->dirWatch());
    QVERIFY(editor->viInputModeGlobal());
    QVERIFY(editor->spellCheckManager());
    QCOMPARE(editor->scriptManager(), ZazodScriptManager::instance());
    QVERIFY(editor->wordCompletionModel());
    // Having the editor object as parent means that Qt deletes the models with it. The casts give
    // both sides the same pointer type for QCOMPARE.
    QCOMPARE(static_cast<QObject *>(editor->keywordCompletionModel())->parent(), static_cast<QObject *>(editor.data()));
    QCOMPARE(static_cast<QObject *>(editor->wordCompletionModel())->parent(), static_cast<QObject *>(editor.data()));

    // The six commands in their order, each the process-wide instance and
    // registered; the script manager's command too.
    const QList<Penna::Command *> expected{ZazodCommands::CoreCommands::self(), ZazodCommands::ViCommands::self(),
                                           ZazodCommands::AppCommands::self(),  ZazodCommands::SedReplace::self(),
                                           ZazodCommands::Character::self(),    ZazodCommands::Date::self()};
    QCOMPARE(editor->builtInCommands(), expected);
    QVERIFY(!expected.contains(nullptr));
    // The first six lines match the expected commands by position. The seventh, "reload-scripts",
    // lies past the end of that list and must lead to the script manager instead.
    const QStringList lines{"indent", "nmap", "w", "s/a/b/", "char 65", "date", "reload-scripts"};
    for (int i = 0; i < lines.size(); ++i) {
        Penna::Command *wanted = i < expected.size() ? expected.at(i) : editor->scriptManager();
        QVERIFY2(editor->queryCommand(lines.at(i)) == wanted, qPrintable(lines.at(i)));
    }

    // Going down takes the process-wide instances with it.
    ZazodGlobal::releaseReference();
    QVERIFY(!editor);
    QVERIFY(!ZazodGlobal::exists());
    // These self() functions report null after the teardown instead of building a new instance.
    // The instances return only with the next editor object.
    QVERIFY(!ZazodCommands::CoreCommands::self());
    QVERIFY(!ZazodCommands::Date::self());
    QVERIFY(!ZazodScriptManager::instance());
    ZazodGlobal *fresh = ZazodGlobal::self();
    QVERIFY(ZazodCommands::Date::self());
    QVERIFY(fresh->queryCommand(QStringLiteral("date")));
}

namespace
{
// A character command that claims the name of the date command.
class GreedyCharacter : public ZazodCommands::Character
{
public:
    const QStringList &cmds() override
    {
        static const QStringList names{QStringLiteral("char"), QStringLiteral("date")};
        return names;
    }
};
}

void ZazodGlobalTest::refusedBuiltInStaysListed()
{
    // Has to happen before self() builds the editor object, which takes over the instance it finds
    // and registers its names.
    ZazodCommands::Character::m_instance = new GreedyCharacter;
    ZazodGlobal *editor = ZazodGlobal::self();
    QCOMPARE(editor->builtInCommands().size(), 6);
    QCOMPARE(editor->builtInCommands().at(4), ZazodCommands::Character::self());
    // The built-in list holds the character command at index 4 and the date command at 5, so
    // "date" is already claimed when the date command's turn comes. It stays in the list but is
    // absent from commands().
    Penna::Command *date = editor->builtInCommands().at(5);
    QCOMPARE(date, ZazodCommands::Date::self());
    QCOMPARE(editor->queryCommand(QStringLiteral("date")), ZazodCommands::Character::self());
    QVERIFY(!editor->commands().contains(date));
}

void ZazodGlobalTest::templateScripts()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    ZazodScriptManager *manager = editor->scriptManager();
    // The registrar functions are reached through the interface, as a host would reach them.
    auto *registrar = qobject_cast<Penna::TemplateScriptRegistrar *>(editor);
    QVERIFY(registrar);

    QObject *owner = new QObject;
    Penna::TemplateScript *upper = registrar->registerTemplateScript(
        owner, QStringLiteral("function up(t) { return t.toUpperCase(); }"));
    // A script that does not parse still gets a handle. The error shows only on invocation, as a
    // null string.
    Penna::TemplateScript *broken = registrar->registerTemplateScript(owner, QStringLiteral("function ("));
    QObject other;
    Penna::TemplateScript *kept = registrar->registerTemplateScript(&other,
                                                                    QStringLiteral("function f(t) { return null; }"));
    QVERIFY(manager->templateScript(upper));
    QCOMPARE(manager->templateScript(upper)->invoke(nullptr, QStringLiteral("up"), QStringLiteral("abc")),
             QStringLiteral("ABC"));
    const QString unknownFunction = manager->templateScript(upper)->invoke(nullptr, QStringLiteral("none"),
                                                                           QStringLiteral("abc"));
    // Tests for null rather than empty, so a script that legitimately returns an empty text can be
    // told from a failed call.
    QVERIFY2(unknownFunction.isNull(), qPrintable(unknownFunction));
    const QString brokenScript = manager->templateScript(broken)->invoke(nullptr, QStringLiteral("up"),
                                                                         QStringLiteral("abc"));
    QVERIFY2(brokenScript.isNull(), qPrintable(brokenScript));
    const QString nullResult = manager->templateScript(kept)->invoke(nullptr, QStringLiteral("f"),
                                                                     QStringLiteral("abc"));
    // A script's null must arrive as a null string and not as the text "null".
    QVERIFY2(nullResult.isNull(), qPrintable(nullResult));

    registrar->unregisterTemplateScript(broken);
    QVERIFY(!manager->templateScript(broken));
    // An unknown handle changes nothing.
    registrar->unregisterTemplateScript(broken);
    // Deleting the owner must drop the scripts registered under it, here the one still left. The
    // script of the other owner has to survive.
    delete owner;
    QVERIFY(!manager->templateScript(upper));
    QVERIFY(manager->templateScript(kept));
    registrar->unregisterTemplateScript(kept);
    QVERIFY(!manager->templateScript(kept));
}

void ZazodGlobalTest::snippets()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    ZazodSnippetGlobal *root = editor->snippetGlobal();
    QVERIFY(root);
    QCOMPARE(root->parent(), static_cast<QObject *>(editor));
    QCOMPARE(editor->snippetGlobal(), root);
    QVERIFY(SnippetStore::self());
    QCOMPARE(SnippetStore::self()->getConfig().name(), QStringLiteral("Snippets"));

    // The caller owns the returned widget, hence the unique_ptr. Reading the property must build a
    // second, separate widget instead of returning the first.
    std::unique_ptr<QWidget> first(editor->snippetWidget());
    std::unique_ptr<QWidget> second(editor->property("snippetWidget").value<QWidget *>());
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first.get() != second.get());
    QVERIFY(!first->parent());

    // Both widgets are still alive at this point and are deleted only at the end of the function,
    // after the editor object and the snippet store have gone.
    ZazodGlobal::releaseReference();
    QVERIFY(!SnippetStore::self());
}

// Supplies main() with the application object that the clipboard and widget tests need. The moc
// include below it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ZazodGlobalTest)

#include "orvikglobaltest.moc"
