/*
 * Builds the editing controls for one annotation and writes their values back to it. The factory
 * picks the class by subtype; the base class supplies colour and opacity and leaves room for the
 * controls a subclass adds through createStyleWidget(). Controls are filled from the annotation
 * first and connected to dataChanged afterwards, so filling them does not count as an edit. The
 * annotation stays as it was until applyChanges(), where the overrides call the base and then
 * store their own values. That method reads the controls, so appearanceWidget() has to be called
 * before it.
 */
#include "annotationwidgets.h"

#include "embeddedfile.h"
#include "pixmappreviewselector.h"

#include <vcolorbutton.h>
#include <vglobal.h>
#include <vicon.h>
#include <vlocale.h>
#include <vmimetype.h>
#include <vfontrequester.h>
#include <vintnuminput.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace Perusa;

namespace
{

// A mnemonic such as the one in "&Color:" works in a label only with a buddy, the control that
// then receives the focus. Labels without a mnemonic can leave it out.
QLabel *rightLabel(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QDoubleSpinBox *sizeSpin(double min, double max, double value, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    // The range has to be set before the value, because a spin box clamps what it is given. With
    // Qt's default range of 0 to 99.99, a value of 250 would be cut to 99.99 and -20 would become
    // 0.
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

}

// The choice made here must agree with the class each constructor casts to, as those casts are
// unchecked. Subtypes without a case get the base widget, with just colour and opacity. The object
// is created without a parent, so the caller has to see to its deletion.
AnnotationWidget *AnnotationWidgetFactory::widgetFor(Annotation *annotation)
{
    switch (annotation->subType()) {
    case Annotation::AText:
        return new TextAnnotationWidget(annotation);
    case Annotation::ALine:
        return new LineAnnotationWidget(annotation);
    case Annotation::AGeom:
        return new GeomAnnotationWidget(annotation);
    case Annotation::AHighlight:
        return new HighlightAnnotationWidget(annotation);
    case Annotation::AStamp:
        return new StampAnnotationWidget(annotation);
    case Annotation::AInk:
        return new InkAnnotationWidget(annotation);
    case Annotation::ACaret:
        return new CaretAnnotationWidget(annotation);
    case Annotation::AFileAttachment:
        return new FileAttachmentAnnotationWidget(annotation);
    default:
        return new AnnotationWidget(annotation);
    }
}

AnnotationWidget::AnnotationWidget(Annotation *annotation)
    : m_ann(annotation)
{
}

AnnotationWidget::~AnnotationWidget() = default;

Annotation::SubType AnnotationWidget::annotationType() const
{
    return m_ann->subType();
}

// Built on the first request and handed out again afterwards, so the controls keep what the user
// entered between calls.
QWidget *AnnotationWidget::appearanceWidget()
{
    if (!m_appearanceWidget)
        m_appearanceWidget = createAppearanceWidget();
    return m_appearanceWidget;
}

// Null for annotations that have nothing extra to show, so callers have to test the result. In
// that case the creation hook simply runs again on the next call.
QWidget *AnnotationWidget::extraWidget()
{
    if (!m_extraWidget)
        m_extraWidget = createExtraWidget();
    return m_extraWidget;
}

// Changes the annotation object directly and does not inform the document. The percentage goes
// back to a fraction, so 80 is stored as 0.8.
void AnnotationWidget::applyChanges()
{
    m_ann->style().setColor(m_colorBn->color());
    m_ann->style().setOpacity(double(m_opacity->value()) / 100.0);
}

// Lays out a two-column grid: colour in row 0, opacity in row 1, the subclass's controls in row 2
// and a stretching spacer in row 3.
QWidget *AnnotationWidget::createAppearanceWidget()
{
    auto *widget = new QWidget();
    auto *grid = new QGridLayout(widget);

    m_colorBn = new VColorButton(widget);
    m_colorBn->setColor(m_ann->style().color());
    grid->addWidget(rightLabel(i18n("&Color:"), widget, m_colorBn), 0, 0);
    grid->addWidget(m_colorBn, 0, 1);

    m_opacity = new VIntNumInput(widget);
    m_opacity->setRange(0, 100);
    // The annotation keeps opacity as a fraction from 0 to 1 and the control shows whole percent,
    // so 0.5 appears as 50.
    m_opacity->setValue(int(m_ann->style().opacity() * 100));
    m_opacity->setSuffix(i18nc("Suffix for the opacity level, eg '80 %'", " %"));
    grid->addWidget(rightLabel(i18n("&Opacity:"), widget, m_opacity), 1, 0);
    grid->addWidget(m_opacity, 1, 1);

    // The hook may return null, and then row 2 stays empty. Otherwise the widget comes without a
    // parent and is adopted here, so it is deleted together with the page around it.
    if (QWidget *style = createStyleWidget()) {
        style->setParent(widget);
        grid->addWidget(style, 2, 0, 1, 2);
    }
    // Takes up spare height, which keeps the controls together at the top.
    grid->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding), 3, 0);

