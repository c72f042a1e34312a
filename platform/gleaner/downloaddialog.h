#ifndef GLEANER3_DOWNLOADDIALOG_H
#define GLEANER3_DOWNLOADDIALOG_H

// The get-new-content dialog: lists the content installed for one use (its
// configuration file names the folder, key "TargetDir" of group "Gleaner",
// below the personal data folder), installs local files into that folder
// under their plain file names and uninstalls them. Run with exec(), which
// passes through the dialog responder; changedEntries() tells afterwards
// what changed, in the order it happened.

#include "entry.h"

#include <vdialog.h>

class QListWidget;

namespace Gleaner3
{
class DownloadDialog : public VDialog
{
    Q_OBJECT
public:
    explicit DownloadDialog(const QString &configFile, QWidget *parent = nullptr);
    ~DownloadDialog() override;

    // The folder content goes into, with a trailing slash; empty when the
    // configuration names none.
    QString targetFolder() const;
    // Copies a local file into the folder under its plain name; false when
    // the name is not a plain file name, the file is missing or the copy
    // fails. An installed file of that name is replaced.
    bool installFile(const QString &source);
    // Deletes an installed file (a plain name or a path inside the folder).
    bool uninstallFile(const QString &file);
    QStringList installedFiles() const;

    Entry::List changedEntries() const { return m_changed; }

private Q_SLOTS:
    void slotInstall();
    void slotUninstall();

private:
    QString insideTarget(const QString &file) const;
    void refresh();

    QString m_target;
    Entry::List m_changed;
    QListWidget *m_list;
};
}

#endif
