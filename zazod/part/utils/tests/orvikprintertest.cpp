// Printing: the three option pages with their stored settings, and whole
// print runs to PDF through the print dialog's test seam, read back with
// pdftotext: pages, header and footer tags, line numbers, selections, long
// lines, the legend, and runs that must fail or end.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikprintconfigwidgets.h"
#include "orvikprinter.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"
#include "vexatest.h"

#include <messagecapture.h>

#include <vcolorbutton.h>
#include <vcombobox.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vscripteddialogresponder.h>
#include <vuser.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// init() calls this before each test, so that the pages start from their built-in values and not
// from what the last test stored.
void clearPrintSettings()
{
    VConfigGroup(VGlobal::config(), QStringLiteral("Zazod Print Settings")).deleteGroup();
}

// Finds a widget by its caption, mnemonic included: "Bac&kground" and "&Background" are two
// different boxes on the same page. Asking for both properties serves buttons, which have a text,
// and group boxes, which have a title; a property the widget lacks reads as an empty string.
// Returns null when nothing matches.
template <typename T> T *child(QWidget *page, const QString &text)
{
    for (T *widget : page->findChildren<T *>()) {
        if (widget->property("text").toString() == text || widget->property("title").toString() == text)
            return widget;
    }
    return nullptr;
}

// Options of a run, written where the pages read them before the dialog
// opens.
struct Options {
    // The initial values here equal the first-use values that pagesFirstUse() checks, so a field
    // left alone prints as a fresh configuration would.
    bool lineNumbers = false;
    bool legend = false;
    QStringList header{"%y", "%f", "%p"};
    QStringList footer{"", "", "%U"};
    bool headerOn = true;
    bool footerOn = true;
    bool box = false;
    int boxWidth = 1;
    int boxMargin = 6;
    bool background = false;
};

// Writes each field, even one at its initial value, so that a second run in the same test does not
// inherit the first one's options. Settings without a field here, such as the colour scheme or the
// header font, stay as the test wrote them. Both lists need three entries: left, centre, right.
void writeOptions(const Options &o)
{
    VConfigGroup text = zazodPrintSettings("Text");
    text.writeEntry("LineNumbers", o.lineNumbers);
    text.writeEntry("Legend", o.legend);
    VConfigGroup hf = zazodPrintSettings("HeaderFooter");
    hf.writeEntry("HeaderEnabled", o.headerOn);
    hf.writeEntry("FooterEnabled", o.footerOn);
    hf.writeEntry("HeaderFormatLeft", o.header.at(0));
    hf.writeEntry("HeaderFormatCenter", o.header.at(1));
    hf.writeEntry("HeaderFormatRight", o.header.at(2));
    hf.writeEntry("FooterFormatLeft", o.footer.at(0));
    hf.writeEntry("FooterFormatCenter", o.footer.at(1));
    hf.writeEntry("FooterFormatRight", o.footer.at(2));
    VConfigGroup layout = zazodPrintSettings("Layout");
    layout.writeEntry("BoxEnabled", o.box);
    layout.writeEntry("BoxWidth", o.boxWidth);
    layout.writeEntry("BoxMargin", o.boxMargin);
    layout.writeEntry("BackgroundColorEnabled", o.background);
}

// Accepts the print dialog with the printer writing PDF to `pdf`; `work`
// may change the dialog first.
VDialogResponder::Answer acceptInto(const QString &pdf, const std::function<void(QPrintDialog *)> &work = {})
{
    VDialogResponder::Answer answer;
    // Captured by value, because the answer runs later, when print() opens its dialog, and the
    // arguments of this function are gone by then.
    answer.interact = [pdf, work](QWidget *widget) {
        QPrintDialog *dialog = qobject_cast<QPrintDialog *>(widget);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        // Runs after the printer has been set to PDF, so `work` sees the final dialog and could
        // still override the output.
        if (work)
            work(dialog);
        return int(QDialog::Accepted);
    };
    return answer;
}

