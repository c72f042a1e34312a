#ifndef SEMORA2_RESULT_H
#define SEMORA2_RESULT_H

// One result of a query to the semantic store: a resource and the values the
// query bound for it, each tied to the property its column was mapped to.

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace Semora2
{
namespace Query
{

class Result
{
public:
    Result() = default;
    explicit Result(const QUrl &resource, const QHash<QUrl, QString> &bindings = QHash<QUrl, QString>());

    QUrl resource() const { return m_resource; }
    // The text of the value bound for `property`; empty when there is none.
    QString additionalBinding(const QUrl &property) const { return m_bindings.value(property); }
    void addBinding(const QUrl &property, const QString &value) { m_bindings.insert(property, value); }

private:
    QUrl m_resource;
    QHash<QUrl, QString> m_bindings;
};

}
}

Q_DECLARE_METATYPE(Semora2::Query::Result)
Q_DECLARE_METATYPE(QList<Semora2::Query::Result>)

#endif
