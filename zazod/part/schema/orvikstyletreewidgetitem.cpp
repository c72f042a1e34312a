#include "orvikstyletreewidgetitem.h"

#include "orvikstyletreewidget.h"

#include <vcolordialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>

#include <QDialog>

namespace
{
// The text-format properties of two styles agree; an item's own name,
// default style and spell-checking flag don't count.
bool sameTextFormat(const Penna::Attribute &a, const Penna::Attribute &b)
{
    auto formatOnly = [](QMap<int, QVariant> properties) {
        properties.remove(ZazodExtendedAttribute::AttributeName);
        properties.remove(ZazodExtendedAttribute::AttributeDefaultStyleIndex);
        properties.remove(ZazodExtendedAttribute::Spellchecking);
        return properties;
    };
    return formatOnly(a.properties()) == formatOnly(b.properties());
}

int brushProperty(int column)
{
    switch (column) {
    case ZazodStyleTreeWidgetItem::Foreground:
        return QTextFormat::ForegroundBrush;
    case ZazodStyleTreeWidgetItem::SelectedForeground:
        return Penna::Attribute::SelectedForeground;
    case ZazodStyleTreeWidgetItem::Background:
        return QTextFormat::BackgroundBrush;
    case ZazodStyleTreeWidgetItem::SelectedBackground:
        return Penna::Attribute::SelectedBackground;
    default:
        return -1;
    }
}
}

ZazodStyleTreeWidgetItem::ZazodStyleTreeWidgetItem(QTreeWidgetItem *parent, const QString &styleName,
                                                   const Penna::Attribute::Ptr &defaultAttribute,
                                                   const ZazodExtendedAttribute::Ptr &actualAttribute)
    : QTreeWidgetItem(parent)
    , m_defaultStyle(defaultAttribute)
    , m_actualStyle(actualAttribute)
{
    initStyle();
    setText(0, styleName);
}

ZazodStyleTreeWidgetItem::ZazodStyleTreeWidgetItem(QTreeWidget *parent, const QString &styleName,
                                                   const Penna::Attribute::Ptr &defaultAttribute,
                                                   const ZazodExtendedAttribute::Ptr &actualAttribute)
    : QTreeWidgetItem(parent)
    , m_defaultStyle(defaultAttribute)
    , m_actualStyle(actualAttribute)
{
    initStyle();
    setText(0, styleName);
}

ZazodStyleTreeWidgetItem::~ZazodStyleTreeWidgetItem() = default;

