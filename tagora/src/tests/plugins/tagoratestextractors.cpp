// Extractor plug-ins for the manager's tests: one class per keyword, each
// with a fixed list of MIME types, counting its destructions in a property
// of the application object.

#include "extractorplugin.h"
#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vexaversion.h"

#include <QCoreApplication>
#include <QVariantList>

namespace
{
// The argument is the address of a named array, since a string literal is not allowed as a
// template argument. Each array gives a base class of its own, whose object name and destruction
// counter both come from that one text.
template <const char *Name> class TestExtractor : public Tagora::ExtractorPlugin
{
public:
    TestExtractor(QObject *parent, const QVariantList &)
        : Tagora::ExtractorPlugin(parent)
    {
        setObjectName(QLatin1String(Name));
    }
    ~TestExtractor() override
    {
        // instance() is null once the application object has gone; an extractor destroyed after
        // that is simply not counted.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            const QByteArray key = QByteArray("destroyed-") + Name;
            // A property not set yet reads as an invalid QVariant, whose toInt() is 0: the first
            // AudioOne destroyed stores 1 under "destroyed-audio1", the second 2.
            app->setProperty(key.constData(), app->property(key.constData()).toInt() + 1);
        }
    }
    void extract(Tagora::ExtractionResult *) override { }
    QStringList mimetypes() const override;
};
}

namespace
{
// These texts repeat the keywords registered in the factory below, so that an object's name and
// counter can be found from its keyword. Change both places together.
const char AudioOneName[] = "audio1";
const char AudioTwoName[] = "audio2";
const char TextPrefixName[] = "textprefix";
const char TextPlainName[] = "textplain";
const char CapitalName[] = "capital";
const char TwoPrefixesName[] = "twoprefixes";
const char ManyTypesName[] = "manytypes";
const char NoTypesName[] = "notypes";
}

// NoTypes, the one class below without its own override, inherits this empty list.
template <const char *Name> QStringList TestExtractor<Name>::mimetypes() const
{
    return {};
}

// The concrete classes carry Q_OBJECT because moc does not support class templates.
class AudioOne : public TestExtractor<AudioOneName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    QStringList mimetypes() const override { return {QStringLiteral("audio/mpeg")}; }
};

class AudioTwo : public TestExtractor<AudioTwoName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    // Shares audio/mpeg with AudioOne, so that type has two extractors while audio/ogg has one.
    QStringList mimetypes() const override { return {QStringLiteral("audio/mpeg"), QStringLiteral("audio/ogg")}; }
};

class TextPrefix : public TestExtractor<TextPrefixName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    // With nothing after the slash this is the beginning of many types, among them the text/plain
    // that TextPlain lists in full.
    QStringList mimetypes() const override { return {QStringLiteral("text/")}; }
};

class TextPlain : public TestExtractor<TextPlainName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    QStringList mimetypes() const override { return {QStringLiteral("text/plain")}; }
};

class Capital : public TestExtractor<CapitalName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    // Differs from TextPrefix's entry in the capital T alone, which matters wherever types are
    // compared with regard to case.
    QStringList mimetypes() const override { return {QStringLiteral("Text/")}; }
};

class TwoPrefixes : public TestExtractor<TwoPrefixesName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    // Both entries begin a type such as text/x-csrc, so one extractor can match it twice;
    // text/plain begins with the first only.
    QStringList mimetypes() const override { return {QStringLiteral("text/"), QStringLiteral("text/x")}; }
};

class ManyTypes : public TestExtractor<ManyTypesName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
    // Four entries but three different types, as image/png comes first and third.
    QStringList mimetypes() const override
    {
        return {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
                QStringLiteral("image/gif")};
    }
};

class NoTypes : public TestExtractor<NoTypesName>
{
    Q_OBJECT
public:
    using TestExtractor::TestExtractor;
};

// Not an extractor: the manager must not take it for one.
class NotAnExtractor : public QObject
{
    Q_OBJECT
public:
    // Takes the same arguments as the extractors, so it can be registered like them, but a cast to
    // Tagora::ExtractorPlugin fails.
    NotAnExtractor(QObject *parent, const QVariantList &)
        : QObject(parent)
    {
    }
};

class TagoraTestExtractorsFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    TagoraTestExtractorsFactory()
        : VPluginFactory("tagoratestextractors")
    {
        registerPlugin<AudioOne>(QStringLiteral("audio1"));
        registerPlugin<AudioTwo>(QStringLiteral("audio2"));
        registerPlugin<TextPrefix>(QStringLiteral("textprefix"));
        registerPlugin<TextPlain>(QStringLiteral("textplain"));
        registerPlugin<Capital>(QStringLiteral("capital"));
        registerPlugin<TwoPrefixes>(QStringLiteral("twoprefixes"));
        registerPlugin<ManyTypes>(QStringLiteral("manytypes"));
        registerPlugin<NoTypes>(QStringLiteral("notypes"));
        registerPlugin<NotAnExtractor>(QStringLiteral("notanextractor"));
    }
};

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "tagoratestextractors.moc"
