// The go-to-line bar and the dictionary bar of a view: their widgets, the
// jump with Return or Enter, the line range, selections, and choosing a
// dictionary for the selection or the document.

#include "viewfixture.h"

#include "orvikdictionarybar.h"
#include "orvikgotobar.h"
#include "orvikviewbar.h"

#include <rimeo/dictionarycombobox.h>
#include <rimeo/speller.h>

#include <vintspinbox.h>

#include <penna/movingrange.h>

#include <colouricontheme.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ViewFixture;

namespace
{
// Gives the first label found in the bar, or null when it has none, which is why the callers check
// it before use.
QLabel *labelOf(QWidget *bar)
{
    return bar->findChild<QLabel *>();
}

// The key travels through the test table as an int, so it is turned back into a Qt::Key here.
void pressKey(QWidget *target, int key)
{
    QTest::keyClick(target, Qt::Key(key));
}
}

// Each test starts by putting a new Fixture into `f`, so no cursor, selection or open bar carries
// over. The new one is built before the old one is destroyed, and pointers into the old view are
// dead afterwards.
class ZazodViewBarsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gotoBarWidgets();
    void gotoLine_data();
    void gotoLine();
    void gotoLineZeroStays();
    void gotoLineSelection_data();
    void gotoLineSelection();
    void gotoBarKeepsEnteredValue();

    void dictionaryBarWidgets();
    void dictionaryBarShowsDefault();
    void dictionaryForSelection();
    void dictionaryForDocumentReachesSecondView();

private:
    // The directory is removed when this object is destroyed, so as a member it keeps the icon
    // theme's files available for all tests.
    QTemporaryDir m_themeDir;
    std::unique_ptr<Fixture> f;
    // Opens the go-to-line bar as the view's command does.
    ZazodGotoBar *openGotoBar();
};

void ZazodViewBarsTest::initTestCase()
{
    // Puts `go-jump` into the icon theme before any bar is made, so that gotoBarWidgets can ask
    // the button's icon for that name.
    QVERIFY(VexaTest::installColourIconTheme(m_themeDir.path(), {{QStringLiteral("go-jump"), Qt::green}}));
}

ZazodGotoBar *ZazodViewBarsTest::openGotoBar()
{
    ZazodGotoBar *bar = f->view->gotoBar();
    // Must come before the bar is shown: while it is visible, updateData keeps the number already
    // entered and would not take the cursor's line.
    bar->updateData();
    f->view->bottomViewBar()->showBarWidget(bar);
    return bar;
}

void ZazodViewBarsTest::gotoBarWidgets()
{
    f.reset(new Fixture(numberedLines(40)));
    ZazodGotoBar *bar = f->view->gotoBar();
    QLabel *label = labelOf(bar);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("&Go to line:"));
    QCOMPARE(label->buddy(), bar->lineSpinBox());
    // Lines are counted from 1 in the bar, so 0 names no line; gotoLineZeroStays shows what it
    // does.
    QCOMPARE(bar->lineSpinBox()->minimum(), 0);

    QToolButton *go = nullptr;
    // The close button is a tool button too, so it is skipped to find the one that jumps.
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button != bar->closeButton())
            go = button;
    }
    QVERIFY(go);
    QCOMPARE(go->text(), QStringLiteral("Go"));
    QCOMPARE(go->icon().name(), QStringLiteral("go-jump"));
    QVERIFY(go->autoRaise());
    QCOMPARE(go->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QVERIFY(bar->closeButton());

    // updateData sets the maximum to the document's line count, so entering 99 in a document of 40
    // lines leaves 40.
    bar->updateData();
    QCOMPARE(bar->lineSpinBox()->maximum(), 40);
    bar->lineSpinBox()->setValue(99);
    QCOMPARE(bar->lineSpinBox()->value(), 40);

    // The button jumps too.
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    bar->lineSpinBox()->setValue(12);
    go->click();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(11, 0));
}

