/*
 * Checks the find bar and the filter bar, both built round a SearchLineEdit that searches a
 * fixture document. Searches run asynchronously: a change of text or option starts a delay timer
 * in the line edit, the search follows when it fires, and the tests wait for searchStopped or
 * searchFinished with a generous time limit. Results are read from the document, either as its
 * current page or as the highlights stored under a search id. The search options live in the
 * process-wide Settings, so init() resets them before each test, and main() gives them a
 * configuration file of their own.
 */
#include "findbar.h"
#include "searchlineedit.h"
#include "searchlinewidget.h"
#include "searchwidget.h"

#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Perusa;

namespace
{

// Each text line gives a page, a box in fractions of the page and a word. Pages count from 0: page
// 1 has only "alpha", page 3 has "alpha" and "beta" side by side on one line, and the others have
// neither. The tests below depend on exactly this spread.
const QByteArray fixture = "feature text\npages 5 100 200\n"
                           "text 1 0.1 0.1 0.2 0.15 alpha\n"
                           "text 3 0.1 0.8 0.2 0.85 alpha\n"
                           "text 3 0.3 0.8 0.4 0.85 beta\n";

// Used both to open the settings in main() and to find the file again in configText(), so the two
// cannot drift apart.
const char configName[] = "perusafindbartestrc";

// Reads the file from disk each time, so it shows what was really written and not what Settings
// holds in memory. A file that does not exist gives an empty string, the same as an empty one.
QString configText()
{
    QFile file(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + QLatin1String(configName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The timer is looked up by type, as a direct child of the line edit. A second QTimer child there
// would make the result ambiguous.
QTimer *delayTimer(SearchLineEdit *edit)
{
    return edit->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// Searches all descendants and returns the first button whose tooltip matches exactly, or null.
// Callers that then cast or use the button depend on the tooltip texts staying as they are.
QAbstractButton *buttonWithToolTip(QWidget *parent, const QString &toolTip)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

// Separators become "-", so that a single list comparison also covers where they stand.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A document of many pages without the word, so that a search runs for a
// while.
const QByteArray longFixture = "feature text\npages 400 100 100\n";

}

class FindBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void findBarLayout();
    void closeButtonWithoutIconTheme();
    void findBarStartsFromSettings_data();
    void findBarStartsFromSettings();
    void optionsWriteSettings();
    void pageKeysAreForwarded_data();
    void pageKeysAreForwarded();
    void nextAndPreviousButtons();
    void maybeHide();
    void closeButtonStopsSearch();
    void filterBarLayout();
    void filterMenuRestarts_data();
    void filterMenuRestarts();
    void filterReturnIsIncremental();
    void filterClearText();

private:
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

// The viewport starts on page 0, ahead of both matches, which gives the tests for next and
// previous a fixed starting point.
void FindBarTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), fixture));
    m_document->setViewportPage(0);
    Settings::setSearchCaseSensitive(false);
    Settings::setSearchFromCurrentPage(false);
}

void FindBarTest::cleanup()
{
    delete m_document;
    delete m_window;
    delete m_dir;
}

