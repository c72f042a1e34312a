#include "vcharsets.h"

#include <QSet>
#include <QTextCodec>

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

QString simplified(const QString &name)
{
    return name.trimmed().toLower();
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
