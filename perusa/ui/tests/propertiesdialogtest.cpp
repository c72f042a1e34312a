/*
 * Checks the font list model on its own, then the properties dialog that shows it: metadata rows,
 * dialog width, reading of fonts and saving a font to disk. Documents are short text bodies opened
 * through FixtureHost, with lines that set pages, metadata and fonts. The font tests switch to the
 * font page with showFonts() and then wait for rows, because reading goes on after that call
 * returns. Menus, file dialogs and message boxes are answered by a scripted responder, whose
 * answers have to be queued before the click that leads to them.
 */
#include "propertiesdialog.h"

#include "document.h"
#include "documentinfo.h"
#include "fixturehost.h"
#include "fontslistmodel.h"
#include "vdialog.h"
#include "vglobalsettings.h"
#include "vfiledialog.h"
#include "vpagewidgetitem.h"
#include "vscripteddialogresponder.h"
#include "vsqueezedtextlabel.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace Perusa;

namespace
{

// The rows of the properties page as "title|value" (the value's full text).
QStringList formRows(PropertiesDialog *dialog)
{
    QStringList rows;
    auto *form = dialog->findChild<QFormLayout *>();
    // Without a form the result is an empty list, so a caller's comparison fails instead of the
    // helper crashing.
    if (!form)
        return rows;
    for (int row = 0; row < form->rowCount(); ++row) {
        auto *title = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget *field = form->itemAt(row, QFormLayout::FieldRole)->widget();
        // The field is usually the squeezed label itself. The mimeType row has a container with an
        // icon and a label, so the label is then looked up inside it. With no label at all,
        // nothing follows the bar.
        auto *value = qobject_cast<VSqueezedTextLabel *>(field);
        if (!value)
            value = field->findChild<VSqueezedTextLabel *>();
        rows << title->text() + QLatin1Char('|') + (value ? value->fullText() : QString());
    }
    return rows;
}

// The user picks "&Extract Font" and then the target in the save dialog.
void expectExtraction(VScriptedDialogResponder &responder, const QString &target)
{
    // The answers are queued in the order the requests come up, the menu first. The entry is given
    // by its full label, ampersand included.
    VDialogResponder::Answer choose;
    choose.value = QStringLiteral("&Extract Font");
    responder.expect(VDialogResponder::PopupMenu, choose);
    VDialogResponder::Answer save;
    save.result = QDialog::Accepted;
    save.value = target;
    responder.expect(VDialogResponder::FileDialog, save, QStringLiteral("getSaveFileName"));
}

// The defaults describe a font with no file path that cannot be extracted, so a test names only
// what matters to it.
FontInfo makeFont(const QString &name, FontInfo::FontType type, FontInfo::EmbedType embed,
                  const QString &file = QString(), bool extractable = false)
{
    FontInfo font;
    font.setName(name);
    font.setType(type);
    font.setEmbedType(embed);
    font.setFile(file);
    font.setCanBeExtracted(extractable);
    return font;
}

}

// The model tests need no document, yet init() still builds a window and a Document for them, as
// it does for every slot and data row.
class PropertiesDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void modelShape();
    void modelDisplay_data();
    void modelDisplay();
    void modelToolTip_data();
    void modelToolTip();
    void modelRoles();

    void noDocument();
    void captionAndRowOrder();
    void skipsDuplicateAndEmptyElements();
    void widthStaysOnTheDesktop();
    void noFontsPageWithoutFontInformation();
    void readsFontsOnceSorted();
    void progress();
    void closingStopsReading();
    void extractFont();
    void extractFontMenuOnlyWhenExtractable();
    void extractFontFailure();

private:
    PropertiesDialog *openDialog(const QByteArray &body);
    QTreeView *showFonts(PropertiesDialog *dialog);
    void rightClickRow(QTreeView *view, const QString &name);

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

void PropertiesDialogTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
}

void PropertiesDialogTest::cleanup()
{
    // The document is deleted before the window it was constructed with, and the directory that
    // holds the opened fixture goes last.
    delete m_document;
    delete m_window;
    delete m_dir;
}

