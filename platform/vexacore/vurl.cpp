/*
 * Adds path handling, display forms and list conversions to QUrl, which stays the sole holder of
 * the URL's state. Text enters through parse(), which decides between local path and URL, and the
 * slash options of the path methods go through trailing(). Path edits read the decoded path,
 * change it as a plain string and write it back in DecodedMode. That pairing matters: a "%" in a
 * file name would otherwise be taken for the start of an escape.
 */
#include "vurl.h"

#include <QDir>
#include <QMimeData>

namespace
{
// An empty path stays empty even with AddTrailingSlash, so a URL without a path does not gain one.
// Removal strips repeated slashes but keeps the root: "/a//" gives "/a" and "//" gives "/".
QString trailing(const QString &path, VUrl::AdjustPathOption option)
{
    if (option == VUrl::LeaveTrailingSlash || path.isEmpty())
        return path;
    if (option == VUrl::AddTrailingSlash)
        return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// Paths are recognised before QUrl sees the text, so that "/tmp/a#b" keeps "#b" as part of the
// file name instead of losing it to a fragment. A form such as "~name" is not expanded and is read
// as a URL.
QUrl parse(const QString &text)
{
    if (text.isEmpty())
        return QUrl();
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    // mid(1) drops the tilde but keeps the slash after it, so "~/a" becomes the home path followed
    // by "/a".
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + text.mid(1));
    return QUrl(text, QUrl::TolerantMode);
}
}

// ---- List -----------------------------------------------------------------

VUrl::List::List(const QList<VUrl> &list)
    : QList<VUrl>(list)
{
}

VUrl::List::List(const VUrl &url)
{
    append(url);
}

VUrl::List::List(const QStringList &list)
{
    for (const QString &s : list)
        append(VUrl(s));
}

QStringList VUrl::List::toStringList() const
{
    QStringList result;
    for (const VUrl &u : *this)
        result.append(u.url());
    return result;
}

VUrl::List::operator QList<QUrl>() const
{
    QList<QUrl> result;
    for (const VUrl &u : *this)
        result.append(u);
    return result;
}

void VUrl::List::populateMimeData(QMimeData *mimeData) const
{
    // setUrls() takes a QList<QUrl>, which the conversion operator above builds from this list.
    if (mimeData)
        mimeData->setUrls(*this);
}

VUrl::List VUrl::List::fromMimeData(const QMimeData *mimeData)
{
    List result;
    if (!mimeData)
        return result;
    for (const QUrl &u : mimeData->urls())
        result.append(VUrl(u));
    return result;
}

bool VUrl::List::canDecode(const QMimeData *mimeData)
{
    return mimeData && mimeData->hasUrls();
}

// ---- VUrl -----------------------------------------------------------------

VUrl::VUrl() = default;

VUrl::VUrl(const QString &urlOrPath)
    : QUrl(parse(urlOrPath))
{
}

VUrl::VUrl(const char *urlOrPath)
    : QUrl(parse(QString::fromUtf8(urlOrPath)))
{
}

VUrl::VUrl(const QUrl &url)
    : QUrl(url)
{
}

// With a local base, an absolute path is taken literally, so "?" and "#" stay in the name.
// Otherwise normal URL resolution applies: "/x" against a web URL replaces its path and keeps the
// host.
VUrl::VUrl(const VUrl &base, const QString &relative)
    : QUrl(relative.startsWith(QLatin1Char('/')) && base.isLocalFile() ? QUrl::fromLocalFile(relative)
                                                                       : base.resolved(QUrl(relative)))
{
}

VUrl VUrl::fromPath(const QString &path)
{
    return VUrl(QUrl::fromLocalFile(path));
}

bool VUrl::isRelativeUrl(const QString &url)
{
    // An absolute path names no scheme, so it counts as relative here, as does an empty text.
    if (url.isEmpty() || url.startsWith(QLatin1Char('/')))
        return true;
    return QUrl(url).isRelative();
}

bool VUrl::isEmpty() const
{
    return QUrl::isEmpty();
}

QString VUrl::protocol() const
{
    return scheme().toLower();
}

void VUrl::setProtocol(const QString &protocol)
{
    setScheme(protocol);
}

QString VUrl::path(AdjustPathOption option) const
{
    return trailing(QUrl::path(), option);
}

QString VUrl::toLocalFile(AdjustPathOption option) const
{
    // An empty result marks a URL that is not a local file.
    if (!isLocalFile())
        return QString();
    return trailing(QUrl::toLocalFile(), option);
}

void VUrl::setPath(const QString &path)
{
    QUrl::setPath(path, QUrl::DecodedMode);
}

void VUrl::adjustPath(AdjustPathOption option)
{
    const QString p = QUrl::path();
    const QString adjusted = trailing(p, option);
    if (adjusted != p)
        QUrl::setPath(adjusted, QUrl::DecodedMode);
}

