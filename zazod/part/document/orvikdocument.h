#ifndef ORVIK_DOCUMENT_H
#define ORVIK_DOCUMENT_H

// The editor document. So far it holds the list of its views, in creation
// order, which the text buffer walks to tell views about changed ranges.

#include <QList>
#include <QObject>

class ZazodView;

namespace Penna
{
class View;
}

class ZazodDocument : public QObject
{
    Q_OBJECT

public:
    explicit ZazodDocument(QObject *parent = nullptr);
    ~ZazodDocument() override;

    // The views as handed to hosts, in creation order.
    QList<Penna::View *> views() const;
    const QList<ZazodView *> &zazodViews() const { return m_views; }
    bool ownedView(ZazodView *view) const { return m_views.contains(view); }

    // Called by the views' constructors and destructors.
    void addView(ZazodView *view);
    void removeView(ZazodView *view);

private:
    QList<ZazodView *> m_views;
};

#endif
