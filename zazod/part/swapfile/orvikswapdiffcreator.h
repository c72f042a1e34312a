#ifndef ORVIK_SWAPDIFFCREATOR_H
#define ORVIK_SWAPDIFFCREATOR_H

// Shows what a recovery would change: replays a journal onto a copy of the
// document's text and opens the unified difference between the two.
// Created by the journal as its child; deletes itself when done.

#include <vtemporaryfile.h>

#include <QObject>
#include <QProcess>

class VProcess;

namespace Zazod
{
class SwapFile;

class SwapDiffCreator : public QObject
{
    Q_OBJECT

public:
    explicit SwapDiffCreator(SwapFile *swapFile);
    ~SwapDiffCreator() override;

public Q_SLOTS:
    void viewDiff();

private Q_SLOTS:
    void slotDataAvailable();
    void slotDiffFinished();

private:
    SwapFile *m_swapFile;
    VProcess *m_proc = nullptr;
    VTemporaryFile m_originalFile;
    VTemporaryFile m_recoveredFile;
    VTemporaryFile m_diffFile;
    bool m_finished = false;
};
}

#endif
