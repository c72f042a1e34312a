/*
 * Builds an annotation, asks AnnotationWidgetFactory for its property widget and drives the
 * controls on the panels that widget hands out. The panels give no direct access to their
 * controls, so the tests find them by type with findChild and rely on the order in which they were
 * created. Edits stay in the controls until applyChanges() writes them to the annotation, which
 * the tests then read back. The widget, its panel and its extra page are held in separate smart
 * pointers, because a panel has no parent and outlives the widget that made it. The last test
 * works on a PixmapPreviewSelector alone and fixes how it matches names.
 */
#include "annotationwidgets.h"

#include "annotations.h"
#include "embeddedfile.h"
#include "pixmappreviewselector.h"

#include <vcolorbutton.h>
#include <vcombobox.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vintnuminput.h>
#include <vintspinbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Perusa;

namespace
{

// An embedded file held in memory whose reported size is set freely, so a test can use sizes such
// as -1 that no real content would give.
class TestFile : public EmbeddedFile
{
public:
    TestFile(const QString &name, int size, const QString &description)
        : m_name(name)
        , m_size(size)
        , m_description(description)
    {
    }
    QString name() const override { return m_name; }
    QString description() const override { return m_description; }
    // The content follows the size: 2048 gives 2048 bytes, while 0 and -1 both give an empty
    // array, even though size() still reports -1.
    QByteArray data() const override { return QByteArray(qMax(m_size, 0), 'x'); }
    int size() const override { return m_size; }
    // A null QDateTime stands for an unknown date, here and for the creation date.
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }

private:
    QString m_name;
    int m_size;
    QString m_description;
};

// Titles of the group boxes at any depth below the panel, in child order. Callers compare the
// whole list, so an added, missing or reordered group makes them fail.
QStringList groupTitles(QWidget *panel)
{
    QStringList titles;
    for (QGroupBox *group : panel->findChildren<QGroupBox *>())
        titles << group->title();
    return titles;
}

// Texts of the labels at any depth below the panel.
QStringList labelTexts(QWidget *panel)
{
    QStringList texts;
    for (QLabel *label : panel->findChildren<QLabel *>()) {
        // A label that shows only a pixmap has an empty text; leaving it out keeps previews and
        // icons out of the failure messages.
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// Reads the id stored as item data, not the text the user sees, because the id is what ends up in
// the annotation. The selector must not be null and must contain its combo box.
QStringList comboIds(PixmapPreviewSelector *selector)
{
    auto *combo = selector->findChild<VComboBox *>();
    QStringList ids;
    for (int i = 0; i < combo->count(); ++i)
        ids << combo->itemData(i).toString();
    return ids;
}

LineAnnotation *line(int points, bool closed)
{
    auto *ann = new LineAnnotation;
    QLinkedList<NormalizedPoint> list;
    for (int i = 0; i < points; ++i)
        list << NormalizedPoint(0.1 * i, 0.1);
    ann->setLinePoints(list);
    ann->setLineClosed(closed);
    return ann;
}

}

// Each slot is one test, and a slot ending in _data fills the table for the test of the same name,
// which QtTest then runs once per row. The tests share no members, so they can run alone or in any
// order.
class AnnotationWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void factory_data();
    void factory();
    void opacity_data();
    void opacity();
    void dataChangedWithoutApplying();
    void noteIcons();
    void stamps();
    void lineKinds_data();
    void lineKinds();
    void innerColourOff();
    void spinRanges_data();
    void spinRanges();
    void attachmentSymbol();
    void filePage_data();
    void filePage();
    void caretSymbol_data();
    void caretSymbol();
    void selectorMatching();
};

// The subtype travels as an int, which a QtTest column takes without registering the enum as a
// metatype.
void AnnotationWidgetsTest::factory_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("extra");

    QTest::newRow("text") << int(Annotation::AText) << "TextAnnotationWidget" << false;
    QTest::newRow("line") << int(Annotation::ALine) << "LineAnnotationWidget" << false;
    QTest::newRow("geometry") << int(Annotation::AGeom) << "GeomAnnotationWidget" << false;
    QTest::newRow("highlight") << int(Annotation::AHighlight) << "HighlightAnnotationWidget" << false;
    QTest::newRow("stamp") << int(Annotation::AStamp) << "StampAnnotationWidget" << false;
    QTest::newRow("ink") << int(Annotation::AInk) << "InkAnnotationWidget" << false;
    QTest::newRow("caret") << int(Annotation::ACaret) << "CaretAnnotationWidget" << false;
    QTest::newRow("file attachment") << int(Annotation::AFileAttachment) << "FileAttachmentAnnotationWidget" << true;
    // Sound and movie annotations have no widget class of their own; the factory answers with the
    // base class instead of null.
    QTest::newRow("sound") << int(Annotation::ASound) << "AnnotationWidget" << false;
    QTest::newRow("movie") << int(Annotation::AMovie) << "AnnotationWidget" << false;
}