// The pages of a PDF as pdftotext lays them out. The font draws letter
// pairs such as "fl" and "fi" as one ligature glyph, which pdftotext gives
// back as one ligature character: they are spelled out again, or a printed
// path would match only while the temporary folder's random name holds none.
QStringList pdfPages(const QString &pdf)
{
    QByteArray out;
    // The layout option keeps what stands side by side on paper in one text line, such as a line
    // number and its text or the three parts of a header. The dash sends the result to standard
    // output, which is collected in `out`.
    if (VexaTest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                             QByteArray(), &out)
        != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QString text = QString::fromUtf8(out);
    // These seven code points are the Latin ligatures. Compatibility normalization spells each one
    // out, for example U+FB01 as the two letters "fi".
    for (ushort ligature = 0xFB00; ligature <= 0xFB06; ++ligature) {
        const QChar c(ligature);
        text.replace(c, QString(c).normalized(QString::NormalizationForm_KC));
    }
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last of
    // them blank. That piece is dropped so that the list's size is the number of pages.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The box around everything drawn on the first page, in pixels of a 72 dpi
// rendering: clipped text is still in the file, so only pixels show it.
QRect inkBounds(const QString &pdf)
{
    // With -singlefile pdftoppm writes one page and adds just ".png" to the prefix, with no page
    // number, so the name of the image is known beforehand.
    const QString prefix = pdf + QStringLiteral(".page");
    if (VexaTest::runProgram(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                              QStringLiteral("-singlefile"), pdf, prefix})
        != 0)
        return QRect();
    // One byte per pixel, so that row[x] below is the grey value of column x.
    const QImage image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    // Starts as a null rectangle; uniting it with the first dark pixel gives just that pixel. A
    // blank page leaves it invalid, as a failed program run does, so callers check isValid()
    // before they compare sizes.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Darker than mid-grey counts as ink. Light fills and the pale edge pixels of smoothed
            // letters do not widen the box.
            if (row[x] < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Also shrinks the runs of spaces that the layout mode puts between columns, so a printed row
// comes back as "3 row0002" however wide the gap was on paper.
QStringList nonEmptyLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}
}

// Most tests follow one path: documentWith() makes a file and opens it, printPages() stores the
// options and prints with a scripted answer to the dialog, and the PDF is read back as text or as
// pixels. The others build the option pages directly and look at their widgets and at what they
// store.
class PrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void pagesFirstUse();
    void headerOffKeepsTexts();
    void fillButtonsFollowTheirBoxes();
    void placeholderMenu();
    void fontChoice();
    void layoutBounds();
    void cancelStoresPagesNotMargins();
    void marginsRoundTrip();

    void oneEmptyLine();
    void pageNumbers();
    void pageCountOnlyWhenAsked();
    void pageTotalWithLegendAndBox();
    void tags();
    void fileNameIsLiteral();
    void selection();
    void selectionEndingAtColumnZero();
    void blockSelection();
    void longLineAcrossPages();
    void legend();
    void nothingFitsStillEnds();
    void unwritablePrinterFails();
    void viewsUntouched();

private:
    // Prints `doc` with `o` to a PDF and returns its pages.
    QStringList printPages(ZazodDocument &doc, const Options &o, const std::function<void(QPrintDialog *)> &work = {});
    // The one file that printPages() writes. The next run replaces it, so take the measurements of
    // a run before starting another.
    QString lastPdf() const { return m_dir.filePath(QStringLiteral("out.pdf")); }
    // The document stays owned by m_documents. Calling it again with the same name overwrites the
    // file on disk, although earlier documents made from it are still open.
    ZazodDocument *documentWith(const QString &text, const QString &fileName = QStringLiteral("sample.txt"));

    // Declared before the documents, so it is destroyed after them and the folder is removed once
    // they are closed.
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<ZazodDocument>> m_documents;
};

void PrinterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A document that lives as long as the test object, so that an editor object exists also for
    // tests that build option pages without opening a document.
    m_documents.emplace_back(new ZazodDocument);
}

void PrinterTest::init()
{
    clearPrintSettings();
}

ZazodDocument *PrinterTest::documentWith(const QString &text, const QString &fileName)
{
    const QString path = m_dir.filePath(fileName);
    VexaTest::writeFile(path, text.toUtf8());
    ZazodDocument *doc = new ZazodDocument;
    m_documents.emplace_back(doc);
    // Opened from a real file and not filled in memory, because the header and footer tags need a
    // file name and a path to print.
    doc->openUrl(VUrl::fromPath(path));
    return doc;
}

QStringList PrinterTest::printPages(ZazodDocument &doc, const Options &o,
                                    const std::function<void(QPrintDialog *)> &work)
{
    writeOptions(o);
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    // Without this, a run that wrote nothing would be judged by the PDF of the run before.
    QFile::remove(pdf);
    VScriptedDialogResponder responder;
    // The answer is queued before print() is called, because print() does not return until its
    // dialog has been answered.
    responder.expect(VDialogResponder::PrintDialog, acceptInto(pdf, work));
    // A failure becomes a page with this text, so that a comparison shows what went wrong; a test
    // that looks at page counts alone sees one page.
    if (!ZazodPrinter::print(&doc))
        return {QStringLiteral("<print returned false>")};
    return pdfPages(pdf);
}