// The caller owns the returned dialog and has to destroy it before cleanup() deletes the document
// and the parent window. Callers keep it in a QScopedPointer and check it, since a fixture that
// fails to open gives null.
PropertiesDialog *PropertiesDialogTest::openDialog(const QByteArray &body)
{
    if (!FixtureHost::openDocument(m_document, m_dir->path(), body))
        return nullptr;
    return new PropertiesDialog(m_window, m_document);
}

QTreeView *PropertiesDialogTest::showFonts(PropertiesDialog *dialog)
{
    dialog->show();
    dialog->setCurrentPage(dialog->fontPage());
    // Returns the first tree view found below the dialog, which is still owned by the dialog.
    return dialog->findChild<QTreeView *>();
}

void PropertiesDialogTest::rightClickRow(QTreeView *view, const QString &name)
{
    // The search goes through the view's own model, the sorted one, because visualRect() only
    // understands indexes of that model. An index from fontModel() would not do.
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The signal is emitted directly instead of sending a mouse event. Slots connected directly
    // have run by the time this returns, including any menu or dialog they opened.
    emit view->customContextMenuRequested(view->visualRect(found.first()).center());
}

void PropertiesDialogTest::modelShape()
{
    FontsListModel model;
    // The spy has to exist before the first font is added, or that insertion would go uncounted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addFont(makeFont(QStringLiteral("A"), FontInfo::Type1, FontInfo::FullyEmbedded));
    model.addFont(makeFont(QStringLiteral("B"), FontInfo::Type1, FontInfo::FullyEmbedded));
    QCOMPARE(inserted.count(), 2);
    // The arguments of rowsInserted are parent, first row and last row. The second font must be
    // announced as row 1 to 1 under the root.
    QCOMPARE(inserted.at(1).at(0).toModelIndex(), QModelIndex());
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    // Fonts form a flat list, so a font row reports neither child rows nor columns.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    // Row 5 does not exist, so index() gives an invalid index and data() has to answer it with an
    // empty variant.
    QCOMPARE(model.data(model.index(5, 0)), QVariant());

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("File"));
    // Section 3 is one past the last column. It, the vertical header and roles without an answer
    // all give an empty variant.
    QCOMPARE(model.headerData(3, Qt::Horizontal), QVariant());
    QCOMPARE(model.headerData(0, Qt::Vertical), QVariant());
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
}

void PropertiesDialogTest::modelDisplay_data()
{
    QTest::addColumn<FontInfo>("font");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    // The File column depends on the embedding: a font that is not embedded shows its path, the
    // others show how they are embedded.
    QTest::newRow("not embedded") << makeFont(QStringLiteral("Sans"), FontInfo::TrueType, FontInfo::NotEmbedded,
                                              QStringLiteral("/usr/share/fonts/sans.ttf"))
                                  << "Sans" << "TrueType" << "/usr/share/fonts/sans.ttf";
    QTest::newRow("subset") << makeFont(QStringLiteral("Serif"), FontInfo::Type1COT, FontInfo::EmbeddedSubset)
                            << "Serif" << "Type 1C (OT)" << "Embedded (subset)";
    QTest::newRow("fully") << makeFont(QString(), FontInfo::CIDTrueTypeOT, FontInfo::FullyEmbedded) << "[n/a]"
                           << "CID TrueType (OT)" << "Fully embedded";
    QTest::newRow("first type") << makeFont(QStringLiteral("U"), FontInfo::Unknown, FontInfo::FullyEmbedded) << "U"
                                << "Unknown" << "Fully embedded";
    QTest::newRow("last type") << makeFont(QStringLiteral("T"), FontInfo::TeXFreeTypeHandled, FontInfo::FullyEmbedded)
                               << "T" << "TeX FreeType-handled" << "Fully embedded";
    // The casts produce values outside the known types and embeddings. Both texts must come out
    // empty, and the path stays hidden because the font does not count as not embedded.
    QTest::newRow("out of range") << makeFont(QStringLiteral("X"), FontInfo::FontType(16), FontInfo::EmbedType(3),
                                              QStringLiteral("/x"))
                                  << "X" << "" << "";
}

void PropertiesDialogTest::modelDisplay()
{
    QFETCH(FontInfo, font);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, file);
    FontsListModel model;
    model.addFont(font);
    QCOMPARE(model.data(model.index(0, 0)).toString(), name);
    QCOMPARE(model.data(model.index(0, 1)).toString(), type);
    QCOMPARE(model.data(model.index(0, 2)).toString(), file);
    QCOMPARE(model.data(model.index(0, 2), Qt::DecorationRole), QVariant());
}

