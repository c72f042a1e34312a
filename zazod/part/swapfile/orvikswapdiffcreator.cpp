/*
 * Replays a journal onto a private copy of the document's text, runs diff on the text before and
 * after, and shows the result. viewDiff() does the preparation in one go and starts the process;
 * the rest happens in the slots, which collect output in m_diffFile until the process ends or
 * fails to start. The live document is only read, so looking at the changes leaves the choice to
 * recover or discard open. An object serves one request: each way out of viewDiff() and
 * slotDiffFinished() schedules its deletion.
 */
#include "orvikswapdiffcreator.h"

#include "orvikbuffer.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikpatchviewer.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"

#include <penna/view.h>

#include <vdebug.h>
#include <vglobal.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprocess.h>
#include <vregularfile.h>

#include <QDataStream>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

namespace
{
void writeUtf8(QFile &file, const QString &text)
{
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForName("UTF-8"));
    stream << text;
    stream.flush();
}

// The text as one edit of a fresh document, without undo steps.
void setDocumentText(ZazodDocument &document, const QString &text)
{
    Zazod::TextBuffer &buffer = document.buffer();
    const QStringList lines = text.split(QLatin1Char('\n'));
    buffer.clear();
    buffer.startEditing();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            buffer.wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lines.at(i));
    }
    buffer.finishEditing();
}
}

namespace Zazod
{
SwapDiffCreator::SwapDiffCreator(SwapFile *swapFile)
    : QObject(swapFile)
    , m_swapFile(swapFile)
    , m_originalFile(VGlobal::mainComponent())
    , m_recoveredFile(VGlobal::mainComponent())
    , m_diffFile(VGlobal::mainComponent())
{
}

SwapDiffCreator::~SwapDiffCreator() = default;

void SwapDiffCreator::viewDiff()
{
    const QString path = m_swapFile->fileName();
    // Null for a document that keeps no journal, such as a remote one.
    if (path.isNull()) {
        deleteLater();
        return;
    }

    QFile swap(path);
    if (!VRegularFile::open(swap, O_NOFOLLOW)) {
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file";
        deleteLater();
        return;
    }

    m_originalFile.setSuffix(QStringLiteral(".original"));
    m_recoveredFile.setSuffix(QStringLiteral(".recovered"));
    m_diffFile.setSuffix(QStringLiteral(".diff"));
    if (!m_originalFile.open() || !m_recoveredFile.open() || !m_diffFile.open()) {
        vWarning(ZazodDebugArea::Storage) << "Can't open temporary files needed for diffing";
        deleteLater();
        return;
    }
    m_originalFile.resize(0);
    m_recoveredFile.resize(0);
    m_diffFile.resize(0);

    {
        // A document without a file: its own journal never writes.
        ZazodDocument recoverDoc;
        SwapFile *journal = recoverDoc.swapFile();
        setDocumentText(recoverDoc, m_swapFile->document()->text());

        // Written from the copy, not the live document, so that both files take the same path and
        // differ only by what the replay changed.
        writeUtf8(m_originalFile, recoverDoc.text());
        m_originalFile.close();

        QDataStream stream(&swap);
        stream.setVersion(QDataStream::Qt_4_8);
        // The copy was never loaded from a file and has no digest to compare, hence false; the
        // journal's tag is still checked.
        journal->recover(stream, false);

        writeUtf8(m_recoveredFile, recoverDoc.text());
        m_recoveredFile.close();
    }

    m_proc = new VProcess(this);
    m_proc->setOutputChannelMode(QProcess::MergedChannels);
    *m_proc << QStringLiteral("diff") << QStringLiteral("-u") << m_originalFile.fileName()
            << m_recoveredFile.fileName();

    connect(m_proc, &QProcess::readyRead, this, &SwapDiffCreator::slotDataAvailable);
    connect(m_proc, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &SwapDiffCreator::slotDiffFinished);
    // A program that cannot be started never finishes: report it the same way.
    connect(m_proc, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors, such as a crash, are left to finished(), where the exit status tells them
        // apart.
        if (error == QProcess::FailedToStart)
            slotDiffFinished();
    });

    m_proc->start();
}

void SwapDiffCreator::slotDataAvailable()
{
    if (m_proc)
        m_diffFile.write(m_proc->readAll());
}

void SwapDiffCreator::slotDiffFinished()
{
    // Both a failed start and finished() lead here; only the first may report and clean up.
    if (m_finished)
        return;
    m_finished = true;

    // Fetches what arrived after the last readyRead, while m_proc is still set and before the size
    // of the diff decides what is shown.
    slotDataAvailable();
    // diff exits with 0 (same) or 1 (different); anything else is trouble.
    const bool ok = m_proc && m_proc->error() != QProcess::FailedToStart && m_proc->exitStatus() == QProcess::NormalExit
                    && m_proc->exitCode() <= 1;
    if (m_proc) {
        m_proc->disconnect(this);
        // Deferred, since this slot may be running inside a signal of the process itself.
        m_proc->deleteLater();
        m_proc = nullptr;
    }

    QWidget *window = m_swapFile->document()->activeView();

    if (!ok) {
        VMessageBox::sorry(
            window, i18n("The diff command failed. Please make sure that diff(1) is installed and in your PATH."),
            i18n("Error Creating Diff"));
    } else if (m_diffFile.size() > 0) {
        m_diffFile.close();
        // The viewer gets only the file's name, and this object's end would otherwise remove the
        // file.
        m_diffFile.setAutoRemove(false);
        ZazodPatchViewer::show(m_diffFile.fileName(), window);
    } else {
        VMessageBox::information(window, i18n("The files are identical."), i18n("Diff Output"));
    }

    deleteLater();
}
}
