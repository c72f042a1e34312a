#include "vcatalog.h"
#include "vcatalog_p.h"

#include "vstandarddirs.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cstring>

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

// What a lookup answered for one context, text and plural form: the
// translation, or the source text when no catalogue has one.
struct Pattern {
    QString text;
    bool translated = false;
};

// A hash of a short text, eight bytes at a time: the texts asked for are a
// few dozen bytes, where the toolkit's byte hash costs several times more.
inline uint hashBytes(const char *p, int n)
{
    quint64 h = 0x9e3779b97f4a7c15ull ^ quint64(n);
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        memcpy(&word, p, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    quint64 tail = 0;
    for (int i = 0; i < n; ++i)
        tail |= quint64(uchar(p[i])) << (8 * i);
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return uint(h ^ (h >> 32));
}

// The key of a kept answer. While looking up it borrows the caller's texts;
// a kept key points into its own copy of them, one after the other.
class PatternKey
{
public:
    // plural: the plural's source text when the second form is chosen, else
    // null (the translation does not depend on it, the source text does).
    PatternKey(const char *context, const char *text, const char *plural)
        : m_context(context ? context : "")
        , m_text(text)
        , m_plural(plural)
        , m_contextSize(int(qstrlen(m_context)))
        , m_textSize(int(qstrlen(text)))
        , m_pluralSize(plural ? int(qstrlen(plural)) : -1)
    {
        // The text alone and the context's length: texts are rarely the same
        // in two contexts, and hashing the context too would cost more than
        // the few longer chains it saves.
        m_hash = hashBytes(m_text, m_textSize) ^ (uint(m_contextSize) * 0x9e3779b9u);
        if (m_plural)
            m_hash ^= hashBytes(m_plural, m_pluralSize) * 31u;
    }

    PatternKey(const PatternKey &other)
        : m_context(other.m_context)
        , m_text(other.m_text)
        , m_plural(other.m_plural)
        , m_contextSize(other.m_contextSize)
        , m_textSize(other.m_textSize)
        , m_pluralSize(other.m_pluralSize)
        , m_hash(other.m_hash)
        , m_bytes(other.m_bytes)
        , m_kept(other.m_kept)
    {
        if (m_kept)
            pointIntoBytes();
    }

    PatternKey &operator=(const PatternKey &) = delete;

    PatternKey kept() const
    {
        PatternKey key(*this);
        key.m_bytes.reserve(m_contextSize + m_textSize + qMax(m_pluralSize, 0) + 3);
        key.m_bytes.append(m_context, m_contextSize).append('\0').append(m_text, m_textSize).append('\0');
        if (m_plural)
            key.m_bytes.append(m_plural, m_pluralSize);
        key.m_kept = true;
        key.pointIntoBytes();
        return key;
    }

    bool operator==(const PatternKey &other) const
    {
        return m_textSize == other.m_textSize && m_contextSize == other.m_contextSize
               && m_pluralSize == other.m_pluralSize && memcmp(m_text, other.m_text, size_t(m_textSize)) == 0
               && memcmp(m_context, other.m_context, size_t(m_contextSize)) == 0
               && (m_pluralSize <= 0 || memcmp(m_plural, other.m_plural, size_t(m_pluralSize)) == 0);
    }

    uint hash() const { return m_hash; }

private:
    void pointIntoBytes()
    {
        const char *bytes = m_bytes.constData();
        m_context = bytes;
        m_text = bytes + m_contextSize + 1;
        m_plural = m_pluralSize < 0 ? nullptr : m_text + m_textSize + 1;
    }

    const char *m_context;
    const char *m_text;
    const char *m_plural;
    int m_contextSize;
    int m_textSize;
    int m_pluralSize; // -1: the first form
    uint m_hash;
    QByteArray m_bytes;
    bool m_kept = false;
};

uint qHash(const PatternKey &key, uint seed)
{
    return key.hash() ^ seed;
}

// Texts made at run time (a script's messages) would make the kept answers
// grow without end; past this many they are dropped at once and kept anew.
const int maxKeptPatterns = 8192;

struct Translation {
    QMutex mutex;
    QStringList names;
    QStringList languages = defaultLanguages();
    QHash<QString, VCatalog> loaded; // "<language>/<name>"
    // The answers of lookups, until anything a lookup depends on changes.
    QHash<PatternKey, Pattern> patterns;
    // Counts those changes: a lookup that began before one keeps neither
    // the catalogues it read nor its answer.
    quint64 generation = 0;

    // Called with the mutex held.
    void changed()
    {
        patterns.clear();
        ++generation;
    }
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
    if (!name.isEmpty() && !t.names.contains(name)) {
        t.names.append(name);
        t.changed();
    }
}

void VCatalog::removeCatalogName(const QString &name)
{
    Translation &t = translation();
    QMutexLocker lock(&t.mutex);
    if (t.names.removeAll(name))
        t.changed();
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
    t.changed();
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

namespace
{
// The catalogue of a language, read from its file the first time.
VCatalog catalogFor(Translation &t, const QString &language, const QString &name, quint64 generation)
{
    const QString key = language + QLatin1Char('/') + name;
    {
        QMutexLocker lock(&t.mutex);
        const auto it = t.loaded.constFind(key);
        if (it != t.loaded.constEnd())
            return it.value();
    }
    // Files are read outside the lock, so nothing that reading calls can
    // come back here and wait on it.
    const VCatalog catalog(name, language);
    QMutexLocker lock(&t.mutex);
    if (t.generation != generation)
        return catalog; // the files are to be read anew: this reading is not kept
    // A thread that read it meanwhile kept its reading first; that one is
    // used, so that every lookup until the next change reads the same texts.
    const auto it = t.loaded.constFind(key);
    if (it != t.loaded.constEnd())
        return it.value();
    t.loaded.insert(key, catalog);
    return catalog;
}

Pattern findPattern(const char *context, const char *text, const char *plural, qlonglong n)
{
    if (!text)
        text = "";
    const bool secondForm = plural && n != 1;
    const PatternKey key(context, text, secondForm ? plural : nullptr);
    Translation &t = translation();
    QStringList names, languages;
    quint64 generation;
    {
        QMutexLocker lock(&t.mutex);
        const auto it = t.patterns.constFind(key);
        if (it != t.patterns.constEnd())
            return it.value();
        names = t.names;
        languages = t.languages;
        generation = t.generation;
    }
    Pattern found;
    if (*text) {
        for (const QString &language : qAsConst(languages)) {
            for (const QString &name : qAsConst(names)) {
                found.text = catalogFor(t, language, name, generation).translate(context, text, plural, n);
                if (!found.text.isNull()) {
                    found.translated = true;
                    break;
                }
            }
            if (found.translated)
                break;
        }
    }
    if (!found.translated)
        found.text = QString::fromUtf8(secondForm ? plural : text);
    QMutexLocker lock(&t.mutex);
    if (t.generation == generation) {
        if (t.patterns.size() >= maxKeptPatterns)
            t.patterns.clear();
        t.patterns.insert(key.kept(), found);
    }
    return found;
}
}

QString VCatalog::lookup(const char *context, const char *text, const char *plural, qlonglong n)
{
    if (!text || !*text)
        return QString();
    const Pattern pattern = findPattern(context, text, plural, n);
    return pattern.translated ? pattern.text : QString();
}

QString VCatalogInternal::pattern(const char *context, const char *text, const char *plural, qlonglong n)
{
    return findPattern(context, text, plural, n).text;
}