void ZazodViewBarsTest::gotoLine_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void ZazodViewBarsTest::gotoLine()
{
    QFETCH(int, key);
    f.reset(new Fixture(numberedLines(40)));
    f->view->setCursorPosition(Penna::Cursor(9, 3));
    ZazodGotoBar *bar = openGotoBar();
    VIntSpinBox *spin = bar->lineSpinBox();
    QCOMPARE(spin->value(), 10);
    // The number is selected when the bar opens, so typing 25 replaces the 10 instead of adding
    // digits to it.
    QCOMPARE(spin->findChild<QLineEdit *>()->selectedText(), QStringLiteral("10"));

    QSignalSpy hide(bar, &ZazodViewBarWidget::hideMe);
    QTest::keyClicks(spin, QStringLiteral("25"));
    QCOMPARE(spin->text(), QStringLiteral("25"));
    pressKey(spin, key);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(24, 0));
    // The key press must close the bar once, not once for the spin box and again for the bar.
    QCOMPARE(hide.count(), 1);
    QVERIFY(!bar->isVisible());
    QVERIFY2(f->area()->hasFocus() || QApplication::focusWidget() == f->view->focusProxy(),
             "the text area does not have the focus");
}

void ZazodViewBarsTest::gotoLineZeroStays()
{
    f.reset(new Fixture(numberedLines(40)));
    f->view->setCursorPosition(Penna::Cursor(5, 2));
    ZazodGotoBar *bar = openGotoBar();
    QSignalSpy hide(bar, &ZazodViewBarWidget::hideMe);
    // With 0 the cursor keeps its line and column, but the bar still closes and the focus still
    // returns to the text.
    bar->lineSpinBox()->setValue(0);
    QCOMPARE(bar->lineSpinBox()->value(), 0);
    bar->gotoLine();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(5, 2));
    QCOMPARE(hide.count(), 1);
    QCOMPARE(QApplication::focusWidget(), f->view->focusProxy());
}

void ZazodViewBarsTest::gotoLineSelection_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::newRow("cleared") << false;
    QTest::newRow("persistent stays") << true;
}

void ZazodViewBarsTest::gotoLineSelection()
{
    QFETCH(bool, persistent);
    f.reset(new Fixture(numberedLines(40)));
    f->view->config()->setPersistentSelection(persistent);
    f->view->setSelection(Penna::Range(1, 0, 2, 3));
    ZazodGotoBar *bar = openGotoBar();
    bar->lineSpinBox()->setValue(30);
    bar->gotoLine();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(29, 0));
    // `selection()` tells whether there is a selection, so the row's flag is both the setting and
    // the expected result.
    QCOMPARE(f->view->selection(), persistent);
}

void ZazodViewBarsTest::gotoBarKeepsEnteredValue()
{
    f.reset(new Fixture(numberedLines(40)));
    f->view->setCursorPosition(Penna::Cursor(3, 0));
    ZazodGotoBar *bar = openGotoBar();
    QVERIFY(bar->isVisible());
    bar->lineSpinBox()->setValue(17);
    f->view->setCursorPosition(Penna::Cursor(8, 0));
    bar->updateData();
    QCOMPARE(bar->lineSpinBox()->value(), 17);

    // Opened afresh, it shows the cursor's line again.
    f->view->bottomViewBar()->hideCurrentBarWidget();
    QVERIFY(!bar->isVisible());
    bar->updateData();
    QCOMPARE(bar->lineSpinBox()->value(), 9);
}

void ZazodViewBarsTest::dictionaryBarWidgets()
{
    f.reset(new Fixture(numberedLines(3)));
    ZazodDictionaryBar *bar = f->view->dictionaryBar();
    QCOMPARE(bar->view(), f->view);
    QLabel *label = labelOf(bar);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Dictionary:"));
    QCOMPARE(label->buddy(), bar->dictionaryComboBox());
    QVERIFY(bar->closeButton());
    // findData gives -1 for an unknown entry, so this needs an en_US dictionary to be present.
    QCOMPARE(bar->dictionaryComboBox()->findData(QStringLiteral("en_US")) >= 0, true);
}

