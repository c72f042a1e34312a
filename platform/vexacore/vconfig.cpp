#include "vconfig.h"

#include "vcomponentdata.h"
#include "vconfig_p.h"
#include "vconfiggroup.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vregularfile.h"
#include "vstandarddirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace
{
const int configArea = 181;
const QString globalsName = QStringLiteral("vexaglobals");

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF. (No codec is used: files
// are still written while the process ends, after the codecs are gone.)
bool isUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint code;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3f);
        }
        static const uint minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

QString hexEscape(ushort c)
{
    return QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Whether the writer might give a key read as text another form: only keys
// with characters it escapes, beyond blanks at the ends, which are trimmed.
bool mayHaveOwnForm(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // '[', '\\' and ']' are 0x5b to 0x5d: only capitals, digits and
        // punctuation lie below, and one look passes every small letter.
        if (u <= ']' ? (u >= '[' || u == ':' || u < 0x20) : u == 0x7f)
            return true;
    }
    return false;
}

void applyContent(const VConfigFileContent &content, QMap<QString, VConfigEntryMap> *map)
{
    for (auto g = content.groups.cbegin(); g != content.groups.cend(); ++g) {
        VConfigEntryMap &target = (*map)[g.key()];
        for (auto e = g.value().cbegin(); e != g.value().cend(); ++e)
            target.insert(e.key(), e.value());
    }
    for (auto m = content.masked.cbegin(); m != content.masked.cend(); ++m) {
        auto target = map->find(m.key());
        if (target == map->end())
            continue;
        for (const QString &key : m.value())
            target->remove(key);
    }
}

bool isSameOrBelow(const QString &path, const QString &group)
{
    return path == group || path.startsWith(group + VConfigPrivate::separator);
}
}

const QChar VConfigPrivate::separator = QChar(0x1d);

QString VConfigPrivate::rootGroup()
{
    return QStringLiteral("<default>");
}

// ---- text form ------------------------------------------------------------

QString VConfigPrivate::escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    int firstInner = 0;
    while (firstInner < value.size() && value.at(firstInner) == QLatin1Char(' '))
        ++firstInner;
    int lastInner = value.size() - 1;
    while (lastInner >= firstInner && value.at(lastInner) == QLatin1Char(' '))
        --lastInner;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (isControl(c))
            out += hexEscape(c.unicode());
        else if (c == QLatin1Char(' ') && (i < firstInner || i > lastInner))
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString VConfigPrivate::escapeKey(const QString &key)
{
    // Beyond the value escapes: nothing that would end the key or start a
    // section, comment or option suffix, also for other INI readers.
    QString out = escapeValue(key);
    QString result;
    result.reserve(out.size());
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char(':')
            || (i == 0 && (c == QLatin1Char('#') || c == QLatin1Char(';'))))
            result += hexEscape(c.unicode());
        else
            result += c;
    }
    return result;
}

QString VConfigPrivate::escapeGroupName(const QString &name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        // "[$...]" would read as the header's option flags.
        else if (c == QLatin1Char('[') || c == QLatin1Char(']') || isControl(c) || (i == 0 && c == QLatin1Char('$')))
            out += hexEscape(c.unicode());
        else
            out += c;
    }
    return out;
}

QString VConfigPrivate::unescape(QString text)
{
    // Done in place: the text only ever gets shorter, and a long value is
    // not held twice.
    const int n = text.size();
    int i = text.indexOf(QLatin1Char('\\'));
    if (i < 0)
        return text;
    QChar *out = text.data();
    int o = i;
    for (; i < n; ++i) {
        const QChar c = out[i];
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            out[o++] = c;
            continue;
        }
        const QChar next = out[i + 1];
        switch (next.unicode()) {
        case '\\':
            out[o++] = QLatin1Char('\\');
            ++i;
            break;
        case 'n':
            out[o++] = QLatin1Char('\n');
            ++i;
            break;
        case 't':
            out[o++] = QLatin1Char('\t');
            ++i;
            break;
        case 'r':
            out[o++] = QLatin1Char('\r');
            ++i;
            break;
        case 's':
            out[o++] = QLatin1Char(' ');
            ++i;
            break;
        case 'x': {
            // Exactly two hex digits; anything else ("\x+1", "\x 1") stays
            // as written.
            auto isHex = [](QChar digit) { return digit.unicode() < 0x80 && std::isxdigit(digit.unicode()); };
            if (i + 3 < n && isHex(out[i + 2]) && isHex(out[i + 3])) {
                out[o++] = QChar(QStringView(out + i + 2, 2).toString().toUShort(nullptr, 16));
                i += 3;
            } else {
                out[o++] = c;
            }
            break;
        }
        default:
            // "\," and "\;" belong to the list forms, which undo them.
            out[o++] = c;
            break;
        }
    }
    text.truncate(o);
    return text;
}

