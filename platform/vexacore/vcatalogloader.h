#ifndef VCATALOGLOADER_H
#define VCATALOGLOADER_H

// Registers a library's translation catalogue for as long as the process
// runs; a library keeps one as a static object, so that its texts are
// translated from the moment it is loaded.

#include <QString>

class VCatalogLoader
{
public:
    explicit VCatalogLoader(const QString &catalogName);
};

#endif