void ZazodStyleTreeWidgetItem::initStyle()
{
    if (!m_actualStyle) {
        m_currentStyle = m_defaultStyle;
    } else {
        m_currentStyle = Penna::Attribute::Ptr(new Penna::Attribute(*m_defaultStyle));
        if (!m_actualStyle->properties().isEmpty())
            *m_currentStyle += *m_actualStyle;
    }
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

ZazodStyleTreeWidget *ZazodStyleTreeWidgetItem::treeWidget() const
{
    return static_cast<ZazodStyleTreeWidget *>(QTreeWidgetItem::treeWidget());
}

bool ZazodStyleTreeWidgetItem::defStyle() const
{
    return m_actualStyle && m_actualStyle->properties() != m_defaultStyle->properties();
}

QVariant ZazodStyleTreeWidgetItem::data(int column, int role) const
{
    if (column == Context) {
        switch (role) {
        case Qt::FontRole:
            return m_currentStyle->font();
        case Qt::BackgroundRole:
            if (m_currentStyle->hasProperty(QTextFormat::BackgroundBrush))
                return m_currentStyle->background().color();
            break;
        case Qt::ForegroundRole:
            if (m_currentStyle->hasProperty(QTextFormat::ForegroundBrush))
                return m_currentStyle->foreground().color();
            break;
        default:
            break;
        }
    }

    if (role == Qt::CheckStateRole) {
        switch (column) {
        case Bold:
            return m_currentStyle->fontBold() ? Qt::Checked : Qt::Unchecked;
        case Italic:
            return m_currentStyle->fontItalic() ? Qt::Checked : Qt::Unchecked;
        case Underline:
            return m_currentStyle->fontUnderline() ? Qt::Checked : Qt::Unchecked;
        case StrikeOut:
            return m_currentStyle->fontStrikeOut() ? Qt::Checked : Qt::Unchecked;
        case UseDefaultStyle: {
            const Penna::Attribute &c = *m_currentStyle;
            const Penna::Attribute &d = *m_defaultStyle;
            const bool same = c.foreground() == d.foreground() && c.background() == d.background()
                              && c.selectedForeground() == d.selectedForeground()
                              && c.selectedBackground() == d.selectedBackground() && c.fontBold() == d.fontBold()
                              && c.fontItalic() == d.fontItalic() && c.fontUnderline() == d.fontUnderline()
                              && c.fontStrikeOut() == d.fontStrikeOut();
            return same ? Qt::Checked : Qt::Unchecked;
        }
        default:
            break;
        }
    }

    if (role == Qt::DisplayRole) {
        const int property = brushProperty(column);
        if (property >= 0)
            return QVariant::fromValue(m_currentStyle->brushProperty(property));
    }
    return QTreeWidgetItem::data(column, role);
}

void ZazodStyleTreeWidgetItem::setData(int column, int role, const QVariant &value)
{
    // A click on a box toggles the property it shows.
    if (role == Qt::CheckStateRole && ((column >= Bold && column <= StrikeOut) || column == UseDefaultStyle)) {
        if (value != data(column, role))
            changeProperty(column);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

void ZazodStyleTreeWidgetItem::updateStyle()
{
    if (!m_actualStyle)
        return;
    Penna::Attribute &current = *m_currentStyle;
    ZazodExtendedAttribute &actual = *m_actualStyle;

    if (current.hasProperty(QTextFormat::FontWeight)) {
        if (current.fontWeight() != actual.fontWeight())
            actual.setFontWeight(current.fontWeight());
    } else {
        actual.clearProperty(QTextFormat::FontWeight);
    }

    static const int properties[] = {QTextFormat::FontItalic,         QTextFormat::FontStrikeOut,
                                     QTextFormat::TextUnderlineStyle, Penna::Attribute::Outline,
                                     QTextFormat::ForegroundBrush,    Penna::Attribute::SelectedForeground,
                                     QTextFormat::BackgroundBrush,    Penna::Attribute::SelectedBackground};
    for (int property : properties) {
        if (current.hasProperty(property)) {
            if (current.property(property) != actual.property(property))
                actual.setProperty(property, current.property(property));
        } else {
            actual.clearProperty(property);
        }
    }
}

void ZazodStyleTreeWidgetItem::changeProperty(int p)
{
    switch (p) {
    case Bold:
        m_currentStyle->setFontBold(!m_currentStyle->fontBold());
        break;
    case Italic:
        m_currentStyle->setFontItalic(!m_currentStyle->fontItalic());
        break;
    case Underline:
        m_currentStyle->setProperty(QTextFormat::TextUnderlineStyle, m_currentStyle->fontUnderline()
                                                                         ? QTextCharFormat::NoUnderline
                                                                         : QTextCharFormat::SingleUnderline);
        break;
    case StrikeOut:
        m_currentStyle->setFontStrikeOut(!m_currentStyle->fontStrikeOut());
        break;
    case UseDefaultStyle:
        toggleDefStyle();
        break;
    default:
        setColor(p);
        break;
    }

    updateStyle();
    if (ZazodStyleTreeWidget *tree = treeWidget()) {
        tree->updateGroupHeadings();
        Q_EMIT tree->changed();
    }
}

void ZazodStyleTreeWidgetItem::toggleDefStyle()
{
    if (sameTextFormat(*m_currentStyle, *m_defaultStyle)) {
        VMessageBox::information(treeWidget(),
                                 i18n("\"Use Default Style\" will be automatically unset when you change any style "
                                      "properties."),
                                 i18n("Zazod Styles"), QStringLiteral("Zazod hl config use defaults"));
        return;
    }

    m_currentStyle = Penna::Attribute::Ptr(new Penna::Attribute(*m_defaultStyle));
    updateStyle();
    if (ZazodStyleTreeWidget *tree = treeWidget()) {
        const QModelIndex currentIndex = tree->currentIndex();
        for (int column = currentIndex.column(); column >= 0; --column)
            tree->update(currentIndex.sibling(currentIndex.row(), column));
    }
}

void ZazodStyleTreeWidgetItem::setColor(int column)
{
    const int property = brushProperty(column);
    if (property < 0)
        return;

    QColor color = m_currentStyle->brushProperty(property).color();
    const QColor defaultColor = m_defaultStyle->brushProperty(property).color();
    if (VColorDialog::getColorOrDefault(color, defaultColor, treeWidget()) != QDialog::Accepted)
        return;

    if (!color.isValid()) {
        // The default choice: what the default style has, or nothing.
        if (m_defaultStyle->hasProperty(property))
            m_currentStyle->setProperty(property, m_defaultStyle->brushProperty(property));
        else
            m_currentStyle->clearProperty(property);
    } else {
        m_currentStyle->setProperty(property, QBrush(color));
    }
}

void ZazodStyleTreeWidgetItem::unsetColor(int colorId)
{
    if (colorId == UnsetBackground && m_currentStyle->hasProperty(QTextFormat::BackgroundBrush))
        m_currentStyle->clearProperty(QTextFormat::BackgroundBrush);
    if (colorId == UnsetSelectedBackground && m_currentStyle->hasProperty(Penna::Attribute::SelectedBackground))
        m_currentStyle->clearProperty(Penna::Attribute::SelectedBackground);

    updateStyle();
    if (ZazodStyleTreeWidget *tree = treeWidget()) {
        tree->updateGroupHeadings();
        Q_EMIT tree->changed();
    }
}