namespace
{
// What one file may report before the rest is only counted: a large file
// that is no configuration at all would otherwise give a message per line.
const int maxReportedErrors = 100;

// What a file may always take in memory, whatever its size: far above what
// the largest real configuration (a few thousand documents' meta
// information) holds.
const qint64 minimumMemoryBound = 64 * 1024 * 1024;

// What the pieces of a read file take in memory, near enough to bound it:
// the heap block of a string's or byte array's characters with its header,
// a map node, a set or list slot.
qint64 stringCost(qint64 characters)
{
    return 2 * characters + 32;
}
qint64 byteArrayCost(qint64 bytes)
{
    return bytes + 32;
}
const qint64 entryCost = 48;
const qint64 groupCost = 96;
const qint64 setSlotCost = 24;
const qint64 listSlotCost = 8;

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a file line by line in blocks, so that the file itself is never
// held beside what is read from it.
class LineReader
{
public:
    explicit LineReader(QFile *file)
        : m_file(file)
    {
    }

    // The next line without its "\n", valid until the next call; false at
    // the end or on a read error.
    bool next(const char **line, int *length)
    {
        const int blockSize = 1 << 20;
        for (;;) {
            const int nl = m_buffer.indexOf('\n', m_scan);
            if (nl >= 0) {
                *line = m_buffer.constData() + m_start;
                *length = nl - m_start;
                m_start = m_scan = nl + 1;
                return true;
            }
            if (m_atEnd) {
                if (m_start >= m_buffer.size())
                    return false;
                *line = m_buffer.constData() + m_start;
                *length = m_buffer.size() - m_start;
                m_start = m_scan = m_buffer.size();
                return true;
            }
            // Keep only the started line, then read the next block.
            if (m_start > 0) {
                m_buffer.remove(0, m_start);
                m_start = 0;
            }
            if (m_buffer.size() > maxLineLength) {
                m_tooLong = true;
                return false;
            }
            m_scan = m_buffer.size();
            const int old = m_buffer.size();
            m_buffer.resize(old + blockSize);
            const qint64 got = m_file->read(m_buffer.data() + old, blockSize);
            m_buffer.resize(old + int(std::max<qint64>(got, 0)));
            if (got < 0) {
                m_failed = true;
                return false;
            }
            if (got == 0)
                m_atEnd = true;
        }
    }

    bool failed() const { return m_failed; }
    // A line that no configuration holds, and past what one byte array
    // can take once it is decoded.
    bool tooLong() const { return m_tooLong; }
    static const int maxLineLength = 256 * 1024 * 1024;

private:
    QFile *m_file;
    QByteArray m_buffer;
    int m_start = 0;
    int m_scan = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_tooLong = false;
};
}

