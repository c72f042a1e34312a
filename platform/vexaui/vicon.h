#ifndef VICON_H
#define VICON_H

// An icon of the icon theme, looked up by name; a name the theme does not
// know gives a blank icon, never an error.

#include <QIcon>
#include <QString>

class VIcon : public QIcon
{
public:
    VIcon();
    explicit VIcon(const QString &iconName);
    explicit VIcon(const QIcon &copy);

    // The theme name the icon was asked for; empty for a blank icon.
    QString iconName() const;
};

#endif
