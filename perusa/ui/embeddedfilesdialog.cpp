/*
 * Lists a document's attachments, one row each, and saves the chosen ones through
 * GuiUtils::saveEmbeddedFile(). The constructor fills the list once and stores in each row a bare
 * pointer to its file; fileOf() gets it back for both ways of saving, the Save button and the
 * context menu. Nothing here deletes those files, so they must stay alive for as long as the
 * dialog can save them.
 */
#include "embeddedfilesdialog.h"

#include "document.h"
#include "embeddedfile.h"
#include "guiutils.h"
#include "vglobal.h"
#include "vicon.h"
#include "vlocale.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vmimetype.h"
#include "vstandardguiitem.h"

#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>

namespace
{

QString dateString(const QDateTime &date)
{
    if (!date.isValid())
        return i18nc("Unknown date", "Unknown");
    return VGlobal::locale()->formatDateTime(date, VLocale::LongDate, true);
}

// Has to read the same column and role that the constructor writes; for a row without that data
// the result is null.
Perusa::EmbeddedFile *fileOf(const QTreeWidgetItem *item)
{
    return item->data(0, EmbeddedFilesDialog::EmbeddedFileRole).value<Perusa::EmbeddedFile *>();
}

}

EmbeddedFilesDialog::EmbeddedFilesDialog(QWidget *parent, const Perusa::Document *document)
    : VDialog(parent)
    , m_view(new QTreeWidget(this))
{
    qRegisterMetaType<Perusa::EmbeddedFile *>("Perusa::EmbeddedFile*");
    setCaption(i18nc("@title:window", "Embedded Files"));
    setButtons(Close | User1);
    setDefaultButton(Close);
    setButtonGuiItem(User1, VStandardGuiItem::save());
    // No row is selected yet; updateSaveButton() turns the button on with the first selection.
    enableButton(User1, false);

    setMainWidget(m_view);
    m_view->setHeaderLabels(QStringList() << i18nc("@title:column", "Name") << i18nc("@title:column", "Description")
                                          << i18nc("@title:column", "Size") << i18nc("@title:column", "Created")
                                          << i18nc("@title:column", "Modified"));
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    // A null document or a null list leaves the table empty, and the Save button then stays off.
    const QList<Perusa::EmbeddedFile *> *files = document ? document->embeddedFiles() : nullptr;
    if (files) {
        for (Perusa::EmbeddedFile *ef : *files) {
            auto *item = new QTreeWidgetItem(m_view);
            item->setText(0, ef->name());
            const VMimeType::Ptr type = VMimeType::findByPath(ef->name(), 0, true);
            if (type && type->name() != VMimeType::defaultMimeType())
                item->setIcon(0, VIcon(type->iconName()));
            item->setText(1, ef->description());
            // Zero and negative sizes both show as N/A; formatting starts at 1 byte.
            item->setText(2, ef->size() <= 0 ? i18nc("Not available size", "N/A")
                                             : VGlobal::locale()->formatByteSize(ef->size()));
            item->setText(3, dateString(ef->creationDate()));
            item->setText(4, dateString(ef->modificationDate()));
            item->setData(0, EmbeddedFileRole, QVariant::fromValue(ef));
        }
    }
    // Done after the rows are in, as the widths would otherwise fit the headers alone.
    for (int column = 0; column < m_view->columnCount(); ++column)
        m_view->resizeColumnToContents(column);
    m_view->setMinimumWidth(640);

    // saveFile() is overloaded; the empty qOverload picks the slot that saves the whole selection.
    connect(this, &VDialog::user1Clicked, this, qOverload<>(&EmbeddedFilesDialog::saveFile));
    connect(m_view, &QWidget::customContextMenuRequested, this, &EmbeddedFilesDialog::attachViewContextMenu);
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &EmbeddedFilesDialog::updateSaveButton);
}

EmbeddedFilesDialog::~EmbeddedFilesDialog() = default;

void EmbeddedFilesDialog::updateSaveButton()
{
    enableButton(User1, !m_view->selectedItems().isEmpty());
}

void EmbeddedFilesDialog::saveFile()
{
    const QList<QTreeWidgetItem *> selected = m_view->selectedItems();
    for (QTreeWidgetItem *item : selected)
        saveFile(fileOf(item));
}

// The position passed in isn't used: the menu acts on the one selected row and opens at the
// cursor. With no row or several selected it doesn't open, so saving several files goes through
// the button.
void EmbeddedFilesDialog::attachViewContextMenu(const QPoint &)
{
    const QList<QTreeWidgetItem *> selected = m_view->selectedItems();
    if (selected.size() != 1)
        return;
    VMenu menu(this);
    QAction *saveAs = menu.addAction(VIcon(QStringLiteral("document-save-as")), i18nc("@action:inmenu", "&Save As..."));
    if (VMenu::execPopup(&menu, QCursor::pos()) == saveAs)
        saveFile(fileOf(selected.first()));
}

void EmbeddedFilesDialog::saveFile(Perusa::EmbeddedFile *ef)
{
    GuiUtils::saveEmbeddedFile(ef, this);
}
