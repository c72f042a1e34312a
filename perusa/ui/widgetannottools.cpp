/*
 * Edits an ordered list of annotation tools, each kept as XML text in the Qt::UserRole data of its
 * list item. setTools fills the list, the slots change it, and tools() turns it back into strings.
 * A tool's id and shortcut follow from its row and are written only in tools(), so moving an item
 * leaves its stored XML alone. The slots refresh the buttons before emitting changed(), whereas
 * setTools emits nothing.
 */
#include "widgetannottools.h"

#include "editannottooldialog.h"
#include "pageviewannotator.h"

#include <vdebug.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vxmlreader.h>

#include <QDomDocument>
#include <QHBoxLayout>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// One annotation tool is a line of XML; its bound leaves room for any real one.
constexpr qint64 toolMaximumSize = qint64(1) * 1024 * 1024;

// Caption and stored text of a tool just written by the dialog.
void fillItem(QListWidgetItem *item, QDomDocument &doc, const QString &name)
{
    // The element shares its nodes with doc, so the name set here is part of the text that
    // doc.toString() stores below. With an empty name no attribute is written and the caption is
    // the default one.
    QDomElement root = doc.documentElement();
    QString caption;
    if (!name.isEmpty()) {
        root.setAttribute(QStringLiteral("name"), name);
        caption = name;
    } else {
        caption = PageViewAnnotator::defaultToolName(root);
    }
    item->setText(caption);
    // An indent of -1 adds no line breaks, which keeps the tool on one line.
    item->setData(Qt::UserRole, doc.toString(-1));
    item->setIcon(PageViewAnnotator::makeToolPixmap(root));
}

// Runs a tool dialog on the element (null: a new tool); false when it was
// cancelled. The dialog goes before the item is touched.
bool runDialog(QWidget *parent, const QDomElement &tool, QDomDocument *toolXml, QString *name)
{
    // Guarded: the dialog's parent may take it along during the run.
    QPointer<EditAnnotToolDialog> dialog = new EditAnnotToolDialog(parent, tool);
    // exec() runs its own event loop, so the dialog may be gone when it returns; the result is
    // used only after the guard has been checked.
    const int result = dialog->exec();
    if (!dialog)
        return false;
    const bool accepted = result == QDialog::Accepted;
    if (accepted) {
        *toolXml = dialog->toolXml();
        *name = dialog->name();
    }
    delete dialog;
    return accepted;
}

}

// The four buttons that need a row start disabled because nothing is current in an empty list;
// updateButtons takes over from there.
WidgetAnnotTools::WidgetAnnotTools(QWidget *parent)
    : QWidget(parent)
{
    auto *hBoxLayout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setIconSize(QSize(64, 64));
    hBoxLayout->addWidget(m_list);

    auto *vBoxLayout = new QVBoxLayout();
    m_btnAdd = new QPushButton(i18n("&Add..."), this);
    m_btnAdd->setIcon(VIcon(QStringLiteral("list-add")));
    vBoxLayout->addWidget(m_btnAdd);
    m_btnEdit = new QPushButton(i18n("&Edit..."), this);
    m_btnEdit->setIcon(VIcon(QStringLiteral("edit-rename")));
    m_btnEdit->setEnabled(false);
    vBoxLayout->addWidget(m_btnEdit);
    m_btnRemove = new QPushButton(i18n("&Remove"), this);
    m_btnRemove->setIcon(VIcon(QStringLiteral("list-remove")));
    m_btnRemove->setEnabled(false);
    vBoxLayout->addWidget(m_btnRemove);
    m_btnMoveUp = new QPushButton(i18n("Move &Up"), this);
    m_btnMoveUp->setIcon(VIcon(QStringLiteral("arrow-up")));
    m_btnMoveUp->setEnabled(false);
    vBoxLayout->addWidget(m_btnMoveUp);
    m_btnMoveDown = new QPushButton(i18n("Move &Down"), this);
    m_btnMoveDown->setIcon(VIcon(QStringLiteral("arrow-down")));
    m_btnMoveDown->setEnabled(false);
    vBoxLayout->addWidget(m_btnMoveDown);
    vBoxLayout->addStretch();
    hBoxLayout->addLayout(vBoxLayout);

    connect(m_list, &QListWidget::itemDoubleClicked, this, &WidgetAnnotTools::slotEdit);
    connect(m_list, &QListWidget::currentRowChanged, this, &WidgetAnnotTools::updateButtons);
    connect(m_btnAdd, &QPushButton::clicked, this, &WidgetAnnotTools::slotAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &WidgetAnnotTools::slotEdit);
    connect(m_btnRemove, &QPushButton::clicked, this, &WidgetAnnotTools::slotRemove);
    connect(m_btnMoveUp, &QPushButton::clicked, this, &WidgetAnnotTools::slotMoveUp);
    connect(m_btnMoveDown, &QPushButton::clicked, this, &WidgetAnnotTools::slotMoveDown);
}

WidgetAnnotTools::~WidgetAnnotTools() = default;

