// A tag library for the tests: a block tag with an end tag, a tag that
// must come first, tags that fail, and a few filters. Built once per
// version number, so tests can tell the copies apart.

#include "exception.h"
#include "filter.h"
#include "node.h"
#include "outputstream.h"
#include "parser.h"
#include "safestring.h"
#include "taglibraryinterface.h"
#include "util.h"

#include <QObject>

using namespace Vorlage;

namespace
{

// {% box %}...{% endbox %}: the content in brackets.
class BoxNode : public Node
{
    Q_OBJECT
public:
    explicit BoxNode(QObject *parent = nullptr)
        : Node(parent)
    {
    }
    // Separate from the constructor because the node has to exist before its content is parsed:
    // the parser is given the node itself.
    void setChildren(const NodeList &children) { m_children = children; }
    void render(OutputStream *stream, Context *c) const override
    {
        (*stream) << QStringLiteral("[");
        // An exception from a child passes straight through, so the closing bracket is then
        // missing: a box around "in" and a failing tag leaves "[in" on the stream.
        m_children.render(stream, c);
        (*stream) << QStringLiteral("]");
    }

private:
    NodeList m_children;
};

class BoxFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    Node *getNode(const QString &tagContent, Parser *p) const override
    {
        Q_UNUSED(tagContent)
        // The parser holds the node until it is placed, so that a failure
        // in its content frees it with the parser.
        BoxNode *node = new BoxNode(p);
        // Reads the content up to endbox; only afterwards may skipPast move beyond that tag. The
        // other way round, the content would be skipped instead of parsed.
        node->setChildren(p->parse(node, QStringLiteral("endbox")));
        p->skipPast(QStringLiteral("endbox"));
        return node;
    }
};

// {% first %}: allowed only after text.
class FirstNode : public Node
{
    Q_OBJECT
public:
    // This answer is what sets the node apart. Its fixed output merely shows that it was rendered.
    bool mustBeFirst() const override { return true; }
    void render(OutputStream *stream, Context *c) const override
    {
        Q_UNUSED(c)
        (*stream) << QStringLiteral("FIRST");
    }
};

class FirstFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    // No parent is needed here, unlike in BoxFactory: nothing that could throw runs between
    // creating the node and returning it.
    Node *getNode(const QString &, Parser *) const override { return new FirstNode; }
};

// {% fail %}: renders by throwing.
class FailNode : public Node
{
    Q_OBJECT
public:
    // Throws while rendering, not while parsing, so a template with this tag compiles without
    // error and fails after the text before the tag has been written.
    void render(OutputStream *stream, Context *c) const override
    {
        Q_UNUSED(stream)
        Q_UNUSED(c)
        throw Exception(TagSyntaxError, QStringLiteral("render failed"));
    }
};

class FailFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    Node *getNode(const QString &, Parser *) const override { return new FailNode; }
};

// {% bad ... %}: rejects its arguments.
class BadFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    // Throws while the template is being compiled, the counterpart to FailNode, which gets through
    // compilation.
    Node *getNode(const QString &, Parser *) const override
    {
        throw Exception(TagSyntaxError, QStringLiteral("bad arguments"));
    }
};

// {% nullnode %}: makes no node.
class NullFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    // Returns without throwing, so the parser has to deal with a factory that succeeds and yet
    // gives it nothing to place.
    Node *getNode(const QString &, Parser *) const override { return nullptr; }
};

// {% words a "b c" %}: the arguments as smartSplit cuts them.
class WordsNode : public Node
{
    Q_OBJECT
public:
    explicit WordsNode(const QStringList &words)
        : m_words(words)
    {
    }
    // The bar shows where one argument ends and the next begins; a space could not, since a quoted
    // argument may contain one.
    void render(OutputStream *stream, Context *) const override { (*stream) << m_words.join(QLatin1Char('|')); }

private:
    QStringList m_words;
};

class WordsFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    Node *getNode(const QString &tagContent, Parser *) const override
    {
        // The first piece is the tag's own name and is dropped. A tag without arguments gives an
        // empty list and prints nothing.
        return new WordsNode(smartSplit(tagContent).mid(1));
    }
};

// {% uselib name %}: opens another library for the rest of the template.
class UseLibNode : public Node
{
    Q_OBJECT
public:
    // Prints nothing, because the tag has done its work during parsing.
    void render(OutputStream *, Context *) const override { }
};

class UseLibFactory : public AbstractNodeFactory
{
    Q_OBJECT
public:
    Node *getNode(const QString &tagContent, Parser *p) const override
    {
        // Loading takes place here, in the middle of parsing, so the library is open for the tags
        // that follow. value(1) gives an empty name when the tag has no argument, where at(1)
        // would be out of range.
        p->loadLib(smartSplit(tagContent).value(1));
        return new UseLibNode;
    }
};

