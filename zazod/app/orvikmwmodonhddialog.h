#ifndef ORVIK_MWMODONHDDIALOG_H
#define ORVIK_MWMODONHDDIALOG_H

// Lists the open documents whose files another program changed, created or
// deleted, and lets the user ignore the change, overwrite the file or reload
// it, in groups, until the list is empty; for one document it shows the
// difference between the editor's text and the file through diff(1). Run
// modally by a main window.

#include <vdialog.h>

#include <QStringList>
#include <QTreeWidgetItem>
#include <QVector>

class QTreeWidget;
class VProcess;
class VPushButton;
class VTemporaryFile;

namespace Penna
{
class Document;
}

// The row of one document in the list; the document is not owned.
class ZazodDocItem : public QTreeWidgetItem
{
public:
    ZazodDocItem(Penna::Document *doc, const QString &status, QTreeWidget *list);
    ~ZazodDocItem() override;

    Penna::Document *document;
};

class ZazodMwModOnHdDialog : public VDialog
{
    Q_OBJECT
public:
    explicit ZazodMwModOnHdDialog(const QVector<Penna::Document *> &documents, QWidget *parent = nullptr,
                                  const char *name = nullptr);
    ~ZazodMwModOnHdDialog() override;

    // Replaces the document's row, if any, by a new one at the end with its current status.
    void addDocument(Penna::Document *doc);

    QTreeWidget *documentList() const { return m_docsList; }
    VPushButton *diffButton() const { return m_diffButton; }
    // True while a diff runs.
    bool diffRunning() const { return m_tmpFile != nullptr; }

public Q_SLOTS:
    void slotUser1();
    void slotUser2();
    void slotUser3();
    void slotDiff();

private Q_SLOTS:
    void slotSelectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void slotDataAvailable();
    void slotPDone();
    void documentDestroyed(QObject *doc);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum Action { Ignore = 0, Overwrite = 1, Reload = 2 };
    void handleSelected(int action);
    void addRow(Penna::Document *doc);
    // The recorded on-disk reason of the document.
    static int reasonOf(Penna::Document *doc);
    // Whether View Difference can run for the row.
    static bool canDiff(QTreeWidgetItem *item);

    QTreeWidget *m_docsList = nullptr;
    VPushButton *m_diffButton = nullptr;
    VProcess *m_proc = nullptr;
    VTemporaryFile *m_tmpFile = nullptr;
    QStringList m_stateTexts;
};

#endif
