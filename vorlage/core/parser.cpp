/*
 * Turns a flat token list into a tree of nodes by recursive descent. The constructor opens the
 * default libraries, which fill the tag and filter tables; parse() then takes tokens from the
 * front and asks a tag's factory for its node. A factory gets the parser itself and can call
 * parse() again for the body of its tag, so nested calls share and consume one token list. A
 * closing tag is left at the front of that list for the caller that asked to stop there. Errors
 * travel as exceptions, with template name and line added on the way out.
 */
#include "parser.h"

#include "engine.h"
#include "engine_p.h"
#include "exception.h"
#include "filter.h"
#include "taglibraryinterface.h"
#include "template.h"
#include "template_p.h"

#include <QHash>

using namespace Vorlage;

namespace
{
// How deep block tags may nest. Each level is a nested parse (and later a
// nested render and destruction of nodes) on the stack, so the bound keeps a
// template of hostile depth from overflowing it, in a thread of its own or a
// sanitizer build too, far above what a real template needs.
const int MaxTagDepth = 500;
}

namespace Vorlage
{
// Holds the state shared by nested parse calls. It owns the node factories and deletes them at the
// end, while filters are shared with whoever fetched them through getFilter().
class ParserPrivate
{
public:
    explicit ParserPrivate(Parser *parser)
        : q_ptr(parser)
    {
    }
    ~ParserPrivate() { qDeleteAll(m_nodeFactories); }

    // Null when the parser's parent is not a TemplateImpl; engine() is then null too, and no
    // library can be opened.
    TemplateImpl *parentTemplate() const { return qobject_cast<TemplateImpl *>(q_ptr->parent()); }
    Engine *engine() const;
    QString templateName() const;

    void openLibrary(const QString &name, TagLibraryInterface *library);
    NodeList parse(QObject *parent, const QStringList &stopAt);
    void extendNodeList(NodeList &list, Node *node);

    Parser *const q_ptr;
    // The parse calls in progress: one for the template, one per open tag.
    int m_depth = 0;
    QList<Token> m_tokenList;
    QHash<QString, AbstractNodeFactory *> m_nodeFactories;
    QHash<QString, QSharedPointer<Filter>> m_filters;
};
}

Engine *ParserPrivate::engine() const
{
    TemplateImpl *t = parentTemplate();
    return t ? const_cast<Engine *>(t->engine()) : nullptr;
}

QString ParserPrivate::templateName() const
{
    return q_ptr->parent() ? q_ptr->parent()->objectName() : QString();
}

// Both callers have checked that there is an engine. A name that is already taken goes to the
// library opened last, for tags and filters alike.
void ParserPrivate::openLibrary(const QString &name, TagLibraryInterface *library)
{
    Engine *e = engine();
    // The template keeps the plug-in loaded while its nodes and filters live.
    TemplateImpl *t = parentTemplate();
    if (e && t) {
        // A library that is not in the engine's plug-in table yields a default PluginPointer,
        // which is not valid and so is not kept. The contains() check keeps a plug-in opened twice
        // from being listed twice.
        const PluginPointer plugin = e->d_func()->m_libraries.value(name);
        if (plugin.isValid() && !t->d_func()->m_plugins.contains(plugin))
            t->d_func()->m_plugins.append(plugin);
    }

    const QHash<QString, AbstractNodeFactory *> factories = library->nodeFactories();
    for (auto it = factories.constBegin(); it != factories.constEnd(); ++it) {
        it.value()->setEngine(e);
        // The table owns its factories, so the one being replaced is deleted here; for a new name
        // this deletes null, which does nothing.
        delete m_nodeFactories.value(it.key());
        m_nodeFactories.insert(it.key(), it.value());
    }
    const QHash<QString, Filter *> filters = library->filters();
    // Replacing an entry only drops the table's reference: a filter that an earlier expression
    // still holds lives on.
    for (auto it = filters.constBegin(); it != filters.constEnd(); ++it)
        m_filters.insert(it.key(), QSharedPointer<Filter>(it.value()));
}

