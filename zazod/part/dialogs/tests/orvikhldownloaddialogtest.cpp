// The syntax-definition download dialog against a server on 127.0.0.1: its
// widgets, the rows the list gives and which are preselected, a list that
// cannot be had, version numbers, and installing the chosen definitions
// into the user's syntax folder, with addresses that must not be written.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhldownloaddialog.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviktextline.h"
#include "vexatest.h"

#include <colouricontheme.h>
#include <hostilexml.h>
#include <messagecapture.h>
#include <testhttpserver.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vscripteddialogresponder.h>
#include <vstandarddirs.h>

#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace
{
// Inserts name and version as raw bytes, so callers pass UTF-8 with no characters that XML would
// need escaped. The same call yields the same bytes, which lets installChosenRows compare an
// installed file with what was served.
QByteArray definition(const QByteArray &name, const QByteArray &version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language name=\"" + name
           + "\" section=\"Other\" extensions=\"*.sample\" version=\"" + version
           + "\">\n<highlighting>\n<contexts><context name=\"Normal\" attribute=\"Normal Text\"/></contexts>\n"
             "<itemDatas><itemData name=\"Normal Text\" defStyleNum=\"dsNormal\"/></itemDatas>\n"
             "</highlighting>\n</language>\n";
}

// Tests write into this folder and remove it recursively, so XDG_DATA_HOME must point at a
// disposable directory before the run starts.
QString syntaxFolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("revuvidur/syntax"));
}

// Finds the button by its visible text, mnemonic ampersand included, so a changed or translated
// label gives nullptr. Only widgets() checks for that; the other tests use the result directly.
QPushButton *installButton(ZazodHlDownloadDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("&Install"))
            return button;
    }
    return nullptr;
}

// Waits until the dialog has had the whole list (its last, empty chunk).
bool listArrived(const VexaTest::MessageCapture &capture)
{
    // Polls up to 500 times with 10 ms between, about five seconds in all. The message must match
    // as a whole entry, so the lengths logged for earlier, non-empty chunks do not end the wait.
    for (int i = 0; i < 500; ++i) {
        if (capture.texts(QtDebugMsg).contains(QStringLiteral("Data length: 0")))
            return true;
        // Waiting through qWait keeps the event loop running; a plain sleep would stall the
        // transfer being waited for.
        QTest::qWait(10);
    }
    return false;
}

// Reads the rows in the order the widget holds them, so the result shows the sorting as well as
// the texts.
QStringList column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}
}

// The slots run in the order they are declared, and they share one server, one configuration and
// one syntax folder. That order matters: rowsAndPreselection relies on the two definitions written
// by initTestCase, while installReportsFailures and later tests clear the folder. A test that
// redirects the endpoint writes the shared server's address back at its end.
class HlDownloadDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void widgets();
    void rowsAndPreselection();
    void listFailures_data();
    void listFailures();
    void malformedList();
    void hostileList_data();
    void hostileList();
    void listNeverAnswered();
    void installReportsFailures();
    void rootWithoutChildren();
    void parseVersion_data();
    void parseVersion();
    void installChosenRows();
    void installedHostileDefinitionIsBounded();
    void destroyedWhileArriving();

private:
    void serveList(const QByteArray &list);
    void expectListRefused();

    // Created only after the two definition files exist, and dropped in cleanupTestCase.
    std::unique_ptr<ZazodDocument> m_document;
    // Its request log grows over the whole run, so tests look at the last entry, at a difference
    // in size, or for paths that no earlier test asks for.
    VexaTest::HttpServer m_server;
    // Kept as a member because QTemporaryDir deletes its folder when destroyed, and the icon theme
    // in it is needed until the last test.
    QTemporaryDir m_themeDir;
};