// Checks the factory's choice of class, what each panel has in common, and who owns the panels.
void AnnotationWidgetsTest::factory()
{
    QFETCH(int, subType);
    QFETCH(QString, className);
    QFETCH(bool, extra);

    // Declared before the widget, so it is destroyed after it; the widget is made from a plain
    // pointer to this annotation.
    std::unique_ptr<Annotation> ann;
    switch (subType) {
    case Annotation::AText:
        ann.reset(new TextAnnotation);
        break;
    case Annotation::ALine:
        ann.reset(line(2, false));
        break;
    case Annotation::AGeom:
        ann.reset(new GeomAnnotation);
        break;
    case Annotation::AHighlight:
        ann.reset(new HighlightAnnotation);
        break;
    case Annotation::AStamp:
        ann.reset(new StampAnnotation);
        break;
    case Annotation::AInk:
        ann.reset(new InkAnnotation);
        break;
    case Annotation::ACaret:
        ann.reset(new CaretAnnotation);
        break;
    case Annotation::AFileAttachment:
        ann.reset(new FileAttachmentAnnotation);
        break;
    case Annotation::ASound:
        ann.reset(new SoundAnnotation);
        break;
    // Reached by the movie row alone; a new row needs a case of its own, or it would be tested
    // with a movie annotation.
    default:
        ann.reset(new MovieAnnotation);
        break;
    }
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(ann.get()));
    // The meta object names the dynamic class. A subclass declared without Q_OBJECT would report
    // its base class here and fail its row.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(int(widget->annotationType()), subType);

    // Without a parent the panel belongs to the caller, hence the smart pointer.
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    QVERIFY(!panel->parent());
    // Asking again returns the same panel, not a second one that would also need an owner.
    QCOMPARE(widget->appearanceWidget(), panel.get());
    const QStringList panelTexts = labelTexts(panel.get());
    // The ampersand is the keyboard mnemonic marker; QLabel::text() keeps it, so it is part of the
    // compared text.
    QVERIFY2(panelTexts.contains(QStringLiteral("&Color:")), qPrintable(panelTexts.join(QLatin1Char('|'))));
    QVERIFY2(panelTexts.contains(QStringLiteral("&Opacity:")), qPrintable(panelTexts.join(QLatin1Char('|'))));
    // The extra page is optional: the result is null except for the file attachment row.
    std::unique_ptr<QWidget> extraPanel(widget->extraWidget());
    QCOMPARE(bool(extraPanel), extra);
    // The base class offers colour and opacity and nothing else: no group, no width box and no
    // symbol selector.
    if (className == QLatin1String("AnnotationWidget")) {
        QVERIFY(groupTitles(panel.get()).isEmpty());
        QVERIFY(!panel->findChild<QDoubleSpinBox *>());
        QVERIFY(!panel->findChild<PixmapPreviewSelector *>());
    }

    // Deleting the property widget leaves its panels alone.
    widget.reset();
    // Looking up a child proves the panel is still alive; had the widget deleted it, this and the
    // smart pointer's own delete would use freed memory.
    QVERIFY(panel->findChild<VColorButton *>());
}

// The panel shows opacity in whole percent. 0.295 is 29.5 percent and must appear as 29, so the
// fraction is dropped, not rounded up to 30.
void AnnotationWidgetsTest::opacity_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("shown");

    QTest::newRow("1") << 1.0 << 100;
    QTest::newRow("0.5") << 0.5 << 50;
    QTest::newRow("0.295 truncates") << 0.295 << 29;
    QTest::newRow("0") << 0.0 << 0;
}

