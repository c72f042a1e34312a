/*
 * Keeps a piece of text together with a record of whether it counts as safe, and adjusts that
 * record as the text is edited. The text sits in a nested QString subclass that holds a pointer
 * back to its owning SafeString. Editing calls on the nested string run the QString operation,
 * then settle the owner's m_safety in one of four ways, written as macros, and return the owner
 * for chaining. Read-only calls build new SafeString objects, mostly with the owner's safety,
 * except for split, which yields plain strings. The constructors and the assignment must keep the
 * back pointer aimed at the containing object, since the safety updates write through it.
 */
#include "safestring.h"

using namespace Vorlage;

namespace
{
// Byte arrays and C strings are read as ASCII, up to the first zero byte.
QString fromAscii(const char *data, int size)
{
    // The length handed on is the smaller of size and the distance to the first zero byte: the
    // bytes 'a', 'b', 0, 'c' with size 4 give 2 and the text "ab". The data therefore needs no
    // terminator, but size must not be negative, as the cast would turn it into a huge limit. Each
    // byte becomes the character with the same number, so 0xE9 gives U+00E9, and a two-byte UTF-8
    // sequence comes out as two characters.
    return QString::fromLatin1(data, int(qstrnlen(data, uint(size))));
}
}

// An empty string starts as NotSafe, and this matters when it is used to collect pieces:
// operator+= can lower the safety but does not raise it, so a default-constructed string stays
// NotSafe even if it is only ever given safe pieces. To collect safe text, start from an empty
// string constructed with Safe. The nested string merely stores the pointer it gets here, so
// passing this before the other members are set does no harm.
SafeString::SafeString()
    : m_nestedString(this)
    , m_safety(NotSafe)
    , m_needsEscape(false)
{
}

// Nothing inspects or escapes str; the flag is the caller's statement about the text. For example
// "<b>" with true is recorded as Safe and with false as NotSafe, with the same characters in both
// cases.
SafeString::SafeString(const QString &str, bool safe)
    : m_nestedString(str, this)
    , m_safety(safe ? Safe : NotSafe)
    , m_needsEscape(false)
{
}

// Takes the enumerator itself, so a value read from another string's m_safety can be handed on
// unchanged, as derived and operator+ do. An argument of type Safety matches this overload
// exactly. If it were removed, such calls could fall back to the bool constructor, and the outcome
// would then depend on the numeric values of the enumerators.
SafeString::SafeString(const QString &str, Safety safety)
    : m_nestedString(str, this)
    , m_safety(safety)
    , m_needsEscape(false)
{
}

// The nested string is rebuilt from the text of the other one with this as its owner, not copied
// as a whole. A memberwise copy would bring along the pointer to the other SafeString, and an
// append on the copy would then change the safety of the original. Both flags are taken over, so
// the copy differs from its source only in that pointer.
SafeString::SafeString(const SafeString &other)
    : m_nestedString(other.get(), this)
    , m_safety(other.m_safety)
    , m_needsEscape(other.m_needsEscape)
{
}

// The pointer inside the nested string only refers back to this object and owns nothing, so
// destroying the members is enough. Editing calls on the nested string return a reference to this
// object, and such a reference must not be kept beyond its lifetime, for instance after chaining
// calls on a temporary.
SafeString::~SafeString() = default;

// Takes over the text and both flags but keeps the nested string tied to this object. It is
// written by hand for that reason: a memberwise assignment would also copy the back pointer, and
// this string's later edits would then update the flags of the other object.
SafeString &SafeString::operator=(const SafeString &other)
{
    // Compares addresses, not content. Two distinct objects with equal text still go through the
    // steps below, because their flags can differ; operator== would be the wrong test here, as it
    // looks at the text alone.
    if (&other == this)
        return *this;
    // The cast picks QString's own assignment, so just the character data is replaced. Assigning
    // one NestedString to another with the compiler's operator would copy m_safeString as well.
    // QString shares its data until one side is changed, so this step does not copy the characters
    // at once.
    static_cast<QString &>(m_nestedString) = other.get();
    // Restates the rule that a nested string points at the SafeString containing it; the
    // assignment above touches only the QString part and does not alter the pointer. If the rule
    // were broken, an edit here would change another object's m_safety, or write through a
    // dangling pointer once that object is gone.
    m_nestedString.m_safeString = this;
    // The old safety is replaced, not combined with the new one, because none of the old text is
    // left. A NotSafe string that is assigned a Safe one is Safe afterwards, and the other way
    // round.
    m_safety = other.m_safety;
    // The escape mark travels with copies and assignments. Strings built from text by the other
    // constructors begin with it cleared, and that includes the results of operator+.
    m_needsEscape = other.m_needsEscape;
    return *this;
}