void PrinterTest::pagesFirstUse()
{
    ZazodPrintTextSettings text;
    ZazodPrintHeaderFooter hf;
    ZazodPrintLayout layout;
    QCOMPARE(text.windowTitle(), QStringLiteral("Te&xt Settings"));
    QCOMPARE(hf.windowTitle(), QStringLiteral("Hea&der && Footer"));
    QCOMPARE(layout.windowTitle(), QStringLiteral("L&ayout"));
    // Nothing is stored at this point, so the values from here on are the fallbacks built into the
    // pages.
    QVERIFY(!text.printLineNumbers());
    QVERIFY(!text.printGuide());
    QVERIFY(hf.useHeader());
    QVERIFY(hf.useFooter());
    QCOMPARE(hf.headerFormat(), (QStringList{"%y", "%f", "%p"}));
    QCOMPARE(hf.footerFormat(), (QStringList{"", "", "%U"}));
    QCOMPARE(hf.headerForeground(), QColor(Qt::black));
    QCOMPARE(hf.footerForeground(), QColor(Qt::black));
    // The fill colour has its own default even though the fill is off, so switching it on gives a
    // usable colour at once.
    QCOMPARE(hf.headerBackground(), QColor(QStringLiteral("lightgrey")));
    QVERIFY(!hf.useHeaderBackground());
    QVERIFY(!hf.useFooterBackground());
    QCOMPARE(layout.colorScheme(), QStringLiteral("Printing"));
    QVERIFY(!layout.useBackground());
    QVERIFY(!layout.useBox());
    QCOMPARE(layout.boxWidth(), 1);
    QCOMPARE(layout.boxMargin(), 6);
    // While the box is off the page reports an invalid colour instead of the one on its button.
    QVERIFY(!layout.boxColor().isValid());
    QVERIFY(!child<QGroupBox>(&layout, QStringLiteral("Box Properties"))->isEnabled());
}

void PrinterTest::headerOffKeepsTexts()
{
    {
        // The page stores its settings when it is destroyed. The scope ends it before the stored
        // values are read back below.
        ZazodPrintHeaderFooter hf;
        QCheckBox *header = child<QCheckBox>(&hf, QStringLiteral("Pr&int header"));
        QGroupBox *group = child<QGroupBox>(&hf, QStringLiteral("Header Properties"));
        QVERIFY(group->isEnabled());
        header->setChecked(false);
        QVERIFY(!group->isEnabled());
        // Switching the header off disables the fields but keeps the texts, so they are still
        // there when it is switched on again.
        QCOMPARE(hf.headerFormat(), (QStringList{"%y", "%f", "%p"}));
    }
    const VConfigGroup stored = zazodPrintSettings("HeaderFooter");
    QCOMPARE(stored.readEntry("HeaderEnabled", true), false);
    QCOMPARE(stored.readEntry("HeaderFormatCenter", QString()), QStringLiteral("%f"));
    ZazodPrintHeaderFooter again;
    QVERIFY(!again.useHeader());
    QVERIFY(!child<QGroupBox>(&again, QStringLiteral("Header Properties"))->isEnabled());
}

void PrinterTest::fillButtonsFollowTheirBoxes()
{
    // Written before the page is built, as the page reads its settings in its constructor. The
    // footer fill thus starts on and the header fill off, and the test can switch one in each
    // direction.
    zazodPrintSettings("HeaderFooter").writeEntry("FooterBackgroundEnabled", true);
    ZazodPrintHeaderFooter hf;
    QList<VColorButton *> buttons = hf.findChildren<VColorButton *>();
    QCOMPARE(buttons.size(), 4);
    // Header text, header fill, footer text, footer fill.
    QVERIFY(!buttons.at(1)->isEnabled());
    QVERIFY(buttons.at(3)->isEnabled());
    // This caption belongs to the header's box and the one below to the footer's; the place of the
    // mnemonic is the sole difference between them.
    child<QCheckBox>(&hf, QStringLiteral("Bac&kground"))->setChecked(true);
    QVERIFY(buttons.at(1)->isEnabled());
    child<QCheckBox>(&hf, QStringLiteral("&Background"))->setChecked(false);
    QVERIFY(!buttons.at(3)->isEnabled());
}

