/*
 * Edits an annotation tool by way of a stub annotation, m_stubann, whose class follows the kind
 * chosen in the type box. createStubAnnotation() makes the stub with its defaults,
 * rebuildAppearanceBox() builds the property panel for it, and toolXml() turns it into the tool's
 * XML, which also feeds the default name and the icon. loadTool() goes the other way and writes a
 * stored tool's XML into the stub. A new kind runs stub, panel and preview in that order, since
 * the later steps need the stub; a change in the panel is applied to the stub before the preview
 * is drawn again.
 */
#include "editannottooldialog.h"

#include "annotationwidgets.h"
#include "pageviewannotator.h"

#include <annotations.h>
#include <vcombobox.h>
#include <vlineedit.h>
#include <vlocalizedstring.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Perusa;

namespace
{

// QColor::name() writes #rrggbb and drops alpha: Qt::yellow becomes #ffff00. Opacity therefore
// travels in an attribute of its own. An invalid colour would come out as #000000, so the callers
// with an optional inner colour test isValid() first.
QString colorName(const QColor &color)
{
    return color.name();
}

}

// The order matters: the widgets come first, then a stub for row 0, then the stored tool if there
// is one, and the panel and preview last. loadTool() writes into the stub after the panel for a
// changed kind is built, so the panel is built again at the end to start from the loaded values.
EditAnnotToolDialog::EditAnnotToolDialog(QWidget *parent, const QDomElement &initialState)
    : VDialog(parent)
{
    setButtons(Ok | Cancel);
    setDefaultButton(Ok);

    QWidget *widget = new QWidget(this);
    auto *widgetLayout = new QGridLayout(widget);
    setMainWidget(widget);

    m_name = new VLineEdit(widget);
    m_name->setObjectName(QStringLiteral("toolName"));
    auto *nameLabel = new QLabel(i18n("&Name:"), widget);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameLabel->setBuddy(m_name);
    widgetLayout->addWidget(nameLabel, 0, 0);
    widgetLayout->addWidget(m_name, 0, 1);

    m_type = new VComboBox(widget);
    m_type->setObjectName(QStringLiteral("toolType"));
    m_type->setEditable(false);
    auto *typeLabel = new QLabel(i18n("&Type:"), widget);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    typeLabel->setBuddy(m_type);
    widgetLayout->addWidget(typeLabel, 1, 0);
    widgetLayout->addWidget(m_type, 1, 1);

    m_toolIcon = new QLabel(widget);
    m_toolIcon->setObjectName(QStringLiteral("toolIcon"));
    m_toolIcon->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_toolIcon->setMinimumSize(40, 32);
    widgetLayout->addWidget(m_toolIcon, 0, 2, 2, 1);

    m_appearanceBox = new QGroupBox(i18n("Appearance"), widget);
    m_appearanceBox->setObjectName(QStringLiteral("appearance"));
    m_appearanceBox->setLayout(new QVBoxLayout(m_appearanceBox));
    widgetLayout->addWidget(m_appearanceBox, 2, 0, 1, 3);

    m_type->addItem(i18n("Pop-up Note"), QVariant::fromValue(ToolNoteLinked));
    m_type->addItem(i18n("Inline Note"), QVariant::fromValue(ToolNoteInline));
    m_type->addItem(i18n("Freehand Line"), QVariant::fromValue(ToolInk));
    m_type->addItem(i18n("Straight Line"), QVariant::fromValue(ToolStraightLine));
    m_type->addItem(i18n("Polygon"), QVariant::fromValue(ToolPolygon));
    m_type->addItem(i18n("Text markup"), QVariant::fromValue(ToolTextMarkup));
    m_type->addItem(i18n("Geometrical shape"), QVariant::fromValue(ToolGeometricalShape));
    m_type->addItem(i18n("Stamp"), QVariant::fromValue(ToolStamp));
    m_type->setCurrentIndex(0);

    // Connected after the box is filled, so that adding rows and choosing row 0 don't run
    // slotTypeChanged(). From here on a changed row replaces the stub at once, also when
    // loadTool() changes it.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EditAnnotToolDialog::slotTypeChanged);

    // Has to come before loadTool(): a stored note-linked tool is row 0 already, so the box sends
    // no signal and the tool is loaded into this very stub.
    createStubAnnotation();

    if (initialState.isNull()) {
        setCaption(i18n("Create annotation tool"));
    } else {
        setCaption(i18n("Edit annotation tool"));
        loadTool(initialState);
    }

    rebuildAppearanceBox();
    updateDefaultNameAndIcon();
}

