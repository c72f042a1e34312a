/*
 * Packs keys into single UTF-16 characters and unpacks them, so that a key sequence fits in a
 * plain QString. A key written as a tag becomes U+E000 + 16 * index + modifier bits, with shift as
 * 1, control as 2, alt as 4 and meta as 8; ordinary text stays as it is. The static index table
 * and the names of the Qt::Key enumerators fill the lookup tables when the shared parser is built,
 * and the conversions only read them. A key event without usable text is first written as a tag
 * and then sent through the encoder for written sequences, so both ways give the same character.
 */
#include "orvikkeyparser.h"

#include <QKeyEvent>
#include <QMetaEnum>

namespace
{
// One row of the table below. Names are in lower case, since encodeKeySequence lowers a tag before
// it looks up its parts.
struct KeyIndex {
    int index;
    const char *name;
};

// The key indices; the special keys come first, then letters, punctuation,
// space and digits, and "cr" last. "invalid", the key of a code without a
// name and of every unlisted name, takes the one free index among them, so
// that it too encodes as one private-use character.
const int s_invalidIndex = 336;
// A one-character name takes its code point as index while it fits the
// 16-bit encoding: U+E000 + 16 * 511 + 15 is U+FFFF.
const int s_largestCharIndex = 511;

// The index is part of the encoded character, so changing one changes the meaning of text that is
// already encoded. "<esc>" is 0xE000 + 16 * 1, U+E010, and "<c-a>" is 0xE000 + 16 * 282 + 2,
// U+F1A2. An index may stand in one row only, because m_keyCodeToName is filled as the inverse of
// this table, and it must not pass 511.
const KeyIndex s_keyIndices[] = {{s_invalidIndex, "invalid"},
                                 {1, "esc"},
                                 {2, "tab"},
                                 {3, "backtab"},
                                 {4, "backspace"},
                                 {5, "return"},
                                 {6, "enter"},
                                 {7, "insert"},
                                 {8, "delete"},
                                 {9, "pause"},
                                 {10, "print"},
                                 {11, "sysreq"},
                                 {12, "clear"},
                                 {13, "home"},
                                 {14, "end"},
                                 {15, "left"},
                                 {16, "up"},
                                 {17, "right"},
                                 {18, "down"},
                                 {19, "pageup"},
                                 {20, "pagedown"},
                                 {21, "shift"},
                                 {22, "control"},
                                 {23, "meta"},
                                 {24, "alt"},
                                 {25, "altgr"},
                                 {26, "capslock"},
                                 {27, "numlock"},
                                 {28, "scrolllock"},
                                 {29, "f1"},
                                 {30, "f2"},
                                 {31, "f3"},
                                 {32, "f4"},
                                 {33, "f5"},
                                 {34, "f6"},
                                 {35, "f7"},
                                 {36, "f8"},
                                 {37, "f9"},
                                 {38, "f10"},
                                 {39, "f11"},
                                 {40, "f12"},
                                 {41, "f13"},
                                 {42, "f14"},
                                 {43, "f15"},
                                 {44, "f16"},
                                 {45, "f17"},
                                 {46, "f18"},
                                 {47, "f19"},
                                 {48, "f20"},
                                 {49, "f21"},
                                 {50, "f22"},
                                 {51, "f23"},
                                 {52, "f24"},
                                 {53, "f25"},
                                 {54, "f26"},
                                 {55, "f27"},
                                 {56, "f28"},
                                 {57, "f29"},
                                 {58, "f30"},
                                 {59, "f31"},
                                 {60, "f32"},
                                 {61, "f33"},
                                 {62, "f34"},
                                 {63, "f35"},
                                 {64, "super_l"},
                                 {65, "super_r"},
                                 {66, "menu"},
                                 {67, "hyper_l"},
                                 {68, "hyper_r"},
                                 {69, "help"},
                                 {70, "direction_l"},
                                 {71, "direction_r"},
                                 {172, "multi_key"},
                                 {173, "codeinput"},
                                 {174, "singlecandidate"},
                                 {175, "multiplecandidate"},
                                 {176, "previouscandidate"},
                                 {177, "mode_switch"},
                                 {178, "kanji"},
                                 {179, "muhenkan"},
                                 {180, "henkan"},
                                 {181, "romaji"},
                                 {182, "hiragana"},
                                 {183, "katakana"},
                                 {184, "hiragana_katakana"},
                                 {185, "zenkaku"},
                                 {186, "hankaku"},
                                 {187, "zenkaku_hankaku"},
                                 {188, "touroku"},
                                 {189, "massyo"},
                                 {190, "kana_lock"},
                                 {191, "kana_shift"},
                                 {192, "eisu_shift"},
                                 {193, "eisu_toggle"},
                                 {194, "hangul"},
                                 {195, "hangul_start"},
                                 {196, "hangul_end"},
                                 {197, "hangul_hanja"},
                                 {198, "hangul_jamo"},
                                 {199, "hangul_romaja"},
                                 {200, "hangul_jeonja"},
                                 {201, "hangul_banja"},
                                 {202, "hangul_prehanja"},
                                 {203, "hangul_posthanja"},
                                 {204, "hangul_special"},
                                 {205, "dead_grave"},
                                 {206, "dead_acute"},
                                 {207, "dead_circumflex"},
                                 {208, "dead_tilde"},
                                 {209, "dead_macron"},
                                 {210, "dead_breve"},
                                 {211, "dead_abovedot"},
                                 {212, "dead_diaeresis"},
                                 {213, "dead_abovering"},
                                 {214, "dead_doubleacute"},
                                 {215, "dead_caron"},
                                 {216, "dead_cedilla"},
                                 {217, "dead_ogonek"},
                                 {218, "dead_iota"},
                                 {219, "dead_voiced_sound"},
                                 {220, "dead_semivoiced_sound"},
                                 {221, "dead_belowdot"},
                                 {222, "dead_hook"},
                                 {223, "dead_horn"},
                                 {224, "back"},
                                 {225, "forward"},
                                 {226, "stop"},
                                 {227, "refresh"},
                                 {228, "volumedown"},
                                 {229, "volumemute"},
                                 {230, "volumeup"},
                                 {231, "bassboost"},
                                 {232, "bassup"},
                                 {233, "bassdown"},
                                 {234, "trebleup"},
                                 {235, "trebledown"},
                                 {236, "mediaplay"},
                                 {237, "mediastop"},
                                 {238, "mediaprevious"},
                                 {239, "medianext"},
                                 {240, "mediarecord"},
                                 {241, "homepage"},
                                 {242, "favorites"},
                                 {243, "search"},
                                 {244, "standby"},
                                 {245, "openurl"},
                                 {246, "launchmail"},
                                 {247, "launchmedia"},
                                 {248, "launch0"},
                                 {249, "launch1"},
                                 {250, "launch2"},
                                 {251, "launch3"},
                                 {252, "launch4"},
                                 {253, "launch5"},
                                 {254, "launch6"},
                                 {255, "launch7"},
                                 {256, "launch8"},
                                 {257, "launch9"},
                                 {258, "launcha"},
                                 {259, "launchb"},
                                 {260, "launchc"},
                                 {261, "launchd"},
                                 {262, "launche"},
                                 {263, "launchf"},
                                 {264, "medialast"},
                                 {265, "unknown"},
                                 {266, "call"},
                                 {267, "context1"},
                                 {268, "context2"},
                                 {269, "context3"},
                                 {270, "context4"},
                                 {271, "flip"},
                                 {272, "hangup"},
                                 {273, "no"},
                                 {274, "select"},
                                 {275, "yes"},
                                 {276, "execute"},
                                 {277, "printer"},
                                 {278, "play"},
                                 {279, "sleep"},
                                 {280, "zoom"},
                                 {281, "cancel"},
                                 {282, "a"},
                                 {283, "b"},
                                 {284, "c"},
                                 {285, "d"},
                                 {286, "e"},
                                 {287, "f"},
                                 {288, "g"},
                                 {289, "h"},
                                 {290, "i"},
                                 {291, "j"},
                                 {292, "k"},
                                 {293, "l"},
                                 {294, "m"},
                                 {295, "n"},
                                 {296, "o"},
                                 {297, "p"},
                                 {298, "q"},
                                 {299, "r"},
                                 {300, "s"},
                                 {301, "t"},
                                 {302, "u"},
                                 {303, "v"},
                                 {304, "w"},
                                 {305, "x"},
                                 {306, "y"},
                                 {307, "z"},
                                 {308, "`"},
                                 {309, "!"},
                                 {310, "\""},
                                 {311, "$"},
                                 {312, "%"},
                                 {313, "^"},
                                 {314, "&"},
                                 {315, "*"},
                                 {316, "("},
                                 {317, ")"},
                                 {318, "-"},
                                 {319, "_"},
                                 {320, "="},
                                 {321, "+"},
                                 {322, "["},
                                 {323, "]"},
                                 {324, "{"},
                                 {325, "}"},
                                 {326, ":"},
                                 {327, ";"},
                                 {328, "@"},
                                 {329, "'"},
                                 {330, "#"},
                                 {331, "~"},
                                 {332, "\\"},
                                 {333, "|"},
                                 {334, ","},
                                 {335, "."},
                                 {337, "/"},
                                 {338, "?"},
                                 {339, " "},
                                 {340, "0"},
                                 {341, "1"},
                                 {342, "2"},
                                 {343, "3"},
                                 {344, "4"},
                                 {345, "5"},
                                 {346, "6"},
                                 {347, "7"},
                                 {348, "8"},
                                 {349, "9"},
                                 {350, "cr"}};

// True for the rows that are matched with a Qt key code: "esc" to "direction_r" and "multi_key" to
// "cancel". A new special key needs an index in one of these ranges, or initKeyTables leaves it
// out of the Qt tables. No row uses 72 to 171.
bool isSpecialKeyIndex(int index)
{
    return (index >= 1 && index <= 71) || (index >= 172 && index <= 281);
}
}

