// The style tree: its columns, default-style rows and item rows, the
// property toggles and what they write back, colours from the dialog and its
// default choice, unsetting backgrounds, the "Use Default Style" column and
// entry, group headings, and what a click on the name does.

#include "catalogtestdata.h"
#include "orvikdocument.h"
#include "orvikstyletreedelegate.h"
#include "orvikstyletreewidget.h"
#include "orvikstyletreewidgetitem.h"

#include <vmenu.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Tests keep their own pointer to a style they hand to the tree, so they can look at the same
// object after an edit.
typedef Penna::Attribute::Ptr AttributePtr;

// Sets just a text colour and a selected text colour. Bold, italic and both backgrounds stay
// unset, so a test that finds one of them knows it came from the item style or from an edit.
AttributePtr defaultStyle()
{
    AttributePtr style(new Penna::Attribute);
    style->setForeground(QColor(Qt::darkRed));
    style->setSelectedForeground(QColor(Qt::white));
    return style;
}

// Gives a new object on each call, with default style index 0. Rows in one tree therefore share no
// item style unless a test passes the same pointer twice.
ZazodExtendedAttribute::Ptr itemStyle(const QString &name = QStringLiteral("Item"))
{
    return ZazodExtendedAttribute::Ptr(new ZazodExtendedAttribute(name, 0));
}

// The cast gives null for a plain QTreeWidgetItem such as a group heading, so use it on rows made
// by addItem.
ZazodStyleTreeWidgetItem *styleRow(QTreeWidgetItem *item)
{
    return dynamic_cast<ZazodStyleTreeWidgetItem *>(item);
}

// Opens the cell as the edit key does.
void editCell(ZazodStyleTreeWidget &tree, QTreeWidgetItem *item, int column)
{
    // The key acts on the current cell, so the column has to be made current along with the item.
    tree.setCurrentItem(item, column);
    QTest::keyClick(&tree, Qt::Key_F2);
}

// Needed where a test uses on-screen geometry, such as a right click or a grabbed image. It
// returns void because QVERIFY leaves the function with a bare return.
void showTree(ZazodStyleTreeWidget &tree)
{
    tree.resize(900, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
}

// Right-clicks the row; the menu's entries are recorded by the responder.
void contextMenu(ZazodStyleTreeWidget &tree, QTreeWidgetItem *item)
{
    tree.setCurrentItem(item, 0);
    // visualItemRect is in viewport coordinates. The event goes to the viewport too, so the centre
    // serves unchanged as the local position and is mapped just for the global one.
    const QPoint pos = tree.visualItemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree.viewport()->mapToGlobal(pos));
    // sendEvent returns after the event has been handled. The answer for the menu must therefore
    // be queued with the responder before this helper is called.
    QApplication::sendEvent(tree.viewport(), &event);
}

// The text has to match the entry as the menu holds it, with its ampersand where there is one:
// "&Italic", but "Unset Background Color".
VDialogResponder::Answer menuChoice(const QString &entry)
{
    VDialogResponder::Answer answer;
    answer.value = entry;
    return answer;
}

// An accepted dialog with an invalid QColor() stands for the choice of the default colour, and a
// valid colour for an ordinary pick. A cancelled dialog is scripted with QDialog::Rejected
// instead.
VDialogResponder::Answer colorAnswer(const QColor &color)
{
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = color;
    return answer;
}
}

// The slots build their own tree and styles, so an edit in one does not reach another. What they
// share is the catalog and the document from initTestCase.
class OrvikStyleTreeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void columns_data();
    void columns();
    void defaultStyleRow();
    void itemRowMergesActualStyle();
    void underlineWrittenBack();
    void unsetBackground();
    void dialogDefaultChoice_data();
    void dialogDefaultChoice();
    void cancelledDialogStillWritesBack();
    void useDefaultColumn_data();
    void useDefaultColumn();
    void useDefaultStyleOnEqualRow();
    void useDefaultStyleResetsRow();
    void groupHeadings();
    void nameColumnDoesNothing();
    void menuOverHeadingOrEmptyArea();
    void painting();