EditAnnotToolDialog::~EditAnnotToolDialog()
{
    // The panel lives in the group box, the property widget beside it.
    delete m_annotationWidget;
    // The stub goes after the property widget that was made for it. The panel is a child of the
    // group box and is destroyed with that box later.
    delete m_stubann;
}

QString EditAnnotToolDialog::name() const
{
    return m_name->text();
}

// The class of m_stubann depends on this value: toolXml() casts the stub by it, which holds as
// long as the two change together through slotTypeChanged(). With no row chosen the item data is
// invalid and the answer is ToolNoteLinked.
EditAnnotToolDialog::ToolType EditAnnotToolDialog::currentKind() const
{
    const QVariant data = m_type->itemData(m_type->currentIndex());
    if (!data.canConvert<ToolType>())
        return ToolNoteLinked;
    return data.value<ToolType>();
}

// Nests annotation in engine in tool, the way loadTool() searches them, and fills them from the
// type box and the stub. Colour goes on both engine and annotation for every kind but the stamp;
// width is written only for ink, straight line, polygon and shape. QDom elements are handles to
// shared nodes, so attributes set after appendChild() still land in the document.
QDomDocument EditAnnotToolDialog::toolXml() const
{
    const ToolType toolType = currentKind();

    QDomDocument doc;
    QDomElement toolElement = doc.createElement(QStringLiteral("tool"));
    QDomElement engineElement = doc.createElement(QStringLiteral("engine"));
    QDomElement annotationElement = doc.createElement(QStringLiteral("annotation"));
    doc.appendChild(toolElement);
    toolElement.appendChild(engineElement);
    engineElement.appendChild(annotationElement);

    const QString color = colorName(m_stubann->style().color());
    const double opacity = m_stubann->style().opacity();
    const double width = m_stubann->style().width();

    switch (toolType) {
    case ToolNoteLinked: {
        auto *ta = static_cast<TextAnnotation *>(m_stubann);
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("note-linked"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PickPoint"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        engineElement.setAttribute(QStringLiteral("hoverIcon"), QStringLiteral("tool-note"));
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("Text"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("icon"), ta->textIcon());
        break;
    }
    case ToolNoteInline: {
        auto *ta = static_cast<TextAnnotation *>(m_stubann);
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("note-inline"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PickPoint"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        engineElement.setAttribute(QStringLiteral("hoverIcon"), QStringLiteral("tool-note-inline"));
        engineElement.setAttribute(QStringLiteral("block"), QStringLiteral("true"));
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("FreeText"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        // Alignment 0 and a font equal to the application's are left out; loadTool() then keeps
        // what the new stub has. A font that is stored goes through QFont::toString() and comes
        // back through fromString().
        if (ta->inplaceAlignment() != 0)
            annotationElement.setAttribute(QStringLiteral("align"), ta->inplaceAlignment());
        if (ta->textFont() != QApplication::font())
            annotationElement.setAttribute(QStringLiteral("font"), ta->textFont().toString());
        break;
    }
    case ToolInk:
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("ink"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("SmoothLine"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("Ink"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("width"), width);
        break;
    case ToolStraightLine: {
        auto *la = static_cast<LineAnnotation *>(m_stubann);
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("straight-line"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PolyLine"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        engineElement.setAttribute(QStringLiteral("points"), QStringLiteral("2"));
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("Line"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("width"), width);
        // If either value is non-zero both are written: 0.1 forward and 0 backward give leadFwd
        // 0.1 and leadBack 0. With both at 0 neither attribute appears.
        if (la->lineLeadingForwardPoint() != 0 || la->lineLeadingBackwardPoint() != 0) {
            annotationElement.setAttribute(QStringLiteral("leadFwd"), la->lineLeadingForwardPoint());
            annotationElement.setAttribute(QStringLiteral("leadBack"), la->lineLeadingBackwardPoint());
        }
        break;
    }
    case ToolPolygon: {
        auto *la = static_cast<LineAnnotation *>(m_stubann);
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("polygon"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PolyLine"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        engineElement.setAttribute(QStringLiteral("points"), QStringLiteral("-1"));
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("Line"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("width"), width);
        // An inner colour is optional: without a valid one the attribute is left out, and
        // loadTool() then sets none.
        if (la->lineInnerColor().isValid())
            annotationElement.setAttribute(QStringLiteral("innerColor"), colorName(la->lineInnerColor()));
        break;
    }
    case ToolTextMarkup: {
        auto *ha = static_cast<HighlightAnnotation *>(m_stubann);
        static const char *const toolTypes[] = {"highlight", "squiggly", "underline", "strikeout"};
        static const char *const annotationTypes[] = {"Highlight", "Squiggly", "Underline", "StrikeOut"};
        // The highlight type is the index into both tables, so their order has to follow the
        // enum's numbers. The bound keeps the index within the four entries: a 7 would be read as
        // 3, strikeout.
        const int markup = qBound(0, int(ha->highlightType()), 3);
        toolElement.setAttribute(QStringLiteral("type"), QLatin1String(toolTypes[markup]));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("TextSelector"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("type"), QLatin1String(annotationTypes[markup]));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        break;
    }
    case ToolGeometricalShape: {
        auto *ga = static_cast<GeomAnnotation *>(m_stubann);
        const bool circle = ga->geometricalType() == GeomAnnotation::InscribedCircle;
        toolElement.setAttribute(QStringLiteral("type"),
                                 circle ? QStringLiteral("ellipse") : QStringLiteral("rectangle"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PickPoint"));
        engineElement.setAttribute(QStringLiteral("color"), color);
        engineElement.setAttribute(QStringLiteral("block"), QStringLiteral("true"));
        annotationElement.setAttribute(QStringLiteral("type"),
                                       circle ? QStringLiteral("GeomCircle") : QStringLiteral("GeomSquare"));
        annotationElement.setAttribute(QStringLiteral("color"), color);
        annotationElement.setAttribute(QStringLiteral("width"), width);
        if (ga->geometricalInnerColor().isValid())
            annotationElement.setAttribute(QStringLiteral("innerColor"), colorName(ga->geometricalInnerColor()));
        break;
    }
    case ToolStamp: {
        auto *sa = static_cast<StampAnnotation *>(m_stubann);
        toolElement.setAttribute(QStringLiteral("type"), QStringLiteral("stamp"));
        engineElement.setAttribute(QStringLiteral("type"), QStringLiteral("PickPoint"));
        engineElement.setAttribute(QStringLiteral("hoverIcon"), sa->stampIconName());
        engineElement.setAttribute(QStringLiteral("size"), QStringLiteral("64"));
        engineElement.setAttribute(QStringLiteral("block"), QStringLiteral("true"));
        annotationElement.setAttribute(QStringLiteral("type"), QStringLiteral("Stamp"));
        annotationElement.setAttribute(QStringLiteral("icon"), sa->stampIconName());
        break;
    }
    }

    // Holds for every kind: 0.5 is written, exactly 1.0 is left out, and loadTool() then leaves
    // the stub's opacity alone.
    if (opacity != 1.0)
        annotationElement.setAttribute(QStringLiteral("opacity"), opacity);

    return doc;
}

// Replaces the stub with a fresh one of the chosen kind, so what the user set on the old one is
// gone. The property widget made for the old stub has to be rebuilt right after, as
// slotTypeChanged() does. The defaults set here are also what a loaded tool keeps for a colour or
// width its XML lacks.
void EditAnnotToolDialog::createStubAnnotation()
{
    const ToolType toolType = currentKind();

    delete m_stubann;
    m_stubann = nullptr;

    switch (toolType) {
    case ToolNoteLinked: {
        auto *ta = new TextAnnotation();
        ta->setTextType(TextAnnotation::Linked);
        ta->setTextIcon(QStringLiteral("Note"));
        ta->style().setColor(Qt::yellow);
        m_stubann = ta;
        break;
    }
    case ToolNoteInline: {
        auto *ta = new TextAnnotation();
        ta->setTextType(TextAnnotation::InPlace);
        ta->style().setColor(Qt::yellow);
        m_stubann = ta;
        break;
    }
    case ToolInk:
        m_stubann = new InkAnnotation();
        m_stubann->style().setWidth(2.0);
        m_stubann->style().setColor(Qt::green);
        break;
    case ToolStraightLine: {
        auto *la = new LineAnnotation();
        la->setLinePoints(QLinkedList<NormalizedPoint>() << NormalizedPoint(0, 0) << NormalizedPoint(1, 0));
        la->style().setColor(QColor(0xff, 0xe0, 0x00));
        m_stubann = la;
        break;
    }
    case ToolPolygon: {
        auto *la = new LineAnnotation();
        la->setLinePoints(QLinkedList<NormalizedPoint>()
                          << NormalizedPoint(0, 0) << NormalizedPoint(1, 0) << NormalizedPoint(1, 1));
        // Both line kinds use LineAnnotation; the third point and this flag set the polygon's stub
        // apart from the straight line's.
        la->setLineClosed(true);
        la->style().setColor(QColor(0x00, 0x7e, 0xee));
        m_stubann = la;
        break;
    }
    case ToolTextMarkup:
        m_stubann = new HighlightAnnotation();
        m_stubann->style().setColor(Qt::yellow);
        break;
    case ToolGeometricalShape: {
        auto *ga = new GeomAnnotation();
        ga->setGeometricalType(GeomAnnotation::InscribedCircle);
        ga->style().setWidth(5.0);
        ga->style().setColor(Qt::cyan);
        m_stubann = ga;
        break;
    }
    case ToolStamp: {
        auto *sa = new StampAnnotation();
        sa->setStampIconName(QStringLiteral("perusa"));
        m_stubann = sa;
        break;
    }
    }
    // Keeps m_stubann non-null after every call, which toolXml() and rebuildAppearanceBox() rely
    // on, as they use it without a test.
    if (!m_stubann)
        m_stubann = new TextAnnotation();
}

void EditAnnotToolDialog::rebuildAppearanceBox()
{
    // The first call finds no widget and skips this. Later the panel has to go before the property
    // widget, because the pointer to it comes from that widget. Deleting a child widget also takes
    // it out of the group box's layout.
    if (m_annotationWidget) {
        delete m_annotationWidget->appearanceWidget();
        delete m_annotationWidget;
    }
    m_annotationWidget = AnnotationWidgetFactory::widgetFor(m_stubann);
    m_appearanceBox->layout()->addWidget(m_annotationWidget->appearanceWidget());
    connect(m_annotationWidget, &AnnotationWidget::dataChanged, this, &EditAnnotToolDialog::slotDataChanged);
}

// Works from the same XML that a caller gets from toolXml(), so the icon shows the tool as it
// stands. Only the placeholder changes: a typed name stays, and name() still returns an empty
// string while the field is empty.
void EditAnnotToolDialog::updateDefaultNameAndIcon()
{
    const QDomDocument doc = toolXml();
    const QDomElement toolElement = doc.documentElement();
    m_name->setPlaceholderText(PageViewAnnotator::defaultToolName(toolElement));
    m_toolIcon->setPixmap(PageViewAnnotator::makeToolPixmap(toolElement));
}

// Only selects the row; the stub is replaced by slotTypeChanged(), which the box's signal runs
// before setCurrentIndex() returns. If the row is current already there is no signal and the stub
// stays. A kind without a row changes nothing.
void EditAnnotToolDialog::setToolType(ToolType newType)
{
    for (int i = 0; i < m_type->count(); ++i) {
        const QVariant data = m_type->itemData(i);
        if (data.canConvert<ToolType>() && data.value<ToolType>() == newType) {
            m_type->setCurrentIndex(i);
            return;
        }
    }
}

// The kind is chosen first, because setToolType() may replace the stub: m_stubann must be read
// after that call, and values set earlier would be lost. For example, an ellipse with width 3 and
// no colour gets the shape stub, cyan and 5 wide, and ends up cyan and 3 wide. An unknown type
// keeps the stub from the constructor and still takes the shared attributes at the end.
void EditAnnotToolDialog::loadTool(const QDomElement &toolElement)
{
    // elementsByTagName() finds descendants at any depth, and the first is taken. A missing
    // element becomes a null one, whose hasAttribute() is false, so the optional values below are
    // skipped.
    const QDomElement engineElement = toolElement.elementsByTagName(QStringLiteral("engine")).item(0).toElement();
    const QDomElement annotationElement =
        engineElement.elementsByTagName(QStringLiteral("annotation")).item(0).toElement();
    const QString annotType = toolElement.attribute(QStringLiteral("type"));

    if (annotType == QLatin1String("ellipse") || annotType == QLatin1String("rectangle")) {
        setToolType(ToolGeometricalShape);
        auto *ga = static_cast<GeomAnnotation *>(m_stubann);
        ga->setGeometricalType(annotType == QLatin1String("ellipse") ? GeomAnnotation::InscribedCircle
                                                                     : GeomAnnotation::InscribedSquare);
        if (annotationElement.hasAttribute(QStringLiteral("innerColor")))
            ga->setGeometricalInnerColor(QColor(annotationElement.attribute(QStringLiteral("innerColor"))));
    } else if (annotType == QLatin1String("highlight") || annotType == QLatin1String("squiggly")
               || annotType == QLatin1String("underline") || annotType == QLatin1String("strikeout")) {
        setToolType(ToolTextMarkup);
        auto *ha = static_cast<HighlightAnnotation *>(m_stubann);
        if (annotType == QLatin1String("highlight"))
            ha->setHighlightType(HighlightAnnotation::Highlight);
        else if (annotType == QLatin1String("squiggly"))
            ha->setHighlightType(HighlightAnnotation::Squiggly);
        else if (annotType == QLatin1String("underline"))
            ha->setHighlightType(HighlightAnnotation::Underline);
        else
            ha->setHighlightType(HighlightAnnotation::StrikeOut);
    } else if (annotType == QLatin1String("ink")) {
        setToolType(ToolInk);
    } else if (annotType == QLatin1String("note-inline")) {
        setToolType(ToolNoteInline);
        auto *ta = static_cast<TextAnnotation *>(m_stubann);
        if (annotationElement.hasAttribute(QStringLiteral("align")))
            ta->setInplaceAlignment(annotationElement.attribute(QStringLiteral("align")).toInt());
        if (annotationElement.hasAttribute(QStringLiteral("font"))) {
            QFont font;
            font.fromString(annotationElement.attribute(QStringLiteral("font")));
            ta->setTextFont(font);
        }
    } else if (annotType == QLatin1String("note-linked")) {
        setToolType(ToolNoteLinked);
        static_cast<TextAnnotation *>(m_stubann)->setTextIcon(annotationElement.attribute(QStringLiteral("icon")));
    } else if (annotType == QLatin1String("polygon")) {
        setToolType(ToolPolygon);
        auto *la = static_cast<LineAnnotation *>(m_stubann);
        if (annotationElement.hasAttribute(QStringLiteral("innerColor")))
            la->setLineInnerColor(QColor(annotationElement.attribute(QStringLiteral("innerColor"))));
    } else if (annotType == QLatin1String("stamp")) {
        setToolType(ToolStamp);
        static_cast<StampAnnotation *>(m_stubann)->setStampIconName(
            annotationElement.attribute(QStringLiteral("icon")));
    } else if (annotType == QLatin1String("straight-line")) {
        setToolType(ToolStraightLine);
        auto *la = static_cast<LineAnnotation *>(m_stubann);
        if (annotationElement.hasAttribute(QStringLiteral("leadFwd")))
            la->setLineLeadingForwardPoint(annotationElement.attribute(QStringLiteral("leadFwd")).toDouble());
        if (annotationElement.hasAttribute(QStringLiteral("leadBack")))
            la->setLineLeadingBackwardPoint(annotationElement.attribute(QStringLiteral("leadBack")).toDouble());
    }

    // Shared by the kinds and applied last, over the defaults from createStubAnnotation(). Each
    // attribute is tested first, since a missing one would otherwise read as an invalid colour or
    // as 0.
    if (annotationElement.hasAttribute(QStringLiteral("color")))
        m_stubann->style().setColor(QColor(annotationElement.attribute(QStringLiteral("color"))));
    if (annotationElement.hasAttribute(QStringLiteral("opacity")))
        m_stubann->style().setOpacity(annotationElement.attribute(QStringLiteral("opacity")).toDouble());
    if (annotationElement.hasAttribute(QStringLiteral("width")))
        m_stubann->style().setWidth(annotationElement.attribute(QStringLiteral("width")).toDouble());

    // toolXml() writes no name, so one found here was added outside this dialog. Without it the
    // field stays empty and shows the placeholder.
    if (toolElement.hasAttribute(QStringLiteral("name")))
        m_name->setText(toolElement.attribute(QStringLiteral("name")));
}

// Nothing carries over from the old kind, not even a colour that both kinds have; only the typed
// name stays. This also runs inside the constructor when loadTool() picks a row other than 0.
void EditAnnotToolDialog::slotTypeChanged()
{
    createStubAnnotation();
    rebuildAppearanceBox();
    updateDefaultNameAndIcon();
}

// toolXml() reads the stub, not the panel, so with the two calls swapped the icon and default name
// would lag one change behind.
void EditAnnotToolDialog::slotDataChanged()
{
    m_annotationWidget->applyChanges();
    updateDefaultNameAndIcon();
}