// Checks both directions of the conversion between the annotation's 0 to 1 and the control's 0 to
// 100.
void AnnotationWidgetsTest::opacity()
{
    QFETCH(double, opacity);
    QFETCH(int, shown);

    InkAnnotation ann;
    ann.style().setOpacity(opacity);
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *input = panel->findChild<VIntNumInput *>();
    QCOMPARE(input->value(), shown);
    QCOMPARE(input->minimum(), 0);
    QCOMPARE(input->maximum(), 100);
    QCOMPARE(input->spinBox()->suffix(), QStringLiteral(" %"));

    // Going back, 37 becomes 37 / 100 = 0.37, whatever opacity the row started with.
    input->setValue(37);
    widget->applyChanges();
    QCOMPARE(ann.style().opacity(), 0.37);
}

// Every edit is announced through dataChanged, but the annotation keeps its old values until
// applyChanges() is called.
void AnnotationWidgetsTest::dataChangedWithoutApplying()
{
    GeomAnnotation ann;
    ann.style().setColor(Qt::red);
    ann.style().setWidth(2);
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    // Created after the panel, so signals sent while the controls are being filled are not
    // counted.
    QSignalSpy spy(widget.get(), &AnnotationWidget::dataChanged);

    // Two colour buttons are on this panel: the first is the main colour, the last the inner
    // colour. The values set below differ from those shown, because Qt controls emit no change
    // when given the value they already hold.
    panel->findChildren<VColorButton *>().first()->setColor(Qt::blue);
    panel->findChild<VIntNumInput *>()->setValue(10);
    panel->findChild<QDoubleSpinBox *>()->setValue(7);
    panel->findChild<QCheckBox *>()->setChecked(true);
    // Exactly one signal for each of the four edits; a control connected twice would show up here.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(ann.style().color(), QColor(Qt::red));
    QCOMPARE(ann.style().width(), 2.0);

    widget->applyChanges();
    QCOMPARE(ann.style().color(), QColor(Qt::blue));
    QCOMPARE(ann.style().width(), 7.0);
    // With the check box on, the inner colour is taken from what the last button shows, although
    // that button was not touched.
    QCOMPARE(ann.geometricalInnerColor(), panel->findChildren<VColorButton *>().last()->color());
}

// The stored name is matched without regard to case, so "key" selects the entry whose id is "Key".
void AnnotationWidgetsTest::noteIcons()
{
    TextAnnotation ann;
    ann.setTextIcon(QStringLiteral("key"));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *selector = panel->findChild<PixmapPreviewSelector *>();
    QCOMPARE(groupTitles(panel.get()), QStringList{QStringLiteral("Icon")});
    // List comparison is sensitive to order, so this also fixes the sequence of the entries. The
    // first one matters most, being the fallback below.
    QCOMPARE(comboIds(selector),
             (QStringList{"Comment", "Help", "Insert", "Key", "NewParagraph", "Note", "Paragraph"}));
    QCOMPARE(selector->icon(), QStringLiteral("Key"));
    QCOMPARE(selector->previewSize(), 32);

    // An icon outside the seven leaves the first item: applying sets "Comment".
    TextAnnotation odd;
    odd.setTextIcon(QStringLiteral("Unknown"));
    std::unique_ptr<AnnotationWidget> oddWidget(AnnotationWidgetFactory::widgetFor(&odd));
    std::unique_ptr<QWidget> oddPanel(oddWidget->appearanceWidget());
    // Still seven entries: an unknown note icon is not added, unlike an unknown stamp name.
    QCOMPARE(comboIds(oddPanel->findChild<PixmapPreviewSelector *>()).count(), 7);
    oddWidget->applyChanges();
    QCOMPARE(odd.textIcon(), QStringLiteral("Comment"));
}