ZazodViKeyParser *ZazodViKeyParser::m_instance = nullptr;

ZazodViKeyParser *ZazodViKeyParser::self()
{
    // The first call pays for building the tables; later calls return the same object.
    if (!m_instance)
        m_instance = new ZazodViKeyParser;
    return m_instance;
}

ZazodViKeyParser::ZazodViKeyParser()
{
    initKeyTables();
}

// Fills two pairs of tables: Qt code to name and back for the special keys, then name to index and
// back for every row. The second table of a pair is filled from the finished first one, so the two
// agree, apart from "cr", which is added by hand.
void ZazodViKeyParser::initKeyTables()
{
    // The Qt key codes by their enumerator names, "Key_" cut off and lower
    // cased.
    QHash<QString, int> qtKeys;
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const QString name = QString::fromLatin1(keys.key(i)).mid(4).toLower();
        // Lower casing can make two enumerators alike; the one listed first keeps the name.
        if (!qtKeys.contains(name))
            qtKeys.insert(name, keys.value(i));
    }
    // The enumerator Key_Escape yields "escape", while the key table says "esc". Without this
    // entry the key would get no Qt code.
    qtKeys.insert(QStringLiteral("esc"), Qt::Key_Escape);

    for (const KeyIndex &entry : s_keyIndices) {
        if (!isSpecialKeyIndex(entry.index))
            continue;
        const QString name = QString::fromUtf8(entry.name);
        // A name for which Qt has no enumerator is passed over here. It can still be encoded and
        // decoded, but has no Qt code.
        const auto found = qtKeys.constFind(name);
        if (found != qtKeys.constEnd())
            m_qtToName.insert(found.value(), name);
    }
    for (auto it = m_qtToName.cbegin(); it != m_qtToName.cend(); ++it)
        m_nameToQt.insert(it.value(), it.key());
    // This holds in one direction: "cr" and "enter" both give Qt::Key_Enter, but that code gives
    // "enter". It has to be added by hand, as index 350 is not a special one.
    m_nameToQt.insert(QStringLiteral("cr"), Qt::Key_Enter);

    for (const KeyIndex &entry : s_keyIndices)
        m_nameToKeyCode.insert(QString::fromUtf8(entry.name), entry.index);
    for (auto it = m_nameToKeyCode.cbegin(); it != m_nameToKeyCode.cend(); ++it)
        m_keyCodeToName.insert(it.value(), it.key());
}