// The result is NotSafe whatever this string was, because a plain QString carries no statement
// about its content and one unchecked part is enough to spoil the whole. To join text that is
// known to be safe, wrap it in a SafeString first, so that the other overload decides.
SafeString SafeString::operator+(const QString &str)
{
    // Example: a Safe "<p>" plus the plain text "a < b" gives "<p>a < b" marked NotSafe, while the
    // left operand keeps its own text and stays Safe. The new object also starts without the
    // escape mark, even if this one has it set.
    return SafeString(get() + str, NotSafe);
}

// Joins two strings that both carry a safety. The result is Safe only when both operands are: Safe
// with Safe stays Safe, while a NotSafe operand on either side gives NotSafe. Neither operand is
// changed. The escape marks of the two are not combined; the result starts with the mark cleared.
SafeString SafeString::operator+(const SafeString &str)
{
    // The right operand is tested first, since if it is unsafe the left one no longer matters: a
    // Safe "<b>" joined with an unsafe "x<y" yields "<b>x<y" as NotSafe.
    if (!str.isSafe())
        return SafeString(get() + str.get(), NotSafe);
    // From here on the right operand is known to be safe, so the left operand's safety is the
    // answer for both. With m_safety at NotSafe the result is NotSafe, although the appended part
    // was safe.
    return SafeString(get() + str.get(), m_safety);
}

// The in-place counterpart of adding plain text. It lowers the safety of this object itself, and
// appending safe strings afterwards does not bring it back; only an assignment, or an operation
// that takes its safety from an argument, can do that. Text that must stay Safe should be appended
// as a SafeString.
SafeString &SafeString::operator+=(const QString &str)
{
    // This is set without looking at str, so appending an empty QString also makes a Safe string
    // NotSafe. A caller that may have nothing to add and wants to keep the safety has to skip the
    // call.
    m_safety = NotSafe;
    // The qualified name goes straight to the base class. NestedString::append hides QString's
    // overloads and would do its own safety bookkeeping, which the line above has already taken
    // care of.
    m_nestedString.QString::append(str);
    return *this;
}

// Appends in place and lets the argument lower the safety but not raise it. Starting from a Safe
// "<i>", adding a Safe "a" leaves it Safe, adding an unsafe "<" makes it NotSafe, and adding a
// Safe "</i>" after that still leaves it NotSafe. The escape marks play no part: this object keeps
// its own and that of str is ignored.
SafeString &SafeString::operator+=(const SafeString &str)
{
    // There is no else branch on purpose of the rule above: with a safe argument the present value
    // has to stand, because the text already held may be unsafe.
    if (!str.isSafe())
        m_safety = NotSafe;
    // The qualification decides the outcome here. get() yields the text without its safety, so an
    // unqualified append would pick NestedString's overload for plain strings, which marks the
    // owner NotSafe every time, and joining two safe strings would lose the safety. Appending a
    // string to itself is fine too: "ab" becomes "abab" with its safety unchanged.
    m_nestedString.QString::append(str.get());
    return *this;
}

// Equality concerns the text alone. A Safe "<b>" equals a NotSafe "<b>", and the escape mark is
// ignored as well, so two equal strings need not be interchangeable: code that skips an update
// because the values compare equal would keep the old flags.
bool SafeString::operator==(const SafeString &other) const
{
    // QString compares character by character, with case and without normalizing. "a" and "A"
    // differ, and so do U+00E9 and "e" followed by the accent U+0301, though they look alike. A
    // null string and an empty one are equal.
    return get() == other.get();
}

// Lets a SafeString be checked against plain text without giving that text a safety first. As in
// the overload above, the flags have no influence, so a match says nothing about whether this
// string is safe.
bool SafeString::operator==(const QString &other) const
{
    // Reads the text directly, so no temporary SafeString has to be built around other for the
    // comparison.
    return get() == other;
}

// Lets a SafeString be put where a QVariant is expected, with its flags intact. Wrapping just the
// text would give a variant of string type, and the information about safety would be gone when
// the value is read back.
SafeString::operator QVariant() const
{
    // The variant holds a SafeString as a custom type, so code that reads it has to ask for that
    // type to get the flags back; a check for the built-in string type does not match. The value
    // inside is a separate copy, made with the copy constructor, so its nested string points at
    // the copy and not at this object. Editing this string afterwards leaves the variant as it
    // was.
    return QVariant::fromValue(*this);
}

// NestedString

SafeString::NestedString::NestedString(SafeString *safeString)
    : m_safeString(safeString)
{
}