void PrinterTest::placeholderMenu()
{
    ZazodPrintHeaderFooter hf;
    QList<VLineEdit *> edits = hf.findChildren<VLineEdit *>();
    QCOMPARE(edits.size(), 6);
    // The fields come as header left, centre, right, then footer left, centre, right, so index 4
    // is the footer's centre.
    VLineEdit *footerCentre = edits.at(4);
    footerCentre->setText(QStringLiteral("Page "));
    // Puts the cursor behind the text with nothing selected. The placeholder goes in at the
    // cursor, so "Page " becomes "Page %p".
    footerCentre->end(false);

    VScriptedDialogResponder responder;
    VDialogResponder::Answer choose;
    // An entry of a submenu is named by its path, with a slash between the submenu and the entry.
    choose.value = QStringLiteral("Add Placeholder.../Page Number");
    responder.expect(VDialogResponder::PopupMenu, choose);
    // The signal is emitted directly in place of a right click. The scripted answer closes the
    // menu within this call, so the text has already changed on the next line.
    emit footerCentre->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(footerCentre->text(), QStringLiteral("Page %p"));

    // The standard entries, then the ten placeholders in the submenu.
    QStringList entries;
    for (const QString &entry : responder.requests().at(0).buttons) {
        // The prefix with its slash is 19 characters long; cutting it off leaves, for example,
        // "Page Number", a tab and "%p".
        if (entry.startsWith(QLatin1String("Add Placeholder.../")))
            entries << entry.mid(19);
    }
    QCOMPARE(entries.size(), 10);
    QCOMPARE(entries.first(), QStringLiteral("Current User Name\t%u"));
    QCOMPARE(entries.at(8), QStringLiteral("Page Number\t%p"));
    QCOMPARE(entries.last(), QStringLiteral("Total Amount of Pages\t%P"));
    // The first entry must not belong to the submenu by itself, which shows that the line edit's
    // standard entries are kept and the placeholders come after them.
    QVERIFY2(responder.requests().at(0).buttons.first() != QLatin1String("Add Placeholder..."),
             qPrintable(responder.requests().at(0).buttons.join(QLatin1Char('|'))));
}

void PrinterTest::fontChoice()
{
    ZazodPrintHeaderFooter hf;
    QPushButton *choose = child<QPushButton>(&hf, QStringLiteral("Choo&se Font..."));
    QLabel *preview = nullptr;
    for (QLabel *label : hf.findChildren<QLabel *>()) {
        // The preview is recognized by its panel frame, since its text changes with the font.
        if (label->frameShape() == QFrame::Panel)
            preview = label;
    }
    QVERIFY(choose && preview);
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();

    VScriptedDialogResponder responder;
    VDialogResponder::Answer ten;
    ten.result = QDialog::Accepted;
    ten.value = QFont(fixed, 10);
    responder.expect(VDialogResponder::FontDialog, ten);
    choose->click();
    QCOMPARE(preview->text(), fixed + QStringLiteral(", 10pt"));
    QCOMPARE(hf.font().pointSize(), 10);

    QFont pixels(fixed);
    // A font sized in pixels has no point size and Qt reports -1 for it, hence the "-1pt" expected
    // in the preview.
    pixels.setPixelSize(20);
    VDialogResponder::Answer px;
    px.result = QDialog::Accepted;
    px.value = pixels;
    responder.expect(VDialogResponder::FontDialog, px);
    choose->click();
    QCOMPARE(preview->text(), fixed + QStringLiteral(", -1pt"));

    // A cancelled font dialog must leave the last accepted font in place, here the one sized in
    // pixels.
    responder.expect(VDialogResponder::FontDialog, QDialog::Rejected);
    choose->click();
    QCOMPARE(preview->text(), fixed + QStringLiteral(", -1pt"));
}

void PrinterTest::layoutBounds()
{
    VConfigGroup layout = zazodPrintSettings("Layout");
    // One value below and one above the range: a width of 0 is raised to 1 and a margin of 250 is
    // cut to 100. The unknown schema name falls back to "Printing". All are stored before the page
    // is built, because the constructor reads them.
    layout.writeEntry("BoxWidth", 0);
    layout.writeEntry("BoxMargin", 250);
    layout.writeEntry("ColorScheme", QStringLiteral("No Such Schema"));
    ZazodPrintLayout page;
    QCOMPARE(page.boxWidth(), 1);
    QCOMPARE(page.boxMargin(), 100);
    QCOMPARE(page.colorScheme(), QStringLiteral("Printing"));
    VComboBox *schemas = page.findChild<VComboBox *>();
    QVERIFY2(schemas->count() >= 2, qPrintable(QStringLiteral("%1 schemas").arg(schemas->count())));
    // Looks in the items' data, which holds the schema's name, and not in the visible text, which
    // may be translated.
    QVERIFY2(schemas->findData(QStringLiteral("Normal")) >= 0,
             qPrintable(QStringLiteral("%1 schemas").arg(schemas->count())));
}

