#ifndef ORVIK_SNIPPETGLOBAL_H
#define ORVIK_SNIPPETGLOBAL_H

// The root of the snippet feature: made by the editor object on first use,
// it builds the snippet store and hands out snippet panels.

#include <QObject>
#include <QVariantList>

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

    // A new snippet from the view's selection, in the snippet editor.
    void createSnippet(ZazodView *view);
    // The modal snippets dialog over the view.
    void showDialog(ZazodView *view);
};

#endif