private:
    // Made in initTestCase and deleted in cleanupTestCase; the test slots do not touch it
    // directly.
    ZazodDocument *m_doc = nullptr;
};

void OrvikStyleTreeTest::initTestCase()
{
    // Each entry is context, source text and translation. "Selected" and "Background" are left out
    // on purpose of the comparison in columns(), which expects them in English next to the
    // translated headings. If this check fails, QtTest runs none of the test slots.
    QVERIFY(CatalogTest::useEditorCatalog({{"@title:column Meaning of text in editor", "Context", "Kontext"},
                                           {"@title:column Text style", "Normal", "Gewoon"},
                                           {"@title:column Text style", "Background Selected", "Achter gekozen"},
                                           {"No text or background color set", "None set", "Niets"}}));
    // Keeps the editor object, whose renderer settings give the tree's background.
    m_doc = new ZazodDocument;
}

void OrvikStyleTreeTest::cleanupTestCase()
{
    // Still null if the catalog check in initTestCase failed, and deleting null does nothing.
    delete m_doc;
}

void OrvikStyleTreeTest::columns_data()
{
    QTest::addColumn<bool>("useDefaults");
    QTest::addColumn<int>("count");
    // The one column more for item styles is number 9, "Use Default Style".
    QTest::newRow("default styles") << false << 9;
    QTest::newRow("item styles") << true << 10;
}

void OrvikStyleTreeTest::columns()
{
    QFETCH(bool, useDefaults);
    QFETCH(int, count);
    // The second argument picks the kind of tree: true adds the column for going back to the
    // default style.
    ZazodStyleTreeWidget tree(nullptr, useDefaults);
    QCOMPARE(tree.columnCount(), count);
    QTreeWidgetItem *header = tree.headerItem();
    QCOMPARE(header->text(0), QStringLiteral("Kontext"));
    // "Gewoon" and "Achter gekozen" come from the catalog under the context "@title:column Text
    // style". A changed context in the widget would bring back the English text and fail here.
    QCOMPARE(header->text(5), QStringLiteral("Gewoon"));
    QCOMPARE(header->text(6), QStringLiteral("Selected"));
    QCOMPARE(header->text(7), QStringLiteral("Background"));
    QCOMPARE(header->text(8), QStringLiteral("Achter gekozen"));
    // These are the toggle columns, such as bold in 1 and italic in 2. Their headings carry no
    // text; the message prints whatever text was found.
    for (int column = 1; column <= 4; ++column)
        QVERIFY2(header->text(column).isEmpty(), qPrintable(header->text(column)));
    if (useDefaults)
        QCOMPARE(header->text(9), QStringLiteral("Use Default Style"));
    QVERIFY(!tree.rootIsDecorated());
}

