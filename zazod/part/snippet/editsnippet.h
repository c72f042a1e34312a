#ifndef EDITSNIPPET_H
#define EDITSNIPPET_H

// The dialog that creates a snippet in a repository or edits one: its name,
// the texts shown during completion, its shortcut, its fill-in text and the
// script of the whole repository. Made on its caller's stack.

#include <vdialog.h>

#include <QPair>

class QToolButton;
class Snippet;
class SnippetRepository;
class Ui_EditSnippetBase;
namespace Penna
{
class View;
}

// Fills a tab with an editor view for plain text and a "Help" button below
// it; the editor component is a child of the tab.
QPair<Penna::View *, QToolButton *> getViewForTab(QWidget *tab);

class EditSnippet : public VDialog
{
    Q_OBJECT

public:
    // With a null snippet, the first save creates one in the repository.
    EditSnippet(SnippetRepository *repository, Snippet *snippet, QWidget *parent = nullptr);
    ~EditSnippet() override;

    void setSnippetText(const QString &text);

    Ui_EditSnippetBase *form() const { return m_ui; }
    Snippet *snippet() const { return m_snippet; }
    Penna::View *snippetView() const { return m_snippetView; }
    Penna::View *scriptView() const { return m_scriptView; }

public Q_SLOTS:
    void slotButtonClicked(int button) override;
    // Asks before unsaved changes are dropped.
    void reject() override;

private Q_SLOTS:
    // False when the file could not be written (the dialog then stays).
    bool save();
    void validate();
    void topBoxModified();
    void slotSnippetDocumentation();
    void slotScriptDocumentation();

private:
    Ui_EditSnippetBase *m_ui;
    SnippetRepository *m_repo;
    Snippet *m_snippet;
    Penna::View *m_snippetView = nullptr;
    Penna::View *m_scriptView = nullptr;
    bool m_topBoxModified = false;
};

#endif
