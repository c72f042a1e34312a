#ifndef VRUN_H
#define VRUN_H

// Opens a URL with the application the desktop associates with its MIME type.

#include "vurl.h"

#include <functional>

class QWidget;

namespace VRun
{
// True when an application was asked to open the URL. A temporary file is
// removed when this program ends (the opener may still be reading it).
bool runUrl(const VUrl &url, const QString &mimetype, QWidget *window, bool tempFile = false,
            bool runExecutables = true);

// Whether opening the local file would start a program: it has the execute
// bit, or its type is an executable, a script or a desktop entry.
bool isExecutableFile(const VUrl &url, const QString &mimetype);

// Tests replace the desktop opener; null puts the desktop's back.
using Opener = std::function<bool(const VUrl &url, const QString &mimetype)>;
void setOpener(const Opener &opener);
}

#endif
