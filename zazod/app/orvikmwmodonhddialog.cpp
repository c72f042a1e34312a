/*
 * Lists the changed documents one per row and applies a single answer to all ticked rows at once.
 * The three button slots end in handleSelected(), which removes the rows it dealt with; when the
 * last row goes, by an answer or because its document was destroyed, done(4) ends the dialog.
 * slotDiff() starts an asynchronous run: m_proc feeds slotDataAvailable(), which fills m_tmpFile,
 * and slotPDone() checks the result and hands the patch to a viewer. A non-null m_tmpFile marks a
 * run in progress and bars a second one.
 */
#include "orvikmwmodonhddialog.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"

#include <penna/document.h>
#include <penna/modificationinterface.h>
#include <vglobal.h>
#include <viconloader.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprocess.h>
#include <vpushbutton.h>
#include <vrun.h>
#include <vstandardguiitem.h>
#include <vtemporaryfile.h>
#include <vurl.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCodec>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
const int DeletedReason = Penna::ModificationInterface::OnDiskDeleted;
}

ZazodDocItem::ZazodDocItem(Penna::Document *doc, const QString &status, QTreeWidget *list)
    : QTreeWidgetItem(list)
    , document(doc)
{
    setText(0, doc->url().pathOrUrl());
    setText(1, status);
    // A document with unsaved edits starts unticked, so a button pressed straight away does not
    // touch it; the user has to tick it first.
    setCheckState(0, doc->isModified() ? Qt::Unchecked : Qt::Checked);
}

ZazodDocItem::~ZazodDocItem() = default;

ZazodMwModOnHdDialog::ZazodMwModOnHdDialog(const QVector<Penna::Document *> &documents, QWidget *parent,
                                           const char *name)
    : VDialog(parent)
{
    setCaption(i18n("Documents Modified on Disk"));
    setButtons(User1 | User2 | User3);
    setButtonGuiItem(User1, VGuiItem(i18n("&Ignore Changes"), QStringLiteral("dialog-warning")));
    setButtonToolTip(User1, i18n("Remove modified flag from selected documents"));
    setButtonGuiItem(User2, VStandardGuiItem::overwrite());
    setButtonToolTip(User2, i18n("Overwrite selected documents, discarding disk changes"));
    setButtonGuiItem(User3, VGuiItem(i18n("&Reload"), QStringLiteral("view-refresh")));
    setButtonToolTip(User3, i18n("Reload selected documents from disk"));
    setDefaultButton(User3);
    connect(this, &VDialog::user1Clicked, this, &ZazodMwModOnHdDialog::slotUser1);
    connect(this, &VDialog::user2Clicked, this, &ZazodMwModOnHdDialog::slotUser2);
    connect(this, &VDialog::user3Clicked, this, &ZazodMwModOnHdDialog::slotUser3);

    setObjectName(QLatin1String(name));
    setModal(true);

    // Indexed by the number reasonOf() returns, so the order must follow the values of
    // ModifiedOnDiskReason: reason 3 gives "Deleted". Reason 0 gives an empty status.
    m_stateTexts << QString() << i18n("Modified") << i18n("Created") << i18n("Deleted");

    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacingHint());

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(box);
    icon->setPixmap(VIconLoader::global()->loadIcon(QStringLiteral("dialog-warning"), VIconLoader::Desktop));
    top->addWidget(icon);
    auto *label = new QLabel(i18n("<qt>The documents listed below have changed on disk.<p>Select one or more at "
                                  "once, and press an action button until the list is empty.</p></qt>"),
                             box);
    // The large stretch factor leaves the spare width to the text and keeps the icon at its own
    // size.
    top->addWidget(label, 1000);
    layout->addLayout(top);

    m_docsList = new QTreeWidget(box);
    m_docsList->setHeaderLabels({i18n("Filename"), i18n("Status on Disk")});
    m_docsList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_docsList->setRootIsDecorated(false);
    m_docsList->header()->setStretchLastSection(false);
    m_docsList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_docsList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(m_docsList);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(2);
    m_diffButton = new VPushButton(VGuiItem(i18n("&View Difference"), QStringLiteral("document-preview")), box);
    m_diffButton->setWhatsThis(i18n("Calculates the difference between the editor contents and the disk file "
                                    "for the selected document, and shows the difference with the default "
                                    "application. Requires diff(1)."));
    bottom->addWidget(m_diffButton);
    layout->addLayout(bottom);
    connect(m_diffButton, &QPushButton::clicked, this, &ZazodMwModOnHdDialog::slotDiff);

    setMainWidget(box);

    for (Penna::Document *doc : documents) {
        addRow(doc);
    }

    // Connected after the rows are in, so filling the list does not run the slot; the button
    // therefore starts disabled until a row becomes current.
    connect(m_docsList, &QTreeWidget::currentItemChanged, this, &ZazodMwModOnHdDialog::slotSelectionChanged);
    m_diffButton->setEnabled(false);
}

