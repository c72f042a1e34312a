#ifndef VOPENWITHDIALOG_H
#define VOPENWITHDIALOG_H

// Asks which application opens some files: one of the desktop's
// applications for their type, or a command the user types (its words as in
// a desktop entry's Exec line, the files added at the end unless it says
// where with "%f", "%F", "%u" or "%U").

#include "vdialog.h"
#include "vservice.h"
#include "vurl.h"

class QListWidget;
class VLineEdit;

class VOpenWithDialog : public VDialog
{
    Q_OBJECT
public:
    explicit VOpenWithDialog(const QList<VUrl> &urls, QWidget *parent = nullptr);
    ~VOpenWithDialog() override;

    // The chosen application: the typed command when there is one, else the
    // selected entry of the list; null when neither. Read after acceptance.
    VService::Ptr service() const;

    QListWidget *applicationList() const { return m_list; }
    VLineEdit *commandLine() const { return m_command; }

private:
    QList<VUrl> m_urls;
    VService::List m_offers;
    QListWidget *m_list;
    VLineEdit *m_command;
};

#endif
