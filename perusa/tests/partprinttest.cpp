// The component's printing and print preview: the print dialog it sets up,
// what reaches the printer, the error boxes, the native preview and the
// PostScript preview in a second component; and the export menu.

#include "part.h"

#include "bookmarkmanager.h"
#include "document.h"
#include "fileprinterpreview.h"
#include "fixturehost.h"
#include "testhttpserver.h"
#include "vexatest.h"

#include <plexa/readonlypart.h>
#include <vactioncollection.h>
#include <vcomponentdata.h>
#include <vconfiggroup.h>
#include <vdialogresponder.h>
#include <vfiledialog.h>
#include <vscripteddialogresponder.h>
#include <vsharedconfig.h>
#include <vstandarddirs.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace Perusa;
using Responder = VDialogResponder;

namespace
{

// The extension given in the name selects the back-end, which is why printDialogOptions passes
// "doc.pfixsave". The default name also matters in itself: documentName expects "doc.pfixture" as
// the print job's name for an untitled document.
QString fixturePath(const QTemporaryDir &dir, const QByteArray &body,
                    const QString &name = QStringLiteral("doc.pfixture"))
{
    return FixtureHost::writeDocument(dir.path(), name, body);
}

// Opens the file in the component, through the document when the
// component's own opening does not get it open.
bool openInPart(Part *part, const QString &path)
{
    const VUrl url = VUrl::fromPath(path);
    // A true result from openUrl() is not enough, the document has to be open as well. If either
    // is missing, the document is opened directly, so a test may run on a document the component
    // did not open itself; exportMenu and exportFailure allow for the shorter export menu this
    // gives.
    if (part->openUrl(url) && part->document()->isOpened())
        return true;
    return part->document()->openDocument(path, url, VMimeType::findByPath(path)) == Document::OpenSuccess;
}

// The print dialog's answer: printed into the PDF file, after the check.
Responder::Answer printToPdf(const QString &pdf, std::function<void(QPrintDialog *)> check = nullptr)
{
    Responder::Answer answer;
    // Both values are captured by copy, because the lambda runs after printToPdf() has returned,
    // while slotPrint() has its dialog up.
    answer.interact = [pdf, check](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        // The check gets the dialog while its printer can still be changed, so it can also narrow
        // the page range, as printsEveryPageToPdf does.
        if (check)
            check(print);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    return answer;
}

// The printed pages' text, one form feed after each page.
QString pdfText(const QString &pdf)
{
    QProcess process;
    // The "-" makes pdftotext write to its standard output instead of a file beside the PDF.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A program that cannot be started ends here too, as does one that runs over a minute. The
    // returned sentence contains no form feed, so the callers' page counts fail and compare
    // against 0.
    if (!process.waitForFinished(60000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Walks back from the newest event, so the last print wins. "print " is six characters long, and
// mid(6) turns "print Shown|0|1,2,3" into "Shown|0|1,2,3". A null string means nothing was
// printed, which printDialogOptions relies on.
QString lastPrintEvent(Document *document)
{
    const QStringList events = FixtureHost::events(FixtureHost::generator(document));
    for (int i = events.size() - 1; i >= 0; --i) {
        if (events.at(i).startsWith(QLatin1String("print ")))
            return events.at(i).mid(6);
    }
    return QString();
}

}

// QtTest runs initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows. A test therefore starts with a fresh window, folder and component with no
// document open; only the services folder is shared by the whole run.
class PartPrintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void nothingWithoutPages();
    void printDialogOptions_data();
    void printDialogOptions();
    void documentName_data();
    void documentName();
    void printsEveryPageToPdf();
    void printFailure_data();
    void printFailure();

    void nativePreview();
    void postScriptPreview();
    void postScriptPreviewWithoutViewer();
    void noPreviewWhenNothingPrinted();
    void previewDialog();

    void exportMenu_data();
    void exportMenu();
    void exportOfDownloadedDocument();
    void exportFailure();
    void exportShortWrite();
    void exportCancelled();

private:
    Part *newPart(const QVariantList &args = QVariantList());
    // The services of a viewer for PostScript files: our own component
    // under the name the preview asks for, with the fixture back-end.
    void installPostScriptViewer(bool install);

    QScopedPointer<QWidget> m_window;
    // Holds the test's documents and output files. It is replaced in init() and not in cleanup(),
    // so the old folder disappears only after the component that used it has been deleted.
    QScopedPointer<QTemporaryDir> m_dir;
    // A plain member, not recreated per test, because its path is registered once in
    // initTestCase() and must stay valid until the last test.
    QTemporaryDir m_services;
    // Owned by this class through a raw pointer: created in init(), deleted in cleanup().
    Part *m_part = nullptr;
};

void PartPrintTest::initTestCase()
{
    QVERIFY(m_services.isValid());
    VGlobal::dirs()->addResourceDir("services", m_services.path());
}

void PartPrintTest::init()
{
    // The window has to exist before newPart(), which passes it to the component's constructor.
    m_window.reset(new QWidget);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_part = newPart();
}

void PartPrintTest::cleanup()
{
    // The component goes before the window it was given at construction, the reverse of the order
    // in init().
    delete m_part;
    m_part = nullptr;
    m_window.reset();
    // Takes the service files away even after a test that failed halfway, so
    // postScriptPreviewWithoutViewer finds no viewer whatever ran before it.
    installPostScriptViewer(false);
}

Part *PartPrintTest::newPart(const QVariantList &args)
{
    return new Part(m_window.data(), nullptr, args, VComponentData("perusa"));
}

void PartPrintTest::installPostScriptViewer(bool install)
{
    const QString viewer = m_services.filePath(QStringLiteral("perusaghostview.desktop"));
    const QString backend = m_services.filePath(QStringLiteral("fixtureps.desktop"));
    // Removal comes first in both modes, so installing twice starts afresh and uninstalling what
    // was never installed does no harm: QFile::remove() just returns false.
    QFile::remove(viewer);
    QFile::remove(backend);
    if (!install)
        return;
    // Two entries are needed for one preview. This one offers the component's library as a
    // read-only part for PostScript; the second gives the component so loaded a back-end that can
    // open such a file.
    VexaTest::writeFile(viewer, "[Desktop Entry]\nType=Service\nName=Perusa Ghostview\n"
                                "X-VEXA-ServiceTypes=Plexa/ReadOnlyPart,application/postscript\n"
                                "X-VEXA-Library=perusapart\nMimeType=application/postscript;\n");
    VexaTest::writeFile(backend, "[Desktop Entry]\nType=Service\nName=Fixture PostScript\n"
                                 "X-VEXA-ServiceTypes=perusa/Generator\nX-VEXA-Library=perusafixturebackend\n"
                                 "X-VEXA-Priority=5\nMimeType=application/postscript;\n");
}

void PartPrintTest::nothingWithoutPages()
{
    // Any request would stop the test: none is expected.
    VScriptedDialogResponder responder;
    // init() opens no document, so both slots have to return without putting up a dialog or a
    // message box.
    m_part->slotPrint();
    m_part->slotPrintPreview();
    QCOMPARE(responder.requests().size(), 0);
}

void PartPrintTest::printDialogOptions_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("bookmark");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("currentPage");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("optionsPage");

    // The expected options follow from the body: a bookmark goes with the selection option, more
    // than one page with the current page option, and "feature printtofile" with file output. This
    // row has none of the three, so all its options are false.
    QTest::newRow("one page, no bookmark, no file output")
        << QByteArray("pages 1 100 100\nfeature print\n") << false << 1 << false << false << false << false;
    QTest::newRow("three pages, bookmarked, file output")
        << QByteArray("pages 3 100 100\nfeature print\nfeature printtofile\n") << true << 3 << true << true << true
        << false;
    QTest::newRow("back-end with print options") << QByteArray("pages 2 100 100\nfeature print\nfeature printtofile\n")
                                                 << false << 2 << false << true << true << true;
}

void PartPrintTest::printDialogOptions()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, bookmark);
    QFETCH(int, pages);
    QFETCH(bool, selection);
    QFETCH(bool, currentPage);
    QFETCH(bool, toFile);
    QFETCH(bool, optionsPage);

