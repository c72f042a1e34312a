#ifndef VORLAGE_CACHINGLOADERDECORATOR_H
#define VORLAGE_CACHINGLOADERDECORATOR_H

#include "abstracttemplateloader.h"

#include <QHash>
#include <QSharedPointer>

namespace Vorlage
{

// Keeps the templates another loader returns, failures included, so every
// caller of a name gets the same template until clear().
class CachingLoaderDecorator : public AbstractTemplateLoader
{
public:
    explicit CachingLoaderDecorator(const QSharedPointer<AbstractTemplateLoader> &loader);
    ~CachingLoaderDecorator() override;

    Template loadByName(const QString &name, const Engine *engine) const override;
    QPair<QString, QString> getMediaUri(const QString &fileName) const override;
    bool canLoadTemplate(const QString &name) const override;

    void clear();
    int size() const;
    bool isEmpty() const;

private:
    QSharedPointer<AbstractTemplateLoader> m_wrappedLoader;
    mutable QHash<QString, Template> m_cache;
};

}

#endif