    // Connected last, after the initial values are in place; otherwise opening the page could
    // already report a change.
    connect(m_colorBn, &VColorButton::changed, this, &AnnotationWidget::dataChanged);
    connect(m_opacity, &VIntNumInput::valueChanged, this, &AnnotationWidget::dataChanged);
    return widget;
}

// Default for annotations with no controls beyond colour and opacity.
QWidget *AnnotationWidget::createStyleWidget()
{
    return nullptr;
}

QWidget *AnnotationWidget::createExtraWidget()
{
    return nullptr;
}

// The cast is not checked at run time, so the annotation must really be of the matching subtype.
// The other subclasses rely on the same condition.
TextAnnotationWidget::TextAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_textAnn(static_cast<TextAnnotation *>(annotation))
{
}

// The text type decides which controls exist: an icon selector for linked notes, font and
// alignment for in-place text, and an empty widget for anything else. The members of the kind not
// built must not be used.
QWidget *TextAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);

    if (m_textAnn->textType() == TextAnnotation::Linked) {
        auto *group = new QGroupBox(widget);
        layout->addWidget(group);
        group->setTitle(i18n("Icon"));
        auto *groupLayout = new QHBoxLayout(group);
        m_pixmapSelector = new PixmapPreviewSelector(group);
        groupLayout->addWidget(m_pixmapSelector);
        // The first argument is the translated label and the second the fixed name, which is what
        // the annotation's icon name is matched with and must not be translated.
        m_pixmapSelector->addItem(i18n("Comment"), QStringLiteral("Comment"));
        m_pixmapSelector->addItem(i18n("Help"), QStringLiteral("Help"));
        m_pixmapSelector->addItem(i18n("Insert"), QStringLiteral("Insert"));
        m_pixmapSelector->addItem(i18n("Key"), QStringLiteral("Key"));
        m_pixmapSelector->addItem(i18n("New Paragraph"), QStringLiteral("NewParagraph"));
        m_pixmapSelector->addItem(i18n("Note"), QStringLiteral("Note"));
        m_pixmapSelector->addItem(i18n("Paragraph"), QStringLiteral("Paragraph"));
        m_pixmapSelector->setIcon(m_textAnn->textIcon());
        connect(m_pixmapSelector, &PixmapPreviewSelector::iconChanged, this, &AnnotationWidget::dataChanged);
    } else if (m_textAnn->textType() == TextAnnotation::InPlace) {
        auto *grid = new QGridLayout();
        layout->addLayout(grid);
        grid->addWidget(new QLabel(i18n("Font:"), widget), 0, 0);
        m_fontReq = new VFontRequester(widget);
        m_fontReq->setFont(m_textAnn->textFont());
        grid->addWidget(m_fontReq, 0, 1);
        grid->addWidget(new QLabel(i18n("Align:"), widget), 1, 0);
        m_textAlign = new QComboBox(widget);
        m_textAlign->addItem(i18n("Left"));
        m_textAlign->addItem(i18n("Center"));
        m_textAlign->addItem(i18n("Right"));
        // The item's position is the stored value: 0 for left, 1 for centre, 2 for right.
        // Reordering the items would change the meaning of alignments already saved.
        m_textAlign->setCurrentIndex(m_textAnn->inplaceAlignment());
        grid->addWidget(m_textAlign, 1, 1);
        connect(m_fontReq, &VFontRequester::fontSelected, this, &AnnotationWidget::dataChanged);
        connect(m_textAlign, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AnnotationWidget::dataChanged);
    }
    return widget;
}

void TextAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    // Tests the same text type as createStyleWidget(), so it touches only the controls that were
    // built. The type must therefore not change while the widget is in use.
    if (m_textAnn->textType() == TextAnnotation::Linked) {
        m_textAnn->setTextIcon(m_pixmapSelector->icon());
    } else if (m_textAnn->textType() == TextAnnotation::InPlace) {
        m_textAnn->setTextFont(m_fontReq->font());
        m_textAnn->setInplaceAlignment(m_textAlign->currentIndex());
    }
}

StampAnnotationWidget::StampAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_stampAnn(static_cast<StampAnnotation *>(annotation))
{
}

QWidget *StampAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(i18n("Stamp Symbol"), widget);
    layout->addWidget(group);
    auto *groupLayout = new QHBoxLayout(group);
    m_pixmapSelector = new PixmapPreviewSelector(group);
    groupLayout->addWidget(m_pixmapSelector);
    m_pixmapSelector->setEditable(true);
    // The text is what the user sees, translated when the item is added; the name is what
    // identifies the stamp in the annotation. "Top Secret", for example, goes with "TopSecret".
    // Names must stay as they are, or existing annotations would no longer match their entry.
    static const struct {
        const char *text;
        const char *name;
    } stamps[] = {
        {"Perusa", "perusa"},
        {"Bookmark", "bookmarks"},
        {"Vexa", "vexa"},
        {"Information", "help-about"},
        {"Approved", "Approved"},
        {"As Is", "AsIs"},
        {"Confidential", "Confidential"},
        {"Departmental", "Departmental"},
        {"Draft", "Draft"},
        {"Experimental", "Experimental"},
        {"Expired", "Expired"},
        {"Final", "Final"},
        {"For Comment", "ForComment"},
        {"For Public Release", "ForPublicRelease"},
        {"Not Approved", "NotApproved"},
        {"Not For Public Release", "NotForPublicRelease"},
        {"Sold", "Sold"},
        {"Top Secret", "TopSecret"},
    };
    for (const auto &stamp : stamps)
        m_pixmapSelector->addItem(i18n(stamp.text), QLatin1String(stamp.name));
    // Selected after the items have been added, so that the current name can be matched to one of
    // them, and before the connection below.
    m_pixmapSelector->setIcon(m_stampAnn->stampIconName());
    m_pixmapSelector->setPreviewSize(64);
    connect(m_pixmapSelector, &PixmapPreviewSelector::iconChanged, this, &AnnotationWidget::dataChanged);
    return widget;
}

void StampAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    m_stampAnn->setStampIconName(m_pixmapSelector->icon());
}

LineAnnotationWidget::LineAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_lineAnn(static_cast<LineAnnotation *>(annotation))
{
    // The point count is tested first, so a line with exactly two points is type 0 even if it is
    // marked closed. Three points give type 1 when closed and type 2 when open. The type is fixed
    // here, and both createStyleWidget() and applyChanges() branch on it.
    if (m_lineAnn->linePoints().count() == 2)
        m_lineType = 0;
    else if (m_lineAnn->lineClosed())
        m_lineType = 1;
    else
        m_lineType = 2;
}

// Only the size control is common to the three types. Type 0 adds the leader line group above it,
// type 1 the inner colour below it, and type 2 nothing.
QWidget *LineAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_lineType == 0) {
        auto *group = new QGroupBox(i18n("Line Extensions"), widget);
        layout->addWidget(group);
        auto *grid = new QGridLayout(group);
        // The leader length may be negative, down to -500, while the extension length below starts
        // at 0.
        m_spinLL = sizeSpin(-500, 500, m_lineAnn->lineLeadingForwardPoint(), group);
        grid->addWidget(rightLabel(i18n("Leader Line Length:"), group), 0, 0);
        grid->addWidget(m_spinLL, 0, 1);
        m_spinLLE = sizeSpin(0, 500, m_lineAnn->lineLeadingBackwardPoint(), group);
        grid->addWidget(rightLabel(i18n("Leader Line Extensions Length:"), group), 1, 0);
        grid->addWidget(m_spinLLE, 1, 1);
        connect(m_spinLL, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnnotationWidget::dataChanged);
        connect(m_spinLLE, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnnotationWidget::dataChanged);
    }

    auto *group = new QGroupBox(i18n("Style"), widget);
    layout->addWidget(group);
    auto *grid = new QGridLayout(group);
    // The range starts at 1, so a smaller stored width is shown as 1 and is written back as 1 by
    // applyChanges().
    m_spinSize = sizeSpin(1, 100, m_lineAnn->style().width(), group);
    grid->addWidget(rightLabel(i18n("&Size:"), group, m_spinSize), 0, 0);
    grid->addWidget(m_spinSize, 0, 1);
    connect(m_spinSize, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnnotationWidget::dataChanged);

    if (m_lineType == 1) {
        m_useColor = new QCheckBox(i18n("Inner color:"), group);
        grid->addWidget(m_useColor, 1, 0);
        m_innerColor = new VColorButton(group);
        grid->addWidget(m_innerColor, 1, 1);
        m_innerColor->setColor(m_lineAnn->lineInnerColor());
        // An invalid colour stands for no fill, so the check box is derived from the colour and
        // needs no flag of its own in the annotation.
        m_useColor->setChecked(m_lineAnn->lineInnerColor().isValid());
        // Set by hand because the toggled signal is connected further down and does not fire for
        // the initial state.
        m_innerColor->setEnabled(m_useColor->isChecked());
        connect(m_innerColor, &VColorButton::changed, this, &AnnotationWidget::dataChanged);
        connect(m_useColor, &QCheckBox::toggled, this, &AnnotationWidget::dataChanged);
        connect(m_useColor, &QCheckBox::toggled, m_innerColor, &QWidget::setEnabled);
    }
    return widget;
}