// A row added without an item style edits the given default style itself. The test checks this by
// pointer, then toggles bold by key and italic by menu and reads both from the original object.
void OrvikStyleTreeTest::defaultStyleRow()
{
    ZazodStyleTreeWidget tree(nullptr, false);
    showTree(tree);
    AttributePtr style = defaultStyle();
    tree.addItem(QStringLiteral("Normal"), style);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    QVERIFY(item->isDefault());
    QCOMPARE(item->currentStyle().data(), style.data());
    // The spy is made after addItem, so the counts below cover edits and not the filling of the
    // tree.
    QSignalSpy changed(&tree, &ZazodStyleTreeWidget::changed);

    // Bold starts unset, so one key press turns it on: the style, the check state in column 1 and
    // the signal must all follow.
    editCell(tree, item, ZazodStyleTreeWidgetItem::Bold);
    QVERIFY(style->fontBold());
    QCOMPARE(item->data(1, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(changed.count(), 1);

    VScriptedDialogResponder responder;
    // Queued before the right click, because the menu is answered while the event is being
    // handled.
    responder.expect(VDialogResponder::PopupMenu, menuChoice(QStringLiteral("&Italic")));
    contextMenu(tree, item);
    const QStringList entries = responder.requests().first().buttons;
    QVERIFY2(!entries.contains(QStringLiteral("Use &Default Style")), qPrintable(entries.join(" | ")));
    // The full list also shows that no "Unset" entry is offered, as this style has neither
    // background set.
    QCOMPARE(entries, (QStringList{"&Bold", "&Italic", "&Underline", "S&trikeout", "Normal &Color...",
                                   "&Selected Color...", "&Background Color...", "S&elected Background Color..."}));
    QVERIFY(style->fontItalic());
    // The spy's count adds up: one for bold by key and one for italic by menu.
    QCOMPARE(changed.count(), 2);
}

// An item row shows a merged copy: the default style with the item's own properties over it. Here
// italic comes from the item and dark red from the default, and the copy is a different object
// from the default.
void OrvikStyleTreeTest::itemRowMergesActualStyle()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    actual->setFontItalic(true);
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    QVERIFY(!item->isDefault());
    QVERIFY2(item->currentStyle().data() != style.data(), "the row shares the style it was given");
    QVERIFY(item->currentStyle()->fontItalic());
    QCOMPARE(item->currentStyle()->foreground().color(), QColor(Qt::darkRed));
    // The name cell is drawn in the merged style, so its colour and font roles must agree with
    // currentStyle(). With no background in either style the background role has to be invalid,
    // not an empty brush.
    QCOMPARE(item->data(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
    QVERIFY(item->data(0, Qt::FontRole).value<QFont>().italic());
    QVERIFY(!item->data(0, Qt::BackgroundRole).isValid());
    QCOMPARE(item->data(2, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(item->text(0), QStringLiteral("Item"));
    QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
}

// Toggles underline on and off and checks that each step reaches the item's own style, while the
// shared default style stays untouched.
void OrvikStyleTreeTest::underlineWrittenBack()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    tree.addItem(QStringLiteral("Item"), style, actual);
    QTreeWidgetItem *item = tree.topLevelItem(0);

    editCell(tree, item, ZazodStyleTreeWidgetItem::Underline);
    QVERIFY(actual->hasProperty(0x2023));
    QCOMPARE(actual->intProperty(0x2023), int(QTextCharFormat::SingleUnderline));
    editCell(tree, item, ZazodStyleTreeWidgetItem::Underline);
    // NoUnderline is 0, and intProperty also returns 0 for a property that is not set. The check
    // therefore accepts either form of "off".
    QCOMPARE(actual->intProperty(0x2023), int(QTextCharFormat::NoUnderline));
    QVERIFY(!actual->fontUnderline());
    // The item's own name and default style stay.
    QCOMPARE(actual->name(), QStringLiteral("Item"));
    // The write-back must keep the default style index, which ties the item to its default style.
    QVERIFY(actual->hasProperty(ZazodExtendedAttribute::AttributeDefaultStyleIndex));
    QVERIFY(!style->hasProperty(0x2023));
}

// Unsetting is not the same as going back to the default. The default is yellow and the item cyan;
// after the menu choice the row has no background at all, rather than yellow.
void OrvikStyleTreeTest::unsetBackground()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    showTree(tree);
    AttributePtr style = defaultStyle();
    style->setBackground(QColor(Qt::yellow));
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    actual->setBackground(QColor(Qt::cyan));
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    QSignalSpy changed(&tree, &ZazodStyleTreeWidget::changed);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, menuChoice(QStringLiteral("Unset Background Color")));
    contextMenu(tree, item);
    // The menu offers an "Unset" entry just for a background that is set. Neither style has a
    // selected background, so that entry must be missing.
    QVERIFY2(!responder.requests().first().buttons.contains(QStringLiteral("Unset Selected Background Color")),
             qPrintable(responder.requests().first().buttons.join(QLatin1Char('|'))));
    QVERIFY(!item->currentStyle()->hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!actual->hasProperty(QTextFormat::BackgroundBrush));
    // The colour cells hand their brush out under the display role; an unset colour shows there as
    // an empty QBrush.
    QCOMPARE(item->data(ZazodStyleTreeWidgetItem::Background, Qt::DisplayRole).value<QBrush>(), QBrush());
    QCOMPARE(changed.count(), 1);
    // The default keeps its own background.
    QCOMPARE(style->background().color(), QColor(Qt::yellow));
}

void OrvikStyleTreeTest::dialogDefaultChoice_data()
{
    // Whether the default style has a text colour decides what the default choice does: take over
    // that colour or remove the property.
    QTest::addColumn<bool>("defaultHasBrush");
    QTest::newRow("default style has a text colour") << true;
    QTest::newRow("default style has none") << false;
}

void OrvikStyleTreeTest::dialogDefaultChoice()
{
    QFETCH(bool, defaultHasBrush);
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style(new Penna::Attribute);
    if (defaultHasBrush)
        style->setForeground(QColor(Qt::darkGreen));
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    actual->setForeground(QColor(Qt::magenta));
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));

    VScriptedDialogResponder responder;
    // The invalid colour in an accepted answer means "default". The item starts with magenta, so
    // leaving the colour alone would fail in both data rows.
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor()));
    editCell(tree, item, ZazodStyleTreeWidgetItem::Foreground);
    // The dialog must open with the colour the row shows now, not with the default style's.
    QCOMPARE(responder.requests().first().initialValue.value<QColor>(), QColor(Qt::magenta));
    if (defaultHasBrush) {
        QCOMPARE(item->currentStyle()->foreground().color(), QColor(Qt::darkGreen));
        QCOMPARE(actual->foreground().color(), QColor(Qt::darkGreen));
    } else {
        // With no default colour to take over, the property itself must go from both the merged
        // copy and the item's style. A brush left behind would count as a setting of its own.
        QVERIFY(!item->currentStyle()->hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!actual->hasProperty(QTextFormat::ForegroundBrush));
    }

    // A real colour is a brush of that colour.
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(1, 2, 3)));
    editCell(tree, item, ZazodStyleTreeWidgetItem::SelectedBackground);
    // Compares whole brushes, so the pattern has to be solid as well as the colour right.
    QCOMPARE(actual->selectedBackground(), QBrush(QColor(1, 2, 3)));
}

