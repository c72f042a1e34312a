/*
 * Opens fixture documents whose types have one, several or unusable back-ends, and checks which
 * back-end serves, when the user is asked, and how loaded back-ends are reused, configured and
 * dropped. Each case gets a fresh Document from init(). Dialogs are answered by a scripted
 * responder, and the outcome is read through CoreTestAccess, the counters and events of
 * FixtureHost and the log of the observer. Settings and locale catalogs belong to the whole
 * process, so init() resets the choice setting and catalogs() clears what earlier cases may have
 * left.
 */
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "generator.h"
#include "settingscore.h"
#include "vexatest.h"

#include "vconfigdialog.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vmimetypetrader.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

// The type with three usable offers: Fixture Alpha, Beta and Gamma.
const char *const twoType = "application/x-perusa-fixture-two";

// Gives the entries of the back-end chooser in the order shown. A dialog without such a list
// yields no entries, so the comparison in the caller fails instead of the lookup crashing.
QStringList comboItems(QWidget *dialog)
{
    QStringList items;
    if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("engineList"))) {
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    return items;
}

}

class BackendSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void offerOrder_data();
    void offerOrder();
    void chooseDialog_data();
    void chooseDialog();
    void oneOfferNeverAsks();
    void brokenLibrary();
    void factoryOfAnotherClass();
    void configDialogBackendIsReused();
    void catalogs();
    void configChangeOfAnotherBackend();
    void configChangeOfTheServingBackend();
    void reparseConfig();
    void supportedMimeTypes();
    void componentData();

private:
    // The default body is a fixture document of two pages.
    QString write(const QString &name, const QByteArray &body = "pages 2 100 200\n");
    Document::OpenResult open(const QString &path, const QString &type);

    // One folder for all cases, which is why they use different file names. It is removed together
    // with the test object.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Declared here rather than made for each case, so it outlives every Document it is added to.
    // init() clears its log for that reason.
    RecordingObserver m_observer;
};

void BackendSelectionTest::initTestCase()
{
    // Has to come before the first init(), which already changes a setting.
    SettingsCore::instance(QStringLiteral("backendselectiontestrc"));
}

void BackendSelectionTest::init()
{
    // Several cases switch the choice on and do not switch it off again. Without this reset a
    // later case could run into a dialog that nobody answers.
    SettingsCore::setChooseGenerators(false);
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    m_observer.log.clear();
}

// Deleting the document also ends its set of loaded back-ends: configDialogBackendIsReused()
// counts on starting with none.
void BackendSelectionTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
}

QString BackendSelectionTest::write(const QString &name, const QByteArray &body)
{
    return FixtureHost::writeDocument(m_dir.path(), name, body);
}

Document::OpenResult BackendSelectionTest::open(const QString &path, const QString &type)
{
    return m_document->openDocument(path, VUrl(path), FixtureHost::mimeType(type));
}

void BackendSelectionTest::offerOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("names");

    // The exact type's offer comes first, though its priority is lower.
    QTest::newRow("exact type first") << "sub.pfixsub" << "application/x-perusa-fixture-sub"
                                      << QStringList{"Fixture Sub", "Fixture"};
    // Beta and Gamma have 10, Alpha 5; zero, missing and non-numeric
    // priorities and a missing library are never offered.
    QStringList two;
    // Beta and Gamma have the same priority, so their order is the trader's own. It is asked for
    // here instead of being assumed; Alpha, with the lower priority, always follows.
    const VService::List offers = VMimeTypeTrader::self()->query(QString::fromLatin1(twoType),
                                                                 QStringLiteral("perusa/Generator"));
    for (const VService::Ptr &offer : offers) {
        if (offer->name() == QLatin1String("Fixture Beta") || offer->name() == QLatin1String("Fixture Gamma"))
            two.append(offer->name());
    }
    two.append(QStringLiteral("Fixture Alpha"));
    QTest::newRow("priorities, equal ones in the trader's order") << "two.pfixtwo" << twoType << two;
}

