#include "orvikmodonhdprompt.h"
#include "orvikdebugareas.h"
#include "orvikmodonhdwidget.h"
#include "orvikpatchviewer.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"

#include <vdebug.h>
#include <vglobal.h>
#include <vguiitem.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprocess.h>
#include <vregularfile.h>
#include <vstandardguiitem.h>
#include <vtemporaryfile.h>

#include <QFileInfo>
#include <QIcon>

ZazodModOnHdPrompt::ZazodModOnHdPrompt(ZazodDocument *document,
                                       Penna::ModificationInterface::ModifiedOnDiskReason modtype,
                                       const QString &reason, QWidget *parent)
    : VDialog(parent)
    , m_doc(document)
    , m_modtype(modtype)
    , ui(new Ui_ModOnHdWidget)
{
    setButtons(Ok | Apply | Cancel | User1);

    QString title;
    QString okText;
    QString okIcon;
    QString okToolTip;
    if (m_modtype == Penna::ModificationInterface::OnDiskDeleted) {
        title = i18n("File Was Deleted on Disk");
        okText = i18n("&Save File As...");
        okIcon = QStringLiteral("document-save-as");
        okToolTip = i18n("Lets you select a location and save the file again.");
    } else {
        title = i18n("File Changed on Disk");
        okText = i18n("&Reload File");
        okIcon = QStringLiteral("view-refresh");
        okToolTip = i18n("Reload the file from disk. If you have unsaved changes, they will be lost.");
    }
    setCaption(title);
    setButtonGuiItem(Ok, VGuiItem(okText, okIcon, okToolTip));
    setButtonGuiItem(Apply, VGuiItem(i18n("&Ignore Changes"), QStringLiteral("dialog-warning"),
                                     i18n("Ignore the changes. You will not be prompted again.")));
    setButtonToolTip(
        Cancel,
        i18n("Do nothing. Next time you focus the file, or try to save it or close it, you will be prompted again."));

    auto *form = new QWidget(this);
    ui->setupUi(form);
    setMainWidget(form);
    ui->lblText->setText(reason + QLatin1String("\n\n") + i18n("What do you want to do?"));

    if (m_modtype == Penna::ModificationInterface::OnDiskDeleted) {
        // Nothing to compare with, nothing to overwrite.
        ui->chkIgnoreWhiteSpaces->setVisible(false);
        ui->btnDiff->setVisible(false);
        showButton(User1, false);
    } else {
        setButtonGuiItem(User1, VStandardGuiItem::overwrite());
        setButtonToolTip(User1, i18n("Overwrite the disk file with the editor content."));
        connect(ui->btnDiff, &QPushButton::clicked, this, &ZazodModOnHdPrompt::slotDiff);
    }
}

ZazodModOnHdPrompt::~ZazodModOnHdPrompt()
{
    if (m_proc) {
        m_proc->disconnect(this);
        delete m_proc;
        m_proc = nullptr;
    }
    // Removes the file with the object (auto-removal stays on until the
    // difference is handed to a viewer).
    delete m_diffFile;
    m_diffFile = nullptr;
    delete ui;
}

void ZazodModOnHdPrompt::slotButtonClicked(int button)
{
    switch (button) {
    case Ok:
        done(m_modtype == Penna::ModificationInterface::OnDiskDeleted ? Save : Reload);
        break;
    case Apply:
        if (VMessageBox::warningContinueCancel(
                this,
                i18n("Ignoring means that you will not be warned again (unless the disk file changes once more): "
                     "if you save the document, you will overwrite the file on disk; if you do not save then the "
                     "disk file (if present) is what you have."),
                i18n("You Are on Your Own"), VStandardGuiItem::cont(), VStandardGuiItem::cancel(),
                QStringLiteral("zazod_ignore_modonhd"))
            == VMessageBox::Continue)
            done(Ignore);
        break;
    case User1:
        done(Overwrite);
        break;
    default:
        VDialog::slotButtonClicked(button);
    }
}