void PrinterTest::cancelStoresPagesNotMargins()
{
    ZazodDocument *doc = documentWith(QStringLiteral("text\n"));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer cancel;
    // Changes the page while the dialog is open and then cancels, as a user would.
    cancel.interact = [](QWidget *dialog) {
        dialog->findChild<ZazodPrintLayout *>()->findChild<QCheckBox *>()->setChecked(true);
        dialog->findChild<ZazodPrintLayout *>()->findChildren<QCheckBox *>().at(1)->setChecked(true);
        return int(QDialog::Rejected);
    };
    responder.expect(VDialogResponder::PrintDialog, cancel);
    QVERIFY(!ZazodPrinter::print(doc));
    // The pages store their state even when the dialog is cancelled, so the ticked box is found
    // here. The margins come from the printer's page layout and are saved separately, and a
    // cancelled run must not save them.
    const VConfigGroup layout = zazodPrintSettings("Layout");
    QVERIFY(layout.readEntry("BoxEnabled", false));
    QVERIFY(!zazodPrintSettings("Margins").exists());
}

void PrinterTest::marginsRoundTrip()
{
    QPrinter printer;
    // Four different values in the order left, top, right, bottom, so that two swapped sides would
    // show: the stored top must be 12 and the bottom read back 14.
    printer.setPageMargins(QMarginsF(11, 12, 13, 14), QPageLayout::Millimeter);
    ZazodPrinter::writeSettings(printer);
    QCOMPARE(zazodPrintSettings("Margins").readEntry("top", 0.0), 12.0);
    // A second printer, so that the margins can have come from nowhere but the stored settings.
    QPrinter other;
    ZazodPrinter::readSettings(other);
    const QMarginsF margins = other.pageLayout().margins(QPageLayout::Millimeter);
    QCOMPARE(margins.left(), 11.0);
    QCOMPARE(margins.bottom(), 14.0);
}

void PrinterTest::oneEmptyLine()
{
    // A document without text still has one line, so it must print one page with the line number 1
    // and nothing beside it.
    ZazodDocument *doc = documentWith(QString(), QStringLiteral("empty.txt"));
    Options o;
    o.lineNumbers = true;
    o.header = QStringList{"head-left", "%f", "%p"};
    o.footer = QStringList{"foot-left", "", ""};
    const QStringList pages = printPages(*doc, o);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = nonEmptyLines(pages.at(0));
    QVERIFY2(lines.size() >= 3, qPrintable(pages.at(0)));
    QVERIFY2(lines.first().startsWith(QLatin1String("head-left")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QLatin1String("empty.txt")), qPrintable(lines.first()));
    // This 1 is the page number from %p in the header; the 1 checked next is the number of the
    // text line.
    QVERIFY2(lines.first().endsWith(QLatin1String("1")), qPrintable(lines.first()));
    QCOMPARE(lines.at(1), QStringLiteral("1"));
    QCOMPARE(lines.last(), QStringLiteral("foot-left"));
}

// Numbers are padded to four digits, as in "row0007", so that no row's text is contained in
// another's. Each row ends with a line break, so the document has one empty line more than
// `lines`.
QString numberedText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("row%1\n").arg(i, 4, 10, QLatin1Char('0'));
    return text;
}

void PrinterTest::pageNumbers()
{
    ZazodDocument *doc = documentWith(numberedText(130));
    Options o;
    o.header = QStringList{"", "", "page %p"};
    o.footer = QStringList{"", "of %P", ""};
    const QStringList pages = printPages(*doc, o);
    // The rows must fill several pages, or the numbers and the breaks between pages would not be
    // put to the test.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList lines = nonEmptyLines(pages.at(i));
        QCOMPARE(lines.first(), QStringLiteral("page %1").arg(i + 1));
        // The total stands on the first page as well, so it has to be known before the printing
        // starts.
        QCOMPARE(lines.last(), QStringLiteral("of %1").arg(pages.size()));
    }
    // Every line once, in order.
    QString all = pages.join(QString());
    int from = 0;
    // The search goes on from the last hit, so a row that was lost or printed before its
    // predecessor is not found.
    for (int i = 0; i < 130; ++i) {
        const int at = all.indexOf(QStringLiteral("row%1").arg(i, 4, 10, QLatin1Char('0')), from);
        QVERIFY2(at >= 0, qPrintable(QString::number(i)));
        from = at;
    }
}