// The stamp list is open: names it does not know are kept and can be typed, where the note icon
// list falls back to its first entry.
void AnnotationWidgetsTest::stamps()
{
    // The ids in the order the selector offers them.
    const QStringList names{
        "perusa",       "bookmarks",        "vexa",        "help-about",          "Approved", "AsIs",
        "Confidential", "Departmental",     "Draft",       "Experimental",        "Expired",  "Final",
        "ForComment",   "ForPublicRelease", "NotApproved", "NotForPublicRelease", "Sold",     "TopSecret"};
    StampAnnotation ann;
    ann.setStampIconName(QStringLiteral("draft"));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *selector = panel->findChild<PixmapPreviewSelector *>();
    QCOMPARE(groupTitles(panel.get()), QStringList{QStringLiteral("Stamp Symbol")});
    QCOMPARE(comboIds(selector), names);
    QCOMPARE(selector->icon(), QStringLiteral("Draft"));
    QCOMPARE(selector->previewSize(), 64);
    // The preview label is 8 pixels larger than the picture each way: 64 + 8 = 72.
    QCOMPARE(selector->findChild<QLabel *>()->size(), QSize(72, 72));

    // A name outside the list is appended and stays selected.
    StampAnnotation own;
    own.setStampIconName(QStringLiteral("MyStamp"));
    std::unique_ptr<AnnotationWidget> ownWidget(AnnotationWidgetFactory::widgetFor(&own));
    std::unique_ptr<QWidget> ownPanel(ownWidget->appearanceWidget());
    auto *ownSelector = ownPanel->findChild<PixmapPreviewSelector *>();
    // The unknown name comes after the 18 built-in ones, so their positions do not move.
    QCOMPARE(comboIds(ownSelector), names + QStringList{QStringLiteral("MyStamp")});
    QCOMPARE(ownSelector->icon(), QStringLiteral("MyStamp"));

    // Typing a name that matches no text makes it the icon.
    QSignalSpy spy(ownWidget.get(), &AnnotationWidget::dataChanged);
    // Editing the text selects no item, so icon() has to return the typed text itself.
    ownSelector->findChild<VComboBox *>()->setEditText(QStringLiteral("Typed"));
    QCOMPARE(ownSelector->icon(), QStringLiteral("Typed"));
    // Only a lower bound, because one edit may be announced more than once.
    QVERIFY2(spy.count() >= 1, qPrintable(QString::number(spy.count())));
    ownWidget->applyChanges();
    QCOMPARE(own.stampIconName(), QStringLiteral("Typed"));
}

// The number of points and the closed flag decide what the panel offers: extensions only for two
// points, an inner colour only for a closed shape.
void AnnotationWidgetsTest::lineKinds_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("innerColour");

    QTest::newRow("straight line") << 2 << false << QStringList{"Line Extensions", "Style"} << false;
    QTest::newRow("polygon") << 3 << true << QStringList{"Style"} << true;
    QTest::newRow("open polyline") << 3 << false << QStringList{"Style"} << false;
}

// One annotation class gives three different panels. The leader lengths are set in every row, but
// only the straight line has controls for them.
void AnnotationWidgetsTest::lineKinds()
{
    QFETCH(int, points);
    QFETCH(bool, closed);
    QFETCH(QStringList, groups);
    QFETCH(bool, innerColour);

    std::unique_ptr<LineAnnotation> ann(line(points, closed));
    ann->setLineLeadingForwardPoint(-20);
    ann->setLineLeadingBackwardPoint(5);
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(ann.get()));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    QCOMPARE(groupTitles(panel.get()), groups);
    QCOMPARE(bool(panel->findChild<QCheckBox *>()), innerColour);
    if (innerColour)
        QCOMPARE(panel->findChild<QCheckBox *>()->text(), QStringLiteral("Inner color:"));

    // Child order gives the meaning: for a straight line the forward leader comes first, the
    // backward one second and the width last.
    const QList<QDoubleSpinBox *> spins = panel->findChildren<QDoubleSpinBox *>();
    if (points == 2) {
        QCOMPARE(spins.count(), 3);
        // The forward leader may be negative, so -20 must survive being loaded; a minimum of 0
        // would turn it into 0. The backward leader starts at 0.
        QCOMPARE(spins.at(0)->minimum(), -500.0);
        QCOMPARE(spins.at(0)->value(), -20.0);
        QCOMPARE(spins.at(1)->minimum(), 0.0);
        QCOMPARE(spins.at(1)->value(), 5.0);
        spins.at(0)->setValue(30);
        widget->applyChanges();
        QCOMPARE(ann->lineLeadingForwardPoint(), 30.0);
    } else {
        // Without the extension group the width box is the only one left.
        QCOMPARE(spins.count(), 1);
    }
}