bool VConfigPrivate::parseFile(const QString &path, VConfigFileContent *content)
{
    *content = VConfigFileContent();
    QFile file(path);
    if (!file.exists())
        return true;
    content->existed = true;
    // A FIFO would wait for a writer forever, a device may never end: only
    // a regular file (or a link to one) is read, and nothing else is ever
    // written over.
    if (!VRegularFile::isRegularFile(path)) {
        content->readable = false;
        content->errors.append(QStringLiteral("%1: cannot be read: not a regular file").arg(path));
        return false;
    }
    // Opened without waiting: a FIFO put in the file's place since the look
    // above is refused too.
    if (!VRegularFile::open(file)) {
        content->readable = false;
        content->errors.append(QStringLiteral("%1: cannot be read: %2").arg(path, qt_error_string(errno)));
        return false;
    }

    int unreported = 0;
    auto report = [&](int lineNo, const QString &why) {
        if (content->errors.size() < maxReportedErrors)
            content->errors.append(QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why));
        else
            ++unreported;
    };

    // What the content will hold, counted as it grows. Short lines cost
    // far more held than read (a "k=v" line of a few bytes takes two
    // strings and a map node), so a file of millions of them would take
    // many times its size: it is refused once what it holds passes three
    // times the file, or the floor that any real configuration stays
    // below.
    const qint64 memoryBound = std::max<qint64>(3 * file.size(), minimumMemoryBound);
    qint64 held = 0;
    bool tooLarge = false;
    auto hold = [&](qint64 bytes) {
        held += bytes;
        if (held > memoryBound)
            tooLarge = true;
    };

    QString group = rootGroup();
    // The current group's keys; made with the group's first key when no
    // header made it. (Nodes of a map stay where they are as others are
    // added.)
    VConfigEntryMap *entries = nullptr;
    bool inPreamble = true;
    LineReader reader(&file);
    const char *rawLine = nullptr;
    int rawLength = 0;
    for (int lineNo = 1; !tooLarge && reader.next(&rawLine, &rawLength); ++lineNo) {
        if (rawLength > 0 && rawLine[rawLength - 1] == '\r')
            --rawLength;
        // A UTF-8 byte-order mark is no part of the first line.
        if (lineNo == 1 && rawLength >= 3 && std::memcmp(rawLine, "\xef\xbb\xbf", 3) == 0) {
            content->byteOrderMark = true;
            rawLine += 3;
            rawLength -= 3;
        }
        // The line's structure lies in ASCII characters, which neither UTF-8
        // nor Latin-1 uses inside another character: it is found in the
        // bytes, and only the parts that are kept are decoded.
        int begin = 0;
        int end = rawLength;
        while (begin < end && isAsciiSpace(rawLine[begin]))
            ++begin;
        while (end > begin && isAsciiSpace(rawLine[end - 1]))
            --end;
        if (begin == end)
            continue;
        const char *p = rawLine + begin;
        const bool utf8 = isUtf8(QByteArray::fromRawData(p, end - begin));
        // A line has always ended at its first NUL byte.
        const int n = int(qstrnlen(p, uint(end - begin)));
        auto keep = [&](const QString &why) {
            if (!why.isEmpty())
                report(lineNo, why);
            const QByteArray raw(rawLine, rawLength);
            hold(byteArrayCost(rawLength) + listSlotCost);
            if (inPreamble)
                content->preamble.append(raw);
            else
                content->verbatim[group].append(raw);
        };
        if (!utf8) {
            // Text of an older file in Latin-1: read it as that, so that the
            // value survives; it is written back as UTF-8.
            report(lineNo, QStringLiteral("not UTF-8, read as Latin-1"));
        }
        auto decode = [utf8, p](int from, int to) {
            return utf8 ? QString::fromUtf8(p + from, to - from) : QString::fromLatin1(p + from, to - from);
        };
        if (p[0] == '#' || p[0] == ';') {
            keep(QString());
            continue;
        }
        if (p[0] == '[') {
            QStringList parts;
            int pos = 0;
            bool ok = true;
            bool headerImmutable = false;
            while (pos < n) {
                if (p[pos] != '[') {
                    ok = false;
                    break;
                }
                const char *close = static_cast<const char *>(std::memchr(p + pos + 1, ']', size_t(n - pos - 1)));
                if (!close) {
                    ok = false;
                    break;
                }
                const int closeAt = int(close - p);
                if (p[pos + 1] == '$') {
                    // Option flags such as "[$i]" close the header.
                    if (closeAt + 1 != n)
                        ok = false;
                    if (std::memchr(p + pos + 1, 'i', size_t(closeAt - pos - 1)))
                        headerImmutable = true;
                    pos = closeAt + 1;
                    break;
                }
                if (closeAt == pos + 1) {
                    ok = false;
                    break;
                }
                parts.append(unescape(decode(pos + 1, closeAt)));
                pos = closeAt + 1;
            }
            if (ok && parts.isEmpty() && headerImmutable && inPreamble) {
                // "[$i]" before the first group: the whole file is locked.
                content->immutable = true;
                content->preamble.append(QByteArray(rawLine, rawLength));
                continue;
            }
            if (!ok || parts.isEmpty()) {
                keep(QStringLiteral("damaged group header"));
                continue;
            }
            group = parts.size() == 1 ? parts.first() : parts.join(separator);
            inPreamble = false;
            const int groupsBefore = content->groups.size();
            entries = &content->groups[group];
            if (content->groups.size() != groupsBefore)
                hold(stringCost(group.size()) + groupCost);
            if (headerImmutable) {
                content->immutableGroups.insert(group);
                hold(stringCost(group.size()) + setSlotCost);
            }
            continue;
        }
        const char *equals = static_cast<const char *>(std::memchr(p, '=', size_t(n)));
        if (!equals || equals == p) {
            keep(!equals ? QStringLiteral("no \"=\" in line") : QStringLiteral("empty key"));
            continue;
        }
        const int eq = int(equals - p);
        QString keyText = decode(0, eq).trimmed();
        if (keyText.isEmpty()) {
            keep(QStringLiteral("empty key"));
            continue;
        }
        // The key from its text, and the text itself kept for a key the
        // writer would write in another form.
        auto readKey = [&](QString text) {
            if (!mayHaveOwnForm(text))
                return unescape(std::move(text));
            const QString key = unescape(text);
            if (escapeKey(key) != text) {
                hold(stringCost(text.size()) + entryCost);
                content->keyForms[group].insert(key, std::move(text));
            }
            return key;
        };
        if (keyText.endsWith(QLatin1String("[$d]"))) {
            keyText.chop(4);
            const QString key = readKey(std::move(keyText).trimmed());
            if (!entries)
                entries = &content->groups[group];
            entries->remove(key);
            content->masked[group].insert(key);
            hold(stringCost(key.size()) + setSlotCost);
            continue;
        }
        bool keyImmutable = false;
        if (keyText.endsWith(QLatin1String("[$i]"))) {
            keyText.chop(4);
            keyText = std::move(keyText).trimmed();
            keyImmutable = true;
        }
        const QString key = readKey(std::move(keyText));
        if (keyImmutable) {
            content->immutableKeys[group].insert(key);
            hold(stringCost(key.size()) + setSlotCost);
        } else if (content->immutableKeys.contains(group)) {
            content->immutableKeys[group].remove(key);
        }
        QString value = unescape(decode(eq + 1, n).trimmed());
        if (!entries)
            entries = &content->groups[group];
        // One lookup: a new key comes in with an empty value.
        const int keysBefore = entries->size();
        QString &slot = (*entries)[key];
        if (entries->size() != keysBefore)
            hold(stringCost(key.size()) + stringCost(value.size()) + entryCost);
        else
            hold(stringCost(value.size()) - stringCost(slot.size()));
        slot = std::move(value);
        auto masked = content->masked.find(group);
        if (masked != content->masked.end())
            masked->remove(key);
    }
    if (reader.failed() || reader.tooLong() || tooLarge) {
        // Not read, and so never written over either.
        const QStringList errors = content->errors;
        *content = VConfigFileContent();
        content->existed = true;
        content->readable = false;
        content->errors = errors;
        QString why;
        if (tooLarge)
            why = QStringLiteral("its %1 bytes would take more than %2 bytes of memory")
                      .arg(file.size())
                      .arg(memoryBound);
        else if (reader.tooLong())
            why = QStringLiteral("a line is longer than %1 bytes").arg(LineReader::maxLineLength);
        else
            why = file.errorString();
        content->errors.append(QStringLiteral("%1: cannot be read: %2").arg(path, why));
        return false;
    }
    if (unreported > 0)
        content->errors.append(
            QStringLiteral("%1: %2 more lines could not be read as they stand").arg(path).arg(unreported));
    return true;
}