// Cancelling leaves the background unset, yet the row still writes back and signals once. The item
// had no text colour of its own; the merged copy has dark red from the default, and that is what
// lands in the item's style.
void OrvikStyleTreeTest::cancelledDialogStillWritesBack()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    QSignalSpy changed(&tree, &ZazodStyleTreeWidget::changed);
    VScriptedDialogResponder responder;
    // The bare dialog code takes the place of an Answer, as there is no colour to hand back.
    responder.expect(VDialogResponder::ColorDialog, QDialog::Rejected);
    editCell(tree, item, ZazodStyleTreeWidgetItem::Background);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!actual->hasProperty(QTextFormat::BackgroundBrush));
    // Written back: the merged copy's properties that the item did not set.
    QCOMPARE(actual->foreground().color(), QColor(Qt::darkRed));
}

// The box is checked while the row looks like its default style. Bold, italic, underline,
// strike-out and the four colours count; the name and the font family do not.
void OrvikStyleTreeTest::useDefaultColumn_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("checked");
    QTest::newRow("nothing of its own") << "" << true;
    QTest::newRow("another name only") << "name" << true;
    QTest::newRow("font family differs") << "family" << true;
    QTest::newRow("bold") << "bold" << false;
    QTest::newRow("italic") << "italic" << false;
    QTest::newRow("underline") << "underline" << false;
    QTest::newRow("strike-out") << "strike" << false;
    QTest::newRow("text colour") << "text" << false;
    QTest::newRow("background") << "background" << false;
    QTest::newRow("selected text") << "selectedText" << false;
    QTest::newRow("selected background") << "selectedBackground" << false;
    // Values are compared, not whether a property is set: dark red over a dark red default still
    // counts as the default.
    QTest::newRow("same text colour set again") << "sameText" << true;
}