void ParserPrivate::extendNodeList(NodeList &list, Node *node)
{
    // Text in front of such a node is accepted; any other node before it is an error.
    if (node->mustBeFirst() && list.containsNonText()) {
        throw Exception(TagSyntaxError, QStringLiteral("Node appeared twice in template: %1")
                                            .arg(QString::fromLatin1(node->metaObject()->className())));
    }
    list.append(node);
}

NodeList ParserPrivate::parse(QObject *parent, const QStringList &stopAt)
{
    // The template's own level does not count as a tag.
    if (m_depth > MaxTagDepth) {
        // The template's call enters with depth 0 and the tag at nesting level n with depth n, so
        // level 500 still parses and level 501 ends here.
        throw Exception(TagSyntaxError, QStringLiteral("Tags nested more than %1 deep in template %2")
                                            .arg(QString::number(MaxTagDepth), templateName()));
    }
    // Counts down on every way out, exceptions included, so the depth stays right for a caller
    // that catches one and goes on.
    struct DepthGuard {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{++m_depth};

    NodeList nodeList;

    while (!m_tokenList.isEmpty()) {
        const Token token = m_tokenList.takeFirst();
        if (token.tokenType == TextToken) {
            extendNodeList(nodeList, new TextNode(token.content, parent));
        } else if (token.tokenType == VariableToken) {
            if (token.content.isEmpty()) {
                // The start of the following token, at most 20 characters, shows the template's
                // writer where to look. Taking it off the list does no harm, as the parse ends
                // here.
                const QString next = m_tokenList.isEmpty() ? QString() : m_tokenList.takeFirst().content.left(20);
                throw Exception(EmptyVariableError, QStringLiteral("Empty variable before \"%1\", line %2, %3")
                                                        .arg(next, QString::number(token.linenumber), templateName()));
            }
            FilterExpression fe;
            try {
                fe = FilterExpression(token.content, q_ptr);
            } catch (const Exception &e) {
                // Keeps the error code and adds the position, which the expression does not get
                // passed.
                throw Exception(
                    e.errorCode(),
                    QStringLiteral("%1, line %2, %3").arg(e.what(), QString::number(token.linenumber), templateName()));
            }
            extendNodeList(nodeList, new VariableNode(fe, parent));
        } else {
            // Stop tags are tested before the factory lookup, so a closing tag needs no factory.
            // The whole content must match: with "endif" as the stop, "endif x" is treated as an
            // ordinary tag.
            if (stopAt.contains(token.content)) {
                // Put back so that the caller can see which of several stops was met; the caller
                // has to take it off before parsing on.
                m_tokenList.prepend(token);
                return nodeList;
            }
            if (token.content.isEmpty()) {
                const QString next = m_tokenList.isEmpty() ? QString() : m_tokenList.takeFirst().content.left(20);
                throw Exception(EmptyBlockTagError, QStringLiteral("Empty block tag before \"%1\", line %2, %3")
                                                        .arg(next, QString::number(token.linenumber), templateName()));
            }
            // The command is the text up to the first space: "for x in list" looks up "for". Other
            // white space does not separate.
            const QString command = token.content.section(QLatin1Char(' '), 0, 0);
            AbstractNodeFactory *factory = m_nodeFactories.value(command);
            if (!factory) {
                throw Exception(InvalidBlockTagError,
                                QStringLiteral("Unknown tag: \"%1\", line %2, %3")
                                    .arg(command, QString::number(token.linenumber), templateName()));
            }
            Node *node = nullptr;
            try {
                node = factory->getNode(token.content, q_ptr);
            } catch (const Exception &e) {
                // When a factory parses its body inside getNode(), an error in that body passes
                // through here once per enclosing tag, and each level appends its own line.
                throw Exception(
                    e.errorCode(),
                    QStringLiteral("%1, line %2, %3").arg(e.what(), QString::number(token.linenumber), templateName()));
            }
            if (!node) {
                throw Exception(EmptyBlockTagError,
                                QStringLiteral("Failed to get node from %1, line %2, %3")
                                    .arg(command, QString::number(token.linenumber), templateName()));
            }
            // The parent is set before the node is added, because extendNodeList() may throw and
            // the parent then still deletes the node.
            node->setParent(parent);
            extendNodeList(nodeList, node);
        }
    }

    // The tokens ran out while a closing tag was awaited. The template's own call passes no stops
    // by default and simply ends here.
    if (!stopAt.isEmpty()) {
        throw Exception(UnclosedBlockTagError, QStringLiteral("Unclosed tag in template %1. Expected one of: (%2)")
                                                   .arg(templateName(), stopAt.join(QLatin1Char(' '))));
    }
    return nodeList;
}

// Opens the engine's default libraries in list order, so a later one overrides the tags and
// filters of an earlier one. Without an engine the tables stay empty.
Parser::Parser(const QList<Token> &tokenList, QObject *parent)
    : QObject(parent)
    , d_ptr(new ParserPrivate(this))
{
    Q_D(Parser);
    d->m_tokenList = tokenList;

    Engine *e = d->engine();
    if (!e)
        return;
    try {
        e->loadDefaultLibraries();
    } catch (...) {
        // A broken script library fails the compilation; the destructor
        // does not run for a constructor that throws.
        delete d_ptr;
        throw;
    }
    const QStringList libraries = e->defaultLibraries();
    for (const QString &name : libraries) {
        TagLibraryInterface *library = nullptr;
        try {
            library = e->loadLibrary(name);
        } catch (const Exception &) {
            // A default library that cannot be loaded is skipped; a template that uses one of its
            // tags fails later with an unknown tag.
            continue;
        }
        if (library)
            d->openLibrary(name, library);
    }
}

Parser::~Parser()
{
    delete d_ptr;
}

NodeList Parser::parse(TemplateImpl *parent, const QStringList &stopAt)
{
    Q_D(Parser);
    return d->parse(parent, stopAt);
}

NodeList Parser::parse(Node *parent, const QStringList &stopAt)
{
    Q_D(Parser);
    return d->parse(parent, stopAt);
}

NodeList Parser::parse(Node *parent, const QString &stopAt)
{
    Q_D(Parser);
    return d->parse(parent, QStringList{stopAt});
}

// Drops tokens up to and including the first block tag that equals the given one, without parsing
// them. Nesting is not counted: the first match ends the skip, even if it closes an inner tag.
// When there is no match the list has been emptied by the time this throws.
void Parser::skipPast(const QString &tag)
{
    Q_D(Parser);
    while (!d->m_tokenList.isEmpty()) {
        const Token token = d->m_tokenList.takeFirst();
        if (token.tokenType == BlockToken && token.content.trimmed() == tag)
            return;
    }
    throw Exception(UnclosedBlockTagError, QStringLiteral("No closing tag found for %1").arg(tag));
}

// Throws for an unknown name, so the pointer comes from an entry in the table.
QSharedPointer<Filter> Parser::getFilter(const QString &name) const
{
    Q_D(const Parser);
    const auto it = d->m_filters.constFind(name);
    if (it == d->m_filters.constEnd())
        throw Exception(UnknownFilterError, QStringLiteral("Unknown filter: %1").arg(name));
    return it.value();
}

// Tags and filters become available to the tokens still to be parsed, so a template must load a
// library before using it.
void Parser::loadLib(const QString &name)
{
    Q_D(Parser);
    Engine *e = d->engine();
    if (!e)
        throw Exception(TagSyntaxError, QStringLiteral("Plugin library '%1' not found.").arg(name));
    TagLibraryInterface *library = e->loadLibrary(name);
    if (library)
        d->openLibrary(name, library);
}

bool Parser::hasNextToken() const
{
    Q_D(const Parser);
    return !d->m_tokenList.isEmpty();
}

Token Parser::takeNextToken()
{
    Q_D(Parser);
    // Callers check hasNextToken(); past the end there is an empty text.
    if (d->m_tokenList.isEmpty())
        return Token();
    return d->m_tokenList.takeFirst();
}

// Does nothing at the end of the list, unlike takeNextToken(), which has to return something.
void Parser::removeNextToken()
{
    Q_D(Parser);
    if (!d->m_tokenList.isEmpty())
        d->m_tokenList.removeFirst();
}

void Parser::prependToken(const Token &token)
{
    Q_D(Parser);
    d->m_tokenList.prepend(token);
}

// Replaces whatever is left to parse; a parse call in progress carries on with the new list.
void Parser::setTokens(const QList<Token> &tokenList)
{
    Q_D(Parser);
    d->m_tokenList = tokenList;
}