// Opens the same type twice. The first time the dialog reveals the whole order, the second time
// the setting is off and the first entry of that order must be taken without asking.
void BackendSelectionTest::offerOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(QStringList, names);

    SettingsCore::setChooseGenerators(true);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer reply;
    QStringList shown;
    // Runs while the dialog is up, which is the time to copy the entries. It accepts without
    // touching the selection, so the entry preselected by the dialog is the one that gets used.
    reply.interact = [&shown](QWidget *dialog) {
        shown = comboItems(dialog);
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, reply);
    QCOMPARE(open(write(file), type), Document::OpenSuccess);
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(shown, names);
    QCOMPARE(CoreTestAccess::backendServiceName(m_document), names.first());

    // Without the choice the first of that order is taken silently.
    m_document->closeDocument();
    SettingsCore::setChooseGenerators(false);
    QCOMPARE(open(write(file), type), Document::OpenSuccess);
    // Still one request, the one from the first opening: the responder is in place during the
    // second too and would have recorded another dialog.
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(CoreTestAccess::backendServiceName(m_document), names.first());
}

// The result column holds the open result as a number: 0 for a document that opened, 1 for the
// cancelled dialog.
void BackendSelectionTest::chooseDialog_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");

    QTest::newRow("second entry") << int(QDialog::Accepted) << 1 << 0;
    QTest::newRow("last entry") << int(QDialog::Accepted) << 2 << 0;
    // An entry is selected here as well before the dialog is rejected, so the row shows that a
    // selection counts only when it is accepted.
    QTest::newRow("cancelled") << int(QDialog::Rejected) << 1 << 1;
}

void BackendSelectionTest::chooseDialog()
{
    QFETCH(int, answer);
    QFETCH(int, index);
    QFETCH(int, result);

    SettingsCore::setChooseGenerators(true);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer reply;
    QStringList shown;
    QString caption, label;
    // Captures by reference, which works because the dialog is answered inside open(), while these
    // locals still exist. It records what is shown first and then selects the entry of the row.
    reply.interact = [&](QWidget *dialog) {
        shown = comboItems(dialog);
        caption = static_cast<VDialog *>(dialog)->caption();
        label = dialog->findChild<QLabel *>(QStringLiteral("description"))->text();
        dialog->findChild<QComboBox *>(QStringLiteral("engineList"))->setCurrentIndex(index);
        return answer;
    };
    responder.expect(VDialogResponder::Dialog, reply);
    const VMimeType::Ptr mime = FixtureHost::mimeType(QString::fromLatin1(twoType));
    QCOMPARE(int(open(write(QStringLiteral("choose.pfixtwo")), QString::fromLatin1(twoType))), result);
    QCOMPARE(caption, QStringLiteral("Backend Selection"));
    QCOMPARE(label, QStringLiteral("<qt>More than one backend found for the MIME type:<br /><b>%1</b> (%2).<br /><br />"
                                   "Please select which one to use:</qt>")
                        .arg(mime->comment(), mime->name()));
    // Three entries make 2 the last valid index. A mismatch ends the case here, so at(index) below
    // stays within the list.
    QCOMPARE(shown.size(), 3);
    if (result == 0)
        QCOMPARE(CoreTestAccess::backendServiceName(m_document), shown.at(index));
    else
        QVERIFY(!m_document->isOpened());
}

// The choice is switched on, but a single offer leaves nothing to choose. No answer is prepared
// for a dialog either.
void BackendSelectionTest::oneOfferNeverAsks()
{
    SettingsCore::setChooseGenerators(true);
    VScriptedDialogResponder responder;
    QCOMPARE(open(write(QStringLiteral("one.pfixture")), QStringLiteral("application/x-perusa-fixture")),
             Document::OpenSuccess);
    QCOMPARE(responder.requests().size(), 0);
}

void BackendSelectionTest::brokenLibrary()
{
    // Content that no back-end reads, so that no retry by content helps.
    const QString path = m_dir.path() + QStringLiteral("/broken.pfixbroken");
    // Written directly instead of through write(), whose documents have content that the fixture
    // back-ends can read.
    QVERIFY(VexaTest::writeFile(path, "no fixture\n"));
    // Must be announced before the opening that causes it. QtTest also fails the case if the
    // message does not arrive, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "Invalid plugin factory for perusafixturemissing!");
    QCOMPARE(open(path, QStringLiteral("application/x-perusa-fixture-broken")), Document::OpenError);
    // A library that cannot be loaded leaves no entry, unlike the one in factoryOfAnotherClass().
    // The entries are keyed by service name, and the message lists them on failure.
    QVERIFY2(!CoreTestAccess::loadedBackends(m_document).contains(QStringLiteral("Fixture Broken")),
             qPrintable(QStringList(CoreTestAccess::loadedBackends(m_document).keys()).join(QLatin1Char('|'))));
}