// Copies the text into the base class and remembers the owner without taking ownership of it.
// safeString must not be null and must outlive this object, because the editing methods and
// derived follow the pointer without a check. Passing the containing SafeString, as its
// constructors do, meets both conditions, since a member does not outlive the object it is part
// of.
SafeString::NestedString::NestedString(const QString &content, SafeString *safeString)
    : QString(content)
    , m_safeString(safeString)
{
}

// Second half of the editing operations whose outcome is governed by one argument: the text has
// been changed already, and the owner now receives that argument's safety. Just m_safety is
// carried over; the owner's escape mark stays as it is.
SafeString &SafeString::NestedString::setSafetyFrom(const SafeString &other)
{
    // Written through the back pointer, because the flag belongs to the SafeString and not to the
    // nested string. If other is the owner itself, as when a string is pushed onto itself, the
    // value is assigned to itself and nothing changes.
    m_safeString->m_safety = other.m_safety;
    // Returns the owner and not the nested string, so the calling macro can pass this on as its
    // own result and calls can be chained on the SafeString.
    return *m_safeString;
}

// Wraps the outcome of a read-only QString operation in a new SafeString that has the owner's
// safety at the time of the call. The two are independent from then on: making the owner NotSafe
// later does not reach strings derived earlier, and editing a derived string leaves the owner
// alone. The text itself is not examined, so a caller should use this only for operations whose
// result may be treated like the source.
SafeString SafeString::NestedString::derived(const QString &text) const
{
    // The enumerator is passed as it is, which selects the constructor taking a Safety. That
    // constructor also points the new nested string at the new object, so the result is not tied
    // to this owner.
    return SafeString(text, m_safeString->m_safety);
}

// For read-only operations whose result can no longer vouch for the safety of its source. The
// owner keeps its own flag, in contrast to the editing operations that end up NotSafe: calling
// toUpper on a Safe string returns a NotSafe one and leaves the original Safe.
SafeString SafeString::NestedString::derivedNotSafe(const QString &text) const
{
    // The owner is not consulted at all, so the result is the same for safe and unsafe sources. A
    // caller that knows better has to construct a new SafeString with Safe from the text.
    return SafeString(text, NotSafe);
}

// The braces make the expansion a complete function body, so the macro stands directly after a
// signature and needs no semicolon. The argument is pasted behind QString::, which forces the
// base-class overload; without it, a call such as append(str) would find the NestedString method
// being defined and call itself. Commas within the call's own parentheses do not split it, so
// replace(position, n, after) arrives as one macro argument. The flag is lowered even if the
// operation changed nothing, as when removing a character that does not occur.
#define VORLAGE_NOT_SAFE(call)                                                                                         \
    {                                                                                                                  \
        QString::call;                                                                                                 \
        m_safeString->m_safety = NotSafe;                                                                              \
        return *m_safeString;                                                                                          \
    }

// Built like the macro above, but the owner's m_safety is not touched, so it reads the same before
// and after the call. The statement still returns the owner, which keeps these methods chainable
// along with the others.
#define VORLAGE_KEEP_SAFETY(call)                                                                                      \
    {                                                                                                                  \
        QString::call;                                                                                                 \
        return *m_safeString;                                                                                          \
    }

// A safe-string argument makes the owner unsafe only when it is unsafe itself.
#define VORLAGE_JOIN_SAFETY(call, argument)                                                                            \
    {                                                                                                                  \
        QString::call;                                                                                                 \
        if (!(argument).isSafe())                                                                                      \
            m_safeString->m_safety = NotSafe;                                                                          \
        return *m_safeString;                                                                                          \
    }

// The owner takes the safety of the given argument.
#define VORLAGE_TAKE_SAFETY(call, argument)                                                                            \
    {                                                                                                                  \
        QString::call;                                                                                                 \
        return setSafetyFrom(argument);                                                                                \
    }