void VUrl::cleanPath()
{
    const QString p = QUrl::path();
    if (p.isEmpty())
        return;
    // QDir::cleanPath() drops a final slash, so it is put back to keep folder URLs recognisable:
    // "/a/../b/" becomes "/b/".
    QString cleaned = QDir::cleanPath(p);
    if (p.endsWith(QLatin1Char('/')) && !cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    QUrl::setPath(cleaned, QUrl::DecodedMode);
}

// Joins with a single slash whichever side brings one: "/a" and "//b" give "/a/b". A text of
// slashes alone just ends the path with one, and an empty text changes nothing.
void VUrl::addPath(const QString &text)
{
    if (text.isEmpty())
        return;
    QString p = QUrl::path();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    QString add = text;
    while (add.startsWith(QLatin1Char('/')))
        add.remove(0, 1);
    QUrl::setPath(p + add, QUrl::DecodedMode);
}

// By default "/a/b/" gives "b"; with ObeyTrailingSlash the part after the last slash is empty. The
// root gives an empty name either way.
QString VUrl::fileName(const DirectoryOptions &options) const
{
    QString p = QUrl::path();
    if (!(options & ObeyTrailingSlash)) {
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
    }
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? p : p.mid(slash + 1);
}

// Replaces what follows the last slash, so "/a/b" becomes "/a/c" but "/a/b/" becomes "/a/b/c".
void VUrl::setFileName(const QString &fileName)
{
    QString p = QUrl::path();
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    p = slash < 0 ? QString() : p.left(slash + 1);
    // A URL with a host needs its path to begin with a slash, or QUrl treats it as invalid.
    if (p.isEmpty() && !host().isEmpty())
        p = QStringLiteral("/");
    QString name = fileName;
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    QUrl::setPath(p + name, QUrl::DecodedMode);
}

// By default "/a/b/" gives "/a", while ObeyTrailingSlash gives "/a/b". A path without a slash has
// no directory and gives an empty string.
QString VUrl::directory(const DirectoryOptions &options) const
{
    QString p = QUrl::path();
    if (p.isEmpty())
        return QString();
    if (!(options & ObeyTrailingSlash)) {
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
    }
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    QString dir = slash == 0 ? QStringLiteral("/") : p.left(slash);
    if (options & AppendTrailingSlash)
        dir = trailing(dir, AddTrailingSlash);
    return dir;
}

void VUrl::setDirectory(const QString &dir)
{
    QUrl::setPath(trailing(dir, AddTrailingSlash), QUrl::DecodedMode);
}

// Drops one layer per call: first the query, then the last path part, so "/a/b/" becomes "/a/".
// The root gives itself, so a loop climbing upwards must stop when the URL no longer changes.
// Invalid or relative URLs give an empty one.
VUrl VUrl::upUrl() const
{
    if (!isValid() || isRelative())
        return VUrl();
    VUrl up(*this);
    if (hasQuery()) {
        // The folder of a query is the URL without it.
        up.setQuery(QString());
        up.setFragment(QString());
        return up;
    }
    up.setFragment(QString());
    QString p = QUrl::path();
    if (p.isEmpty() || p == QLatin1String("/")) {
        up.QUrl::setPath(QStringLiteral("/"));
        return up;
    }
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    up.QUrl::setPath(slash <= 0 ? QStringLiteral("/") : p.left(slash + 1), QUrl::DecodedMode);
    return up;
}

QString VUrl::url(AdjustPathOption option) const
{
    // toString() keeps a password in the text; prettyUrl() is the form that removes it.
    if (option == LeaveTrailingSlash)
        return toString();
    VUrl copy(*this);
    copy.adjustPath(option);
    return copy.toString();
}

QString VUrl::prettyUrl(AdjustPathOption option) const
{
    VUrl copy(*this);
    copy.adjustPath(option);
    return copy.toDisplayString(QUrl::RemovePassword);
}

QString VUrl::pathOrUrl() const
{
    return pathOrUrl(LeaveTrailingSlash);
}

QString VUrl::pathOrUrl(AdjustPathOption option) const
{
    // A plain path cannot carry a query or fragment, so a local URL with either is shown as a URL.
    if (isLocalFile() && !hasQuery() && !hasFragment())
        return toLocalFile(option);
    return prettyUrl(option);
}

bool VUrl::hasRef() const
{
    return hasFragment();
}

QString VUrl::ref() const
{
    // Stays percent-encoded, "a%20b", where htmlRef() gives "a b".
    return fragment(QUrl::FullyEncoded);
}

QString VUrl::htmlRef() const
{
    return fragment(QUrl::FullyDecoded);
}

void VUrl::setRef(const QString &ref)
{
    setFragment(ref, QUrl::TolerantMode);
}

void VUrl::setHTMLRef(const QString &ref)
{
    // Takes the text literally, so "%20" means those three characters, while setRef() reads it as
    // an encoded space.
    setFragment(ref, QUrl::DecodedMode);
}

bool VUrl::equals(const VUrl &other, const EqualsOptions &options) const
{
    // Copies are normalised, so neither operand changes.
    VUrl a(*this);
    VUrl b(other);
    if (options & CompareWithoutTrailingSlash) {
        a.adjustPath(RemoveTrailingSlash);
        b.adjustPath(RemoveTrailingSlash);
    }
    if (options & CompareWithoutFragment) {
        a.setFragment(QString());
        b.setFragment(QString());
    }
    return QUrl(a) == QUrl(b);
}

bool VUrl::isParentOf(const VUrl &child) const
{
    // QUrl's own test excludes the URL itself; here a URL also counts as its own parent, with or
    // without a trailing slash.
    return QUrl::isParentOf(child) || equals(child, CompareWithoutTrailingSlash);
}