void FindBarTest::findBarLayout()
{
    FindBar bar(m_document, m_window);
    // isHidden() asks for the bar's own state. isVisible() would be false here in any case,
    // because the parent window is not shown.
    QVERIFY(bar.isHidden());
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    QCOMPARE(edit->searchId(), 1);
    QCOMPARE(edit->searchType(), Document::FindNext);
    QCOMPARE(edit->searchMinimumLength(), 0);
    QCOMPARE(edit->searchCaseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(edit->searchColor(), QColor(255, 255, 64));
    QVERIFY(edit->searchMoveViewport());
    QVERIFY(edit->searchFromStart());
    QCOMPARE(edit->toolTip(), QStringLiteral("Text to search for"));

    QLabel *label = bar.findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("F&ind:"));
    // The buddy makes the mnemonic in "F&ind:" move the focus to the text field.
    QCOMPARE(label->buddy(), edit);

    QToolButton *close = qobject_cast<QToolButton *>(buttonWithToolTip(&bar, QStringLiteral("Close")));
    QVERIFY(close);
    QVERIFY(close->autoRaise());
    QAbstractButton *next = buttonWithToolTip(&bar, QStringLiteral("Jump to next match"));
    QAbstractButton *previous = buttonWithToolTip(&bar, QStringLiteral("Jump to previous match"));
    // The cast gives null for any other kind of button, so the check below covers the type as
    // well.
    QPushButton *options = qobject_cast<QPushButton *>(
        buttonWithToolTip(&bar, QStringLiteral("Modify search behavior")));
    QVERIFY(next && previous && options);
    QCOMPARE(next->text(), QStringLiteral("Next"));
    QCOMPARE(previous->text(), QStringLiteral("Previous"));
    QCOMPARE(options->text(), QStringLiteral("Options"));
    QVERIFY(options->menu());
    QCOMPARE(actionTexts(options->menu()),
             (QStringList{QStringLiteral("Case sensitive"), QStringLiteral("From current page")}));
    QVERIFY(bar.caseSensitiveAction()->isCheckable());
    QVERIFY(bar.fromCurrentPageAction()->isCheckable());

    // Left to right: close, label, field, next, previous, options.
    bar.show();
    // All six positions go into one string, so that a failed comparison shows the whole order and
    // not just one pair.
    const QString order = QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(close->x())
                              .arg(label->x())
                              .arg(bar.searchWidget()->x())
                              .arg(next->x())
                              .arg(previous->x())
                              .arg(options->x());
    QVERIFY2(close->x() < label->x(), qPrintable(order));
    QVERIFY2(label->x() < bar.searchWidget()->x(), qPrintable(order));
    QVERIFY2(bar.searchWidget()->x() < next->x(), qPrintable(order));
    QVERIFY2(next->x() < previous->x(), qPrintable(order));
    QVERIFY2(previous->x() < options->x(), qPrintable(order));
}

// No icon theme is installed here: the close button still shows something
// and closes the bar.
void FindBarTest::closeButtonWithoutIconTheme()
{
    FindBar bar(m_document, m_window);
    QToolButton *close = qobject_cast<QToolButton *>(buttonWithToolTip(&bar, QStringLiteral("Close")));
    QVERIFY(close);
    bar.show();
    // The bar is a child of this window, so both must be shown before the button can be painted
    // and clicked.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Either an icon or a text will do, as which of them appears depends on the style.
    QVERIFY2(!close->icon().isNull() || !close->text().isEmpty(), "a blank close button");
    QVERIFY2(close->width() >= 8 && close->height() >= 8,
             qPrintable(QStringLiteral("%1x%2").arg(close->width()).arg(close->height())));
    // The button paints more than its background.
    const QImage image = close->grab().toImage();
    // Collects the distinct colours of the button's picture. A blank button would yield just one.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 1, "the close button paints nothing");
    QSignalSpy closed(&bar, &FindBar::onCloseButtonPressed);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(bar.isHidden());
}

void FindBarTest::findBarStartsFromSettings_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("fromCurrentPage");

    QTest::newRow("both off") << false << false;
    QTest::newRow("case sensitive") << true << false;
    QTest::newRow("from current page") << false << true;
    QTest::newRow("both on") << true << true;
}