// Reads the controls according to m_lineType, since the leader and colour controls exist for one
// type each. The width applies to all three.
void LineAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    if (m_lineType == 0) {
        m_lineAnn->setLineLeadingForwardPoint(m_spinLL->value());
        m_lineAnn->setLineLeadingBackwardPoint(m_spinLLE->value());
    } else if (m_lineType == 1) {
        // Clearing the check box stores an invalid colour, which removes the fill even though the
        // button still shows one.
        m_lineAnn->setLineInnerColor(m_useColor->isChecked() ? m_innerColor->color() : QColor());
    }
    m_lineAnn->style().setWidth(m_spinSize->value());
}

HighlightAnnotationWidget::HighlightAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_hlAnn(static_cast<HighlightAnnotation *>(annotation))
{
}

QWidget *HighlightAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    m_typeCombo = new QComboBox(widget);
    layout->addWidget(rightLabel(i18n("Type:"), widget, m_typeCombo));
    layout->addWidget(m_typeCombo);
    // The order of these items has to follow the numeric values of HighlightType from 0 upwards,
    // because the index is used as the type when loading and cast back when applying. "Underline",
    // at index 2, stands for the type with value 2.
    m_typeCombo->addItem(i18n("Highlight"));
    m_typeCombo->addItem(i18n("Squiggle"));
    m_typeCombo->addItem(i18n("Underline"));
    m_typeCombo->addItem(i18n("Strike out"));
    m_typeCombo->setCurrentIndex(m_hlAnn->highlightType());
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AnnotationWidget::dataChanged);
    return widget;
}

void HighlightAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    // The combo box is filled and not editable, so the index is normally one of the four positions
    // from 0 to 3.
    m_hlAnn->setHighlightType(HighlightAnnotation::HighlightType(m_typeCombo->currentIndex()));
}

GeomAnnotationWidget::GeomAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_geomAnn(static_cast<GeomAnnotation *>(annotation))
{
}

QWidget *GeomAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    m_typeCombo = new QComboBox(widget);
    grid->addWidget(rightLabel(i18n("Type:"), widget, m_typeCombo), 0, 0);
    grid->addWidget(m_typeCombo, 0, 1);
    // As with highlights, the index doubles as the enum value, so the rectangle must stay at 0 and
    // the ellipse at 1.
    m_typeCombo->addItem(i18n("Rectangle"));
    m_typeCombo->addItem(i18n("Ellipse"));
    m_typeCombo->setCurrentIndex(m_geomAnn->geometricalType());

    m_useColor = new QCheckBox(i18n("Inner color:"), widget);
    grid->addWidget(m_useColor, 1, 0);
    m_innerColor = new VColorButton(widget);
    grid->addWidget(m_innerColor, 1, 1);
    m_innerColor->setColor(m_geomAnn->geometricalInnerColor());
    // Again an invalid colour means no fill. The button is enabled to match before the signals are
    // connected.
    m_useColor->setChecked(m_geomAnn->geometricalInnerColor().isValid());
    m_innerColor->setEnabled(m_useColor->isChecked());

    // Unlike lines and ink, shapes may have a width of 0.
    m_spinSize = sizeSpin(0, 100, m_geomAnn->style().width(), widget);
    grid->addWidget(rightLabel(i18n("&Size:"), widget, m_spinSize), 2, 0);
    grid->addWidget(m_spinSize, 2, 1);

    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AnnotationWidget::dataChanged);
    connect(m_innerColor, &VColorButton::changed, this, &AnnotationWidget::dataChanged);
    connect(m_useColor, &QCheckBox::toggled, this, &AnnotationWidget::dataChanged);
    // Keeps the colour button usable just while a fill is wanted. The same signal also reports the
    // edit through dataChanged.
    connect(m_useColor, &QCheckBox::toggled, m_innerColor, &QWidget::setEnabled);
    connect(m_spinSize, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnnotationWidget::dataChanged);
    return widget;
}

