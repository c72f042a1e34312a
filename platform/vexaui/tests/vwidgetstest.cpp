// Colour helpers, desktop settings, completion and the small widgets.

#include "vcolorbutton.h"
#include "vcolorcombo.h"
#include "vconfig.h"
#include "vconfiggroup.h"
#include "vbuttongroup.h"
#include "vconfigdialog.h"
#include "vconfigskeleton.h"
#include "vdialog.h"
#include "vfontrequester.h"
#include "vglobal.h"
#include "vintnuminput.h"
#include "vrun.h"
#include "vshortcut.h"
#include "vshortcutwidget.h"
#include "vcolorscheme.h"
#include "vcolorutils.h"
#include "vcombobox.h"
#include "vcompletion.h"
#include "vglobalsettings.h"
#include "vicon.h"
#include "viconloader.h"
#include "vmenu.h"
#include "vmessagewidget.h"
#include "vpagedialog.h"
#include "vpagewidgetitem.h"
#include "vplugininfo.h"
#include "vpluginselector.h"
#include "vservice.h"
#include "vscripteddialogresponder.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

// Widgets are created afresh in each test, but VGlobalSettings is shared by the whole process and
// nothing here resets it: palette, fonts and effects set by one test are still in place for the
// next. Qt Test runs the functions in the order they are declared, so a test that depends on a
// setting should make it itself.
class VWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy can record arguments only of types the meta-type system knows, so the pointer
    // type is registered before any spy is made.
    void initTestCase() { qRegisterMetaType<VPageWidgetItem *>(); }

    void luma_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<qreal>("low");
        QTest::addColumn<qreal>("high");

        // The rows give ranges and not exact values, so the luma formula may change as long as the
        // order of light and dark stays plausible. Black and white are held close to the ends.
        QTest::newRow("black") << QColor(Qt::black) << 0.0 << 0.0001;
        QTest::newRow("white") << QColor(Qt::white) << 0.9999 << 1.0;
        QTest::newRow("mid grey") << QColor(128, 128, 128) << 0.3 << 0.7;
        QTest::newRow("dark blue is dark") << QColor(0, 0, 128) << 0.0 << 0.3;
        // Needs weighted channels: a plain mean would give 510 / 765, about 0.67, and fall short
        // of 0.7.
        QTest::newRow("yellow is light") << QColor(255, 255, 0) << 0.7 << 1.0;
    }

    void luma()
    {
        QFETCH(QColor, color);
        QFETCH(qreal, low);
        QFETCH(qreal, high);
        const qreal y = VColorUtils::luma(color);
        QVERIFY2(y >= low && y <= high,
                 qPrintable(QStringLiteral("luma %1 not in [%2, %3]").arg(y).arg(low).arg(high)));
    }

    void mixAndTint_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<qreal>("bias");
        QTest::addColumn<QColor>("mixed");

        QTest::newRow("bias 0 keeps the first") << QColor(Qt::red) << QColor(Qt::blue) << 0.0 << QColor(Qt::red);
        QTest::newRow("bias 1 gives the second") << QColor(Qt::red) << QColor(Qt::blue) << 1.0 << QColor(Qt::blue);
        // A bias outside 0 to 1 is clamped and not extrapolated: -2 acts like 0, 3 acts like 1.
        QTest::newRow("below 0 clamps") << QColor(Qt::red) << QColor(Qt::blue) << -2.0 << QColor(Qt::red);
        QTest::newRow("above 1 clamps") << QColor(Qt::red) << QColor(Qt::blue) << 3.0 << QColor(Qt::blue);
        // Each channel is mixed on its own: halfway from 0 to 200, 100 and 50 lies 100, 50 and 25.
        QTest::newRow("halfway") << QColor(0, 0, 0) << QColor(200, 100, 50) << 0.5 << QColor(100, 50, 25);
        // Both colours are black, so the alpha channel is the one that moves, from 0 and 200 to
        // 100.
        QTest::newRow("alpha mixes too") << QColor(0, 0, 0, 0) << QColor(0, 0, 0, 200) << 0.5 << QColor(0, 0, 0, 100);
    }

    void mixAndTint()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(qreal, bias);
        QFETCH(QColor, mixed);
        const QColor m = VColorUtils::mix(a, b, bias);
        // One step of difference per channel is allowed for rounding. The message prints the
        // colours with alpha, because the alpha row would otherwise show two equal names.
        QVERIFY2(qAbs(m.red() - mixed.red()) <= 1 && qAbs(m.green() - mixed.green()) <= 1
                     && qAbs(m.blue() - mixed.blue()) <= 1 && qAbs(m.alpha() - mixed.alpha()) <= 1,
                 qPrintable(m.name(QColor::HexArgb) + QStringLiteral(" != ") + mixed.name(QColor::HexArgb)));
        // Tinting by 0 gives back the base colour exactly, so no tolerance is used here. The bias
        // column plays no part in it.
        QCOMPARE(VColorUtils::tint(a, b, 0.0), a);
    }

    void shadeDarkenLighten()
    {
        // A middle tone leaves room in both directions; near black or white one of the comparisons
        // below could not hold.
        const QColor base(100, 120, 140);
        // The sign of the amount picks the direction: shade() with 0.2 must come out lighter than
        // the base, with -0.2 darker.
        QVERIFY2(VColorUtils::luma(VColorUtils::shade(base, 0.2)) > VColorUtils::luma(base),
                 qPrintable(QStringLiteral("luma %1 against %2")
                                .arg(VColorUtils::luma(VColorUtils::shade(base, 0.2)))
                                .arg(VColorUtils::luma(base))));
        QVERIFY2(VColorUtils::luma(VColorUtils::shade(base, -0.2)) < VColorUtils::luma(base),
                 qPrintable(QStringLiteral("luma %1 against %2")
                                .arg(VColorUtils::luma(VColorUtils::shade(base, -0.2)))
                                .arg(VColorUtils::luma(base))));
        // darken() and lighten() both get a positive amount; here the function gives the
        // direction, not the sign.
        QVERIFY2(VColorUtils::luma(VColorUtils::darken(base, 0.5)) < VColorUtils::luma(base),
                 qPrintable(QStringLiteral("luma %1 against %2")
                                .arg(VColorUtils::luma(VColorUtils::darken(base, 0.5)))
                                .arg(VColorUtils::luma(base))));
        QVERIFY2(VColorUtils::luma(VColorUtils::lighten(base, 0.5)) > VColorUtils::luma(base),
                 qPrintable(QStringLiteral("luma %1 against %2")
                                .arg(VColorUtils::luma(VColorUtils::lighten(base, 0.5)))
                                .arg(VColorUtils::luma(base))));
        // At the ends there is nowhere to go: white shaded lighter stays white, black shaded
        // darker stays black. The rgba() values are compared because QColor's own equality also
        // looks at the colour model in which a value is stored.
        QCOMPARE(VColorUtils::shade(Qt::white, 0.5).rgba(), QColor(Qt::white).rgba());
        QCOMPARE(VColorUtils::shade(Qt::black, -0.5).rgba(), QColor(Qt::black).rgba());
    }

    void schemeFollowsPalette_data()
    {
        // The enum values travel as int and are cast back in the test, which spares registering
        // them as meta types.
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("foreground");

        // Each colour set is paired with the palette roles its normal background and text must
        // come from.
        QTest::newRow("view") << int(VColorScheme::View) << int(QPalette::Base) << int(QPalette::Text);
        QTest::newRow("window") << int(VColorScheme::Window) << int(QPalette::Window) << int(QPalette::WindowText);
        QTest::newRow("button") << int(VColorScheme::Button) << int(QPalette::Button) << int(QPalette::ButtonText);
        QTest::newRow("selection") << int(VColorScheme::Selection) << int(QPalette::Highlight)
                                   << int(QPalette::HighlightedText);
        QTest::newRow("tooltip") << int(VColorScheme::Tooltip) << int(QPalette::ToolTipBase)
                                 << int(QPalette::ToolTipText);
    }

    void schemeFollowsPalette()
    {
        QFETCH(int, set);
        QFETCH(int, background);
        QFETCH(int, foreground);

        QPalette palette;
        // Ten different colours, one for each role, so a scheme that reads the wrong role cannot
        // pass by chance.
        palette.setColor(QPalette::Base, QColor(250, 250, 240));
        palette.setColor(QPalette::Text, QColor(10, 10, 20));
        palette.setColor(QPalette::Window, QColor(230, 230, 230));
        palette.setColor(QPalette::WindowText, QColor(30, 30, 30));
        palette.setColor(QPalette::Button, QColor(220, 220, 225));
        palette.setColor(QPalette::ButtonText, QColor(5, 5, 5));
        palette.setColor(QPalette::Highlight, QColor(50, 100, 200));
        palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 200));
        palette.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
        // Has to come before the scheme is built, as the scheme takes its colours from these
        // settings.
        VGlobalSettings::setPalette(palette);

        const VColorScheme scheme(QPalette::Active, VColorScheme::ColorSet(set));
        QCOMPARE(scheme.background().color(), palette.color(QPalette::Active, QPalette::ColorRole(background)));
        QCOMPARE(scheme.foreground().color(), palette.color(QPalette::Active, QPalette::ColorRole(foreground)));
        // The state backgrounds lean toward their hue but stay backgrounds.
        const QColor negative = scheme.background(VColorScheme::NegativeBackground).color();
        const QColor positive = scheme.background(VColorScheme::PositiveBackground).color();
        // A state background that equalled the normal one would tell the user nothing.
        QVERIFY2(negative != scheme.background().color(), qPrintable(negative.name()));
        // The two state colours are compared with each other, negative redder and positive
        // greener. This checks the hue and leaves the strength of the tint open.
        QVERIFY2(negative.red() > positive.red(),
                 qPrintable(negative.name() + QLatin1String(" against ") + positive.name()));
        QVERIFY2(positive.green() > negative.green(),
                 qPrintable(positive.name() + QLatin1String(" against ") + negative.name()));
        // Inactive text has to be told apart from normal text in each of the sets.
        QVERIFY2(scheme.foreground(VColorScheme::InactiveText).color() != scheme.foreground().color(),
                 qPrintable(scheme.foreground().color().name()));
    }

    void adjustBackground()
    {
        QPalette palette = QApplication::palette();
        // Changes the palette passed in: its Base role takes the positive background of the View
        // set. The scheme below is built separately and gives the colour to expect.
        VColorScheme::adjustBackground(palette, VColorScheme::PositiveBackground, QPalette::Base, VColorScheme::View);
        const VColorScheme scheme(QPalette::Active, VColorScheme::View);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Base),
                 scheme.background(VColorScheme::PositiveBackground).color());
    }

    void settingsAreSettable()
    {
        // The spy is connected before the change, and one setPalette() must give exactly one
        // signal.
        QSignalSpy palette(VGlobalSettings::self(), &VGlobalSettings::vdisplayPaletteChanged);
        VGlobalSettings::setPalette(QPalette(QColor(40, 40, 40)));
        QCOMPARE(palette.count(), 1);

        // Each setter is read back at once through its getter. The values remain set for the tests
        // that follow.
        VGlobalSettings::setWheelMouseZooms(false);
        QVERIFY(!VGlobalSettings::wheelMouseZooms());
        VGlobalSettings::setSingleClick(false);
        QVERIFY(!VGlobalSettings::singleClick());
        VGlobalSettings::setDndEventDelay(11);
        QCOMPARE(VGlobalSettings::dndEventDelay(), 11);
        VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::NoEffects);
        // The getter returns the flags type, and QCOMPARE needs the same type on both sides, so
        // the single level is wrapped.
        QCOMPARE(VGlobalSettings::graphicEffectsLevel(), VGlobalSettings::GraphicEffects(VGlobalSettings::NoEffects));
        const QFont fixed(QStringLiteral("DejaVu Sans Mono"), 11);
        VGlobalSettings::setFixedFont(fixed);
        QCOMPARE(VGlobalSettings::fixedFont(), fixed);
    }

    void completion_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QStringList>("matches");

        // The order matters: matches come back in list order, so set-tab-width stands before
        // set-indent-width although the alphabet has it the other way round.
        const QStringList commands{"set-tab-width", "set-indent-width", "help", "sed", "goto"};
        QTest::newRow("one match") << commands << false << "go" << "goto" << QStringList{"goto"};
        // After "set-" the two names part at "t" and "i", so nothing can be added to the typed
        // text, yet both are listed as matches.
        QTest::newRow("common prefix") << commands << false << "set-" << "set-"
                                       << QStringList{"set-tab-width", "set-indent-width"};
        // The three matches share "se" and part at the third letter, "t" against "d", so
        // completion adds one letter.
        QTest::newRow("longer common prefix")
            << commands << false << "s" << "se" << QStringList{"set-tab-width", "set-indent-width", "sed"};
        // Without a match the completion is empty; the typed text is not handed back.
        QTest::newRow("no match") << commands << false << "x" << "" << QStringList();
        QTest::newRow("case respected") << commands << false << "HE" << "" << QStringList();
        // The result takes the spelling of the item, not of what was typed: "HE" becomes "help".
        QTest::newRow("case ignored") << commands << true << "HE" << "help" << QStringList{"help"};
        QTest::newRow("empty list") << QStringList() << false << "a" << "" << QStringList();
    }

    void completion()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QFETCH(QStringList, matches);

        VCompletion completion;
        completion.setItems(items);
        // Set before completing, since both calls below depend on it.
        completion.setIgnoreCase(ignoreCase);
        QCOMPARE(completion.makeCompletion(typed), completed);
        QCOMPARE(completion.allMatches(typed), matches);
        // Completing must leave the list as it was given, in the same order.
        QCOMPARE(completion.items(), items);
    }

    void comboHistory()
    {
        VComboBox combo(true);
        combo.setMaxCount(3);
        combo.addToHistory(QStringLiteral("one"));
        combo.addToHistory(QStringLiteral("two"));
        // An entry that is already there moves to the front and is not added twice: "two, one"
        // becomes "one, two".
        combo.addToHistory(QStringLiteral("one"));
        // A null text is ignored and takes no place in the history.
        combo.addToHistory(QString());
        QCOMPARE(combo.historyItems(), (QStringList{"one", "two"}));
        combo.addToHistory(QStringLiteral("three"));
        // "three" fills the limit with three, one, two. "four" goes in front and pushes out the
        // last entry, "two".
        combo.addToHistory(QStringLiteral("four"));
        QCOMPARE(combo.historyItems(), (QStringList{"four", "three", "one"}));
        // Setting the whole history drops repeated entries as well and keeps the first of them.
        combo.setHistoryItems({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(combo.historyItems(), (QStringList{"a", "b"}));
    }

    void messageWidgetShowHide()
    {
        // Without effects, showing and hiding finish inside the call, which is why the signal
        // counts below can be read with no wait. The level is set here so that the test does not
        // depend on an earlier one.
        VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::NoEffects);
        QWidget host;
        VMessageWidget message(QStringLiteral("The file is still loading."), &host);
        message.setMessageType(VMessageWidget::Warning);
        message.setWordWrap(true);
        message.setCloseButtonVisible(false);
        // The action has no parent and lives on the stack; the message widget shows a button for
        // it but does not own it.
        QAction close(QStringLiteral("&Close"), nullptr);
        message.addAction(&close);
        QCOMPARE(message.buttonActions(), QList<QAction *>{&close});
        QCOMPARE(message.messageType(), VMessageWidget::Warning);
        QVERIFY(message.wordWrap());
        QVERIFY(!message.isCloseButtonVisible());

        // A child widget is not visible until its parent is shown, so without this the isVisible()
        // check could not hold.
        host.show();
        QSignalSpy shown(&message, &VMessageWidget::showAnimationFinished);
        QSignalSpy hidden(&message, &VMessageWidget::hideAnimationFinished);
        message.animatedShow();
        // The finished signal is expected even though there was nothing to animate; callers may
        // wait for it.
        QCOMPARE(shown.count(), 1);
        QVERIFY(message.isVisible());
        message.animatedHide();
        QCOMPARE(hidden.count(), 1);
        QVERIFY(message.isHidden());
        // Taking the action away removes it from the button actions too.
        message.removeAction(&close);
        QVERIFY(message.buttonActions().isEmpty());
    }

    void colorButtonAsksTheDialog()
    {
        VColorButton button(QColor(Qt::white), QColor(Qt::gray));
        QSignalSpy changed(&button, &VColorButton::changed);
        // Answers dialog requests from its script, so button.click() comes back without a person
        // choosing a colour. The answers are used in the order they were queued.
        VScriptedDialogResponder responder;
        VDialogResponder::Answer accepted;
        accepted.result = QDialog::Accepted;
        accepted.value = QColor(Qt::darkRed);
        // First a cancelled dialog, then one accepted with dark red, matching the two clicks
        // below.
        responder.expect(VDialogResponder::ColorDialog, QDialog::Rejected)
            .expect(VDialogResponder::ColorDialog, accepted);
        button.click();
        // Cancelling keeps the colour and emits nothing.
        QCOMPARE(button.color(), QColor(Qt::white));
        QCOMPARE(changed.count(), 0);
        button.click();
        QCOMPARE(button.color(), QColor(Qt::darkRed));
        // Still one in total, which also shows that the first click did not report a change late.
        QCOMPARE(changed.count(), 1);
    }

    void pageDialogPages()
    {
        VPageDialog dialog;
        dialog.setFaceType(VPageDialog::List);
        // Connected before the first page is added, because that page becomes current and is
        // counted.
        QSignalSpy changed(&dialog, &VPageDialog::currentPageChanged);
        VPageWidgetItem *fonts = dialog.addPage(new QWidget, QStringLiteral("&Fonts"));
        fonts->setHeader(QStringLiteral("Fonts of the document"));
        fonts->setIcon(VIcon(QStringLiteral("preferences-desktop-font")));
        VPageWidgetItem *general = dialog.addPage(new QWidget, QStringLiteral("General"));
        QCOMPARE(dialog.currentPage(), fonts);
        // Adding the second page left the first one current, so there is one signal after two
        // pages.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fonts->header(), QStringLiteral("Fonts of the document"));
        // No header was set for this page, so it takes the page's name; the fonts page above has
        // one of its own.
        QCOMPARE(general->header(), QStringLiteral("General"));
        dialog.setCurrentPage(general);
        QCOMPARE(dialog.currentPage(), general);
        QCOMPARE(changed.count(), 2);
        // The current page is the one removed, so the dialog has to move on to a page that is
        // left.
        dialog.removePage(general);
        QCOMPARE(dialog.currentPage(), fonts);
        QCOMPARE(dialog.pages(), QList<VPageWidgetItem *>{fonts});
    }

    void pageListFitsItsNames_data()
    {
        QTest::addColumn<QStringList>("names");

        // A leading "-" makes a sub-page of the page before it.
        QTest::newRow("application and editor pages")
            << QStringList{"Application", "-General",        "-Sessions", "-Plugins",   "Editor Component",
                           "-Appearance", "-Fonts & Colors", "-Editing",  "-Open/Save", "-Extensions"};
        // One long name beside a short one: the list must follow the widest row.
        QTest::newRow("one long name") << QStringList{"General", "A page with a rather long name for a list"};
        QTest::newRow("short names") << QStringList{"A", "B"};
    }

    void pageListFitsItsNames()
    {
        QFETCH(QStringList, names);

        VPageDialog dialog;
        dialog.setFaceType(VPageDialog::List);
        // The latest top-level page, to which the names with a dash are attached. The first name
        // of every row in the table has no dash, so this is set before it is used.
        VPageWidgetItem *parent = nullptr;
        for (const QString &name : qAsConst(names)) {
            if (name.startsWith(QLatin1Char('-'))) {
                // Cuts off the dash: "-General" becomes "General". A dash is a mark of the table
                // and not part of the page's name.
                VPageWidgetItem *item = dialog.addSubPage(parent, new QWidget, name.mid(1));
                // The icon takes up room beside the text, so sub-pages need more width than their
                // names alone.
                item->setIcon(VIcon(QStringLiteral("preferences-desktop-font")));
            } else {
                parent = dialog.addPage(new QWidget, name);
            }
        }
        // A small dialog, so the list cannot get its width from spare room and has to claim what
        // its rows need.
        dialog.resize(300, 300);
        dialog.show();
        // Widths can be trusted only once the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>();
        QVERIFY(list);
        QVERIFY(list->isVisible());
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            // The hint covers what the delegate draws for the row, icon and margins included. It
            // is set against the viewport, which leaves out the frame and a scroll bar.
            const int needed = list->sizeHintForIndex(list->model()->index(row, 0)).width();
            QVERIFY2(list->viewport()->width() >= needed,
                     qPrintable(QStringLiteral("\"%1\" needs %2 pixels, the list shows %3")
                                    .arg(item->text())
                                    .arg(needed)
                                    .arg(list->viewport()->width())));
            // Measures the bare text as well, so the test does not rest on the delegate's hint
            // alone.
            QVERIFY2(list->fontMetrics().horizontalAdvance(item->text()) < list->viewport()->width(),
                     qPrintable(item->text()));
        }
    }

    void intNumInput()
    {
        VIntNumInput input;
        input.setRange(0, 20);
        input.setSpecialValueText(QStringLiteral("Infinity"));
        input.setLabel(QStringLiteral("Maximum inheritance depth:"));
        QSignalSpy changed(&input, &VIntNumInput::valueChanged);
        // Out of range, so it is clamped to 20. That is the first change, and the step to 0 is the
        // second.
        input.setValue(25);
        QCOMPARE(input.value(), 20);
        input.setValue(0);
        // At the minimum the special text is shown in place of the number, but value() still
        // answers 0.
        QCOMPARE(input.value(), 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(input.specialValueText(), QStringLiteral("Infinity"));
        // Limits given the wrong way round are swapped: 9 and 3 become a minimum of 3 and a
        // maximum of 9.
        input.setRange(9, 3);
        QCOMPARE(input.minimum(), 3);
        QCOMPARE(input.maximum(), 9);
    }

    void colorCombo()
    {
        VColorCombo combo;
        combo.setColor(Qt::red);
        QCOMPARE(combo.color(), QColor(Qt::red));
        // Counted after red has been chosen, so whatever that did to the list does not matter
        // below.
        const int before = combo.count();
        combo.setColor(QColor(1, 2, 3));
        QCOMPARE(combo.color(), QColor(1, 2, 3));
        // A colour the list does not have yet gets a row of its own.
        QCOMPARE(combo.count(), before + 1);
        combo.setColor(QColor(1, 2, 3));
        // Choosing it again reuses that row, so repeated choices do not make the list grow.
        QCOMPARE(combo.count(), before + 1);
    }

    void shortcutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("primary");
        QTest::addColumn<QKeySequence>("alternate");
        QTest::addColumn<QString>("back");

        // Empty text stands for no shortcut, and writes back as empty text.
        QTest::newRow("empty") << "" << QKeySequence() << QKeySequence() << "";
        QTest::newRow("one") << "Ctrl+D" << QKeySequence(Qt::CTRL + Qt::Key_D) << QKeySequence() << "Ctrl+D";
        // A semicolon parts the primary from the alternate shortcut.
        QTest::newRow("two") << "Ctrl+D; Alt+F2" << QKeySequence(Qt::CTRL + Qt::Key_D)
                             << QKeySequence(Qt::ALT + Qt::Key_F2) << "Ctrl+D; Alt+F2";
        // Blanks around the parts are dropped on reading, and writing uses the one form "; "
        // between them. That is why this row needs a text to read and another to expect back.
        QTest::newRow("loose blanks") << " Meta+X ;Shift+Ins " << QKeySequence(Qt::META + Qt::Key_X)
                                      << QKeySequence(Qt::SHIFT + Qt::Key_Insert) << "Meta+X; Shift+Ins";
    }

    void shortcutText()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, primary);
        QFETCH(QKeySequence, alternate);
        QFETCH(QString, back);

        const VShortcut shortcut(text);
        QCOMPARE(shortcut.primary(), primary);
        QCOMPARE(shortcut.alternate(), alternate);
        QCOMPARE(shortcut.toString(), back);
        // In this table the empty text is the one that gives an empty shortcut.
        QCOMPARE(shortcut.isEmpty(), text.isEmpty());
        // Reading the written form gives an equal shortcut, so a saved text can be loaded again
        // without loss.
        QCOMPARE(VShortcut(back), shortcut);
    }

    void shortcutWidget()
    {
        VShortcutWidget widget;
        QSignalSpy changed(&widget, &VShortcutWidget::shortcutChanged);
        widget.setShortcut(VShortcut(QStringLiteral("Ctrl+Alt+S")));
        // A shortcut set from code is reported in the same way as a change by the user would need
        // to be.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(widget.shortcut().primary(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
        widget.setShortcut(VShortcut(QStringLiteral("Ctrl+Alt+S")));
        // Setting an equal shortcut is no change and emits nothing, so the count stays at one.
        QCOMPARE(changed.count(), 1);
        widget.clearShortcut();
        QVERIFY(widget.shortcut().isEmpty());
        // Clearing is a change again and brings the count to two.
        QCOMPARE(changed.count(), 2);
    }

    void dialogSizeIsKept()
    {
        // The group is the only link between the two dialogs below.
        VConfigGroup group(VGlobal::config(), QStringLiteral("Print Preview"));
        {
            // This dialog is gone before the next one is made, so the size can reach the second
            // one through the group alone. 612 by 433 is odd enough not to be taken for a default
            // size.
            VDialog dialog;
            dialog.resize(612, 433);
            dialog.saveDialogSize(group);
        }
        VDialog again;
        again.restoreDialogSize(group);
        QCOMPARE(again.size(), QSize(612, 433));
    }

    void runUrlUsesTheOpener()
    {
        // Collects what the opener is called with. The lambda holds this list by reference, so the
        // opener must be taken out again before the list goes out of scope.
        QList<QPair<QString, QString>> opened;
        VRun::setOpener([&opened](const VUrl &url, const QString &mime) {
            opened << qMakePair(url.url(), mime);
            return true;
        });
        QTemporaryDir dir;
        const QString diff = dir.filePath(QStringLiteral("changes.diff"));
        // An empty file will do: it has to exist, and its type is passed along with the URL.
        QFile file(diff);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(VRun::runUrl(VUrl::fromPath(diff), QStringLiteral("text/x-patch"), nullptr, true));
        // An empty URL is refused before the opener is asked.
        QVERIFY(!VRun::runUrl(VUrl(), QStringLiteral("text/plain"), nullptr));
        const QString program = dir.filePath(QStringLiteral("tool.sh"));
        // QFile::copy() does not overwrite and returns false if the target exists, so an existing
        // file is accepted too.
        QVERIFY(file.copy(program) || QFile::exists(program));
        // Adds the owner's execute bit to the present permissions, which makes the script count as
        // a program.
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
        // With both trailing flags false, a program is neither run nor handed to the opener.
        QVERIFY(
            !VRun::runUrl(VUrl::fromPath(program), QStringLiteral("application/x-shellscript"), nullptr, false, false));
        // An empty opener puts back the normal behaviour; from here on the lambda, and its
        // reference to the local list, is no longer used.
        VRun::setOpener(VRun::Opener());
        // One entry for three calls: the two refused ones did not get as far as the opener.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first, VUrl::fromPath(diff).url());
        QCOMPARE(opened.first().second, QStringLiteral("text/x-patch"));
    }

    void missingIconIsBlank()
    {
        // Asked through VIcon, an unknown name gives a null pixmap, so the caller can tell that
        // there is nothing to draw.
        QVERIFY(VIcon(QStringLiteral("no-such-icon-anywhere")).pixmap(16, 16).isNull());
        QVERIFY(VIcon(QString()).isNull());
        const QPixmap pixmap = VIconLoader::global()->loadIcon(QStringLiteral("no-such-icon-anywhere"),
                                                               VIconLoader::Small);
        // Asked through the loader, the same name gives a pixmap of the full small size, so
        // layouts that count on 16 by 16 keep their shape.
        QCOMPARE(pixmap.size(), QSize(16, 16));
        // With the last argument true the loader gives a null pixmap instead of the 16 by 16 one.
        QVERIFY(VIconLoader::global()
                    ->loadIcon(QStringLiteral("no-such-icon-anywhere"), VIconLoader::Small, 0,
                               VIconLoader::DefaultState, nullptr, true)
                    .isNull());
    }

    void fontRequesterAsksTheChooser()
    {
        VFontRequester requester;
        const QFont start(QStringLiteral("DejaVu Sans"), 10);
        requester.setFont(start);
        // The label names the font in use, so it has to follow setFont().
        QVERIFY2(requester.label()->text().contains(QStringLiteral("DejaVu Sans")),
                 qPrintable(requester.label()->text()));
        // Connected after the first setFont(), so it counts what comes from the chooser.
        QSignalSpy selected(&requester, &VFontRequester::fontSelected);

        const QFont chosen(QStringLiteral("DejaVu Serif"), 14);
        VScriptedDialogResponder responder;
        VDialogResponder::Answer accepted;
        accepted.result = QDialog::Accepted;
        accepted.value = chosen;
        // One accepted and one cancelled answer, used up in this order by the two clicks below.
        responder.expect(VDialogResponder::FontDialog, accepted)
            .expect(VDialogResponder::FontDialog, int(QDialog::Rejected));
        requester.button()->click();
        // The chooser must open on the font that is set, not on a default one.
        QCOMPARE(responder.requests().first().initialValue.value<QFont>(), start);
        QCOMPARE(requester.font(), chosen);
        QCOMPARE(selected.size(), 1);
        QVERIFY2(requester.label()->text().contains(QStringLiteral("DejaVu Serif")),
                 qPrintable(requester.label()->text()));

        // A cancelled chooser changes nothing.
        requester.button()->click();
        QCOMPARE(requester.font(), chosen);
        QCOMPARE(selected.size(), 1);
        // Both answers were used, so the second click did open the chooser and the unchanged font
        // comes from cancelling it.
        QCOMPARE(responder.pendingAnswers(), 0);
    }

    void buttonGroupNumbersItsButtons()
    {
        VButtonGroup group;
        QSignalSpy changed(&group, &VButtonGroup::changed);
        // An index set before its button exists is taken when it appears.
        group.setSelected(1);
        // The radio buttons become children of the group when this layout takes them, and that is
        // when the group gets to know them.
        auto *layout = new QVBoxLayout(&group);
        auto *first = new QRadioButton(QStringLiteral("first"));
        auto *second = new QRadioButton(QStringLiteral("second"));
        layout->addWidget(first);
        layout->addWidget(second);
        // Numbers follow the order of adding, so index 1 is the second button. The index set above
        // had to wait until that button arrived.
        QCOMPARE(group.selected(), 1);
        QVERIFY(second->isChecked());
        QCOMPARE(group.id(first), 0);
        // The "current" property mirrors selected(), so code that works through properties sees
        // the same index.
        QCOMPARE(group.property("current").toInt(), 1);
        // The delayed selection is reported once, with the index that was asked for; adding the
        // first button reported nothing.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        first->click();
        QCOMPARE(group.selected(), 0);
        QCOMPARE(changed.size(), 2);
        group.setSelected(0);
        // Selecting the button that is already selected is no change, so no signal follows.
        QCOMPARE(changed.size(), 2);
    }

    void configDialogTracksChanges()
    {
        QTemporaryDir dir;
        // The settings file lies in the temporary folder, so the test neither reads nor changes
        // the user's own settings.
        VConfigSkeleton skeleton(
            VSharedConfig::openConfig(dir.filePath(QStringLiteral("trackrc")), VConfig::SimpleConfig));
        int level = 0;
        int count = 0;
        // The item is tied to the variable level; the last argument is the default, 2 here and 4
        // for Count.
        auto *levelItem = skeleton.addItemInt(QStringLiteral("Level"), level, 2);
        auto *countItem = skeleton.addItemInt(QStringLiteral("Count"), count, 4);
        countItem->setMinValue(1);
        countItem->setMaxValue(8);
        Q_UNUSED(levelItem);
        // The current values 3 and 5 differ from the defaults 2 and 4. Without that difference the
        // Default button would have nothing to do and start out disabled.
        level = 3;
        count = 5;

        auto *page = new QWidget;
        auto *group = new VButtonGroup(page);
        // The dialog ties a widget to the settings item named after the "vcfg_" prefix, here
        // Level.
        group->setObjectName(QStringLiteral("vcfg_Level"));
        auto *layout = new QVBoxLayout(group);
        QList<QRadioButton *> radios;
        // Four buttons, numbered 0 to 3 by the group, so the selected index is the value of Level.
        for (int i = 0; i < 4; ++i) {
            radios << new QRadioButton(QString::number(i));
            layout->addWidget(radios.last());
        }
        auto *spin = new QSpinBox(page);
        // A range unlike the item's, to show that the dialog replaces it: 3 to 10 becomes 1 to 8
        // once the page is added.
        spin->setRange(3, 10);
        spin->setObjectName(QStringLiteral("vcfg_Count"));
        auto *colour = new VColorButton(page);
        // There is no item of this name. The dialog has to pass over such a widget without
        // trouble.
        colour->setObjectName(QStringLiteral("vcfg_NoSuchItem"));

        VConfigDialog dialog(nullptr, QStringLiteral("tracked"), &skeleton);
        // Adding the page is what ties the named widgets to their items and loads the values, so
        // the names must be set before.
        dialog.addPage(page, QStringLiteral("Page"));
        QCOMPARE(group->selected(), 3);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 8);
        QCOMPARE(spin->value(), 5);
        // At the start the widgets equal the stored values, so there is nothing to apply, but they
        // differ from the defaults, so Default is offered.
        QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));
        QVERIFY(dialog.isButtonEnabled(VDialog::Default));

        radios.at(1)->click();
        QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
        // Back to the stored 3. Apply goes by the difference from the stored value and not by
        // whether a widget was touched, so it is disabled again.
        radios.at(3)->click();
        QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));

        // Default changes the widgets alone: they show 2 and 4 while level is still 3. The
        // variables follow when Apply is clicked.
        dialog.button(VDialog::Default)->click();
        QCOMPARE(group->selected(), 2);
        QCOMPARE(spin->value(), 4);
        QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
        QVERIFY(!dialog.isButtonEnabled(VDialog::Default));
        QCOMPARE(level, 3);
        dialog.button(VDialog::Apply)->click();
        QCOMPARE(level, 2);
        QCOMPARE(count, 4);
        QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));
    }

    void configDialogBindsNamedWidgets()
    {
        QTemporaryDir dir;
        VConfigSkeleton skeleton(
            VSharedConfig::openConfig(dir.filePath(QStringLiteral("boundrc")), VConfig::SimpleConfig));
        QFont font(QStringLiteral("DejaVu Sans"), 9);
        bool flag = false;
        // Font and Flag are tied to the two variables; both are then given values unlike their
        // defaults, so the dialog has something to show.
        skeleton.addItemFont(QStringLiteral("Font"), font, QFont());
        skeleton.addItemBool(QStringLiteral("Flag"), flag, false);
        flag = true;
        font = QFont(QStringLiteral("DejaVu Serif"), 12);

        auto *page = new QWidget;
        auto *requester = new VFontRequester(page);
        requester->setObjectName(QStringLiteral("vcfg_Font"));
        auto *check = new QCheckBox(page);
        check->setObjectName(QStringLiteral("vcfg_Flag"));
        auto *stranger = new QCheckBox(page);
        // This check box matches no item and must keep the state it was created with.
        stranger->setObjectName(QStringLiteral("vcfg_NoSuchItem"));

        VConfigDialog dialog(nullptr, QStringLiteral("bound"), &skeleton);
        QSignalSpy changed(&dialog, &VConfigDialog::settingsChanged);
        dialog.addPage(page, QStringLiteral("Page"));
        // The widgets take the values from the variables as soon as the page is added.
        QCOMPARE(requester->font(), font);
        QVERIFY(check->isChecked());
        QVERIFY(!stranger->isChecked());

        const QFont picked(QStringLiteral("DejaVu Sans Mono"), 15);
        // Changed from code and not by a click; updateSettings() must pick up what the widgets
        // hold, however it got there.
        requester->setFont(picked);
        check->setChecked(false);
        // Carries the widgets' values over to the variables and writes them to the file.
        dialog.updateSettings();
        QCOMPARE(font, picked);
        QVERIFY(!flag);
        // Two settings changed in one update, and this gives one signal.
        QCOMPARE(changed.size(), 1);

        // What was written reads back.
        font = QFont();
        // The variable was emptied just before, so the picked font can come back only through the
        // file.
        skeleton.readConfig();
        QCOMPARE(font, picked);
        flag = true;
        // Goes the other way from updateSettings(): the variable set directly above reaches the
        // check box.
        dialog.updateWidgets();
        QVERIFY(check->isChecked());
    }

    // A menu title is bold and wider than the entries below it may be: the
    // menu is made wide enough to show the whole of it.
    void menuTitleFits_data()
    {
        QTest::addColumn<QString>("title");
        // An icon needs room of its own beside the text.
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("before");
        QTest::newRow("image title") << "Image (522 by 106 pixels)" << false << false;
        QTest::newRow("with an icon") << "Image (522 by 106 pixels)" << true << false;
        QTest::newRow("inserted before an entry") << "Text (1234 characters) and more words" << false << true;
    }

    void menuTitleFits()
    {
        QFETCH(QString, title);
        QFETCH(bool, icon);
        QFETCH(bool, before);
        VMenu menu;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon titleIcon = icon ? QIcon(pixmap) : QIcon();
        // A title put in front of an entry needs that entry to exist, so in that case it is made
        // after the two actions below.
        QAction *section = before ? nullptr : menu.addTitle(titleIcon, title);
        QAction *copy = menu.addAction(QStringLiteral("Copy to Clipboard"));
        menu.addAction(QStringLiteral("Save to File..."));
        if (before)
            section = menu.addTitle(titleIcon, title, copy);
        menu.popup(QPoint(10, 10));
        // The geometry of the entries is settled once the menu is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The title's font may set no more than its weight; resolve() fills the rest from the
        // menu's font, which gives the font to measure with.
        const QFont bold = section->font().resolve(menu.font());
        QVERIFY(bold.bold());
        // What the style takes off each side before it draws the text.
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + 10;
        // The row's rectangle could be wide enough and still reach past the edge of the menu, so
        // the menu's own width is checked as well.
        QVERIFY2(menu.actionGeometry(section).width() >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(menu.actionGeometry(section).width()).arg(needed)));
        QVERIFY2(menu.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(menu.width()).arg(needed)));
        menu.hide();
    }

    void pluginSelectorShowsItsRowsWhole_data()
    {
        QTest::addColumn<QStringList>("plugins");
        QTest::addColumn<QStringList>("rows");

        // With no plugins the category must still be there, with its heading and no rows below it.
        QTest::newRow("none installed: the heading alone") << QStringList() << QStringList();
        QTest::newRow("two") << QStringList{"Close Except Like", "Line Wrapping Helper"}
                             << QStringList{"Close Except Like", "Line Wrapping Helper"};
    }

    void pluginSelectorShowsItsRowsWhole()
    {
        QFETCH(QStringList, plugins);
        QFETCH(QStringList, rows);

        QList<VPluginInfo> infos;
        for (const QString &name : plugins) {
            // The service is built in memory from a name, a lower-case identifier and one service
            // type, so no plugin has to be installed.
            infos << VPluginInfo(VService::Ptr(new VService(name, name.toLower(), {QStringLiteral("Penna/Plugin")})));
        }
        VPluginSelector selector;
        // The third argument is the heading under which the rows appear.
        selector.addPlugins(infos, VPluginSelector::IgnoreConfigFile, QStringLiteral("Editor Plugins"),
                            QStringLiteral("Editor"));
        // As small as a page of a dialog at its smallest.
        selector.resize(selector.minimumSizeHint().expandedTo(QSize(300, 200)));
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));

        auto *tree = selector.findChild<QTreeWidget *>();
        QVERIFY(tree);
        // The heading is the one top-level item, and the plugins are its children.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *category = tree->topLevelItem(0);
        QCOMPARE(category->text(0), QStringLiteral("Editor Plugins"));
        // Children of a collapsed item have no place on screen, so the rectangles asked for below
        // would be empty.
        QVERIFY(category->isExpanded());
        QStringList shown;
        for (int i = 0; i < category->childCount(); ++i) {
            QTreeWidgetItem *row = category->child(i);
            QVERIFY2(tree->visualItemRect(row).isValid(), qPrintable(row->text(0)));
            shown << row->text(0);
        }
        // Names and order must both match what was handed in.
        QCOMPARE(shown, rows);
        for (int i = 0; i < category->childCount(); ++i) {
            // The user switches a plugin on or off with the check box of its row, so the row must
            // be checkable.
            QVERIFY(category->child(i)->flags() & Qt::ItemIsUserCheckable);
        }

        // No name is cut: the first column holds the widest of them, with its indentation.
        const QFontMetrics metrics = tree->fontMetrics();
        for (int i = 0; i < category->childCount(); ++i) {
            QTreeWidgetItem *row = category->child(i);
            const QRect rect = tree->visualItemRect(row);
            // rect.x() already holds the indentation of the row, so adding the width of the name
            // gives its right edge, which may not pass the edge of the column.
            QVERIFY2(
                rect.x() + metrics.horizontalAdvance(row->text(0)) <= tree->columnWidth(0),
                qPrintable(QStringLiteral("%1 at %2 in %3").arg(row->text(0)).arg(rect.x()).arg(tree->columnWidth(0))));
        }
        // The heading is measured separately, with one step of indentation in front. In the row
        // without plugins this is the one width that gets checked.
        QVERIFY2(metrics.horizontalAdvance(category->text(0)) + tree->indentation() <= tree->columnWidth(0),
                 qPrintable(QString::number(tree->columnWidth(0))));
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(VWidgetsTest)

#include "vwidgetstest.moc"