// A font that is not embedded gets a sample of its name set in its own family, while the others
// show the name only. Inside that family string two escapings apply, CSS first and HTML second: a
// double quote becomes \" and then \&quot;. The visible text gets the HTML escaping alone, so its
// apostrophes and backslashes stay as they are.
void PropertiesDialogTest::modelToolTip_data()
{
    QTest::addColumn<FontInfo>("font");
    QTest::addColumn<QString>("tip");
    QTest::newRow("not embedded")
        << makeFont(QStringLiteral("Sans"), FontInfo::TrueType, FontInfo::NotEmbedded)
        << "<html><b>Sans</b> (<span style=\"font-family: 'Sans'\">Sans</span>)<br />Embedded: No</html>";
    QTest::newRow("subset") << makeFont(QStringLiteral("Serif"), FontInfo::Type1, FontInfo::EmbeddedSubset)
                            << "<html><b>Serif</b><br />Embedded: Yes (subset)</html>";
    // An empty name reads "Unknown font" here, whereas the Name column shows "[n/a]" for it.
    QTest::newRow("fully, no name") << makeFont(QString(), FontInfo::Type1, FontInfo::FullyEmbedded)
                                    << "<html><b>Unknown font</b><br />Embedded: Yes</html>";
    QTest::newRow("unknown embedding") << makeFont(QStringLiteral("Q"), FontInfo::Type1, FontInfo::EmbedType(7))
                                       << "<html><b>Q</b><br />Embedded: </html>";
    // The document's name never becomes markup, nor leaves the CSS string.
    QTest::newRow("markup in the name")
        << makeFont(QStringLiteral("<i>A&B</i> 'x' \"y\" \\"), FontInfo::TrueType, FontInfo::NotEmbedded)
        << "<html><b>&lt;i&gt;A&amp;B&lt;/i&gt; 'x' &quot;y&quot; \\</b> (<span style=\"font-family: "
           "'&lt;i&gt;A&amp;B&lt;/i&gt; \\'x\\' \\&quot;y\\&quot; \\\\'\">&lt;i&gt;A&amp;B&lt;/i&gt; 'x' "
           "&quot;y&quot; \\</span>)<br />Embedded: No</html>";
}

void PropertiesDialogTest::modelToolTip()
{
    QFETCH(FontInfo, font);
    QFETCH(QString, tip);
    FontsListModel model;
    model.addFont(font);
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), tip);
    // The tip belongs to the whole row, so the last column must give the same text as the first.
    QCOMPARE(model.data(model.index(0, 2), Qt::ToolTipRole).toString(), tip);
}

void PropertiesDialogTest::modelRoles()
{
    FontsListModel model;
    const FontInfo font = makeFont(QStringLiteral("Mono"), FontInfo::Type3, FontInfo::FullyEmbedded, QString(), true);
    model.addFont(font);
    model.addFont(makeFont(QStringLiteral("Other"), FontInfo::Type3, FontInfo::FullyEmbedded));
    // The role numbers are pinned as plain integers, and the reads below use the numbers too.
    // Reordering the enum would therefore fail here.
    QCOMPARE(int(FontsListModel::CanBeExtractedRole), 32);
    QCOMPARE(int(FontsListModel::FontInfoRole), 33);
    // Column 1 is asked on purpose: the role describes the font, whichever column the index points
    // to.
    QCOMPARE(model.data(model.index(0, 1), 32).toBool(), true);
    QCOMPARE(model.data(model.index(1, 1), 32).toBool(), false);
    QCOMPARE(model.data(model.index(0, 0), 33).value<FontInfo>(), font);
    // Queued connections look up argument types by name, so the type has to be registered under
    // its qualified name as well.
    QCOMPARE(QMetaType::type("Perusa::FontInfo"), qMetaTypeId<FontInfo>());
    QCOMPARE(model.data(model.index(0, 0), 34), QVariant());
}

