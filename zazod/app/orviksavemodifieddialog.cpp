/*
 * Shows modified documents as checkable rows and saves the checked ones one after another until
 * one fails. Saving goes from the Save button to doSave(), then to the row's synchronousSave(),
 * and a started save ends in finishSave(), which records the outcome as the row's state and icon.
 * The dialog reads that state to skip rows already saved and to decide whether to show an error.
 * It is accepted once no checked row is left to save, or when the changes are discarded.
 */
#include "orviksavemodifieddialog.h"

#include <penna/document.h>
#include <vencodingfiledialog.h>
#include <vicon.h>
#include <viconloader.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vstandardguiitem.h>
#include <vurl.h>

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

AbstractZazodSaveModifiedDialogCheckListItem::AbstractZazodSaveModifiedDialogCheckListItem(const QString &title,
                                                                                           const QString &url)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setText(0, title);
    setText(1, url);
    // Rows start checked, so pressing Save at once covers the whole list.
    setCheckState(0, Qt::Checked);
    setState(StateInitial);
}

AbstractZazodSaveModifiedDialogCheckListItem::~AbstractZazodSaveModifiedDialogCheckListItem() = default;

void AbstractZazodSaveModifiedDialogCheckListItem::setState(STATE state)
{
    m_state = state;
    VIconLoader *loader = VIconLoader::global();
    switch (state) {
    case StateInitial:
        setIcon(0, QIcon());
        break;
    case StateSaveOk:
        setIcon(0, QIcon(loader->loadIcon(QStringLiteral("dialog-ok"), VIconLoader::NoGroup, 16)));
        break;
    case StateSaveFailed:
        setIcon(0, QIcon(loader->loadIcon(QStringLiteral("dialog-error"), VIconLoader::NoGroup, 16)));
        break;
    }
}

ZazodSaveModifiedDocumentCheckListItem::ZazodSaveModifiedDocumentCheckListItem(Penna::Document *document)
    : AbstractZazodSaveModifiedDialogCheckListItem(document->documentName(), document->url().pathOrUrl())
    , m_document(document)
{
}

ZazodSaveModifiedDocumentCheckListItem::~ZazodSaveModifiedDocumentCheckListItem() = default;

// Returns true when the document has been written. Closing the file dialog without a choice leaves
// the state as it was, so on a first attempt doSave() stops without an error message; declining to
// overwrite marks the row as failed.
bool ZazodSaveModifiedDocumentCheckListItem::synchronousSave(QWidget *dialogParent)
{
    if (!m_document->url().isEmpty()) {
        return finishSave(m_document->save());
    }

    const VEncodingFileDialog::Result chosen = VEncodingFileDialog::getSaveUrlAndEncoding(
        m_document->encoding(), QString(), QString(), dialogParent, i18n("Save As (%1)", m_document->documentName()));
    if (chosen.URLs.isEmpty()) {
        return false;
    }
    const VUrl target = chosen.URLs.first();
    // QFileInfo sees local files alone, so a remote target gets no question here.
    if (target.isLocalFile() && QFileInfo::exists(target.toLocalFile())) {
        const int answer = VMessageBox::warningContinueCancel(
            dialogParent,
            i18n("A file named \"%1\" already exists. Are you sure you want to overwrite it?", target.fileName()),
            i18n("Overwrite File?"), VStandardGuiItem::overwrite(), VStandardGuiItem::cancel(), QString(),
            VMessageBox::Notify | VMessageBox::Dangerous);
        if (answer != VMessageBox::Continue) {
            setState(StateSaveFailed);
            return false;
        }
    }
    // Must precede saveAs(), which writes the file in the document's encoding.
    m_document->setEncoding(chosen.encoding);
    return finishSave(m_document->saveAs(target));
}

bool ZazodSaveModifiedDocumentCheckListItem::finishSave(bool started)
{
    // A save to a remote URL ends in the background: only its end counts.
    const bool ok = started && m_document->waitSaveComplete();
    // Save As gives an untitled document its location, which the row could not show until now.
    setText(1, m_document->url().pathOrUrl());
    setState(ok ? StateSaveOk : StateSaveFailed);
    return ok;
}

