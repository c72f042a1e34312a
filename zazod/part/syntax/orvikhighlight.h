#ifndef ORVIKHIGHLIGHT_H
#define ORVIKHIGHLIGHT_H

// One loaded syntax highlighting: a definition together with every definition
// it embeds, turned into numbered contexts and rules on first use, and the
// line highlighter that colours one line from the context stack of the line
// before it. The registry (ZazodHlManager) owns every highlighting; the
// documents' buffers share them through use() and release().

#include "orvikextendedattribute.h"
#include "orvikprefixstore.h"

#include <penna/attribute.h>

#include "vsharedptr.h"

#include <QChar>
#include <QHash>
#include <QSet>
#include <QLinkedList>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QVector>

class ZazodHlContext;
class ZazodHlContextModification;
class ZazodHlItem;
class ZazodHighlightingPrivate;
class ZazodSyntaxContextData;
class ZazodSyntaxModeListItem;
class VConfig;

namespace Zazod
{
class TextLineData;
}

class ZazodHighlighting
{
public:
    // The settings of one definition of the highlighting: comment markers,
    // word and word-wrap delimiters, empty-line patterns and spell-checking
    // encodings. The highlighting keeps one per definition identifier.
    class HighlightPropertyBag
    {
    public:
        QString singleLineStart;
        QString multiLineStart;
        QString multiLineEnd;
        QString multiLineRegion;
        // 0: a single-line marker goes to column 0; 1: after the indentation.
        int singleLinePosition = 0;
        QString delimiters;
        QString wordWrapDelimiters;
        QLinkedList<QRegExp> emptyLinePatterns;
        QHash<QString, QChar> encodedToChar;
        ZazodPrefixStore encodingPrefixes;
        QHash<QChar, QString> charToEncoded;
        // 0: replacements always use encoded forms; 1: only where the replaced
        // text holds one already; 2: never.
        int encodingInsertionPolicy = 0;
    };

    // A context that became active at a column while a line was highlighted.
    struct ContextChange {
        ZazodHlContext *context;
        int column;
    };

    // The standard word delimiters: space, tab and .():!+,-<=>%&*/;?[]^{|}~\ .
    static const QString stdDeliminator;

    // From a definition's header, or the None highlighting when there is none.
    explicit ZazodHighlighting(const ZazodSyntaxModeListItem *definition);
    ~ZazodHighlighting();

    // One more user; the first one builds the contexts.
    void use();
    // One user less; the last one frees the contexts and rules.
    void release();
    // Rebuild and free without counting users.
    void init();
    void done();

    // Colours line: its attribute runs, context stack and flags 0x1, 0x4 and
    // 0x8, starting from the stack of previous (the first line of a document
    // has none). next is only read, for indentation folding; tabWidth 0 turns
    // indentation folding off. stackChanged tells whether the stored stack
    // changed; changes, when given, receives the context switches met.
    void doHighlight(const Zazod::TextLineData *previous, Zazod::TextLineData *line, const Zazod::TextLineData *next,
                     bool &stackChanged, int tabWidth = 0, QVector<ContextChange> *changes = nullptr);

    // Applies one switch to a stack and returns the context active after it.
    // carriedTop indexes the topmost entry left open by the line before.
    ZazodHlContext *generateContextStack(QVector<short> &stack, const ZazodHlContextModification &modification,
                                         int &carriedTop);

    // The number of the copy of source for these captured texts (whole match
    // first), made on first need; -1 when no more context numbers are free.
    int makeDynamicContext(ZazodHlContext *source, const QStringList &captures);
    void dropDynamicContexts();

    // Whether a line counts as empty for indentation folding.
    bool isEmptyLine(const Zazod::TextLineData *line) const;

    // The definition that owns an attribute or a context number.
    QString hlKeyForAttrib(int attribute) const;
    QString hlKeyForContext(int context) const;

    // The attribute of context n; a number outside the list names context 0.
    int attribute(int context) const;
    // Context n; null while the contexts are not built.
    ZazodHlContext *contextNum(int n) const;

