#ifndef ORVIK_WORDCOMPLETIONVIEW_H
#define ORVIK_WORDCOMPLETIONVIEW_H

// The word-completion actions of one view: shell completion and reusing the
// words above or below the cursor. Created once per view as its child.

#include <QObject>
#include <QScopedPointer>
#include <QStringList>

class VActionCollection;
class ZazodWordCompletionModel;
class ZazodWordCompletionViewPrivate;

namespace Penna
{
class MovingRange;
class Range;
class View;
}

class ZazodWordCompletionView : public QObject
{
    Q_OBJECT

public:
    // With a null collection the actions are made later, by createActions.
    ZazodWordCompletionView(Penna::View *view, VActionCollection *ac);
    ~ZazodWordCompletionView() override;

    // Adds the actions to the view's collection.
    void createActions(VActionCollection *ac);

    Penna::View *view() const { return m_view; }
    // The text the last step inserted, highlighted while a run lasts.
    Penna::MovingRange *lastInserted() const;

    // The longest common prefix of the words when it is longer than the
    // typed length, else an empty text.
    static QString findLongestUnique(const QStringList &words, int typedLength);

public Q_SLOTS:
    void completeBackwards();
    void completeForwards();
    void shellComplete();
    void popupCompletionList();

private Q_SLOTS:
    void slotCursorMoved();

private:
    void complete(bool forward);
    Penna::Range range() const;
    QString word() const;

    Penna::View *m_view;
    ZazodWordCompletionModel *m_model;
    QScopedPointer<ZazodWordCompletionViewPrivate> d;
};

#endif
