#ifndef ORVIK_HLDOWNLOADDIALOG_H
#define ORVIK_HLDOWNLOADDIALOG_H

// The dialog that lists newer syntax definitions from the definition server
// for download into the user's data folder: the server's list for this
// version of the component, each definition with its installed and latest
// version, new and newer ones preselected.

#include <vdialog.h>

#include <QByteArray>
#include <QPointer>

class QProgressBar;
class QTimer;
class QTreeWidget;
class VJob;

namespace Conduit
{
class Job;
}

class ZazodHlDownloadDialog : public VDialog
{
    Q_OBJECT

public:
    ZazodHlDownloadDialog(QWidget *parent, const char *name, bool modal);
    ~ZazodHlDownloadDialog() override;

    // "1.2.3" as (1 << 16) | (2 << 8) | 3; parts that are no number count 0,
    // parts after the third are ignored.
    static unsigned parseVersion(const QString &version);

    // The server the list and the definitions come from, ending in "syntax/":
    // key "Syntax Definitions" of group "Endpoints" in the highlighting
    // registry's configuration.
    static QString serverAddress();

    QTreeWidget *listView() const;
    // Adds a row for each definition of a whole update list; a list that is
    // not well-formed adds none and answers false.
    bool addRows(const QByteArray &list);

    // How long the server may keep the list back before the dialog gives up.
    static const int listTimeoutMs = 15000;

private Q_SLOTS:
    void listDataReceived(Conduit::Job *job, const QByteArray &data);
    void listResult(VJob *job);
    void listTimedOut();
    void slotUser1();

private:
    // Ends the wait for the list; with a message, shows it (once) and
    // leaves nothing to install.
    void listFailed(const QString &message = QString());
    void listDone();

    QTreeWidget *m_list;
    QProgressBar *m_busy;
    QTimer *m_listTimer;
    QPointer<Conduit::Job> m_listJob;
    QByteArray m_listData;
    bool m_failed = false;
};

#endif
