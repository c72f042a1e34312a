/*
 * Drives page bars that are attached to one controller and checks what they show, which entry they
 * offer and what they emit. A fresh document, controller and bar are made for each test, and the
 * controller is registered as the document's observer. Tests then open a generated fixture body,
 * or hand pages straight to notifySetup(), and compare the widgets of the bar. Those that type or
 * click go through openAndShow() first, because keyboard focus needs an active window. Pages are
 * counted from zero in the document and from one in the bar.
 */
#include "hoverbutton.h"
#include "minibar.h"
#include "minibarlogic.h"
#include "pagelabeledit.h"
#include "pagenumberedit.h"

#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "settings.h"
#include "testicontheme.h"

#include "vacceleratormanager.h"
#include "vcompletion.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Perusa;

namespace
{

// Writes one header line, then a line for each label that is not empty. With 3 pages and the
// labels "", "2", "" the body is "pages 3 100 100" and "label 1 2", the 1 being the page counted
// from zero. The list may be shorter than the page count; the remaining pages then get no label
// line.
QByteArray labelled(int pages, const QStringList &labels)
{
    QByteArray body = "pages " + QByteArray::number(pages) + " 100 100\n";
    for (int n = 0; n < labels.size(); ++n) {
        if (!labels.at(n).isEmpty())
            body += "label " + QByteArray::number(n) + ' ' + labels.at(n).toUtf8() + '\n';
    }
    return body;
}

// Pages made directly, for sizes no fixture document needs to have.
struct PageVector {
    // "%1" in the pattern becomes the page index counted from zero, so "p%1" gives p0, p1 and so
    // on. An empty pattern leaves the labels unset.
    explicit PageVector(int count, const QString &labelPattern = QString())
    {
        for (int n = 0; n < count; ++n) {
            owned.emplace_back(new Page(uint(n), 100, 100, Rotation0));
            if (!labelPattern.isEmpty())
                owned.back()->setLabel(labelPattern.arg(n));
            // The plain pointer stays valid while owned grows, since growing moves the unique_ptrs
            // and not the pages on the heap.
            pages.append(owned.back().get());
        }
    }
    // Deletes the pages, so the struct must live as long as its pointers are in use.
    std::vector<std::unique_ptr<Page>> owned;
    QVector<Page *> pages;
};

// The widgets under the common width rule. The arrow buttons are left out because their size does
// not follow the page count, as widthRule() checks.
QList<QWidget *> middleWidgets(MiniBar *bar)
{
    return {bar->pageNumberEdit(), bar->pageLabelEdit(), bar->pageNumberLabel(), bar->pagesButton()};
}

// Only the vertical angle delta is set; 120 is one notch of a usual wheel. sendEvent() delivers
// before it returns and does not take the event over, so the event can live on the stack and
// callers can compare counts at once.
void sendWheel(QWidget *widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

}

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so no row
// sees the document, page or focus left by another.
class MiniBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newBar();
    void arrowsFollowLayoutDirection();
    void widthRule();
    void entryMode_data();
    void entryMode();
    void emptyDocumentDisablesBars();
    void arrowButtons_data();
    void arrowButtons();
    void barsShareOneController();
    void typedNumber_data();
    void typedNumber();
    void labels();
    void setTextKeepsSelection();
    void clickSelectsAll();
    void keysAndWheel_data();
    void keysAndWheel();
    void buttonsEmit();
    void toolBarIconSize();
    void manyAndLongLabels();

private:
    void openAndShow(const QByteArray &body, int page = 0);
    void focusEntry(QWidget *entry);

    // These five are made in init() and deleted in cleanup(); no pointer carries over to the next
    // test.
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    MiniBarLogic *m_logic = nullptr;
    MiniBar *m_bar = nullptr;
};

void MiniBarTest::initTestCase()
{
    QVERIFY(TestIconTheme::install(QDir::tempPath() + QStringLiteral("/minibartest-icons"),
                                   {QStringLiteral("arrow-left"), QStringLiteral("arrow-right")}, 0));
}

void MiniBarTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
    m_logic = new MiniBarLogic(m_window, m_document);
    m_bar = new MiniBar(nullptr, m_logic);
    // Registers the controller for the document's notifications. Through notifySetup() and
    // notifyCurrentPageChanged() it learns of a new document or page and passes that on to its
    // bars.
    m_document->addObserver(m_logic);
}