QByteArray VConfigPrivate::serialize(const VConfigFileContent &content)
{
    QByteArray out;
    if (content.byteOrderMark)
        out += "\xef\xbb\xbf";
    for (const QByteArray &line : content.preamble)
        out += line + '\n';

    QStringList names;
    QSet<QString> all;
    for (auto it = content.groups.cbegin(); it != content.groups.cend(); ++it)
        all.insert(it.key());
    for (const QString &group : content.immutableGroups)
        all.insert(group);
    for (auto it = content.masked.cbegin(); it != content.masked.cend(); ++it) {
        if (!it.value().isEmpty())
            all.insert(it.key());
    }
    for (auto it = content.verbatim.cbegin(); it != content.verbatim.cend(); ++it) {
        if (!it.value().isEmpty())
            all.insert(it.key());
    }
    names = QStringList(all.cbegin(), all.cend());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        if (a == rootGroup() || b == rootGroup())
            return a == rootGroup() && b != rootGroup();
        return a < b;
    });

    bool first = content.preamble.isEmpty();
    for (const QString &name : names) {
        const VConfigEntryMap entries = content.groups.value(name);
        const QSet<QString> masked = content.masked.value(name);
        const QList<QByteArray> verbatim = content.verbatim.value(name);
        if (name == rootGroup() && entries.isEmpty() && masked.isEmpty() && verbatim.isEmpty()
            && !content.immutableGroups.contains(name))
            continue;
        if (!first)
            out += '\n';
        first = false;
        QStringList parts;
        for (const QString &part : name.split(separator))
            parts.append(escapeGroupName(part));
        out += '[' + parts.join(QStringLiteral("][")).toUtf8() + ']';
        if (content.immutableGroups.contains(name))
            out += "[$i]";
        out += '\n';
        const QSet<QString> lockedKeys = content.immutableKeys.value(name);
        const auto formsOfGroup = content.keyForms.constFind(name);
        const QHash<QString, QString> *forms =
            formsOfGroup != content.keyForms.cend() ? &formsOfGroup.value() : nullptr;
        auto keyText = [forms](const QString &key) {
            if (forms) {
                const auto form = forms->constFind(key);
                if (form != forms->cend())
                    return form->toUtf8();
            }
            return escapeKey(key).toUtf8();
        };
        for (auto e = entries.cbegin(); e != entries.cend(); ++e) {
            out += keyText(e.key());
            if (lockedKeys.contains(e.key()))
                out += "[$i]";
            out += '=' + escapeValue(e.value()).toUtf8() + '\n';
        }
        QStringList maskedKeys(masked.cbegin(), masked.cend());
        maskedKeys.sort();
        for (const QString &key : maskedKeys) {
            if (!entries.contains(key))
                out += keyText(key) + "[$d]=\n";
        }
        for (const QByteArray &line : verbatim)
            out += line + '\n';
    }
    return out;
}