// From here to the #undef lines, read each definition as a signature followed by the macro that
// forms its body; the macro chosen is the safety rule of that overload. Appending an unsafe "<" to
// a Safe "ab" gives "ab<" as NotSafe, while a safe argument leaves it Safe. Byte arrays pass
// through fromAscii and end at their first zero byte; C strings are converted with fromLatin1 up
// to their terminator. setNum widens a float to double, and setUtf16 reads the ushort array as
// QChar, both being 16 bits wide.
SafeString &SafeString::NestedString::append(const SafeString &str) VORLAGE_JOIN_SAFETY(
    append(str.get()),
    str) SafeString &SafeString::NestedString::append(const QString &str) VORLAGE_NOT_SAFE(append(str))
    SafeString &SafeString::NestedString::append(const QStringRef &reference) VORLAGE_NOT_SAFE(append(
        reference)) SafeString &SafeString::NestedString::append(const QLatin1String &str) VORLAGE_NOT_SAFE(append(str))
        SafeString &SafeString::NestedString::append(const QByteArray &ba) VORLAGE_NOT_SAFE(
            append(fromAscii(ba.constData(), ba.size()))) SafeString &SafeString::NestedString::append(const char *str)
            VORLAGE_NOT_SAFE(append(QString::fromLatin1(str))) SafeString &SafeString::NestedString::append(
                const QChar ch) VORLAGE_NOT_SAFE(append(ch))

                SafeString &SafeString::NestedString::fill(QChar ch, int size) VORLAGE_NOT_SAFE(fill(ch, size))

                    SafeString &SafeString::NestedString::insert(int position, const SafeString &str) VORLAGE_JOIN_SAFETY(
                        insert(position, str.get()),
                        str) SafeString &SafeString::NestedString::insert(int position, const QString &str)
                        VORLAGE_KEEP_SAFETY(insert(position, str)) SafeString &SafeString::NestedString::insert(
                            int position,
                            const QLatin1String
                                &str) VORLAGE_KEEP_SAFETY(insert(position, str)) SafeString &SafeString::NestedString::
                            insert(int position, const QChar *unicode, int size) VORLAGE_KEEP_SAFETY(insert(
                                position, unicode,
                                size)) SafeString &SafeString::NestedString::insert(int position, QChar ch) VORLAGE_KEEP_SAFETY(insert(position, ch))

                                SafeString
                                    &SafeString::NestedString::prepend(const SafeString &str) VORLAGE_JOIN_SAFETY(
                                        prepend(str.get()),
                                        str) SafeString &SafeString::NestedString::prepend(const QString &str)
                                        VORLAGE_NOT_SAFE(prepend(str)) SafeString &SafeString::NestedString::prepend(
                                            const QLatin1String
                                                &str) VORLAGE_NOT_SAFE(prepend(str)) SafeString &SafeString::NestedString::
                                            prepend(const QByteArray &ba) VORLAGE_NOT_SAFE(prepend(fromAscii(
                                                ba.constData(),
                                                ba.size()))) SafeString &SafeString::NestedString::
                                                prepend(const char *str) VORLAGE_NOT_SAFE(prepend(QString::fromLatin1(
                                                    str))) SafeString &SafeString::NestedString::prepend(QChar
                                                                                                             ch) VORLAGE_NOT_SAFE(prepend(ch))

                                                    SafeString
                                                        &SafeString::NestedString::push_back(
                                                            const SafeString &
                                                                other) VORLAGE_TAKE_SAFETY(append(other.get()),
                                                                                           other) SafeString
                                                            &SafeString::NestedString::push_front(
                                                                const SafeString &
                                                                    other) VORLAGE_TAKE_SAFETY(prepend(other.get()),
                                                                                               other)

                                                                SafeString
                                                                    &SafeString::NestedString::chop(
                                                                        int n) VORLAGE_NOT_SAFE(chop(n))

                                                                        SafeString &SafeString::
                                                                            NestedString::remove(int position, int n) VORLAGE_NOT_SAFE(
                                                                                remove(position, n)) SafeString
                                                                                &SafeString::NestedString::remove(
                                                                                    QChar ch,
                                                                                    Qt::CaseSensitivity
                                                                                        cs) VORLAGE_NOT_SAFE(remove(ch, cs)) SafeString
                                                                                    &SafeString::NestedString::remove(
                                                                                        const SafeString &str,
                                                                                        Qt::CaseSensitivity
                                                                                            cs) VORLAGE_NOT_SAFE(remove(str.get(), cs)) SafeString
                                                                                        &SafeString::NestedString::remove(
                                                                                            const QString
                                                                                                &str,
                                                                                            Qt::CaseSensitivity
                                                                                                cs) VORLAGE_NOT_SAFE(remove(str, cs)) SafeString
                                                                                            &SafeString::NestedString::remove(
                                                                                                const QRegExp &
                                                                                                    rx) VORLAGE_NOT_SAFE(remove(rx))

                                                                                                SafeString &SafeString::
                                                                                                    NestedString::replace(
                                                                                                        int position,
                                                                                                        int n,
                                                                                                        const SafeString
                                                                                                            &after)
                                                                                                        VORLAGE_TAKE_SAFETY(
                                                                                                            replace(
                                                                                                                position,
                                                                                                                n,
                                                                                                                after
                                                                                                                    .get()),
                                                                                                            after) SafeString &SafeString::NestedString::replace(int position, int n, const QString &after) VORLAGE_NOT_SAFE(replace(position,
                                                                                                                                                                                                                                     n, after)) SafeString &SafeString::NestedString::replace(int position,
                                                                                                                                                                                                                                                                                              int n,
                                                                                                                                                                                                                                                                                              const QChar
                                                                                                                                                                                                                                                                                                  *unicode,
                                                                                                                                                                                                                                                                                              int size) VORLAGE_NOT_SAFE(replace(position,
                                                                                                                                                                                                                                                                                                                                 n,
                                                                                                                                                                                                                                                                                                                                 unicode, size)) SafeString &SafeString::NestedString::replace(int position,
                                                                                                                                                                                                                                                                                                                                                                                               int n,
                                                                                                                                                                                                                                                                                                                                                                                               QChar after) VORLAGE_NOT_SAFE(replace(position, n, after)) SafeString &SafeString::NestedString::replace(const SafeString &before, const SafeString &after, Qt::CaseSensitivity cs) VORLAGE_TAKE_SAFETY(replace(before
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                               after
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                               cs),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       after) SafeString &SafeString::NestedString::replace(const QString &before, const SafeString &after, Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                             after
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                             cs)) SafeString &SafeString::NestedString::replace(const SafeString &before, const QString &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                Qt::CaseSensitivity
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    cs) VORLAGE_NOT_SAFE(replace(before
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 cs)) SafeString &SafeString::NestedString::replace(const QString &before, const QString &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     cs)) SafeString &SafeString::NestedString::replace(const QChar *
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        int blen,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        const QChar *
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        int alen,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        Qt::CaseSensitivity
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         blen,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         alen,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         cs)) SafeString &SafeString::NestedString::replace(QChar
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                ch,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            const SafeString &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            Qt::CaseSensitivity cs) VORLAGE_TAKE_SAFETY(replace(ch,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                after
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                cs),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        after) SafeString
                                                                                                            &SafeString::NestedString::replace(QChar
                                                                                                                                                   ch,
                                                                                                                                               const QString &after,
                                                                                                                                               Qt::CaseSensitivity
                                                                                                                                                   cs) VORLAGE_NOT_SAFE(replace(ch,
                                                                                                                                                                                after, cs)) SafeString &SafeString::NestedString::replace(QChar before, QChar after, Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                      after, cs)) SafeString &SafeString::NestedString::replace(const QLatin1String &before,
                                                                                                                                                                                                                                                                                                                                                                                const QLatin1String
                                                                                                                                                                                                                                                                                                                                                                                    &after,
                                                                                                                                                                                                                                                                                                                                                                                Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before, after, cs)) SafeString &SafeString::NestedString::replace(const QLatin1String &before, const SafeString &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   Qt::CaseSensitivity
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       cs) VORLAGE_TAKE_SAFETY(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       after
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                           .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       cs),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                               after) SafeString &SafeString::NestedString::replace(const QLatin1String &before, const QString &after, Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        cs)) SafeString &SafeString::NestedString::replace(const SafeString &before, const QLatin1String &after, Qt::CaseSensitivity cs) VORLAGE_TAKE_SAFETY(replace(before
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         .get(),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     cs),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                             before) SafeString &SafeString::NestedString::replace(const QString &before, const QLatin1String &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   Qt::CaseSensitivity cs) VORLAGE_NOT_SAFE(replace(before,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    cs)) SafeString &SafeString::NestedString::replace(QChar
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                           c,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       const QLatin1String
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                           &after,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       Qt::CaseSensitivity
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                           cs) VORLAGE_NOT_SAFE(replace(c,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        after, cs)) SafeString &SafeString::NestedString::replace(const QRegExp &rx, const SafeString &after) VORLAGE_TAKE_SAFETY(replace(rx,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          after
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              .get()),
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  after) SafeString
                                                                                                                &SafeString::NestedString::replace(
                                                                                                                    const QRegExp
                                                                                                                        &rx,
                                                                                                                    const QString
                                                                                                                        &after)
                                                                                                                    VORLAGE_NOT_SAFE(replace(
                                                                                                                        rx,
                                                                                                                        after))

                                                                                                                        SafeString &SafeString::
                                                                                                                            NestedString::setNum(int n,
                                                                                                                                                 int base) VORLAGE_NOT_SAFE(setNum(n, base)) SafeString &SafeString::NestedString::setNum(uint n, int base) VORLAGE_NOT_SAFE(setNum(n,
                                                                                                                                                                                                                                                                                    base)) SafeString &SafeString::NestedString::setNum(long
                                                                                                                                                                                                                                                                                                                                            n,
                                                                                                                                                                                                                                                                                                                                        int base) VORLAGE_NOT_SAFE(setNum(n, base)) SafeString &SafeString::NestedString::setNum(ulong n, int base) VORLAGE_NOT_SAFE(setNum(n, base)) SafeString &SafeString::NestedString::setNum(qlonglong n, int base) VORLAGE_NOT_SAFE(setNum(n,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  base)) SafeString &SafeString::NestedString::setNum(qulonglong
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          n,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      int base) VORLAGE_NOT_SAFE(setNum(n,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        base)) SafeString
                                                                                                                                &SafeString::NestedString::setNum(short n, int base) VORLAGE_NOT_SAFE(
                                                                                                                                    setNum(
                                                                                                                                        n,
                                                                                                                                        base)) SafeString
                                                                                                                                    &SafeString::NestedString::
                                                                                                                                        setNum(ushort n, int base) VORLAGE_NOT_SAFE(setNum(n,
                                                                                                                                                                                           base)) SafeString &SafeString::NestedString::setNum(double n, char format, int precision) VORLAGE_NOT_SAFE(setNum(n,
                                                                                                                                                                                                                                                                                                             format,
                                                                                                                                                                                                                                                                                                             precision)) SafeString &SafeString::NestedString::setNum(float
                                                                                                                                                                                                                                                                                                                                                                          n,
                                                                                                                                                                                                                                                                                                                                                                      char
                                                                                                                                                                                                                                                                                                                                                                          format,
                                                                                                                                                                                                                                                                                                                                                                      int precision) VORLAGE_NOT_SAFE(setNum(double(n),
                                                                                                                                                                                                                                                                                                                                                                                                             format,
                                                                                                                                                                                                                                                                                                                                                                                                             precision))

                                                                                                                                            SafeString &SafeString::NestedString::setUnicode(
                                                                                                                                                const QChar
                                                                                                                                                    *unicode,
                                                                                                                                                int size) VORLAGE_NOT_SAFE(setUnicode(unicode,
                                                                                                                                                                                      size)) SafeString
                                                                                                                                                &SafeString::NestedString::setUtf16(
                                                                                                                                                    const ushort
                                                                                                                                                        *unicode,
                                                                                                                                                    int size)
                                                                                                                                                    VORLAGE_NOT_SAFE(setUnicode(
                                                                                                                                                        reinterpret_cast<
                                                                                                                                                            const QChar
                                                                                                                                                                *>(
                                                                                                                                                            unicode),
                                                                                                                                                        size))

