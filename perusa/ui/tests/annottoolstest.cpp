/*
 * Tests how annotation tools are named, drawn, edited and stored, with one tool held as a small
 * XML text throughout. PageViewAnnotator supplies default names and icons, the dialog turns widget
 * settings into a tool document and back, and the list editor adds ids and shortcuts, reorders and
 * saves. XML is mostly compared through canonical(), so expected strings show sorted attributes
 * without quotes. The tests reach private widgets by object name, or by type and position in the
 * panel, so renaming or reordering controls breaks them. Dialogs opened by the list editor are
 * answered by a scripted responder, whose answer has to be queued before the click that opens the
 * dialog.
 */
#include "editannottooldialog.h"
#include "pageviewannotator.h"
#include "widgetannottools.h"

#include <hostilexml.h>

#include <vcolorbutton.h>
#include <vcombobox.h>
#include <vintnuminput.h>
#include <vlineedit.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Target of collect(). It points at a test's local list while the handler is installed and has to
// be null again before that list goes out of scope.
QStringList *messages = nullptr;

// Qt takes a plain function as message handler, which cannot capture anything, so the text goes
// through the global pointer. Type and context are dropped; the tests compare the text alone.
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// An element as one text with its attributes sorted: the XML library writes
// attributes in no fixed order.
QString canonical(const QDomElement &element)
{
    // Pairs are kept as name=value without quotes, so an element with width 2 and type Ink yields
    // "type=Ink width=2" after sorting.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int n = 0; n < map.count(); ++n)
        attributes.append(map.item(n).nodeName() + QLatin1Char('=') + map.item(n).nodeValue());
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName();
    if (!attributes.isEmpty())
        text += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    text += QLatin1Char('>');
    // Children keep their order, since that order is part of what is tested. Text is copied
    // without escaping, and other nodes such as comments are left out.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            text += canonical(child.toElement());
        else if (child.isText())
            text += child.nodeValue();
    }
    // The end tag is written even for an element without children, so a self-closed element and an
    // empty one with both tags give the same text.
    return text + QLatin1String("</") + element.tagName() + QLatin1Char('>');
}

// Parses first, then uses the element form above. Text that does not parse becomes a marker
// without angle brackets, which can never equal the form of a real element.
QString canonical(const QString &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QStringLiteral("(malformed)");
    return canonical(doc.documentElement());
}

// The caller supplies the document so that the tree outlives this call. The parse result is not
// checked here, so the text passed in is expected to be well formed.
QDomElement parse(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

// Looks the box up by object name, because the appearance panel can hold combo boxes of its own.
// The result is null if the name or the type does not match.
VComboBox *typeBox(QWidget *dialog)
{
    return dialog->findChild<VComboBox *>(QStringLiteral("toolType"));
}

// Tests search for controls below this group box rather than below the dialog, which keeps the
// type box and the name field out of the results.
QGroupBox *appearance(QWidget *dialog)
{
    return dialog->findChild<QGroupBox *>(QStringLiteral("appearance"));
}

// The document returned by toolXml() is a temporary, but it lives until the end of the full
// expression, so the element stays readable while canonical() walks it.
QString toolOf(const EditAnnotToolDialog &dialog)
{
    return canonical(dialog.toolXml().documentElement());
}

QListWidget *listOf(WidgetAnnotTools &editor)
{
    return editor.findChild<QListWidget *>();
}

// Compares the whole caption including the ampersand that marks the mnemonic, so "Move Up" would
// not find "Move &Up". Without a match the result is null.
QPushButton *buttonOf(WidgetAnnotTools &editor, const QString &text)
{
    const QList<QPushButton *> buttons = editor.findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Which of Add, Edit, Remove, Up, Down are enabled, as five letters.
QString enabledButtons(WidgetAnnotTools &editor)
{
    QString result;
    // Captions and letters pair up by position, so both lists and the loop limit have to change
    // together.
    const char *const texts[] = {"&Add...", "&Edit...", "&Remove", "Move &Up", "Move &Down"};
    const char letters[] = "AERUD";
    for (int i = 0; i < 5; ++i) {
        QPushButton *button = buttonOf(editor, QLatin1String(texts[i]));
        // A missing button shows as a dash, just like a disabled one. With a single row selected
        // the result is "AER--": it can be edited and removed but not moved.
        result += button && button->isEnabled() ? QLatin1Char(letters[i]) : QLatin1Char('-');
    }
    return result;
}

// A tool without name, id or shortcut. The list therefore has to show the default caption, and any
// number found after saving was added by the editor.
const char noteTool[] =
    "<tool type=\"note-linked\"><engine type=\"PickPoint\" color=\"#ffff00\" hoverIcon=\"tool-note\">"
    "<annotation type=\"Text\" color=\"#ffff00\" icon=\"Note\"/></engine></tool>";

// Names count from zero while saved ids count from one: t0 is saved with id 1 and t9 with id 10.
// The differing names let tests follow a tool through moves.
QStringList namedTools(int count)
{
    QStringList tools;
    for (int i = 0; i < count; ++i)
        tools << QStringLiteral("<tool type=\"ink\" name=\"t%1\"><engine type=\"SmoothLine\" color=\"#00ff00\">"
                                "<annotation type=\"Ink\" color=\"#00ff00\" width=\"2\"/></engine></tool>")
                     .arg(i);
    return tools;
}

}

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for its namesake, which then runs once per row. Every test builds its own dialog or editor, so
// none depends on another having run.
class AnnotToolsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultToolName_data();
    void defaultToolName();
    void toolIconFollowsColour_data();
    void toolIconFollowsColour();
    void dialogBuildsTypeBox();
    void stubOfEachKind_data();
    void stubOfEachKind();
    void writtenAttributes_data();
    void writtenAttributes();
    void popupNoteExample();
    void kindSwitchDropsEdits();
    void placeholderFollowsEdits();
    void loadTool_data();
    void loadTool();
    void roundTrip_data();
    void roundTrip();
    void saveNumbersTools();
    void savingTwiceKeepsOneShortcut();
    void loadingSkipsBadEntries();
    void loadingSkipsHostileEntries_data();
    void loadingSkipsHostileEntries();
    void buttonsFollowCurrentRow();
    void addAndCancel();
    void editByDoubleClick();
};

