#ifndef VGLOBALSETTINGS_H
#define VGLOBALSETTINGS_H

// Desktop-wide user settings the components follow: fonts, effects, mouse
// behaviour. Each is settable (tests, the application), and the object tells
// when the palette, fonts or appearance changed.

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QScopedPointer>

class QWidget;
class VGlobalSettingsPrivate;

class VGlobalSettings : public QObject
{
    Q_OBJECT
public:
    enum GraphicEffect {
        NoEffects = 0x0000,
        GradientEffects = 0x0001,
        SimpleAnimationEffects = 0x0002,
        ComplexAnimationEffects = 0x0006
    };
    Q_DECLARE_FLAGS(GraphicEffects, GraphicEffect)

    enum ChangeType { PaletteChanged = 0, FontChanged, SettingsChanged, AppearanceChanged };

    static VGlobalSettings *self();
    ~VGlobalSettings() override;

    static QFont generalFont();
    static QFont fixedFont();
    // The font of tool bars and of the viewer's side bar icons.
    static QFont toolBarFont();
    static GraphicEffects graphicEffectsLevel();
    static bool wheelMouseZooms();
    // Pixels the mouse must move before a press becomes a drag.
    static int dndEventDelay();
    static bool singleClick();
    static bool opaqueResize();
    // The available geometry of the screen that holds the point (or widget).
    static QRect desktopGeometry(const QPoint &point);
    static QRect desktopGeometry(const QWidget *widget);

    static void setGeneralFont(const QFont &font);
    static void setFixedFont(const QFont &font);
    static void setToolBarFont(const QFont &font);
    static void setGraphicEffectsLevel(GraphicEffects level);
    static void setWheelMouseZooms(bool on);
    static void setDndEventDelay(int pixels);
    static void setSingleClick(bool on);
    static void setOpaqueResize(bool on);
    // Replaces the application palette and tells everyone.
    static void setPalette(const QPalette &palette);

Q_SIGNALS:
    void vdisplayPaletteChanged();
    void vdisplayFontChanged();
    void appearanceChanged();
    void settingsChanged(int category);

private:
    VGlobalSettings();
    QScopedPointer<VGlobalSettingsPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VGlobalSettings::GraphicEffects)

#endif
