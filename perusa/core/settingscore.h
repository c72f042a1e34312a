#ifndef PERUSA_SETTINGSCORE_H
#define PERUSA_SETTINGSCORE_H

#include "vconfigskeleton.h"

#include <QColor>

namespace Perusa
{

class SettingsCorePrivate;

// The viewer settings the core library reads itself: memory level,
// antialiasing and hinting wishes for back-ends, paper colour and render
// mode, back-end choice, external editor, presentation timing. One object
// per process, made by instance() or by the viewer component's derived
// settings class on the component's file.
class SettingsCore : public VConfigSkeleton
{
    Q_OBJECT
public:
    struct EnumMemoryLevel {
        enum type { Low, Normal, Aggressive, Greedy, COUNT };
    };
    struct EnumTextAntialias {
        enum type { Disabled, Enabled, COUNT };
    };
    struct EnumGraphicsAntialias {
        enum type { Disabled, Enabled, COUNT };
    };
    struct EnumTextHinting {
        enum type { Disabled, Enabled, COUNT };
    };
    struct EnumRenderMode {
        enum type { Inverted, Paper, Recolor, BlackWhite, COUNT };
    };
    struct EnumExternalEditor {
        enum type { Custom, Zazod, Scriba, Scite, Emacsclient, Lyxclient, COUNT };
    };

    // Creates the process-wide object on the file and reads it; ignored
    // (with a debug message) once one exists.
    static void instance(const QString &configName);
    static SettingsCore *self();
    // Whether the process-wide object has been made yet.
    static bool exists();

    explicit SettingsCore(const QString &configName);
    ~SettingsCore() override;

    static int memoryLevel();
    static bool enableThreading();
    static int textAntialias();
    static int graphicsAntialias();
    static int textHinting();
    static QColor paperColor();
    static bool changeColors();
    static int renderMode();
    static bool chooseGenerators();
    static int externalEditor();
    static QString externalEditorCommand();
    static bool slidesAdvance();
    static uint slidesAdvanceTime();
    static bool slidesLoop();

    // Change the value in memory unless the item is locked in the file;
    // writeConfig() stores them.
    static void setMemoryLevel(int value);
    static void setEnableThreading(bool value);
    static void setTextAntialias(int value);
    static void setGraphicsAntialias(int value);
    static void setTextHinting(int value);
    static void setPaperColor(const QColor &value);
    static void setChangeColors(bool value);
    static void setRenderMode(int value);
    static void setChooseGenerators(bool value);
    static void setExternalEditor(int value);
    static void setExternalEditorCommand(const QString &value);
    static void setSlidesAdvance(bool value);
    // Clamped to 1 .. 3600 seconds.
    static void setSlidesAdvanceTime(uint value);
    static void setSlidesLoop(bool value);

private:
    SettingsCorePrivate *const d;
};

}

#endif