void AnnotToolsTest::defaultToolName_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ellipse") << "ellipse" << "Ellipse";
    QTest::newRow("highlight") << "highlight" << "Highlighter";
    QTest::newRow("ink") << "ink" << "Freehand Line";
    QTest::newRow("note-inline") << "note-inline" << "Inline Note";
    QTest::newRow("note-linked") << "note-linked" << "Pop-up Note";
    QTest::newRow("polygon") << "polygon" << "Polygon";
    QTest::newRow("rectangle") << "rectangle" << "Rectangle";
    QTest::newRow("squiggly") << "squiggly" << "Squiggle";
    QTest::newRow("stamp") << "stamp" << "Stamp";
    QTest::newRow("straight-line") << "straight-line" << "Straight Line";
    QTest::newRow("strikeout") << "strikeout" << "Strike out";
    QTest::newRow("underline") << "underline" << "Underline";
    // The lookup is case-sensitive: "Ink" is not the keyword "ink" and gets an empty caption.
    QTest::newRow("unknown") << "Ink" << "";
}

void AnnotToolsTest::defaultToolName()
{
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QDomDocument doc;
    // The element has a type and nothing else, so caption and icon must both cope without an
    // engine child.
    const QDomElement tool = parse(doc, QStringLiteral("<tool type=\"%1\"/>").arg(type));
    QCOMPARE(PageViewAnnotator::defaultToolName(tool), caption);
    const QPixmap icon = PageViewAnnotator::makeToolPixmap(tool);
    // The size holds for the unknown keyword too; a tool without a known picture still gets a
    // full-sized icon.
    QCOMPARE(icon.size(), QSize(32, 32));
}

