#ifndef VICON_H
#define VICON_H

// An icon of the icon theme, looked up by name; a name the theme does not
// know gives a blank icon, never an error.

#include <QIcon>
#include <QString>
#include <QStringList>

class VIconLoader;

class VIcon : public QIcon
{
public:
    VIcon();
    explicit VIcon(const QString &iconName);
    explicit VIcon(const QIcon &copy);
    // The icon with smaller emblems painted over its corners: the first
    // overlay bottom right, then bottom left, top left, top right. Names the
    // theme lacks are left out; a missing icon gives a blank one.
    VIcon(const QString &iconName, VIconLoader *loader, const QStringList &overlays = QStringList());

    // The theme name the icon was asked for; empty for a blank icon.
    QString iconName() const;
};

#endif