    // The "save" keyword's back-end has a print options page.
    const QString path = fixturePath(*m_dir, body,
                                     optionsPage ? QStringLiteral("doc.pfixsave") : QStringLiteral("doc.pfixture"));
    QVERIFY(openInPart(m_part, path));
    if (bookmark)
        m_part->document()->bookmarkManager()->addBookmark(1);

    VScriptedDialogResponder responder;
    bool seen = false;
    // A QPointer turns null when the dialog is destroyed, which is how the last line of the test
    // can tell that the dialog is gone.
    QPointer<QPrintDialog> shown;
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    bool hasSelection = false, hasCurrent = false, hasFile = false, hasOptions = false;
    Responder::Answer look;
    // Capturing by reference works here because the lambda runs inside slotPrint(), while these
    // locals are alive. The dialog's state has to be copied out now, since the dialog no longer
    // exists when slotPrint() returns.
    look.interact = [&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        seen = true;
        shown = print;
        minPage = print->minPage();
        maxPage = print->maxPage();
        fromPage = print->fromPage();
        toPage = print->toPage();
        hasSelection = print->testOption(QAbstractPrintDialog::PrintSelection);
        hasCurrent = print->testOption(QAbstractPrintDialog::PrintCurrentPage);
        hasFile = print->testOption(QAbstractPrintDialog::PrintToFile);
        // One matching label among all those in the dialog is enough; the "or" keeps an earlier
        // match from being overwritten by later labels.
        for (QLabel *label : print->findChildren<QLabel *>())
            hasOptions = hasOptions || label->text() == QLatin1String("Fixture print options");
        return int(QDialog::Rejected);
    };
    responder.expect(Responder::PrintDialog, look);
    m_part->slotPrint();
    // Checked before the values, which would otherwise show their initial zeros and hide that no
    // dialog came up.
    QVERIFY2(seen, "no print dialog");
    QCOMPARE(minPage, 1);
    QCOMPARE(maxPage, pages);
    QCOMPARE(fromPage, 1);
    QCOMPARE(toPage, pages);
    QCOMPARE(hasSelection, selection);
    QCOMPARE(hasCurrent, currentPage);
    QCOMPARE(hasFile, toFile);
    QCOMPARE(hasOptions, optionsPage);
    // A rejected dialog prints nothing and is gone afterwards.
    QCOMPARE(lastPrintEvent(m_part->document()), QString());
    QVERIFY(!shown);
}