#undef VORLAGE_NOT_SAFE
#undef VORLAGE_KEEP_SAFETY
#undef VORLAGE_JOIN_SAFETY
#undef VORLAGE_TAKE_SAFETY

    // Read-only operations: new strings, never marked for escaping.

    SafeString SafeString::NestedString::left(int n) const
{
    // The name has to be qualified: an unqualified left would mean this very method again and not
    // the base-class one, and the same goes for the wrappers below. QString gives back the whole
    // text when n is negative or exceeds the length, so on "hello" 2 gives "he", while 9 and -1
    // both give "hello". The length counts 16-bit units, so a cut can fall between the two halves
    // of a character outside the basic plane.
    return derived(QString::left(n));
}

// Pads at the end, so the text stays at the left of a field of the given width. Without truncate
// the width is a minimum and longer text passes through whole; with truncate, longer text is cut
// to the width. The padding characters become part of a result that has the owner's safety, just
// like the text itself.
SafeString SafeString::NestedString::leftJustified(int width, QChar fill, bool truncate) const
{
    // With width 5 and '.' as fill, "ab" becomes "ab...". With width 3, "abcdef" stays as it is,
    // or becomes "abc" if truncate is set. A text exactly as long as the width comes back
    // unchanged either way.
    return derived(QString::leftJustified(width, fill, truncate));
}

