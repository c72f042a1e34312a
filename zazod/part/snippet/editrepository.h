#ifndef EDITREPOSITORY_H
#define EDITREPOSITORY_H

// The dialog that creates a snippet repository or edits its name,
// namespace, licence, authors and file types. Made on its caller's stack.

#include "editrepositorybase.h"

#include <vdialog.h>

class SnippetRepository;

class EditRepository : public VDialog, public Ui_EditRepositoryBase
{
    Q_OBJECT

public:
    // With null, the first save creates the repository.
    explicit EditRepository(SnippetRepository *repository, QWidget *parent = nullptr);
    ~EditRepository() override;

    SnippetRepository *repository() const { return m_repo; }

public Q_SLOTS:
    void slotButtonClicked(int button) override;

private Q_SLOTS:
    // False when the file could not be written (the dialog then stays).
    bool save();
    void validate();
    void updateFileTypes();

private:
    QStringList selectedFileTypes() const;
    SnippetRepository *m_repo;
};

#endif
