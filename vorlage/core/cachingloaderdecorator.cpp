/*
 * Answers template requests from a hash and asks the wrapped loader only on a miss. Media lookups
 * and canLoadTemplate bypass the hash, so they reflect the wrapped loader's present state even
 * when a template is cached.
 */
#include "cachingloaderdecorator.h"

using namespace Vorlage;

CachingLoaderDecorator::CachingLoaderDecorator(const QSharedPointer<AbstractTemplateLoader> &loader)
    : m_wrappedLoader(loader)
{
}

CachingLoaderDecorator::~CachingLoaderDecorator() = default;

Template CachingLoaderDecorator::loadByName(const QString &name, const Engine *engine) const
{
    // The name alone is the key; engine matters only for the call that fills the entry.
    const auto it = m_cache.constFind(name);
    if (it != m_cache.constEnd())
        return it.value();
    const Template t = m_wrappedLoader->loadByName(name, engine);
    m_cache.insert(name, t);
    return t;
}

QPair<QString, QString> CachingLoaderDecorator::getMediaUri(const QString &fileName) const
{
    return m_wrappedLoader->getMediaUri(fileName);
}

bool CachingLoaderDecorator::canLoadTemplate(const QString &name) const
{
    return m_wrappedLoader->canLoadTemplate(name);
}

void CachingLoaderDecorator::clear()
{
    m_cache.clear();
}

int CachingLoaderDecorator::size() const
{
    return m_cache.size();
}

bool CachingLoaderDecorator::isEmpty() const
{
    return m_cache.isEmpty();
}
