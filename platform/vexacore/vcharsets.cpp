#include "vcharsets.h"

#include "vlocalizedstring.h"

#include <QSet>
#include <QTextCodec>
#include <QVector>

namespace
{
// Names used by older programs and files that the codec registry does not
// know under that spelling.
struct Alias {
    const char *name;
    const char *codec;
};
const Alias aliases[] = {
    {"jis7", "ISO-2022-JP"},
    {"iso-8859-11", "TIS-620"},
    {"iso8859-11", "TIS-620"},
    {"tis620-0", "TIS-620"},
    {"gb2312", "GB18030"},
    {"gbk", "GB18030"},
    {"x-euc-tw", "Big5"},
    {"ucs-2", "UTF-16"},
    {"ucs2", "UTF-16"},
    {"utf-16be", "UTF-16BE"},
    {"ks_c_5601-1987", "windows-949"},
};

// The encodings offered to users, by script; only those the codec registry
// knows are listed.
struct Script {
    const char *name;
    const char *encodings[8];
};
const Script scripts[] = {
    {"Arabic", {"ISO-8859-6", "windows-1256"}},
    {"Baltic", {"ISO-8859-4", "ISO-8859-13", "windows-1257"}},
    {"Central European", {"ISO-8859-2", "ISO-8859-3", "ISO-8859-10", "windows-1250"}},
    {"Chinese Simplified", {"GB18030", "GBK", "GB2312"}},
    {"Chinese Traditional", {"Big5", "Big5-HKSCS"}},
    {"Cyrillic", {"ISO-8859-5", "KOI8-R", "KOI8-U", "windows-1251", "IBM866"}},
    {"Greek", {"ISO-8859-7", "windows-1253"}},
    {"Hebrew", {"ISO-8859-8", "ISO-8859-8-I", "windows-1255"}},
    {"Japanese", {"EUC-JP", "Shift_JIS", "ISO-2022-JP"}},
    {"Korean", {"EUC-KR"}},
    {"Thai", {"TIS-620"}},
    {"Turkish", {"ISO-8859-9", "windows-1254"}},
    {"Unicode", {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "UTF-32"}},
    {"Western European", {"ISO-8859-1", "ISO-8859-15", "ISO-8859-14", "windows-1252", "IBM850"}},
};

QString simplified(const QString &name)
{
    return name.trimmed().toLower();
}

// The encodings of each script that the codec registry knows, looked up once:
// a name it does not know costs a search through all its codecs every time.
const QVector<QStringList> &knownEncodings()
{
    static const QVector<QStringList> known = []() {
        QVector<QStringList> result;
        for (const Script &script : scripts) {
            QStringList names;
            for (const char *encoding : script.encodings) {
                if (encoding && QTextCodec::codecForName(encoding))
                    names.append(QString::fromLatin1(encoding));
            }
            result.append(names);
        }
        return result;
    }();
    return known;
}
}

VCharsets::VCharsets() = default;
VCharsets::~VCharsets() = default;

QString VCharsets::encodingForName(const QString &descriptiveName) const
{
    const int open = descriptiveName.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return descriptiveName.trimmed();
    const int close = descriptiveName.indexOf(QLatin1Char(')'), open);
    const QString inner = descriptiveName.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
    return inner.isEmpty() ? descriptiveName.trimmed() : inner;
}

QTextCodec *VCharsets::codecForName(const QString &name) const
{
    bool known = false;
    return codecForName(name, known);
}

QTextCodec *VCharsets::codecForName(const QString &name, bool &known) const
{
    known = false;
    QTextCodec *latin1 = QTextCodec::codecForName("ISO-8859-1");
    const QString wanted = simplified(encodingForName(name));
    if (wanted.isEmpty())
        return latin1;

    QTextCodec *codec = nullptr;
    for (const Alias &alias : aliases) {
        if (wanted == QLatin1String(alias.name)) {
            codec = QTextCodec::codecForName(alias.codec);
            break;
        }
    }
    if (!codec) {
        // The registry itself ignores case and punctuation between letters
        // and digits, so "iso 8859-15" and "ISO_8859-15" reach the same codec.
        codec = QTextCodec::codecForName(wanted.toLatin1());
    }
    if (!codec) {
        QString spaced = wanted;
        spaced.replace(QLatin1Char(' '), QLatin1Char('-'));
        spaced.replace(QLatin1Char('_'), QLatin1Char('-'));
        codec = QTextCodec::codecForName(spaced.toLatin1());
    }
    if (!codec)
        return latin1;
    known = true;
    return codec;
}

QStringList VCharsets::availableEncodingNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (int mib : QTextCodec::availableMibs()) {
        QTextCodec *codec = QTextCodec::codecForMib(mib);
        if (!codec)
            continue;
        const QString name = QString::fromLatin1(codec->name());
        if (seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        names.append(name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QList<QStringList> VCharsets::encodingsByScript() const
{
    QList<QStringList> result;
    const QVector<QStringList> &known = knownEncodings();
    for (int i = 0; i < known.size(); ++i) {
        if (known.at(i).isEmpty())
            continue;
        QStringList entry{i18nc("@item Text character set", scripts[i].name)};
        entry += known.at(i);
        result.append(entry);
    }
    return result;
}

QString VCharsets::descriptionForEncoding(const QString &encoding) const
{
    const QString wanted = simplified(encoding);
    for (const Script &script : scripts) {
        for (const char *name : script.encodings) {
            if (name && wanted == QString::fromLatin1(name).toLower())
                return i18nc("@item %1 character set, %2 encoding", "%1 ( %2 )",
                             i18nc("@item Text character set", script.name), QString::fromLatin1(name));
        }
    }
    return i18nc("@item", "Other encoding (%1)", encoding);
}

QStringList VCharsets::descriptiveEncodingNames() const
{
    QStringList result;
    for (const QStringList &entry : encodingsByScript()) {
        for (int i = 1; i < entry.size(); ++i)
            result.append(i18nc("@item %1 character set, %2 encoding", "%1 ( %2 )", entry.first(), entry.at(i)));
    }
    result.sort(Qt::CaseInsensitive);
    return result;
}