void OrvikStyleTreeTest::useDefaultColumn()
{
    QFETCH(QString, change);
    QFETCH(bool, checked);
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    // At most one property is changed per data row, so a wrong check state points at a single
    // property.
    if (change == "name")
        actual->setName(QStringLiteral("Another"));
    else if (change == "family")
        actual->setFontFamily(QStringLiteral("Serif"));
    else if (change == "bold")
        actual->setFontBold(true);
    else if (change == "italic")
        actual->setFontItalic(true);
    else if (change == "underline")
        actual->setFontUnderline(true);
    else if (change == "strike")
        actual->setFontStrikeOut(true);
    else if (change == "text")
        actual->setForeground(QColor(Qt::blue));
    else if (change == "background")
        actual->setBackground(QColor(Qt::blue));
    else if (change == "selectedText")
        actual->setSelectedForeground(QColor(Qt::blue));
    else if (change == "selectedBackground")
        actual->setSelectedBackground(QColor(Qt::blue));
    else if (change == "sameText")
        actual->setForeground(QColor(Qt::darkRed));
    // The item style is finished before the row is added, since the test looks at the state a new
    // row starts with.
    tree.addItem(QStringLiteral("Item"), style, actual);
    QCOMPARE(tree.topLevelItem(0)->data(ZazodStyleTreeWidgetItem::UseDefaultStyle, Qt::CheckStateRole).toInt(),
             int(checked ? Qt::Checked : Qt::Unchecked));
}