// Knows the special keys only. Qt::Key_A gives "invalid" too, which is why encodedKey asks here
// just for codes above 0xFF.
QString ZazodViKeyParser::qt2vi(int key) const
{
    return m_qtToName.value(key, QStringLiteral("invalid"));
}

// Gives -1 for every name other than the special keys and "cr", so also for letters and for
// "invalid".
int ZazodViKeyParser::vi2qt(const QString &keypress) const
{
    return m_nameToQt.value(keypress, -1);
}

int ZazodViKeyParser::encoded2qt(const QString &keypress) const
{
    // U+E010 decodes to "<esc>", loses its brackets and gives Qt::Key_Escape. Modifiers are not
    // taken off: an encoded "<c-esc>" is looked up as "c-esc" and gives -1.
    QString key = decodeKeySequence(keypress);
    if (key.length() > 2 && key.startsWith(QLatin1Char('<')) && key.endsWith(QLatin1Char('>')))
        key = key.mid(1, key.length() - 2);
    return vi2qt(key);
}

// Adds 16 * index to k, which leaves the modifier bits below 16 untouched. When it returns false,
// k is unchanged. It must succeed only once for a tag, since a second index would be added to the
// first.
bool ZazodViKeyParser::addKeyName(const QString &name, ushort &k) const
{
    const auto found = m_nameToKeyCode.constFind(name);
    if (found != m_nameToKeyCode.constEnd()) {
        k = ushort(k + 16 * found.value());
        return true;
    }
    // The table is asked first, so "a" takes 282 from its row and not its code point 97. A letter
    // without a row, such as U+0161, takes its code point 353.
    if (name.length() == 1 && name.at(0).isLetterOrNumber() && name.at(0).unicode() <= s_largestCharIndex) {
        k = ushort(k + 16 * name.at(0).unicode());
        return true;
    }
    return false;
}