void ZazodMwModOnHdDialog::addRow(Penna::Document *doc)
{
    // The list owns the new row. The connection below is unique because addDocument() can come
    // here again for the same document, and a second connection would run the slot twice.
    new ZazodDocItem(doc, m_stateTexts.value(reasonOf(doc)), m_docsList);
    // A document closed meanwhile leaves the list; its row must not outlive it.
    connect(doc, &QObject::destroyed, this, &ZazodMwModOnHdDialog::documentDestroyed, Qt::UniqueConnection);
}

void ZazodMwModOnHdDialog::documentDestroyed(QObject *doc)
{
    // Walks backwards so that deleting a row does not shift the ones still to be visited.
    for (int i = m_docsList->topLevelItemCount() - 1; i >= 0; --i) {
        auto *item = static_cast<ZazodDocItem *>(m_docsList->topLevelItem(i));
        // Compares addresses only: the document is already being destroyed, so nothing may be
        // called on it.
        if (static_cast<QObject *>(item->document) == doc) {
            delete item;
        }
    }
    if (m_docsList->topLevelItemCount() == 0) {
        done(4);
    }
}

ZazodMwModOnHdDialog::~ZazodMwModOnHdDialog()
{
    // The main window's static pointer must not outlive the dialog; it is left alone when it
    // points to another one.
    if (ZazodMainWindow::s_modOnHdDialog == this) {
        ZazodMainWindow::s_modOnHdDialog = nullptr;
    }
    if (m_proc) {
        // Disconnected first, since deleting a running process ends it and could otherwise call
        // slotPDone() on a dialog that is half destroyed.
        m_proc->disconnect(this);
        delete m_proc;
        m_proc = nullptr;
    }
    if (m_tmpFile) {
        // An unfinished patch has no viewer to remove it, so the file goes with its object.
        m_tmpFile->setAutoRemove(true);
        delete m_tmpFile;
        m_tmpFile = nullptr;
    }
}

// Asks the manager on each call instead of keeping the reason in the row, so the answer is
// current. Without a manager or an entry for the document it is 0, the same as unmodified.
int ZazodMwModOnHdDialog::reasonOf(Penna::Document *doc)
{
    ZazodDocManager *manager = ZazodDocManager::self();
    const ZazodDocumentInfo *info = manager ? manager->documentInfo(doc) : nullptr;
    return info ? int(info->modifiedOnDiskReason) : 0;
}

// Takes null, which the list gives when it has no current row, and answers false.
bool ZazodMwModOnHdDialog::canDiff(QTreeWidgetItem *item)
{
    // diff compares with a file on this machine; a deleted one has nothing to compare with.
    auto *row = static_cast<ZazodDocItem *>(item);
    return row && reasonOf(row->document) != DeletedReason && row->document->url().isLocalFile();
}

void ZazodMwModOnHdDialog::slotUser1()
{
    handleSelected(Ignore);
}

void ZazodMwModOnHdDialog::slotUser2()
{
    handleSelected(Overwrite);
}

void ZazodMwModOnHdDialog::slotUser3()
{
    handleSelected(Reload);
}

