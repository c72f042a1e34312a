#ifndef VORLAGE_SCRIPTABLEPARSER_H
#define VORLAGE_SCRIPTABLEPARSER_H

#include "token.h"

#include <QObject>
#include <QPointer>
#include <QScriptable>
#include <QStringList>

namespace Vorlage
{
class Parser;
}

// The parser of a compilation as a script tag factory sees it. Made for
// one factory call; the parser is not owned.
class ScriptableParser : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptableParser(Vorlage::Parser *p, QObject *parent = nullptr);

    Vorlage::Parser *parser() const;

public Q_SLOTS:
    QObjectList parse(QObject *parent, const QString &stopAt);
    QObjectList parse(QObject *parent, const QStringList &stopAt);
    QObjectList parse(QObject *parent);

    void skipPast(const QString &tag);

    Vorlage::Token takeNextToken();
    bool hasNextToken() const;
    void removeNextToken();

    void loadLib(const QString &name);

private:
    QPointer<Vorlage::Parser> m_p;
};

#endif