void AnnotToolsTest::toolIconFollowsColour_data()
{
    QTest::addColumn<QString>("type");
    // Stamp is left out because its tools carry no colour. The unknown keyword is included, since
    // it too has to be drawn in the engine's colour.
    for (const char *type : {"note-linked", "note-inline", "ink", "highlight", "ellipse", "rectangle", "polygon",
                             "straight-line", "squiggly", "underline", "strikeout", "unknown"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

// Each kind draws in the engine's colour over the base picture.
void AnnotToolsTest::toolIconFollowsColour()
{
    QFETCH(QString, type);
    // Builds the same tool with a different engine colour and returns an image, because QPixmap
    // has no pixel comparison while QImage does. The annotation is left without a colour, so a
    // difference can come from the engine alone.
    auto icon = [&type](const char *color) {
        QDomDocument doc;
        const QDomElement tool = parse(doc, QStringLiteral("<tool type=\"%1\"><engine color=\"%2\">"
                                                           "<annotation/></engine></tool>")
                                                .arg(type, QLatin1String(color)));
        return PageViewAnnotator::makeToolPixmap(tool).toImage();
    };
    const QImage red = icon("#ff0000");
    const QImage blue = icon("#0000ff");
    QCOMPARE(red.size(), QSize(32, 32));
    // If the colour were ignored, both images would be identical.
    QVERIFY(red != blue);
    QDomDocument doc;
    // A tool without type or engine gives the bare base picture. Differing from it shows that
    // something was drawn on top, which comparing red with blue does not prove by itself.
    const QImage base = PageViewAnnotator::makeToolPixmap(parse(doc, QStringLiteral("<tool/>"))).toImage();
    QVERIFY(red != base);
}

void AnnotToolsTest::dialogBuildsTypeBox()
{
    // A null element opens the dialog for a new tool, and an element with content opens it for
    // editing. The two captions checked here tell the modes apart.
    EditAnnotToolDialog create(nullptr, QDomElement());
    QCOMPARE(create.caption(), QStringLiteral("Create annotation tool"));
    VComboBox *box = typeBox(&create);
    QVERIFY(box);
    QVERIFY(!box->isEditable());
    const QStringList texts = {"Pop-up Note", "Inline Note", "Freehand Line",     "Straight Line",
                               "Polygon",     "Text markup", "Geometrical shape", "Stamp"};
    QCOMPARE(box->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(box->itemText(i), texts.at(i));
        // The enum value stored with an entry equals its row. The other tests rely on this when
        // they pass a plain number as the kind.
        QCOMPARE(int(box->itemData(i).value<EditAnnotToolDialog::ToolType>()), i);
        QVERIFY(box->itemIcon(i).isNull());
    }
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(create.findChild<VLineEdit *>(QStringLiteral("toolName"))->placeholderText(),
             QStringLiteral("Pop-up Note"));
    QVERIFY(!create.findChild<QLabel *>(QStringLiteral("toolIcon"))->pixmap()->isNull());
    QCOMPARE(appearance(&create)->title(), QStringLiteral("Appearance"));
    QVERIFY(appearance(&create)->findChild<VColorButton *>());

    QDomDocument doc;
    // The document stays a named variable, so the element handed to the dialog belongs to a tree
    // that is still alive.
    EditAnnotToolDialog edit(nullptr, parse(doc, QLatin1String(noteTool)));
    QCOMPARE(edit.caption(), QStringLiteral("Edit annotation tool"));
}

void AnnotToolsTest::stubOfEachKind_data()
{
    // The kind is a row of the type box, from 0 for the pop-up note to 7 for the stamp. The
    // expected text is already in canonical form, attributes in alphabetical order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tool");
    QTest::newRow("pop-up note") << 0
                                 << "<tool type=note-linked><engine color=#ffff00 hoverIcon=tool-note type=PickPoint>"
                                    "<annotation color=#ffff00 icon=Note type=Text></annotation></engine></tool>";
    QTest::newRow("inline note")
        << 1
        << "<tool type=note-inline><engine block=true color=#ffff00 hoverIcon=tool-note-inline type=PickPoint>"
           "<annotation color=#ffff00 type=FreeText></annotation></engine></tool>";
    QTest::newRow("freehand") << 2
                              << "<tool type=ink><engine color=#00ff00 type=SmoothLine>"
                                 "<annotation color=#00ff00 type=Ink width=2></annotation></engine></tool>";
    QTest::newRow("straight line") << 3
                                   << "<tool type=straight-line><engine color=#ffe000 points=2 type=PolyLine>"
                                      "<annotation color=#ffe000 type=Line width=1></annotation></engine></tool>";
    // Polygon and straight line share the PolyLine engine and the Line annotation. They differ in
    // the tool type, the points value and the default colour.
    QTest::newRow("polygon") << 4
                             << "<tool type=polygon><engine color=#007eee points=-1 type=PolyLine>"
                                "<annotation color=#007eee type=Line width=1></annotation></engine></tool>";
    QTest::newRow("text markup") << 5
                                 << "<tool type=highlight><engine color=#ffff00 type=TextSelector>"
                                    "<annotation color=#ffff00 type=Highlight></annotation></engine></tool>";
    QTest::newRow("shape") << 6
                           << "<tool type=ellipse><engine block=true color=#00ffff type=PickPoint>"
                              "<annotation color=#00ffff type=GeomCircle width=5></annotation></engine></tool>";
    // The stamp has no colour on either element, and its icon name appears twice, as hover icon of
    // the engine and as icon of the annotation.
    QTest::newRow("stamp") << 7
                           << "<tool type=stamp><engine block=true hoverIcon=perusa size=64 type=PickPoint>"
                              "<annotation icon=perusa type=Stamp></annotation></engine></tool>";
}

void AnnotToolsTest::stubOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, tool);
    EditAnnotToolDialog dialog;
    // A new dialog already stands on row 0, so for that kind this call changes nothing and the row
    // checks what the constructor set up.
    typeBox(&dialog)->setCurrentIndex(kind);
    QCOMPARE(toolOf(dialog), tool);
    // Compact: one line, no declaration, no id, name or shortcut.
    const QString text = dialog.toolXml().toString(-1);
    // The text is passed along as the failure message, so a failing row shows the XML that was
    // written.
    QVERIFY2(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1String("<?xml")), qPrintable(text));
}