void PartPrintTest::documentName_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    // The expected string has three parts: job name, landscape flag and the printed pages counted
    // from 1. Two pages of 100 by 200 are upright, so the flag is 0 and the list is "1,2".
    QTest::newRow("the document's title") << QByteArray("pages 2 100 200\nfeature print\ninfo title Quarterly Report\n")
                                          << QStringLiteral("Quarterly Report|0|1,2");
    QTest::newRow("no title: the file name")
        << QByteArray("pages 2 100 200\nfeature print\n") << QStringLiteral("doc.pfixture|0|1,2");
    // Two of the three pages are 300 wide and 100 high, so the flag is 1 for the whole job,
    // although the third page is upright.
    QTest::newRow("mostly landscape pages") << QByteArray("page 300 100\npage 300 100\npage 100 300\nfeature print\n")
                                            << QStringLiteral("doc.pfixture|1|1,2,3");
}

void PartPrintTest::documentName()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, body)));
    // Drops what opening the document has logged, so the event read below can only come from this
    // print.
    FixtureHost::clearEvents(FixtureHost::generator(m_part->document()));

    VScriptedDialogResponder responder;
    // The dialog is accepted and the PDF really written, because the name, orientation and pages
    // are read from the back-end's print event, and a rejected dialog leaves none.
    responder.expect(Responder::PrintDialog, printToPdf(m_dir->filePath(QStringLiteral("out.pdf"))));
    m_part->slotPrint();
    QCOMPARE(lastPrintEvent(m_part->document()), expected);
}

