/*
 * Collects the bytes given to feed() and works out their encoding only when state(), encoding() or
 * confidence() is asked. analyse() then runs its tests in a fixed order, from strong evidence to
 * weak: byte-order mark, UTF-8 structure, UTF-16 pattern, and last the uchardet library together
 * with the candidate list of the chosen prober type. The first test that gives an answer decides.
 * The answer is cached in the private object, and new data, reset() or a change of type makes it
 * stale. A guess with confidence 0 stands for no answer throughout.
 */
#include "vencodingprober.h"

#include "vlocalizedstring.h"

#include <QTextCodec>

#include <uchardet/uchardet.h>

#include <cstring>

namespace
{
// Enough to judge; a larger start of a file adds nothing but time.
const int MaxKept = 1024 * 1024;

// A default Guess means "no answer"; callers test confidence > 0 and not the name.
struct Guess {
    QByteArray encoding;
    float confidence = 0.0f;
};

// Ties a prober type to its candidate codec names. The list must end in nullptr, as the loops in
// analyse() have no other stop.
struct Group {
    VEncodingProber::ProberType type;
    const char *const *encodings;
};

// In these lists the order counts: when two candidates score the same, analyse() keeps the earlier
// one.
const char *const s_arabic[] = {"windows-1256", "ISO-8859-6", nullptr};
const char *const s_baltic[] = {"windows-1257", "ISO-8859-13", "ISO-8859-4", nullptr};
const char *const s_central[] = {"windows-1250", "ISO-8859-2", "IBM852", nullptr};
const char *const s_chineseSimplified[] = {"GB18030", "GBK", "GB2312", nullptr};
const char *const s_chineseTraditional[] = {"Big5", "Big5-HKSCS", nullptr};
const char *const s_cyrillic[] = {"windows-1251", "KOI8-R", "KOI8-U", "ISO-8859-5", "IBM866", nullptr};
const char *const s_greek[] = {"ISO-8859-7", "windows-1253", nullptr};
const char *const s_hebrew[] = {"windows-1255", "ISO-8859-8", nullptr};
const char *const s_japanese[] = {"Shift_JIS", "EUC-JP", "ISO-2022-JP", nullptr};
const char *const s_korean[] = {"EUC-KR", "cp949", nullptr};
const char *const s_saami[] = {"ISO-8859-10", "windows-1252", nullptr};
const char *const s_southEast[] = {"ISO-8859-16", "windows-1250", "ISO-8859-2", nullptr};
const char *const s_thai[] = {"TIS-620", "IBM874", nullptr};
const char *const s_turkish[] = {"windows-1254", "ISO-8859-9", nullptr};
// A byte such as 0xe9 is the same letter in all three, so their scores often tie and windows-1252
// is chosen for being first.
const char *const s_western[] = {"windows-1252", "ISO-8859-15", "ISO-8859-1", nullptr};

// None, Universal, Other and Unicode have no entry here. analyse() returns early for None and
// Unicode and takes the missing list of the other two as "any encoding".
const Group s_groups[] = {
    {VEncodingProber::Arabic, s_arabic},
    {VEncodingProber::Baltic, s_baltic},
    {VEncodingProber::CentralEuropean, s_central},
    {VEncodingProber::ChineseSimplified, s_chineseSimplified},
    {VEncodingProber::ChineseTraditional, s_chineseTraditional},
    {VEncodingProber::Cyrillic, s_cyrillic},
    {VEncodingProber::Greek, s_greek},
    {VEncodingProber::Hebrew, s_hebrew},
    {VEncodingProber::Japanese, s_japanese},
    {VEncodingProber::Korean, s_korean},
    {VEncodingProber::NorthernSaami, s_saami},
    {VEncodingProber::SouthEasternEurope, s_southEast},
    {VEncodingProber::Thai, s_thai},
    {VEncodingProber::Turkish, s_turkish},
    {VEncodingProber::WesternEuropean, s_western},
};

const char *const *encodingsOf(VEncodingProber::ProberType type)
{
    for (const Group &group : s_groups) {
        if (group.type == type)
            return group.encodings;
    }
    return nullptr;
}

// Compares the codec objects, not the names, so two aliases of one encoding match although they
// are spelled differently. An unknown name matches nothing, not even itself.
bool sameCodec(const QByteArray &a, const QByteArray &b)
{
    QTextCodec *ca = QTextCodec::codecForName(a);
    return ca && ca == QTextCodec::codecForName(b);
}

Guess byteOrderMark(const QByteArray &data)
{
    // Read as unsigned, since plain char may be signed and would then not compare equal to values
    // such as 0xef.
    const auto *b = reinterpret_cast<const unsigned char *>(data.constData());
    const int n = data.size();
    if (n >= 3 && b[0] == 0xef && b[1] == 0xbb && b[2] == 0xbf)
        return {"UTF-8", 0.99f};
    // Has to come before the UTF-16LE test: the mark ff fe 00 00 begins with ff fe and would be
    // taken for UTF-16LE.
    if (n >= 4 && b[0] == 0xff && b[1] == 0xfe && b[2] == 0 && b[3] == 0)
        return {"UTF-32LE", 0.99f};
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xfe && b[3] == 0xff)
        return {"UTF-32BE", 0.99f};
    if (n >= 2 && b[0] == 0xff && b[1] == 0xfe)
        return {"UTF-16LE", 0.99f};
    if (n >= 2 && b[0] == 0xfe && b[1] == 0xff)
        return {"UTF-16BE", 0.99f};
    return {};
}

