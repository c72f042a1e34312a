#ifndef ORVIK_MODONHDPROMPT_H
#define ORVIK_MODONHDPROMPT_H

// The question put to the user when another program changed, created or
// deleted a document's file: reload, save as, overwrite or ignore, with a
// difference view made by diff(1). Built and run by the document.

#include <penna/modificationinterface.h>

#include <vdialog.h>

class Ui_ModOnHdWidget;
class VProcess;
class VTemporaryFile;
class ZazodDocument;

class ZazodModOnHdPrompt : public VDialog
{
    Q_OBJECT

public:
    // The values the dialog ends with; closing it gives Cancelled.
    enum Status { Cancelled = 0, Reload = 1, Save = 2, Overwrite = 3, Ignore = 4 };

    ZazodModOnHdPrompt(ZazodDocument *document, Penna::ModificationInterface::ModifiedOnDiskReason modtype,
                       const QString &reason, QWidget *parent);
    ~ZazodModOnHdPrompt() override;

public Q_SLOTS:
    // Ok, User1 and Apply end the dialog with their result; Apply only after
    // the user confirmed that ignoring is what they want.
    void slotButtonClicked(int button) override;

private Q_SLOTS:
    // Runs diff on the editor's text against the file on disk.
    void slotDiff();
    void slotDataAvailable();
    void slotPDone();

private:
    ZazodDocument *m_doc;
    Penna::ModificationInterface::ModifiedOnDiskReason m_modtype;
    VProcess *m_proc = nullptr;
    VTemporaryFile *m_diffFile = nullptr;
    Ui_ModOnHdWidget *ui;
    bool m_diffDone = false;
};

#endif