// ---- state ----------------------------------------------------------------

QStringList VConfigPrivate::layerPaths() const
{
    // Lowest priority first; the user's copy is not among them.
    QStringList paths;
    const bool absolute = QDir::isAbsolutePath(fileName);
    VStandardDirs *dirs = VGlobal::dirs();
    auto systemCopies = [&](const QString &name, const char *type) {
        QStringList found;
        const QString user = VStandardDirs::realPath(dirs->saveLocation(type, QString(), false));
        for (const QString &dir : dirs->resourceDirs(type)) {
            if (VStandardDirs::realPath(dir) == user)
                continue;
            const QString path = dir + name;
            if (QFileInfo(path).isFile())
                found.prepend(path);
        }
        return found;
    };
    if ((flags & VConfig::IncludeGlobals) && fileName != globalsName) {
        paths += systemCopies(globalsName, "config");
        paths.append(dirs->saveLocation("config", QString(), false) + globalsName);
    }
    if ((flags & VConfig::CascadeConfig) && !absolute && !fileName.isEmpty())
        paths += systemCopies(fileName, resource.constData());
    return paths;
}

void VConfigPrivate::load()
{
    merged.clear();
    belowUser.clear();
    errors.clear();
    userReadable = true;
    immutable = false;
    immutableGroups.clear();
    immutableGroupLengths.clear();
    immutableKeys.clear();

    for (const QString &path : layerPaths()) {
        VConfigFileContent content;
        parseFile(path, &content);
        errors += content.errors;
        applyLayer(content, &belowUser);
    }
    merged = belowUser;
    if (!userPath.isEmpty()) {
        VConfigFileContent content;
        parseFile(userPath, &content);
        errors += content.errors;
        userReadable = content.readable;
        applyLayer(content, &merged);
    }
    for (const QString &error : qAsConst(errors))
        vWarning(configArea) << "configuration:" << error;
}

void VConfigPrivate::applyLayer(const VConfigFileContent &content, QMap<QString, VConfigEntryMap> *map)
{
    // Whatever a lower copy locked stays as that copy gave it.
    if (immutable)
        return;
    if (immutableGroups.isEmpty() && immutableKeys.isEmpty()) {
        applyContent(content, map);
    } else {
        VConfigFileContent allowed = content;
        for (auto g = allowed.groups.begin(); g != allowed.groups.end(); ++g) {
            if (isGroupImmutable(g.key())) {
                g->clear();
                continue;
            }
            for (const QString &key : immutableKeys.value(g.key()))
                g->remove(key);
        }
        for (auto m = allowed.masked.begin(); m != allowed.masked.end(); ++m) {
            if (isGroupImmutable(m.key())) {
                m->clear();
                continue;
            }
            for (const QString &key : immutableKeys.value(m.key()))
                m->remove(key);
        }
        applyContent(allowed, map);
    }
    immutable = content.immutable;
    immutableGroups += content.immutableGroups;
    for (const QString &locked : content.immutableGroups)
        immutableGroupLengths.insert(locked.size());
    for (auto k = content.immutableKeys.cbegin(); k != content.immutableKeys.cend(); ++k)
        immutableKeys[k.key()] += k.value();
}

