#ifndef VORLAGE_MEDIAWIKIMARKUPBUILDER_H
#define VORLAGE_MEDIAWIKIMARKUPBUILDER_H

#include "abstractmarkupbuilder.h"

namespace Vorlage
{

class MediaWikiMarkupBuilderPrivate;

/**
 * The part of a MediaWiki markup writer that wikis agree on: emphasis,
 * links, headings and lists. Colours, fonts, paragraphs, rules, images,
 * super- and subscripts and tables are left to a subclass, so this class
 * cannot be used alone.
 */
class MediaWikiMarkupBuilder : public AbstractMarkupBuilder
{
public:
    MediaWikiMarkupBuilder();
    ~MediaWikiMarkupBuilder() override;

    void beginStrong() override;
    void endStrong() override;
    void beginEmph() override;
    void endEmph() override;
    void beginUnderline() override;
    void endUnderline() override;
    void beginStrikeout() override;
    void endStrikeout() override;
    void endParagraph() override;
    void addNewline() override;
    void beginAnchor(const QString &href = QString(), const QString &name = QString()) override;
    void endAnchor() override;
    void beginList(QTextListFormat::Style style) override;
    void endList() override;
    void beginListItem() override;
    void endListItem() override;
    void beginHeader(int level) override;
    void endHeader(int level) override;
    void appendLiteralText(const QString &text) override;
    QString getResult() override;

    // Text holding "<" comes out whole inside <nowiki> ... </nowiki>.
    QString escape(const QString &text);

private:
    Q_DECLARE_PRIVATE(MediaWikiMarkupBuilder)
    Q_DISABLE_COPY(MediaWikiMarkupBuilder)
    MediaWikiMarkupBuilderPrivate *const d_ptr;
};

}

#endif
