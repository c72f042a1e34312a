#include "orvikpatchviewer.h"

#include <vlocalizedstring.h>
#include <vrun.h>
#include <vurl.h>

void ZazodPatchViewer::show(const QString &patchFile, QWidget *window)
{
    // The opener can fail long after it started (no viewer for the type):
    // its exit status tells. Our own patch file is never run as a program.
    VRun::runUrlOrTell(
        VUrl::fromPath(patchFile), QStringLiteral("text/x-patch"), window,
        i18n("The difference was written to %1, but no application could be started to show it.", patchFile),
        i18n("Error Showing Diff"), true, false);
}