bool VConfigPrivate::isGroupImmutable(const QString &group) const
{
    if (immutable)
        return true;
    if (immutableGroups.isEmpty())
        return false;
    if (immutableGroups.contains(group))
        return true;
    // A group lies in every group whose path is a part of its own up to a
    // separator; only the parts as long as some locked path are looked up,
    // so that neither many locked groups nor a deep path cost each lookup
    // more than the path's length.
    for (int i = group.indexOf(separator); i >= 0; i = group.indexOf(separator, i + 1)) {
        if (immutableGroupLengths.contains(i) && immutableGroups.contains(group.left(i)))
            return true;
    }
    return false;
}

bool VConfigPrivate::isEntryImmutable(const QString &group, const QString &key) const
{
    return isGroupImmutable(group) || immutableKeys.value(group).contains(key);
}

bool VConfigPrivate::groupHidden(const QString &group) const
{
    for (auto it = deletedGroups.cbegin(); it != deletedGroups.cend(); ++it) {
        if (isSameOrBelow(group, it.key()))
            return true;
    }
    return false;
}

bool VConfigPrivate::lookup(const QString &group, const QString &key, QString *value) const
{
    QMutexLocker lock(&mutex);
    auto g = changes.constFind(group);
    if (g != changes.cend()) {
        auto c = g->constFind(key);
        if (c != g->cend()) {
            if (c->deleted)
                return false;
            *value = c->value;
            return true;
        }
    }
    if (groupHidden(group))
        return false;
    auto m = merged.constFind(group);
    if (m == merged.cend())
        return false;
    auto e = m->constFind(key);
    if (e == m->cend())
        return false;
    *value = e.value();
    return true;
}

void VConfigPrivate::write(const QString &group, const QString &key, const QString &value,
                           VConfig::WriteConfigFlags writeFlags)
{
    QMutexLocker lock(&mutex);
    if (isEntryImmutable(group, key))
        return;
    Change &c = changes[group][key];
    c.value = value;
    c.deleted = false;
    c.persistent = writeFlags & VConfig::Persistent;
}

void VConfigPrivate::remove(const QString &group, const QString &key, VConfig::WriteConfigFlags writeFlags)
{
    QMutexLocker lock(&mutex);
    if (isEntryImmutable(group, key))
        return;
    Change &c = changes[group][key];
    c.value.clear();
    c.deleted = true;
    c.persistent = writeFlags & VConfig::Persistent;
}

void VConfigPrivate::removeGroup(const QString &group, VConfig::WriteConfigFlags writeFlags)
{
    QMutexLocker lock(&mutex);
    if (isGroupImmutable(group))
        return;
    for (auto it = changes.begin(); it != changes.end();) {
        if (isSameOrBelow(it.key(), group))
            it = changes.erase(it);
        else
            ++it;
    }
    const bool persistent = writeFlags & VConfig::Persistent;
    // A persistent deletion wins over a memory-only one of the same group.
    deletedGroups[group] = deletedGroups.value(group, false) || persistent;
}

VConfigEntryMap VConfigPrivate::entries(const QString &group) const
{
    QMutexLocker lock(&mutex);
    VConfigEntryMap result;
    if (!groupHidden(group))
        result = merged.value(group);
    const auto g = changes.constFind(group);
    if (g != changes.cend()) {
        for (auto c = g->cbegin(); c != g->cend(); ++c) {
            if (c->deleted)
                result.remove(c.key());
            else
                result.insert(c.key(), c->value);
        }
    }
    return result;
}

bool VConfigPrivate::groupExists(const QString &group) const
{
    QMutexLocker lock(&mutex);
    if (!entries(group).isEmpty())
        return true;
    // A group that holds only nested groups exists too.
    const QString prefix = group + separator;
    auto below = [&](const auto &map) {
        for (auto it = map.lowerBound(prefix); it != map.cend() && it.key().startsWith(prefix); ++it) {
            if (!entries(it.key()).isEmpty())
                return true;
        }
        return false;
    };
    return below(merged) || below(changes);
}