void PrinterTest::pageCountOnlyWhenAsked()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
    ZazodDocument *doc = documentWith(numberedText(130));
    Options o;
    // %P stands in the footer's text, but the footer is off. Counting the pages in advance would
    // be wasted work, so the message about it must not appear.
    o.footerOn = false;
    o.footer = QStringList{"%P", "", ""};
    VexaTest::MessageCapture capture;
    const int pageCount = printPages(*doc, o).size();
    QVERIFY2(pageCount >= 3, qPrintable(QStringLiteral("%1 pages").arg(pageCount)));
    const QStringList debug = capture.texts(QtDebugMsg);
    const QString debugText = debug.join(QLatin1Char('\n'));
    QVERIFY2(!debugText.contains(QLatin1String("'%P' found!")), qPrintable(debugText));
    // Shows that debug messages reach the capture at all; without this, the missing message above
    // would prove nothing.
    QVERIFY2(debugText.contains(QLatin1String("Starting new page,")), qPrintable(debugText));

    capture.clear();
    o.footerOn = true;
    // The same options with the footer on: now the total is needed and the message must be there.
    printPages(*doc, o);
    const QString footerDebugText = capture.texts(QtDebugMsg).join(QLatin1Char('\n'));
    QVERIFY2(footerDebugText.contains(QLatin1String("'%P' found!")), qPrintable(footerDebugText));
    // Takes the debug rule back, so that later tests run with the usual amount of output.
    QLoggingCategory::setFilterRules(QString());
}

// The total is counted with the same page breaks as the printing: the
// legend on the first page and the box's margins included.
void PrinterTest::pageTotalWithLegendAndBox()
{
    // Three lengths, 100, 107 and 114 rows, so that the last page is filled to a different height
    // each time. A count that differs from the printing by a few rows may give the right total for
    // one length and not for another.
    for (int rowsPerPageEdge = 0; rowsPerPageEdge < 3; ++rowsPerPageEdge) {
        ZazodDocument *sized = documentWith(numberedText(100 + 7 * rowsPerPageEdge),
                                            QStringLiteral("sized%1.txt").arg(rowsPerPageEdge));
        Options o;
        o.legend = true;
        o.box = true;
        o.boxMargin = 20;
        o.header = QStringList{"", "", ""};
        o.footer = QStringList{"", "", "total %P"};
        const QStringList pages = printPages(*sized, o);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages)
            QCOMPARE(nonEmptyLines(page).last(), QStringLiteral("total %1").arg(pages.size()));
    }
}

void PrinterTest::tags()
{
    ZazodDocument *doc = documentWith(QStringLiteral("x\n"), QStringLiteral("tagged.txt"));
    Options o;
    o.header = QStringList{"%u", "", "%f"};
    // A doubled percent sign and an unknown tag are both printed as they stand; there is no
    // escaping to resolve.
    o.footer = QStringList{"%U", "", "100%% %q"};
    const QStringList pages = printPages(*doc, o);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = nonEmptyLines(pages.at(0));
    QVERIFY2(lines.first().startsWith(VUser(VUser::UseRealUserID).loginName()), qPrintable(lines.first()));
    QVERIFY2(lines.first().endsWith(QLatin1String("tagged.txt")), qPrintable(lines.first()));
    // %U gives the whole path of the file, where %f gives the bare name.
    QVERIFY2(lines.last().startsWith(m_dir.filePath(QStringLiteral("tagged.txt"))), qPrintable(lines.last()));
    QVERIFY2(lines.last().endsWith(QLatin1String("100%% %q")), qPrintable(lines.last()));
}

void PrinterTest::fileNameIsLiteral()
{
    // The name itself contains the tag %p. If the name were put in before the page number was
    // replaced, the header would read "a1b" instead of "a%pb".
    ZazodDocument *doc = documentWith(QStringLiteral("x\n"), QStringLiteral("a%pb%d.txt"));
    Options o;
    o.header = QStringList{"", "%f", ""};
    o.footer = QStringList{"", "", ""};
    const QStringList pages = printPages(*doc, o);
    QCOMPARE(nonEmptyLines(pages.at(0)).first(), QStringLiteral("a%pb%d.txt"));
}