void MiniBarTest::cleanup()
{
    // Reverse order of creation: the bar was built on the controller and the controller on the
    // document. The directory goes last, as its destructor removes the files the document was
    // opened from.
    delete m_bar;
    delete m_logic;
    delete m_document;
    delete m_window;
    delete m_dir;
}

// The bar has no parent, so show() makes it a window of its own. A check that fails in this helper
// is recorded but leaves only the helper, not the test that called it.
void MiniBarTest::openAndShow(const QByteArray &body, int page)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    m_document->setViewportPage(page);
    m_bar->show();
    QApplication::setActiveWindow(m_bar);
    // Activation is answered by the window system at a later time. Until it arrives, hasFocus() is
    // false for the widgets of the bar, and focusEntry() would wait in vain.
    QVERIFY(QTest::qWaitForWindowActive(m_bar));
}

void MiniBarTest::focusEntry(QWidget *entry)
{
    // The reason is not a mouse one, which keeps this apart from the click that clickSelectsAll()
    // tests.
    entry->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(entry->hasFocus());
}

void MiniBarTest::newBar()
{
    QCOMPARE(m_bar->objectName(), QStringLiteral("miniBar"));
    QVERIFY(!m_bar->isEnabled());
    // isHidden() and not isVisible(): the bar itself is not shown here, so isVisible() would be
    // false for its children in any case.
    QVERIFY(!m_bar->pageNumberEdit()->isHidden());
    QVERIFY(m_bar->pageLabelEdit()->isHidden());
    // Before the first document the number label stands beside the number entry. entryMode() finds
    // it hidden once a document without labels is open.
    QVERIFY(!m_bar->pageNumberLabel()->isHidden());
    QCOMPARE(m_bar->pageNumberLabel()->alignment(), Qt::AlignCenter);
    QCOMPARE(m_bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(m_bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    QStringList labels;
    for (QLabel *label : m_bar->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY2(labels.contains(QStringLiteral("of")), qPrintable(labels.join(QLatin1Char('|'))));

    // With no document the width is reckoned from the text "0". If that is 8 pixels wide, the
    // limits are 18 and 36.
    const int w = m_bar->fontMetrics().horizontalAdvance(QStringLiteral("0"));
    for (QWidget *widget : middleWidgets(m_bar)) {
        QCOMPARE(widget->minimumWidth(), w + 10);
        QCOMPARE(widget->maximumWidth(), 2 * (w + 10));
    }
    const QList<HoverButton *> buttons = m_bar->findChildren<HoverButton *>();
    // The previous, next and pages buttons.
    QCOMPARE(buttons.size(), 3);
    for (HoverButton *button : buttons) {
        QVERIFY(button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(VAcceleratorManager::hasNoAccel(button));
    }
    QCOMPARE(m_bar->prevButton()->iconSize(), QSize(22, 22));
    QCOMPARE(m_bar->nextButton()->iconSize(), QSize(22, 22));
    QVERIFY(m_bar->pagesButton()->icon().isNull());
    QCOMPARE(m_bar->pageNumberEdit()->alignment(), Qt::AlignCenter);
    // The unfocused look.
    QCOMPARE(m_bar->pageNumberEdit()->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base).darker(102));
}

void MiniBarTest::arrowsFollowLayoutDirection()
{
    QCOMPARE(m_bar->prevButton()->icon().name(), QStringLiteral("arrow-left"));
    QCOMPARE(m_bar->nextButton()->icon().name(), QStringLiteral("arrow-right"));

    QWidget rtlParent;
    // Set before the bar is made, so that the bar already has the direction from its parent while
    // it is constructed.
    rtlParent.setLayoutDirection(Qt::RightToLeft);
    MiniBar rtl(&rtlParent, m_logic);
    // From right to left the way back points right, so the two icons change places while the
    // buttons keep their roles.
    QCOMPARE(rtl.prevButton()->icon().name(), QStringLiteral("arrow-right"));
    QCOMPARE(rtl.nextButton()->icon().name(), QStringLiteral("arrow-left"));
}

void MiniBarTest::widthRule()
{
    // Taken before the document is opened, to show that a larger page count leaves the arrow
    // buttons alone.
    const QSize arrowMin = m_bar->prevButton()->minimumSize();
    const QSize arrowMax = m_bar->prevButton()->maximumSize();
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 1000 100 100\n"));
    // The text of the page count sets the width: if "1000" is 32 pixels wide, the minimum is 42
    // and the maximum 84.
    const int w = m_bar->fontMetrics().horizontalAdvance(QStringLiteral("1000"));
    for (QWidget *widget : middleWidgets(m_bar)) {
        QCOMPARE(widget->minimumWidth(), w + 10);
        QCOMPARE(widget->maximumWidth(), 2 * (w + 10));
    }
    QCOMPARE(m_bar->prevButton()->minimumSize(), arrowMin);
    QCOMPARE(m_bar->nextButton()->maximumSize(), arrowMax);
    QCOMPARE(m_bar->pagesButton()->text(), QStringLiteral("1000"));
    QVERIFY(m_bar->isEnabled());
}

void MiniBarTest::entryMode_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("labelMode");

    // The label entry is wanted as soon as one label that is not empty differs from its page
    // number counted from one. Labels are compared as numbers: "007" on page 7 is 7 and does not
    // count, while "2" on page 1 does, and so does "0".
    QTest::newRow("no labels") << 3 << QStringList() << false;
    QTest::newRow("1 2 3") << 3 << QStringList{"1", "2", "3"} << false;
    QTest::newRow("one roman page") << 3 << QStringList{"i"} << true;
    QTest::newRow("roman among numbers") << 3 << QStringList{"1", "ii", "3"} << true;
    QTest::newRow("empty labels do not count") << 3 << QStringList{"", "2", ""} << false;
    QTest::newRow("007 on page 7") << 7 << QStringList{"", "", "", "", "", "", "007"} << false;
    QTest::newRow("numbers off by one") << 3 << QStringList{"2", "3", "4"} << true;
    QTest::newRow("0 on the first page") << 3 << QStringList{"0"} << true;
}

void MiniBarTest::entryMode()
{
    QFETCH(int, pages);
    QFETCH(QStringList, labels);
    QFETCH(bool, labelMode);

    // Made before the document is opened, so both bars have to be switched by the same set-up.
    MiniBar second(nullptr, m_logic);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), labelled(pages, labels)));
    for (MiniBar *bar : {m_bar, &second}) {
        QVERIFY(bar->isEnabled());
        QCOMPARE(bar->pageLabelEdit()->isHidden(), !labelMode);
        // In label mode the page number is still shown, as plain text beside the label entry;
        // otherwise the number entry shows it and the label is hidden.
        QCOMPARE(bar->pageNumberLabel()->isHidden(), !labelMode);
        QCOMPARE(bar->pageNumberEdit()->isHidden(), labelMode);
        QVERIFY(!bar->prevButton()->isEnabled());
        QCOMPARE(bar->pagesButton()->text(), QString::number(pages));
    }
}

