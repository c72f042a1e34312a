#ifndef ORVIK_SAVEMODIFIEDDIALOG_H
#define ORVIK_SAVEMODIFIEDDIALOG_H

// Asks what to do with modified documents before they are closed: save a
// chosen subset (row by row, asking for a file name where a document has
// none), discard the changes, or cancel the close. Run through queryClose.

#include <vdialog.h>

#include <QList>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace Penna
{
class Document;
}

// One checkable row of the save dialog: a title, a location and the outcome
// of the last save attempt as its icon.
class AbstractZazodSaveModifiedDialogCheckListItem : public QTreeWidgetItem
{
public:
    enum STATE { StateInitial = 0, StateSaveOk = 1, StateSaveFailed = 2 };

    AbstractZazodSaveModifiedDialogCheckListItem(const QString &title, const QString &url);
    ~AbstractZazodSaveModifiedDialogCheckListItem() override;

    // Saves the row's object, asking with dialogParent as parent where needed.
    virtual bool synchronousSave(QWidget *dialogParent) = 0;

    void setState(STATE state);
    STATE state() const { return m_state; }

private:
    STATE m_state = StateInitial;
};

// The row of one modified document; the document is not owned.
class ZazodSaveModifiedDocumentCheckListItem : public AbstractZazodSaveModifiedDialogCheckListItem
{
public:
    explicit ZazodSaveModifiedDocumentCheckListItem(Penna::Document *document);
    ~ZazodSaveModifiedDocumentCheckListItem() override;

    bool synchronousSave(QWidget *dialogParent) override;

    Penna::Document *document() const { return m_document; }

private:
    // After save() or saveAs() returned: the background part decides.
    bool finishSave(bool started);

    Penna::Document *m_document;
};

class ZazodSaveModifiedDialog : public VDialog
{
    Q_OBJECT
public:
    ZazodSaveModifiedDialog(QWidget *parent, const QList<Penna::Document *> &documents);
    ~ZazodSaveModifiedDialog() override;

    // True when closing may go on: the checked documents were saved or the
    // changes discarded; false when the dialog was cancelled.
    static bool queryClose(QWidget *parent, const QList<Penna::Document *> &documents);

    QTreeWidget *documentList() const { return m_list; }

private Q_SLOTS:
    void slotSelectAll();
    void slotItemActivated(QTreeWidgetItem *item, int column);
    void slotSaveSelected();
    void slotDoNotSave();

private:
    bool doSave();

    QTreeWidget *m_list;
};

#endif
