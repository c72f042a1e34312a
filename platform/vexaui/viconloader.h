#ifndef VICONLOADER_H
#define VICONLOADER_H

// Loads icons of the theme as pixmaps of the sizes the platform uses for each
// icon group; a missing icon gives a transparent pixmap of the asked size.
// The User group holds the icons an application ships in a folder of its
// own. Icon names are names, never paths: one with a slash, a backslash or
// a leading dot is an icon nobody has.

#include <QObject>
#include <QPixmap>
#include <QScopedPointer>

#include "vpixmapsequence.h"

class VIconLoaderPrivate;

class VIconLoader : public QObject
{
    Q_OBJECT
public:
    enum Group {
        NoGroup = -1,
        Desktop = 0,
        FirstGroup = 0,
        Toolbar,
        MainToolbar,
        Small,
        Panel,
        Dialog,
        LastGroup,
        User
    };
    enum StdSizes {
        SizeSmall = 16,
        SizeSmallMedium = 22,
        SizeMedium = 32,
        SizeLarge = 48,
        SizeHuge = 64,
        SizeEnormous = 128
    };
    enum States { DefaultState, ActiveState, DisabledState, SelectedState, LastState };

    explicit VIconLoader(const QString &appName = QString(), QObject *parent = nullptr);
    ~VIconLoader() override;

    // The process-wide loader.
    static VIconLoader *global();

    QString appName() const;
    // The pixel size of a group's icons; 0 for NoGroup and User.
    int currentSize(Group group) const;
    // The User group's folder, holding "<name>.png" or "<name>.svg" files;
    // none by default.
    void setUserIconDir(const QString &folder);
    QString userIconDir() const;

    // size 0 takes the group's size. The User group looks only in its
    // folder and stores the file's path in pathStore; the other groups ask
    // the icon theme and leave the path empty.
    QPixmap loadIcon(const QString &name, Group group, int size = 0, int state = DefaultState,
                     QString *pathStore = nullptr, bool canReturnNull = false) const;
    bool hasIcon(const QString &name) const;
    // The animation of that name at that size from the icon theme (the
    // file <size>x<size>/animations/<name>.png of the theme or of hicolor);
    // no frames when the theme has none.
    VPixmapSequence loadPixmapSequence(const QString &name, int size = SizeSmall) const;

private:
    QScopedPointer<VIconLoaderPrivate> d;
};

// A small icon of the theme by name, from the process-wide loader.
QPixmap SmallIcon(const QString &name, int size = 0);
// A desktop-sized icon of the theme by name (size 0: the group's size).
QPixmap DesktopIcon(const QString &name, int size = 0);

#endif