void MiniBarTest::emptyDocumentDisablesBars()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 3 100 100\n"));
    QVERIFY(m_bar->isEnabled());
    m_logic->notifySetup(QVector<Page *>(), DocumentObserver::NewDocument);
    QVERIFY(!m_bar->isEnabled());
    // An empty set-up disables the bar but leaves the old page count standing.
    QCOMPARE(m_bar->pagesButton()->text(), QStringLiteral("3"));
    // Without the document-changed flag a set-up changes nothing.
    m_bar->setEnabled(true);
    m_logic->notifySetup(QVector<Page *>(), DocumentObserver::NewLayout);
    QVERIFY(m_bar->isEnabled());
    // A page change of a closed document is ignored.
    m_document->closeDocument();
    m_logic->notifyCurrentPageChanged(0, 1);
}

void MiniBarTest::arrowButtons_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");

    QTest::newRow("first of three") << 3 << 0 << false << true;
    QTest::newRow("middle") << 3 << 1 << true << true;
    QTest::newRow("last") << 3 << 2 << true << false;
    QTest::newRow("only page") << 1 << 0 << false << false;
}

void MiniBarTest::arrowButtons()
{
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(bool, prev);
    QFETCH(bool, next);

    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), labelled(pages, {QStringLiteral("x")})));
    // A newly opened document is at its first page. Going to the last page first makes the row for
    // page 0 of three a real change, 0 to 2 to 0, in which both arrows must be set again.
    m_document->setViewportPage(pages - 1);
    m_document->setViewportPage(page);
    QCOMPARE(m_bar->prevButton()->isEnabled(), prev);
    QCOMPARE(m_bar->nextButton()->isEnabled(), next);
    // Both entries and the number label are kept up to date, whichever of them are hidden in the
    // current mode.
    QCOMPARE(m_bar->pageNumberEdit()->text(), QString::number(page + 1));
    QCOMPARE(m_bar->pageNumberLabel()->text(), QString::number(page + 1));
    // Only the first page has a label; on the others the label entry must be emptied and not keep
    // "x".
    QCOMPARE(m_bar->pageLabelEdit()->text(), page == 0 ? QStringLiteral("x") : QString());
}