void PropertiesDialogTest::noDocument()
{
    // No fixture has been opened on this document, so the dialog must build itself without any
    // document information.
    PropertiesDialog dialog(m_window, m_document);
    QCOMPARE(dialog.caption(), QStringLiteral("Unknown File"));
    QCOMPARE(dialog.faceType(), VPageDialog::Tabbed);
    QCOMPARE(dialog.pages().size(), 1);
    QCOMPARE(dialog.pages().first()->name(), QStringLiteral("&Properties"));
    QVERIFY(!dialog.fontPage());
    const QList<QLabel *> labels = dialog.pages().first()->widget()->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("No document opened."));
    // The dialog only displays information, so there is an Ok button and nothing to cancel.
    QVERIFY(dialog.button(VDialog::Ok));
    QVERIFY(!dialog.button(VDialog::Cancel));
}

void PropertiesDialogTest::captionAndRowOrder()
{
    // The metadata lines are deliberately out of order. The known keys must come out in a fixed
    // order, title first, and the unknown key "colour" must come last. The caption's "PDF" follows
    // from the mimeType line.
    QScopedPointer<PropertiesDialog> dialog(
        openDialog("pages 2 100 200\nsizeunit 1\ninfo keywords k1 k2\ninfo colour deep blue\ninfo title A report\n"
                   "info mimeType application/pdf\ninfo author Ann\n"));
    QVERIFY(dialog);
    QCOMPARE(dialog->caption(), QStringLiteral("PDF Properties"));
    const QString path = m_dir->filePath(QStringLiteral("doc.pfixture"));
    const QStringList rows = formRows(dialog.data());
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows.at(0), QStringLiteral("File Path:|") + path);
    // For the two size rows only the title is compared. The whole row is passed along as the
    // message if the check fails.
    QVERIFY2(rows.at(1).startsWith(QStringLiteral("Page Size:|")), qPrintable(rows.at(1)));
    QVERIFY2(rows.at(2).startsWith(QStringLiteral("File Size:|")), qPrintable(rows.at(2)));
    QCOMPARE(rows.mid(3, 3), QStringList({"title:|A report", "author:|Ann", "Pages:|2"}));
    // The mimeType row names the type the platform knows, after its icon.
    QVERIFY2(rows.at(6).startsWith(QStringLiteral("mimeType:|")), qPrintable(rows.at(6)));
    QVERIFY2(rows.at(6).endsWith(QStringLiteral(" (application/pdf)")), qPrintable(rows.at(6)));
    QCOMPARE(rows.mid(7), QStringList({"keywords:|k1 k2", "colour:|deep blue"}));

    auto *form = dialog->findChild<QFormLayout *>();
    QWidget *mimeRow = form->itemAt(6, QFormLayout::FieldRole)->widget();
    const QList<QLabel *> parts = mimeRow->findChildren<QLabel *>();
    QCOMPARE(parts.size(), 2);
    // The icon label may have no pixmap, as an icon theme need not provide one. If there is a
    // pixmap, it may be at most 16 pixels wide.
    QVERIFY(!parts.at(0)->pixmap() || parts.at(0)->pixmap()->width() <= 16);
    auto *valueLabel = form->itemAt(0, QFormLayout::FieldRole)->widget();
    QVERIFY(qobject_cast<QLabel *>(valueLabel)->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(parts.at(1)->textInteractionFlags() & Qt::TextSelectableByMouse);
}

