#ifndef ORVIK_COMPLETIONWIDGET_H
#define ORVIK_COMPLETIONWIDGET_H

// The completion popup of one view, a child widget of the view made on
// first use.

#include <QFrame>
#include <QList>

class ZazodView;

namespace Penna
{
class CodeCompletionModel;
}

class ZazodCompletionWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZazodCompletionWidget(ZazodView *parent);

    ZazodView *view() const { return m_view; }
    // Completion ranges exist and a list is shown.
    bool isCompletionActive() const;

    // The models asked when completion starts; each one once.
    void registerCompletionModel(Penna::CodeCompletionModel *model);
    void unregisterCompletionModel(Penna::CodeCompletionModel *model);
    bool isCompletionModelRegistered(Penna::CodeCompletionModel *model) const;
    QList<Penna::CodeCompletionModel *> registeredCompletionModels() const { return m_sourceModels; }

public Q_SLOTS:
    // Ends completion and hides the popup.
    void abortCompletion();

private:
    ZazodView *m_view;
    bool m_active = false;
    QList<Penna::CodeCompletionModel *> m_sourceModels;
};

#endif