// Here the library loads but its factory does not yield a usable back-end. The document keeps an
// entry with a null back-end.
void BackendSelectionTest::factoryOfAnotherClass()
{
    const QString path = m_dir.path() + QStringLiteral("/other.pfixother");
    QVERIFY(VexaTest::writeFile(path, "no fixture\n"));
    QCOMPARE(open(path, QStringLiteral("application/x-perusa-fixture-other")), Document::OpenError);
    // Checked ahead of the next line, because value() returns a default entry for a missing key
    // and its null pointer would look the same.
    QVERIFY2(CoreTestAccess::loadedBackends(m_document).contains(QStringLiteral("Fixture Other")),
             qPrintable(QStringList(CoreTestAccess::loadedBackends(m_document).keys()).join(QLatin1Char('|'))));
    QVERIFY(!CoreTestAccess::loadedBackends(m_document).value(QStringLiteral("Fixture Other")).backend);
    // Taken after the first attempt, so the comparison below shows that the second attempt creates
    // no further back-end.
    const int created = FixtureHost::createdBackends();
    QCOMPARE(open(path, QStringLiteral("application/x-perusa-fixture-other")), Document::OpenError);
    QCOMPARE(FixtureHost::createdBackends(), created);
}

// Follows the number of created back-ends: counting the configurable ones creates none, filling
// the dialog creates one, and opening a document of its type takes that one again.
void BackendSelectionTest::configDialogBackendIsReused()
{
    const int before = FixtureHost::createdBackends();
    QCOMPARE(m_document->configurableGenerators(), 1);
    QCOMPARE(FixtureHost::createdBackends(), before);
    QCOMPARE(CoreTestAccess::loadedBackends(m_document).size(), 0);

    VConfigDialog dialog(nullptr, QStringLiteral("settings"), SettingsCore::self());
    m_document->fillConfigDialog(&dialog);
    // A null dialog is accepted and changes nothing: the count below is still one more than
    // before, not two.
    m_document->fillConfigDialog(nullptr);
    QCOMPARE(FixtureHost::createdBackends(), before + 1);
    QCOMPARE(dialog.pages().size(), 1);

    QCOMPARE(open(write(QStringLiteral("config.pfixcfg")), QStringLiteral("application/x-perusa-fixture-config")),
             Document::OpenSuccess);
    QCOMPARE(FixtureHost::createdBackends(), before + 1);
}

void BackendSelectionTest::catalogs()
{
    VLocale *locale = VGlobal::locale();
    const QString catalog = QStringLiteral("perusafixture");
    // Settings pages added by an earlier case keep it; start without.
    while (locale->isCatalogInserted(catalog))
        locale->removeCatalog(catalog);
    const QString plain = write(QStringLiteral("catalog.pfixture"));
    QCOMPARE(open(plain, QStringLiteral("application/x-perusa-fixture")), Document::OpenSuccess);
    QVERIFY(locale->isCatalogInserted(catalog));
    m_document->closeDocument();
    // For an ordinary back-end the catalog lasts as long as the document is open.
    QVERIFY(!locale->isCatalogInserted(catalog));

    // A back-end whose settings pages were added keeps its catalog.
    VConfigDialog dialog(nullptr, QStringLiteral("settings"), nullptr);
    m_document->fillConfigDialog(&dialog);
    QCOMPARE(open(write(QStringLiteral("catalog.pfixcfg")), QStringLiteral("application/x-perusa-fixture-config")),
             Document::OpenSuccess);
    m_document->closeDocument();
    QVERIFY(locale->isCatalogInserted(catalog));
    // Takes back the catalog that this case has deliberately left inserted.
    locale->removeCatalog(catalog);
}

