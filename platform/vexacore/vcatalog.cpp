#include "vcatalog.h"

#include "vstandarddirs.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

class VCatalogPrivate : public QSharedData
{
public:
    QString name;
    QString language;
    QString fileName;
    // Key: context, a 0x04 byte and the text (the gettext convention).
    QHash<QByteArray, QStringList> messages;
};

namespace
{
QByteArray messageKey(const char *context, const char *text)
{
    QByteArray key;
    if (context && *context) {
        key = context;
        key += '\x04';
    }
    key += text ? text : "";
    return key;
}

// One quoted PO string, escapes resolved; false when it is not one.
bool unquote(const QByteArray &line, QByteArray *out)
{
    const QByteArray s = line.trimmed();
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return false;
    for (int i = 1; i < s.size() - 1; ++i) {
        char c = s.at(i);
        if (c == '\\') {
            if (i + 1 >= s.size() - 1)
                return false;
            c = s.at(++i);
            switch (c) {
            case 'n':
                out->append('\n');
                break;
            case 't':
                out->append('\t');
                break;
            case 'r':
                out->append('\r');
                break;
            case '"':
                out->append('"');
                break;
            case '\\':
                out->append('\\');
                break;
            default:
                return false;
            }
        } else if (c == '"') {
            return false;
        } else {
            out->append(c);
        }
    }
    return true;
}

// As gettext does: the locale of messages (LC_ALL, else LC_MESSAGES, else
// LANG) decides; "C" and "POSIX" mean no translation, otherwise LANGUAGE, a
// colon-separated list, comes first when set.
QStringList defaultLanguages()
{
    QString locale;
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = QString::fromLocal8Bit(qgetenv(var));
        if (!locale.isEmpty())
            break;
    }
    const auto clean = [](const QString &name) {
        return name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    };
    const QString messages = clean(locale);
    if (messages.isEmpty() || messages == QLatin1String("C") || messages == QLatin1String("POSIX"))
        return QStringList();
    QStringList wanted = QString::fromLocal8Bit(qgetenv("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        wanted.append(messages);
    QStringList result;
    for (const QString &entry : qAsConst(wanted)) {
        const QString lang = clean(entry);
        if (lang.isEmpty() || lang.contains(QLatin1Char('/')))
            continue;
        if (!result.contains(lang))
            result.append(lang);
        const QString base = lang.section(QLatin1Char('_'), 0, 0);
        if (!result.contains(base))
            result.append(base);
    }
    return result;
}

struct Translation {
    QMutex mutex;
    QStringList names;
    QStringList languages = defaultLanguages();
    QHash<QString, VCatalog> loaded; // "<language>/<name>"
};

Translation &translation()
{
    static Translation t;
    return t;
}

QString findCatalogFile(const QString &name, const QString &language)
{
    if (name.contains(QLatin1Char('/')) || language.contains(QLatin1Char('/')) || name.isEmpty() || language.isEmpty())
        return QString();
    const QString relative = QStringLiteral("locale/") + language + QStringLiteral("/LC_MESSAGES/") + name
                             + QStringLiteral(".po");
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (QString dir : VStandardDirs::shippedDataDirs()) {
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        dirs.append(dir);
    }
    for (QString dir : dirs) {
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        if (QFile::exists(dir + relative))
            return dir + relative;
    }
    return QString();
}
}

VCatalog::VCatalog(const QString &name, const QString &language)
    : d(new VCatalogPrivate)
{
    d->name = name;
    d->language = language;
    const QString file = findCatalogFile(name, language);
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    d->fileName = file;
    parse(f.readAll());
}

VCatalog::VCatalog(const VCatalog &other) = default;
VCatalog &VCatalog::operator=(const VCatalog &other) = default;
VCatalog::~VCatalog() = default;

QString VCatalog::name() const
{
    return d->name;
}
QString VCatalog::language() const
{
    return d->language;
}
QString VCatalog::fileName() const
{
    return d->fileName;
}
bool VCatalog::isEmpty() const
{
    return d->messages.isEmpty();
}

bool VCatalog::parse(const QByteArray &po)
{
    d.detach();
    // An entry: optional msgctxt, msgid, optional msgid_plural, then msgstr
    // or msgstr[N]; each keyword's string may go on over following lines.
    QByteArray context, id, plural;
    QList<QByteArray> forms;
    bool hasContext = false, fuzzy = false;
    QByteArray *current = nullptr;
    bool ok = true;

    auto flush = [&]() {
        if (!id.isEmpty() && !forms.isEmpty() && !fuzzy) {
            bool allEmpty = true;
            for (const QByteArray &f : forms)
                allEmpty = allEmpty && f.isEmpty();
            if (!allEmpty) {
                QStringList texts;
                for (const QByteArray &f : forms)
                    texts.append(QString::fromUtf8(f));
                d->messages.insert(messageKey(hasContext ? context.constData() : nullptr, id.constData()), texts);
            }
        }
        context.clear();
        id.clear();
        plural.clear();
        forms.clear();
        hasContext = false;
        fuzzy = false;
        current = nullptr;
    };

    const QList<QByteArray> lines = po.split('\n');
    bool inMsgstr = false;
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith('#')) {
            if (line.startsWith("#,") && line.contains("fuzzy")) {
                if (inMsgstr)
                    flush();
                inMsgstr = false;
                fuzzy = true;
            }
            continue;
        }
        QByteArray keyword = line;
        QByteArray rest;
        const int space = line.indexOf(' ');
        if (!line.startsWith('"')) {
            if (space < 0) {
                ok = false;
                break;
            }
            keyword = line.left(space);
            rest = line.mid(space + 1);
        }
        if (line.startsWith('"')) {
            if (!current || !unquote(line, current)) {
                ok = false;
                break;
            }
            continue;
        }
        if (inMsgstr && !keyword.startsWith("msgstr")) {
            flush();
            inMsgstr = false;
        }
        if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" && keyword != "msgstr"
            && !keyword.startsWith("msgstr[")) {
            ok = false;
            break;
        }
        if (keyword == "msgctxt") {
            hasContext = true;
            current = &context;
        } else if (keyword == "msgid") {
            current = &id;
        } else if (keyword == "msgid_plural") {
            current = &plural;
        } else if (keyword == "msgstr" || keyword.startsWith("msgstr[")) {
            inMsgstr = true;
            forms.append(QByteArray());
            current = &forms.last();
        } else {
            ok = false;
            break;
        }
        if (!unquote(rest, current)) {
            ok = false;
            break;
        }
    }
    if (ok)
        flush();
    return ok;
}