// The check box stands for whether the inner colour is valid: a valid colour loads as checked, and
// unchecking applies an invalid QColor rather than leaving the old green in place.
void AnnotationWidgetsTest::innerColourOff()
{
    std::unique_ptr<LineAnnotation> ann(line(4, true));
    ann->setLineInnerColor(Qt::green);
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(ann.get()));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *check = panel->findChild<QCheckBox *>();
    VColorButton *button = panel->findChildren<VColorButton *>().last();
    QVERIFY(check->isChecked());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->color(), QColor(Qt::green));

    check->setChecked(false);
    QVERIFY(!button->isEnabled());
    widget->applyChanges();
    QVERIFY(!ann->lineInnerColor().isValid());

    // A new shape has no inner colour, so the box starts unchecked and its button disabled.
    GeomAnnotation geom;
    std::unique_ptr<AnnotationWidget> geomWidget(AnnotationWidgetFactory::widgetFor(&geom));
    std::unique_ptr<QWidget> geomPanel(geomWidget->appearanceWidget());
    QVERIFY(!geomPanel->findChild<QCheckBox *>()->isChecked());
    QVERIFY(!geomPanel->findChildren<VColorButton *>().last()->isEnabled());
}

// A shape may have a width of 0, while ink and polylines start at 1.
void AnnotationWidgetsTest::spinRanges_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<double>("minimum");

    QTest::newRow("shape") << int(Annotation::AGeom) << 0.0;
    QTest::newRow("ink") << int(Annotation::AInk) << 1.0;
    QTest::newRow("polyline") << int(Annotation::ALine) << 1.0;
}

// Checks the limits of the width box and that a fractional width is carried over unrounded.
void AnnotationWidgetsTest::spinRanges()
{
    QFETCH(int, subType);
    QFETCH(double, minimum);

    std::unique_ptr<Annotation> ann;
    if (subType == Annotation::AGeom)
        ann.reset(new GeomAnnotation);
    else if (subType == Annotation::AInk)
        ann.reset(new InkAnnotation);
    else
        ann.reset(line(3, false));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(ann.get()));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    // The width box comes last on a panel, so this also holds where other spin boxes precede it.
    QDoubleSpinBox *size = panel->findChildren<QDoubleSpinBox *>().last();
    QCOMPARE(size->minimum(), minimum);
    QCOMPARE(size->maximum(), 100.0);
    size->setValue(12.5);
    widget->applyChanges();
    QCOMPARE(ann->style().width(), 12.5);
}

// The stored "PushPin" finds the id "pushpin". Applying writes the id from the list, so "Tag" is
// stored as "tag".
void AnnotationWidgetsTest::attachmentSymbol()
{
    FileAttachmentAnnotation ann;
    ann.setFileIconName(QStringLiteral("PushPin"));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *selector = panel->findChild<PixmapPreviewSelector *>();
    QCOMPARE(groupTitles(panel.get()), QStringList{QStringLiteral("File Attachment Symbol")});
    QCOMPARE(comboIds(selector), (QStringList{"graph", "pushpin", "paperclip", "tag"}));
    QCOMPARE(selector->icon(), QStringLiteral("pushpin"));
    selector->setIcon(QStringLiteral("Tag"));
    widget->applyChanges();
    QCOMPARE(ann.fileIconName(), QStringLiteral("tag"));
}

// An empty sizeText means the test works out the text itself, because it depends on the locale.
// Sizes of 0 and -1 both show as not available.
void AnnotationWidgetsTest::filePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("descriptionText");
    QTest::addColumn<bool>("icon");

    QTest::newRow("text file") << "notes.txt" << 2048 << "Minutes" << "" << "Minutes" << true;
    QTest::newRow("empty, no description") << "empty.txt" << 0 << "" << "Size: N/A"
                                           << "No description available." << true;
    QTest::newRow("no size") << "odd.txt" << -1 << "x" << "Size: N/A" << "x" << true;
    QTest::newRow("unknown type") << "blob.qqzzunknown" << 10 << "<b>not bold</b>" << ""
                                  << "<b>not bold</b>" << false;
}