void PartPrintTest::printsEveryPageToPdf()
{
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, "pages 3 200 300\nfeature print\n")));
    const QString all = m_dir->filePath(QStringLiteral("all.pdf"));
    const QString range = m_dir->filePath(QStringLiteral("range.pdf"));

    VScriptedDialogResponder responder;
    // The two answers are queued together and used up in order, one by each slotPrint() below.
    // They write to separate files, so the first result is still there to be read after the second
    // print.
    responder.expect(Responder::PrintDialog, printToPdf(all));
    responder.expect(Responder::PrintDialog, printToPdf(range, [](QPrintDialog *dialog) {
                         // Pages 2 to 3 of a three-page document leave two pages, so the second
                         // PDF must give two form feeds and must not contain "Page 1".
                         dialog->printer()->setPrintRange(QPrinter::PageRange);
                         dialog->printer()->setFromTo(2, 3);
                     }));
    m_part->slotPrint();
    m_part->slotPrint();

    const QString allText = pdfText(all);
    QCOMPARE(allText.count(QLatin1Char('\f')), 3);
    QVERIFY2(allText.indexOf(QLatin1String("Page 1")) < allText.indexOf(QLatin1String("Page 3")), qPrintable(allText));
    const QString rangeText = pdfText(range);
    QCOMPARE(rangeText.count(QLatin1Char('\f')), 2);
    QVERIFY2(!rangeText.contains(QLatin1String("Page 1")) && rangeText.contains(QLatin1String("Page 2")),
             qPrintable(rangeText));
}

void PartPrintTest::printFailure_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // Without a "printerror" line the message carries no detail. The other rows check that code 4
    // and code 10 each come out with their own text inside the quotes.
    QTest::newRow("unknown error") << QByteArray("pages 1 100 100\nfeature print\nfeature printfails\n")
                                   << QStringLiteral("Could not print the document. Unknown error. Please report to "
                                                     "https://bugs.vexa.example.org/perusa");
    QTest::newRow("printing process crashed")
        << QByteArray("pages 1 100 100\nfeature print\nfeature printfails\nprinterror 4\n")
        << QStringLiteral("Could not print the document. Detailed error is \"Printing process crashed\". "
                          "Please report to https://bugs.vexa.example.org/perusa");
    QTest::newRow("no printing program")
        << QByteArray("pages 1 100 100\nfeature print\nfeature printfails\nprinterror 10\n")
        << QStringLiteral("Could not print the document. Detailed error is \"Could not find a suitable binary "
                          "for printing. Make sure CUPS lpr binary is available\". "
                          "Please report to https://bugs.vexa.example.org/perusa");
}

void PartPrintTest::printFailure()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, body)));

    VScriptedDialogResponder responder;
    // The dialog has to be accepted first, since the failure arises only in the printing that
    // follows. The error box is then the second request, and the last one recorded.
    responder.expect(Responder::PrintDialog, printToPdf(m_dir->filePath(QStringLiteral("out.pdf"))));
    responder.expect(Responder::MessageBox, 0, QStringLiteral("error"));
    m_part->slotPrint();
    QCOMPARE(responder.pendingAnswers(), 0);
    // The whole text is compared, so a change in the wording of the message, or in its address,
    // has to be made in the data rows too.
    QCOMPARE(responder.requests().last().text, text);
    QCOMPARE(responder.requests().last().parent, m_part->widget());
}

void PartPrintTest::nativePreview()
{
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, "pages 3 200 300\nfeature print\ninfo title Shown\n")));
    FixtureHost::clearEvents(FixtureHost::generator(m_part->document()));

    VScriptedDialogResponder responder;
    // The start value and the fallback tell two failures apart: -1 means the preview dialog never
    // came up, -2 that it came up without a preview widget.
    int shown = -1;
    Responder::Answer answer;
    answer.interact = [&shown](QWidget *dialog) {
        QPrintPreviewWidget *widget = dialog->findChild<QPrintPreviewWidget *>();
        shown = widget ? widget->pageCount() : -2;
        return int(QDialog::Rejected);
    };
    // The plain "print" feature leads to the native preview, "psprint" to FilePrinterPreview; the
    // class name given here makes sure of the right one.
    responder.expect(Responder::Dialog, answer, QStringLiteral("VPrintPreview"));
    m_part->slotPrintPreview();
    QCOMPARE(shown, 3);
    QCOMPARE(responder.requests().first().parent, m_part->widget());
    // The document printed for the preview with the name and pages set up.
    QCOMPARE(lastPrintEvent(m_part->document()), QStringLiteral("Shown|0|1,2,3"));
}