    // Per-definition settings, by an attribute number of that definition.
    QString getCommentStart(int attribute = 0) const;
    QString getCommentEnd(int attribute = 0) const;
    QString getCommentSingleLineStart(int attribute = 0) const;
    int getCommentSingleLinePosition(int attribute = 0) const;
    signed char commentRegion(int attribute) const;
    bool canComment(int startAttribute, int endAttribute) const;
    bool isInWord(QChar c, int attribute = 0) const;
    bool canBreakAt(QChar c, int attribute = 0) const;
    QLinkedList<QRegExp> emptyLines(int attribute = 0) const;
    const QHash<QString, QChar> &getCharacterEncodings(int attribute = 0) const;
    const QHash<QString, QChar> &characterEncodings(int attribute = 0) const;
    const ZazodPrefixStore &getCharacterEncodingsPrefixStore(int attribute = 0) const;
    const QHash<QChar, QString> &getReverseCharacterEncodings(int attribute = 0) const;
    int getEncodedCharactersInsertionPolicy(int attribute = 0) const;
    void addCharacterEncoding(const QString &key, const QString &encoding, QChar c);
    QStringList getEmbeddedHighlightingModes() const;

    bool noHighlighting() const;
    QString name() const;
    QString nameTranslated() const;
    QString section() const;
    bool hidden() const;
    QString version() const;
    QString style() const;
    QString author() const;
    QString license() const;
    QString getIdentifier() const;

    // Readers of the general settings of the definition being built (set
    // as the build's current definition): they fill its property bag and,
    // for the settings that concern the whole highlighting, the highlighting.
    void readCommentConfig();
    void readEmptyLineConfig();
    void readGlobalKeywordConfig();
    void readWordWrapConfig();
    void readIndentationConfig();
    void readFoldingConfig();
    void readSpellCheckingConfig();

    // Item styles of a schema (stored in "Highlighting <name> - Schema
    // <schema>"): the highlighting's own items, or copies to edit freely.
    void createZazodExtendedAttribute(QList<ZazodExtendedAttribute::Ptr> &list);
    void getZazodExtendedAttributeList(const QString &schema, QList<ZazodExtendedAttribute::Ptr> &list,
                                       VConfig *config = nullptr);
    void getZazodExtendedAttributeListCopy(const QString &schema, QList<ZazodExtendedAttribute::Ptr> &list,
                                           VConfig *config = nullptr);
    void setZazodExtendedAttributeList(const QString &schema, QList<ZazodExtendedAttribute::Ptr> &list,
                                       VConfig *config = nullptr, bool writeDefaults = false);

    // The text attributes of a schema, by attribute number, built once per
    // schema and cached.
    QList<VSharedPtr<Penna::Attribute>> attributes(const QString &schema);
    bool attributeRequiresSpellchecking(int attribute);
    // Rebuilds every cached attribute list after styles changed.
    void clearAttributeArrays();

    QString indentation() const;
    bool foldingIndentationSensitive() const;
    bool keywordsCaseSensitive() const;
    QString weakDeliminator() const;
    QString deliminator() const;

private:
    friend class ZazodHighlightingPrivate;

    void makeContextList();
    void makeNoneContext();
    // Builds the contexts when they never were (for the style queries).
    void ensureBuilt();
    QList<VSharedPtr<Penna::Attribute>> buildAttributeList(const QString &schema);

    int addToContextList(const QString &identifier, int firstContext);
    void createContextNameList(QStringList &contextNameList, int firstContext);
    ZazodHlContextModification getContextModificationFromString(const QStringList &contextNameList, const QString &text,
                                                                QString &unresolved);
    ZazodHlItem *createZazodHlItem(ZazodSyntaxContextData *data, const QList<ZazodExtendedAttribute::Ptr> &attributes,
                                   QStringList &regionNames, const QStringList &contextNames);
    void addToZazodExtendedAttributeList();
    int lookupAttrName(const QString &name, const QList<ZazodExtendedAttribute::Ptr> &attributes) const;
    void handleZazodHlIncludeRules();
    void handleZazodHlIncludeRulesRecursive(int index, QSet<int> &inProgress);
    void addWarning(const QString &warning);
    // Tells the debug stream once, through the flag given, what the
    // definition owning context (the highlighting's own when null) did.
    void reportOnce(bool &reported, const ZazodHlContext *context, const QString &what);
    void cleanup();

    const HighlightPropertyBag &bagForAttribute(int attribute) const;

    ZazodHighlightingPrivate *const d;

    Q_DISABLE_COPY(ZazodHighlighting)
};

#endif