// Positions count from zero, and n is an upper limit: if fewer characters follow, the result is
// simply shorter, and -1 means everything up to the end. Out-of-range values are no error, so
// callers need not clamp them, but they should expect an empty result.
SafeString SafeString::NestedString::mid(int position, int n) const
{
    // On "hello", position 1 with n 3 gives "ell", and position 3 with n 9 gives "lo". A position
    // past the end gives a null string. A negative position uses up part of n before the text
    // begins: -1 with 3 covers one place ahead of the text and two in it, and so gives "he".
    return derived(QString::mid(position, n));
}

// Brings characters that can be written in several ways into one Unicode form, which makes texts
// comparable with operator==, since that compares them unit by unit. The owner's text stays in its
// old form; the new one exists only in the result.
SafeString SafeString::NestedString::normalized(NormalizationForm mode) const
{
    // In the composed form C, "e" followed by U+0301 becomes the single character U+00E9, so the
    // length drops from 2 to 1; form D goes the opposite way. Positions worked out on the source
    // may thus be wrong for the result. Pure ASCII text comes back the same in every form.
    return derived(QString::normalized(mode));
}

// Same operation, tied to a given version of the Unicode standard. This is of use when the result
// has to match text normalized elsewhere by older rules, where the current tables could treat
// newer characters differently.
SafeString SafeString::NestedString::normalized(NormalizationForm mode, QChar::UnicodeVersion version) const
{
    // Characters that the given version did not yet define are left as they are, so the outcome
    // can differ from that of the overload without a version when the text contains later
    // additions.
    return derived(QString::normalized(mode, version));
}