void ZazodModOnHdPrompt::slotDiff()
{
    // A difference is being made already.
    if (m_diffFile)
        return;

    m_diffFile = new VTemporaryFile(VGlobal::mainComponent());
    // The desktop tells the type of a file by its name: a patch it can show.
    m_diffFile->setSuffix(QStringLiteral(".diff"));
    if (!m_diffFile->open()) {
        vWarning(ZazodDebugArea::Storage) << "Can't open temporary files needed for diffing";
        delete m_diffFile;
        m_diffFile = nullptr;
        return;
    }

    m_diffDone = false;
    m_proc = new VProcess(this);
    m_proc->setOutputChannelMode(QProcess::MergedChannels);
    *m_proc << QStringLiteral("diff") << QLatin1String(ui->chkIgnoreWhiteSpaces->isChecked() ? "-ub" : "-u");
    // diff reads the file itself: a FIFO or a device in its place has no
    // content to compare with (and would hold diff forever). A missing file
    // or a folder is left to diff, which reports it.
    const QString onDisk = m_doc->url().toLocalFile();
    const QFileInfo info(onDisk);
    if (info.exists() && !info.isDir() && !VRegularFile::isRegularFile(onDisk))
        *m_proc << QStringLiteral("--label") << QStringLiteral("-") << QStringLiteral("--label") << onDisk
                << QStringLiteral("-") << QStringLiteral("/dev/null");
    else
        *m_proc << QStringLiteral("-") << onDisk;
    vDebug(ZazodDebugArea::Storage) << "Start diff:" << m_proc->commandLine().join(QLatin1Char(' '));

    connect(m_proc, &QProcess::readyRead, this, &ZazodModOnHdPrompt::slotDataAvailable);
    connect(m_proc, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &ZazodModOnHdPrompt::slotPDone);
    // A program that cannot be started never finishes: report it the same way.
    connect(m_proc, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            slotPDone();
    });

    setCursor(Qt::WaitCursor);
    ui->chkIgnoreWhiteSpaces->setEnabled(false);
    ui->btnDiff->setEnabled(false);

    // The editor's text as a save would write it: the document's encoding,
    // byte-order mark and line ends, so that only real changes show.
    const QByteArray text = m_doc->buffer().encodedTextForSave();
    m_proc->start();
    if (m_proc && !m_diffDone) {
        m_proc->write(text);
        m_proc->closeWriteChannel();
    }
}

void ZazodModOnHdPrompt::slotDataAvailable()
{
    if (m_proc && m_diffFile)
        m_diffFile->write(m_proc->readAll());
}

void ZazodModOnHdPrompt::slotPDone()
{
    if (!m_proc || m_diffDone)
        return;
    m_diffDone = true;

    unsetCursor();
    ui->chkIgnoreWhiteSpaces->setEnabled(true);
    ui->btnDiff->setEnabled(true);

    slotDataAvailable();
    // diff exits with 0 (same) or 1 (different); anything else is trouble,
    // and what it printed then is no difference to show.
    const bool ok = m_proc->error() != QProcess::FailedToStart && m_proc->state() == QProcess::NotRunning
                    && m_proc->exitStatus() == QProcess::NormalExit && m_proc->exitCode() <= 1;
    m_proc->disconnect(this);
    m_proc->deleteLater();
    m_proc = nullptr;

    if (!ok) {
        VMessageBox::sorry(
            this, i18n("The diff command failed. Please make sure that diff(1) is installed and in your PATH."),
            i18n("Error Creating Diff"));
        delete m_diffFile;
        m_diffFile = nullptr;
        return;
    }

    if (m_diffFile->size() == 0) {
        if (ui->chkIgnoreWhiteSpaces->isChecked())
            VMessageBox::information(this, i18n("Ignoring amount of white space changed, the files are identical."),
                                     i18n("Diff Output"));
        else
            VMessageBox::information(this, i18n("The files are identical."), i18n("Diff Output"));
        delete m_diffFile;
        m_diffFile = nullptr;
        return;
    }

    // The viewer of the patch removes the file when it is done with it.
    m_diffFile->flush();
    m_diffFile->setAutoRemove(false);
    const QString patchFile = m_diffFile->fileName();
    delete m_diffFile;
    m_diffFile = nullptr;
    ZazodPatchViewer::show(patchFile, this);
}
