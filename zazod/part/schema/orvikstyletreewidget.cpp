#include "orvikstyletreewidget.h"

#include "orvikrendererconfig.h"
#include "orvikstyletreedelegate.h"
#include "orvikstyletreewidgetitem.h"

#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmenu.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

QIcon brushIcon(const QColor &color)
{
    QPixmap pm(16, 16);
    QRect all(0, 0, pm.width() - 1, pm.height() - 1);
    QPainter p(&pm);
    p.fillRect(all, color);
    p.setPen(Qt::black);
    p.drawRect(all);
    return QIcon(pm);
}

ZazodStyleTreeWidget::ZazodStyleTreeWidget(QWidget *parent, bool showUseDefaults)
    : QTreeWidget(parent)
{
    setItemDelegate(new ZazodStyleTreeDelegate(this));
    setRootIsDecorated(false);

    QStringList headers;
    headers << i18nc("@title:column Meaning of text in editor", "Context") << QString() << QString() << QString()
            << QString() << i18nc("@title:column Text style", "Normal") << i18nc("@title:column Text style", "Selected")
            << i18nc("@title:column Text style", "Background")
            << i18nc("@title:column Text style", "Background Selected");
    if (showUseDefaults)
        headers << i18n("Use Default Style");
    setHeaderLabels(headers);

    headerItem()->setIcon(1, VIcon(QStringLiteral("format-text-bold")));
    headerItem()->setIcon(2, VIcon(QStringLiteral("format-text-italic")));
    headerItem()->setIcon(3, VIcon(QStringLiteral("format-text-underline")));
    headerItem()->setIcon(4, VIcon(QStringLiteral("format-text-strikethrough")));

    // The editor's background behind the rows, as in a view.
    m_bgColor = ZazodRendererConfig::global()->backgroundColor();
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, m_bgColor);
    viewport()->setPalette(pal);
}

bool ZazodStyleTreeWidget::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.column() == ZazodStyleTreeWidgetItem::Context)
        return false;

    ZazodStyleTreeWidgetItem *item = dynamic_cast<ZazodStyleTreeWidgetItem *>(itemFromIndex(index));
    if (!item)
        return QTreeWidget::edit(index, trigger, event);

    switch (trigger) {
    case QAbstractItemView::DoubleClicked:
    case QAbstractItemView::SelectedClicked:
    case QAbstractItemView::EditKeyPressed:
        item->changeProperty(index.column());
        update(index);
        update(index.sibling(index.row(), ZazodStyleTreeWidgetItem::Context));
        return false;
    default:
        return QTreeWidget::edit(index, trigger, event);
    }
}

void ZazodStyleTreeWidget::resizeColumns()
{
    for (int i = 0; i < columnCount(); ++i)
        resizeColumnToContents(i);
}

void ZazodStyleTreeWidget::setPreviewColors(const QColor &background, const QColor &selection, const QColor &text)
{
    QPalette p(palette());
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Highlight, selection);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

void ZazodStyleTreeWidget::showEvent(QShowEvent *event)
{
    QTreeWidget::showEvent(event);
    resizeColumns();
}

void ZazodStyleTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    ZazodStyleTreeWidgetItem *i = dynamic_cast<ZazodStyleTreeWidgetItem *>(itemAt(event->pos()));
    if (!i)
        return;

    VMenu m(this);
    Penna::Attribute::Ptr currentStyle = i->currentStyle();
    // The colours in force, for the icons of the colour entries.
    const QColor baseColor = viewport()->palette().color(QPalette::Base);
    const QColor textColor = currentStyle->foreground().color();
    const QColor selectedColor = currentStyle->selectedForeground().color();
    const QColor backgroundColor = currentStyle->hasProperty(QTextFormat::BackgroundBrush)
                                       ? currentStyle->background().color()
                                       : baseColor;
    const QColor selectedBackgroundColor = currentStyle->hasProperty(Penna::Attribute::SelectedBackground)
                                               ? currentStyle->selectedBackground().color()
                                               : baseColor;

    m.addTitle(i->text(0));

    auto addCheck = [&](const QString &text, bool checked, int data) {
        QAction *a = m.addAction(text, this, SLOT(changeProperty()));
        a->setCheckable(true);
        a->setChecked(checked);
        a->setData(data);
    };
    addCheck(i18n("&Bold"), currentStyle->fontBold(), ZazodStyleTreeWidgetItem::Bold);
    addCheck(i18n("&Italic"), currentStyle->fontItalic(), ZazodStyleTreeWidgetItem::Italic);
    addCheck(i18n("&Underline"), currentStyle->fontUnderline(), ZazodStyleTreeWidgetItem::Underline);
    addCheck(i18n("S&trikeout"), currentStyle->fontStrikeOut(), ZazodStyleTreeWidgetItem::StrikeOut);

    m.addSeparator();

    auto addColor = [&](const QColor &color, const QString &text, int data) {
        QAction *a = m.addAction(brushIcon(color), text, this, SLOT(changeProperty()));
        a->setData(data);
    };
    addColor(textColor, i18n("Normal &Color..."), ZazodStyleTreeWidgetItem::Foreground);
    addColor(selectedColor, i18n("&Selected Color..."), ZazodStyleTreeWidgetItem::SelectedForeground);
    addColor(backgroundColor, i18n("&Background Color..."), ZazodStyleTreeWidgetItem::Background);
    addColor(selectedBackgroundColor, i18n("S&elected Background Color..."),
             ZazodStyleTreeWidgetItem::SelectedBackground);

    const bool hasBackground = currentStyle->hasProperty(QTextFormat::BackgroundBrush);
    const bool hasSelectedBackground = currentStyle->hasProperty(Penna::Attribute::SelectedBackground);
    if (hasBackground || hasSelectedBackground) {
        m.addSeparator();
        if (hasBackground) {
            QAction *a = m.addAction(i18n("Unset Background Color"), this, SLOT(unsetColor()));
            a->setData(ZazodStyleTreeWidgetItem::UnsetBackground);
        }
        if (hasSelectedBackground) {
            QAction *a = m.addAction(i18n("Unset Selected Background Color"), this, SLOT(unsetColor()));
            a->setData(ZazodStyleTreeWidgetItem::UnsetSelectedBackground);
        }
    }

    if (!i->isDefault() && !i->defStyle()) {
        m.addSeparator();
        addCheck(i18n("Use &Default Style"), i->defStyle(), ZazodStyleTreeWidgetItem::UseDefaultStyle);
    }
    m.exec(event->globalPos());
}

void ZazodStyleTreeWidget::changeProperty()
{
    QAction *action = qobject_cast<QAction *>(sender());
    ZazodStyleTreeWidgetItem *item = dynamic_cast<ZazodStyleTreeWidgetItem *>(currentItem());
    if (action && item)
        item->changeProperty(action->data().toInt());
}

void ZazodStyleTreeWidget::unsetColor()
{
    QAction *action = qobject_cast<QAction *>(sender());
    ZazodStyleTreeWidgetItem *item = dynamic_cast<ZazodStyleTreeWidgetItem *>(currentItem());
    if (action && item)
        item->unsetColor(action->data().toInt());
}

void ZazodStyleTreeWidget::updateGroupHeadings()
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *currentTopLevelItem = topLevelItem(i);
        QTreeWidgetItem *firstChild = currentTopLevelItem->child(0);
        if (!firstChild)
            continue;

        const QColor foregroundColor =
            firstChild->data(ZazodStyleTreeWidgetItem::Foreground, Qt::DisplayRole).value<QBrush>().color();
        const QBrush backgroundBrush = firstChild->data(ZazodStyleTreeWidgetItem::Background, Qt::DisplayRole)
                                           .value<QBrush>();

        currentTopLevelItem->setForeground(ZazodStyleTreeWidgetItem::Context, foregroundColor);
        if (backgroundBrush.style() != Qt::NoBrush)
            currentTopLevelItem->setBackground(ZazodStyleTreeWidgetItem::Context, backgroundBrush.color());
    }
}

void ZazodStyleTreeWidget::emitChanged()
{
    updateGroupHeadings();
    Q_EMIT changed();
}

void ZazodStyleTreeWidget::addItem(const QString &styleName, const Penna::Attribute::Ptr &defaultstyle,
                                   const ZazodExtendedAttribute::Ptr &data)
{
    new ZazodStyleTreeWidgetItem(this, styleName, defaultstyle, data);
}

void ZazodStyleTreeWidget::addItem(QTreeWidgetItem *parent, const QString &styleName,
                                   const Penna::Attribute::Ptr &defaultstyle, const ZazodExtendedAttribute::Ptr &data)
{
    new ZazodStyleTreeWidgetItem(parent, styleName, defaultstyle, data);
    updateGroupHeadings();
}