// Registered twice, as safeupper and unsafeupper. The two differ only in what isSafe answers, so a
// test can compare how the same result is treated.
class UpperFilter : public Filter
{
public:
    explicit UpperFilter(bool safe)
        : m_safe(safe)
    {
    }
    QVariant doFilter(const QVariant &input, const QVariant &, bool) const override
    {
        return getSafeString(input).get().toUpper();
    }
    bool isSafe() const override { return m_safe; }

private:
    bool m_safe;
};

// Returns its own SafeString, marked safe.
class OwnSafeFilter : public Filter
{
public:
    // Leaves isSafe as the base class has it, so the mark travels on the returned value and not on
    // the filter: "ab" becomes "AB", marked safe.
    QVariant doFilter(const QVariant &input, const QVariant &, bool) const override
    {
        return QVariant::fromValue(SafeString(getSafeString(input).get().toUpper(), true));
    }
};

class LengthFilter : public Filter
{
public:
    QVariant doFilter(const QVariant &input, const QVariant &, bool) const override
    {
        // Gives a number, not text. A value without a string form, such as a QVariantList, reads
        // as empty text and counts 0.
        return getSafeString(input).get().size();
    }
    bool isSafe() const override { return true; }
};

class AppendFilter : public Filter
{
public:
    QVariant doFilter(const QVariant &input, const QVariant &argument, bool) const override
    {
        // An invalid variant means that there is no argument. An empty string is valid and simply
        // adds nothing.
        if (!argument.isValid())
            throw Exception(EmptyVariableError, QStringLiteral("append needs an argument"));
        // The explicit QString makes the result a plain string, so no safety mark of the input or
        // the argument is carried over.
        return QString(getSafeString(input).get() + getSafeString(argument).get());
    }
    bool isSafe() const override { return true; }
};

QString describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("invalid");
    // Checked before the type name is used, because for this type the tests need to see the mark
    // and not the name.
    if (value.userType() == qMetaTypeId<SafeString>())
        return value.value<SafeString>().isSafe() ? QStringLiteral("safe") : QStringLiteral("unsafe");
    return QString::fromLatin1(value.typeName());
}

// "input type/argument type", for the tests of what filters receive.
class DescribeFilter : public Filter
{
public:
    QVariant doFilter(const QVariant &input, const QVariant &argument, bool) const override
    {
        // An int passed without an argument, for instance, gives "int/invalid".
        return QString(describe(input) + QLatin1Char('/') + describe(argument));
    }
    bool isSafe() const override { return true; }
};

class VersionFilter : public Filter
{
public:
    QVariant doFilter(const QVariant &, const QVariant &, bool) const override
    {
        // The number is fixed when the library is built and does not depend on the folder or file
        // name it is installed under, so the output tells which build was loaded. Build 3 prints
        // "0.3".
        return QStringLiteral("0.%1").arg(VORLAGE_TEST_TAGS_VERSION);
    }
    bool isSafe() const override { return true; }
};

}

// The plug-in's entry point: its two methods map the names used in templates to the factories and
// filters above.
class TestTagLibrary : public QObject, public TagLibraryInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.vorlage.TagLibraryInterface/1.0")
    Q_INTERFACES(Vorlage::TagLibraryInterface)

public:
    // Each call creates a new set of factories and keeps no pointer to them, so freeing them is up
    // to the caller.
    QHash<QString, AbstractNodeFactory *> nodeFactories(const QString &name = QString()) override
    {
        Q_UNUSED(name)
        return {{QStringLiteral("box"), new BoxFactory},       {QStringLiteral("first"), new FirstFactory},
                {QStringLiteral("fail"), new FailFactory},     {QStringLiteral("bad"), new BadFactory},
                {QStringLiteral("nullnode"), new NullFactory}, {QStringLiteral("words"), new WordsFactory},
                {QStringLiteral("uselib"), new UseLibFactory}};
    }

    // As with the factories, each call returns new objects that the library does not track. One
    // class may stand behind several names.
    QHash<QString, Filter *> filters(const QString &name = QString()) override
    {
        Q_UNUSED(name)
        return {{QStringLiteral("safeupper"), new UpperFilter(true)},
                {QStringLiteral("unsafeupper"), new UpperFilter(false)},
                {QStringLiteral("ownsafe"), new OwnSafeFilter},
                {QStringLiteral("length"), new LengthFilter},
                {QStringLiteral("append"), new AppendFilter},
                {QStringLiteral("describe"), new DescribeFilter},
                {QStringLiteral("version"), new VersionFilter}};
    }
};

#include "testtags.moc"