// Choosing the column on a row that already matches its default does not uncheck it. It brings up
// one message, and the row stays as it was.
void OrvikStyleTreeTest::useDefaultStyleOnEqualRow()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    // Copied by value. A second pointer would follow any change and make the comparisons below
    // pass regardless.
    const Penna::Attribute before = *item->currentStyle();
    const ZazodExtendedAttribute actualBefore = *actual;

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    editCell(tree, item, ZazodStyleTreeWidgetItem::UseDefaultStyle);
    QCOMPARE(responder.requests().size(), 1);
    const VDialogResponder::Request request = responder.requests().first();
    QCOMPARE(request.text,
             QStringLiteral("\"Use Default Style\" will be automatically unset when you change any style properties."));
    QCOMPARE(request.caption, QStringLiteral("Zazod Styles"));
    // The name under which the "don't ask again" answer is kept; renaming it would bring the
    // message back for users who had turned it off.
    QCOMPARE(request.dontAskAgainName, QStringLiteral("Zazod hl config use defaults"));
    // The row shows what it showed, and its own name and default style stay.
    QVERIFY2(*item->currentStyle() == before, "the row's style changed");
    QCOMPARE(actual->name(), actualBefore.name());
    QCOMPARE(actual->defaultStyleIndex(), actualBefore.defaultStyleIndex());
    QCOMPARE(item->data(ZazodStyleTreeWidgetItem::UseDefaultStyle, Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// The row differs in bold and background, so the same key press now resets it instead of showing
// the message. The box goes from unchecked to checked.
void OrvikStyleTreeTest::useDefaultStyleResetsRow()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    showTree(tree);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    actual->setFontBold(true);
    actual->setBackground(QColor(Qt::blue));
    tree.addItem(QStringLiteral("Item"), style, actual);
    ZazodStyleTreeWidgetItem *item = styleRow(tree.topLevelItem(0));
    QCOMPARE(item->data(ZazodStyleTreeWidgetItem::UseDefaultStyle, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    editCell(tree, item, ZazodStyleTreeWidgetItem::UseDefaultStyle);
    QCOMPARE(item->data(ZazodStyleTreeWidgetItem::UseDefaultStyle, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The default sets neither property, so they must be removed from the item's style and not
    // merely given neutral values. The item keeps its name.
    QVERIFY(!actual->hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!actual->hasProperty(QTextFormat::FontWeight));
    QCOMPARE(actual->name(), QStringLiteral("Item"));
}

// A heading takes its colours from its first child. "Tag" is added second with the default's dark
// red, and the heading must still show the blue of "Comment".
void OrvikStyleTreeTest::groupHeadings()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    // A plain item, not a style row. The tree is its parent and deletes it.
    QTreeWidgetItem *heading = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("HTML")});
    heading->setBackground(0, QColor(Qt::gray));
    ZazodExtendedAttribute::Ptr first = itemStyle(QStringLiteral("HTML:Comment"));
    first->setForeground(QColor(Qt::blue));
    tree.addItem(heading, QStringLiteral("Comment"), style, first);
    tree.addItem(heading, QStringLiteral("Tag"), style, itemStyle(QStringLiteral("HTML:Tag")));
    QCOMPARE(heading->foreground(0).color(), QColor(Qt::blue));
    // No background on the first row: the heading keeps its own.
    QCOMPARE(heading->background(0).color(), QColor(Qt::gray));

    // A background on the first row reaches the heading with the edit.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(Qt::yellow)));
    editCell(tree, heading->child(0), ZazodStyleTreeWidgetItem::Background);
    QCOMPARE(heading->background(0).color(), QColor(Qt::yellow));
}

// Context is the name column. The edit key there must neither change the style nor open a dialog;
// the responder gets no scripted answer and is there to record any request.
void OrvikStyleTreeTest::nameColumnDoesNothing()
{
    VScriptedDialogResponder responder;
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    tree.addItem(QStringLiteral("Item"), style, itemStyle());
    QSignalSpy changed(&tree, &ZazodStyleTreeWidget::changed);
    editCell(tree, tree.topLevelItem(0), ZazodStyleTreeWidgetItem::Context);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(responder.requests().size(), 0);
}

// Neither place has a style to edit: the heading is no style row, and the second click hits no
// item. The count is checked once, after both events.
void OrvikStyleTreeTest::menuOverHeadingOrEmptyArea()
{
    VScriptedDialogResponder responder;
    ZazodStyleTreeWidget tree(nullptr, true);
    showTree(tree);
    QTreeWidgetItem *heading = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Group")});
    tree.addItem(heading, QStringLiteral("Item"), defaultStyle(), itemStyle());
    contextMenu(tree, heading);
    // Five pixels above the viewport's lower edge, far below the two short rows the tree can show
    // at this size.
    const QPoint below(10, tree.viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, tree.viewport()->mapToGlobal(below));
    QApplication::sendEvent(tree.viewport(), &event);
    QCOMPARE(responder.requests().size(), 0);
}

void OrvikStyleTreeTest::painting()
{
    ZazodStyleTreeWidget tree(nullptr, true);
    AttributePtr style = defaultStyle();
    ZazodExtendedAttribute::Ptr actual = itemStyle();
    actual->setBackground(QColor(Qt::green));
    tree.addItem(QStringLiteral("Coloured"), style, actual);
    tree.addItem(QStringLiteral("Plain"), style, itemStyle());
    showTree(tree);
    // The tree must use its own delegate; the brush lookups and the cell painting below go through
    // it.
    auto *delegate = qobject_cast<ZazodStyleTreeDelegate *>(tree.itemDelegate());
    QVERIFY(delegate);
    const QModelIndex coloured = tree.model()->index(0, 0);
    const QModelIndex plain = tree.model()->index(1, 0);
    // The brush is asked for by column number, so the index may be that of the row's name cell.
    QCOMPARE(delegate->getBrushForColorColumn(coloured, ZazodStyleTreeWidgetItem::Background),
             QBrush(QColor(Qt::green)));
    QCOMPARE(delegate->getBrushForColorColumn(plain, ZazodStyleTreeWidgetItem::Background), QBrush());
    const QImage image = tree.viewport()->grab().toImage();
    // visualRect is in viewport coordinates and the image is a grab of that viewport, so the
    // cell's centre can be read straight from the image.
    const QRect cell = tree.visualRect(coloured.sibling(0, ZazodStyleTreeWidgetItem::Background));
    QVERIFY(cell.isValid());
    QCOMPARE(QColor(image.pixel(cell.center())), QColor(Qt::green));
    // The same column one row down, so that green painted over the whole column would not pass.
    QVERIFY2(QColor(image.pixel(tree.visualRect(plain.sibling(1, ZazodStyleTreeWidgetItem::Background)).center()))
                 != QColor(Qt::green),
             "the plain row's background is green");
    QCOMPARE(brushIcon(QColor(Qt::red)).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The icon has a black border around the colour: pixel (8, 8) of 16 by 16 is the fill and (0,
    // 0) the frame.
    QCOMPARE(brushIcon(QColor(Qt::red)).pixmap(16, 16).toImage().pixelColor(0, 0), QColor(Qt::black));
}

// Creates the application object that widgets need, then runs the slots.
QTEST_MAIN(OrvikStyleTreeTest)

#include "orvikstyletreetest.moc"