// Stores type, fill and width together, whether or not the user altered them. With the check box
// cleared, the fill becomes an invalid colour.
void GeomAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    m_geomAnn->setGeometricalType(GeomAnnotation::GeomType(m_typeCombo->currentIndex()));
    m_geomAnn->setGeometricalInnerColor(m_useColor->isChecked() ? m_innerColor->color() : QColor());
    m_geomAnn->style().setWidth(m_spinSize->value());
}

InkAnnotationWidget::InkAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_inkAnn(static_cast<InkAnnotation *>(annotation))
{
}

// Ink strokes have a single setting of their own, the pen width. Values outside 1 to 100 are
// brought into that range when the control is filled.
QWidget *InkAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(i18n("Style"), widget);
    layout->addWidget(group);
    auto *grid = new QGridLayout(group);
    m_spinSize = sizeSpin(1, 100, m_inkAnn->style().width(), group);
    grid->addWidget(rightLabel(i18n("&Size:"), group, m_spinSize), 0, 0);
    grid->addWidget(m_spinSize, 0, 1);
    connect(m_spinSize, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnnotationWidget::dataChanged);
    return widget;
}

// The width belongs to the general style, which the base class has just updated with colour and
// opacity.
void InkAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    m_inkAnn->style().setWidth(m_spinSize->value());
}

FileAttachmentAnnotationWidget::FileAttachmentAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_attachAnn(static_cast<FileAttachmentAnnotation *>(annotation))
{
}

QWidget *FileAttachmentAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(i18n("File Attachment Symbol"), widget);
    layout->addWidget(group);
    auto *groupLayout = new QHBoxLayout(group);
    m_pixmapSelector = new PixmapPreviewSelector(group);
    groupLayout->addWidget(m_pixmapSelector);
    m_pixmapSelector->setEditable(true);
    // The context string helps translators with these short words. The lower-case names are the
    // identifiers kept in the annotation and stay untranslated.
    m_pixmapSelector->addItem(i18nc("Symbol for file attachment annotations", "Graph"), QStringLiteral("graph"));
    m_pixmapSelector->addItem(i18nc("Symbol for file attachment annotations", "Push Pin"), QStringLiteral("pushpin"));
    m_pixmapSelector->addItem(i18nc("Symbol for file attachment annotations", "Paperclip"),
                              QStringLiteral("paperclip"));
    m_pixmapSelector->addItem(i18nc("Symbol for file attachment annotations", "Tag"), QStringLiteral("tag"));
    m_pixmapSelector->setIcon(m_attachAnn->fileIconName());
    connect(m_pixmapSelector, &PixmapPreviewSelector::iconChanged, this, &AnnotationWidget::dataChanged);
    return widget;
}