// Goes through the text once, in one of two states. Outside a tag, characters are copied. A "<"
// that opens a tag sets inTag, the next round reads the whole tag into k, and the round at the ">"
// writes the character. For "<c-a>b" k becomes 2 and then 2 + 16 * 282 = 4514, the ">" writes
// U+F1A2, and "b" is copied.
QString ZazodViKeyParser::encodeKeySequence(const QString &keys) const
{
    QString result;
    result.reserve(keys.length());
    ushort k = 0;
    bool inTag = false;
    // The first ">" at or after a position, found once for every stretch of
    // the text: a run of "<" without a ">" after them must not search the
    // rest of the text again for each of them.
    int close = -1;
    const auto closeFrom = [&keys, &close](int from) {
        // This relies on from not going back between calls: a remembered ">" at or after from is
        // then still the first one. The value keys.length() means that none is left, and stops
        // further searches.
        if (close != keys.length() && close < from) {
            close = keys.indexOf(QLatin1Char('>'), from);
            if (close < 0)
                close = keys.length();
        }
        return close < keys.length() ? close : -1;
    };
    for (int i = 0; i < keys.length(); ++i) {
        const QChar c = keys.at(i);
        if (!inTag) {
            if (c != QLatin1Char('<')) {
                result += c;
                continue;
            }
            const int tagEnd = closeFrom(i + 1);
            // With no ">" ahead tagEnd is -1 and the difference negative, so the text is not
            // compared. "<space>" becomes the plain blank, the same character KeyEventToQChar
            // returns for a typed one.
            if (tagEnd - i - 1 == 5 && keys.midRef(i + 1, 5) == QLatin1String("space")) {
                result += QLatin1Char(' ');
                i = tagEnd;
                continue;
            }
            // The search for another "<" stops at the first: over the whole
            // text the searches do not overlap.
            if (tagEnd < 0 || keys.midRef(i + 1, tagEnd - i - 1).contains(QLatin1Char('<'))) {
                // A "<" that opens no tag stands for itself: "a<b<esc>" gives "a<b" followed by
                // U+E010.
                result += c;
                continue;
            }
            inTag = true;
            continue;
        }

        if (c == QLatin1Char('>')) {
            // By now k holds the whole key. The empty tag "<>" comes here with k at 0 and gives
            // U+E000, which decodeKeySequence writes as "<>" again.
            result += QChar(ushort(0xE000 + k));
            k = 0;
            inTag = false;
            continue;
        }

        // A tag is entered only when a ">" lies ahead, and c is not that ">", so end is greater
        // than i and the tag has at least one character.
        const int end = closeFrom(i);
        const QString tag = keys.mid(i, end - i).toLower();
        // The modifier prefixes, then one key name. A tag that names no key
        // (a name that is not listed, a repeated prefix, a second name) is
        // kept as the characters it is written with, as vi takes it: a
        // mapping holding "<leader>" reads and writes back as it was given.
        QStringList pieces;
        int start = 0;
        for (int j = 0; j < tag.length(); ++j) {
            if (tag.at(j) == QLatin1Char('-')) {
                // The "-" stays on its piece, which tells the prefix "c-" from the key "c":
                // "c-s-a" is split into "c-", "s-" and "a".
                pieces << tag.mid(start, j - start + 1);
                start = j + 1;
            }
        }
        // A tag ending in "-" has no piece after its last "-": for control
        // and minus ("c--") the "-" piece is the key.
        if (start < tag.length())
            pieces << tag.mid(start);
        // Set by the first key name, so that a second one makes the tag literal. A tag may also
        // end without any name: "<c->" gives U+E002, which decodes to "<c->".
        bool named = false;
        bool literal = false;
        for (const QString &piece : qAsConst(pieces)) {
            // The bit test turns a repeated prefix away. In "c-c-a" the second "c-" falls through
            // to addKeyName, which has no such name, and the tag stays text.
            if (piece == QLatin1String("s-") && !(k & 1)) {
                k += 1;
            } else if (piece == QLatin1String("c-") && !(k & 2)) {
                k += 2;
            } else if (piece == QLatin1String("a-") && !(k & 4)) {
                k += 4;
            } else if (piece == QLatin1String("m-") && !(k & 8)) {
                k += 8;
            } else if (named || !addKeyName(piece, k)) {
                literal = true;
                break;
            } else {
                named = true;
            }
        }
        if (literal) {
            // From the "<" before the tag to its ">".
            result += keys.midRef(i - 1, end - i + 2);
            // Prefixes read before the failure have left their bits: after "<c-leader>" k is 2,
            // and without the reset the next tag would gain control.
            k = 0;
            inTag = false;
            // The copy is taken from keys and not from the lowered tag, so "<Leader>" keeps its
            // capital. For "<leader>" i is 1 and end is 7, which makes 7 - 1 + 2 = 8 characters
            // from position 0. Setting i to end lets the loop go on behind the ">".
            i = end;
            continue;
        }
        // One short of the ">", so that the loop's step lands on it and the branch above writes
        // the character.
        i = end - 1;
    }
    return result;
}

