/*
 * Keeps the core settings of the process in one object and gives static access to them. The
 * constructor registers the object in a static holder and binds the config entries to members of
 * SettingsCorePrivate; instance() then reads the config into those members. The static getters and
 * setters reach them through self(), so an object must exist before the first use. Setters change
 * the member in memory, and only if the entry is not immutable.
 */
#include "settingscore.h"

#include "debugarea_p.h"
#include "vdebug.h"

#include <QCoreApplication>

namespace Perusa
{

namespace
{

// Holds the process-wide object; deletes what instance() made at exit.
struct SettingsCoreHolder {
    SettingsCore *q = nullptr;
    bool destroyed = false;
    ~SettingsCoreHolder()
    {
        // Set before the delete, because ~SettingsCore reads this flag and must leave the holder
        // alone while it is being destroyed.
        destroyed = true;
        delete q;
    }
};

// A function-local static is built on the first call, so the holder is ready even if settings are
// used during static initialisation.
SettingsCoreHolder &holder()
{
    static SettingsCoreHolder instance;
    return instance;
}

// The order of the names matters: it has to match the order of the enum whose value is passed as
// the default beside the list.
QList<VConfigSkeleton::ItemEnum::Choice> choices(std::initializer_list<const char *> names)
{
    QList<VConfigSkeleton::ItemEnum::Choice> list;
    for (const char *name : names)
        list.append(VConfigSkeleton::ItemEnum::Choice{QString::fromLatin1(name), QString(), QString()});
    return list;
}

}

// These are starting values only. The real defaults are the ones the constructor registers:
// slidesAdvanceTime is 0 here but defaults to 5 there.
class SettingsCorePrivate
{
public:
    int memoryLevel = 0;
    bool enableThreading = false;
    int textAntialias = 0;
    int graphicsAntialias = 0;
    int textHinting = 0;
    QColor paperColor;
    bool changeColors = false;
    int renderMode = 0;
    bool chooseGenerators = false;
    int externalEditor = 0;
    QString externalEditorCommand;
    bool slidesAdvance = false;
    uint slidesAdvanceTime = 0;
    bool slidesLoop = false;
};

void SettingsCore::instance(const QString &configName)
{
    // Once an object exists, even one of a derived class, a later call returns without looking at
    // configName.
    if (holder().q) {
        vDebug(Perusa::DebugArea) << "SettingsCore::instance called after the first use - ignoring";
        return;
    }
    // The pointer is not kept here because the constructor stores the object in the holder itself,
    // which is why holder().q is valid on the next line.
    new SettingsCore(configName);
    holder().q->readConfig();
}

SettingsCore *SettingsCore::self()
{
    // qFatal ends the process, so callers need not test the result for null. Code that may run
    // before the settings are made can ask exists() first.
    if (!holder().q)
        qFatal("you need to call SettingsCore::instance before using");
    return holder().q;
}

bool SettingsCore::exists()
{
    return holder().q;
}

SettingsCore::SettingsCore(const QString &configName)
    : VConfigSkeleton(configName)
    , d(new SettingsCorePrivate)
{
    // The newest settings object serves the process: the component's
    // derived class replaces one made earlier by instance().
    holder().q = this;

    // A group applies to the entries added after it. Moving an entry to another block changes the
    // group it is stored under, so values already saved for it would no longer be found.
    setCurrentGroup(QStringLiteral("Core Performance"));
    addItem(new ItemEnum(currentGroup(), QStringLiteral("MemoryLevel"), d->memoryLevel,
                         choices({"Low", "Normal", "Aggressive", "Greedy"}), EnumMemoryLevel::Normal),
            QStringLiteral("MemoryLevel"));
    addItemBool(QStringLiteral("EnableThreading"), d->enableThreading, true);
    addItem(new ItemEnum(currentGroup(), QStringLiteral("TextAntialias"), d->textAntialias,
                         choices({"Disabled", "Enabled"}), EnumTextAntialias::Enabled),
            QStringLiteral("TextAntialias"));
    addItem(new ItemEnum(currentGroup(), QStringLiteral("GraphicsAntialias"), d->graphicsAntialias,
                         choices({"Disabled", "Enabled"}), EnumGraphicsAntialias::Enabled),
            QStringLiteral("GraphicsAntialias"));
    addItem(new ItemEnum(currentGroup(), QStringLiteral("TextHinting"), d->textHinting,
                         choices({"Disabled", "Enabled"}), EnumTextHinting::Disabled),
            QStringLiteral("TextHinting"));

    setCurrentGroup(QStringLiteral("Document"));
    addItemColor(QStringLiteral("PaperColor"), d->paperColor, QColor(Qt::white));
    addItemBool(QStringLiteral("ChangeColors"), d->changeColors, false);
    addItem(new ItemEnum(currentGroup(), QStringLiteral("RenderMode"), d->renderMode,
                         choices({"Inverted", "Paper", "Recolor", "BlackWhite"}), EnumRenderMode::Inverted),
            QStringLiteral("RenderMode"));

    setCurrentGroup(QStringLiteral("Core General"));
    addItemBool(QStringLiteral("ChooseGenerators"), d->chooseGenerators, false);
    addItem(new ItemEnum(currentGroup(), QStringLiteral("ExternalEditor"), d->externalEditor,
                         choices({"Custom", "Zazod", "Scriba", "Scite", "Emacsclient", "Lyxclient"}),
                         EnumExternalEditor::Zazod),
            QStringLiteral("ExternalEditor"));
    addItemString(QStringLiteral("ExternalEditorCommand"), d->externalEditorCommand,
                  QStringLiteral("zazod --use --line %l --column %c"));

    setCurrentGroup(QStringLiteral("Core Presentation"));
    addItemBool(QStringLiteral("SlidesAdvance"), d->slidesAdvance, false);
    ItemUInt *advanceTime = addItemUInt(QStringLiteral("SlidesAdvanceTime"), d->slidesAdvanceTime, 5);
    // These bounds repeat the ones in setSlidesAdvanceTime; change both places together.
    advanceTime->setMinValue(1);
    advanceTime->setMaxValue(3600);
    addItemBool(QStringLiteral("SlidesLoop"), d->slidesLoop, false);
}

SettingsCore::~SettingsCore()
{
    delete d;
    SettingsCoreHolder &h = holder();
    // Only the object still in the holder clears it: one that has been replaced must not unset its
    // successor. Clearing also keeps the holder from deleting the same object again at exit.
    if (!h.destroyed && h.q == this)
        h.q = nullptr;
}

// Each use makes a getter and setter pair. The getter name is also the member name in
// SettingsCorePrivate, so the two must match. Key must be the name the entry was registered under,
// or the check would ask about a different entry. Setting an immutable entry is dropped without a
// message.
#define PERUSA_SETTING(Type, getter, Setter, Key)                                                                      \
    Type SettingsCore::getter()                                                                                        \
    {                                                                                                                  \
        return self()->d->getter;                                                                                      \
    }                                                                                                                  \
    void SettingsCore::Setter(Type value)                                                                              \
    {                                                                                                                  \
        if (!self()->isImmutable(QStringLiteral(Key)))                                                                 \
            self()->d->getter = value;                                                                                 \
    }

PERUSA_SETTING(int, memoryLevel, setMemoryLevel, "MemoryLevel")
PERUSA_SETTING(bool, enableThreading, setEnableThreading, "EnableThreading")
PERUSA_SETTING(int, textAntialias, setTextAntialias, "TextAntialias")
PERUSA_SETTING(int, graphicsAntialias, setGraphicsAntialias, "GraphicsAntialias")
PERUSA_SETTING(int, textHinting, setTextHinting, "TextHinting")
PERUSA_SETTING(bool, changeColors, setChangeColors, "ChangeColors")
PERUSA_SETTING(int, renderMode, setRenderMode, "RenderMode")
PERUSA_SETTING(bool, chooseGenerators, setChooseGenerators, "ChooseGenerators")
PERUSA_SETTING(int, externalEditor, setExternalEditor, "ExternalEditor")
PERUSA_SETTING(bool, slidesAdvance, setSlidesAdvance, "SlidesAdvance")
PERUSA_SETTING(bool, slidesLoop, setSlidesLoop, "SlidesLoop")

#undef PERUSA_SETTING

QColor SettingsCore::paperColor()
{
    return self()->d->paperColor;
}

// Written out because the parameter is a const reference, while the macro uses one Type for both
// the return value and the parameter.
void SettingsCore::setPaperColor(const QColor &value)
{
    if (!self()->isImmutable(QStringLiteral("PaperColor")))
        self()->d->paperColor = value;
}

QString SettingsCore::externalEditorCommand()
{
    return self()->d->externalEditorCommand;
}

void SettingsCore::setExternalEditorCommand(const QString &value)
{
    if (!self()->isImmutable(QStringLiteral("ExternalEditorCommand")))
        self()->d->externalEditorCommand = value;
}

uint SettingsCore::slidesAdvanceTime()
{
    return self()->d->slidesAdvanceTime;
}

void SettingsCore::setSlidesAdvanceTime(uint value)
{
    // The value is clamped first: 0 becomes 1, 4000 becomes 3600 and 10 stays. Since the
    // immutability check comes last, a value out of range is logged even when the entry cannot be
    // changed.
    uint v = value;
    if (v < 1) {
        vDebug(Perusa::DebugArea) << QStringLiteral("setSlidesAdvanceTime: value ") << v
                                  << QStringLiteral(" is less than the minimum value of 1");
        v = 1;
    }
    if (v > 3600) {
        vDebug(Perusa::DebugArea) << QStringLiteral("setSlidesAdvanceTime: value ") << v
                                  << QStringLiteral(" is greater than the maximum value of 3600");
        v = 3600;
    }
    if (!self()->isImmutable(QStringLiteral("SlidesAdvanceTime")))
        self()->d->slidesAdvanceTime = v;
}

}
