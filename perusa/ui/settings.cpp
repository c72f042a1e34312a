/*
 * Holds the viewer's options in one process-wide object. The constructor ties each key to a member
 * of SettingsPrivate, with its group and default and for some keys a range, and instance then
 * reads the stored values into those members. The static getters and setters, generated by macros
 * at the end, reach the members through self. Setters change memory and leave the saving to
 * writeConfig. instance has to run before the options are used, since self ends the process when
 * no object exists.
 */
#include "settings.h"

#include "vdebug.h"
#include "vglobalstatic.h"
#include "vstandarddirs.h"
#include "vuser.h"
#include "vxmlreader.h"

#include <QDomDocument>
#include <QFile>

namespace Perusa
{

namespace
{

// The shipped tools file is a few kilobytes.
constexpr qint64 toolsFileMaximumSize = qint64(16) * 1024 * 1024;

// The process-wide holder: points at the one settings object and deletes it
// when the library is unloaded.
struct SettingsHelper {
    // Declaring a copy constructor, even a deleted one, removes the implicit default constructor,
    // so it is asked for here. Copies are ruled out because two holders would delete the same
    // object.
    SettingsHelper() = default;
    SettingsHelper(const SettingsHelper &) = delete;
    SettingsHelper &operator=(const SettingsHelper &) = delete;
    // q is null if instance was not called, and deleting null does nothing.
    ~SettingsHelper() { delete q; }

    // Set by the Settings constructor and reset by its destructor; null means that no settings
    // exist.
    Settings *q = nullptr;
};

}

V_GLOBAL_STATIC(SettingsHelper, s_globalSettings)

namespace
{

// One string per "tool" element of the shipped tools file, each a document
// of its own written on one line.
QStringList defaultAnnotationTools()
{
    // Stays empty when the file is missing or damaged, which makes the default of the
    // AnnotationTools key an empty list; the settings still load.
    QStringList tools;
    QFile file(VStandardDirs::locate("data", QStringLiteral("perusa/tools.xml")));
    // An empty name means the lookup found no such file.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        vWarning() << "Unable to open AnnotatingTools XML definition";
        return tools;
    }
    QDomDocument document;
    // The limit is 16 MiB, 16777216 bytes, far above the size expected; a file the reader refuses
    // counts as damaged.
    if (!VXmlReader(toolsFileMaximumSize).read(&document, &file)) {
        vWarning() << "AnnotatingTools XML file seems to be damaged";
        return tools;
    }
    // Without an annotatingTools element, item(0) is a null node, its first child is null too and
    // the loop below does not run.
    const QDomElement root = document.elementsByTagName(QStringLiteral("annotatingTools")).item(0).toElement();
    // The walk ends at the first child that is not an element.
    for (QDomNode node = root.firstChild(); node.isElement(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        // Other elements are passed over without ending the walk.
        if (element.tagName() != QLatin1String("tool"))
            continue;
        QDomDocument tool;
        // A node belongs to the document that made it, so it is imported into the new one before
        // it is appended; true copies the children as well.
        tool.appendChild(tool.importNode(element, true));
        // An indent of -1 adds no line breaks or spaces, which keeps the tool on one line in the
        // list.
        tools.append(tool.toString(-1));
    }
    return tools;
}

// An account without a full name falls back to the login name. The effective user id decides which
// account is asked.
QString defaultIdentityAuthor()
{
    const VUser user(VUser::UseEffectiveUID);
    const QString fullName = user.property(VUser::FullName).toString();
    return fullName.isEmpty() ? user.loginName() : fullName;
}

}

// The values and, below them, the configuration items that fill them. Items are made with
// references to the value members, so this object must stay at its address while the items are in
// use; it is created once and held by pointer. The false and zero values here are not the defaults
// of the keys: showOSD starts false, yet its key defaults to true in the Settings constructor.
class SettingsPrivate
{
public:
    bool enableCompositing = false;
    bool debugDrawBoundaries = false;
    bool debugDrawAnnotationRect = false;
    bool contentsSearchCaseSensitive = false;
    bool contentsSearchRegularExpression = false;
    bool reviewsSearchCaseSensitive = false;
    bool reviewsSearchRegularExpression = false;
    // One XML document per tool, each on one line, in the form defaultAnnotationTools builds.
    QStringList annotationTools;
    // Kept within 0 to 3 by the item and by setZoomMode.
    uint zoomMode = 0;
    bool shellOpenFileInTabs = false;
    bool showOSD = false;
    bool displayDocumentTitle = false;
    // An int holding an EnumDisplayDocumentNameOrPath constant; the other enum keys are kept the
    // same way.
    int displayDocumentNameOrPath = 0;
    bool useVTTSD = false;
    bool watchFile = false;
    // Invalid until a value is loaded, as a default-constructed QColor is.
    QColor slidesBackgroundColor;
    int slidesTransition = 0;
    int slidesCursor = 0;
    bool slidesShowProgress = false;
    bool slidesShowSummary = false;
    QColor slidesPencilColor;
    bool slidesTransitionsEnabled = false;
    // From -2 to 20; the one bounded key that can be negative.
    int slidesScreen = 0;
    bool showLeftPanel = false;
    QList<int> splitterSizes;
    bool showBottomBar = false;
    bool currentPageOnly = false;
    bool groupByAuthor = false;
    bool groupByPage = false;
    bool filterBookmarks = false;
    bool syncThumbnailsViewport = false;
    bool tocPageColumn = false;
    bool sidebarShowText = false;
    uint sidebarIconSize = 0;
    int editToolBarPlacement = 0;
    bool showScrollBars = false;
    uint scrollOverlap = 0;
    uint viewColumns = 0;
    bool trimMargins = false;
    bool viewContinuous = false;
    int viewMode = 0;
    int mouseMode = 0;
    bool showSourceLocationsGraphically = false;
    bool searchCaseSensitive = false;
    bool searchFromCurrentPage = false;
    bool highlightImages = false;
    bool highlightLinks = false;
    QColor recolorForeground;
    QColor recolorBackground;
    uint bWThreshold = 0;
    uint bWContrast = 0;
    QString identityAuthor;