void HlDownloadDialogTest::initTestCase()
{
    // listArrived and rootWithoutChildren recognise progress by debug messages, so this category
    // has to be enabled before the first dialog is made.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13000.debug=true"));
    // Two installed definitions, written before the registry first reads.
    QVERIFY(VexaTest::writeFile(syntaxFolder() + QStringLiteral("/wuestenrot.xml"),
                                definition("W\xc3\xbcstenrot", "1.10")));
    QVERIFY(VexaTest::writeFile(syntaxFolder() + QStringLiteral("/plainsample.xml"), definition("Plain Sample", "2")));
    QVERIFY(m_themeDir.isValid());
    // Supplies a "download" icon of its own, so the icon check in rowsAndPreselection does not
    // depend on the themes installed on the machine.
    QVERIFY(VexaTest::installColourIconTheme(m_themeDir.path(), {{QStringLiteral("download"), Qt::green}}));
    m_document.reset(new ZazodDocument);
    // The server has to listen before its address is written below, since the address includes the
    // port.
    QVERIFY(m_server.listen());
    VConfigGroup endpoints(ZazodHlManager::self()->config(), QStringLiteral("Endpoints"));
    endpoints.writeEntry("Syntax Definitions", m_server.url(QStringLiteral("/syntax/")).toString());
}

void HlDownloadDialogTest::cleanupTestCase()
{
    m_document.reset();
}

// Qt Test calls this before each test function and again before each data row. Emptying the list
// keeps one test from seeing the rows of the one before; tests that need a list serve it before
// creating their dialog.
void HlDownloadDialogTest::init()
{
    serveList(QByteArray());
}

void HlDownloadDialogTest::serveList(const QByteArray &list)
{
    // The dialog appends this file name to the configured endpoint, which widgets() confirms from
    // the request log. A different name here would leave the dialog without a list.
    m_server.setResource("/syntax/update-3.7.xml", list);
}

void HlDownloadDialogTest::widgets()
{
    QCOMPARE(ZazodHlDownloadDialog::serverAddress(), m_server.url(QStringLiteral("/syntax/")).toString());
    serveList("<list/>");
    // The capture has to exist before the dialog, otherwise messages logged early could be lost
    // and listArrived would run into its limit.
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QCOMPARE(dialog.objectName(), QStringLiteral("hlDownload"));
    QVERIFY(dialog.isModal());
    // The title may carry an application name after an en dash or a hyphen. Both cuts keep the
    // first section, so "Highlight Download – Name" gives "Highlight Download", and a title
    // without a separator passes unchanged.
    QCOMPARE(dialog.windowTitle().section(QStringLiteral(" \u2013 "), 0, 0).section(QStringLiteral(" - "), 0, 0),
             QStringLiteral("Highlight Download"));
    QPushButton *install = installButton(dialog);
    QVERIFY(install);
    QVERIFY(install->isDefault());
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Select the syntax highlighting files you want to update:")),
             qPrintable(labels.join(QLatin1Char('\n'))));
    QVERIFY2(labels.contains(QStringLiteral("<b>Note:</b> New versions are selected automatically.")),
             qPrintable(labels.join(QLatin1Char('\n'))));
    QTreeWidget *list = dialog.listView();
    // Four columns are shown, but each row also stores its download address as text 4, beyond the
    // last visible column; rowsAndPreselection reads it there.
    QCOMPARE(list->columnCount(), 4);
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Name"));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("Installed"));
    QCOMPARE(list->headerItem()->text(3), QStringLiteral("Latest"));
    QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
    QVERIFY(!list->rootIsDecorated());
    QCOMPARE(list->columnWidth(0), 22);
    // The request log is read only after the list has arrived; before that, its last entry could
    // belong to another test or not exist.
    QVERIFY(listArrived(capture));
    QCOMPARE(m_server.requests().last().path, QByteArray("/syntax/update-3.7.xml"));
}