// Text in UTF-16 without a mark: the high byte of each pair takes only a
// few values (zero for Latin text, 0x03 for Greek, 0x04 for Cyrillic, ...),
// and the pairs decode to ordinary characters.
Guess utf16Pattern(const QByteArray &data)
{
    // An odd last byte is left out, and data of fewer than 8 bytes is too short for the statistics
    // below.
    const int pairs = data.size() / 2;
    if (pairs < 4)
        return {};
    for (int high : {1, 0}) { // little endian: high byte second
        int counts[256] = {};
        for (int i = 0; i < pairs; ++i)
            ++counts[static_cast<unsigned char>(data.at(2 * i + high))];
        // Finds the two largest counts in one pass; when a new largest appears, the old one moves
        // down to second place.
        int first = 0, second = 0;
        for (int c : counts) {
            if (c > first) {
                second = first;
                first = c;
            } else if (c > second) {
                second = c;
            }
        }
        // The two commonest high bytes must cover 90% of the pairs. Two are allowed because
        // Cyrillic text, for example, mixes 0x04 for letters with 0x00 for spaces. Of 100 pairs,
        // counts of 70 and 22 pass (920 >= 900), while 70 and 15 do not (850 < 900).
        if ((first + second) * 10 < pairs * 9)
            continue;
        const char *name = high == 1 ? "UTF-16LE" : "UTF-16BE";
        QTextCodec *codec = QTextCodec::codecForName(name);
        // With IgnoreHeader the codec does not look for a byte-order mark and keeps to the byte
        // order in its name.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QString text = codec->toUnicode(data.constData(), pairs * 2, &state);
        if (state.invalidChars > 0)
            continue;
        // Counts UTF-16 units, so a character beyond U+FFFF arrives as two surrogates and both
        // count as not ordinary.
        int good = 0;
        for (const QChar c : text) {
            const QChar::Category category = c.category();
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
                || (category != QChar::Other_Control && category != QChar::Other_NotAssigned
                    && category != QChar::Other_PrivateUse && category != QChar::Other_Surrogate))
                ++good;
        }
        // Of 100 characters, 98 good ones are enough and 97 are not. On failure the loop goes on
        // to the other byte order.
        if (good * 100 >= text.size() * 98)
            return {name, 0.8f};
    }
    return {};
}

