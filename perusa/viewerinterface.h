#ifndef PERUSA_VIEWERINTERFACE_H
#define PERUSA_VIEWERINTERFACE_H

// The viewer component's own interface for hosts that drive it, such as
// editors showing where a source line ended up: source locations, watching
// the file, and whether new files open in tabs.

#include <QObject>
#include <QString>

namespace Perusa
{

class ViewerInterface
{
public:
    virtual ~ViewerInterface() { }

    virtual void showSourceLocation(const QString &fileName, int line, int column, bool showGraphically = true) = 0;
    virtual void clearLastShownSourceLocation() = 0;
    virtual bool areSourceLocationsShownGraphically() const = 0;
    virtual void setShowSourceLocationsGraphically(bool show) = 0;
    virtual bool isWatchFileModeEnabled() const = 0;
    virtual void setWatchFileModeEnabled(bool enable) = 0;
    virtual bool openNewFilesInTabs() const = 0;
};

}

Q_DECLARE_INTERFACE(Perusa::ViewerInterface, "org.vexa.perusa.ViewerInterface/0.1")

#endif