// The open document is served by one back-end while the settings pages belong to another. The
// change must reach the owner of the pages, but what is rendered for the open document stays.
void BackendSelectionTest::configChangeOfAnotherBackend()
{
    QCOMPARE(open(write(QStringLiteral("plain.pfixture")), QStringLiteral("application/x-perusa-fixture")),
             Document::OpenSuccess);
    VConfigDialog dialog(nullptr, QStringLiteral("settings"), nullptr);
    m_document->fillConfigDialog(&dialog);
    // Drops what opening the document has logged, so that only the reaction to the change is seen.
    m_observer.log.clear();
    emit dialog.settingsChanged(QStringLiteral("settings"));
    Generator *config = CoreTestAccess::loadedBackends(m_document).value(QStringLiteral("Fixture Config")).backend;
    const QStringList events = FixtureHost::events(config);
    QVERIFY2(events.contains(QStringLiteral("reparseConfig")), qPrintable(events.join(QLatin1Char('|'))));
    // The back-end read its settings again, but it is not the one serving, so the observer must
    // not be told to throw away its pages.
    QVERIFY2(!m_observer.log.contains(QStringLiteral("cleared 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

// Emits the same change in three situations: with no document open, with the back-end serving, and
// with the back-end reporting that rendering is not affected.
void BackendSelectionTest::configChangeOfTheServingBackend()
{
    VConfigDialog dialog(nullptr, QStringLiteral("settings"), nullptr);
    // No open document: nothing is asked.
    m_document->fillConfigDialog(&dialog);
    // Loaded by filling the dialog, and kept by the document after that. The pointer therefore
    // still names the serving back-end after open() below.
    Generator *config = CoreTestAccess::loadedBackends(m_document).value(QStringLiteral("Fixture Config")).backend;
    emit dialog.settingsChanged(QStringLiteral("settings"));
    const QStringList events = FixtureHost::events(config);
    QVERIFY2(!events.contains(QStringLiteral("reparseConfig")), qPrintable(events.join(QLatin1Char('|'))));

    QCOMPARE(open(write(QStringLiteral("serving.pfixcfg")), QStringLiteral("application/x-perusa-fixture-config")),
             Document::OpenSuccess);
    // Opening the document logs entries of its own, and the comparison below is exact.
    m_observer.log.clear();
    emit dialog.settingsChanged(QStringLiteral("settings"));
    QCOMPARE(m_observer.log, QStringList{"cleared 1"});

    // A change that does not touch rendering clears nothing.
    config->setProperty("reparseResult", false);
    m_observer.log.clear();
    emit dialog.settingsChanged(QStringLiteral("settings"));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

// Calls the document directly, without a dialog. With the configurable back-end serving, the
// observer is told once that the pages were cleared; with the plain one it hears nothing.
void BackendSelectionTest::reparseConfig()
{
    QCOMPARE(open(write(QStringLiteral("reparse.pfixcfg")), QStringLiteral("application/x-perusa-fixture-config")),
             Document::OpenSuccess);
    m_observer.log.clear();
    m_document->reparseConfig();
    QCOMPARE(m_observer.log, QStringList{"cleared 1"});
    // Closed here so that the second half starts with another back-end serving.
    m_document->closeDocument();

    QCOMPARE(open(write(QStringLiteral("reparse.pfixture")), QStringLiteral("application/x-perusa-fixture")),
             Document::OpenSuccess);
    m_observer.log.clear();
    m_document->reparseConfig();
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void BackendSelectionTest::supportedMimeTypes()
{
    const QStringList types = m_document->supportedMimeTypes();
    // This is the name of a service type, which must not be mixed in with the MIME types the
    // back-ends declare.
    QVERIFY2(!types.contains(QStringLiteral("Plexa/ReadOnlyPart")), qPrintable(types.join(QLatin1Char(' '))));
    QVERIFY2(types.contains(QStringLiteral("application/x-perusa-fixture")), qPrintable(types.join(QLatin1Char(' '))));
    // Asking again must give the same types in the same order, with nothing added twice.
    QCOMPARE(m_document->supportedMimeTypes(), types);
}

// The component data come from the serving back-end: null before a document is opened, null again
// once it is closed, and null as well for a back-end that supplies none.
void BackendSelectionTest::componentData()
{
    QVERIFY(!m_document->componentData());
    QCOMPARE(open(write(QStringLiteral("named.pfixture")), QStringLiteral("application/x-perusa-fixture")),
             Document::OpenSuccess);
    QVERIFY(m_document->componentData());
    QCOMPARE(m_document->componentData()->componentName(), QByteArray("perusafixture"));
    m_document->closeDocument();
    QVERIFY(!m_document->componentData());
    QCOMPARE(
        open(write(QStringLiteral("anonymous.pfixanon")), QStringLiteral("application/x-perusa-fixture-anonymous")),
        Document::OpenSuccess);
    QVERIFY(!m_document->componentData());
}

int main(int argc, char **argv)
{
    // Done before the application exists and before any case asks for a service. The application
    // is a QApplication because the cases create dialogs and widgets.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    BackendSelectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "backendselectiontest.moc"