// Shows the attached file's details for reading only: no control here is connected to dataChanged,
// and applyChanges() takes nothing from it. An annotation without an embedded file still gets the
// page, filled with fallback texts.
QWidget *FileAttachmentAnnotationWidget::createExtraWidget()
{
    auto *widget = new QWidget();
    widget->setWindowTitle(i18nc("'File' as normal file, that can be opened, saved, etc..", "File"));

    EmbeddedFile *ef = m_attachAnn->embeddedFile();
    // A missing file is given the size -1, so that it falls under the same test as an unknown
    // size.
    const int size = ef ? ef->size() : -1;
    // Zero and negative sizes both read "N/A"; a positive one such as 2048 is formatted by the
    // locale.
    const QString sizeString = size <= 0 ? i18nc("Not available size", "N/A") : VGlobal::locale()->formatByteSize(size);
    const QString descString = ef && !ef->description().isEmpty() ? ef->description()
                                                                  : i18n("No description available.");
    const QString name = ef ? ef->name() : QString();

    auto *lay = new QGridLayout(widget);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *tmplabel = new QLabel(i18n("Name: %1", name), widget);
    tmplabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(tmplabel, 0, 0);

    tmplabel = new QLabel(i18n("Size: %1", sizeString), widget);
    tmplabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(tmplabel, 1, 0);

    tmplabel = new QLabel(i18n("Description:"), widget);
    lay->addWidget(tmplabel, 2, 0);

    tmplabel = new QLabel(widget);
    // The description comes from the document. As plain text it is shown literally, even if it
    // contains something that looks like markup.
    tmplabel->setTextFormat(Qt::PlainText);
    tmplabel->setWordWrap(true);
    tmplabel->setText(descString);
    tmplabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Spans both columns, as the icon beside the rows above does not reach down to row 3.
    lay->addWidget(tmplabel, 3, 0, 1, 2);

    // Judged by the name alone; the default type stands for none found.
    const VMimeType::Ptr mime = VMimeType::findByPath(name, 0, true);
    // Without a recognised type no icon label is created, and the second column stays empty beside
    // the first three rows.
    if (mime && !mime->isDefault()) {
        tmplabel = new QLabel(widget);
        // The object name lets other code find this label among the otherwise unnamed ones.
        tmplabel->setObjectName(QStringLiteral("fileTypeIcon"));
        tmplabel->setPixmap(VIcon(mime->iconName()).pixmap(48, 48));
        tmplabel->setFixedSize(48, 48);
        // Placed in column 1 across rows 0 to 2, next to name, size and the description's heading.
        lay->addWidget(tmplabel, 0, 1, 3, 1, Qt::AlignTop);
    }

    lay->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding), 4, 0);
    return widget;
}

// Stores the symbol's name only; the embedded file itself is not touched.
void FileAttachmentAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    m_attachAnn->setFileIconName(m_pixmapSelector->icon());
}

// The selector works with names while the annotation stores an enum value, so this function and
// caretSymbolFromIcon() translate between them. Their strings must match those given to the
// selector in createStyleWidget().
static QString caretSymbolToIcon(CaretAnnotation::CaretSymbol symbol)
{
    switch (symbol) {
    case CaretAnnotation::NoSymbol:
        return QStringLiteral("caret-none");
    case CaretAnnotation::Paragraph:
        return QStringLiteral("caret-p");
    }
    // Reached only by a value that is neither of the two enumerators, which then has no name.
    return QString();
}

// Any name other than "caret-p" counts as no symbol, so an unexpected name falls back to NoSymbol
// and is not reported.
static CaretAnnotation::CaretSymbol caretSymbolFromIcon(const QString &icon)
{
    if (icon == QLatin1String("caret-p"))
        return CaretAnnotation::Paragraph;
    return CaretAnnotation::NoSymbol;
}

CaretAnnotationWidget::CaretAnnotationWidget(Annotation *annotation)
    : AnnotationWidget(annotation)
    , m_caretAnn(static_cast<CaretAnnotation *>(annotation))
{
}

QWidget *CaretAnnotationWidget::createStyleWidget()
{
    auto *widget = new QWidget();
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(i18n("Caret Symbol"), widget);
    layout->addWidget(group);
    auto *groupLayout = new QHBoxLayout(group);
    m_pixmapSelector = new PixmapPreviewSelector(group);
    groupLayout->addWidget(m_pixmapSelector);
    m_pixmapSelector->addItem(i18nc("Symbol for caret annotations", "None"), QStringLiteral("caret-none"));
    m_pixmapSelector->addItem(i18nc("Symbol for caret annotations", "P"), QStringLiteral("caret-p"));
    // A paragraph caret becomes "caret-p" here and selects the second item. Applying without a
    // change turns that name back into Paragraph.
    m_pixmapSelector->setIcon(caretSymbolToIcon(m_caretAnn->caretSymbol()));
    connect(m_pixmapSelector, &PixmapPreviewSelector::iconChanged, this, &AnnotationWidget::dataChanged);
    return widget;
}

void CaretAnnotationWidget::applyChanges()
{
    AnnotationWidget::applyChanges();
    // The name has to be converted first, as the annotation takes the enum value and not the
    // selector's string.
    m_caretAnn->setCaretSymbol(caretSymbolFromIcon(m_pixmapSelector->icon()));
}
