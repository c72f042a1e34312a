/*
 * Holds one process-wide set of user settings behind static getters and setters. Every static call
 * goes through self(), which builds the object on first use. Getters for fonts and the drag
 * distance fall back to the toolkit's values until something has been set. Setters store the value
 * first and emit afterwards, so a slot that reads the setting back already sees the new one.
 */
#include "vglobalsettings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Each font has a flag beside it, since a default-constructed QFont cannot be told apart from one
// chosen on purpose.
class VGlobalSettingsPrivate
{
public:
    bool generalFontSet = false;
    QFont generalFont;
    bool fixedFontSet = false;
    QFont fixedFont;
    bool toolBarFontSet = false;
    QFont toolBarFont;
    VGlobalSettings::GraphicEffects effects = VGlobalSettings::GraphicEffects(
        VGlobalSettings::GradientEffects | VGlobalSettings::SimpleAnimationEffects);
    bool wheelMouseZooms = true;
    // Negative means not set, so that 0 remains a usable distance.
    int dndEventDelay = -1;
    bool singleClick = true;
    bool opaqueResize = true;
};

VGlobalSettings::VGlobalSettings()
    : d(new VGlobalSettingsPrivate)
{
    // Palette changes are followed only if the application object exists when self() is first
    // called; the constructor runs once and does not try again.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::paletteChanged, this, [this]() {
            emit vdisplayPaletteChanged();
            emit appearanceChanged();
        });
    }
}

VGlobalSettings::~VGlobalSettings() = default;

VGlobalSettings *VGlobalSettings::self()
{
    // Created on the heap and not deleted here, so it is not torn down among the static objects at
    // exit.
    static VGlobalSettings *instance = new VGlobalSettings;
    return instance;
}

QFont VGlobalSettings::generalFont()
{
    const VGlobalSettingsPrivate *d = self()->d.data();
    return d->generalFontSet ? d->generalFont : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont VGlobalSettings::fixedFont()
{
    const VGlobalSettingsPrivate *d = self()->d.data();
    if (d->fixedFontSet) {
        return d->fixedFont;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hint and the fixed pitch steer font matching towards another monospaced face if the
    // system's family cannot be found.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Falls back to generalFont(), so a general font that was set also applies to tool bars until they
// get their own.
QFont VGlobalSettings::toolBarFont()
{
    const VGlobalSettingsPrivate *d = self()->d.data();
    return d->toolBarFontSet ? d->toolBarFont : generalFont();
}

VGlobalSettings::GraphicEffects VGlobalSettings::graphicEffectsLevel()
{
    return self()->d->effects;
}

bool VGlobalSettings::wheelMouseZooms()
{
    return self()->d->wheelMouseZooms;
}

int VGlobalSettings::dndEventDelay()
{
    const int delay = self()->d->dndEventDelay;
    return delay >= 0 ? delay : QApplication::startDragDistance();
}

bool VGlobalSettings::singleClick()
{
    return self()->d->singleClick;
}

bool VGlobalSettings::opaqueResize()
{
    return self()->d->opaqueResize;
}

QRect VGlobalSettings::desktopGeometry(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    // A point may lie on no screen, for example in a gap between two monitors; the primary screen
    // answers then. With no screen at all the rectangle is empty.
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

// A null widget, or one without a screen, gets the primary screen's area.
QRect VGlobalSettings::desktopGeometry(const QWidget *widget)
{
    if (widget && widget->screen()) {
        return widget->screen()->availableGeometry();
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The new value is not compared with the old one, so setting the same font again still emits both
// signals. The other setters announce repeated values too.
void VGlobalSettings::setGeneralFont(const QFont &font)
{
    self()->d->generalFont = font;
    self()->d->generalFontSet = true;
    emit self() -> vdisplayFontChanged();
    emit self() -> settingsChanged(FontChanged);
}

void VGlobalSettings::setFixedFont(const QFont &font)
{
    self()->d->fixedFont = font;
    self()->d->fixedFontSet = true;
    emit self() -> vdisplayFontChanged();
    emit self() -> settingsChanged(FontChanged);
}

void VGlobalSettings::setToolBarFont(const QFont &font)
{
    self()->d->toolBarFont = font;
    self()->d->toolBarFontSet = true;
    emit self() -> vdisplayFontChanged();
    emit self() -> settingsChanged(FontChanged);
}

void VGlobalSettings::setGraphicEffectsLevel(GraphicEffects level)
{
    self()->d->effects = level;
    emit self() -> settingsChanged(SettingsChanged);
}

void VGlobalSettings::setWheelMouseZooms(bool on)
{
    self()->d->wheelMouseZooms = on;
    emit self() -> settingsChanged(SettingsChanged);
}

// A negative value brings back the fallback to QApplication::startDragDistance().
void VGlobalSettings::setDndEventDelay(int pixels)
{
    self()->d->dndEventDelay = pixels;
    emit self() -> settingsChanged(SettingsChanged);
}

void VGlobalSettings::setSingleClick(bool on)
{
    self()->d->singleClick = on;
    emit self() -> settingsChanged(SettingsChanged);
}

void VGlobalSettings::setOpaqueResize(bool on)
{
    self()->d->opaqueResize = on;
    emit self() -> settingsChanged(SettingsChanged);
}

void VGlobalSettings::setPalette(const QPalette &palette)
{
    VGlobalSettings *s = self();
    // The application's own notice may or may not fire (same palette):
    // announce the change exactly once either way.
    const bool wasBlocked = s->blockSignals(true);
    QApplication::setPalette(palette);
    // Puts back the earlier state instead of simply unblocking: if the caller had already blocked
    // this object, the three signals below stay silent as well.
    s->blockSignals(wasBlocked);
    emit s->vdisplayPaletteChanged();
    emit s->appearanceChanged();
    emit s->settingsChanged(PaletteChanged);
}