void PrinterTest::selection()
{
    ZazodDocument *doc = documentWith(numberedText(10), QStringLiteral("sel.txt"));
    ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
    // print() gets the document and no view, so the selection is taken from the document's active
    // view.
    doc->setActiveView(view);
    view->setSelection(Penna::Range(2, 0, 4, 7));
    Options o;
    o.lineNumbers = true;
    o.header = QStringList{"", "%f", ""};
    o.footer = QStringList{"", "", ""};
    const QStringList pages = printPages(*doc, o, [](QPrintDialog *dialog) {
        // With a selection in the active view the dialog must open with that choice offered and
        // already made; the test does not set it.
        QCOMPARE(dialog->printRange(), QAbstractPrintDialog::Selection);
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintSelection));
    });
    QCOMPARE(pages.size(), 1);
    const QStringList lines = nonEmptyLines(pages.at(0));
    QCOMPARE(lines, (QStringList{"(Selection of) sel.txt", "3 row0002", "4 row0003", "5 row0004"}));
}

void PrinterTest::selectionEndingAtColumnZero()
{
    ZazodDocument *doc = documentWith(numberedText(10), QStringLiteral("sel0.txt"));
    ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
    doc->setActiveView(view);
    view->setSelection(Penna::Range(1, 3, 3, 0));
    Options o;
    o.lineNumbers = true;
    o.headerOn = false;
    o.footerOn = false;
    // The last line's row is there with its number and no text.
    const QStringList lines = nonEmptyLines(printPages(*doc, o).value(0));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), QStringLiteral("3 row0002"));
    QCOMPARE(lines.at(2), QStringLiteral("4"));

    // Without numbers: two rows of ink, the first starting at its column 3.
    o.lineNumbers = false;
    printPages(*doc, o);
    // Measured at once, because the next run writes to the same file.
    const QRect clipped = inkBounds(lastPdf());
    view->setSelection(Penna::Range(1, 0, 3, 7));
    printPages(*doc, o);
    const QRect whole = inkBounds(lastPdf());
    QVERIFY2(clipped.isValid() && whole.isValid(), "no ink");
    // Two rows of ink against three is about two thirds of the height, so three quarters separates
    // the cases without depending on exact font sizes.
    QVERIFY2(clipped.height() < whole.height() * 3 / 4,
             qPrintable(QStringLiteral("%1 %2").arg(clipped.height()).arg(whole.height())));
    // Both runs contain a row in full length, and the shortened first row must not reach beyond
    // it, so the right edges agree.
    QCOMPARE(clipped.right(), whole.right());
}

void PrinterTest::blockSelection()
{
    ZazodDocument *doc = documentWith(QStringLiteral("abcdefgh\nijklmnop\nqrstuvwx\n"), QStringLiteral("block.txt"));
    Options o;
    o.headerOn = false;
    o.footerOn = false;
    // A run without a selection comes first, as the measure for the full text of eight columns and
    // three rows.
    printPages(*doc, o);
    const QRect all = inkBounds(lastPdf());

    ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
    doc->setActiveView(view);
    view->setBlockSelection(true);
    // In block mode this range means columns 2 to 4 of all three lines, "cde", "klm" and "stu".
    // Without the mode set above it would run from the c through the whole second line.
    view->setSelection(Penna::Range(0, 2, 2, 5));
    printPages(*doc, o);
    const QRect block = inkBounds(lastPdf());
    // Three of eight columns, moved to the text's left edge.
    QVERIFY2(all.isValid() && block.isValid(), "no ink");
    QVERIFY2(block.width() < all.width() / 2, qPrintable(QStringLiteral("%1 %2").arg(block.width()).arg(all.width())));
    // Two pixels of play, because different letters stand at the left edge in the two runs and
    // each leaves its own gap there.
    QVERIFY2(qAbs(block.left() - all.left()) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(block.left()).arg(all.left())));
    // All three rows must still be there; a single row would be well below half the height.
    QCOMPARE(block.height() > all.height() / 2, true);
}

void PrinterTest::longLineAcrossPages()
{
    QString word;
    for (int i = 0; i < 4000; ++i)
        word += QStringLiteral("w%1 ").arg(i, 4, 10, QLatin1Char('0'));
    // Set as text: loading a file cuts lines this long.
    ZazodDocument *doc = documentWith(QString());
    doc->setText(QStringLiteral("short\n") + word + QStringLiteral("\nend"));
    // Makes sure the long line was kept whole, as the line numbers checked below depend on it.
    QCOMPARE(doc->lines(), 3);
    Options o;
    o.lineNumbers = true;
    o.headerOn = false;
    o.footerOn = false;
    const QStringList pages = printPages(*doc, o);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // The long line is numbered on each page it covers.
    for (int i = 1; i < pages.size() - 1; ++i) {
        const QStringList lines = nonEmptyLines(pages.at(i));
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [](const QString &line) { return line.startsWith(QLatin1String("2 w")); }),
                 qPrintable(nonEmptyLines(pages.at(i)).mid(0, 6).join(QLatin1String(" / \n"))));
    }
    const QString all = pages.join(QString());
    int from = 0;
    // Looks for every 97th word in order. Text lost at a page break would leave a gap here,
    // without searching for all 4000 words.
    for (int i = 0; i < 4000; i += 97) {
        const int at = all.indexOf(QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')), from);
        QVERIFY2(at >= 0, qPrintable(QString::number(i)));
        from = at;
    }
    QVERIFY2(nonEmptyLines(pages.last()).contains(QStringLiteral("3 end"))
                 || pages.last().contains(QLatin1String("end")),
             qPrintable(pages.last()));
}

