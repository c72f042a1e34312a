#ifndef PERUSA_PRESENTATIONSEARCHBAR_H
#define PERUSA_PRESENTATIONSEARCHBAR_H

#include <QPoint>
#include <QWidget>

class HandleDrag;
class SearchLineEdit;

namespace Perusa
{
class Document;
}

// The small floating search bar of a presentation (document search 4). It
// sits snapped to the bottom centre of its anchor, follows the anchor's
// resizes while snapped, and can be dragged away by its handle; dropped
// within 14 pixels of the snap place it snaps back.
class PresentationSearchBar : public QWidget
{
    Q_OBJECT
public:
    PresentationSearchBar(Perusa::Document *document, QWidget *anchor, QWidget *parent = nullptr);
    ~PresentationSearchBar() override;

    void forceSnap();
    void focusOnSearchEdit();

    bool isSnapped() const { return m_snapped; }
    SearchLineEdit *searchLine() const { return m_search; }

    bool eventFilter(QObject *object, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint snapPosition() const;

    HandleDrag *m_handle;
    QWidget *m_anchor;
    QPoint m_point;
    bool m_snapped = true;
    QPoint m_drag;
    SearchLineEdit *m_search;
};

#endif