    // The setters ask an item whether its key is locked, so they need these pointers filled, which
    // the Settings constructor does before instance returns. The macros paste the names together,
    // so the part after item has to equal the Key argument, as in itemBWThreshold for BWThreshold.
    // Nothing in this class deletes the items.
    VConfigSkeleton::ItemBool *itemEnableCompositing = nullptr;
    VConfigSkeleton::ItemBool *itemDebugDrawBoundaries = nullptr;
    VConfigSkeleton::ItemBool *itemDebugDrawAnnotationRect = nullptr;
    VConfigSkeleton::ItemBool *itemContentsSearchCaseSensitive = nullptr;
    VConfigSkeleton::ItemBool *itemContentsSearchRegularExpression = nullptr;
    VConfigSkeleton::ItemBool *itemReviewsSearchCaseSensitive = nullptr;
    VConfigSkeleton::ItemBool *itemReviewsSearchRegularExpression = nullptr;
    VConfigSkeleton::ItemStringList *itemAnnotationTools = nullptr;
    VConfigSkeleton::ItemUInt *itemZoomMode = nullptr;
    VConfigSkeleton::ItemBool *itemShellOpenFileInTabs = nullptr;
    VConfigSkeleton::ItemBool *itemShowOSD = nullptr;
    VConfigSkeleton::ItemBool *itemDisplayDocumentTitle = nullptr;
    VConfigSkeleton::ItemEnum *itemDisplayDocumentNameOrPath = nullptr;
    VConfigSkeleton::ItemBool *itemUseVTTSD = nullptr;
    VConfigSkeleton::ItemBool *itemWatchFile = nullptr;
    VConfigSkeleton::ItemColor *itemSlidesBackgroundColor = nullptr;
    VConfigSkeleton::ItemEnum *itemSlidesTransition = nullptr;
    VConfigSkeleton::ItemEnum *itemSlidesCursor = nullptr;
    VConfigSkeleton::ItemBool *itemSlidesShowProgress = nullptr;
    VConfigSkeleton::ItemBool *itemSlidesShowSummary = nullptr;
    VConfigSkeleton::ItemColor *itemSlidesPencilColor = nullptr;
    VConfigSkeleton::ItemBool *itemSlidesTransitionsEnabled = nullptr;
    VConfigSkeleton::ItemInt *itemSlidesScreen = nullptr;
    VConfigSkeleton::ItemBool *itemShowLeftPanel = nullptr;
    VConfigSkeleton::ItemIntList *itemSplitterSizes = nullptr;
    VConfigSkeleton::ItemBool *itemShowBottomBar = nullptr;
    VConfigSkeleton::ItemBool *itemCurrentPageOnly = nullptr;
    VConfigSkeleton::ItemBool *itemGroupByAuthor = nullptr;
    VConfigSkeleton::ItemBool *itemGroupByPage = nullptr;
    VConfigSkeleton::ItemBool *itemFilterBookmarks = nullptr;
    VConfigSkeleton::ItemBool *itemSyncThumbnailsViewport = nullptr;
    VConfigSkeleton::ItemBool *itemTocPageColumn = nullptr;
    VConfigSkeleton::ItemBool *itemSidebarShowText = nullptr;
    VConfigSkeleton::ItemUInt *itemSidebarIconSize = nullptr;
    VConfigSkeleton::ItemInt *itemEditToolBarPlacement = nullptr;
    VConfigSkeleton::ItemBool *itemShowScrollBars = nullptr;
    VConfigSkeleton::ItemUInt *itemScrollOverlap = nullptr;
    VConfigSkeleton::ItemUInt *itemViewColumns = nullptr;
    VConfigSkeleton::ItemBool *itemTrimMargins = nullptr;
    VConfigSkeleton::ItemBool *itemViewContinuous = nullptr;
    VConfigSkeleton::ItemEnum *itemViewMode = nullptr;
    VConfigSkeleton::ItemEnum *itemMouseMode = nullptr;
    VConfigSkeleton::ItemBool *itemShowSourceLocationsGraphically = nullptr;
    VConfigSkeleton::ItemBool *itemSearchCaseSensitive = nullptr;
    VConfigSkeleton::ItemBool *itemSearchFromCurrentPage = nullptr;
    VConfigSkeleton::ItemBool *itemHighlightImages = nullptr;
    VConfigSkeleton::ItemBool *itemHighlightLinks = nullptr;
    VConfigSkeleton::ItemColor *itemRecolorForeground = nullptr;
    VConfigSkeleton::ItemColor *itemRecolorBackground = nullptr;
    VConfigSkeleton::ItemUInt *itemBWThreshold = nullptr;
    VConfigSkeleton::ItemUInt *itemBWContrast = nullptr;
    VConfigSkeleton::ItemString *itemIdentityAuthor = nullptr;
};

// A second call changes nothing, not even when it names another file; the first configuration
// stays in force.
void Settings::instance(const QString &configName)
{
    if (s_globalSettings->q) {
        vDebug() << "Settings::instance called after the first use - ignoring";
        return;
    }
    // The pointer is not kept here, because the constructor enters the object in the holder, and
    // the holder deletes it.
    new Settings(configName);
    // Reading comes after construction, as the keys must be registered before values can be put
    // into them.
    s_globalSettings->q->readConfig();
}

// Does not return null: qFatal ends the process, so callers need no check.
Settings *Settings::self()
{
    Settings *settings = s_globalSettings->q;
    if (!settings)
        qFatal("you need to call Settings::instance before using");
    return settings;
}

Settings::Settings(const QString &configName)
    : SettingsCore(configName)
    , d(new SettingsPrivate)
{
    // instance reads the object from here right after construction, and its check against a second
    // call rests on it as well.
    s_globalSettings->q = this;

    // Makes an item for an enum key from a list of names. A choice carries no number, so its
    // position stands for its value, and the names must stay in the order of the enum constants:
    // Replace is the tenth transition name, at index 9. A new name put in the middle would shift
    // the ones after it.
    const auto addItemEnum = [this](const QString &key, int &reference, std::initializer_list<const char *> names,
                                    int defaultValue) {
        QList<ItemEnum::Choice> choices;
        for (const char *name : names)
            choices.append(ItemEnum::Choice{QString::fromLatin1(name), QString(), QString()});
        // The group is taken at the moment of the call, so setCurrentGroup has to come before it.
        auto *item = new ItemEnum(currentGroup(), key, reference, choices, defaultValue);
        addItem(item, key);
        return item;
    };

    // Keys added from here on belong to this group, until the next call. Moving a line to another
    // block moves its key to another group, and a value stored under the old one is no longer
    // found.
    setCurrentGroup(QStringLiteral("Dlg Performance"));
    // The pattern of the calls below: key, member to fill, default. The returned item is kept for
    // the check in the setter and for setting bounds.
    d->itemEnableCompositing = addItemBool(QStringLiteral("EnableCompositing"), d->enableCompositing, true);

    setCurrentGroup(QStringLiteral("Debugging Options"));
    d->itemDebugDrawBoundaries = addItemBool(QStringLiteral("DebugDrawBoundaries"), d->debugDrawBoundaries, false);
    d->itemDebugDrawAnnotationRect = addItemBool(QStringLiteral("DebugDrawAnnotationRect"), d->debugDrawAnnotationRect,
                                                 false);

    setCurrentGroup(QStringLiteral("Contents"));
    d->itemContentsSearchCaseSensitive = addItemBool(QStringLiteral("ContentsSearchCaseSensitive"),
                                                     d->contentsSearchCaseSensitive, false);
    d->itemContentsSearchRegularExpression = addItemBool(QStringLiteral("ContentsSearchRegularExpression"),
                                                         d->contentsSearchRegularExpression, false);

    setCurrentGroup(QStringLiteral("Reviews"));
    d->itemReviewsSearchCaseSensitive = addItemBool(QStringLiteral("ReviewsSearchCaseSensitive"),
                                                    d->reviewsSearchCaseSensitive, false);
    d->itemReviewsSearchRegularExpression = addItemBool(QStringLiteral("ReviewsSearchRegularExpression"),
                                                        d->reviewsSearchRegularExpression, false);
    // The shipped tools file is read here on construction, even when the user has a list of their
    // own, because the default has to be on hand.
    d->itemAnnotationTools = addItemStringList(QStringLiteral("AnnotationTools"), d->annotationTools,
                                               defaultAnnotationTools());

    setCurrentGroup(QStringLiteral("Zoom"));
    d->itemZoomMode = addItemUInt(QStringLiteral("ZoomMode"), d->zoomMode, 1);
    // These limits are repeated in the PERUSA_BOUNDED_SETTING lines at the end, which check values
    // set by the program. A changed limit must be changed in both places. There is no minimum here
    // because an unsigned value cannot go below 0.
    d->itemZoomMode->setMaxValue(3);

    setCurrentGroup(QStringLiteral("General"));
    d->itemShellOpenFileInTabs = addItemBool(QStringLiteral("ShellOpenFileInTabs"), d->shellOpenFileInTabs, false);
    d->itemShowOSD = addItemBool(QStringLiteral("ShowOSD"), d->showOSD, true);
    d->itemDisplayDocumentTitle = addItemBool(QStringLiteral("DisplayDocumentTitle"), d->displayDocumentTitle, true);
    d->itemDisplayDocumentNameOrPath = addItemEnum(QStringLiteral("DisplayDocumentNameOrPath"),
                                                   d->displayDocumentNameOrPath, {"Name", "Path"},
                                                   EnumDisplayDocumentNameOrPath::Name);
    d->itemUseVTTSD = addItemBool(QStringLiteral("UseVTTSD"), d->useVTTSD, true);
    d->itemWatchFile = addItemBool(QStringLiteral("WatchFile"), d->watchFile, true);

    setCurrentGroup(QStringLiteral("Dlg Presentation"));
    d->itemSlidesBackgroundColor = addItemColor(QStringLiteral("SlidesBackgroundColor"), d->slidesBackgroundColor,
                                                QColor(0, 0, 0));
    d->itemSlidesTransition = addItemEnum(QStringLiteral("SlidesTransition"), d->slidesTransition,
                                          {"BlindsHorizontal", "BlindsVertical", "BoxIn", "BoxOut", "Dissolve",
                                           "GlitterDown", "GlitterRight", "GlitterRightDown", "Random", "Replace",
                                           "SplitHorizontalIn", "SplitHorizontalOut", "SplitVerticalIn",
                                           "SplitVerticalOut", "WipeDown", "WipeRight", "WipeLeft", "WipeUp"},
                                          EnumSlidesTransition::Replace);
    d->itemSlidesCursor = addItemEnum(QStringLiteral("SlidesCursor"), d->slidesCursor,
                                      {"HiddenDelay", "Visible", "Hidden"}, EnumSlidesCursor::HiddenDelay);
    d->itemSlidesShowProgress = addItemBool(QStringLiteral("SlidesShowProgress"), d->slidesShowProgress, true);
    d->itemSlidesShowSummary = addItemBool(QStringLiteral("SlidesShowSummary"), d->slidesShowSummary, false);
    d->itemSlidesPencilColor = addItemColor(QStringLiteral("SlidesPencilColor"), d->slidesPencilColor,
                                            QColor(255, 0, 0));
    d->itemSlidesTransitionsEnabled = addItemBool(QStringLiteral("SlidesTransitionsEnabled"),
                                                  d->slidesTransitionsEnabled, true);
    d->itemSlidesScreen = addItemInt(QStringLiteral("SlidesScreen"), d->slidesScreen, -2);
    d->itemSlidesScreen->setMinValue(-2);
    d->itemSlidesScreen->setMaxValue(20);

    setCurrentGroup(QStringLiteral("Main View"));
    d->itemShowLeftPanel = addItemBool(QStringLiteral("ShowLeftPanel"), d->showLeftPanel, true);
    // Empty by default, so a reader of splitterSizes must expect no entries.
    d->itemSplitterSizes = addItemIntList(QStringLiteral("SplitterSizes"), d->splitterSizes, {});
    d->itemShowBottomBar = addItemBool(QStringLiteral("ShowBottomBar"), d->showBottomBar, true);

    setCurrentGroup(QStringLiteral("Nav Panel"));
    d->itemCurrentPageOnly = addItemBool(QStringLiteral("CurrentPageOnly"), d->currentPageOnly, false);
    // With this and the next default a new user sees the reviews grouped by page and by author.
    d->itemGroupByAuthor = addItemBool(QStringLiteral("GroupByAuthor"), d->groupByAuthor, true);
    d->itemGroupByPage = addItemBool(QStringLiteral("GroupByPage"), d->groupByPage, true);
    d->itemFilterBookmarks = addItemBool(QStringLiteral("FilterBookmarks"), d->filterBookmarks, false);
    d->itemSyncThumbnailsViewport = addItemBool(QStringLiteral("SyncThumbnailsViewport"), d->syncThumbnailsViewport,
                                                true);
    d->itemTocPageColumn = addItemBool(QStringLiteral("TocPageColumn"), d->tocPageColumn, true);
    d->itemSidebarShowText = addItemBool(QStringLiteral("SidebarShowText"), d->sidebarShowText, true);
    d->itemSidebarIconSize = addItemUInt(QStringLiteral("SidebarIconSize"), d->sidebarIconSize, 48);

    setCurrentGroup(QStringLiteral("PageView"));
    d->itemEditToolBarPlacement = addItemInt(QStringLiteral("EditToolBarPlacement"), d->editToolBarPlacement, 0);
    d->itemShowScrollBars = addItemBool(QStringLiteral("ShowScrollBars"), d->showScrollBars, true);
    d->itemScrollOverlap = addItemUInt(QStringLiteral("ScrollOverlap"), d->scrollOverlap, 0);
    d->itemScrollOverlap->setMinValue(0);
    d->itemScrollOverlap->setMaxValue(50);
    d->itemViewColumns = addItemUInt(QStringLiteral("ViewColumns"), d->viewColumns, 3);
    // Keeps the number of columns from being 0, which the type alone would allow.
    d->itemViewColumns->setMinValue(1);
    d->itemViewColumns->setMaxValue(8);
    d->itemTrimMargins = addItemBool(QStringLiteral("TrimMargins"), d->trimMargins, false);
    d->itemViewContinuous = addItemBool(QStringLiteral("ViewContinuous"), d->viewContinuous, true);
    d->itemViewMode = addItemEnum(QStringLiteral("ViewMode"), d->viewMode,
                                  {"Single", "Facing", "FacingFirstCentered", "Summary"}, EnumViewMode::Single);
    d->itemMouseMode = addItemEnum(QStringLiteral("MouseMode"), d->mouseMode,
                                   {"Browse", "Zoom", "RectSelect", "TextSelect", "TableSelect", "Magnifier"},
                                   EnumMouseMode::Browse);
    d->itemShowSourceLocationsGraphically = addItemBool(QStringLiteral("ShowSourceLocationsGraphically"),
                                                        d->showSourceLocationsGraphically, false);

    setCurrentGroup(QStringLiteral("Search"));
    d->itemSearchCaseSensitive = addItemBool(QStringLiteral("SearchCaseSensitive"), d->searchCaseSensitive, false);
    d->itemSearchFromCurrentPage = addItemBool(QStringLiteral("SearchFromCurrentPage"), d->searchFromCurrentPage, true);

    setCurrentGroup(QStringLiteral("Dlg Accessibility"));
    d->itemHighlightImages = addItemBool(QStringLiteral("HighlightImages"), d->highlightImages, false);
    d->itemHighlightLinks = addItemBool(QStringLiteral("HighlightLinks"), d->highlightLinks, false);
    // Dark red on a light grey by default: 0x60 is 96 and 0xf0 is 240 of 255.
    d->itemRecolorForeground = addItemColor(QStringLiteral("RecolorForeground"), d->recolorForeground,
                                            QColor(0x60, 0x00, 0x00));
    d->itemRecolorBackground = addItemColor(QStringLiteral("RecolorBackground"), d->recolorBackground,
                                            QColor(0xf0, 0xf0, 0xf0));
    d->itemBWThreshold = addItemUInt(QStringLiteral("BWThreshold"), d->bWThreshold, 127);
    d->itemBWThreshold->setMinValue(2);
    d->itemBWThreshold->setMaxValue(253);
    d->itemBWContrast = addItemUInt(QStringLiteral("BWContrast"), d->bWContrast, 2);
    d->itemBWContrast->setMinValue(2);
    d->itemBWContrast->setMaxValue(6);

    setCurrentGroup(QStringLiteral("Identity"));
    // The default is worked out from the user account on construction, so as long as no name is
    // stored, a changed account name shows up here at the next start.
    d->itemIdentityAuthor = addItemString(QStringLiteral("IdentityAuthor"), d->identityAuthor, defaultIdentityAuthor());
}

Settings::~Settings()
{
    delete d;
    // This destructor may run from the holder's own at unload, so isDestroyed is asked before the
    // holder is used. The comparison with this leaves the entry of another object alone. After the
    // reset, instance can create a new object.
    if (!s_globalSettings.isDestroyed() && s_globalSettings->q == this)
        s_globalSettings->q = nullptr;
}

// Plain values: a locked key keeps what the file gave it.
#define PERUSA_SETTING(Type, getter, Key)                                                                              \
    Type Settings::getter()                                                                                            \
    {                                                                                                                  \
        return self()->d->getter;                                                                                      \
    }                                                                                                                  \
    void Settings::set##Key(Type value)                                                                                \
    {                                                                                                                  \
        Settings *s = self();                                                                                          \
        if (!s->d->item##Key->isImmutable())                                                                           \
            s->d->getter = value;                                                                                      \
    }

// Colours, strings and lists: shared copies out, const references in.
#define PERUSA_SHARED_SETTING(Type, getter, Key)                                                                       \
    Type Settings::getter()                                                                                            \
    {                                                                                                                  \
        return self()->d->getter;                                                                                      \
    }                                                                                                                  \
    void Settings::set##Key(const Type &value)                                                                         \
    {                                                                                                                  \
        Settings *s = self();                                                                                          \
        if (!s->d->item##Key->isImmutable())                                                                           \
            s->d->getter = value;                                                                                      \
    }

// showOSD with ShowOSD yields showOSD() and setShowOSD(bool), and the setter asks itemShowOSD
// whether the key is locked. The member name and the item name must match the arguments letter for
// letter. A new key needs the member, the item, the call in the constructor, a declaration in the
// class and a line here. Values are stored as given, with no range check; keys with a range follow
// further down.
PERUSA_SETTING(bool, enableCompositing, EnableCompositing)
PERUSA_SETTING(bool, debugDrawBoundaries, DebugDrawBoundaries)
PERUSA_SETTING(bool, debugDrawAnnotationRect, DebugDrawAnnotationRect)
PERUSA_SETTING(bool, contentsSearchCaseSensitive, ContentsSearchCaseSensitive)
PERUSA_SETTING(bool, contentsSearchRegularExpression, ContentsSearchRegularExpression)
PERUSA_SETTING(bool, reviewsSearchCaseSensitive, ReviewsSearchCaseSensitive)
PERUSA_SETTING(bool, reviewsSearchRegularExpression, ReviewsSearchRegularExpression)
PERUSA_SHARED_SETTING(QStringList, annotationTools, AnnotationTools)
PERUSA_SETTING(bool, shellOpenFileInTabs, ShellOpenFileInTabs)
PERUSA_SETTING(bool, showOSD, ShowOSD)
PERUSA_SETTING(bool, displayDocumentTitle, DisplayDocumentTitle)
PERUSA_SETTING(int, displayDocumentNameOrPath, DisplayDocumentNameOrPath)
PERUSA_SETTING(bool, useVTTSD, UseVTTSD)
PERUSA_SETTING(bool, watchFile, WatchFile)
PERUSA_SHARED_SETTING(QColor, slidesBackgroundColor, SlidesBackgroundColor)
PERUSA_SETTING(int, slidesTransition, SlidesTransition)
PERUSA_SETTING(int, slidesCursor, SlidesCursor)
PERUSA_SETTING(bool, slidesShowProgress, SlidesShowProgress)
PERUSA_SETTING(bool, slidesShowSummary, SlidesShowSummary)
PERUSA_SHARED_SETTING(QColor, slidesPencilColor, SlidesPencilColor)
PERUSA_SETTING(bool, slidesTransitionsEnabled, SlidesTransitionsEnabled)
PERUSA_SETTING(bool, showLeftPanel, ShowLeftPanel)
PERUSA_SHARED_SETTING(QList<int>, splitterSizes, SplitterSizes)
PERUSA_SETTING(bool, showBottomBar, ShowBottomBar)
PERUSA_SETTING(bool, currentPageOnly, CurrentPageOnly)
PERUSA_SETTING(bool, groupByAuthor, GroupByAuthor)
PERUSA_SETTING(bool, groupByPage, GroupByPage)
PERUSA_SETTING(bool, filterBookmarks, FilterBookmarks)
PERUSA_SETTING(bool, syncThumbnailsViewport, SyncThumbnailsViewport)
PERUSA_SETTING(bool, tocPageColumn, TocPageColumn)
PERUSA_SETTING(bool, sidebarShowText, SidebarShowText)
PERUSA_SETTING(uint, sidebarIconSize, SidebarIconSize)
PERUSA_SETTING(int, editToolBarPlacement, EditToolBarPlacement)
PERUSA_SETTING(bool, showScrollBars, ShowScrollBars)
PERUSA_SETTING(bool, trimMargins, TrimMargins)
PERUSA_SETTING(bool, viewContinuous, ViewContinuous)
PERUSA_SETTING(int, viewMode, ViewMode)
PERUSA_SETTING(int, mouseMode, MouseMode)
PERUSA_SETTING(bool, showSourceLocationsGraphically, ShowSourceLocationsGraphically)
PERUSA_SETTING(bool, searchCaseSensitive, SearchCaseSensitive)
PERUSA_SETTING(bool, searchFromCurrentPage, SearchFromCurrentPage)
PERUSA_SETTING(bool, highlightImages, HighlightImages)
PERUSA_SETTING(bool, highlightLinks, HighlightLinks)
PERUSA_SHARED_SETTING(QColor, recolorForeground, RecolorForeground)
PERUSA_SHARED_SETTING(QColor, recolorBackground, RecolorBackground)
PERUSA_SHARED_SETTING(QString, identityAuthor, IdentityAuthor)

#undef PERUSA_SHARED_SETTING
#undef PERUSA_SETTING

// The bounded keys clamp first, the minimum before the maximum, and say so
// on the debug stream; a locked key still keeps its value.
namespace
{

// Returns the value itself inside the range and the nearer limit outside it. For viewColumns, from
// 1 to 8, 0 becomes 1, 12 becomes 8 and 5 stays 5. For slidesScreen, -5 becomes -2. The setter
// name goes into the message and has no effect on the result.
template <typename T> T clamped(const char *setter, T value, bool hasMinimum, T minimum, T maximum)
{
    // With hasMinimum false the minimum is not looked at, and its argument is just a filler.
    if (hasMinimum && value < minimum) {
        vDebug() << qPrintable(QLatin1String(setter) + QLatin1String(": value ")) << value
                 << qPrintable(QStringLiteral(" is less than the minimum value of %1").arg(minimum));
        return minimum;
    }
    // A negative number passed to an unsigned setter arrives as a huge one and ends up at the
    // maximum: -1 for scrollOverlap becomes 50, not 0.
    if (value > maximum) {
        vDebug() << qPrintable(QLatin1String(setter) + QLatin1String(": value ")) << value
                 << qPrintable(QStringLiteral(" is greater than the maximum value of %1").arg(maximum));
        return maximum;
    }
    return value;
}

}

// Type is named in the call to clamped because the limits are int literals, which would not deduce
// the same T as a uint value. The value is clamped before the lock is looked at, so the message
// may appear for a locked key that then stays as it was. #Key builds the setter's name:
// setViewColumns for ViewColumns. The limits must match those set on the item in the constructor.
#define PERUSA_BOUNDED_SETTING(Type, getter, Key, hasMinimum, minimum, maximum)                                        \
    Type Settings::getter()                                                                                            \
    {                                                                                                                  \
        return self()->d->getter;                                                                                      \
    }                                                                                                                  \
    void Settings::set##Key(Type value)                                                                                \
    {                                                                                                                  \
        value = clamped<Type>("set" #Key, value, hasMinimum, minimum, maximum);                                        \
        Settings *s = self();                                                                                          \
        if (!s->d->item##Key->isImmutable())                                                                           \
            s->d->getter = value;                                                                                      \
    }

// An unsigned value has no minimum to check.
PERUSA_BOUNDED_SETTING(uint, zoomMode, ZoomMode, false, 0, 3)
PERUSA_BOUNDED_SETTING(int, slidesScreen, SlidesScreen, true, -2, 20)
PERUSA_BOUNDED_SETTING(uint, scrollOverlap, ScrollOverlap, false, 0, 50)
PERUSA_BOUNDED_SETTING(uint, viewColumns, ViewColumns, true, 1, 8)
PERUSA_BOUNDED_SETTING(uint, bWThreshold, BWThreshold, true, 2, 253)
PERUSA_BOUNDED_SETTING(uint, bWContrast, BWContrast, true, 2, 6)

#undef PERUSA_BOUNDED_SETTING

}