// Edits made through the appearance panel, and what they write.
void AnnotToolsTest::writtenAttributes_data()
{
    QTest::addColumn<int>("kind");
    // The first word picks the control and the rest is its value. An empty edit leaves the
    // defaults of the kind untouched.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("annotation");
    QTest::newRow("opacity 1 writes none") << 2 << "" << "<annotation color=#00ff00 type=Ink width=2></annotation>";
    // The control works in percent while the file holds a fraction: 50 is written as 0.5. At 100
    // percent the attribute is left out, as the row above expects.
    QTest::newRow("opacity 0.5 is written") << 2 << "opacity 50"
                                            << "<annotation color=#00ff00 opacity=0.5 type=Ink width=2></annotation>";
    QTest::newRow("both leaders 0 write neither") << 3 << ""
                                                  << "<annotation color=#ffe000 type=Line width=1></annotation>";
    // Leader lengths are written as a pair. Setting the first to 4 also writes leadBack=0, whereas
    // two zeros write neither.
    QTest::newRow("one leader writes both")
        << 3 << "leader 4"
        << "<annotation color=#ffe000 leadBack=0 leadFwd=4 type=Line width=1></annotation>";
    QTest::newRow("polygon fill") << 4 << "inner #102030"
                                  << "<annotation color=#007eee innerColor=#102030 type=Line width=1></annotation>";
    QTest::newRow("upper-case colour is written lower") << 2 << "color #A0B0C0"
                                                        << "<annotation color=#a0b0c0 type=Ink width=2></annotation>";
    // The stamp panel does have a colour button for this edit to set, but the choice must not
    // reach the XML.
    QTest::newRow("stamp keeps no colour") << 7 << "color #ff0000"
                                           << "<annotation icon=perusa type=Stamp></annotation>";
    // The default shape is the ellipse, so choosing row 0 changes GeomCircle to GeomSquare. Colour
    // and width keep their defaults.
    QTest::newRow("rectangle shape") << 6 << "shape 0"
                                     << "<annotation color=#00ffff type=GeomSquare width=5></annotation>";
    // No font attribute is expected as long as the font was not changed.
    QTest::newRow("inline note, application font") << 1 << ""
                                                   << "<annotation color=#ffff00 type=FreeText></annotation>";
}

void AnnotToolsTest::writtenAttributes()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(QString, annotation);
    EditAnnotToolDialog dialog;
    typeBox(&dialog)->setCurrentIndex(kind);
    QGroupBox *panel = appearance(&dialog);
    // "inner #102030" splits into "inner" and "#102030". An empty edit gives two empty strings and
    // matches no branch below.
    const QString what = edit.section(QLatin1Char(' '), 0, 0);
    const QString value = edit.section(QLatin1Char(' '), 1);
    if (what == QLatin1String("opacity")) {
        panel->findChild<VIntNumInput *>()->setValue(value.toInt());
    } else if (what == QLatin1String("leader")) {
        // The first spin box is the forward leader, as the expected leadFwd=4 shows; the second
        // one is leadBack.
        panel->findChildren<QDoubleSpinBox *>().at(0)->setValue(value.toDouble());
    } else if (what == QLatin1String("inner")) {
        // The fill is written when its box is ticked, so setting the colour alone would not be
        // enough. The fill button is the last colour button in the panel and the main colour the
        // first.
        panel->findChild<QCheckBox *>()->setChecked(true);
        panel->findChildren<VColorButton *>().last()->setColor(QColor(value));
    } else if (what == QLatin1String("color")) {
        panel->findChildren<VColorButton *>().first()->setColor(QColor(value));
    } else if (what == QLatin1String("shape")) {
        panel->findChild<QComboBox *>()->setCurrentIndex(value.toInt());
    }
    // Kept in a variable because the elements taken from it are used across several statements.
    const QDomDocument doc = dialog.toolXml();
    const QDomElement engine = doc.documentElement().firstChildElement(QStringLiteral("engine"));
    QCOMPARE(canonical(engine.firstChildElement()), annotation);
    const QDomElement written = engine.firstChildElement();
    // Engine and annotation must agree on the colour: both carry the same value or, as with the
    // stamp, neither has one.
    if (written.hasAttribute(QStringLiteral("color")))
        QCOMPARE(engine.attribute(QStringLiteral("color")), written.attribute(QStringLiteral("color")));
    else
        QVERIFY(!engine.hasAttribute(QStringLiteral("color")));
}

void AnnotToolsTest::popupNoteExample()
{
    EditAnnotToolDialog dialog;
    WidgetAnnotTools editor;
    // Sends the untouched dialog output through the list editor, which adds id 1 as an attribute
    // and shortcut 1 as a last child.
    editor.setTools({dialog.toolXml().toString(-1)});
    // value(0) gives an empty string if the editor returns no tools, so the test fails in the
    // comparison instead of asserting on a bad index.
    QCOMPARE(canonical(editor.tools().value(0)),
             canonical(QStringLiteral("<tool type=\"note-linked\" id=\"1\"><engine type=\"PickPoint\" "
                                      "color=\"#ffff00\" hoverIcon=\"tool-note\"><annotation type=\"Text\" "
                                      "color=\"#ffff00\" icon=\"Note\"/></engine><shortcut>1</shortcut></tool>")));
}

void AnnotToolsTest::kindSwitchDropsEdits()
{
    EditAnnotToolDialog dialog;
    VComboBox *box = typeBox(&dialog);
    box->setCurrentIndex(3);
    // QColor(1, 2, 3) is written as #010203, a value that no kind has as its default, so finding
    // it proves that the edit took effect.
    appearance(&dialog)->findChildren<VColorButton *>().first()->setColor(QColor(1, 2, 3));
    QString tool = toolOf(dialog);
    QVERIFY2(tool.contains(QLatin1String("color=#010203")), qPrintable(tool));
    // The polygon starts from its own default colour and does not take over the one just set for
    // the line.
    box->setCurrentIndex(4);
    tool = toolOf(dialog);
    QVERIFY2(tool.contains(QLatin1String("color=#007eee")), qPrintable(tool));
    QVERIFY(appearance(&dialog)->findChild<QCheckBox *>());
    // Returning to the straight line brings back #ffe000 and not #010203: edits are not remembered
    // per kind. The panels of earlier kinds must also have left the group box by now, or the count
    // below would be higher than one.
    box->setCurrentIndex(3);
    tool = toolOf(dialog);
    QVERIFY2(tool.contains(QLatin1String("color=#ffe000")), qPrintable(tool));
    // One panel in the box at a time.
    QCOMPARE(appearance(&dialog)->findChildren<VIntNumInput *>().size(), 1);
}

