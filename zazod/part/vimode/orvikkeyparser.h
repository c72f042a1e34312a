#ifndef ORVIK_KEYPARSER_H
#define ORVIK_KEYPARSER_H

// Every key the vi input mode handles travels as one 16-bit character:
// printable characters stand for themselves, special and modified keys are
// folded into U+E000 + 16 * key index + modifier bits (shift 1, control 2,
// alt 4, meta 8). Towards people and the configuration keys are written in
// the key notation "<c-x>", "<esc>", "<s-f2>". The process-wide parser holds
// the tables and converts between Qt keys, the notation and the encoding.

#include <QChar>
#include <QHash>
#include <QString>
#include <qnamespace.h>

class QKeyEvent;

class ZazodViKeyParser
{
public:
    static ZazodViKeyParser *self();

    // The name of a Qt key code; "invalid" for a code the table lacks.
    QString qt2vi(int key) const;
    // The Qt key code of a special key's name ("cr" included); -1 otherwise.
    int vi2qt(const QString &keypress) const;
    // The Qt key code of one encoded special key without modifiers; -1.
    int encoded2qt(const QString &keypress) const;

    QString encodeKeySequence(const QString &keys) const;
    QString decodeKeySequence(const QString &keys) const;

    QChar KeyEventToQChar(const QKeyEvent &keyEvent);
    // The encoded key of a key code pressed with modifiers, the way a key
    // without usable text is written: the code itself as the name up to
    // 255, the table's name above.
    QChar encodedKey(int keyCode, Qt::KeyboardModifiers modifiers) const;

private:
    ZazodViKeyParser();
    void initKeyTables();
    // Adds 16 * the key's index to k; false for a name without an index.
    bool addKeyName(const QString &name, ushort &k) const;

    QHash<int, QString> m_qtToName;
    QHash<QString, int> m_nameToQt;
    QHash<QString, int> m_nameToKeyCode;
    QHash<int, QString> m_keyCodeToName;

    static ZazodViKeyParser *m_instance;
};

#endif