// Writes each key in one fixed spelling, with the name in lower case and the prefixes in the order
// shift, control, alt, meta. "<C-S-A>" is encoded as U+F1A3 and comes back as "<s-c-a>", so
// compare sequences in their encoded form or after a round trip.
QString ZazodViKeyParser::decodeKeySequence(const QString &keys) const
{
    QString result;
    for (const QChar c : keys) {
        // Every character from U+E000 up is read as an encoded key. Those below are copied,
        // surrogates (U+D800 to U+DFFF) included.
        if (c.unicode() < 0xE000) {
            result += c;
            continue;
        }
        const int code = c.unicode() - 0xE000;
        result += QLatin1Char('<');
        if (code & 1)
            result += QLatin1String("s-");
        if (code & 2)
            result += QLatin1String("c-");
        if (code & 4)
            result += QLatin1String("a-");
        if (code & 8)
            result += QLatin1String("m-");
        // The low four bits were the modifiers and the rest is the index: U+F1A2 has the code 4514
        // = 16 * 282 + 2, so the name is "a". The code is at most 0x1FFF, which keeps the index
        // within 511.
        const int index = code / 16;
        const auto name = m_keyCodeToName.constFind(index);
        if (name != m_keyCodeToName.constEnd())
            result += name.value();
        else if (QChar(index).isLetterOrNumber())
            // A letter outside the table is its own name, as it was read.
            result += QChar(index);
        result += QLatin1Char('>');
    }
    return result;
}

