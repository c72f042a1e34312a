#ifndef PERUSA_VIEW_P_H
#define PERUSA_VIEW_P_H

#include <QString>

namespace Perusa
{

class Document;

class ViewPrivate
{
public:
    explicit ViewPrivate(const QString &viewName);

    QString name;
    // The document the view is registered with, none while unattached.
    Document *document = nullptr;
};

}

#endif
