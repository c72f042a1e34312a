/*
 * Defines the virtual destructor of the template loader interface.
 */
#include "abstracttemplateloader.h"

using namespace Vorlage;

AbstractTemplateLoader::~AbstractTemplateLoader() = default;
