/*
 * Pairs a string with safety and escaping marks that travel with it, so template code can tell
 * ready markup from raw text. SafeString holds the marks and a NestedString; the NestedString is a
 * QString with a pointer back to its holder, which lets a string operation reach the marks.
 * Callers edit through nestedString() and get the SafeString back, whereas get() and the QString
 * conversion hand out read-only text without marks. The marks are only recorded here; no inline
 * method escapes anything.
 */
#ifndef VORLAGE_SAFESTRING_H
#define VORLAGE_SAFESTRING_H

#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Vorlage
{

// A piece of template text with two marks: whether it may go into markup
// unchanged (safe), and whether it must be escaped when it is written.
// Changing it through nestedString() keeps the safety consistent.
class SafeString
{
public:
    // Safe is 0, so the numeric values run opposite to a bool "safe" flag: casting true to Safety
    // gives 1, which is NotSafe. Map between the two with a condition, not a cast.
    enum Safety { Safe = 0, NotSafe = 1 };

    // The text of a SafeString. Read-only QString operations work on it
    // unchanged; the changing ones below update the owner's safety and
    // return the owner, so calls chain.
    class NestedString : public QString
    {
        // SafeString needs this to reach the private back pointer and helpers; nesting alone gives
        // an enclosing class no such access.
        friend class SafeString;
        // Not owned: it points to the SafeString that contains this object as a member, so both
        // have the same lifetime.
        SafeString *m_safeString;

    public:
        explicit NestedString(SafeString *safeString);
        NestedString(const QString &content, SafeString *safeString);
        // A copied back pointer would still refer to the source's SafeString, and edits to the
        // copy would then change the wrong marks. Deleting both operations rules that out.
        NestedString(const NestedString &) = delete;
        NestedString &operator=(const NestedString &) = delete;

        // These methods hide the QString ones of the same name instead of overriding them, since
        // QString's are not virtual. A call through a QString reference therefore runs the plain
        // version and leaves the marks alone. Overload choice matters too: a SafeString argument
        // brings its marks, but passing other.nestedString() picks the QString overload, because a
        // base class conversion beats building a SafeString.
        SafeString &append(const SafeString &str);
        SafeString &append(const QString &str);
        SafeString &append(const QStringRef &reference);
        SafeString &append(const QLatin1String &str);
        SafeString &append(const QByteArray &ba);
        SafeString &append(const char *str);
        SafeString &append(const QChar ch);

        SafeString &fill(QChar ch, int size = -1);

        SafeString &insert(int position, const SafeString &str);
        SafeString &insert(int position, const QString &str);
        SafeString &insert(int position, const QLatin1String &str);
        SafeString &insert(int position, const QChar *unicode, int size);
        SafeString &insert(int position, QChar ch);

        // Const operations return a new SafeString by value, since the result needs its own
        // NestedString with its own back pointer.
        SafeString left(int n) const;
        SafeString leftJustified(int width, QChar fill = QLatin1Char(' '), bool truncate = false) const;
        SafeString mid(int position, int n = -1) const;

        SafeString normalized(NormalizationForm mode) const;
        SafeString normalized(NormalizationForm mode, QChar::UnicodeVersion version) const;

        SafeString &prepend(const SafeString &str);
        SafeString &prepend(const QString &str);
        SafeString &prepend(const QLatin1String &str);
        SafeString &prepend(const QByteArray &ba);
        SafeString &prepend(const char *str);
        SafeString &prepend(QChar ch);

        SafeString &push_back(const SafeString &other);
        SafeString &push_front(const SafeString &other);

        SafeString &chop(int n);

        SafeString &remove(int position, int n);
        SafeString &remove(QChar ch, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &remove(const SafeString &str, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &remove(const QString &str, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &remove(const QRegExp &rx);

        SafeString repeated(int times) const;

        SafeString &replace(int position, int n, const SafeString &after);
        SafeString &replace(int position, int n, const QString &after);
        SafeString &replace(int position, int n, const QChar *unicode, int size);
        SafeString &replace(int position, int n, QChar after);
        SafeString &replace(const SafeString &before, const SafeString &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        // The mixed overloads keep calls unambiguous. With only the SafeString/SafeString and
        // QString/QString forms, a QString before and a SafeString after would each match a
        // different form exactly, and the compiler could not choose.
        SafeString &replace(const QString &before, const SafeString &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const SafeString &before, const QString &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QString &before, const QString &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QChar *before, int blen, const QChar *after, int alen,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(QChar ch, const SafeString &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(QChar ch, const QString &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(QChar before, QChar after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QLatin1String &before, const QLatin1String &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QLatin1String &before, const SafeString &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QLatin1String &before, const QString &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const SafeString &before, const QLatin1String &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QString &before, const QLatin1String &after,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(QChar c, const QLatin1String &after, Qt::CaseSensitivity cs = Qt::CaseSensitive);
        SafeString &replace(const QRegExp &rx, const SafeString &after);
        SafeString &replace(const QRegExp &rx, const QString &after);

        SafeString right(int n) const;
        SafeString rightJustified(int width, QChar fill = QLatin1Char(' '), bool truncate = false) const;

        SafeString section(QChar sep, int start, int end = -1, SectionFlags flags = SectionDefault) const;
        SafeString section(const SafeString &sep, int start, int end = -1, SectionFlags flags = SectionDefault) const;
        SafeString section(const QString &sep, int start, int end = -1, SectionFlags flags = SectionDefault) const;
        SafeString section(const QRegExp &reg, int start, int end = -1, SectionFlags flags = SectionDefault) const;

        SafeString &setNum(int n, int base = 10);
        SafeString &setNum(uint n, int base = 10);
        SafeString &setNum(long n, int base = 10);
        SafeString &setNum(ulong n, int base = 10);
        SafeString &setNum(qlonglong n, int base = 10);
        SafeString &setNum(qulonglong n, int base = 10);
        SafeString &setNum(short n, int base = 10);
        SafeString &setNum(ushort n, int base = 10);
        SafeString &setNum(double n, char format = 'g', int precision = 6);
        SafeString &setNum(float n, char format = 'g', int precision = 6);

        SafeString &setUnicode(const QChar *unicode, int size);
        SafeString &setUtf16(const ushort *unicode, int size);

        SafeString simplified() const;

        // The parts are plain QStrings and carry no marks. Turning one back into a SafeString
        // implicitly makes it not safe, whatever the source was.
        QStringList split(const SafeString &sep, SplitBehavior behavior = KeepEmptyParts,
                          Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
        QStringList split(const QString &sep, SplitBehavior behavior = KeepEmptyParts,
                          Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
        QStringList split(const QChar &sep, SplitBehavior behavior = KeepEmptyParts,
                          Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
        QStringList split(const QRegExp &rx, SplitBehavior behavior = KeepEmptyParts) const;

        SafeString toLower() const;
        SafeString toUpper() const;
        SafeString trimmed() const;

    private:
        SafeString &setSafetyFrom(const SafeString &other);
        SafeString derived(const QString &text) const;
        SafeString derivedNotSafe(const QString &text) const;
    };

    SafeString();
    // Not explicit, so a QString converts silently wherever a SafeString is expected, and the
    // default marks it as not safe.
    SafeString(const QString &str, bool safe = false);
    // Without this overload, SafeString(str, SafeString::Safe) would convert Safe (0) to false and
    // select the opposite mark.
    SafeString(const QString &str, Safety safety);
    // Has to be written out, as does the assignment below, because the deleted copy operations of
    // NestedString would delete the implicit versions.
    SafeString(const SafeString &other);
    ~SafeString();

    SafeString &operator=(const SafeString &other);

    bool isSafe() const { return m_safety == Safe; }
    // Leaves m_needsEscape as it is; the two marks are set independently, so all four combinations
    // can occur.
    void setSafety(Safety safety) { m_safety = safety; }

    bool needsEscape() const { return m_needsEscape; }
    void setNeedsEscape(bool needsEscape) { m_needsEscape = needsEscape; }

    // The reference is valid only while this SafeString lives. As edits return the SafeString, a
    // chain calls this again at each step: s.nestedString().append(a).nestedString().append(b).
    NestedString &nestedString() { return m_nestedString; }
    const NestedString &nestedString() const { return m_nestedString; }
    const QString &get() const { return m_nestedString; }
    operator const QString &() const { return m_nestedString; }

    SafeString operator+(const QString &str);
    SafeString operator+(const SafeString &str);
    SafeString &operator+=(const QString &str);
    SafeString &operator+=(const SafeString &str);

    bool operator==(const SafeString &other) const;
    bool operator==(const QString &other) const;

    // A body that uses QVariant::fromValue with this type must come after the metatype declaration
    // at the end of the header.
    operator QVariant() const;

private:
    // Declared first, so it is constructed before the marks; its constructor may store the owner's
    // address but must not read m_safety or m_needsEscape.
    NestedString m_nestedString;
    Safety m_safety;
    bool m_needsEscape;
};

}

// Must stand outside the namespace with the fully qualified name. It also relies on the public
// default constructor, copy constructor and destructor of SafeString.
Q_DECLARE_METATYPE(Vorlage::SafeString)

#endif