// Numbers the tools by row on parsed copies, leaving the items untouched. Row 0 gets id 1 and
// shortcut 1, row 8 gets id 9 and shortcut 9, and row 9 gets id 10 with no shortcut.
QStringList WidgetAnnotTools::tools() const
{
    QStringList res;
    const int count = m_list->count();
    for (int i = 0; i < count; ++i) {
        const QListWidgetItem *listEntry = m_list->item(i);
        QDomDocument doc;
        VXmlReader(toolMaximumSize).read(&doc, listEntry->data(Qt::UserRole).toString());
        QDomElement toolElement = doc.documentElement();

        toolElement.setAttribute(QStringLiteral("id"), i + 1);

        // Only the shortcut of the tool's new place survives.
        QDomElement shortcut = toolElement.firstChildElement(QStringLiteral("shortcut"));
        while (!shortcut.isNull()) {
            // Fetched before the removal, since a removed node no longer has siblings to go on
            // from.
            const QDomElement next = shortcut.nextSiblingElement(QStringLiteral("shortcut"));
            toolElement.removeChild(shortcut);
            shortcut = next;
        }
        if (i < 9) {
            QDomElement newShortcut = doc.createElement(QStringLiteral("shortcut"));
            newShortcut.appendChild(doc.createTextNode(QString::number(i + 1)));
            toolElement.appendChild(newShortcut);
        }

        res << doc.toString(-1);
    }
    return res;
}

// Entries that do not parse, or whose root is not a "tool" element, are dropped, so tools() can
// return fewer strings than were given here.
void WidgetAnnotTools::setTools(const QStringList &items)
{
    m_list->clear();

    for (const QString &toolXml : items) {
        QDomDocument entryParser;
        if (!VXmlReader(toolMaximumSize).read(&entryParser, toolXml)) {
            vDebug() << "Skipping malformed tool XML string";
            continue;
        }

        const QDomElement toolElement = entryParser.documentElement();
        if (toolElement.tagName() != QLatin1String("tool"))
            continue;

        QString itemText = toolElement.attribute(QStringLiteral("name"));
        if (itemText.isEmpty())
            itemText = PageViewAnnotator::defaultToolName(toolElement);

        // Passing the list as parent appends the item and gives the list ownership.
        auto *listEntry = new QListWidgetItem(itemText, m_list);
        listEntry->setData(Qt::UserRole, toolXml);
        listEntry->setIcon(PageViewAnnotator::makeToolPixmap(toolElement));
    }

    // Called directly because adding items does not make any of them current, so no signal need
    // come.
    updateButtons();
}

// The current row is -1 when there is none, which disables all four. With three tools, row 0 can
// only move down and row 2 only up; a lone tool can do neither.
void WidgetAnnotTools::updateButtons()
{
    const int row = m_list->currentRow();
    const int last = m_list->count() - 1;

    m_btnEdit->setEnabled(row != -1);
    m_btnRemove->setEnabled(row != -1);
    m_btnMoveUp->setEnabled(row > 0);
    m_btnMoveDown->setEnabled(row != -1 && row != last);
}

// Also reached by a double click. The dialog works on a parsed copy, so cancelling leaves the item
// as it was.
void WidgetAnnotTools::slotEdit()
{
    QListWidgetItem *listEntry = m_list->currentItem();
    if (!listEntry)
        return;

    QDomDocument doc;
    VXmlReader(toolMaximumSize).read(&doc, listEntry->data(Qt::UserRole).toString());
    const QDomElement toolElement = doc.documentElement();

    QDomDocument toolXml;
    QString name;
    if (!runDialog(this, toolElement, &toolXml, &name))
        return;

    fillItem(listEntry, toolXml, name);

    m_list->setCurrentItem(listEntry);
    m_list->scrollToItem(listEntry);
    updateButtons();
    emit changed();
}

void WidgetAnnotTools::slotAdd()
{
    QDomDocument toolXml;
    QString name;
    if (!runDialog(this, QDomElement(), &toolXml, &name))
        return;

    // Created only after the dialog was accepted, so a cancelled one leaves no empty row.
    auto *listEntry = new QListWidgetItem(m_list);
    fillItem(listEntry, toolXml, name);

    m_list->setCurrentItem(listEntry);
    m_list->scrollToItem(listEntry);
    updateButtons();
    emit changed();
}

void WidgetAnnotTools::slotRemove()
{
    // Deleting a QListWidgetItem also takes it out of its list, and deleting null does nothing.
    delete m_list->currentItem();
    updateButtons();
    emit changed();
}

// Moves the neighbour rather than the current item, which thus never leaves the list and stays
// current. With A, B, C and B current, A is taken from row 0 and inserted at row 1, giving B, A,
// C.
void WidgetAnnotTools::slotMoveUp()
{
    const int row = m_list->currentRow();
    if (row <= 0)
        return;
    m_list->insertItem(row, m_list->takeItem(row - 1));
    m_list->scrollToItem(m_list->currentItem());
    updateButtons();
    emit changed();
}

// The mirror of slotMoveUp: with A, B, C and B current, C is taken from row 2 and inserted at row
// 1, giving A, C, B.
void WidgetAnnotTools::slotMoveDown()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->count() - 1)
        return;
    m_list->insertItem(row, m_list->takeItem(row + 1));
    m_list->scrollToItem(m_list->currentItem());
    updateButtons();
    emit changed();
}