void MiniBarTest::barsShareOneController()
{
    // Held by pointer so that it can be destroyed in the middle of the test. The page change after
    // that would reach a dead bar if the controller still listed it.
    std::unique_ptr<MiniBar> second(new MiniBar(nullptr, m_logic));
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 4 100 100\n"));
    m_document->setViewportPage(2);
    QCOMPARE(second->pageNumberEdit()->text(), QStringLiteral("3"));
    QCOMPARE(m_bar->pageNumberEdit()->text(), QStringLiteral("3"));
    // A bar that is gone is no longer served.
    second.reset();
    m_document->setViewportPage(3);
    QCOMPARE(m_bar->pageNumberEdit()->text(), QStringLiteral("4"));
}

void MiniBarTest::typedNumber_data()
{
    QTest::addColumn<QString>("typed");
    // The page expected after Return, counted from zero. The document opens at 0, so 0 stands both
    // for refused input and for the page already shown.
    QTest::addColumn<int>("page");

    // The entry takes only digits that can make a page number: of "-3"
    // and " 5" it keeps "3" and "5".
    QTest::newRow("valid other page") << "3" << 2;
    QTest::newRow("the page shown") << "1" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-3" << 2;
    // The document has five pages, so neither 1 nor 13 leads away from the first page.
    QTest::newRow("exponent") << "1e3" << 0;
    QTest::newRow("leading blank") << " 5" << 4;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("too large") << "99999" << 0;
}

void MiniBarTest::typedNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, page);

    openAndShow("pages 5 100 100\n");
    PageNumberEdit *entry = m_bar->pageNumberEdit();
    focusEntry(entry);
    entry->selectAll();
    QTest::keyClicks(entry, typed);
    // Read after typing, because the validator may have dropped some of the characters.
    const QString before = entry->text();
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(m_document->currentPage(), page);
    // A jump to another page gives up the focus, and the label entry must not pick it up. Without
    // a jump the focus and the text stay, so the user can go on editing.
    if (page != 0) {
        QVERIFY(!entry->hasFocus());
        QVERIFY(!m_bar->pageLabelEdit()->hasFocus());
    } else {
        QVERIFY(entry->hasFocus());
        QCOMPARE(entry->text(), before);
    }

    // The same text put in directly, past the validator, is no page either.
    if (typed != QLatin1String("3")) {
        focusEntry(entry);
        // Not always 0: the row "-3" has moved to page 2 by now and " 5" to page 4. "3" is left
        // out above because it is a proper page number in this form too.
        const int shown = m_document->currentPage();
        entry->setText(typed);
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(m_document->currentPage(), shown);
        QCOMPARE(entry->text(), typed);
        QVERIFY(entry->hasFocus());
    }
}

void MiniBarTest::labels()
{
    // "ii" twice: the later page wins; "3" is a number and not offered.
    openAndShow(labelled(4, {QStringLiteral("i"), QStringLiteral("ii"), QStringLiteral("3"), QStringLiteral("ii")}));
    PageLabelEdit *entry = m_bar->pageLabelEdit();
    QVERIFY(!entry->isHidden());
    QCOMPARE(entry->text(), QStringLiteral("i"));
    QStringList offered = entry->completionObject()->items();
    // Sorted, so the check does not depend on the order in which the completion holds its items.
    offered.sort();
    QCOMPARE(offered, (QStringList{QStringLiteral("i"), QStringLiteral("ii")}));

    focusEntry(entry);
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("ii"));
    QTest::keyClick(entry, Qt::Key_Return);
    // "ii" stands on pages 1 and 3, counted from zero, and the later one is taken.
    QCOMPARE(m_document->currentPage(), 3);
    QVERIFY(!entry->hasFocus());
    QCOMPARE(entry->text(), QStringLiteral("ii"));

    focusEntry(entry);
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("3"));
    QTest::keyClick(entry, Qt::Key_Return);
    // Not being offered does not make "3" unusable: typed in full, it still leads to the third
    // page.
    QCOMPARE(m_document->currentPage(), 2);

    // An unknown label puts back the one shown last.
    focusEntry(entry);
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("xiv"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(m_document->currentPage(), 2);
    QCOMPARE(entry->text(), QStringLiteral("3"));
    QCOMPARE(entry->lastLabel(), QStringLiteral("3"));
}