QStringList VConfigPrivate::childGroups(const QString &parent) const
{
    QMutexLocker lock(&mutex);
    // Only the name one level below the parent is taken from each path: a
    // group nested thousands of levels deep costs its own length, not the
    // paths of every level above it.
    const QString prefix = parent.isEmpty() ? QString() : parent + separator;
    QSet<QString> names;
    auto collect = [&](const auto &map) {
        for (auto it = map.lowerBound(prefix); it != map.cend() && it.key().startsWith(prefix); ++it) {
            const QString &path = it.key();
            const int sep = path.indexOf(separator, prefix.size());
            const QString name = path.mid(prefix.size(), sep < 0 ? -1 : sep - prefix.size());
            if (name.isEmpty() || names.contains(name) || (parent.isEmpty() && name == rootGroup()))
                continue;
            if (!entries(path).isEmpty())
                names.insert(name);
        }
    };
    collect(merged);
    collect(changes);
    QStringList result(names.cbegin(), names.cend());
    result.sort();
    return result;
}

bool VConfigPrivate::isDirty() const
{
    QMutexLocker lock(&mutex);
    for (auto g = changes.cbegin(); g != changes.cend(); ++g) {
        for (auto c = g->cbegin(); c != g->cend(); ++c) {
            if (c->persistent)
                return true;
        }
    }
    for (auto it = deletedGroups.cbegin(); it != deletedGroups.cend(); ++it) {
        if (it.value())
            return true;
    }
    return false;
}

VConfig::AccessMode VConfigPrivate::accessMode() const
{
    if (userPath.isEmpty())
        return VConfig::ReadOnly;
    const QFileInfo info(userPath);
    if (info.exists())
        return info.isWritable() && userReadable ? VConfig::ReadWrite : VConfig::ReadOnly;
    // The nearest existing folder decides whether the file can be made.
    QString dir = info.absolutePath();
    while (!QFileInfo(dir).exists()) {
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir)
            break;
        dir = up;
    }
    return QFileInfo(dir).isWritable() ? VConfig::ReadWrite : VConfig::ReadOnly;
}

bool VConfigPrivate::sync()
{
    QMutexLocker lock(&mutex);
    if (!isDirty())
        return true;
    if (userPath.isEmpty())
        return false;

    QString target = userPath;
    const QFileInfo info(userPath);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            target = linked;
    }

    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir() && !VStandardDirs::makeDir(folder, 0700)) {
        vWarning(configArea) << "configuration: cannot create the folder" << folder;
        return false;
    }
    // Another writer of the same file waits while this one reads, merges
    // and writes. A folder that takes no lock file (the file itself may
    // still be writable) goes without.
    QLockFile fileLock(target + QStringLiteral(".lock"));
    fileLock.setStaleLockTime(10000);
    if (!fileLock.tryLock(5000) && fileLock.error() != QLockFile::PermissionError) {
        vWarning(configArea) << "configuration: not written, the file is locked:" << target;
        return false;
    }

    // Start from what the file holds now, so that whatever else was written
    // to it since it was read is kept.
    VConfigFileContent content;
    if (!parseFile(target, &content)) {
        vWarning(configArea) << "configuration: not written, the file cannot be read:" << target;
        return false;
    }

    for (auto it = deletedGroups.cbegin(); it != deletedGroups.cend(); ++it) {
        if (!it.value())
            continue;
        const QString &group = it.key();
        auto drop = [&group](auto &map) {
            for (auto m = map.begin(); m != map.end();) {
                if (isSameOrBelow(m.key(), group))
                    m = map.erase(m);
                else
                    ++m;
            }
        };
        drop(content.groups);
        drop(content.masked);
        drop(content.verbatim);
        for (auto below = belowUser.cbegin(); below != belowUser.cend(); ++below) {
            if (!isSameOrBelow(below.key(), group))
                continue;
            for (auto e = below->cbegin(); e != below->cend(); ++e)
                content.masked[below.key()].insert(e.key());
        }
    }
    for (auto g = changes.cbegin(); g != changes.cend(); ++g) {
        for (auto c = g->cbegin(); c != g->cend(); ++c) {
            if (!c->persistent)
                continue;
            if (c->deleted) {
                auto group = content.groups.find(g.key());
                if (group != content.groups.end()) {
                    group->remove(c.key());
                    // A group emptied here leaves no bare header behind.
                    if (group->isEmpty() && content.verbatim.value(g.key()).isEmpty())
                        content.groups.erase(group);
                }
                if (belowUser.value(g.key()).contains(c.key()))
                    content.masked[g.key()].insert(c.key());
            } else {
                content.groups[g.key()].insert(c.key(), c->value);
                auto masked = content.masked.find(g.key());
                if (masked != content.masked.end())
                    masked->remove(c.key());
            }
        }
    }

    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    const QByteArray bytes = serialize(content);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        vWarning(configArea) << "configuration: cannot write" << target << file.errorString();
        file.cancelWriting();
        return false;
    }

    // What was written is on disk now; memory-only changes stay.
    for (auto g = changes.begin(); g != changes.end();) {
        for (auto c = g->begin(); c != g->end();) {
            if (c->persistent)
                c = g->erase(c);
            else
                ++c;
        }
        if (g->isEmpty())
            g = changes.erase(g);
        else
            ++g;
    }
    for (auto it = deletedGroups.begin(); it != deletedGroups.end();) {
        if (it.value())
            it = deletedGroups.erase(it);
        else
            ++it;
    }
    load();
    return true;
}