void FindBarTest::findBarStartsFromSettings()
{
    QFETCH(bool, caseSensitive);
    QFETCH(bool, fromCurrentPage);

    // Removes what earlier tests wrote. The two setters below change values only in memory, so
    // anything in the file afterwards would have been written by the bar's constructor.
    QFile::remove(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + QLatin1String(configName));
    Settings::setSearchCaseSensitive(caseSensitive);
    Settings::setSearchFromCurrentPage(fromCurrentPage);
    FindBar bar(m_document, m_window);
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    QCOMPARE(bar.caseSensitiveAction()->isChecked(), caseSensitive);
    QCOMPARE(bar.fromCurrentPageAction()->isChecked(), fromCurrentPage);
    QCOMPARE(bar.caseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QCOMPARE(edit->searchCaseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The field is the reverse of the setting: searching from the current page means not searching
    // from the start.
    QCOMPARE(edit->searchFromStart(), !fromCurrentPage);
    // Nothing written, nothing started.
    QVERIFY(configText().isEmpty());
    // Setting the initial check marks must not count as a change by the user, which would start a
    // search as optionsWriteSettings() shows.
    QVERIFY(!delayTimer(edit)->isActive());
    QVERIFY(!edit->isSearchRunning());
}

void FindBarTest::optionsWriteSettings()
{
    FindBar bar(m_document, m_window);
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();

    // Goes through the action as a click would, so the setting, the file and the line edit are all
    // expected to follow.
    bar.caseSensitiveAction()->setChecked(true);
    QVERIFY(Settings::searchCaseSensitive());
    QVERIFY2(configText().contains(QLatin1String("SearchCaseSensitive=true")), qPrintable(configText()));
    QCOMPARE(edit->searchCaseSensitivity(), Qt::CaseSensitive);
    // A change of case sensitivity alters what matches, so a new search is scheduled, 700
    // milliseconds later.
    QVERIFY(delayTimer(edit)->isActive());
    QCOMPARE(delayTimer(edit)->interval(), 700);

    // Stopped so that the check below can tell whether the next option starts the timer itself. It
    // should not.
    delayTimer(edit)->stop();
    bar.fromCurrentPageAction()->setChecked(true);
    QVERIFY(Settings::searchFromCurrentPage());
    QVERIFY(!edit->searchFromStart());
    QVERIFY(!delayTimer(edit)->isActive());

    // Written at once; a value equal to the default leaves the file.
    bar.caseSensitiveAction()->setChecked(false);
    bar.fromCurrentPageAction()->setChecked(false);
    QVERIFY(!Settings::searchCaseSensitive());
    QVERIFY(!Settings::searchFromCurrentPage());
    // Both options are now off, yet only this one remains in the file. Case sensitivity is off by
    // default and its entry disappears, while here false differs from the default and has to be
    // kept.
    QVERIFY2(configText().contains(QLatin1String("SearchFromCurrentPage=false")), qPrintable(configText()));
    QVERIFY2(!configText().contains(QLatin1String("SearchCaseSensitive")), qPrintable(configText()));
    QVERIFY(edit->searchFromStart());
    QCOMPARE(edit->searchCaseSensitivity(), Qt::CaseInsensitive);
}

void FindBarTest::pageKeysAreForwarded_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("forwarded");

    // Only the two page keys are passed on, so that the document can be scrolled while the field
    // has the focus.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << true;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << true;
    QTest::newRow("down") << int(Qt::Key_Down) << false;
    QTest::newRow("letter") << int(Qt::Key_X) << false;
}

void FindBarTest::pageKeysAreForwarded()
{
    QFETCH(int, key);
    QFETCH(bool, forwarded);

    FindBar bar(m_document, m_window);
    QList<int> keys;
    // Keeps the key code and not the event, which exists only while it is being delivered.
    connect(&bar, &FindBar::forwardKeyPressEvent, this, [&keys](QKeyEvent *event) { keys.append(event->key()); });
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(keys, forwarded ? QList<int>{key} : QList<int>());
    // The letter has to reach the field, and the other three keys must leave it empty.
    QCOMPARE(edit->text(), key == Qt::Key_X ? QStringLiteral("x") : QString());
}

void FindBarTest::nextAndPreviousButtons()
{
    FindBar bar(m_document, m_window);
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    // The spy counts all searches of this test, so the expected count rises by one with each
    // click.
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    QAbstractButton *next = buttonWithToolTip(&bar, QStringLiteral("Jump to next match"));
    QAbstractButton *previous = buttonWithToolTip(&bar, QStringLiteral("Jump to previous match"));

    next->click();
    // The search needs the event loop, which this macro keeps running until the count is reached
    // or 20 seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    // From page 0 the first match is on page 1, the next on page 3, and going back returns to page
    // 1.
    QCOMPARE(m_document->currentPage(), 1);
    next->click();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 2, 20000);
    QCOMPARE(m_document->currentPage(), 3);
    previous->click();
    // The button changes the search type before the search has finished, so this can be checked at
    // once.
    QCOMPARE(edit->searchType(), Document::FindPrevious);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 3, 20000);
    QCOMPARE(m_document->currentPage(), 1);
}