void AnnotToolsTest::placeholderFollowsEdits()
{
    EditAnnotToolDialog dialog;
    typeBox(&dialog)->setCurrentIndex(5);
    auto *name = dialog.findChild<VLineEdit *>(QStringLiteral("toolName"));
    QCOMPARE(name->placeholderText(), QStringLiteral("Highlighter"));
    // Row 1 of the markup box is the squiggle. The change has to reach both the placeholder and
    // the tool type, since text markup is one kind that covers several tool keywords.
    appearance(&dialog)->findChild<QComboBox *>()->setCurrentIndex(1);
    QCOMPARE(name->placeholderText(), QStringLiteral("Squiggle"));
    QCOMPARE(dialog.toolXml().documentElement().attribute(QStringLiteral("type")), QStringLiteral("squiggly"));
    // name() returns what was typed. The placeholder is just a hint and must not be stored as if
    // the user had entered it.
    QCOMPARE(dialog.name(), QString());
}

void AnnotToolsTest::loadTool_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("name");
    // Colour and opacity are taken from the annotation even though the keyword is unknown. The
    // width is dropped, because a pop-up note does not write one, and the icon falls back to Note.
    QTest::newRow("unknown keyword loads as a pop-up note")
        << "<tool type=\"circle\" name=\"Mine\"><engine type=\"PickPoint\"><annotation type=\"Text\" "
           "color=\"#123456\" opacity=\"0.25\" width=\"3\"/></engine></tool>"
        << 0
        << "<tool type=note-linked><engine color=#123456 hoverIcon=tool-note type=PickPoint>"
           "<annotation color=#123456 icon=Note opacity=0.25 type=Text></annotation></engine></tool>"
        << "Mine";
    // The engine attributes of the input are not carried over: size 32 becomes 64, center
    // disappears, and the hover icon follows the annotation's icon Draft.
    QTest::newRow("stamp engine is written afresh")
        << "<tool type=\"stamp\"><engine type=\"PickPoint\" hoverIcon=\"x\" size=\"32\" center=\"true\">"
           "<annotation type=\"Stamp\" icon=\"Draft\"/></engine></tool>"
        << 7
        << "<tool type=stamp><engine block=true hoverIcon=Draft size=64 type=PickPoint>"
           "<annotation icon=Draft type=Stamp></annotation></engine></tool>"
        << "";
    QTest::newRow("without engine the kind's defaults stay")
        << "<tool type=\"polygon\"/>" << 4
        << "<tool type=polygon><engine color=#007eee points=-1 type=PolyLine>"
           "<annotation color=#007eee type=Line width=1></annotation></engine></tool>"
        << "";
    // The shape comes from the tool keyword, as the annotation has no type here. The missing
    // colour keeps the default #00ffff, while width and fill are read from the input.
    QTest::newRow("rectangle with fill")
        << "<tool type=\"rectangle\"><engine><annotation innerColor=\"#ff0000\" width=\"1.5\"/></engine></tool>" << 6
        << "<tool type=rectangle><engine block=true color=#00ffff type=PickPoint>"
           "<annotation color=#00ffff innerColor=#ff0000 type=GeomSquare width=1.5></annotation></engine></tool>"
        << "";
    QTest::newRow("strike-out markup")
        << "<tool type=\"strikeout\"><engine><annotation color=\"#0000ff\"/></engine></tool>" << 5
        << "<tool type=strikeout><engine color=#0000ff type=TextSelector>"
           "<annotation color=#0000ff type=StrikeOut></annotation></engine></tool>"
        << "";
    // Alignment 2 is kept, whereas an inline note with default settings writes no align attribute.
    QTest::newRow("inline note alignment")
        << "<tool type=\"note-inline\"><engine><annotation align=\"2\"/></engine></tool>" << 1
        << "<tool type=note-inline><engine block=true color=#ffff00 hoverIcon=tool-note-inline type=PickPoint>"
           "<annotation align=2 color=#ffff00 type=FreeText></annotation></engine></tool>"
        << "";
    // For a known pop-up note a missing icon is read as an empty one and written back empty. This
    // differs from the unknown keyword in the first row, where the default Note remains.
    QTest::newRow("pop-up note without icon")
        << "<tool type=\"note-linked\"><engine><annotation/></engine></tool>" << 0
        << "<tool type=note-linked><engine color=#ffff00 hoverIcon=tool-note type=PickPoint>"
           "<annotation color=#ffff00 icon= type=Text></annotation></engine></tool>"
        << "";
}