void ZazodViewBarsTest::dictionaryBarShowsDefault()
{
    f.reset(new Fixture(numberedLines(3)));
    ZazodDictionaryBar *bar = f->view->dictionaryBar();
    // The document names no dictionary of its own here, so the bar falls back to the speller's
    // language.
    QVERIFY2(f->doc->defaultDictionary().isEmpty(), qPrintable(f->doc->defaultDictionary()));
    bar->updateData();
    QCOMPARE(bar->dictionaryComboBox()->currentDictionary(), Rimeo::Speller().language());

    // A dictionary the combo box knows, set elsewhere, shows at once.
    bar->dictionaryComboBox()->addItem(QStringLiteral("Testish"), QStringLiteral("xx_TEST"));
    // No updateData follows, so the bar has to react to the document's change by itself.
    f->doc->setDefaultDictionary(QStringLiteral("xx_TEST"));
    QCOMPARE(bar->dictionaryComboBox()->currentDictionary(), QStringLiteral("xx_TEST"));
}

void ZazodViewBarsTest::dictionaryForSelection()
{
    f.reset(new Fixture(QStringList{QStringLiteral("alpha beta gamma")}));
    f->doc->setDefaultDictionary(QStringLiteral("en_US"));
    ZazodDictionaryBar *bar = f->view->dictionaryBar();
    bar->updateData();
    Rimeo::DictionaryComboBox *combo = bar->dictionaryComboBox();
    combo->addItem(QStringLiteral("Testish"), QStringLiteral("xx_TEST"));

    // Columns 6 to 10 cover `beta`, as the end column is not part of the range.
    f->view->setSelection(Penna::Range(0, 6, 0, 10));
    QSignalSpy chosen(combo, &Rimeo::DictionaryComboBox::dictionaryChanged);
    // QComboBox sends `activated` only when a user picks an entry, so the test sends it itself.
    // With a selection the choice becomes a dictionary range over it and the document's default
    // stays en_US.
    emit combo->activated(combo->findData(QStringLiteral("xx_TEST")));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(f->doc->defaultDictionary(), QStringLiteral("en_US"));
    const ZazodDocument::DictionaryRangeList ranges = f->doc->dictionaryRanges();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first().first->toRange(), Penna::Range(0, 6, 0, 10));
    QCOMPARE(ranges.first().second, QStringLiteral("xx_TEST"));

    // An empty selection counts as none.
    f->view->setSelection(Penna::Range(0, 3, 0, 3));
    // With nothing really selected the same call sets the default of the whole document.
    bar->dictionaryChanged(QStringLiteral("xx_TEST"));
    QCOMPARE(f->doc->defaultDictionary(), QStringLiteral("xx_TEST"));
}

void ZazodViewBarsTest::dictionaryForDocumentReachesSecondView()
{
    f.reset(new Fixture(numberedLines(3)));
    auto *second = static_cast<ZazodView *>(f->doc->createView(nullptr));
    ZazodDictionaryBar *first = f->view->dictionaryBar();
    ZazodDictionaryBar *other = second->dictionaryBar();
    // Each bar has its own combo box, so both need the extra entry before they can show it. The
    // starting en_US is the speller's language, which this test depends on.
    for (ZazodDictionaryBar *bar : {first, other}) {
        bar->dictionaryComboBox()->addItem(QStringLiteral("Testish"), QStringLiteral("xx_TEST"));
        bar->updateData();
        QCOMPARE(bar->dictionaryComboBox()->currentDictionary(), QStringLiteral("en_US"));
    }
    QSignalSpy changed(f->doc.get(), &ZazodDocument::defaultDictionaryChanged);
    // The choice goes from the first bar to the document, whose signal then brings the second
    // view's bar up to date.
    first->dictionaryChanged(QStringLiteral("xx_TEST"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f->doc->defaultDictionary(), QStringLiteral("xx_TEST"));
    QCOMPARE(other->dictionaryComboBox()->currentDictionary(), QStringLiteral("xx_TEST"));
    // Removes the extra view while the fixture's document still exists.
    delete second;
}

QTEST_MAIN(ZazodViewBarsTest)

#include "orvikviewbarstest.moc"