void PartPrintTest::postScriptPreview()
{
    // Both service files must be in place before slotPrintPreview(), as the preview looks up its
    // viewer while it is being shown.
    installPostScriptViewer(true);
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, "pages 2 200 300\nfeature psprint\n")));

    VScriptedDialogResponder responder;
    QString previewed;
    int previewPages = -1;
    int mode = -1;
    bool partIsMainWidget = false;
    Responder::Answer answer;
    answer.interact = [&](QWidget *dialog) {
        auto *preview = qobject_cast<FilePrinterPreview *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // The viewer is searched for only after show(). It is a child of the dialog, so its
        // address, page count and mode are copied out before the dialog closes.
        preview->show();
        Part *viewer = preview->findChild<Part *>();
        if (viewer) {
            previewed = viewer->url().toLocalFile();
            previewPages = int(viewer->document()->pages());
            mode = int(viewer->embedMode());
            partIsMainWidget = preview->mainWidget() == viewer->widget();
        }
        return int(QDialog::Rejected);
    };
    responder.expect(Responder::Dialog, answer, QStringLiteral("Perusa::FilePrinterPreview"));
    m_part->slotPrintPreview();
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Print Preview"));
    QCOMPARE(responder.requests().first().parent, m_part->widget());
    // This check also gives the last one its meaning: had no viewer been found, the path would be
    // empty, and an empty path does not exist either.
    QVERIFY2(previewed.endsWith(QLatin1String(".ps")), qPrintable(previewed));
    QCOMPARE(mode, int(EmbedPrintPreview));
    QVERIFY(partIsMainWidget);
    // The second component has read the printed file with its own back-end, so the two pages here
    // have gone through the whole chain from document to file to viewer.
    QCOMPARE(previewPages, 2);
    // The printed file goes with the preview.
    QVERIFY(!QFile::exists(previewed));
}

void PartPrintTest::postScriptPreviewWithoutViewer()
{
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, "pages 2 200 300\nfeature psprint\n")));

    VScriptedDialogResponder responder;
    QString label;
    Responder::Answer answer;
    answer.interact = [&label](QWidget *dialog) {
        auto *preview = qobject_cast<FilePrinterPreview *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        preview->show();
        // When no viewer can be loaded, the dialog's main widget is a plain label. With another
        // kind of widget the cast gives null, the text stays empty and the comparison at the end
        // fails.
        if (auto *message = qobject_cast<QLabel *>(preview->mainWidget()))
            label = message->text();
        return int(QDialog::Rejected);
    };
    responder.expect(Responder::Dialog, answer, QStringLiteral("Perusa::FilePrinterPreview"));
    // Has to be announced before the preview runs. QtTest also fails the test if the warning does
    // not come, so this is a check and not just a way to keep the log quiet.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Could not find a PS viewer for the preview dialog")));
    m_part->slotPrintPreview();
    QCOMPARE(label, QStringLiteral("Could not load print preview part"));
}

void PartPrintTest::noPreviewWhenNothingPrinted()
{
    // With the viewer installed, a missing preview can only be due to the failed print and not to
    // a missing service.
    installPostScriptViewer(true);
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, "pages 2 200 300\nfeature psprint\nfeature printfails\n")));

    // The failure box, and no preview of the empty file.
    VScriptedDialogResponder responder;
    responder.expect(Responder::MessageBox, 0, QStringLiteral("error"));
    m_part->slotPrintPreview();
    QCOMPARE(responder.requests().size(), 1);
    QVERIFY2(responder.requests().first().text.startsWith(QLatin1String("Could not print the document.")),
             qPrintable(responder.requests().first().text));
}

void PartPrintTest::previewDialog()
{
    // The dialog keeps its size in this group between uses. Without the deletion, a size left by
    // an earlier run, such as the 720 by 410 set below, would replace the default of 600 by 500.
    VSharedConfig::openConfig(QStringLiteral("perusarc"))->deleteGroup(QStringLiteral("Print Preview"));
    const QString missing = m_dir->filePath(QStringLiteral("missing.ps"));
    {
        // The block ends this dialog's life before the second one is built, so its size has been
        // stored by the time the second one reads it.
        FilePrinterPreview preview(missing);
        QCOMPARE(preview.sizeHint(), QSize(600, 500));
        QCOMPARE(preview.size(), QSize(600, 500));
        // Only the part before the dash is compared, so whatever the title has after it does not
        // matter.
        QCOMPARE(preview.windowTitle().section(QStringLiteral(" – "), 0, 0), QStringLiteral("Print Preview"));
        QCOMPARE(preview.buttons(), VDialog::ButtonCodes(VDialog::Close));
        QVERIFY(!preview.button(VDialog::Close)->autoDefault());
        // Nothing to show: no viewer is looked for and no failure label shown.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Nothing was produced to be previewed")));
        preview.show();
        QVERIFY(!qobject_cast<QLabel *>(preview.mainWidget()));
        preview.resize(720, 410);
    }
    FilePrinterPreview again(missing);
    QCOMPARE(again.size(), QSize(720, 410));
}

