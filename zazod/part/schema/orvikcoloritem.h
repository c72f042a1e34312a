#ifndef ORVIKCOLORITEM_H
#define ORVIKCOLORITEM_H

// One configurable colour of a schema as the colour tab lists it: its name
// and category, its key in the schema's group, the colour chosen and the
// default it falls back on. A plain value, copied freely.

#include <QColor>
#include <QString>

class ZazodColorItem
{
public:
    QString name;
    QString category;
    QString whatsThis;
    QString key;
    // Invalid until set.
    QColor color;
    QColor defaultColor;
    // While set the default colour is in force and color is ignored.
    bool useDefault = true;

    // The colour the schema shows with this item.
    QColor colorInForce() const { return useDefault ? defaultColor : color; }
};

#endif