// Checks the UTF-8 structure; an incomplete sequence at the very end is
// accepted, since the data may be only the start of a file.
bool validUtf8(const QByteArray &data, int *multiByte, bool *hasNul)
{
    *multiByte = 0;
    *hasNul = false;
    const auto *b = reinterpret_cast<const unsigned char *>(data.constData());
    const int n = data.size();
    int i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (c == 0)
                *hasNul = true;
            ++i;
            continue;
        }
        int length;
        unsigned int min;
        unsigned int cp;
        // 0xc0 and 0xc1 are left out because they could only start overlong forms, and lead bytes
        // above 0xf4 would go past U+10FFFF.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2, min = 0x80, cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3, min = 0x800, cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4, min = 0x10000, cp = c & 0x07;
        } else {
            // Continuation bytes without a lead byte (0x80 to 0xbf) are refused here too.
            return false;
        }
        // The sequence is cut off by the end of the data: what is there must be continuation
        // bytes, and it is not counted in multiByte. ASCII followed by a lone e2 82 is thus valid
        // with a count of 0.
        if (i + length > n) {
            for (int k = i + 1; k < n; ++k) {
                if ((b[k] & 0xc0) != 0x80)
                    return false;
            }
            break;
        }
        for (int k = 1; k < length; ++k) {
            if ((b[i + k] & 0xc0) != 0x80)
                return false;
            // Each continuation byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac.
            cp = (cp << 6) | (b[i + k] & 0x3f);
        }
        // Refuses values written with more bytes than needed (e0 80 80 gives 0, below 0x800),
        // values past the last code point (f4 90 80 80 gives 0x110000) and the surrogates.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        ++*multiByte;
        i += length;
    }
    return true;
}

// How much the bytes look like text in the encoding: decodable, letters
// rather than controls and symbols, lower case inside words. -1 when the
// bytes do not decode at all.
double plausibility(const QByteArray &data, const char *encoding)
{
    // A codec missing from this Qt build scores like bytes that do not decode, so the candidate
    // drops out.
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec)
        return -1;
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QString text = codec->toUnicode(data.constData(), data.size(), &state);
    // A single invalid character rules the encoding out, however well the rest reads.
    if (state.invalidChars > 0)
        return -1;
    int nonAscii = 0;
    double score = 0;
    QChar previous;
    for (const QChar c : text) {
        // ASCII tells nothing about the candidates and is not scored, but it is remembered so that
        // the case rule below sees the letter before.
        if (c.unicode() < 0x80) {
            previous = c;
            continue;
        }
        ++nonAscii;
        // An accented lower-case letter adds 1, as do letters of scripts without case. A capital
        // adds 0.5 at the start of a word but costs 1 right after a lower-case letter, which is
        // typical of a wrong code page.
        if (c.unicode() == 0 || c.unicode() == 0xfffd || c.category() == QChar::Other_NotAssigned
            || c.category() == QChar::Other_Control)
            score -= 3;
        else if (c.isLower() || (c.isLetter() && !c.isUpper()))
            score += 1;
        else if (c.isUpper())
            score += previous.isLetter() && previous.isLower() ? -1 : 0.5;
        else
            score -= 0.5; // symbols and punctuation are rarer than letters
        previous = c;
    }
    // The mean over the non-ASCII characters, at most 1 and at least -3, does not depend on the
    // length of the data.
    return nonAscii ? score / nonAscii : 0;
}