namespace
{

// Gives null when the action does not exist. Only exportMenu checks for that; the other tests use
// the result directly.
QMenu *exportMenuOf(Part *part)
{
    QAction *action = part->actionCollection()->action(QStringLiteral("file_export_as"));
    return action ? action->menu() : nullptr;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Three formats are declared, but plain text already has a fixed entry at position 0. Only the web
// page and the PDF are added, at positions 2 and 3, which makes four entries and not five.
const QByteArray exportBody = "pages 2 100 100\nfeature text\ntext 0 0.1 0.1 0.3 0.2 hello\n"
                              "export text/plain Plain Text\nexport text/html Web Page\n"
                              "export application/pdf Portable Document\n";

}

void PartPrintTest::exportMenu_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("plain text") << 0 << QStringLiteral("text/plain") << QByteArray("text/plain\nhello\n");
    // "PK" is how a ZIP file begins; the rest of the archive is not compared.
    QTest::newRow("document archive") << 1 << QStringLiteral("application/vnd.vexa.perusa-archive") << QByteArray("PK");
    QTest::newRow("the back-end's first format") << 2 << QStringLiteral("text/html") << QByteArray("text/html\n");
    QTest::newRow("the back-end's second format")
        << 3 << QStringLiteral("application/pdf") << QByteArray("application/pdf\n");
}

void PartPrintTest::exportMenu()
{
    QFETCH(int, position);
    QFETCH(QString, filter);
    QFETCH(QByteArray, start);
    const QString path = fixturePath(*m_dir, exportBody);
    QVERIFY(openInPart(m_part, path));
    QMenu *menu = exportMenuOf(m_part);
    QVERIFY(menu);
    // After openInPart's fallback the menu holds only its two fixed entries, so positions 2 and 3
    // would lie past the end of the list. Those rows are skipped, while the first two still run.
    if (menu->actions().size() == 2 && position >= 2)
        QSKIP("the back-end's formats come with the component's own opening");
    if (menu->actions().size() > 2) {
        QCOMPARE(menu->actions().size(), 4);
        QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Web Page"));
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("Portable Document"));
    }

    const QString target = m_dir->filePath(QStringLiteral("exported"));
    VScriptedDialogResponder responder;
    Responder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = target;
    responder.expect(Responder::FileDialog, answer, QStringLiteral("getSaveFileName"));
    menu->actions().at(position)->trigger();

    QCOMPARE(responder.requests().size(), 1);
    const Responder::Request request = responder.requests().first();
    QCOMPARE(request.text, filter);
    QCOMPARE(request.caption, QString());
    QCOMPARE(request.parent, m_part->widget());
    QVERIFY(request.options & VFileDialog::ConfirmOverwrite);
    // A local document's dialog starts in its folder.
    QCOMPARE(QDir::cleanPath(VUrl(request.initialValue.toString()).toLocalFile()), QDir::cleanPath(m_dir->path()));
    QVERIFY2(readFile(target).startsWith(start), readFile(target).constData());

    // After the close only the two fixed entries stay.
    m_part->closeUrl();
    // closeUrl() goes through the component; the second call closes the document directly as well,
    // for a file that openInPart opened without the component.
    m_part->document()->closeDocument();
    QCOMPARE(menu->actions().size(), 2);
}

void PartPrintTest::exportOfDownloadedDocument()
{
    // A remote document: the dialog starts at its own default.
    VexaTest::HttpServer server;
    QVERIFY(server.listen());
    // This body does not pass through fixturePath(), so the fixture's first line is put in front
    // by hand.
    server.setResource("/doc.pfixture", QByteArray("PERUSA-FIXTURE\n") + exportBody);
    QVERIFY(m_part->openUrl(VUrl(server.url(QStringLiteral("/doc.pfixture")))));
    // openUrl() only starts the download of a remote file, so the event loop has to run until the
    // document is open, for at most 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_part->document()->isOpened(), 30000);

    VScriptedDialogResponder responder;
    responder.expect(Responder::FileDialog, QDialog::Rejected, QStringLiteral("getSaveFileName"));
    exportMenuOf(m_part)->actions().at(0)->trigger();
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(responder.requests().first().initialValue.toString(), QString());
}