void MiniBarTest::setTextKeepsSelection()
{
    openAndShow("pages 20 100 100\n");
    PagesEdit *entry = m_bar->pageNumberEdit();

    // Without focus: replaced.
    entry->clearFocus();
    entry->setText(QStringLiteral("12"));
    QCOMPARE(entry->text(), QStringLiteral("12"));

    // Two characters, nothing selected, one new: nothing selected.
    focusEntry(entry);
    entry->setText(QStringLiteral("12"));
    // The set-up for this case needs an entry with focus but no selection, whatever the line
    // before left selected.
    entry->deselect();
    QVERIFY(!entry->hasSelectedText());
    entry->setText(QStringLiteral("5"));
    QCOMPARE(entry->text(), QStringLiteral("5"));
    QVERIFY(!entry->hasSelectedText());

    // Whole text selected: the new one is.
    entry->selectAll();
    entry->setText(QStringLiteral("17"));
    QCOMPARE(entry->selectedText(), QStringLiteral("17"));

    // Part selected: the selection moves by the change of length.
    entry->setText(QStringLiteral("12"));
    // Selects the "2" of "12". The new text is one character longer, so the start moves from 1 to
    // 2 and the length stays 1, which selects the "3" of "123".
    entry->setSelection(1, 1);
    entry->setText(QStringLiteral("123"));
    QCOMPARE(entry->selectionStart(), 2);
    QCOMPARE(entry->selectedText(), QStringLiteral("3"));
}

void MiniBarTest::clickSelectsAll()
{
    // Page 11 counted from zero, shown as "12".
    openAndShow("pages 20 100 100\n", 11);
    PagesEdit *entry = m_bar->pageNumberEdit();
    QCOMPARE(entry->text(), QStringLiteral("12"));
    // Takes the focus off the entry, as only a click that brings the focus in selects the whole
    // text.
    m_bar->setFocus();
    QVERIFY(!entry->hasFocus());
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    QTRY_VERIFY(entry->hasFocus());
    QCOMPARE(entry->selectedText(), QStringLiteral("12"));
    // With focus the entry has the plain base colour; newBar() checks the slightly darker one it
    // has without.
    QCOMPARE(entry->palette().color(QPalette::Active, QPalette::Base),
             QApplication::palette().color(QPalette::Active, QPalette::Base));
    // The next click is an ordinary one.
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    QVERIFY(!entry->hasSelectedText());
}

void MiniBarTest::keysAndWheel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("forwarded");

    // Vertical keys are passed on through the bar's signal. Left and right are not, as a line edit
    // needs them to move its cursor.
    QTest::newRow("up") << int(Qt::Key_Up) << true;
    QTest::newRow("down") << int(Qt::Key_Down) << true;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << true;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << true;
    QTest::newRow("left") << int(Qt::Key_Left) << false;
    QTest::newRow("right") << int(Qt::Key_Right) << false;
}

void MiniBarTest::keysAndWheel()
{
    QFETCH(int, key);
    QFETCH(bool, forwarded);

    openAndShow(labelled(3, {QStringLiteral("i")}));
    QList<int> keys;
    // Keeps the key code and not the event, which is valid only while the signal is being handled.
    connect(m_bar, &MiniBar::forwardKeyPressEvent, this, [&keys](QKeyEvent *event) { keys.append(event->key()); });
    // The casts give the list one element type. Both entries are tried, although the label "i"
    // puts the bar in label mode and hides the number entry; the events are sent to the widget
    // directly.
    for (PagesEdit *entry :
         {static_cast<PagesEdit *>(m_bar->pageNumberEdit()), static_cast<PagesEdit *>(m_bar->pageLabelEdit())}) {
        keys.clear();
        QTest::keyClick(entry, Qt::Key(key));
        QCOMPARE(keys, forwarded ? QList<int>{key} : QList<int>());
    }

    QSignalSpy next(m_bar, &MiniBar::nextPage);
    QSignalSpy prev(m_bar, &MiniBar::prevPage);
    sendWheel(m_bar->pageNumberEdit(), 120);
    QCOMPARE(next.count(), 1);
    sendWheel(m_bar->pageLabelEdit(), -120);
    sendWheel(m_bar->pageNumberEdit(), 0);
    // A positive delta asks for the next page, while a negative one and zero both ask for the
    // previous page, hence two here.
    QCOMPARE(prev.count(), 2);
    QCOMPARE(next.count(), 1);
}