Guess generalDetector(const QByteArray &data)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return {};
    Guess guess;
    if (uchardet_handle_data(detector, data.constData(), size_t(data.size())) == 0) {
        uchardet_data_end(detector);
        // The name belongs to the detector, so it is copied into the guess before
        // uchardet_delete().
        const char *name = uchardet_get_charset(detector);
        if (name && *name)
            guess.encoding = QByteArray(name);
    }
    uchardet_delete(detector);
    // Names the detector uses that QTextCodec spells otherwise.
    if (guess.encoding == "UHC")
        guess.encoding = "cp949";
    // Falls back to EUC-KR where Qt has no cp949 codec.
    if (!guess.encoding.isEmpty() && !QTextCodec::codecForName(guess.encoding) && guess.encoding == "cp949")
        guess.encoding = "EUC-KR";
    // A name without a codec is dropped, because callers of encoding() expect one that QTextCodec
    // can open.
    if (guess.encoding.isEmpty() || !QTextCodec::codecForName(guess.encoding))
        return {};
    // A fixed value, below the 0.99 of a byte-order mark; it does not reflect how sure uchardet
    // was.
    guess.confidence = 0.8f;
    return guess;
}

// The state starts as NotMe, so each early return of an empty guess leaves it right; the other
// paths set it before they return.
Guess analyse(const QByteArray &data, VEncodingProber::ProberType type, VEncodingProber::ProberState *state)
{
    *state = VEncodingProber::NotMe;
    if (type == VEncodingProber::None || data.isEmpty())
        return {};

    // A mark wins over the chosen type: a Greek prober also answers UTF-8 for data that starts
    // with ef bb bf.
    Guess guess = byteOrderMark(data);
    if (guess.confidence > 0) {
        *state = VEncodingProber::FoundIt;
        return guess;
    }
    int multiByte = 0;
    bool hasNul = false;
    const bool utf8 = validUtf8(data, &multiByte, &hasNul);
    // Latin text in UTF-16 is also valid UTF-8, only with a NUL in every other byte ("A" is 41
    // 00), so NULs alone are reason enough to try UTF-16.
    if (hasNul || !utf8) {
        guess = utf16Pattern(data);
        if (guess.confidence > 0) {
            *state = VEncodingProber::Probing;
            return guess;
        }
    }
    if (utf8 && !hasNul) {
        *state = multiByte > 0 ? VEncodingProber::FoundIt : VEncodingProber::Probing;
        // Plain ASCII is read the same in UTF-8.
        return {"UTF-8", multiByte > 0 ? 0.99f : 0.9f};
    }
    if (type == VEncodingProber::Unicode)
        return {};

    const char *const *candidates = encodingsOf(type);
    const Guess general = generalDetector(data);
    // The data cannot be NUL-free UTF-8 any more at this point, which is why a UTF-8 verdict of
    // the detector is passed over.
    if (!candidates) {
        // Universal and Other: whatever the general detector says, else a
        // weak single-byte guess that leaves the choice to the caller.
        if (general.confidence > 0 && !sameCodec(general.encoding, "UTF-8")) {
            *state = VEncodingProber::Probing;
            return general;
        }
        *state = VEncodingProber::Probing;
        return {"windows-1252", 0.3f};
    }

    // The detector's answer counts only if it belongs to the group; it is returned under the name
    // in the list.
    for (int i = 0; candidates[i]; ++i) {
        if (general.confidence > 0 && sameCodec(general.encoding, candidates[i])) {
            *state = VEncodingProber::Probing;
            return {candidates[i], general.confidence};
        }
    }
    // Starts below the -1 of undecodable data. A mean of -2 or less leaves bestName null, which
    // the test after the loop covers as well.
    double best = -2;
    const char *bestName = nullptr;
    for (int i = 0; candidates[i]; ++i) {
        const double score = plausibility(data, candidates[i]);
        if (score > best) {
            best = score;
            bestName = candidates[i];
        }
    }
    if (!bestName || best < 0) {
        *state = VEncodingProber::NotMe;
        return {};
    }
    *state = VEncodingProber::Probing;
    // Nine lower-case letters and one symbol average (9 - 0.5) / 10 = 0.85 and give 0.6; a mean
    // below 0.7 gives 0.3.
    return {bestName, best >= 0.7 ? 0.6f : 0.3f};
}