void HlDownloadDialogTest::rowsAndPreselection()
{
    // UTF-8 names must match the installed definitions.
    const QByteArray base = m_server.url(QStringLiteral("/defs/")).toString().toUtf8();
    // The rows are served out of name order and cover an installed version newer than the listed
    // one, an equal version written differently, a name listed twice, and names that are not
    // installed.
    serveList("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n"
              "<hl name=\"W\xc3\xbcstenrot\" version=\"1.9\" url=\""
              + base
              + "w.xml\"/>\n"
                "<!-- a comment is no row -->\n"
                "<hl name=\"Plain Sample\" version=\"2.0.0\" url=\""
              + base
              + "p.xml\"/>\n"
                "<hl name=\"Brand New\" version=\"1.0\" url=\""
              + base
              + "b1.xml\"/>\n"
                "<hl name=\"Brand New\" version=\"1.1\" url=\""
              + base
              + "b2.xml\"/>\n"
                "<hl name=\"Aardvark\" version=\"0.1\" url=\""
              + base
              + "a.xml\"/>\n"
                "</list>\n");
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QVERIFY(listArrived(capture));
    QTreeWidget *list = dialog.listView();
    // Rows are sorted by name, and a repeated name keeps a row for each entry, here 1.0 before
    // 1.1.
    QCOMPARE(column(list, 1), (QStringList{"Aardvark", "Brand New", "Brand New", "Plain Sample", "W\u00fcstenrot"}));
    // Installed versions are indented by four spaces, and "--" stands for a definition that is not
    // installed.
    QCOMPARE(column(list, 2), (QStringList{"    --", "    --", "    --", "    2", "    1.10"}));
    QCOMPARE(column(list, 3), (QStringList{"0.1", "1.0", "1.1", "2.0.0", "1.9"}));
    QStringList urls = column(list, 4);
    QCOMPARE(urls.at(0), QString::fromUtf8(base + "a.xml"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        // The first three rows are not installed and so are preselected. "Plain Sample" has 2
        // against 2.0.0, both 131072 as numbers, so it is not newer. For the last row the
        // installed 1.10 is 68096 and the listed 1.9 is 67840; comparing the texts would wrongly
        // rank 1.9 higher.
        const bool expected = i < 3;
        QCOMPARE(row->isSelected(), expected);
        // The icon marks the same rows as the preselection, and column 0 holds nothing but that
        // icon.
        QCOMPARE(!row->icon(0).isNull(), expected);
        QVERIFY2(row->text(0).isEmpty(), qPrintable(row->text(0)));
    }
    QVERIFY(installButton(dialog)->isEnabled());
}

void HlDownloadDialogTest::listFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("refused");
    // A successful status with no body counts as a failure too, with the same message as an error
    // status.
    QTest::newRow("empty reply") << 200 << false;
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("server error") << 500 << false;
    // The status is not used in this row, because nothing answers the connection.
    QTest::newRow("connection refused") << 200 << true;
}

void HlDownloadDialogTest::listFailures()
{
    QFETCH(int, status);
    QFETCH(bool, refused);
    VConfigGroup endpoints(ZazodHlManager::self()->config(), QStringLiteral("Endpoints"));
    if (refused) {
        // Listening briefly and closing again yields a port number that was free a moment ago, so
        // connecting to it is refused rather than answered by some other server.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        endpoints.writeEntry("Syntax Definitions", QStringLiteral("http://127.0.0.1:%1/syntax/").arg(port));
    } else {
        m_server.setResource("/syntax/update-3.7.xml", QByteArray(), status);
    }
    // The responder must be in place before the dialog exists, as it answers the message box that
    // would otherwise wait for a user.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0);
    {
        ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
        // The failure is reported from the event loop after the constructor has returned, hence
        // the retrying comparison.
        QTRY_COMPARE(responder.requests().size(), 1);
        QCOMPARE(responder.requests().at(0).text,
                 QStringLiteral("The list of highlightings could not be found on / retrieved from the server"));
        QVERIFY(!installButton(dialog)->isEnabled());
        QCOMPARE(dialog.listView()->topLevelItemCount(), 0);
        // Whatever else the job still reports shows no second message.
        QCoreApplication::processEvents();
    }
    // Counted again once the dialog is destroyed, so a message shown during its destruction would
    // be noticed as well.
    QCOMPARE(responder.requests().size(), 1);
    // The next data row and the tests after this one expect the endpoint to name the shared
    // server.
    endpoints.writeEntry("Syntax Definitions", m_server.url(QStringLiteral("/syntax/")).toString());
}

