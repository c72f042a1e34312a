#ifndef ORVIK_COMPLETIONWIDGET_H
#define ORVIK_COMPLETIONWIDGET_H

// The completion popup of one view, a child widget of the view made on
// first use.

#include <QFrame>

class ZazodView;

class ZazodCompletionWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZazodCompletionWidget(ZazodView *parent);

    ZazodView *view() const { return m_view; }
    // Completion ranges exist and a list is shown.
    bool isCompletionActive() const;

public Q_SLOTS:
    // Ends completion and hides the popup.
    void abortCompletion();

private:
    ZazodView *m_view;
    bool m_active = false;
};

#endif
