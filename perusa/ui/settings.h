#ifndef PERUSA_SETTINGS_H
#define PERUSA_SETTINGS_H

#include "settingscore.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace Perusa
{

class SettingsPrivate;

// The viewer component's settings: one object per process over the
// component's configuration file, beside the core's own keys. Getters and
// setters work on the values in memory; writeConfig() stores them. The
// process-wide holder owns the object and deletes it at unload.
class Settings : public SettingsCore
{
public:
    struct EnumDisplayDocumentNameOrPath {
        enum type { Name, Path, COUNT };
    };
    struct EnumSlidesTransition {
        enum type {
            BlindsHorizontal,
            BlindsVertical,
            BoxIn,
            BoxOut,
            Dissolve,
            GlitterDown,
            GlitterRight,
            GlitterRightDown,
            Random,
            Replace,
            SplitHorizontalIn,
            SplitHorizontalOut,
            SplitVerticalIn,
            SplitVerticalOut,
            WipeDown,
            WipeRight,
            WipeLeft,
            WipeUp,
            COUNT
        };
    };
    struct EnumSlidesCursor {
        enum type { HiddenDelay, Visible, Hidden, COUNT };
    };
    struct EnumViewMode {
        enum type { Single, Facing, FacingFirstCentered, Summary, COUNT };
    };
    struct EnumMouseMode {
        enum type { Browse, Zoom, RectSelect, TextSelect, TableSelect, Magnifier, COUNT };
    };

    // Creates the process-wide object on the file and reads it. Later calls
    // are ignored: every component of the process shares the first file.
    static void instance(const QString &configName);
    // The object; instance() must have been called (else a fatal error).
    static Settings *self();

    ~Settings() override;

    // A setter changes the value in memory unless the key is locked in the
    // file; bounded ones clamp first.
    // Group "Dlg Performance".
    static bool enableCompositing();
    static void setEnableCompositing(bool value);
    // Group "Debugging Options".
    static bool debugDrawBoundaries();
    static void setDebugDrawBoundaries(bool value);
    static bool debugDrawAnnotationRect();
    static void setDebugDrawAnnotationRect(bool value);
    // Group "Contents".
    static bool contentsSearchCaseSensitive();
    static void setContentsSearchCaseSensitive(bool value);
    static bool contentsSearchRegularExpression();
    static void setContentsSearchRegularExpression(bool value);
    // Group "Reviews".
    static bool reviewsSearchCaseSensitive();
    static void setReviewsSearchCaseSensitive(bool value);
    static bool reviewsSearchRegularExpression();
    static void setReviewsSearchRegularExpression(bool value);
    static QStringList annotationTools();
    static void setAnnotationTools(const QStringList &value);
    // Group "Zoom".
    static uint zoomMode();
    static void setZoomMode(uint value);
    // Group "General".
    static bool shellOpenFileInTabs();
    static void setShellOpenFileInTabs(bool value);
    static bool showOSD();
    static void setShowOSD(bool value);
    static bool displayDocumentTitle();
    static void setDisplayDocumentTitle(bool value);
    static int displayDocumentNameOrPath();
    static void setDisplayDocumentNameOrPath(int value);
    static bool useVTTSD();
    static void setUseVTTSD(bool value);
    static bool watchFile();
    static void setWatchFile(bool value);
    // Group "Dlg Presentation".
    static QColor slidesBackgroundColor();
    static void setSlidesBackgroundColor(const QColor &value);
    static int slidesTransition();
    static void setSlidesTransition(int value);
    static int slidesCursor();
    static void setSlidesCursor(int value);
    static bool slidesShowProgress();
    static void setSlidesShowProgress(bool value);
    static bool slidesShowSummary();
    static void setSlidesShowSummary(bool value);
    static QColor slidesPencilColor();
    static void setSlidesPencilColor(const QColor &value);
    static bool slidesTransitionsEnabled();
    static void setSlidesTransitionsEnabled(bool value);
    static int slidesScreen();
    static void setSlidesScreen(int value);
    // Group "Main View".
    static bool showLeftPanel();
    static void setShowLeftPanel(bool value);
    static QList<int> splitterSizes();
    static void setSplitterSizes(const QList<int> &value);
    static bool showBottomBar();
    static void setShowBottomBar(bool value);
    // Group "Nav Panel".
    static bool currentPageOnly();
    static void setCurrentPageOnly(bool value);
    static bool groupByAuthor();
    static void setGroupByAuthor(bool value);
    static bool groupByPage();
    static void setGroupByPage(bool value);
    static bool filterBookmarks();
    static void setFilterBookmarks(bool value);
    static bool syncThumbnailsViewport();
    static void setSyncThumbnailsViewport(bool value);
    static bool tocPageColumn();
    static void setTocPageColumn(bool value);
    static bool sidebarShowText();
    static void setSidebarShowText(bool value);
    static uint sidebarIconSize();
    static void setSidebarIconSize(uint value);
    // Group "PageView".
    static int editToolBarPlacement();
    static void setEditToolBarPlacement(int value);
    static bool showScrollBars();
    static void setShowScrollBars(bool value);
    static uint scrollOverlap();
    static void setScrollOverlap(uint value);
    static uint viewColumns();
    static void setViewColumns(uint value);
    static bool trimMargins();
    static void setTrimMargins(bool value);
    static bool viewContinuous();
    static void setViewContinuous(bool value);
    static int viewMode();
    static void setViewMode(int value);
    static int mouseMode();
    static void setMouseMode(int value);
    static bool showSourceLocationsGraphically();
    static void setShowSourceLocationsGraphically(bool value);
    // Group "Search".
    static bool searchCaseSensitive();
    static void setSearchCaseSensitive(bool value);
    static bool searchFromCurrentPage();
    static void setSearchFromCurrentPage(bool value);
    // Group "Dlg Accessibility".
    static bool highlightImages();
    static void setHighlightImages(bool value);
    static bool highlightLinks();
    static void setHighlightLinks(bool value);
    static QColor recolorForeground();
    static void setRecolorForeground(const QColor &value);
    static QColor recolorBackground();
    static void setRecolorBackground(const QColor &value);
    static uint bWThreshold();
    static void setBWThreshold(uint value);
    static uint bWContrast();
    static void setBWContrast(uint value);
    // Group "Identity".
    static QString identityAuthor();
    static void setIdentityAuthor(const QString &value);

private:
    explicit Settings(const QString &configName);

    SettingsPrivate *const d;
};
}

#endif