QString VCatalog::translate(const char *context, const char *text, const char *plural, qlonglong n) const
{
    const auto it = d->messages.constFind(messageKey(context, text));
    if (it == d->messages.constEnd())
        return QString();
    const QStringList &forms = it.value();
    const int index = (plural && n != 1 && forms.size() > 1) ? 1 : 0;
    return forms.at(index);
}

void VCatalog::insertCatalogName(const QString &name)
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    if (!name.isEmpty() && !t.names.contains(name))
        t.names.append(name);
}

void VCatalog::removeCatalogName(const QString &name)
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    t.names.removeAll(name);
}

QStringList VCatalog::catalogNames()
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    return t.names;
}

void VCatalog::setLanguages(const QStringList &languages)
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    t.languages = languages;
    t.loaded.clear(); // files are read again, so a changed catalogue shows
}

QStringList VCatalog::languagesFromEnvironment()
{
    return defaultLanguages();
}

QStringList VCatalog::languages()
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    return t.languages;
}

QString VCatalog::lookup(const char *context, const char *text, const char *plural, qlonglong n)
{
    if (!text || !*text)
        return QString();
    Translation &t = translation();
    QStringList names, languages;
    {
        QMutexLocker lock(&t.mutex);
        if (t.names.isEmpty())
            return QString();
        names = t.names;
        languages = t.languages;
    }
    // Files are read outside the lock, so nothing that reading calls can
    // come back here and wait on it.
    for (const QString &language : qAsConst(languages)) {
        for (const QString &name : qAsConst(names)) {
            const QString key = language + QLatin1Char('/') + name;
            VCatalog catalog{QString(), QString()};
            bool found = false;
            {
                QMutexLocker lock(&t.mutex);
                const auto it = t.loaded.constFind(key);
                if (it != t.loaded.constEnd()) {
                    catalog = it.value();
                    found = true;
                }
            }
            if (!found) {
                catalog = VCatalog(name, language);
                QMutexLocker lock(&t.mutex);
                t.loaded.insert(key, catalog);
            }
            const QString translated = catalog.translate(context, text, plural, n);
            if (!translated.isNull())
                return translated;
        }
    }
    return QString();
}