void PropertiesDialogTest::skipsDuplicateAndEmptyElements()
{
    QVERIFY(FixtureHost::openDocument(
        m_document, m_dir->path(), "pages 1 100 200\ninfo title <b>Once</b>\ninfo subject Twice\ninfo creator Me\n"));
    // The document's cached information is the dialog's source; the test
    // adds what no back-end of the fixture would write.
    auto *info = const_cast<DocumentInfo *>(m_document->documentInfo());
    // All edits to the tree have to be made before the dialog is constructed below, because the
    // rows are read without showing it first.
    QDomElement root = info->documentElement();
    QDomElement nested = info->createElement(QStringLiteral("group"));
    QDomElement again = info->createElement(QStringLiteral("subject"));
    again.setAttribute(QStringLiteral("title"), QStringLiteral("subject"));
    again.setAttribute(QStringLiteral("value"), QStringLiteral("second"));
    // The second "subject" sits one level down inside a group. It still counts as a duplicate, and
    // the check below expects neither of the two to get a row.
    nested.appendChild(again);
    root.appendChild(nested);
    // An element whose title is empty must be skipped, just like "extra" below, which has no title
    // attribute at all.
    root.firstChildElement(QStringLiteral("creator")).setAttribute(QStringLiteral("title"), QString());
    QDomElement untitled = info->createElement(QStringLiteral("extra"));
    untitled.setAttribute(QStringLiteral("value"), QStringLiteral("v"));
    root.appendChild(untitled);
    QDomElement large = info->createElement(QStringLiteral("large"));
    large.setAttribute(QStringLiteral("title"), QStringLiteral("Large"));
    // A value of 1048576 characters shows that a huge entry is kept in full yet does not stretch
    // the dialog.
    large.setAttribute(QStringLiteral("value"), QString(1 << 20, QLatin1Char('w')));
    root.appendChild(large);

    PropertiesDialog dialog(m_window, m_document);
    const QStringList rows = formRows(&dialog);
    QVERIFY(rows.contains(QStringLiteral("title:|<b>Once</b>")));
    for (const QString &row : rows) {
        // The untitled element can only be recognised by its value, hence the test for a row
        // ending in "|v". The large value ends in "w" and does not match.
        QVERIFY2(!row.startsWith(QStringLiteral("subject")) && !row.startsWith(QStringLiteral("creator"))
                     && !row.endsWith(QStringLiteral("|v")),
                 qPrintable(row));
    }
    // The seven characters of "Large:|" plus 1048576 make 1048583, so the full text has not been
    // cut.
    QCOMPARE(rows.last().size(), QStringLiteral("Large:|").size() + (1 << 20));
    // Markup in the metadata stays text.
    for (QLabel *label : dialog.pages().first()->widget()->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // The long value is squeezed; the dialog keeps to two thirds of the desktop.
    const int desktopWidth = VGlobalSettings::desktopGeometry(&dialog).width();
    QVERIFY2(dialog.width() <= desktopWidth * 2 / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(dialog.width()).arg(desktopWidth)));
}

void PropertiesDialogTest::widthStaysOnTheDesktop()
{
    QScopedPointer<PropertiesDialog> dialog(openDialog("pages 1 100 200\ninfo title T\n"));
    QVERIFY(dialog);
    auto *form = dialog->findChild<QFormLayout *>();
    // The list starts with 100, which is thus the least width allowed for the values even if every
    // text is shorter.
    QList<int> widths{100};
    for (int row = 0; row < form->rowCount(); ++row) {
        // This cast holds only while each field is the squeezed label itself. A mimeType row, as
        // in captionAndRowOrder(), would put a container here.
        const QString text = static_cast<VSqueezedTextLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget())
                                 ->fullText();
        widths << dialog->fontMetrics().horizontalAdvance(text);
    }
    // This repeats the dialog's own width sum: the form's minimum, the widest value, two margins,
    // one spacing and 30 more. A change to the dialog's layout constants has to be made here as
    // well.
    const int wanted = form->minimumSize().width() + *std::max_element(widths.begin(), widths.end())
                       + 2 * VDialog::marginHint() + VDialog::spacingHint() + 30;
    // The sum applies only up to two thirds of the desktop. On a desktop 1200 pixels wide, a sum
    // of 900 would be cut to 800.
    QCOMPARE(dialog->width(), qMin(wanted, VGlobalSettings::desktopGeometry(dialog.data()).width() * 2 / 3));
}

void PropertiesDialogTest::noFontsPageWithoutFontInformation()
{
    // The fixture lists a font but lacks the "feature fonts" line, so the dialog must not offer a
    // font page.
    QScopedPointer<PropertiesDialog> dialog(openDialog("pages 1 100 200\nfont 0 Sans\n"));
    QVERIFY(dialog);
    QCOMPARE(dialog->pages().size(), 1);
    QVERIFY(!dialog->fontPage());
}

