#ifndef ORVIKHIGHLIGHT_P_H
#define ORVIKHIGHLIGHT_P_H

// The state of a ZazodHighlighting, shared by the highlighter and the code
// that builds a highlighting from its definitions.

#include "orvikextendedattribute.h"
#include "orvikhighlight.h"

#include <penna/attribute.h>

#include "vsharedptr.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class ZazodHlContext;
class ZazodHlItem;

class ZazodHighlightingPrivate
{
public:
    typedef ZazodHighlighting::HighlightPropertyBag HighlightPropertyBag;

    static ZazodHighlightingPrivate *get(ZazodHighlighting *highlighting) { return highlighting->d; }
    static const ZazodHighlightingPrivate *get(const ZazodHighlighting *highlighting) { return highlighting->d; }

    // The stored stack {0}, shared by every line that ends with it.
    static const QVector<short> &onlyDefaulContext();

    // The text attributes of every item style of the build; attribute
    // number n is index n.
    QList<ZazodExtendedAttribute::Ptr> itemDataAttributes;
    // Context number n is index n; numbers from staticContextCount on are
    // dynamic copies.
    QVector<ZazodHlContext *> contexts;
    QMap<QPair<ZazodHlContext *, QString>, short> dynamicContextCache;
    QStringList embeddedModes;
    bool noHighlighting = false;

    bool keywordsCaseSensitive = true;
    QString weakDelimiters;
    QString delimiters;

    QString name;
    QString translatedName;
    QString section;
    bool hidden = false;
    QString identifier;
    QString version;
    QString style;
    QString author;
    QString license;
    QString indentationMode;

    // The definition file being built, and the prefix of its names.
    QString currentDefinition;
    QString namePrefix;

    // The bag of the current definition, made when missing.
    HighlightPropertyBag *currentBag();

    int refCount = 0;
    int nextContext = 0;
    int staticContextCount = 0;

    bool foldingIndentationSensitive = false;

    // Attribute lists by colour schema name.
    QHash<QString, QList<VSharedPtr<Penna::Attribute>>> attributeArrays;
    // Every static rule of the build; the owner of them.
    QList<ZazodHlItem *> allRules;
    QHash<QString, HighlightPropertyBag *> propertyBags;
    // First attribute or context number of each definition -> its identifier.
    QMap<int, QString> attributeOwners;
    QMap<int, QString> contextOwners;
};

#endif
