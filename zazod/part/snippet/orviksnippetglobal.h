#ifndef ORVIK_SNIPPETGLOBAL_H
#define ORVIK_SNIPPETGLOBAL_H

// The root of the snippet feature: made by the editor object on first use,
// it builds the snippet store and the one snippet completion model, hands
// out snippet panels and inserts snippets into views.

#include <QObject>
#include <QPointer>
#include <QVariantList>

class Snippet;
class SnippetCompletionModel;
class SnippetView;
class ZazodView;

class ZazodSnippetGlobal : public QObject
{
    Q_OBJECT

public:
    ZazodSnippetGlobal(QObject *parent, const QVariantList &args = QVariantList());
    ~ZazodSnippetGlobal() override;

    // A new panel without parent on every call; the caller owns it.
    SnippetView *snippetWidget();

    SnippetCompletionModel *completionModel() { return m_model; }
    // Makes the snippet store, which reads the data folders, if no one has
    // asked for it yet.
    void readRepositories();

    // Into the host's active view, else the view of the open "Snippets"
    // dialog; the fill-in text replaces the selection.
    void insertSnippet(Snippet *snippet);

public Q_SLOTS:
    // A new snippet from the view's selection, in the snippet editor.
    void createSnippet(ZazodView *view);
    // The modal snippets dialog over the view.
    void showDialog(ZazodView *view);
    // For the actions of snippets: inserts the snippet in the sender's data.
    void insertSnippetFromActionData();

private:
    SnippetCompletionModel *m_model;
    QPointer<ZazodView> m_activeViewForDialog;
};

#endif