// The extra page of a file attachment shows the name, size, description and type icon of the
// embedded file.
void AnnotationWidgetsTest::filePage()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, description);
    QFETCH(QString, sizeText);
    QFETCH(QString, descriptionText);
    QFETCH(bool, icon);

    if (sizeText.isEmpty())
        sizeText = QStringLiteral("Size: ") + VGlobal::locale()->formatByteSize(size);
    FileAttachmentAnnotation ann;
    ann.setEmbeddedFile(new TestFile(name, size, description));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> page(widget->extraWidget());
    QVERIFY(page);
    QCOMPARE(widget->extraWidget(), page.get());
    QCOMPARE(page->windowTitle(), QStringLiteral("File"));
    const QStringList texts = labelTexts(page.get());
    QVERIFY2(texts.contains(QStringLiteral("Name: ") + name), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(sizeText), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(QStringLiteral("Description:")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(descriptionText), qPrintable(texts.join(QLatin1Char('|'))));
    // The description comes from the document, so its label must be plain text; with automatic
    // detection "<b>not bold</b>" would be drawn as bold text.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == descriptionText)
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    // Found by object name, as the page has several labels. With no icon for the file type the
    // label is left out altogether, not shown empty.
    QLabel *iconLabel = page->findChild<QLabel *>(QStringLiteral("fileTypeIcon"));
    QCOMPARE(bool(iconLabel), icon);
    if (iconLabel)
        QCOMPARE(iconLabel->size(), QSize(48, 48));
}

// 7 matches neither entry, so the first one is shown, and applying replaces the 7 with 0 even
// though the user changed nothing.
void AnnotationWidgetsTest::caretSymbol_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("applied");

    QTest::newRow("none") << 0 << "caret-none" << 0;
    QTest::newRow("paragraph") << 1 << "caret-p" << 1;
    QTest::newRow("other value: first item") << 7 << "caret-none" << 0;
}

// Checks the mapping between symbol values and selector ids in both directions.
void AnnotationWidgetsTest::caretSymbol()
{
    QFETCH(int, symbol);
    QFETCH(QString, shown);
    QFETCH(int, applied);

    CaretAnnotation ann;
    ann.setCaretSymbol(CaretAnnotation::CaretSymbol(symbol));
    std::unique_ptr<AnnotationWidget> widget(AnnotationWidgetFactory::widgetFor(&ann));
    std::unique_ptr<QWidget> panel(widget->appearanceWidget());
    auto *selector = panel->findChild<PixmapPreviewSelector *>();
    QCOMPARE(groupTitles(panel.get()), QStringList{QStringLiteral("Caret Symbol")});
    QCOMPARE(comboIds(selector), (QStringList{"caret-none", "caret-p"}));
    QCOMPARE(selector->icon(), shown);
    widget->applyChanges();
    QCOMPARE(int(ann.caretSymbol()), applied);
}

// Names match either the id or the visible text, ignoring case, and icon() returns the id in both
// cases.
void AnnotationWidgetsTest::selectorMatching()
{
    PixmapPreviewSelector selector;
    QSignalSpy spy(&selector, &PixmapPreviewSelector::iconChanged);
    QCOMPARE(selector.icon(), QString());
    selector.addItem(QStringLiteral("Draft"), QStringLiteral("DraftId"));
    // The first item becomes current by itself.
    QCOMPARE(selector.icon(), QStringLiteral("DraftId"));
    selector.addItem(QStringLiteral("Top Secret"), QStringLiteral("TopSecret"));

    // "topsecret" can match only the id, since the visible text has a space in it.
    selector.setIcon(QStringLiteral("topsecret"));
    QCOMPARE(selector.icon(), QStringLiteral("TopSecret"));
    // Here only the visible text "Draft" fits, as the id is "DraftId".
    selector.setIcon(QStringLiteral("draft"));
    QCOMPARE(selector.icon(), QStringLiteral("DraftId"));
    QVERIFY2(spy.count() >= 2, qPrintable(QString::number(spy.count())));
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("DraftId"));

    // Not editable: an unknown name changes nothing.
    selector.setIcon(QStringLiteral("Nothing"));
    QCOMPARE(selector.icon(), QStringLiteral("DraftId"));

    // An icon set before its item exists is chosen once the item comes.
    PixmapPreviewSelector later;
    later.addItem(QStringLiteral("One"), QStringLiteral("one"));
    later.setEditable(true);
    // An editable selector accepts a name that has no item, where the one above kept its old icon.
    later.setIcon(QStringLiteral("two"));
    QCOMPARE(later.icon(), QStringLiteral("two"));
    later.setPreviewSize(16);
    // Same 8 pixel border as for stamps: 16 + 8 = 24.
    QCOMPARE(later.findChild<QLabel *>()->size(), QSize(24, 24));
}

// Widgets need a QApplication, which the generated main() creates. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(AnnotationWidgetsTest)

#include "annotationwidgetstest.moc"