// The list arrives not well-formed: the dialog says so, shows no rows and
// offers nothing to install.
void HlDownloadDialogTest::expectListRefused()
{
    // The caller serves the bad list first. A failing check returns from this helper only, not
    // from the test, so callers make it their last statement.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QVERIFY(listArrived(capture));
    QCOMPARE(dialog.listView()->topLevelItemCount(), 0);
    // Not a retrying check: the message must already have been shown when the final empty chunk is
    // logged.
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("The list of highlightings from the server could not be read: it is not well-formed."));
    QVERIFY(!installButton(dialog)->isEnabled());
    // The dialog is never shown, so isVisible() would be false in either case; isVisibleTo() tells
    // whether the widget would appear along with its dialog.
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("busy"))->isVisibleTo(&dialog));
}

void HlDownloadDialogTest::malformedList()
{
    // The hl element is never closed, so the parser meets the wrong end tag at </list>.
    serveList("<list><hl name=\"A\" version=\"1\" url=\"x\"></list>");
    expectListRefused();
}

// A server that takes the connection and never answers: busy meanwhile, then
// the message, well before a user gives up.
void HlDownloadDialogTest::listNeverAnswered()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    // Accepted sockets are kept but neither read nor written, so the connection stays open without
    // a reply. The loop takes every pending connection, since one signal may stand for several.
    // The sockets remain children of the server and go with it.
    connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held]() {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held << socket;
    });
    VConfigGroup endpoints(ZazodHlManager::self()->config(), QStringLiteral("Endpoints"));
    const QString address = QStringLiteral("http://127.0.0.1:%1/syntax/").arg(silent.serverPort());
    endpoints.writeEntry("Syntax Definitions", address);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    {
        ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
        QWidget *busy = dialog.findChild<QWidget *>(QStringLiteral("busy"));
        // The busy widget has to show straight from construction, before the event loop has run.
        QVERIFY(busy && busy->isVisibleTo(&dialog));
        // Proves that the connection was made, so the message that follows comes from the time
        // limit and not from a failed connection.
        QTRY_VERIFY(!held.isEmpty());
        // The usual five seconds of QTRY_COMPARE would end too early; this waits for the dialog's
        // own limit plus five seconds. The text below spells out 15 seconds, so it has to change
        // together with listTimeoutMs.
        QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, ZazodHlDownloadDialog::listTimeoutMs + 5000);
        QCOMPARE(
            responder.requests().first().text,
            QStringLiteral("The server %1 did not send the list of highlightings within 15 seconds.").arg(address));
        QVERIFY(!busy->isVisibleTo(&dialog));
        QVERIFY(!installButton(dialog)->isEnabled());
    }
    // Runs events left over from the abandoned transfer, to show that they bring up no second
    // message.
    QCoreApplication::processEvents();
    QCOMPARE(responder.requests().size(), 1);
    endpoints.writeEntry("Syntax Definitions", m_server.url(QStringLiteral("/syntax/")).toString());
}

// Each definition that does not arrive is named with its reason; the
// Installed column then shows the version the installed file holds.
void HlDownloadDialogTest::installReportsFailures()
{
    const QByteArray base = m_server.url(QStringLiteral("/defs/")).toString().toUtf8();
    // The file says 2.5 while the list announces 3, so the Installed column reveals which of the
    // two it was filled from.
    m_server.setResource("/defs/fine.xml", definition("Fine One", "2.5"));
    m_server.setResource("/defs/gone.xml", QByteArray("no such file"), 404);
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QByteArray refused = QByteArray("http://127.0.0.1:") + QByteArray::number(closed.serverPort()) + "/r.xml";
    closed.close();
    serveList("<list>"
              "<hl name=\"Fine One\" version=\"3\" url=\""
              + base
              + "fine.xml\"/>"
                "<hl name=\"Gone One\" version=\"1\" url=\""
              + base
              + "gone.xml\"/>"
                "<hl name=\"Refused One\" version=\"1\" url=\""
              + refused
              + "\"/>"
                "</list>");
    // Cleared before the dialog is built, so that no row counts as installed and the folder
    // listing at the end holds just what this test installed.
    QDir(syntaxFolder()).removeRecursively();
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QVERIFY(listArrived(capture));
    QTreeWidget *list = dialog.listView();
    QCOMPARE(column(list, 2), (QStringList{"    --", "    --", "    --"}));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    // The checks below do not retry, so they also require that the downloads and the error message
    // are finished when click() returns.
    installButton(dialog)->click();
    QCOMPARE(responder.requests().size(), 1);
    const QStringList lines = responder.requests().first().text.split(QLatin1Char('\n'));
    // One heading, then one line for each definition that failed, in the order of the rows.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("These syntax definitions could not be installed:"));
    // "Gone One: " has 10 characters and "Refused One: " has 13, so the length limits demand a
    // reason of at least three characters after each name.
    QVERIFY2(lines.at(1).startsWith(QLatin1String("Gone One: ")) && lines.at(1).length() > 12, qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith(QLatin1String("Refused One: ")) && lines.at(2).length() > 15,
             qPrintable(lines.at(2)));
    QCOMPARE(column(list, 1), (QStringList{"Fine One", "Gone One", "Refused One"}));
    // The good row is updated in the open dialog even though others failed, and it shows 2.5 from
    // the file, not 3 from the list.
    QCOMPARE(column(list, 2), (QStringList{"    2.5", "    --", "    --"}));
    QCOMPARE(QDir(syntaxFolder()).entryList(QDir::Files), QStringList{"fine.xml"});
}