void ZazodMwModOnHdDialog::handleSelected(int action)
{
    QList<QTreeWidgetItem *> handled;
    for (int i = 0; i < m_docsList->topLevelItemCount(); ++i) {
        auto *item = static_cast<ZazodDocItem *>(m_docsList->topLevelItem(i));
        if (item->checkState(0) != Qt::Checked) {
            continue;
        }
        Penna::Document *doc = item->document;
        // Read before the flag is cleared below, because a failed overwrite puts this value back.
        const auto reason = Penna::ModificationInterface::ModifiedOnDiskReason(reasonOf(doc));
        auto *modification = qobject_cast<Penna::ModificationInterface *>(doc);
        if (modification) {
            modification->setModifiedOnDisk(Penna::ModificationInterface::OnDiskUnmodified);
        }
        // Ignore takes neither branch: clearing the flag above is all it does.
        if (action == Reload) {
            doc->documentReload();
        } else if (action == Overwrite && !doc->save()) {
            VMessageBox::sorry(this, i18n("Could not save the document \n'%1'", doc->url().pathOrUrl()));
            if (modification) {
                modification->setModifiedOnDisk(reason);
            }
            // The row stays in the list and still ticked, so the user can try again or choose
            // another answer.
            continue;
        }
        handled << item;
    }
    // Rows are deleted only after the loop, to keep its indexes valid. With rows A, B and C,
    // deleting A at index 0 would move B there, and the next index, 1, would already be C.
    qDeleteAll(handled);

    if (m_docsList->topLevelItemCount() == 0) {
        // Not 0, so the window's prompt counts it as accepted.
        done(4);
    }
}

void ZazodMwModOnHdDialog::slotSelectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    // Moving to another row during a run must not enable the button again, hence the test of
    // m_tmpFile.
    m_diffButton->setEnabled(!m_tmpFile && canDiff(current));
}

void ZazodMwModOnHdDialog::slotDiff()
{
    // The slot is public and can be called without the button, so it repeats the button's
    // conditions itself.
    if (!m_diffButton->isEnabled() || m_tmpFile) {
        return;
    }
    auto *item = static_cast<ZazodDocItem *>(m_docsList->currentItem());
    if (!canDiff(item)) {
        return;
    }
    Penna::Document *doc = item->document;

    m_tmpFile = new VTemporaryFile(VGlobal::mainComponent());
    // The desktop tells the type of a file by its name: a patch it can show.
    m_tmpFile->setSuffix(QStringLiteral(".diff"));
    if (!m_tmpFile->open()) {
        delete m_tmpFile;
        m_tmpFile = nullptr;
        VMessageBox::sorry(this,
                           i18n("The diff command failed. Please make sure that diff(1) is installed and in "
                                "your PATH."),
                           i18n("Error Creating Diff"));
        return;
    }

    m_proc = new VProcess(this);
    // Standard input, the editor's text, is the old side and the disk file the new one: a line
    // found only on disk shows as added. The b option ignores changes in the amount of white
    // space, so files that differ only in that give no output.
    m_proc->setOutputChannelMode(QProcess::MergedChannels);
    *m_proc << QStringLiteral("diff") << QStringLiteral("-ub") << QStringLiteral("-") << doc->url().toLocalFile();
    connect(m_proc, &QProcess::readyRead, this, &ZazodMwModOnHdDialog::slotDataAvailable);
    connect(m_proc, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &ZazodMwModOnHdDialog::slotPDone);
    // A program that cannot be started never finishes: end the run the same way.
    connect(m_proc, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            slotPDone();
        }
    });

    setCursor(Qt::WaitCursor);
    m_diffButton->setEnabled(false);

    // The editor's text in the document's own encoding, so that only real
    // changes show; lines joined by line feeds, none after the last.
    QTextCodec *codec = QTextCodec::codecForName(doc->encoding().toLatin1());
    // An encoding name that Qt does not know gives no codec; UTF-8 stands in for it.
    if (!codec) {
        codec = QTextCodec::codecForName("UTF-8");
    }
    QByteArray text;
    const int lines = doc->lines();
    for (int i = 0; i < lines; ++i) {
        text += codec->fromUnicode(doc->line(i));
        if (i < lines - 1) {
            text += '\n';
        }
    }

    m_proc->start();
    // A failed start can be reported from within start() itself; slotPDone() has then already
    // cleared m_proc.
    if (m_proc) {
        m_proc->write(text);
        // diff reads its standard input to the end, so without closing the channel it would wait
        // forever and the run would never finish.
        m_proc->closeWriteChannel();
    }
}

