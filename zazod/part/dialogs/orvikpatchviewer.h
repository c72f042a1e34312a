#ifndef ORVIK_PATCHVIEWER_H
#define ORVIK_PATCHVIEWER_H

// Shows a patch that diff(1) wrote in the desktop's viewer for patches, and
// tells the user where the file is when no viewer shows it. Used by the
// modified-on-disk prompt and the journal's View Changes.

#include <QString>

class QWidget;

class ZazodPatchViewer
{
public:
    // Hands the file over without waiting for the viewer; the file is
    // removed when this program ends. The message of a failure, whenever it
    // comes, has window as its parent while that lives.
    static void show(const QString &patchFile, QWidget *window);
};

#endif
