#ifndef MINIBARLOGIC_H
#define MINIBARLOGIC_H

// The controller of the page bars: it observes the document and applies
// every page count, entry mode and current page to all bars it knows, so
// that they always agree. The component owns it; the bars register
// themselves and are not owned.

#include "observer.h"

#include <QObject>
#include <QSet>

class MiniBar;

namespace Perusa
{
class Document;
}

class MiniBarLogic : public QObject, public Perusa::DocumentObserver
{
public:
    MiniBarLogic(QObject *parent, Perusa::Document *document);
    ~MiniBarLogic() override;

    void addMiniBar(MiniBar *miniBar);
    void removeMiniBar(MiniBar *miniBar);

    Perusa::Document *document() const;
    int currentPage() const;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyCurrentPageChanged(int previous, int current) override;

private:
    QSet<MiniBar *> m_miniBars;
    Perusa::Document *m_document;
};

#endif