void FindBarTest::maybeHide()
{
    // Replaces the short document from init() with one of 400 pages, long enough for the search to
    // be still running when it is checked.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), longFixture));
    // Without a parent the bar is a window of its own, so isVisible() can be true although
    // m_window is not shown.
    FindBar bar(m_document, nullptr);
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    bar.show();
    edit->setText(QStringLiteral("nowhere"));
    bar.findNext();
    QVERIFY(edit->isSearchRunning());

    // The first call stops the search, the second hides.
    QVERIFY(!bar.maybeHide());
    QVERIFY(bar.isVisible());
    // Stopping is a request that takes effect later, so the second call waits for the signal.
    // Earlier, the search could still be running and the bar would stay open.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    QVERIFY(bar.maybeHide());
    QVERIFY(bar.isHidden());
}

void FindBarTest::closeButtonStopsSearch()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), longFixture));
    FindBar bar(m_document, m_window);
    SearchLineEdit *edit = bar.searchWidget()->lineEdit();
    QSignalSpy closed(&bar, &FindBar::onCloseButtonPressed);
    // Watches the document and not the line edit, because its signal carries the status of the
    // search.
    QSignalSpy finished(m_document, &Document::searchFinished);
    bar.show();
    edit->setText(QStringLiteral("nowhere"));
    bar.findNext();
    QVERIFY(edit->isSearchRunning());

    buttonWithToolTip(&bar, QStringLiteral("Close"))->click();
    QCOMPARE(closed.count(), 1);
    // The bar goes away at once, unlike with maybeHide(), while the search is still winding down.
    QVERIFY(bar.isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // The second argument of the signal is the status. Aborted, and not merely finished, shows
    // that closing the bar ended the search.
    QCOMPARE(finished.first().at(1).value<Document::SearchStatus>(), Document::SearchAborted);
    QVERIFY(!edit->isSearchRunning());
}

void FindBarTest::filterBarLayout()
{
    SearchWidget bar(m_window, m_document);
    QCOMPARE(bar.objectName(), QStringLiteral("iSearchBar"));
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    SearchLineEdit *edit = bar.lineEdit();
    QCOMPARE(edit->toolTip(), QStringLiteral("Enter at least 3 letters to filter pages"));
    QVERIFY(edit->isClearButtonShown());
    // Differs from the find bar's id 1, so the highlights of the two bars are kept apart. The
    // tests below ask for highlights under 3.
    QCOMPARE(edit->searchId(), 3);
    QCOMPARE(edit->searchType(), Document::FindAllWords);
    // Shorter texts are not searched for, as the tooltip tells the user; the find bar has 0 here
    // and no such limit.
    QCOMPARE(edit->searchMinimumLength(), 3);
    QCOMPARE(edit->searchCaseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(edit->searchColor(), QColor(0, 183, 255));
    QVERIFY(!edit->searchMoveViewport());
    QVERIFY(edit->searchFromStart());

    QToolButton *button = bar.optionsButton();
    QCOMPARE(button->toolTip(), QStringLiteral("Filter Options"));
    QVERIFY(button->autoRaise());
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button->menu(), bar.menu());
    QCOMPARE(actionTexts(bar.menu()),
             (QStringList{QStringLiteral("Case Sensitive"), QStringLiteral("-"), QStringLiteral("Match Phrase"),
                          QStringLiteral("Match All Words"), QStringLiteral("Match Any Word")}));
    // The separator counts as an action: 0 is case sensitivity, 1 the separator, and 2 to 4 the
    // ways to match. filterMenuRestarts() uses the same indexes.
    const QList<QAction *> actions = bar.menu()->actions();
    QVERIFY(!actions.at(0)->isChecked());
    QVERIFY(!actions.at(2)->isChecked());
    QVERIFY(actions.at(3)->isChecked());
    QVERIFY(!actions.at(4)->isChecked());
    QVERIFY(actions.at(2)->actionGroup() && actions.at(2)->actionGroup()->isExclusive());
    QCOMPARE(actions.at(3)->actionGroup(), actions.at(2)->actionGroup());
    QCOMPARE(actions.at(4)->actionGroup(), actions.at(2)->actionGroup());
    // Case sensitivity is outside the group, so it can be combined with each way to match.
    QVERIFY(!actions.at(0)->actionGroup());
}