void PropertiesDialogTest::readsFontsOnceSorted()
{
    // The fonts are listed in neither sorted order nor on a single page, so the order checked
    // below can come only from sorting.
    QScopedPointer<PropertiesDialog> dialog(
        openDialog("pages 2 100 200\nfeature fonts\nfont 0 zeta\nfont 0 Beta\nfont 1 alpha\n"));
    QVERIFY(dialog);
    QVERIFY(dialog->fontPage());
    QCOMPARE(dialog->fontPage()->name(), QStringLiteral("&Fonts"));
    QCOMPARE(dialog->pages().size(), 2);
    Generator *generator = FixtureHost::generator(m_document);
    auto *label = dialog->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively);
    Q_UNUSED(label);
    QProgressBar *bar = dialog->findChild<QProgressBar *>();
    QVERIFY(bar->isHidden());

    QTreeView *view = showFonts(dialog.data());
    QVERIFY(view);
    QVERIFY(!view->rootIsDecorated());
    QVERIFY(view->alternatingRowColors());
    // Rows arrive while the event loop runs. The QTRY macros keep it running until the condition
    // holds or the time is up, where a plain comparison could come too early.
    QTRY_COMPARE(dialog->fontModel()->rowCount(), 3);
    QTRY_VERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 100);
    QAbstractItemModel *shown = view->model();
    // Sorting ignores case: compared by character code, "Beta" would come before "alpha".
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("alpha"));
    QCOMPARE(shown->index(1, 0).data().toString(), QStringLiteral("Beta"));
    QCOMPARE(shown->index(2, 0).data().toString(), QStringLiteral("zeta"));

    // Back and forth between the pages reads nothing more.
    dialog->setCurrentPage(dialog->pages().first());
    dialog->setCurrentPage(dialog->fontPage());
    // Gives a second reading, if one had been triggered, the chance to start before the counts are
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(dialog->fontModel()->rowCount(), 3);
    // A reading begins with page 0, so a single "fonts 0" event means a single reading.
    QCOMPARE(FixtureHost::events(generator).filter(QRegularExpression(QStringLiteral("^fonts 0$"))).size(), 1);
}

void PropertiesDialogTest::progress()
{
    QScopedPointer<PropertiesDialog> dialog(openDialog("pages 4 100 200\nfeature fonts\n"));
    QVERIFY(dialog);
    QProgressBar *bar = dialog->findChild<QProgressBar *>();
    // Calls the slot by name with a page index, so no real reading is needed. Pages count from
    // zero: after page 0 of 4 the bar stands at 1 * 100 / 4 = 25, after page 3 at 100.
    QVERIFY(QMetaObject::invokeMethod(dialog.data(), "slotFontReadingProgress", Q_ARG(int, 0)));
    QCOMPARE(bar->value(), 25);
    QVERIFY(QMetaObject::invokeMethod(dialog.data(), "slotFontReadingProgress", Q_ARG(int, 3)));
    QCOMPARE(bar->value(), 100);
    // The value follows the reported page alone, so a lower page moves the bar back to 50.
    QVERIFY(QMetaObject::invokeMethod(dialog.data(), "slotFontReadingProgress", Q_ARG(int, 1)));
    QCOMPARE(bar->value(), 50);

    // A report after the document went away (a reload under the dialog)
    // leaves the bar as it was.
    m_document->closeDocument();
    // With 0 pages there is nothing to divide by, so the slot must leave the last value, 50, in
    // place.
    QCOMPARE(m_document->pages(), 0u);
    QVERIFY(QMetaObject::invokeMethod(dialog.data(), "slotFontReadingProgress", Q_ARG(int, 2)));
    QCOMPARE(bar->value(), 50);
}

void PropertiesDialogTest::closingStopsReading()
{
    // The "slowfonts" line stretches the reading over time, so that the dialog can be destroyed
    // while pages are still outstanding.
    QScopedPointer<PropertiesDialog> dialog(
        openDialog("pages 4 100 200\nfeature fonts\nslowfonts 40\nfont 0 A\nfont 1 B\nfont 2 C\nfont 3 D\n"));
    QVERIFY(dialog);
    Generator *generator = FixtureHost::generator(m_document);
    showFonts(dialog.data());
    // Waits until the reading has really begun. Destroying the dialog earlier would not test an
    // interruption.
    QTRY_VERIFY(FixtureHost::events(generator).contains(QStringLiteral("fonts 0")));
    dialog.reset();

    // Had the first reading gone on, the document would still hold it and
    // start no second one.
    QScopedPointer<PropertiesDialog> second(new PropertiesDialog(m_window, m_document));
    showFonts(second.data());
    QTRY_COMPARE(FixtureHost::events(generator).filter(QRegularExpression(QStringLiteral("^fonts 0$"))).size(), 2);
    // The second reading must also be complete: all four pages deliver their font to the new
    // dialog.
    QTRY_COMPARE(second->fontModel()->rowCount(), 4);
}

