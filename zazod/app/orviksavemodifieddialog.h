#ifndef ORVIK_SAVEMODIFIEDDIALOG_H
#define ORVIK_SAVEMODIFIEDDIALOG_H

// Asks what to do with modified documents before they are closed: save them,
// discard the changes, or cancel the close.

#include <vdialog.h>

#include <QList>

namespace Penna
{
class Document;
}

class ZazodSaveModifiedDialog : public VDialog
{
    Q_OBJECT
public:
    ZazodSaveModifiedDialog(QWidget *parent, const QList<Penna::Document *> &documents);
    ~ZazodSaveModifiedDialog() override;

    // True when closing may go on: the documents were saved or their changes discarded.
    static bool queryClose(QWidget *parent, const QList<Penna::Document *> &documents);

private:
    QList<Penna::Document *> m_documents;
};

#endif