void ZazodMwModOnHdDialog::slotDataAvailable()
{
    // Called for every piece of output, and once more by slotPDone() for what is left.
    if (m_proc && m_tmpFile) {
        m_tmpFile->write(m_proc->readAll());
    }
}

void ZazodMwModOnHdDialog::slotPDone()
{
    // Both the finished signal and a failed start lead here; the first call clears m_proc, and a
    // later one stops at this test.
    if (!m_proc) {
        return;
    }
    // Output still buffered in the process must reach the file before the process is given up.
    slotDataAvailable();

    unsetCursor();
    m_diffButton->setEnabled(canDiff(m_docsList->currentItem()));

    // diff ends with 0 (same) or 1 (different); anything else is trouble, and
    // what it printed then is no difference to show.
    const bool ok = m_proc->error() != QProcess::FailedToStart && m_proc->exitStatus() == QProcess::NormalExit
                    && m_proc->exitCode() <= 1;
    m_proc->disconnect(this);
    // Deleted later, not now, because this slot may be running inside one of the process's own
    // signals. The pointer is cleared before the message boxes below, which run their own event
    // loop.
    m_proc->deleteLater();
    m_proc = nullptr;

    if (!ok) {
        VMessageBox::sorry(this,
                           i18n("The diff command failed. Please make sure that diff(1) is installed and in "
                                "your PATH."),
                           i18n("Error Creating Diff"));
        delete m_tmpFile;
        m_tmpFile = nullptr;
        return;
    }

    m_tmpFile->flush();
    // The test needs the flush above, since buffered output would not yet count in the size. No
    // output means that diff found nothing beyond white space.
    if (m_tmpFile->size() == 0) {
        VMessageBox::information(this, i18n("Ignoring amount of white space changed, the files are identical."),
                                 i18n("Diff Output"));
        delete m_tmpFile;
        m_tmpFile = nullptr;
        return;
    }

    // The viewer of the patch removes the file when it is done with it.
    m_tmpFile->setAutoRemove(false);
    // The name is needed after the file object is gone, so it is copied first.
    const QString patchFile = m_tmpFile->fileName();
    delete m_tmpFile;
    m_tmpFile = nullptr;
    // The opener can fail long after it started (no viewer for the type):
    // its exit status tells. Our own patch file is never run as a program.
    VRun::runUrlOrTell(
        VUrl::fromPath(patchFile), QStringLiteral("text/x-patch"), this,
        i18n("The difference was written to %1, but no application could be started to show it.", patchFile),
        i18n("Error Showing Diff"), true, false);
}

void ZazodMwModOnHdDialog::addDocument(Penna::Document *doc)
{
    for (int i = 0; i < m_docsList->topLevelItemCount(); ++i) {
        auto *item = static_cast<ZazodDocItem *>(m_docsList->topLevelItem(i));
        if (item->document == doc) {
            // A document has at most one row, so the search ends at the first match. addRow() then
            // takes both status and tick afresh from the document.
            delete item;
            break;
        }
    }
    addRow(doc);
}

void ZazodMwModOnHdDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape never closes the dialog: every document needs an answer.
        event->accept();
        return;
    }
    VDialog::keyPressEvent(event);
}

void ZazodMwModOnHdDialog::closeEvent(QCloseEvent *event)
{
    // Closing from the window frame is refused while rows remain. The regular way out is done(4),
    // once the list is empty.
    if (m_docsList->topLevelItemCount() > 0) {
        event->ignore();
        return;
    }
    VDialog::closeEvent(event);
}
