/*
 * Checks what a page view does when a rectangle, text or table selection ends, and what its web
 * shortcuts menu offers. The tests call the view's methods directly and read its internal state
 * through d(). init() builds a new window, document and view; a selection test then loads a small
 * page description with open(), sets up a selection and usually passes a hand-made mouse event to
 * the method that ends it. Menus and file dialogs are answered by a scripted responder, so its
 * answers must be queued before the call that opens them. Links and programs go to recording
 * callbacks, which cleanup() takes out again.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "pageviewitem.h"
#include "pageviewmessage.h"
#include "settings.h"
#include "textpage.h"

#include "vfiledialog.h"
#include "vmenu.h"
#include "vrun.h"
#include "vscripteddialogresponder.h"
#include "vtoolinvocation.h"
#include "vurifilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

// Two words on one page, left and right.
const char twoWords[] = "feature text\npage 200 100\n"
                        "text 0 0.1 0.4 0.3 0.6 alpha\ntext 0 0.6 0.4 0.8 0.6 beta\n";

// A two by two table of words on one page.
const char grid[] = "feature text\npage 200 100\n"
                    "text 0 0.1 0.1 0.3 0.2 a\ntext 0 0.6 0.1 0.8 0.2 b\n"
                    "text 0 0.1 0.6 0.3 0.7 c\ntext 0 0.6 0.6 0.8 0.7 d\n";

}

// Also notes the section titles of the menus it answers.
class MenuRecorder : public VScriptedDialogResponder
{
public:
    // Reads the menu before handing the request on, while its actions are certainly still there.
    // The base class still chooses the answer, so scripted answers work as they do without the
    // recorder.
    Answer respond(const Request &request) override
    {
        if (auto *menu = qobject_cast<QMenu *>(request.dialog)) {
            for (QAction *action : menu->actions()) {
                // A section title in a QMenu is a separator that carries text, so a plain dividing
                // line, whose text is empty, is left out.
                if (action->isSeparator() && !action->text().isEmpty())
                    titles << action->text();
            }
        }
        return VScriptedDialogResponder::respond(request);
    }
    // Titles in menu order. They add up over all the menus one recorder answers, so a test that
    // compares the whole list needs a recorder of its own.
    QStringList titles;
};

// Qt Test runs the private slots as tests, apart from initTestCase(), init(), cleanup() and the
// functions ending in _data, which supply rows. init() and cleanup() surround each row, not just
// each function, so no row sees the view or document of another.
class PageViewSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void smallRectangleOnlyClears();
    void rectangleMenu_data();
    void rectangleMenu();
    void rectangleTextCopy();
    void rectangleImageCopy();
    void rectangleImageSave_data();
    void rectangleImageSave();
    void rightReleaseWithoutSelection();
    void textSelectionAcrossPages_data();
    void textSelectionAcrossPages();
    void textSelectionShrinks();
    void textMenu_data();
    void textMenu();
    void guessedDividers();
    void noDividerBetweenFacingPages();
    void dividerClicks_data();
    void dividerClicks();
    void tableCopy();
    void tableCopyEscapes();
    void tableCellsAsThePageGivesThem();
    void webShortcutsMenu_data();
    void webShortcutsMenu();
    void webShortcutQuery_data();
    void webShortcutQuery();
    void configureWebShortcutsReportsFailure();

private:
    // Reads m_view at each call, so it must not be used before init() has made the view.
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    // Needs a document loaded by open(), and a page number counted from 0 and below the page
    // count.
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
    void open(const QByteArray &body);
    // A release of the button at a content point.
    QMouseEvent release(const QPoint &contentPoint, Qt::MouseButton button) const;
    QString messageText() const { return d()->message->message(); }
    int messageDuration() const;
    // Draws a rectangle selection over content pixels.
    void drawRectangle(const QRect &rect);
    void useProviders();

    // These four are made in init() and deleted in cleanup(). The directory receives the images a
    // test saves, besides being handed to the fixture when a document is opened.
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
};

void PageViewSelectionTest::initTestCase()
{
    FixtureHost::setPlentyOfMemory();
}

void PageViewSelectionTest::init()
{
    // Tests change global settings, such as the speech option or the facing view mode. Going back
    // to the defaults first keeps such a change from reaching the next test.
    Settings::self()->setDefaults();
    Settings::setShowScrollBars(false);
    Settings::setShowOSD(true);
    Settings::setZoomMode(PageView::ZoomFixed);
    // The provider list is global as well. Emptying it here is what lets the "no providers" row of
    // webShortcutsMenu() start without any.
    VUriFilter::setPreferredSearchProviders({});
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_window->resize(520, 420);
    m_document = new Document(m_window);
    // The view is built after the settings above, and it becomes an observer of the document
    // before any file is opened, so it hears of the pages when open() loads them.
    m_view = new PageView(m_window, m_document);
    m_view->setGeometry(0, 0, 500, 400);
    m_view->reparseConfig();
    m_document->addObserver(m_view);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void PageViewSelectionTest::cleanup()
{
    // The callbacks the tests install capture local variables by reference. They must go before
    // another test runs, since those variables end with the test function.
    VRun::setOpener(nullptr);
    VToolInvocation::setBrowser(nullptr);
    VToolInvocation::setDetachedStarter(nullptr);
    // The view observes the document, so it goes first. Both were given the window as parent;
    // deleting them by hand before the window takes them off its list of children, so they are not
    // deleted twice.
    delete m_view;
    m_view = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
}

// Loads a page description and brings view and text to a state the tests can use at once: queued
// events are run, the pages are laid out again so that item geometry is current, and the text of
// each page is requested. Tests may then read positions and words without waiting.
void PageViewSelectionTest::open(const QByteArray &body)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    m_view->slotRelayoutPages();
    for (int page = 0; page < int(m_document->pages()); ++page)
        m_document->requestTextPage(page);
}

QMouseEvent PageViewSelectionTest::release(const QPoint &contentPoint, Qt::MouseButton button) const
{
    // Tests think in content coordinates, while a mouse event carries a viewport position. With
    // the content area at (0, 30), content point (25, 40) becomes viewport point (25, 10). The set
    // of held buttons is empty because the released button no longer counts as pressed.
    const QPoint pos = contentPoint - m_view->contentAreaPosition();
    return QMouseEvent(QEvent::MouseButtonRelease, pos, m_view->viewport()->mapToGlobal(pos), button, Qt::NoButton,
                       Qt::NoModifier);
}

int PageViewSelectionTest::messageDuration() const
{
    // The time a message stays up is read from the timer found below the message widget. Without a
    // timer, or with one that is not running, the result is -1, which cannot be mistaken for a
    // real interval.
    auto *timer = d()->message->findChild<QTimer *>();
    return timer && timer->isActive() ? timer->interval() : -1;
}

void PageViewSelectionTest::drawRectangle(const QRect &rect)
{
    // Draws from the top right to the bottom left corner, so the view has to put the corners in
    // order itself. QRect corners are inclusive: for a width of 30 the two x values lie 29 apart,
    // and the tests still expect an image 30 pixels wide.
    m_view->selectionStart(rect.topRight(), Qt::blue);
    m_view->updateSelection(rect.bottomLeft());
}

// Installs one provider of each placeholder kind. webShortcutQuery() shows the difference: \{@}
// encodes the words as a form value, with + for a blank and %2F for a slash, while \{0} encodes
// them as a path, with %20 for a blank and the slash kept.
void PageViewSelectionTest::useProviders()
{
    VUriFilter::SearchProvider duck;
    duck.key = QStringLiteral("dd");
    duck.name = QStringLiteral("Duck");
    duck.query = QStringLiteral("https://duck.example/?q=\\{@}");
    VUriFilter::SearchProvider wiki;
    wiki.key = QStringLiteral("wp");
    wiki.name = QStringLiteral("Wiki");
    wiki.query = QStringLiteral("https://wiki.example/wiki/\\{0}");
    VUriFilter::setPreferredSearchProviders({duck, wiki});
}

void PageViewSelectionTest::smallRectangleOnlyClears()
{
    open(twoWords);
    const QPoint origin = item(0)->croppedGeometry().topLeft() + QPoint(20, 20);
    QAction restore(nullptr);
    QSignalSpy restored(&restore, &QAction::triggered);
    // A right-drag from Browse: the right release ends it.
    drawRectangle(QRect(origin, QSize(8, 8)));
    // Stands in for the mouse mode to go back to. The action is a local variable, so the view must
    // trigger it once and then forget the pointer.
    d()->previousMouseModeAction = &restore;
    VScriptedDialogResponder responder; // any menu would stop the test
    QMouseEvent event = release(origin, Qt::RightButton);
    // An 8 by 8 rectangle is too small to count as a selection. The release has to drop the rubber
    // band and restore the mouse mode without asking anything.
    m_view->rectSelectionEnd(&event);
    QCOMPARE(restored.count(), 1);
    QVERIFY(!d()->previousMouseModeAction);
    QVERIFY(!d()->rubberBandActive);
    QCOMPARE(responder.requests().count(), 0);
}

void PageViewSelectionTest::rectangleMenu_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("speech");
    QTest::addColumn<bool>("textPart");

    // At 9 by 3 pixels the rectangle is large enough for a menu, unlike the 8 by 8 one in
    // smallRectangleOnlyClears(). It touches no word, so just the image part is offered.
    QTest::newRow("9 x 3 over no word") << QByteArray(twoWords) << QSize(9, 3) << false << false;
    QTest::newRow("over a word") << QByteArray(twoWords) << QSize(180, 60) << false << true;
    QTest::newRow("over a word, with speech") << QByteArray(twoWords) << QSize(180, 60) << true << true;
    // The description lacks the "feature text" line. Although the rectangle covers a word and
    // speech is on, neither the text section nor the speech entry may appear.
    QTest::newRow("no text support") << QByteArray("page 200 100\ntext 0 0.1 0.4 0.3 0.6 alpha\n") << QSize(180, 60)
                                     << true << false;
}

void PageViewSelectionTest::rectangleMenu()
{
    QFETCH(QByteArray, body);
    QFETCH(QSize, size);
    QFETCH(bool, speech);
    QFETCH(bool, textPart);
    Settings::setUseVTTSD(speech);
    open(body);
    const QRect rect(item(0)->croppedGeometry().topLeft() + QPoint(5, 20), size);
    drawRectangle(rect);
    MenuRecorder responder;
    // A default answer picks no entry, so the menu is shown and recorded but no action follows.
    responder.expect(VDialogResponder::PopupMenu, VDialogResponder::Answer());
    QMouseEvent event = release(rect.center(), Qt::LeftButton);
    m_view->rectSelectionEnd(&event);
    QCOMPARE(responder.requests().count(), 1);

    QStringList expected;
    QStringList titles;
    if (textPart) {
        const Page *page = m_document->page(0);
        RegularAreaRect area;
        // Repeats the conversion from content pixels to page fractions: subtract the page's
        // corner, then divide by its uncropped size. The uncropped item is used because text
        // positions refer to the whole page. The character count in the title can then be worked
        // out from the page itself and not from the view.
        area.append(NormalizedRect(rect.translated(-item(0)->uncroppedGeometry().topLeft()), item(0)->uncroppedWidth(),
                                   item(0)->uncroppedHeight()));
        const int length = page->text(&area).length();
        // Guards the test itself: if the rectangle missed the words, the title comparison below
        // would say little about the text section.
        QVERIFY2(length > 1, qPrintable(QString::number(length)));
        titles << QStringLiteral("Text (%1 characters)").arg(length);
        expected << QStringLiteral("Copy to Clipboard");
        if (speech)
            expected << QStringLiteral("Speak Text");
    }
    titles << QStringLiteral("Image (%1 by %2 pixels)").arg(size.width()).arg(size.height());
    // With a text part the menu holds "Copy to Clipboard" twice, first for the text and then for
    // the image. The section titles are what tell the two apart.
    expected << QStringLiteral("Copy to Clipboard") << QStringLiteral("Save to File...");
    QCOMPARE(responder.requests().first().buttons, expected);
    QCOMPARE(responder.titles, titles);
    QVERIFY(!d()->rubberBandActive);
}

void PageViewSelectionTest::rectangleTextCopy()
{
    open(twoWords);
    const QRect rect(item(0)->croppedGeometry().topLeft() + QPoint(5, 20), QSize(180, 60));
    drawRectangle(rect);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer copy;
    // This label occurs twice in the menu when words are selected. The checks below rely on the
    // responder taking the text entry, which comes first.
    copy.value = QStringLiteral("Copy to Clipboard");
    responder.expect(VDialogResponder::PopupMenu, copy);
    QMouseEvent event = release(rect.center(), Qt::LeftButton);
    m_view->rectSelectionEnd(&event);
    QClipboard *clipboard = QApplication::clipboard();
    const QString copied = clipboard->text();
    QVERIFY2(copied.contains(QLatin1String("alpha")), qPrintable(copied));
    QVERIFY2(copied.contains(QLatin1String("beta")), qPrintable(copied));
    // Platforms without a separate selection clipboard skip this comparison. Where there is one,
    // both clipboards must hold the same text.
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), clipboard->text());
}

void PageViewSelectionTest::rectangleImageCopy()
{
    open("page 200 100 #ff0000\n");
    // The comma expression asks for the visible pixmaps again at each poll and then tests for one
    // of the exact item size. The outer parentheses keep the macro from reading the comma as an
    // argument separator. Waiting matters because the copied pixels are compared with the page
    // colour below.
    QTRY_VERIFY_WITH_TIMEOUT(
        (m_view->slotRequestVisiblePixmaps(),
         m_document->page(0)->hasPixmap(m_view, item(0)->uncroppedWidth(), item(0)->uncroppedHeight())),
        30000);
    const QRect rect(item(0)->croppedGeometry().topLeft() + QPoint(10, 10), QSize(30, 20));
    drawRectangle(rect);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer copy;
    // This page has no text, so the menu has a single entry of this name, the one for the image.
    copy.value = QStringLiteral("Copy to Clipboard");
    responder.expect(VDialogResponder::PopupMenu, copy);
    QMouseEvent event = release(rect.center(), Qt::LeftButton);
    m_view->rectSelectionEnd(&event);
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.size(), QSize(30, 20));
    // Looks at the middle of the 30 by 20 image, away from its edges, where a border or a blended
    // pixel could change the colour.
    QCOMPARE(QColor(image.pixel(15, 10)), QColor(Qt::red));
    QCOMPARE(messageText(), QStringLiteral("Image [30x20] copied to clipboard."));
    QCOMPARE(messageDuration(), 4000);
}

void PageViewSelectionTest::rectangleImageSave_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("writtenFormat");

    QTest::newRow("png") << "shot.png" << "Image [30x20] saved to PNG file." << QByteArray("png");
    QTest::newRow("jpeg") << "shot.jpg" << "Image [30x20] saved to JPEG file." << QByteArray("jpeg");
    // An extension that names no known format falls back to PNG, and the file keeps the name the
    // user gave. A known format that cannot be written, as in the next two rows, is refused
    // instead.
    QTest::newRow("unknown extension writes PNG")
        << "shot.zzqq" << "Image [30x20] saved to PNG file." << QByteArray("png");
    QTest::newRow("gif cannot be written") << "shot.gif" << "File not saved." << QByteArray();
    QTest::newRow("svg cannot be written") << "shot.svg" << "File not saved." << QByteArray();
    // The folders do not exist inside the temporary directory and the test does not create them,
    // so the write itself fails after the name has been accepted.
    QTest::newRow("unwritable folder") << "missing/folder/shot.png" << "File not saved." << QByteArray();
    QTest::newRow("no name") << "" << "File not saved." << QByteArray();
}

void PageViewSelectionTest::rectangleImageSave()
{
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    QFETCH(QByteArray, writtenFormat);
    open("page 200 100 #00ff00\n");
    const QRect rect(item(0)->croppedGeometry().topLeft() + QPoint(10, 10), QSize(30, 20));
    drawRectangle(rect);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer save;
    save.value = QStringLiteral("Save to File...");
    responder.expect(VDialogResponder::PopupMenu, save);
    const QString path = fileName.isEmpty() ? QString() : m_dir->filePath(fileName);
    VDialogResponder::Answer file;
    // A row without a file name plays a cancelled dialog. It must end with the same "File not
    // saved." message as a failed write.
    file.result = path.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    file.value = path;
    // Answers are queued in the order the questions come: the menu first, then the file dialog it
    // leads to. This is also why the file dialog is request number 1 below.
    responder.expect(VDialogResponder::FileDialog, file);
    QMouseEvent event = release(rect.center(), Qt::LeftButton);
    m_view->rectSelectionEnd(&event);

    const VDialogResponder::Request asked = responder.requests().at(1);
    QCOMPARE(asked.text, QStringLiteral("image/png image/jpeg"));
    QVERIFY(asked.options & VFileDialog::ConfirmOverwrite);
    QCOMPARE(messageText(), message);
    QCOMPARE(messageDuration(), 4000);
    if (writtenFormat.isEmpty()) {
        // A refused or failed save must not leave an empty or partial file behind.
        QVERIFY(path.isEmpty() || !QFile::exists(path));
    } else {
        // Opening the written file checks its real format. For "shot.zzqq" the extension gives the
        // reader no hint, so the contents have to identify it as PNG.
        QImageReader reader(path);
        QCOMPARE(reader.format(), writtenFormat);
        QCOMPARE(reader.size(), QSize(30, 20));
    }
    QVERIFY(!d()->rubberBandActive);
}

void PageViewSelectionTest::rightReleaseWithoutSelection()
{
    open(twoWords);
    QList<const Page *> pages;
    connect(m_view, &PageView::rightClick, this, [&pages](const Page *page) { pages << page; });
    const QPoint onPage = item(0)->croppedGeometry().center();
    QMouseEvent event = release(onPage, Qt::RightButton);
    // With no rubber band drawn, a right release in either selection mode is an ordinary right
    // click. The same event goes to both methods, so page 0 must be reported twice.
    m_view->rectSelectionEnd(&event);
    m_view->tableSelectionEnd(&event);
    QCOMPARE(pages, (QList<const Page *>{m_document->page(0), m_document->page(0)}));
    // Content point (2, 2) lies in the margin outside the pages. The signal is still sent, with a
    // null page.
    QMouseEvent outside = release(QPoint(2, 2), Qt::RightButton);
    m_view->rectSelectionEnd(&outside);
    QCOMPARE(pages.last(), static_cast<const Page *>(nullptr));
}

void PageViewSelectionTest::textSelectionAcrossPages_data()
{
    QTest::addColumn<bool>("downwards");
    QTest::newRow("dragged down") << true;
    QTest::newRow("dragged up") << false;
}

void PageViewSelectionTest::textSelectionAcrossPages()
{
    QFETCH(bool, downwards);
    // Grey pages: their content, and so the text's page box, fills them.
    QString body = QStringLiteral("page 200 100 #808080\n").repeated(4);
    // QString::arg() replaces each %1 in the string, so one call sets both the page number and the
    // word: page 2 gets p2a and p2b.
    for (int page = 0; page < 4; ++page) {
        // One line through the middle, a word left and right of it.
        body += QStringLiteral("text %1 0.1 0.4 0.3 0.6 p%1a\n").arg(page);
        body += QStringLiteral("text %1 0.6 0.4 0.8 0.6 p%1b\n").arg(page);
    }
    open(body.toUtf8());
    // From the right word of page 1 to the left word of page 3.
    const QRect first = item(1)->uncroppedGeometry();
    const QRect last = item(3)->uncroppedGeometry();
    // 0.7 of the width is the middle of the right word, which spans 0.6 to 0.8; 0.2 is the middle
    // of the left word, from 0.1 to 0.3. Half the height falls inside the line at 0.4 to 0.6.
    const QPoint start = first.topLeft() + QPoint(int(first.width() * 0.7), first.height() / 2);
    const QPoint end = last.topLeft() + QPoint(int(last.width() * 0.2), last.height() / 2);
    // The drag is set up by hand: the anchor is where it began, and updateSelection() gets the
    // other end. Swapping the two gives the upward drag, which must select the same text.
    d()->selectAnchor = downwards ? start : end;
    d()->textDragActive = true;
    m_view->updateSelection(downwards ? end : start);
    // Page 2 lies wholly between the ends, so both its words are selected. Page 1 gives just its
    // right word and page 3 just its left one; page 0 stays out.
    QCOMPARE(d()->pagesWithTextSelection, (QSet<int>{1, 2, 3}));
    QVERIFY(!m_document->page(0)->textSelection());
    const QString text = d()->selectedText();
    for (const char *word : {"p1b", "p2a", "p2b", "p3a"})
        QVERIFY2(text.contains(QLatin1String(word)), qPrintable(text));
    for (const char *word : {"p1a", "p3b", "p0"})
        QVERIFY2(!text.contains(QLatin1String(word)), word);

    // The release puts the text on the selection clipboard.
    QMouseEvent event = release(end, Qt::LeftButton);
    m_view->textSelectionEnd(&event);
    QVERIFY(!d()->textDragActive);
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), text);
}

void PageViewSelectionTest::textSelectionShrinks()
{
    QString body = QStringLiteral("feature text\n") + QStringLiteral("page 200 100\n").repeated(3);
    for (int page = 0; page < 3; ++page)
        body += QStringLiteral("text %1 0.1 0.4 0.9 0.6 w%1\n").arg(page);
    open(body.toUtf8());
    d()->selectAnchor = item(0)->croppedGeometry().topLeft() + QPoint(2, 2);
    d()->textDragActive = true;
    m_view->updateSelection(item(2)->croppedGeometry().bottomRight() - QPoint(2, 2));
    QCOMPARE(d()->pagesWithTextSelection, (QSet<int>{0, 1, 2}));
    // The pointer goes back to the first page while the anchor stays put. Pages 1 and 2 must leave
    // the set and also lose the selection stored in the document, or their old highlight would
    // remain.
    m_view->updateSelection(item(0)->croppedGeometry().bottomRight() - QPoint(2, 2));
    QCOMPARE(d()->pagesWithTextSelection, (QSet<int>{0}));
    QVERIFY(!m_document->page(1)->textSelection());
    QVERIFY(!m_document->page(2)->textSelection());

    m_view->textSelectionClear();
    QVERIFY(d()->pagesWithTextSelection.isEmpty());
    QVERIFY(!m_document->page(0)->textSelection());
    // Over no page at all: nothing.
    int first = 0;
    // The variable starts at 0, a valid page number, so the -1 checked next can only have been set
    // by the call.
    QVERIFY(m_view->textSelections(QPoint(-50, -50), QPoint(-40, -40), first).isEmpty());
    QCOMPARE(first, -1);
}

void PageViewSelectionTest::textMenu_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("goTo");

    QTest::newRow("web address") << "www.example.org" << "Go to 'http://www.example.org'";
    // The label keeps 27 characters of the address and adds three dots, 30 in all. Shortening is
    // for display: the opened address is checked separately.
    QTest::newRow("long address squeezed")
        << "http://www.example.org/a/long/path" << "Go to 'http://www.example.org/a/lo...'";
    // Neither a local file nor a script address may become a "Go to" entry, so these two rows
    // expect the copy and speak entries alone.
    QTest::newRow("local program") << "file:///bin/sh" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
}

void PageViewSelectionTest::textMenu()
{
    QFETCH(QString, word);
    QFETCH(QString, goTo);
    Settings::setUseVTTSD(true);
    open(QStringLiteral("feature text\npage 200 100\ntext 0 0.1 0.4 0.9 0.6 %1\n").arg(word).toUtf8());
    RegularAreaRect *area = new RegularAreaRect;
    area->append(NormalizedRect(0.0, 0.0, 1.0, 1.0));
    m_document->setPageTextSelection(0, area, Qt::blue);
    // The selection was put straight into the document, not dragged, so the view's own set of
    // pages with selected text has to be filled in as well.
    d()->pagesWithTextSelection.insert(0);
    d()->pressPoint = QPoint(1, 1);
    QList<VUrl> opened;
    // Records the address and reports success, so no real program is started by the test.
    VRun::setOpener([&opened](const VUrl &url, const QString &) {
        opened << url;
        return true;
    });

    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = goTo;
    responder.expect(VDialogResponder::PopupMenu, answer);
    QMouseEvent event = release(item(0)->croppedGeometry().center(), Qt::RightButton);
    m_view->textSelectionEnd(&event);
    QCOMPARE(responder.requests().count(), 1);
    QStringList expected{QStringLiteral("Copy Text"), QStringLiteral("Speak Text")};
    if (!goTo.isEmpty())
        expected << goTo;
    QCOMPARE(responder.requests().first().buttons, expected);
    if (!goTo.isEmpty()) {
        QCOMPARE(opened.count(), 1);
        QVERIFY2(opened.first().toString().startsWith(QLatin1String("http://www.example.org")),
                 qPrintable(opened.first().toString()));
    }
    // The selection stays.
    QVERIFY(m_document->page(0)->textSelection());
}

void PageViewSelectionTest::guessedDividers()
{
    open(grid);
    // One part that covers the whole page, so fractions of the table and fractions of the page are
    // the same numbers.
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    m_view->guessTableDividers();
    QCOMPARE(d()->tableColumns.count(), 1);
    QCOMPARE(d()->tableRows.count(), 1);
    // Each divider belongs halfway between the words. The left words end at 0.3 and the right ones
    // start at 0.6, giving 0.45; the upper row ends at 0.2 and the lower starts at 0.6, giving
    // 0.4. The outer edges of the table do not count as dividers, hence one of each for a two by
    // two table.
    QVERIFY2(qAbs(d()->tableColumns.first() - 0.45) < 0.01,
             qPrintable(QString::number(d()->tableColumns.first(), 'g', 17)));
    QVERIFY2(qAbs(d()->tableRows.first() - 0.4) < 0.01, qPrintable(QString::number(d()->tableRows.first(), 'g', 17)));
    QVERIFY(d()->tableDividersGuessed);

    // A page without words: no dividers, no crash.
    open("feature text\npage 200 100\n");
    // The old part was built from the first document's page item, and the old dividers would hide
    // the result, so all three lists are emptied before guessing again.
    d()->tableParts.clear();
    d()->tableColumns.clear();
    d()->tableRows.clear();
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    m_view->guessTableDividers();
    QVERIFY(d()->tableColumns.isEmpty());
    QVERIFY(d()->tableRows.isEmpty());
}

void PageViewSelectionTest::noDividerBetweenFacingPages()
{
    // Must be set before open(), whose relayout places the pages side by side.
    Settings::setViewMode(PageView::Facing);
    open("feature text\npage 200 100\npage 200 100\n"
         "text 0 0.4 0.4 0.6 0.6 left\ntext 1 0.4 0.4 0.6 0.6 right\n");
    const QRect both = item(0)->croppedGeometry() | item(1)->croppedGeometry();
    // Checks the layout the test depends on. QRect::right() is the last pixel inside, so the test
    // asks for at least one free pixel: a right edge of 99 needs a left edge of 101 or more.
    QVERIFY2(item(0)->croppedGeometry().right() < item(1)->croppedGeometry().left() - 1,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(item(0)->croppedGeometry().right())
                            .arg(item(1)->croppedGeometry().left())));
    drawRectangle(both);
    QMouseEvent event = release(both.center(), Qt::LeftButton);
    // The release turns the rectangle into one table part per page it covers and guesses the
    // dividers at once.
    m_view->tableSelectionEnd(&event);
    QCOMPARE(d()->tableParts.count(), 2);
    // In table fractions, the strip between the end of the first part and the start of the second
    // belongs to no page. A divider there would separate nothing the user can see, so both
    // dividers must fall on the pages.
    const double gapStart = d()->tableParts.at(0).partInTable.right;
    const double gapEnd = d()->tableParts.at(1).partInTable.left;
    QVERIFY2(gapStart < gapEnd, qPrintable(QString::number(gapStart, 'g', 17) + QStringLiteral(" against ")
                                           + QString::number(gapEnd, 'g', 17)));
    QCOMPARE(d()->tableColumns.count(), 2);
    for (double column : qAsConst(d()->tableColumns))
        QVERIFY2(column < gapStart || column > gapEnd, qPrintable(QString::number(column)));
    QVERIFY(!d()->rubberBandActive);
}

void PageViewSelectionTest::dividerClicks_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    // The three rows pin the reach of a divider: a press up to 3 pixels away on either side
    // removes it, and one 4 pixels away adds a second.
    QTest::newRow("3 pixels from a column removes it") << 3 << 0 << 0;
    QTest::newRow("-3 pixels from a column removes it") << -3 << 0 << 0;
    QTest::newRow("4 pixels from a column adds one") << 4 << 2 << 0;
}

void PageViewSelectionTest::dividerClicks()
{
    QFETCH(int, dx);
    QFETCH(int, columns);
    QFETCH(int, rows);
    open(grid);
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    d()->tableColumns << 0.5;
    // Set beforehand so the check below can see the press clear it: once the user has edited the
    // dividers they no longer count as guessed.
    d()->tableDividersGuessed = true;
    const QRect R = NormalizedRect(0, 0, 1, 1)
                        .geometry(item(0)->uncroppedWidth(), item(0)->uncroppedHeight())
                        .translated(item(0)->uncroppedGeometry().topLeft());
    // Adding 0.5 before the cut to int rounds to the nearest pixel. With a left edge of 10 and a
    // width of 201, 10 + 100.5 + 0.5 gives 111. An error of one pixel here would blur the line
    // between the 3 and 4 pixel rows.
    const int column = int(R.left() + R.width() * 0.5 + 0.5);
    // Near the top edge: a column divider.
    m_view->tableSelectionPress(QPoint(column + dx, R.top() + 2));
    QCOMPARE(d()->tableColumns.count(), columns);
    QCOMPARE(d()->tableRows.count(), rows);
    QVERIFY(!d()->tableDividersGuessed);
    QVERIFY(std::is_sorted(d()->tableColumns.begin(), d()->tableColumns.end()));
}

void PageViewSelectionTest::tableCopy()
{
    open(grid);
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    m_view->guessTableDividers();
    // A click as near the left edge as the top one toggles a row.
    const QRect R = item(0)->uncroppedGeometry();
    // The first press adds a row divider 5 pixels from the top, beside the guessed one. The
    // second, at the same point, takes it away again, which leaves the guessed two by two table
    // for the copy.
    m_view->tableSelectionPress(R.topLeft() + QPoint(5, 5));
    QCOMPARE(d()->tableRows.count(), 2);
    m_view->tableSelectionPress(R.topLeft() + QPoint(5, 5));
    QCOMPARE(d()->tableRows.count(), 1);

    QMouseEvent event = release(R.center(), Qt::LeftButton);
    // No rubber band is active and a table already exists, so this release copies the table
    // instead of starting a new one.
    m_view->tableSelectionEnd(&event);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // The blanks between the words may fall in either cell.
    QString plain = data->text();
    plain.remove(QLatin1Char(' '));
    // Cells are joined by a tab, and each row ends with a line break, the last one too.
    QCOMPARE(plain, QStringLiteral("a\tb\nc\td\n"));
    QString html = data->html();
    html.replace(QLatin1String("<td> "), QLatin1String("<td>"));
    html.replace(QLatin1String(" </td>"), QLatin1String("</td>"));
    QCOMPARE(html, QStringLiteral("<html><head><meta content=\"text/html; charset=utf-8\" "
                                  "http-equiv=\"Content-Type\"></head><body><table>"
                                  "<tr><td>a</td><td>b</td></tr>\n<tr><td>c</td><td>d</td></tr>\n"
                                  "</table></body></html>\n"));
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection()) {
        // QClipboard takes ownership of the data object it is given, so one object cannot serve
        // both clipboards. The two must be separate objects with equal contents.
        QVERIFY(clipboard->mimeData(QClipboard::Selection) != data);
        QCOMPARE(clipboard->mimeData(QClipboard::Selection)->text(), data->text());
    }
}

void PageViewSelectionTest::tableCopyEscapes()
{
    // One cell with two lines of text holding &, < and >.
    open("feature text\npage 200 100\n"
         "text 0 0.1 0.1 0.3 0.2 x<y\ntext 0 0.1 0.6 0.3 0.7 a&b>c\n");
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    QString plain;
    QString html;
    d()->tableText(&plain, &html);
    // Without dividers the whole page is one cell. The break between its two lines must not reach
    // the plain text, where a line break ends a table row, so just the final one remains.
    QVERIFY2(plain.endsWith(QLatin1Char('\n')) && plain.count(QLatin1Char('\n')) == 1, qPrintable(plain));
    QVERIFY2(plain.contains(QLatin1String("x<y")), qPrintable(plain));
    QVERIFY2(plain.contains(QLatin1String("a&b>c")), qPrintable(plain));
    QVERIFY2(html.contains(QLatin1String("x&lt;y")), qPrintable(html));
    QVERIFY2(html.contains(QLatin1String("a&amp;b&gt;c")), qPrintable(html));
    // One break follows the single table row and one follows the closing html tag. A break kept
    // from inside the cell would make it three.
    QCOMPARE(html.count(QLatin1Char('\n')), 2);
}

void PageViewSelectionTest::tableCellsAsThePageGivesThem()
{
    // Two parts and dividers through words: every cell holds what the
    // page's own text of that cell is.
    open(grid);
    // The parts meet at 0.5, inside the column from 0.45 to 0.7, so the text of that column has to
    // be put together from both. The dividers at 0.2 and 0.7 cut through the middle of words,
    // where it matters which cell a character goes to.
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 0.5, 1), NormalizedRect(0, 0, 0.5, 1))
                    << TableSelectionPart(item(0), NormalizedRect(0.5, 0, 1, 1), NormalizedRect(0.5, 0, 1, 1));
    d()->tableColumns << 0.2 << 0.45 << 0.7;
    d()->tableRows << 0.4;
    QString plain;
    QString html;
    d()->tableText(&plain, &html);

    QString expected;
    // The dividers with the outer edges added: five x values and three y values bound four columns
    // and two rows.
    const QList<double> xs{0.0, 0.2, 0.45, 0.7, 1.0};
    const QList<double> ys{0.0, 0.4, 1.0};
    const Page *page = m_document->page(0);
    for (int i = 0; i + 1 < ys.count(); ++i) {
        for (int j = 0; j + 1 < xs.count(); ++j) {
            const NormalizedRect cell(xs.at(j), ys.at(i), xs.at(j + 1), ys.at(i + 1));
            QString text;
            for (const TableSelectionPart &part : qAsConst(d()->tableParts)) {
                // A cell takes text from just the parts it overlaps. For the column from 0.45 to
                // 0.7 these pieces are 0.45 to 0.5 and 0.5 to 0.7, joined with nothing in between.
                if (!part.partInTable.intersects(cell))
                    continue;
                RegularAreaRect area;
                area.append(part.partInTable & cell);
                // Assigns a character to the cell that holds its centre, so that one cut by a
                // divider is not counted on both sides.
                text += page->text(&area, TextPage::IncludeOnCentre);
            }
            expected += (j > 0 ? QStringLiteral("\t") : QString()) + text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        expected += QLatin1Char('\n');
    }
    QCOMPARE(plain, expected);
}

void PageViewSelectionTest::webShortcutsMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("providers");
    QTest::addColumn<QStringList>("entries");

    const QStringList none;
    QTest::newRow("empty") << "" << true << none;
    // White space alone shrinks to nothing once simplified, so it is treated like an empty
    // selection and adds no menu.
    QTest::newRow("blank") << " \n\r\t " << true << none;
    QTest::newRow("no providers") << "words" << false << none;
    // A line break and a double blank each become one blank. In the expected list, an entry inside
    // the submenu is written as the submenu's title, a slash and its own text.
    QTest::newRow("simplified") << "two\nlines  here" << true
                                << QStringList{"Search for 'two lines here' with",
                                               "Search for 'two lines here' with/Duck",
                                               "Search for 'two lines here' with/Wiki",
                                               "Search for 'two lines here' with/Configure Web Shortcuts..."};
    // "a rather long text" has 18 characters, and the three dots bring the label to the limit of
    // 21.
    QTest::newRow("squeezed to 21") << "a rather long text to search" << true
                                    << QStringList{
                                           "Search for 'a rather long text...' with",
                                           "Search for 'a rather long text...' with/Duck",
                                           "Search for 'a rather long text...' with/Wiki",
                                           "Search for 'a rather long text...' with/Configure Web Shortcuts..."};
}

void PageViewSelectionTest::webShortcutsMenu()
{
    QFETCH(QString, text);
    QFETCH(bool, providers);
    QFETCH(QStringList, entries);
    if (providers)
        useProviders();
    VMenu menu;
    m_view->addWebShortcutsMenu(&menu, text);
    QCOMPARE(VMenu::entryTexts(&menu), entries);
}

void PageViewSelectionTest::webShortcutQuery_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("url");

    // As Python's urllib.parse.quote_plus and quote give them.
    QTest::newRow("form value") << "Duck" << "https://duck.example/?q=a+%26+b+%23c+%25d+%2Be+%C3%A9%2Ff";
    QTest::newRow("path") << "Wiki" << "https://wiki.example/wiki/a%20%26%20b%20%23c%20%25d%20%2Be%20%C3%A9/f";
}

void PageViewSelectionTest::webShortcutQuery()
{
    QFETCH(QString, provider);
    QFETCH(QString, url);
    useProviders();
    QStringList browsed;
    VToolInvocation::setBrowser([&browsed](const QString &address) { browsed << address; });
    VMenu menu;
    // The double blank before #c collapses, so the query has a single + or %20 there. The
    // simplified text has 18 characters, below the limit of 21, which is why the label shows it
    // whole.
    m_view->addWebShortcutsMenu(&menu, QString::fromUtf8("a & b  #c %d +e \xc3\xa9/f"));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Search for 'a & b #c %d +e é/f' with/") + provider;
    responder.expect(VDialogResponder::PopupMenu, answer);
    // Runs the menu so the scripted answer triggers the provider's entry. The callbacks must be in
    // place by now, as the address is passed on from within this call.
    menu.exec(QPoint());
    QCOMPARE(browsed, QStringList{url});
}

void PageViewSelectionTest::configureWebShortcutsReportsFailure()
{
    useProviders();
    QList<QStringList> started;
    VToolInvocation::setDetachedStarter([&started](const QString &program, const QStringList &arguments) {
        started << (QStringList{program} + arguments);
        // Returning false plays a program that could not be started. The view has to tell the user
        // and name the program in its message.
        return false;
    });
    VMenu menu;
    m_view->addWebShortcutsMenu(&menu, QStringLiteral("word"));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Search for 'word' with/Configure Web Shortcuts...");
    responder.expect(VDialogResponder::PopupMenu, answer);
    menu.exec(QPoint());
    // The program name is put in front of its arguments, so one comparison covers both and also
    // shows that a single start was tried.
    QCOMPARE(started, (QList<QStringList>{{"vcmshell4", "ebrowsing"}}));
    QVERIFY2(messageText().contains(QLatin1String("vcmshell4")), qPrintable(messageText()));
}

int main(int argc, char **argv)
{
    // Runs before the QApplication exists, so it cannot use anything that needs one.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Names the settings file before any test runs, since init() already uses Settings::self().
    // The separate name keeps the test's settings apart from those under other names.
    Settings::instance(QStringLiteral("perusapageviewselectiontestrc"));
    PageViewSelectionTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "pageviewselectiontest.moc"
