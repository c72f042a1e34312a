#include "documentinfo.h"

namespace Perusa {

DocumentInfo::DocumentInfo()
    : QDomDocument(QStringLiteral("DocumentInformation"))
{
    appendChild(createElement(QStringLiteral("DocumentInfo")));
}

void DocumentInfo::set(const QString &key, const QString &value, const QString &title)
{
    QDomElement root = documentElement();
    QDomElement element = root.elementsByTagName(key).item(0).toElement();
    const bool created = element.isNull();
    if (created)
        element = createElement(key);
    element.setAttribute(QStringLiteral("value"), value);
    element.setAttribute(QStringLiteral("title"), title);
    if (created)
        root.appendChild(element);
}

QString DocumentInfo::get(const QString &key) const
{
    const QDomElement element = documentElement().elementsByTagName(key).item(0).toElement();
    return element.isNull() ? QString() : element.attribute(QStringLiteral("value"));
}

}
