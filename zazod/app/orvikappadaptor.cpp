#include "orvikappadaptor.h"

#include "orvikapp.h"

ZazodAppAdaptor::ZazodAppAdaptor(ZazodApp *app)
    : QDBusAbstractAdaptor(app)
    , m_app(app)
{
}

void ZazodAppAdaptor::emitExiting()
{
    emit exiting();
}

void ZazodAppAdaptor::emitDocumentClosed(const QString &token)
{
    emit documentClosed(token);
}