// Strings the text together with itself, with no separator in between. The count refers to the
// copies in the result and not to additional ones, so 1 returns the text itself. The same safety
// applies to the whole, since no other text comes in.
SafeString SafeString::NestedString::repeated(int times) const
{
    // "ab" repeated 3 times gives "ababab". A count of 0 or below gives an empty string, which
    // still has the owner's safety. The length of the result is the product of length and count,
    // so a count from outside should be limited before it gets here.
    return derived(QString::repeated(times));
}

// Counterpart of left for the end of the text. n is the number of characters to keep and not a
// position: to drop the first k characters, use mid(k, -1) instead.
SafeString SafeString::NestedString::right(int n) const
{
    // On "hello", 2 gives "lo" and 0 gives an empty string. As with left, a negative n or one
    // beyond the length gives the whole text, so a computed count that drops below zero yields
    // everything and not nothing.
    return derived(QString::right(n));
}

// Pads at the front, which moves the text to the right edge of the field, as is usual for numbers
// in columns. The owner's text is not altered, so the padding has to be applied again after it has
// been edited.
SafeString SafeString::NestedString::rightJustified(int width, QChar fill, bool truncate) const
{
    // With width 5 and '0' as fill, "42" becomes "00042". Truncation does not mirror the padding:
    // text that is too long loses characters at its end, as in leftJustified, so "abcdef" with
    // width 3 and truncate set gives "abc" and not "def".
    return derived(QString::rightJustified(width, fill, truncate));
}

// Treats the text as fields divided by sep and returns the fields from start to end, both
// included, with the separators between them. Fields count from 0 at the left, and negative
// numbers count from the right, with -1 as the last one. The flags decide, among other things,
// whether empty fields count and whether separators at the edges are kept.
SafeString SafeString::NestedString::section(QChar sep, int start, int end, SectionFlags flags) const
{
    // On "a,b,c,d" with ',', fields 1 to 2 give "b,c", and -2 to -2 gives "c". If start lies
    // beyond the last field or after end, the result is empty and not an error, so a missing field
    // cannot be told apart from an empty one by its text.
    return derived(QString::section(sep, start, end, flags));
}

// Accepts a separator that happens to be a SafeString, such as one that came out of another
// operation. Its safety has no bearing on the result, which goes by the owner alone.
SafeString SafeString::NestedString::section(const SafeString &sep, int start, int end, SectionFlags flags) const
{
    // Only the text of sep is passed down, which leads to QString's overload for string
    // separators. An unsafe separator therefore does not make the section NotSafe, and a safe one
    // does not make the section of an unsafe text Safe.
    return derived(QString::section(sep.get(), start, end, flags));
}

// The separator may be longer than one character and is matched as a whole, not as a set of
// characters. On "a::b:c", the separator "::" gives the fields "a" and "b:c"; the single colon
// does not divide.
SafeString SafeString::NestedString::section(const QString &sep, int start, int end, SectionFlags flags) const
{
    // The flags change how fields are counted. On "a,,b" field 1 is empty by default, but it is
    // "b" with SectionSkipEmpty. On "aXbxc" with "x", field 0 is "aXb", or just "a" with
    // SectionCaseInsensitiveSeps. With SectionIncludeLeadingSep, field 1 of "a,b,c" comes out as
    // ",b".
    return derived(QString::section(sep, start, end, flags));
}

// For separators that vary in form or length: whatever the pattern matches divides two fields.
// Counting and flags work as in the other overloads, which are the cheaper choice for a fixed
// separator since they need no pattern matching.
SafeString SafeString::NestedString::section(const QRegExp &reg, int start, int end, SectionFlags flags) const
{
    // With the pattern [0-9]+ the text "a1b22c" has the fields "a", "b" and "c". Field 1 is "b",
    // and fields 1 to 2 give "b22c", where the separator between them appears as it stood in the
    // text.
    return derived(QString::section(reg, start, end, flags));
}