ZazodSaveModifiedDialog::ZazodSaveModifiedDialog(QWidget *parent, const QList<Penna::Document *> &documents)
    : VDialog(parent)
{
    setCaption(i18n("Save Documents"));
    setButtons(User1 | No | Cancel);
    setButtonGuiItem(User1, VStandardGuiItem::save());
    connect(this, &VDialog::user1Clicked, this, &ZazodSaveModifiedDialog::slotSaveSelected);
    setButtonGuiItem(No, VStandardGuiItem::discard());
    connect(this, &VDialog::noClicked, this, &ZazodSaveModifiedDialog::slotDoNotSave);
    setButtonGuiItem(Cancel, VStandardGuiItem::cancel());
    // With Cancel as the default and focused, a stray Return leaves the documents open and their
    // changes intact.
    setDefaultButton(Cancel);
    setButtonFocus(Cancel);

    setObjectName(QStringLiteral("ZazodSaveModifiedDialog"));
    setModal(true);

    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(
        i18n("<qt>The following documents have been modified. Do you want to save them before closing?</qt>"), box));

    m_list = new QTreeWidget(box);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({i18n("Documents"), i18n("Location")});
    m_list->setRootIsDecorated(true);
    for (Penna::Document *doc : documents) {
        m_list->addTopLevelItem(new ZazodSaveModifiedDocumentCheckListItem(doc));
    }
    m_list->resizeColumnToContents(0);
    layout->addWidget(m_list);

    auto *selectAll = new QPushButton(i18n("Se&lect All"), box);
    selectAll->setObjectName(QStringLiteral("selectAll"));
    layout->addWidget(selectAll);
    connect(selectAll, &QPushButton::clicked, this, &ZazodSaveModifiedDialog::slotSelectAll);

    setMainWidget(box);

    // itemChanged also reports new texts and icons, so the slot runs during a save too; it just
    // looks at the check marks again.
    connect(m_list, &QTreeWidget::itemChanged, this, &ZazodSaveModifiedDialog::slotItemActivated);
}

ZazodSaveModifiedDialog::~ZazodSaveModifiedDialog() = default;

void ZazodSaveModifiedDialog::slotItemActivated(QTreeWidgetItem *, int)
{
    bool anyChecked = false;
    for (int i = 0; i < m_list->topLevelItemCount() && !anyChecked; ++i) {
        anyChecked = m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    // Save is unavailable while nothing is checked; Discard and Cancel remain.
    enableButton(User1, anyChecked);
}

void ZazodSaveModifiedDialog::slotSelectAll()
{
    // Rows saved before get checked again as well, but doSave() skips them by their state.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        m_list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    enableButton(User1, true);
}

void ZazodSaveModifiedDialog::slotSaveSelected()
{
    // After a failure the dialog stays open, so that the user can retry, uncheck the row or choose
    // another button.
    if (doSave()) {
        done(QDialog::Accepted);
    }
}

void ZazodSaveModifiedDialog::slotDoNotSave()
{
    done(QDialog::Accepted);
}

bool ZazodSaveModifiedDialog::doSave()
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // The cast needs every item in the list to be of this type. The constructor adds no other
        // kind, and code that reaches the list through documentList() must not either.
        auto *item = static_cast<AbstractZazodSaveModifiedDialogCheckListItem *>(m_list->topLevelItem(i));
        const bool checked = item->checkState(0) == Qt::Checked;
        // With A, B and C checked and B failing, A keeps its saved state and C is not tried.
        // Pressing Save again skips A and goes on with B.
        if (checked && item->state() != AbstractZazodSaveModifiedDialogCheckListItem::StateSaveOk) {
            if (!item->synchronousSave(this)) {
                if (item->state() == AbstractZazodSaveModifiedDialogCheckListItem::StateSaveFailed) {
                    VMessageBox::sorry(this, i18n("Data you requested to be saved could not be written. Please "
                                                  "choose how you want to proceed."));
                }
                return false;
            }
        } else if (!checked && item->state() == AbstractZazodSaveModifiedDialogCheckListItem::StateSaveFailed) {
            // An unchecked row loses its error icon, since it no longer takes part in saving.
            item->setState(AbstractZazodSaveModifiedDialogCheckListItem::StateInitial);
        }
    }
    return true;
}

bool ZazodSaveModifiedDialog::queryClose(QWidget *parent, const QList<Penna::Document *> &documents)
{
    // The parent going away while the dialog runs takes the dialog with it.
    QPointer<ZazodSaveModifiedDialog> dialog(new ZazodSaveModifiedDialog(parent, documents));
    // Discard accepts the dialog, after which the No button's own handling
    // ends it with the No code; Cancel, Escape and the close button reject it.
    const int result = dialog->exec();
    // The guarded pointer is null if the parent deleted the dialog during exec(), and deleting
    // null does nothing. The result was copied out before.
    delete dialog.data();
    return result == QDialog::Accepted || result == VDialog::No;
}