void AnnotToolsTest::loadTool()
{
    QFETCH(QString, input);
    QFETCH(int, kind);
    QFETCH(QString, written);
    QFETCH(QString, name);
    QDomDocument doc;
    EditAnnotToolDialog dialog(nullptr, parse(doc, input));
    QCOMPARE(typeBox(&dialog)->currentIndex(), kind);
    QCOMPARE(toolOf(dialog), written);
    // QString treats null and empty as equal, so rows without a name pass whichever of the two the
    // dialog returns.
    QCOMPARE(dialog.name(), name);
}

void AnnotToolsTest::roundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    // Covers the eight kinds with their defaults; the rows after the loop add settings that the
    // defaults never write.
    for (int kind = 0; kind < 8; ++kind)
        QTest::addRow("kind %d", kind) << kind << "";
    QTest::newRow("line with leaders") << 3 << "leaders";
    QTest::newRow("translucent ink") << 2 << "opacity";
    QTest::newRow("inline note font") << 1 << "font";
}

void AnnotToolsTest::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    EditAnnotToolDialog first;
    typeBox(&first)->setCurrentIndex(kind);
    QGroupBox *panel = appearance(&first);
    if (edit == QLatin1String("leaders")) {
        // One leader is negative and fractional, so both the sign and the decimals have to survive
        // the trip.
        panel->findChildren<QDoubleSpinBox *>().at(0)->setValue(-12.5);
        panel->findChildren<QDoubleSpinBox *>().at(1)->setValue(3);
    } else if (edit == QLatin1String("opacity")) {
        // Becomes a fraction on writing and a percentage again on loading, so a rounding slip in
        // either direction would show up as a changed opacity.
        panel->findChild<VIntNumInput *>()->setValue(37);
    }
    QDomDocument written = first.toolXml();
    if (edit == QLatin1String("font")) {
        // The font requester asks a dialog; the stored attribute is what counts.
        QFont font(QStringLiteral("DejaVu Serif"), 17);
        // DOM elements are shared handles, so setting the attribute through these temporaries
        // changes the document itself. The path leads from the tool to its engine and on to the
        // annotation.
        written.documentElement().firstChildElement().firstChildElement().setAttribute(QStringLiteral("font"),
                                                                                       font.toString());
    }
    // Quotes, an ampersand and angle brackets all need escaping in XML, so this name would be
    // damaged if it were pasted into text unescaped.
    written.documentElement().setAttribute(QStringLiteral("name"), QStringLiteral("Tool \"one\" & <two>"));
    // The list editor's id and shortcut are left out by the dialog.
    written.documentElement().setAttribute(QStringLiteral("id"), 4);
    QDomElement shortcut = written.createElement(QStringLiteral("shortcut"));
    shortcut.appendChild(written.createTextNode(QStringLiteral("4")));
    written.documentElement().appendChild(shortcut);

    // The dialog has to be built while id and shortcut are still in the tree; they are removed
    // afterwards to form the expected result.
    EditAnnotToolDialog second(nullptr, written.documentElement());
    QDomDocument again = second.toolXml();
    // toolXml() leaves the name out and offers it through name(), so it is put back before the
    // comparison.
    again.documentElement().setAttribute(QStringLiteral("name"), second.name());
    written.documentElement().removeAttribute(QStringLiteral("id"));
    written.documentElement().removeChild(shortcut);
    QCOMPARE(canonical(again.documentElement()), canonical(written.documentElement()));
}

void AnnotToolsTest::saveNumbersTools()
{
    WidgetAnnotTools editor;
    // Twelve tools go past the nine that can have a single-digit shortcut.
    editor.setTools(namedTools(12));
    QStringList saved = editor.tools();
    QCOMPARE(saved.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QDomDocument doc;
        const QDomElement tool = parse(doc, saved.at(i));
        QCOMPARE(tool.attribute(QStringLiteral("id")), QString::number(i + 1));
        QCOMPARE(tool.attribute(QStringLiteral("name")), QStringLiteral("t%1").arg(i));
        const QDomNodeList shortcuts = tool.elementsByTagName(QStringLiteral("shortcut"));
        // Position 9 still gets shortcut 9. From position 10 on a tool has an id but no shortcut.
        QCOMPARE(shortcuts.size(), i < 9 ? 1 : 0);
        if (i < 9) {
            QCOMPARE(shortcuts.item(0).toElement().text(), QString::number(i + 1));
            // The shortcut has to follow the engine, as the last child of the tool.
            QCOMPARE(tool.lastChildElement().tagName(), QStringLiteral("shortcut"));
        }
        QVERIFY2(!saved.at(i).contains(QLatin1Char('\n')), qPrintable(saved.at(i)));
    }

    // Moving renumbers.
    QListWidget *list = listOf(editor);
    // Row 9 holds t9, the tenth tool, which has no shortcut. Moving it up one place gives it id 9
    // and shortcut 9, and the tool pushed down to row 9 loses its own.
    list->setCurrentRow(9);
    buttonOf(editor, QStringLiteral("Move &Up"))->click();
    saved = editor.tools();
    QDomDocument doc;
    QDomElement moved = parse(doc, saved.at(8));
    QCOMPARE(moved.attribute(QStringLiteral("name")), QStringLiteral("t9"));
    QCOMPARE(moved.attribute(QStringLiteral("id")), QStringLiteral("9"));
    QCOMPARE(moved.elementsByTagName(QStringLiteral("shortcut")).item(0).toElement().text(), QStringLiteral("9"));
    QDomDocument doc2;
    QCOMPARE(parse(doc2, saved.at(9)).elementsByTagName(QStringLiteral("shortcut")).size(), 0);
}

