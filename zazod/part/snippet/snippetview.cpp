/*
 * Shows the shared store through a filter proxy of the panel's own and turns menu actions and
 * clicks into work on the store's items. Indexes from the tree belong to the proxy, so itemAt()
 * maps them to the source before the item is cast to a repository or a snippet. Slots that need a
 * row look up the current one afresh and return quietly when it is of the wrong kind, whatever
 * validateActions() last enabled. Editing runs in modal dialogs, and insertion is left to the
 * plugin.
 */
#include "snippetview.h"

#include "editrepository.h"
#include "editsnippet.h"
#include "orviksnippetglobal.h"
#include "snippet.h"
#include "snippetfilterproxymodel.h"
#include "snippetrepository.h"
#include "snippetstore.h"

#include <gleaner/downloaddialog.h>
#include <gleaner/uploaddialog.h>

#include <vaction.h>
#include <vglobalsettings.h>
#include <vicon.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vurl.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace
{
// Shared by the download and the upload dialog, so that both work with the same configuration.
const char GleanerConfig[] = "penna_codesnippets_core.gleanerrc";
}

SnippetView::SnippetView(ZazodSnippetGlobal *plugin, QWidget *parent)
    : QWidget(parent)
    , m_plugin(plugin)
{
    // Creates filterText and snippetTree; everything below depends on them.
    setupUi(this);
    setWindowTitle(i18n("Snippets"));
    setWindowIcon(VIcon(QStringLiteral("document-new")));

    // Both signals may come for one click on the clear button. That does no harm, as the slot
    // reads the current text instead of an argument. The slot uses m_proxy, which is set further
    // down, so the text must not be changed before then.
    connect(filterText, &VLineEdit::clearButtonClicked, this, &SnippetView::slotFilterChanged);
    connect(filterText, &QLineEdit::textChanged, this, &SnippetView::slotFilterChanged);

    snippetTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of an item view arrive at its viewport, not at the tree itself, so the filter
    // has to sit there.
    snippetTree->viewport()->installEventFilter(this);
    connect(snippetTree, &QWidget::customContextMenuRequested, this, &SnippetView::contextMenu);

    m_proxy = new SnippetFilterProxyModel(this);
    // The first panel to get here causes the store to be made. The proxy belongs to this panel, so
    // filtering here leaves other panels alone.
    m_proxy->setSourceModel(SnippetStore::self());
    snippetTree->setModel(m_proxy);
    snippetTree->header()->hide();

    m_addRepoAction = makeAction(i18n("Add Repository"), QStringLiteral("folder-new"), &SnippetView::slotAddRepo);
    m_editRepoAction = makeAction(i18n("Edit Repository"), QStringLiteral("folder-txt"), &SnippetView::slotEditRepo);
    m_removeRepoAction = makeAction(i18n("Remove Repository"), QStringLiteral("edit-delete"),
                                    &SnippetView::slotRemoveRepo);
    m_putNewStuffAction = makeAction(i18n("Publish Repository"), QStringLiteral("get-hot-new-stuff"),
                                     &SnippetView::slotSnippetToGleaner);
    m_addSnippetSeparator = new QAction(this);
    m_addSnippetSeparator->setSeparator(true);
    addAction(m_addSnippetSeparator);
    m_addSnippetAction = makeAction(i18n("Add Snippet"), QStringLiteral("document-new"), &SnippetView::slotAddSnippet);
    m_editSnippetAction = makeAction(i18n("Edit Snippet"), QStringLiteral("document-edit"),
                                     &SnippetView::slotEditSnippet);
    m_removeSnippetAction = makeAction(i18n("Remove Snippet"), QStringLiteral("document-close"),
                                       &SnippetView::slotRemoveSnippet);
    m_getNewStuffSeparator = new QAction(this);
    m_getNewStuffSeparator->setSeparator(true);
    addAction(m_getNewStuffSeparator);
    m_getNewStuffAction = makeAction(i18n("Get New Snippets"), QStringLiteral("get-hot-new-stuff"),
                                     &SnippetView::slotGleaner);

    // setModel() gives the tree a new selection model, so these connections have to follow it;
    // made earlier, they would watch the old one.
    connect(snippetTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SnippetView::validateActions);
    // The current row can change without a selection change (rows going).
    connect(snippetTree->selectionModel(), &QItemSelectionModel::currentChanged, this, &SnippetView::validateActions);
    // Sets the starting state, since no signal has come yet. All actions must exist by now,
    // because the method uses them without a check.
    validateActions();
}