// Removes whitespace at both ends and turns each run of whitespace inside into one plain space.
// This suits text in which line breaks and indentation carry no meaning; where the inner spacing
// counts, trimmed is the one to use.
SafeString SafeString::NestedString::simplified() const
{
    // "  a \t b\n" becomes "a b". Tabs and line breaks count as whitespace, and so does the
    // no-break space U+00A0, which is then replaced by an ordinary space. Text made up of
    // whitespace alone gives an empty string with the owner's safety.
    return derived(QString::simplified());
}

// Here the safety ends: the list holds plain QString objects and tells nothing about whether the
// source was safe. A caller that needs the parts as SafeString has to wrap them and choose the
// safety itself; if they are added to a SafeString as they are, operator+= treats them as unsafe.
QStringList SafeString::NestedString::split(const SafeString &sep, SplitBehavior behavior, Qt::CaseSensitivity cs) const
{
    // Only the text of sep is used. On "a,,b" with ",", KeepEmptyParts gives "a", "" and "b",
    // while SkipEmptyParts gives "a" and "b", so positions in the list match positions in the
    // source only in the first case.
    return QString::split(sep.get(), behavior, cs);
}

// The separators themselves are dropped from the list, unlike in section, where those between the
// chosen fields remain. If the separator does not occur, the list has the whole text as its one
// entry, so a result of size 1 is the sign that nothing was divided.
QStringList SafeString::NestedString::split(const QString &sep, SplitBehavior behavior, Qt::CaseSensitivity cs) const
{
    // An empty separator matches between all characters and at both ends: with KeepEmptyParts,
    // "abc" gives "", "a", "b", "c" and "". An empty source gives a list with one empty entry, or
    // an empty list with SkipEmptyParts, so taking the first entry without a check is only
    // possible when empty parts are kept.
    return QString::split(sep, behavior, cs);
}

// The single-character form. There is no limit on the number of parts, so a separator that also
// occurs within a value divides that value as well.
QStringList SafeString::NestedString::split(const QChar &sep, SplitBehavior behavior, Qt::CaseSensitivity cs) const
{
    // "key=x=y" with '=' gives three parts, "key", "x" and "y". To divide at the first occurrence
    // only, take section with the fields 0 to 0 and 1 to -1, which gives "key" and "x=y" and also
    // keeps the owner's safety.
    return QString::split(sep, behavior, cs);
}

// Takes no case argument because a QRegExp carries its own case sensitivity; it has to be set on
// the pattern before the call. As in the other overloads, the parts are plain strings without a
// safety.
QStringList SafeString::NestedString::split(const QRegExp &rx, SplitBehavior behavior) const
{
    // With the pattern \s+ the text "a  b c" gives "a", "b" and "c", as each run of spaces counts
    // as one separator. With \s alone, the two spaces would produce an empty part between "a" and
    // "b" unless SkipEmptyParts is given. A match at the very start or end of the text likewise
    // adds an empty part there.
    return QString::split(rx, behavior);
}

// Gives up the safety because a change of case can alter what markup means. In HTML, character
// references are case-sensitive: "&Eacute;" turns into "&eacute;", which stands for a different
// letter. Text that was correct before the conversion can thus say something else after it.
SafeString SafeString::NestedString::toLower() const
{
    // The conversion does not depend on the user's locale, so the result is the same on every
    // system. The flag is dropped even when the text was in lower case to begin with, as the two
    // versions are not compared.
    return derivedNotSafe(QString::toLower());
}

// The same rule as for toLower, with a plainer effect: "&nbsp;" becomes "&NBSP;", which HTML does
// not know as a reference and shows as literal text. If a safe result is wanted, convert the raw
// text first and escape it afterwards.
SafeString SafeString::NestedString::toUpper() const
{
    // The length may change, since some letters have no single upper-case form: "ß" becomes "SS".
    // Positions found in the source should not be applied to the result.
    return derivedNotSafe(QString::toUpper());
}

// Takes whitespace off both ends and leaves the inside alone, so "  a  b " becomes "a  b" with
// both inner spaces, where simplified would keep just one. The owner's safety is carried over, as
// only characters at the edges are dropped.
SafeString SafeString::NestedString::trimmed() const
{
    // Text consisting of whitespace alone gives an empty string, so trimming and then testing for
    // emptiness tells whether there was any visible content. The owner keeps its spaces; to trim a
    // string in place, assign the result back to it, which also clears the escape mark, as the
    // result comes without one.
    return derived(QString::trimmed());
}