void HlDownloadDialogTest::hostileList_data()
{
    // Supplies the rows that hostileList() fetches as "xml".
    HostileXml::addRows("list");
}

// A hostile list from the server is refused like a malformed one.
void HlDownloadDialogTest::hostileList()
{
    QFETCH(QByteArray, xml);
    serveList(xml);
    expectListRefused();
}

void HlDownloadDialogTest::rootWithoutChildren()
{
    // Well-formed but without rows, so unlike a malformed list it raises no message box here; the
    // dialog just logs that it found no child to use.
    serveList("<list></list>");
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QVERIFY(listArrived(capture));
    QVERIFY2(capture.texts(QtDebugMsg).contains(QStringLiteral("There is no usable childnode")),
             qPrintable(capture.texts(QtDebugMsg).join(QLatin1Char('\n'))));
    QCOMPARE(dialog.listView()->topLevelItemCount(), 0);
}

void HlDownloadDialogTest::parseVersion_data()
{
    QTest::addColumn<QString>("version");
    // QTest checks the type of each value against its column, so the numbers below need the u
    // suffix to be stored as uint.
    QTest::addColumn<uint>("number");
    // The first part is shifted by 16 bits, the second by 8, and the third fills the low bits:
    // 1.10 is 65536 + 10 * 256 = 68096.
    QTest::newRow("1.10") << "1.10" << 68096u;
    QTest::newRow("1.9") << "1.9" << 67840u;
    QTest::newRow("2") << "2" << (2u << 16);
    QTest::newRow("2.0.0") << "2.0.0" << (2u << 16);
    QTest::newRow("fourth part ignored") << "1.2.3.4" << ((1u << 16) | (2u << 8) | 3u);
    // Parts are combined with a bitwise or and not limited to 255. 256 shifted by 8 is 65536, the
    // bit that major version 1 already sets, so 1.256 equals 1.0.
    QTest::newRow("1.256 overlaps") << "1.256" << 65536u;
    QTest::newRow("1.0") << "1.0" << 65536u;
    // A part that is not a number, or is empty, counts as 0 and the parts after it keep their
    // place: "x.2" is 512 and "1..3" is 65539.
    QTest::newRow("not a number") << "x.2" << (2u << 8);
    QTest::newRow("empty parts") << "1..3" << ((1u << 16) | 3u);
    QTest::newRow("empty") << "" << 0u;
}

void HlDownloadDialogTest::parseVersion()
{
    QFETCH(QString, version);
    QFETCH(uint, number);
    QCOMPARE(ZazodHlDownloadDialog::parseVersion(version), number);
}