void FindBarTest::filterMenuRestarts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("caseSensitive");

    QTest::newRow("case sensitive") << 0 << int(Document::FindAllWords) << true;
    QTest::newRow("match phrase") << 2 << int(Document::FindAll) << false;
    // Choosing the entry that is already checked changes nothing, but a search is still expected
    // to start.
    QTest::newRow("match all words, already chosen") << 3 << int(Document::FindAllWords) << false;
    QTest::newRow("match any word") << 4 << int(Document::FindAnyWord) << false;
}

void FindBarTest::filterMenuRestarts()
{
    QFETCH(int, entry);
    QFETCH(int, type);
    QFETCH(bool, caseSensitive);

    SearchWidget bar(m_window, m_document);
    SearchLineEdit *edit = bar.lineEdit();
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha beta"));
    // Setting the text has started the timer already. It is stopped so that an active timer
    // further down can only come from the menu entry.
    delayTimer(edit)->stop();
    bar.menu()->actions().at(entry)->trigger();
    QCOMPARE(int(edit->searchType()), type);
    QCOMPARE(edit->searchCaseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QVERIFY(delayTimer(edit)->isActive());
    QCOMPARE(delayTimer(edit)->interval(), 700);
    // The choice only schedules the search; none has begun yet.
    QCOMPARE(started.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    // One start for one choice, although the text was changed as well.
    QCOMPARE(started.count(), 1);
    // Page 3 holds the phrase, page 1 only one of the words.
    QCOMPARE(m_document->page(1)->hasHighlights(3), type == Document::FindAnyWord);
    QVERIFY(m_document->page(3)->hasHighlights(3));
}

void FindBarTest::filterReturnIsIncremental()
{
    SearchWidget bar(m_window, m_document);
    SearchLineEdit *edit = bar.lineEdit();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    // Return turns the filter into a search for the next match, under the same id.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->searchType(), Document::FindNext);
    QCOMPARE(edit->searchId(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    QVERIFY(m_document->page(1)->hasHighlights(3));
    // Filtering would mark page 3 as well. The search for the next match stops at the first one,
    // on page 1.
    QVERIFY(!m_document->page(3)->hasHighlights(3));
}

void FindBarTest::filterClearText()
{
    SearchWidget bar(m_window, m_document);
    SearchLineEdit *edit = bar.lineEdit();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    // No key is pressed here: the change of text alone leads to the search, after the delay.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    QVERIFY(m_document->page(1)->hasHighlights(3));
    bar.clearText();
    QVERIFY(edit->text().isEmpty());
    QVERIFY(delayTimer(edit)->isActive());
    // Clearing the text goes through the delay too, so the highlights are still there for a moment
    // and the test has to wait for them to go.
    QTRY_VERIFY_WITH_TIMEOUT(!m_document->page(1)->hasHighlights(3), 20000);
    QVERIFY(!m_document->page(3)->hasHighlights(3));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Names the configuration file before the first test touches a setting, so that the tests read
    // and write this file only.
    Settings::instance(QLatin1String(configName));
    FindBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "findbartest.moc"
