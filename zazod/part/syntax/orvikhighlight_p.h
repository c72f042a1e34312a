#ifndef ORVIKHIGHLIGHT_P_H
#define ORVIKHIGHLIGHT_P_H

// The state of a ZazodHighlighting, shared by the highlighter and the code
// that builds a highlighting from its definitions.

#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikhighlighthelpers.h"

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
class ZazodSyntaxContextData;

// A definition the build has to build, and where its contexts start.
struct ZazodEmbeddedHlInfo {
    bool built = false;
    int firstContext = -1;
};

// An IncludeRules element waiting for all definitions to be built.
struct ZazodHlIncludeRule {
    int holdingContext = -1;
    int insertPosition = 0;
    ZazodHlContextModification targetSwitch;
    QString targetName;
    bool includeAttribute = false;
};

// A message box the build shows once it has finished.
struct ZazodHlBuildMessage {
    enum Kind { Error, Information, DetailedSorry };
    Kind kind;
    QString text;
    QString details;
    QString caption;
};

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

    // Build state, used only while a build runs.
    QMap<QString, ZazodEmbeddedHlInfo> embeddedDefinitions;
    QMap<ZazodHlContextModification *, QString> unresolvedReferences;
    QStringList regionNames;
    QStringList contextNames;
    QList<ZazodHlIncludeRule *> includeRules;
    QString buildWarnings;
    bool regionLimitWarned = false;
    QList<ZazodHlBuildMessage> pendingMessages;

    // Each item style as its definition made it, by attribute number; a
    // schema's stored styles are applied over these.
    QList<ZazodExtendedAttribute> builtItemStyles;
    // How many attribute lists were put together so far.
    int attributeListBuilds = 0;

    int refCount = 0;
    int nextContext = 0;
    int staticContextCount = 0;

    bool foldingIndentationSensitive = false;

    // Whether the debug stream was told that a line ran out of its budget,
    // or that a push went past the deepest stack (once each).
    bool budgetReported = false;
    bool depthReported = false;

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
