#ifndef PERUSA_ABOUTDATA_H
#define PERUSA_ABOUTDATA_H

// The about data of the viewer component and of the back-end that shows
// the open document.

#include "vaboutdata.h"

#include <memory>

class QWidget;

namespace Perusa
{
class Document;
}

// What the component factory hands the platform: name, catalog "perusa",
// version, description, licence, authors and credits.
VAboutData perusaAboutData(const char *componentName, const char *displayName);

// A copy of the open document's back-end about data; a back-end without an
// icon of its own (or one named after the back-end) gets the icon of the
// document's MIME type. Null when the back-end has no about data.
std::unique_ptr<VAboutData> backendAboutData(const Perusa::Document *document);

// Shows the back-end's about box modally over parent; nothing without
// about data.
void showBackendAbout(const Perusa::Document *document, QWidget *parent);

#endif