SnippetView::~SnippetView() = default;

// The action is a child of the panel and goes with it. addAction() also puts it in the widget's
// own action list, in the order of the calls, which is why the separators are added between them.
VAction *SnippetView::makeAction(const QString &text, const QString &icon, void (SnippetView::*slot)())
{
    auto *action = new VAction(VIcon(icon), text, this);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

// An invalid index, from an empty spot or a tree without a current row, maps to an invalid source
// index and so gives null. The callers rely on this and test the item or the result of a cast.
QStandardItem *SnippetView::itemAt(const QModelIndex &proxyIndex) const
{
    return SnippetStore::self()->itemFromIndex(m_proxy->mapToSource(proxyIndex));
}

QStandardItem *SnippetView::currentItem() const
{
    return itemAt(snippetTree->currentIndex());
}

// Goes by the current row, not by the selection, just as the slots do. The casts give null for a
// null item, so without a current row only adding a repository and getting new snippets stay
// enabled. On a snippet row, Add Snippet is enabled as well as Edit and Remove Snippet, since
// slotAddSnippet() can find the repository from there.
void SnippetView::validateActions()
{
    QStandardItem *item = currentItem();
    const bool repository = dynamic_cast<SnippetRepository *>(item);
    const bool snippet = dynamic_cast<Snippet *>(item);
    m_addRepoAction->setEnabled(true);
    m_editRepoAction->setEnabled(repository);
    m_removeRepoAction->setEnabled(repository);
    m_putNewStuffAction->setEnabled(repository);
    m_addSnippetAction->setEnabled(repository || snippet);
    m_editSnippetAction->setEnabled(snippet);
    m_removeSnippetAction->setEnabled(snippet);
    m_getNewStuffAction->setEnabled(true);
}

void SnippetView::slotFilterChanged()
{
    m_proxy->changeFilter(filterText->text());
}

void SnippetView::slotSnippetClicked(const QModelIndex &index)
{
    QStandardItem *item = itemAt(index);
    if (auto *snippet = dynamic_cast<Snippet *>(item))
        m_plugin->insertSnippet(snippet);
}

void SnippetView::slotAddRepo()
{
    // Null stands where slotEditRepo() passes the repository to be edited.
    EditRepository editor(nullptr, this);
    editor.exec();
}

void SnippetView::slotEditRepo()
{
    auto *repository = dynamic_cast<SnippetRepository *>(currentItem());
    if (!repository)
        return;
    EditRepository editor(repository, this);
    editor.exec();
}

void SnippetView::slotRemoveRepo()
{
    auto *repository = dynamic_cast<SnippetRepository *>(currentItem());
    if (!repository)
        return;
    const int answer = VMessageBox::warningContinueCancel(
        QApplication::activeWindow(),
        i18n("Do you really want to delete the repository \"%1\" with all its snippets?", repository->text()));
    // remove() destroys the repository, so the pointer must not be used after this call.
    if (answer == VMessageBox::Continue)
        repository->remove();
}

void SnippetView::slotAddSnippet()
{
    QStandardItem *item = currentItem();
    auto *repository = dynamic_cast<SnippetRepository *>(item);
    // On a snippet row the new snippet goes into the same repository, the parent of that row.
    if (!repository && item)
        repository = dynamic_cast<SnippetRepository *>(item->parent());
    if (!repository)
        return;
    EditSnippet editor(repository, nullptr, this);
    editor.exec();
}

void SnippetView::slotEditSnippet()
{
    auto *snippet = dynamic_cast<Snippet *>(currentItem());
    if (!snippet)
        return;
    auto *repository = dynamic_cast<SnippetRepository *>(snippet->parent());
    if (!repository)
        return;
    EditSnippet editor(repository, snippet, this);
    editor.exec();
}

void SnippetView::slotRemoveSnippet()
{
    QStandardItem *item = currentItem();
    // A repository row has no parent, so the cast gives null and the slot stops there; only rows
    // below a repository get past this.
    auto *repository = item ? dynamic_cast<SnippetRepository *>(item->parent()) : nullptr;
    if (!repository)
        return;
    const int answer = VMessageBox::warningContinueCancel(
        QApplication::activeWindow(), i18n("Do you really want to delete the snippet \"%1\"?", item->text()));
    if (answer != VMessageBox::Continue)
        return;
    // Removing the row deletes the item, so its text is read for the question beforehand and only
    // the repository is used from here on. The save then brings the file in line with the rows.
    repository->removeRow(item->row());
    repository->save();
}

void SnippetView::slotGleaner()
{
    Gleaner3::DownloadDialog dialog(QLatin1String(GleanerConfig), this);
    dialog.exec();
    SnippetStore *store = SnippetStore::self();
    const Gleaner3::Entry::List entries = dialog.changedEntries();
    for (const Gleaner3::Entry &entry : entries) {
        for (const QString &file : entry.uninstalledFiles()) {
            // An entry may list other files as well; only names ending in ".xml", in lower case,
            // concern the store.
            if (!file.endsWith(QLatin1String(".xml")))
                continue;
            if (SnippetRepository *repository = store->repositoryForFile(file))
                repository->remove();
        }
        for (const QString &file : entry.installedFiles()) {
            if (file.endsWith(QLatin1String(".xml")))
                store->appendRow(new SnippetRepository(file));
        }
    }
}

void SnippetView::slotSnippetToGleaner()
{
    auto *repository = dynamic_cast<SnippetRepository *>(currentItem());
    if (!repository)
        return;
    Gleaner3::UploadDialog dialog(QLatin1String(GleanerConfig), this);
    // The dialog gets the path, so what is published is the file as it stands on disk, not the
    // rows in the tree.
    dialog.setUploadFile(VUrl::fromPath(repository->file()));
    dialog.setUploadName(repository->text());
    dialog.exec();
}

void SnippetView::contextMenu(const QPoint &pos)
{
    // The row under the pointer decides the title and the choice of actions; the triggered slots
    // then look up the current row for themselves.
    const QModelIndex index = snippetTree->indexAt(pos);
    QStandardItem *item = itemAt(index);
    VMenu menu(this);
    if (!item) {
        menu.addTitle(i18n("Snippets"));
        menu.addAction(m_addRepoAction);
        menu.addAction(m_getNewStuffAction);
    } else if (dynamic_cast<Snippet *>(item)) {
        menu.addTitle(i18n("Snippet: %1", item->text()));
        menu.addAction(m_editSnippetAction);
        menu.addAction(m_removeSnippetAction);
    } else if (dynamic_cast<SnippetRepository *>(item)) {
        menu.addTitle(i18n("Repository: %1", item->text()));
        menu.addAction(m_editRepoAction);
        menu.addAction(m_removeRepoAction);
        menu.addAction(m_putNewStuffAction);
        menu.addSeparator();
        menu.addAction(m_addSnippetAction);
    } else {
        return;
    }
    // The position of the request is relative to the viewport, as indexAt() expects, so it has to
    // be mapped from there and not from the panel.
    menu.exec(snippetTree->viewport()->mapToGlobal(pos));
}

// Inserts a snippet on the release of a click or on a double click, according to the desktop
// setting. Everything else, including clicks on repositories and on empty space, goes on to the
// tree, so expanding, checking and selecting work as usual.
bool SnippetView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != snippetTree->viewport())
        return QWidget::eventFilter(watched, event);
    const QEvent::Type insertOn = VGlobalSettings::singleClick() ? QEvent::MouseButtonRelease
                                                                 : QEvent::MouseButtonDblClick;
    if (event->type() != insertOn)
        return QWidget::eventFilter(watched, event);
    // The cast holds because both event types that insertOn can name are delivered as QMouseEvent.
    const QModelIndex index = snippetTree->indexAt(static_cast<QMouseEvent *>(event)->pos());
    if (!index.parent().isValid())
        return QWidget::eventFilter(watched, event);
    auto *snippet = dynamic_cast<Snippet *>(itemAt(index));
    if (!snippet)
        return QWidget::eventFilter(watched, event);
    m_plugin->insertSnippet(snippet);
    event->accept();
    // True stops the event here, so the tree does not handle the same click a second time, for
    // instance by opening an editor on the row.
    return true;
}