void AnnotToolsTest::savingTwiceKeepsOneShortcut()
{
    WidgetAnnotTools editor;
    editor.setTools(namedTools(2));
    const QStringList once = editor.tools();
    // Loads tools that already carry ids and shortcuts. Saving must replace those and not add a
    // second set, so the result is compared as exact text.
    editor.setTools(once);
    const QStringList twice = editor.tools();
    QCOMPARE(twice, once);
    QDomDocument doc;
    QCOMPARE(parse(doc, twice.at(1)).elementsByTagName(QStringLiteral("shortcut")).size(), 1);
}

void AnnotToolsTest::loadingSkipsHostileEntries_data()
{
    // The rows have to provide a QByteArray column called xml, since that is what the test
    // fetches.
    HostileXml::addRows("tool");
}

// A hostile entry among the user's tools is skipped like a malformed one.
void AnnotToolsTest::loadingSkipsHostileEntries()
{
    QFETCH(QByteArray, xml);
    WidgetAnnotTools editor;
    QStringList log;
    messages = &log;
    // The skip message is logged at debug level, so its category is switched on for it to reach
    // the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.0.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    // The valid tool comes second, which shows that loading continues after the bad entry.
    editor.setTools({QString::fromLatin1(xml), QLatin1String(noteTool)});
    // Everything is restored before the first check. A failing QCOMPARE returns at once and would
    // otherwise leave collect() writing to a list that no longer exists.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    messages = nullptr;
    QCOMPARE(log, QStringList{QStringLiteral("Skipping malformed tool XML string")});
    QListWidget *list = listOf(editor);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Pop-up Note"));
}