void PropertiesDialogTest::extractFont()
{
    // The first font's name contains a path and a space, and that font can be extracted. The
    // second cannot.
    QScopedPointer<PropertiesDialog> dialog(
        openDialog("pages 1 100 200\nfeature fonts\nfontx 0 5 2 1 - ../evil/Sans Bold\nfontx 0 5 0 0 /f.ttf Plain\n"));
    QVERIFY(dialog);
    QTreeView *view = showFonts(dialog.data());
    QTRY_COMPARE(dialog->fontModel()->rowCount(), 2);
    QCOMPARE(view->model()->index(1, 2).data().toString(), QStringLiteral("/f.ttf"));
    QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("Fully embedded"));

    const QString target = m_dir->filePath(QStringLiteral("extracted.ttf"));
    VScriptedDialogResponder responder;
    // The click below runs the menu and the save dialog before it returns, so both answers have to
    // be waiting by then.
    expectExtraction(responder, target);
    rightClickRow(view, QStringLiteral("../evil/Sans Bold"));
    // Zero pending answers means that the menu and the save dialog were both really requested.
    QCOMPARE(responder.pendingAnswers(), 0);

    const QList<VDialogResponder::Request> requests = responder.requests();
    QCOMPARE(requests.at(0).buttons, QStringList{QStringLiteral("&Extract Font")});
    QCOMPARE(requests.at(1).caption, QStringLiteral("Where do you want to save ../evil/Sans Bold?"));
    // Only the last part of the document's name is suggested.
    QCOMPARE(requests.at(1).initialValue.toString(), QStringLiteral("Sans Bold"));
    QCOMPARE(requests.at(1).options, int(VFileDialog::ConfirmOverwrite));
    QCOMPARE(requests.at(1).parent, dialog.data());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The fixture's font data is "font:" and the full name, so this shows that the chosen font's
    // bytes were written, whatever the file is called.
    QCOMPARE(written.readAll(), QByteArray("font:../evil/Sans Bold"));
}

void PropertiesDialogTest::extractFontMenuOnlyWhenExtractable()
{
    QScopedPointer<PropertiesDialog> dialog(openDialog("pages 1 100 200\nfeature fonts\nfontx 0 5 0 0 /f.ttf Plain\n"));
    QVERIFY(dialog);
    QTreeView *view = showFonts(dialog.data());
    QTRY_COMPARE(dialog->fontModel()->rowCount(), 1);
    // Any request would stop the test.
    VScriptedDialogResponder responder;
    rightClickRow(view, QStringLiteral("Plain"));
    // This point lies near the bottom of the viewport, below the only row, where there is no font
    // to act on.
    emit view->customContextMenuRequested(QPoint(2, view->viewport()->height() - 2));
    QCOMPARE(responder.requests().size(), 0);
}

void PropertiesDialogTest::extractFontFailure()
{
    QScopedPointer<PropertiesDialog> dialog(openDialog("pages 1 100 200\nfeature fonts\nfontx 0 5 2 1 - Sans\n"));
    QVERIFY(dialog);
    QTreeView *view = showFonts(dialog.data());
    QTRY_COMPARE(dialog->fontModel()->rowCount(), 1);
    // The directory "missing" is not created, so the file cannot be opened for writing.
    const QString target = m_dir->filePath(QStringLiteral("missing/Sans.ttf"));
    VScriptedDialogResponder responder;
    expectExtraction(responder, target);
    // The error box comes third, after the menu and the save dialog, which is why its request is
    // read at index 2 below.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    rightClickRow(view, QStringLiteral("Sans"));
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(2).text,
             QStringLiteral("Could not open \"%1\" for writing. File was not saved.").arg(target));
    // A failed save must not leave a file behind.
    QVERIFY(!QFileInfo::exists(target));
}

int main(int argc, char **argv)
{
    // The fixture is set up before the QApplication is constructed. The test object comes after
    // it, since its widgets need a running application.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PropertiesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "propertiesdialogtest.moc"
