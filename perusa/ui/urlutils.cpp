#include "urlutils.h"

#include <QRegExp>
#include <QUrl>

namespace UrlUtils
{

QString getUrl(QString text)
{
    text.remove(QLatin1Char('\n'));

    // An address glued to a word, a quote or a parenthesis before it is not
    // taken apart. A run of such characters ends right before the address
    // exactly when its last character does, so one character is tested:
    // the same answer in one pass over long selections.
    static const QRegExp glued(QStringLiteral("[\\w'\"()](https?://|ftp://|www\\d{0,3}[.])"), Qt::CaseSensitive,
                               QRegExp::RegExp2);
    if (QRegExp(glued).indexIn(text) >= 0)
        return QString();

    static const QRegExp address(QStringLiteral("\\b((https?|ftp)://(www\\d{0,3}[.])?[\\S]+)|((www\\d{0,3}[.])[\\S]+)"),
                                 Qt::CaseSensitive, QRegExp::RegExp2);
    QRegExp matcher = address;
    if (matcher.indexIn(text) < 0)
        return QString();
    QString url = matcher.cap(0);
    if (!QUrl(url).isValid())
        return QString();
    if (url.startsWith(QLatin1String("www")))
        url.prepend(QLatin1String("http://"));
    return url;
}

}