// ---- VConfig --------------------------------------------------------------

VConfig::VConfig(const QString &file, OpenFlags mode, const char *resourceType)
    : d(new VConfigPrivate)
{
    d->fileName = file.isEmpty() ? QString::fromUtf8(VGlobal::mainComponent().componentName()) + QStringLiteral("rc")
                                 : file;
    d->flags = mode;
    d->resource = resourceType && *resourceType ? QByteArray(resourceType) : QByteArray("config");
    if (QDir::isAbsolutePath(d->fileName)) {
        d->userPath = QDir::cleanPath(d->fileName);
    } else {
        const QString dir = VGlobal::dirs()->saveLocation(d->resource.constData(), QString(), false);
        if (!dir.isEmpty())
            d->userPath = dir + d->fileName;
    }
    d->load();
}

VConfig::~VConfig()
{
    if (d->isDirty() && !d->sync())
        vWarning(configArea) << "configuration: changes to" << d->fileName << "were lost";
    delete d;
}

QString VConfig::name() const
{
    return d->fileName;
}

QString VConfig::filePath() const
{
    return d->userPath;
}

VConfig::OpenFlags VConfig::openFlags() const
{
    return d->flags;
}

QByteArray VConfig::resourceType() const
{
    return d->resource;
}

VConfig::AccessMode VConfig::accessMode() const
{
    QMutexLocker lock(&d->mutex);
    return d->accessMode();
}

bool VConfig::isConfigWritable(bool warnUser)
{
    const bool writable = accessMode() == ReadWrite;
    if (!writable && warnUser)
        vWarning(configArea) << "configuration: cannot write" << d->userPath;
    return writable;
}

bool VConfig::sync()
{
    return d->sync();
}

bool VConfig::isDirty() const
{
    return d->isDirty();
}

void VConfig::markAsClean()
{
    QMutexLocker lock(&d->mutex);
    d->changes.clear();
    d->deletedGroups.clear();
}

void VConfig::reparseConfiguration()
{
    QMutexLocker lock(&d->mutex);
    // Pending changes are written first rather than thrown away.
    if (d->isDirty())
        d->sync();
    d->load();
}

QStringList VConfig::groupList() const
{
    QMutexLocker lock(&d->mutex);
    return d->childGroups(QString());
}

bool VConfig::hasGroup(const QString &group) const
{
    QMutexLocker lock(&d->mutex);
    return d->groupExists(group.isEmpty() ? VConfigPrivate::rootGroup() : group);
}

VConfigGroup VConfig::group(const QString &group)
{
    return VConfigGroup(this, group);
}

const VConfigGroup VConfig::group(const QString &group) const
{
    return VConfigGroup(this, group);
}

void VConfig::deleteGroup(const QString &group, WriteConfigFlags flags)
{
    d->removeGroup(group.isEmpty() ? VConfigPrivate::rootGroup() : group, flags);
}

QMap<QString, QString> VConfig::entryMap(const QString &group) const
{
    return d->entries(group.isEmpty() ? VConfigPrivate::rootGroup() : group);
}

bool VConfig::isImmutable() const
{
    QMutexLocker lock(&d->mutex);
    return d->immutable;
}

bool VConfig::isGroupImmutable(const QString &group) const
{
    QMutexLocker lock(&d->mutex);
    return d->isGroupImmutable(group.isEmpty() ? VConfigPrivate::rootGroup() : group);
}

QStringList VConfig::parseErrors() const
{
    QMutexLocker lock(&d->mutex);
    return d->errors;
}
