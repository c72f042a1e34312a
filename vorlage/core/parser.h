#ifndef VORLAGE_PARSER_H
#define VORLAGE_PARSER_H

#include "node.h"
#include "token.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

namespace Vorlage
{

class Filter;
class ParserPrivate;
class TemplateImpl;

// Turns the tokens of one template into its node list, with the tags and
// filters of the libraries it has opened. Lives for one compilation; its
// parent object is the template being compiled.
class Parser : public QObject
{
    Q_OBJECT

public:
    Parser(const QList<Token> &tokenList, QObject *parent);
    ~Parser() override;

    NodeList parse(TemplateImpl *parent, const QStringList &stopAt = QStringList());
    NodeList parse(Node *parent, const QStringList &stopAt = QStringList());
    NodeList parse(Node *parent, const QString &stopAt);

    void skipPast(const QString &tag);

    QSharedPointer<Filter> getFilter(const QString &name) const;

    void loadLib(const QString &name);

    bool hasNextToken() const;
    Token takeNextToken();
    void removeNextToken();
    void prependToken(const Token &token);
    void setTokens(const QList<Token> &tokenList);

private:
    Q_DECLARE_PRIVATE(Parser)
    ParserPrivate *const d_ptr;
};

}

#endif
