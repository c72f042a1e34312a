#include "vcatalogloader.h"

#include "vcatalog.h"

VCatalogLoader::VCatalogLoader(const QString &catalogName)
{
    VCatalog::insertCatalogName(catalogName);
}