void AnnotToolsTest::loadingSkipsBadEntries()
{
    WidgetAnnotTools editor;
    QSignalSpy changed(&editor, &WidgetAnnotTools::changed);
    QStringList log;
    messages = &log;
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.0.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    // Three of the five entries stay. The one cut short is skipped with a message and the one with
    // root tools is skipped silently. The stamp with an empty name shows its default caption, and
    // the tool without a type shows its name.
    editor.setTools(
        {QLatin1String(noteTool), QStringLiteral("<tool type=\"ink\"><engine"), QStringLiteral("<tools type=\"ink\"/>"),
         QStringLiteral("<tool type=\"stamp\" name=\"\"><engine/></tool>"), QStringLiteral("<tool name=\"Mine\"/>")});
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    messages = nullptr;
    QCOMPARE(log.count(QStringLiteral("Skipping malformed tool XML string")), 1);
    QCOMPARE(log.size(), 1);
    QListWidget *list = listOf(editor);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Pop-up Note"));
    // The row keeps the text exactly as it was loaded; it is not rewritten on the way in.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QLatin1String(noteTool));
    QVERIFY(!list->item(0)->icon().isNull());
    QCOMPARE(list->item(1)->text(), QStringLiteral("Stamp"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Mine"));
    QCOMPARE(list->iconSize(), QSize(64, 64));
    // Loading is not a user edit, so it must not emit changed().
    QCOMPARE(changed.size(), 0);
    QCOMPARE(enabledButtons(editor), QStringLiteral("A----"));
}

void AnnotToolsTest::buttonsFollowCurrentRow()
{
    WidgetAnnotTools editor;
    QSignalSpy changed(&editor, &WidgetAnnotTools::changed);
    QCOMPARE(enabledButtons(editor), QStringLiteral("A----"));
    QListWidget *list = listOf(editor);

    editor.setTools(namedTools(1));
    // A single row is first and last at once, so neither move button is enabled.
    list->setCurrentRow(0);
    QCOMPARE(enabledButtons(editor), QStringLiteral("AER--"));

    // Loading again replaces the rows and leaves none current, which is why the buttons fall back
    // to adding alone.
    editor.setTools(namedTools(3));
    QCOMPARE(enabledButtons(editor), QStringLiteral("A----"));
    list->setCurrentRow(1);
    QCOMPARE(enabledButtons(editor), QStringLiteral("AERUD"));
    // The selection follows the moved tool: t1 goes from row 1 to row 0 and stays current, so Up
    // is now disabled.
    buttonOf(editor, QStringLiteral("Move &Up"))->click();
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("t1"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("t0"));
    QCOMPARE(enabledButtons(editor), QStringLiteral("AER-D"));
    QCOMPARE(changed.size(), 1);
    // Two clicks take t1 from row 0 to row 2, which works because it remains current in between.
    // With the earlier move that makes three signals, one per step.
    buttonOf(editor, QStringLiteral("Move &Down"))->click();
    buttonOf(editor, QStringLiteral("Move &Down"))->click();
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("t1"));
    QCOMPARE(enabledButtons(editor), QStringLiteral("AERU-"));
    QCOMPARE(changed.size(), 3);

    editor.setTools(namedTools(1));
    list->setCurrentRow(0);
    // Clears the signals recorded so far, so the count below covers the removal alone.
    changed.clear();
    buttonOf(editor, QStringLiteral("&Remove"))->click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(enabledButtons(editor), QStringLiteral("A----"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(editor.tools(), QStringList());
}

void AnnotToolsTest::addAndCancel()
{
    WidgetAnnotTools editor;
    QSignalSpy changed(&editor, &WidgetAnnotTools::changed);
    QListWidget *list = listOf(editor);
    VScriptedDialogResponder responder;

    // The answer has to be queued first: the click opens the dialog and returns after it has been
    // answered.
    responder.expect(VDialogResponder::Dialog, QDialog::Rejected, QStringLiteral("EditAnnotToolDialog"));
    buttonOf(editor, QStringLiteral("&Add..."))->click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(responder.requests().value(0).caption, QStringLiteral("Create annotation tool"));

    // Empty name: the kind's caption, no name stored.
    responder.expect(VDialogResponder::Dialog, QDialog::Accepted);
    buttonOf(editor, QStringLiteral("&Add..."))->click();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Pop-up Note"));
    // The canonical form drops the quotes, so a stored name would appear as "name=" followed by
    // its text.
    const QString added = canonical(list->item(0)->data(Qt::UserRole).toString());
    QVERIFY2(!added.contains(QLatin1String("name=")), qPrintable(added));
    QCOMPARE(changed.size(), 1);

    // A typed name is stored verbatim.
    VDialogResponder::Answer named;
    // Runs on the open dialog, and the value it returns becomes the dialog's result. The name is
    // typed before the kind is changed, so the check below also shows that switching kinds keeps
    // the name.
    named.interact = [](QWidget *dialog) {
        dialog->findChild<VLineEdit *>(QStringLiteral("toolName"))->setText(QStringLiteral("  My <pen> "));
        typeBox(dialog)->setCurrentIndex(2);
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, named);
    buttonOf(editor, QStringLiteral("&Add..."))->click();
    QCOMPARE(list->count(), 2);
    // An added tool is appended and becomes current. As the last of two rows it can move up but
    // not down.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(list->item(1)->text(), QStringLiteral("  My <pen> "));
    QDomDocument doc;
    const QDomElement tool = parse(doc, list->item(1)->data(Qt::UserRole).toString());
    QCOMPARE(tool.attribute(QStringLiteral("name")), QStringLiteral("  My <pen> "));
    QCOMPARE(tool.attribute(QStringLiteral("type")), QStringLiteral("ink"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(enabledButtons(editor), QStringLiteral("AERU-"));
    // No answer is left over, so every expected dialog did open.
    QCOMPARE(responder.pendingAnswers(), 0);
}

void AnnotToolsTest::editByDoubleClick()
{
    WidgetAnnotTools editor;
    QSignalSpy changed(&editor, &WidgetAnnotTools::changed);
    QListWidget *list = listOf(editor);
    // tools() is still empty here and just starts the chain. Row 0 becomes the pop-up note and row
    // 1 the ink tool t0.
    editor.setTools(editor.tools() << QLatin1String(noteTool) << namedTools(1));
    list->setCurrentRow(1);
    const QString before = list->item(1)->data(Qt::UserRole).toString();
    VScriptedDialogResponder responder;

    responder.expect(VDialogResponder::Dialog, QDialog::Rejected);
    buttonOf(editor, QStringLiteral("&Edit..."))->click();
    // Cancelling must leave the stored text untouched, so it is compared as it stands and not in
    // canonical form.
    QCOMPARE(list->item(1)->data(Qt::UserRole).toString(), before);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(responder.requests().value(0).caption, QStringLiteral("Edit annotation tool"));

    // The dialog opens on the tool; clearing its name brings the default back.
    VDialogResponder::Answer cleared;
    // Captured by reference and read after the dialog has closed, so it has to be declared outside
    // the lambda.
    QString shownName;
    cleared.interact = [&shownName](QWidget *dialog) {
        auto *name = dialog->findChild<VLineEdit *>(QStringLiteral("toolName"));
        // Read before clearing, to prove that the dialog was filled from the selected tool.
        shownName = name->text();
        name->clear();
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, cleared);
    // Emits the list's signal directly instead of simulating mouse clicks, which tests the
    // connection without needing a shown window.
    emit list->itemDoubleClicked(list->item(1));
    QCOMPARE(shownName, QStringLiteral("t0"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Freehand Line"));
    const QString after = canonical(list->item(1)->data(Qt::UserRole).toString());
    // No name attribute remains after clearing the field, while the ink settings come back
    // unchanged.
    QCOMPARE(after, QStringLiteral("<tool type=ink><engine color=#00ff00 type=SmoothLine>"
                                   "<annotation color=#00ff00 type=Ink width=2></annotation></engine></tool>"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(list->currentRow(), 1);
}

// Creates the QApplication that widgets and pixmaps need, then runs the tests. The class is
// declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(AnnotToolsTest)

#include "annottoolstest.moc"
