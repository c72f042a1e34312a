/*
 * A small value type for two key sequences, either of which may be empty, with conversions to and
 * from a list and a text.
 */
#ifndef VSHORTCUT_H
#define VSHORTCUT_H

// A shortcut with a primary and an alternate key sequence. A value.

#include <QKeySequence>
#include <QList>
#include <QMetaType>
#include <QString>

class VShortcut
{
public:
    VShortcut();
    explicit VShortcut(const QKeySequence &primary, const QKeySequence &alternate = QKeySequence());
    explicit VShortcut(const QList<QKeySequence> &sequences);
    // From its text form ("Ctrl+D; Alt+D").
    explicit VShortcut(const QString &description);

    QKeySequence primary() const;
    QKeySequence alternate() const;
    void setPrimary(const QKeySequence &sequence);
    void setAlternate(const QKeySequence &sequence);
    bool isEmpty() const;
    bool contains(const QKeySequence &sequence) const;
    // Only the sequences that are set, primary first; an empty shortcut gives an empty list.
    QList<QKeySequence> toList() const;
    QString toString() const;

    bool operator==(const VShortcut &other) const;
    bool operator!=(const VShortcut &other) const { return !(*this == other); }

private:
    QKeySequence m_primary;
    QKeySequence m_alternate;
};

// Lets a QVariant hold the type; it has to stand outside any namespace, after the full class.
Q_DECLARE_METATYPE(VShortcut)

#endif
