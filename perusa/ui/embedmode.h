#ifndef PERUSA_EMBEDMODE_H
#define PERUSA_EMBEDMODE_H

namespace Perusa
{

// How the viewer component is embedded.
enum EmbedMode {
    UnknownEmbedMode = 0,
    NativeShellMode = 1, // the viewer's own shell window
    PrintPreviewMode = 2,
    BrowserPartMode = 3, // inside the platform's web browser
    ViewerWidgetMode = 4, // a viewer widget inside another program
    // The names the component uses.
    EmbedUnknown = UnknownEmbedMode,
    EmbedNativeShell = NativeShellMode,
    EmbedPrintPreview = PrintPreviewMode,
    EmbedBrowserPart = BrowserPartMode,
    EmbedViewerWidget = ViewerWidgetMode,
};

}

#endif
