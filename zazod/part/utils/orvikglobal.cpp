#include "orvikglobal.h"

#include "orvikconfig.h"
#include "orvikhlmanager.h"

class ZazodGlobalPrivate
{
public:
    QList<ZazodDocument *> documents;
    QList<ZazodView *> views;
    QString defaultEncoding;
    ZazodHlManager *hlManager = nullptr;
    ZazodGlobalConfig *globalConfig = nullptr;
    ZazodDocumentConfig *documentConfig = nullptr;
};

ZazodGlobal *ZazodGlobal::s_self = nullptr;
int ZazodGlobal::s_ref = 0;

ZazodGlobal *ZazodGlobal::self()
{
    if (!s_self)
        new ZazodGlobal();
    return s_self;
}

ZazodGlobal::ZazodGlobal()
    : QObject(nullptr)
    , d(new ZazodGlobalPrivate)
{
    // Filled before any service exists, so that services may reach the
    // editor object while they are built.
    s_self = this;
    // The registry comes before the file-type registry, which lists one
    // file type per highlighting.
    d->hlManager = new ZazodHlManager;
    // Each settings object registers itself as the global one of its kind
    // and reads its defaults group.
    d->globalConfig = new ZazodGlobalConfig;
    d->documentConfig = new ZazodDocumentConfig;
}

ZazodGlobal::~ZazodGlobal()
{
    delete d->globalConfig;
    delete d->documentConfig;
    delete d->hlManager;
    s_self = nullptr;
}

void ZazodGlobal::registerDocument(ZazodDocument *document)
{
    ++s_ref;
    d->documents.append(document);
}

void ZazodGlobal::deregisterDocument(ZazodDocument *document)
{
    d->documents.removeAll(document);
    releaseReference();
}

void ZazodGlobal::registerView(ZazodView *view)
{
    ++s_ref;
    d->views.append(view);
}

void ZazodGlobal::deregisterView(ZazodView *view)
{
    d->views.removeAll(view);
    releaseReference();
}

void ZazodGlobal::takeReference()
{
    ++s_ref;
}

void ZazodGlobal::releaseReference()
{
    if (s_ref > 0)
        --s_ref;
    if (s_ref == 0 && s_self)
        delete s_self;
}

const QList<ZazodDocument *> &ZazodGlobal::zazodDocuments() const
{
    return d->documents;
}

const QList<ZazodView *> &ZazodGlobal::views() const
{
    return d->views;
}

ZazodHlManager *ZazodGlobal::hlManager() const
{
    return d->hlManager;
}

QString ZazodGlobal::defaultEncoding() const
{
    return d->defaultEncoding;
}

void ZazodGlobal::setDefaultEncoding(const QString &encoding)
{
    d->defaultEncoding = encoding;
}

ZazodGlobalConfig *ZazodGlobal::globalConfig() const
{
    return d->globalConfig;
}

ZazodDocumentConfig *ZazodGlobal::documentConfig() const
{
    return d->documentConfig;
}