// Indexed by the number of the ProberType, so the entries must keep the order of the enum: Greek
// is 8 and so is its name here. The macro only marks the text for translation and leaves it in
// English.
const char *const s_typeNames[] = {
    QT_TRANSLATE_NOOP("VEncodingProber", "Disabled"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Universal"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Arabic"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Baltic"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Central European"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Chinese Simplified"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Chinese Traditional"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Cyrillic"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Greek"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Hebrew"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Japanese"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Korean"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Northern Saami"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Other"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Southeast European"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Thai"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Turkish"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Unicode"),
    QT_TRANSLATE_NOOP("VEncodingProber", "Western European"),
};
}

// Holds the data and the cached result. guess and state belong to the data only while analysed is
// true; every change of data or type must clear that flag.
class VEncodingProberPrivate
{
public:
    VEncodingProber::ProberType type = VEncodingProber::Universal;
    QByteArray data;
    bool analysed = false;
    Guess guess;
    VEncodingProber::ProberState state = VEncodingProber::Probing;

    void update()
    {
        if (analysed)
            return;
        guess = analyse(data, type, &state);
        analysed = true;
    }
};

VEncodingProber::VEncodingProber(ProberType type)
    : d(new VEncodingProberPrivate)
{
    d->type = type;
}

// Defined here, where the private class is complete, as unique_ptr needs that to delete it.
VEncodingProber::~VEncodingProber() = default;

// Keeps the prober type. The old guess stays in place until the next update() overwrites it.
void VEncodingProber::reset()
{
    d->data.clear();
    d->analysed = false;
}

VEncodingProber::ProberState VEncodingProber::feed(const QByteArray &data)
{
    return feed(data.constData(), data.size());
}

// Once MaxKept bytes are held, further data is ignored and a finished analysis stays valid.
VEncodingProber::ProberState VEncodingProber::feed(const char *data, int length)
{
    if (data && length > 0 && d->data.size() < MaxKept) {
        // Cuts the piece at the limit: with 1048000 bytes held, 576 more are taken, even from a
        // piece of 1000.
        d->data.append(data, qMin(length, MaxKept - d->data.size()));
        d->analysed = false;
    }
    // The full analysis waits for the first question about the result, so
    // that feeding many small pieces stays cheap.
    if (d->analysed)
        return d->state;
    if (d->type == None)
        return NotMe;
    // Looks at all the data kept so far, so a mark split over two calls is still found.
    if (byteOrderMark(d->data).confidence > 0)
        return FoundIt;
    return Probing;
}

// Const for the caller, yet the first call fills the cache behind d; threads sharing one prober
// need a lock even for these getters.
VEncodingProber::ProberState VEncodingProber::state() const
{
    d->update();
    return d->state;
}

QByteArray VEncodingProber::encoding() const
{
    d->update();
    return d->guess.encoding;
}

float VEncodingProber::confidence() const
{
    d->update();
    return d->guess.confidence;
}

VEncodingProber::ProberType VEncodingProber::proberType() const
{
    return d->type;
}

// The data fed so far is kept and judged again under the new type at the next question.
void VEncodingProber::setProberType(ProberType type)
{
    d->type = type;
    d->analysed = false;
}

QString VEncodingProber::nameForProberType(ProberType type)
{
    const int index = int(type);
    if (index < 0 || index >= int(sizeof s_typeNames / sizeof s_typeNames[0]))
        return QString();
    return i18nc("@item Text character set", s_typeNames[index]);
}

// Accepts the translated name as well as the English one, so a name saved under another language
// setting is found if it was the English form. The comparison is case-sensitive.
VEncodingProber::ProberType VEncodingProber::proberTypeForName(const QString &name)
{
    for (int i = 0; i < int(sizeof s_typeNames / sizeof s_typeNames[0]); ++i) {
        if (name == nameForProberType(ProberType(i)) || name == QLatin1String(s_typeNames[i]))
            return ProberType(i);
    }
    return None;
}