void PrinterTest::legend()
{
    ZazodDocument *doc = documentWith(QStringLiteral("x = 1\n"), QStringLiteral("legend.py"));
    QVERIFY(doc->highlight());
    // The highlighting follows from the file name's ending; its name is asked for and not spelled
    // out, because the legend's title contains it.
    const QString name = doc->highlight()->name();
    Options o;
    o.legend = true;
    o.headerOn = false;
    o.footerOn = false;
    const QStringList pages = printPages(*doc, o);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = nonEmptyLines(pages.at(0));
    QCOMPARE(lines.first(), QStringLiteral("Typographical Conventions for %1").arg(name));
    // Tokens drawn one by one may come back from pdftotext without the blanks between them, so
    // both spellings count.
    QVERIFY2(pages.at(0).contains(QLatin1String("x=1")) || pages.at(0).contains(QLatin1String("x = 1")),
             qPrintable(pages.at(0)));
    QVERIFY2(pages.at(0).indexOf(QLatin1String("Normal Text")) < pages.at(0).indexOf(QLatin1String("x")),
             qPrintable(pages.at(0)));
}

void PrinterTest::nothingFitsStillEnds()
{
    ZazodDocument *doc = documentWith(numberedText(5));
    Options o;
    o.box = true;
    // Border, margin and the header font below together take up more than a page, leaving no
    // height for text. The run must still move on line by line and come to an end.
    o.boxWidth = 100;
    o.boxMargin = 100;
    o.legend = true;
    const QStringList pages = [&] {
        writeOptions(o);
        // The header font has no field in Options, so it is stored directly, and the run is
        // written out here instead of going through printPages().
        zazodPrintSettings("HeaderFooter").writeEntry("HeaderFooterFont", QFont(QStringLiteral("Sans"), 400));
        const QString pdf = m_dir.filePath(QStringLiteral("huge.pdf"));
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::PrintDialog, acceptInto(pdf));
        if (!ZazodPrinter::print(doc))
            return QStringList{QStringLiteral("<false>")};
        return pdfPages(pdf);
    }();
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.first() != QLatin1String("<false>"));
    // The exact number depends on the fonts, so this is just a ceiling; a run that made no
    // progress on a page would go far past it or never return.
    QVERIFY2(pages.size() <= 20, qPrintable(QStringLiteral("%1 pages").arg(pages.size())));
}

void PrinterTest::unwritablePrinterFails()
{
    ZazodDocument *doc = documentWith(QStringLiteral("x\n"));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PrintDialog,
                     acceptInto(m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"))));
    // The dialog was accepted here but the file cannot be created, since its folder does not
    // exist. print() has to report that with the same false that it gives for a cancelled dialog.
    QVERIFY(!ZazodPrinter::print(doc));

    responder.expect(VDialogResponder::PrintDialog, QDialog::Rejected);
    QVERIFY(!ZazodPrinter::print(doc));
}

void PrinterTest::viewsUntouched()
{
    ZazodDocument *doc = documentWith(numberedText(20));
    ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
    doc->setActiveView(view);
    // Remembered before printing, to show that the run uses a renderer of its own and does not
    // switch the view's.
    const QString schema = view->renderer()->config()->schema();
    // Options has no field for the scheme and writeOptions() leaves it alone, so the value stored
    // here is still in force when printPages() runs.
    zazodPrintSettings("Layout").writeEntry("ColorScheme", QStringLiteral("Normal"));
    Options o;
    QCOMPARE(printPages(*doc, o).size(), 1);
    QCOMPARE(view->renderer()->config()->schema(), schema);
    // The printer-friendly mode belongs to the print run; on the view's renderer it would change
    // what is drawn on screen.
    QVERIFY(!view->renderer()->isPrinterFriendly());
}

QTEST_MAIN(PrinterTest)
#include "orvikprintertest.moc"