void MiniBarTest::buttonsEmit()
{
    // The middle page of three: at either end one arrow is disabled, and click() on a disabled
    // button emits nothing.
    openAndShow("pages 3 100 100\n", 1);
    QSignalSpy goTo(m_bar, &MiniBar::gotoPage);
    QSignalSpy next(m_bar, &MiniBar::nextPage);
    QSignalSpy prev(m_bar, &MiniBar::prevPage);
    m_bar->pagesButton()->click();
    m_bar->nextButton()->click();
    m_bar->prevButton()->click();
    m_bar->slotEmitNextPage();
    m_bar->slotEmitPrevPage();
    QCOMPARE(goTo.count(), 1);
    // One from the button and one from the slot called directly; the same holds for prev.
    QCOMPARE(next.count(), 2);
    QCOMPARE(prev.count(), 2);
    // The bars only report; the document stays where it was.
    QCOMPARE(m_document->currentPage(), 1);
}

void MiniBarTest::toolBarIconSize()
{
    QToolBar toolBar;
    toolBar.setIconSize(QSize(32, 32));
    MiniBar *toolBarBar = new MiniBar(nullptr, m_logic);
    // Puts the bar into the tool bar, from where it takes the icon size now and at later changes.
    // A bar outside any tool bar stays at 22.
    toolBar.addWidget(toolBarBar);
    QCOMPARE(toolBarBar->prevButton()->iconSize(), QSize(32, 32));
    QCOMPARE(toolBarBar->nextButton()->iconSize(), QSize(32, 32));
    toolBar.setIconSize(QSize(48, 48));
    QCOMPARE(toolBarBar->nextButton()->iconSize(), QSize(48, 48));
    QCOMPARE(m_bar->prevButton()->iconSize(), QSize(22, 22));

    // Out of the tool bar, its changes no longer reach the bar.
    toolBarBar->setParent(nullptr);
    toolBar.setIconSize(QSize(16, 16));
    QCOMPARE(toolBarBar->nextButton()->iconSize(), QSize(48, 48));
    // After setParent(nullptr) the tool bar no longer owns the bar, so it has to be deleted here.
    delete toolBarBar;
}

void MiniBarTest::manyAndLongLabels()
{
    const QString longLabel(10000, QLatin1Char('v'));
    // Declared before the second vector and alive to the end of the test, so the pages of the
    // first set-up still exist while the second replaces them.
    PageVector many(100000, QStringLiteral("p%1"));
    m_logic->notifySetup(many.pages, DocumentObserver::NewDocument);
    QVERIFY(!m_bar->pageLabelEdit()->isHidden());
    QCOMPARE(m_bar->pageLabelEdit()->completionObject()->items().size(), 100000);
    QCOMPARE(m_bar->pagesButton()->text(), QStringLiteral("100000"));

    PageVector few(3);
    few.pages[0]->setLabel(longLabel);
    few.pages[1]->setLabel(longLabel);
    m_logic->notifySetup(few.pages, DocumentObserver::NewDocument);
    QVERIFY(!m_bar->pageLabelEdit()->isHidden());
    // Two pages with the same label give one completion item.
    QCOMPARE(m_bar->pageLabelEdit()->completionObject()->items(), QStringList{longLabel});
    const int w = m_bar->fontMetrics().horizontalAdvance(QStringLiteral("3"));
    // The limit follows the page count "3" and not the label, so a label of 10000 characters does
    // not stretch the bar.
    QCOMPARE(m_bar->pageLabelEdit()->maximumWidth(), 2 * (w + 10));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Called with the test's own name before any test makes a document.
    Settings::instance(QStringLiteral("perusaminibartestrc"));
    MiniBarTest test;
    // The result is the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "minibartest.moc"