// Only plain ".xml" names at http or https addresses are written, and only
// into the syntax folder; a file cut short is not installed; the registry's
// cache learns the new file.
void HlDownloadDialogTest::installChosenRows()
{
    const QByteArray base = m_server.url(QStringLiteral("/defs/")).toString().toUtf8();
    m_server.setResource("/defs/good.xml", definition("Good One", "1"));
    m_server.setResource("/defs/", definition("Folder", "1"));
    // With %2F decoded this name is "../escape.xml", which would land in the parent of the syntax
    // folder.
    m_server.setResource("/defs/..%2Fescape.xml", definition("Escape", "1"));
    m_server.setResource("/defs/notes.txt", definition("Text", "1"));
    VexaTest::HttpServer::Resource cut;
    cut.body = definition("Cut Short", "1");
    // The server closes the connection after 40 bytes, well before the definition ends, so this
    // transfer starts properly and then breaks off.
    cut.closeAfter = 40;
    m_server.setResource("/defs/cut.xml", cut);
    const QString outside = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("outside.xml"));
    QVERIFY(VexaTest::writeFile(outside + QStringLiteral(".src"), definition("Local", "1")));
    serveList("<list>"
              "<hl name=\"Good One\" version=\"1\" url=\""
              + base
              + "good.xml\"/>"
                "<hl name=\"Folder\" version=\"1\" url=\""
              + base
              + "\"/>"
                "<hl name=\"Escape\" version=\"1\" url=\""
              + base
              + "..%2Fescape.xml\"/>"
                "<hl name=\"Text\" version=\"1\" url=\""
              + base
              + "notes.txt\"/>"
                "<hl name=\"Cut Short\" version=\"1\" url=\""
              + base
              + "cut.xml\"/>"
                "<hl name=\"Local\" version=\"1\" url=\"file://"
              + outside.toUtf8()
              + ".src\"/>"
                "<hl name=\"Ftp\" version=\"1\" url=\"ftp://127.0.0.1/ftp.xml\"/>"
                "</list>");
    QDir(syntaxFolder()).removeRecursively();
    VexaTest::MessageCapture capture;
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    QVERIFY(listArrived(capture));
    // None of the seven is installed, so all are preselected and the click tries every one of
    // them.
    QCOMPARE(dialog.listView()->selectedItems().size(), 7);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    installButton(dialog)->click();
    // Every row but the good one is named as not installed.
    QCOMPARE(responder.requests().size(), 1);
    const QString report = responder.requests().first().text;
    // Matching a line break before and a colon after the name makes sure that it heads a line of
    // its own, and is not merely part of some address or reason.
    for (const char *name : {"Folder", "Escape", "Text", "Cut Short", "Local", "Ftp"})
        QVERIFY2(report.contains(QLatin1String("\n") + QLatin1String(name) + QLatin1String(": ")), qPrintable(report));
    QVERIFY2(!report.contains(QLatin1String("Good One")), qPrintable(report));

    const QString folder = syntaxFolder();
    QVERIFY(QFileInfo(folder).isDir());
    // Also rules out a partial cut.xml left behind by the broken transfer.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"good.xml"});
    QCOMPARE(VexaTest::readFile(folder + QStringLiteral("/good.xml")), definition("Good One", "1"));
    // QFileInfo(folder).dir() is the parent of the syntax folder, where "../escape.xml" would have
    // been written.
    QVERIFY(!QFile::exists(QFileInfo(folder).dir().filePath(QStringLiteral("escape.xml"))));
    QVERIFY(!QFile::exists(outside));
    QStringList requested;
    for (const auto &request : m_server.requests())
        requested << QString::fromLatin1(request.path);
    // The cut file was requested, so it failed because of its content. The folder address and the
    // escaping one must not appear at all: they are refused before anything is fetched.
    QVERIFY2(requested.contains(QStringLiteral("/defs/cut.xml")), qPrintable(requested.join(QLatin1Char('|'))));
    QVERIFY2(!requested.contains(QStringLiteral("/defs/")), qPrintable(requested.join(QLatin1Char('|'))));
    QVERIFY2(!requested.contains(QStringLiteral("/defs/..%2Fescape.xml")),
             qPrintable(requested.join(QLatin1Char('|'))));
    // The cache group is named after the full path of the file, so its presence shows that the
    // registry has read the new definition.
    QVERIFY2(ZazodHlManager::self()->config()->groupList().contains(QStringLiteral("Cache ") + folder
                                                                    + QStringLiteral("/good.xml")),
             qPrintable(ZazodHlManager::self()->config()->groupList().join(QLatin1Char('|'))));
}