// Chooses between the text of an event and an encoded key. Shift+A with the text "A" gives "A" and
// not "<s-a>". Control+A goes to encodedKey because of its modifier and gives U+F1A2; Escape with
// the text U+001B goes there because that is below 0x20, and gives U+E010.
QChar ZazodViKeyParser::KeyEventToQChar(const QKeyEvent &keyEvent)
{
    const int keyCode = keyEvent.key();
    const QString text = keyEvent.text();
    const Qt::KeyboardModifiers mods = keyEvent.modifiers();

    // With the group switch held the text decides alone, whatever other modifiers are set. An
    // event without text gives a null QChar here, which callers have to expect.
    if (mods & Qt::GroupSwitchModifier)
        return text.isEmpty() ? QChar() : text.at(0);

    // Delete is ruled out by its key code, because its text can be U+007F, which would pass the
    // test against 0x20. The modifiers are compared as a whole: shift together with keypad equals
    // none of the three values and goes on to encodedKey. Of a longer text only the first
    // character is returned.
    if (!text.isEmpty() && (text.length() > 1 || text.at(0).unicode() >= 0x20) && keyCode != Qt::Key_Delete
        && (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier))
        return text.at(0);

    return encodedKey(keyCode, mods);
}

// Spells the key as a tag and leaves the packing to encodeKeySequence. Shift+F5 becomes "<s-f5>",
// and with index 33 that is 0xE000 + 16 * 33 + 1, U+E211. Modifiers other than the four tested
// here, such as keypad, are dropped.
QChar ZazodViKeyParser::encodedKey(int keyCode, Qt::KeyboardModifiers mods) const
{
    QString notation = QStringLiteral("<");
    if (mods & Qt::ShiftModifier)
        notation += QLatin1String("s-");
    if (mods & Qt::ControlModifier)
        notation += QLatin1String("c-");
    if (mods & Qt::AltModifier)
        notation += QLatin1String("a-");
    if (mods & Qt::MetaModifier)
        notation += QLatin1String("m-");
    // "<" and ">" cannot stand inside a tag: with a modifier they are keys
    // without a name, like every code the tables lack.
    if (keyCode == Qt::Key_Less || keyCode == Qt::Key_Greater)
        notation += QLatin1String("invalid");
    else
        notation += keyCode <= 0xFF ? QString(QChar(keyCode)) : qt2vi(keyCode);
    // A code up to 0xFF went in as its own character: Qt::Key_A as "A", which the encoder lowers,
    // and Control+Space as "<c- >", which the row for the blank turns into U+F532.
    notation += QLatin1Char('>');
    const QString encoded = encodeKeySequence(notation);
    // A tag that names a key shrinks to one character, while one kept as text still has its
    // brackets and is at least three long.
    if (encoded.length() == 1)
        return encoded.at(0);
    // A code the tables cannot name (its tag stays text) is the invalid key.
    const int modifiers = ((mods & Qt::ShiftModifier) ? 1 : 0) + ((mods & Qt::ControlModifier) ? 2 : 0)
                          + ((mods & Qt::AltModifier) ? 4 : 0) + ((mods & Qt::MetaModifier) ? 8 : 0);
    // Has the same value as an encoded "<c-invalid>" would for control alone: 0xE000 + 16 * 336 +
    // 2, U+F502. Control with U+00D7, which has no row and is not a letter, ends here.
    return QChar(ushort(0xE000 + 16 * s_invalidIndex + modifiers));
}
