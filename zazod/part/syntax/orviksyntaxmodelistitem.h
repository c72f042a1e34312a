#ifndef ORVIKSYNTAXMODELISTITEM_H
#define ORVIKSYNTAXMODELISTITEM_H

// The header of one syntax-definition file: what the registry knows of a
// definition before it is built. Owned by the syntax reader.

#include <QString>

class ZazodSyntaxModeListItem
{
public:
    QString name;
    QString translatedName;
    QString section;
    QString mimetype;
    QString extension;
    // The absolute path of the definition file.
    QString identifier;
    QString version;
    QString priority;
    QString style;
    QString author;
    QString license;
    QString indenter;
    bool hidden = false;
};

#endif