// A definition installed from the server whose pattern backtracks without
// end highlights each line within the line's budget, beside an installed
// harmless one that keeps working.
void HlDownloadDialogTest::installedHostileDefinitionIsBounded()
{
    const QByteArray base = m_server.url(QStringLiteral("/defs/")).toString().toUtf8();
    // The pattern needs a run of "a" up to the end of the line. On a long run followed by "b" it
    // never matches, but the engine may try every way to split the run, from every starting
    // position. In the C++ literal \\1 becomes the back reference \1.
    m_server.setResource("/defs/hostile.xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language name=\"Hostile\" section=\"Other\" "
                         "extensions=\"*.hostile\" version=\"1\">\n<highlighting>\n<contexts><context name=\"A\" "
                         "attribute=\"Plain\"><RegExpr String=\"(a+)\\1+$\" attribute=\"Plain\"/></context>"
                         "</contexts>\n<itemDatas><itemData name=\"Plain\" defStyleNum=\"dsNormal\"/></itemDatas>\n"
                         "</highlighting>\n</language>\n");
    m_server.setResource("/defs/harmless.xml", definition("Harmless", "1"));
    serveList("<list><hl name=\"Hostile\" version=\"1\" url=\"" + base + "hostile.xml\"/><hl name=\"Harmless\" "
              "version=\"1\" url=\"" + base + "harmless.xml\"/></list>");
    QDir(syntaxFolder()).removeRecursively();
    VexaTest::MessageCapture capture;
    {
        ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
        QVERIFY(listArrived(capture));
        QCOMPARE(dialog.listView()->selectedItems().size(), 2);
        installButton(dialog)->click();
    }
    QVERIFY(QFile::exists(syntaxFolder() + QStringLiteral("/hostile.xml")));

    // A registry of its own, created after the installation, so that it finds both new files by
    // itself.
    ZazodHlManager registry;
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Hostile")));
    QCOMPARE(hl->name(), QStringLiteral("Hostile"));
    // use() and release() are paired around the highlighting, here and for the harmless definition
    // below.
    hl->use();
    QVector<QSharedPointer<Zazod::TextLineData>> lines;
    for (int i = 0; i < 50; ++i)
        lines << QSharedPointer<Zazod::TextLineData>::create(QString(4000, QLatin1Char('a')) + QLatin1Char('b'));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < lines.size(); ++i) {
        // Each line is given the one before it as context; the first has none and gets nullptr.
        bool changed = false;
        hl->doHighlight(i ? lines.at(i - 1).data() : nullptr, lines[i].data(), nullptr, changed, 4);
    }
    const qint64 took = clock.elapsed();
    hl->release();
    // 50 lines in 20 seconds allow 400 ms a line on average, leaving room for slow machines while
    // still catching a line that runs without a bound.
    QVERIFY2(took < 20000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    ZazodHighlighting *other = registry.getHl(registry.nameFind(QStringLiteral("Harmless")));
    QCOMPARE(other->name(), QStringLiteral("Harmless"));
    other->use();
    // Checked after the costly pattern has run in the same registry, to show that the other
    // definition is still a working one.
    QVERIFY(!other->noHighlighting());
    other->release();
}

void HlDownloadDialogTest::destroyedWhileArriving()
{
    VexaTest::HttpServer::Resource slow;
    // Blanks ahead of the root element make the body large, so the reply is more than a single
    // small chunk.
    slow.body = QByteArray(200000, ' ') + "<list/>";
    m_server.setResource("/syntax/update-3.7.xml", slow);
    // The log already holds the requests of earlier tests, so only the increase counts.
    const int before = m_server.requests().size();
    // No event loop runs between creation and deletion, so the dialog is gone before any of the
    // reply can be delivered.
    QPointer<ZazodHlDownloadDialog> dialog = new ZazodHlDownloadDialog(nullptr, "hlDownload", true);
    delete dialog;
    // The request still reaches the server after the deletion, which shows that the transfer
    // outlives its dialog.
    QTRY_COMPARE(m_server.requests().size(), before + 1);
    // The job runs on to its end with no dialog to tell.
    QTest::qWait(100);
}

// The tests create widgets, so they need the QApplication that this macro sets up, and not the
// variant without a GUI.
QTEST_MAIN(HlDownloadDialogTest)
#include "orvikhldownloaddialogtest.moc"