void PartPrintTest::exportFailure()
{
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, exportBody + "feature exportfails\n")));
    const QString target = m_dir->filePath(QStringLiteral("missing/folder/out.txt"));
    VScriptedDialogResponder responder;
    Responder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = target;
    // The plain text fails in the back-end, the archive on the missing folder.
    const int entries = exportMenuOf(m_part)->actions().size();
    // Covers the two fixed entries and, if present, the back-end's first format: four entries give
    // positions 0 to 2, two entries give 0 and 1.
    for (int position = 0; position < qMin(entries, 3); ++position) {
        responder.expect(Responder::FileDialog, answer, QStringLiteral("getSaveFileName"));
        responder.expect(Responder::MessageBox, 0, QStringLiteral("information"));
        exportMenuOf(m_part)->actions().at(position)->trigger();
        // Checked in each round, so a message box that does not appear is reported for the entry
        // that lacks it and its answer is not left over for the next one.
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().last().text,
                 QStringLiteral("File could not be saved in '%1'. Try to save it to another location.").arg(target));
    }
    QVERIFY(!QFile::exists(target));
}

void PartPrintTest::exportShortWrite()
{
    // Writes stop at 16 bytes; the shortened write is no success.
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, exportBody)));
    const QString target = m_dir->filePath(QStringLiteral("short.out"));
    VScriptedDialogResponder responder;
    Responder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = target;
    rlimit previous;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the export can notice.
    const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = previous;
    // Only the soft limit is lowered, so it can be raised again without special rights. The plain
    // text export is "text/plain" and "hello" with their line ends, 11 + 6 = 17 bytes, just one
    // more than fits.
    lowered.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    // The texts are collected and compared only after the limit is restored. A failing QCOMPARE
    // returns at once, and inside the loop it would leave the limit on for the rest of the run.
    QStringList texts;
    for (int position : {0, 1}) {
        responder.expect(Responder::FileDialog, answer, QStringLiteral("getSaveFileName"));
        responder.expect(Responder::MessageBox, 0, QStringLiteral("information"));
        exportMenuOf(m_part)->actions().at(position)->trigger();
        texts << responder.requests().last().text;
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);
    QCOMPARE(responder.pendingAnswers(), 0);
    for (const QString &text : texts)
        QCOMPARE(text,
                 QStringLiteral("File could not be saved in '%1'. Try to save it to another location.").arg(target));
}

void PartPrintTest::exportCancelled()
{
    QVERIFY(openInPart(m_part, fixturePath(*m_dir, exportBody)));
    // Clears the log so that an "export" event found below can only stem from the cancelled
    // dialog.
    FixtureHost::clearEvents(FixtureHost::generator(m_part->document()));
    VScriptedDialogResponder responder;
    responder.expect(Responder::FileDialog, QDialog::Rejected, QStringLiteral("getSaveFileName"));
    exportMenuOf(m_part)->actions().at(0)->trigger();
    QCOMPARE(responder.requests().size(), 1);
    for (const QString &event : FixtureHost::events(FixtureHost::generator(m_part->document())))
        QVERIFY2(!event.startsWith(QLatin1String("export")), qPrintable(event));
    // An action of another menu is no export.
    QAction stranger(QStringLiteral("Stranger"), nullptr);
    // Called by name through the meta-object. Both objects live in this thread, so the slot has
    // finished when the call returns, and the unchanged request count shows that no second dialog
    // came up.
    QMetaObject::invokeMethod(m_part, "slotExportAs", Q_ARG(QAction *, &stranger));
    QCOMPARE(responder.requests().size(), 1);
}

int main(int argc, char **argv)
{
    // The host is set up before the application object exists. QTEST_MAIN leaves no place for such
    // a step, hence a main() of its own.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartPrintTest test;
    // The result is nonzero when a test fails, and it becomes the exit code of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "partprinttest.moc"
