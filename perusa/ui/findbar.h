#ifndef FINDBAR_H
#define FINDBAR_H

// The component's hideable find bar: a search field that steps from match
// to match through the document (search 1), next and previous buttons and
// an options menu whose choices are kept in the settings. The component
// creates it hidden and owns it.

#include <QWidget>

class QAction;
class SearchLineWidget;

namespace Perusa
{
class Document;
}

class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(Perusa::Document *document, QWidget *parent = nullptr);
    ~FindBar() override;

    QString text() const;
    Qt::CaseSensitivity caseSensitivity() const;

    void focusAndSetCursor();
    // Stops a running search and stays (false), else hides (true).
    bool maybeHide();

    SearchLineWidget *searchWidget() const { return m_search; }
    QAction *caseSensitiveAction() const { return m_caseSensitiveAct; }
    QAction *fromCurrentPageAction() const { return m_fromCurrentPageAct; }

Q_SIGNALS:
    void forwardKeyPressEvent(QKeyEvent *event);
    void onCloseButtonPressed();

public Q_SLOTS:
    void findNext();
    void findPrev();
    void resetSearch();

protected:
    bool eventFilter(QObject *target, QEvent *event) override;

private Q_SLOTS:
    void caseSensitivityChanged();
    void fromCurrentPageChanged();
    void closeAndStopSearch();

private:
    SearchLineWidget *m_search;
    QAction *m_caseSensitiveAct;
    QAction *m_fromCurrentPageAct;
    // Off while the bar sets itself up from the settings, so that nothing
    // is written back then.
    bool m_active = false;
};

#endif
