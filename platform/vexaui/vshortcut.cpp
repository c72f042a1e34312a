/*
 * Keeps two key sequences by position and converts them to and from lists and text. The list and
 * text forms leave out empty sequences, so a value that has only an alternate comes back from
 * either form with that sequence as its primary.
 */
#include "vshortcut.h"

#include <QStringList>

VShortcut::VShortcut() = default;

VShortcut::VShortcut(const QKeySequence &primary, const QKeySequence &alternate)
    : m_primary(primary)
    , m_alternate(alternate)
{
}

// value() gives an empty sequence past the end, so a list of none or one will do; entries from the
// third on are ignored.
VShortcut::VShortcut(const QList<QKeySequence> &sequences)
    : m_primary(sequences.value(0))
    , m_alternate(sequences.value(1))
{
}

VShortcut::VShortcut(const QString &description)
{
    const QStringList parts = description.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_primary = QKeySequence::fromString(parts.value(0).trimmed(), QKeySequence::PortableText);
    m_alternate = QKeySequence::fromString(parts.value(1).trimmed(), QKeySequence::PortableText);
}

QKeySequence VShortcut::primary() const
{
    return m_primary;
}
QKeySequence VShortcut::alternate() const
{
    return m_alternate;
}
void VShortcut::setPrimary(const QKeySequence &sequence)
{
    m_primary = sequence;
}
void VShortcut::setAlternate(const QKeySequence &sequence)
{
    m_alternate = sequence;
}
bool VShortcut::isEmpty() const
{
    return m_primary.isEmpty() && m_alternate.isEmpty();
}

bool VShortcut::contains(const QKeySequence &sequence) const
{
    // An empty argument is refused first, since it would otherwise match an unset primary or
    // alternate.
    return !sequence.isEmpty() && (sequence == m_primary || sequence == m_alternate);
}

QList<QKeySequence> VShortcut::toList() const
{
    QList<QKeySequence> list;
    if (!m_primary.isEmpty()) {
        list << m_primary;
    }
    if (!m_alternate.isEmpty()) {
        list << m_alternate;
    }
    return list;
}

QString VShortcut::toString() const
{
    QStringList parts;
    for (const QKeySequence &s : toList()) {
        parts << s.toString(QKeySequence::PortableText);
    }
    // The blank after the semicolon is trimmed off again when the text is parsed.
    return parts.join(QStringLiteral("; "));
}

bool VShortcut::operator==(const VShortcut &other) const
{
    // Position counts: the same two sequences swapped are unequal.
    return m_primary == other.m_primary && m_alternate == other.m_alternate;
}
