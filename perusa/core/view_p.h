#ifndef PERUSA_VIEW_P_H
#define PERUSA_VIEW_P_H

#include <QString>

namespace Perusa
{

class DocumentPrivate;

class ViewPrivate
{
public:
    explicit ViewPrivate(const QString &viewName);

    QString name;
    // The document the view is registered with, none while unattached.
    DocumentPrivate *document = nullptr;
};

}

#endif
