/*
 * Turns a variable line into a map from name to value, shows each offered item as an editor row
 * and builds the line again from both. The constructor parses the line, so the map is filled
 * before addItem looks up an item's value in it. variableLine writes the items' state back into
 * that same map, which is how entries without a row pass through with their value.
 */
#include "orvikvariablelistview.h"
#include "orvikvariableeditor.h"
#include "orvikvariableitem.h"

#include <QHideEvent>

VariableListView::VariableListView(const QString &variableLine, QWidget *parent)
    : QScrollArea(parent)
    , m_widget(new QWidget(viewport()))
{
    setBackgroundRole(QPalette::Base);
    setWidget(m_widget);
    parse(variableLine);
}

VariableListView::~VariableListView()
{
    // The rows first: they point at the items.
    delete takeWidget();
    qDeleteAll(m_items);
}

void VariableListView::parse(const QString &line)
{
    QString text = line.trimmed();
    if (text.startsWith(QLatin1String("zazod:")))
        text.remove(0, 6);
    const QStringList pieces = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // Runs of white space split the parts.
        QStringList parts = piece.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A piece needs a name and a value: "a 1; b; c x  y" gives a = "1" and c = "x y" and drops
        // b. A name given twice keeps its last value.
        if (parts.size() < 2)
            continue;
        const QString name = parts.takeFirst();
        m_variables[name] = parts.join(QLatin1Char(' '));
    }
}

void VariableListView::addItem(VariableItem *item)
{
    // The line's value is set before the editor is created and connected, so filling in a row does
    // not reach changed.
    const auto found = m_variables.constFind(item->variable());
    if (found != m_variables.constEnd()) {
        item->setValueByString(found.value());
        item->setActive(true);
    }
    VariableEditor *editor = item->createEditor(m_widget);
    editor->setBackgroundRole(m_editors.size() % 2 ? QPalette::AlternateBase : QPalette::Base);
    m_editors << editor;
    m_items << item;
    connect(editor, &VariableEditor::valueChanged, this, &VariableListView::changed);
}

QString VariableListView::variableLine()
{
    for (VariableItem *item : qAsConst(m_items)) {
        if (item->isActive())
            m_variables[item->variable()] = item->valueAsString();
        else
            m_variables.remove(item->variable());
    }
    QString line = QStringLiteral("zazod: ");
    // QMap iterates in key order, so b = 2 and a = 1 give "zazod: a 1; b 2;".
    for (auto it = m_variables.constBegin(); it != m_variables.constEnd(); ++it) {
        if (it != m_variables.constBegin())
            line += QLatin1Char(' ');
        line += it.key() + QLatin1Char(' ') + it.value() + QLatin1Char(';');
    }
    return line;
}

QList<VariableItem *> VariableListView::items() const
{
    return m_items.toList();
}

QList<VariableEditor *> VariableListView::editors() const
{
    return m_editors.toList();
}

void VariableListView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    int height = 0;
    for (VariableEditor *editor : qAsConst(m_editors))
        height += editor->sizeHint().height();
    // The inner widget must be as tall as all rows together, or the lower ones could not be
    // scrolled to.
    m_widget->resize(viewport()->width(), height);
    int y = 0;
    for (VariableEditor *editor : qAsConst(m_editors)) {
        const int rowHeight = editor->sizeHint().height();
        editor->setGeometry(0, y, m_widget->width(), rowHeight);
        y += rowHeight;
    }
}

void VariableListView::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, such as when the window is minimized, and
    // must not count as the popup closing.
    if (!event->spontaneous())
        emit aboutToHide();
    QScrollArea::hideEvent(event);
}
