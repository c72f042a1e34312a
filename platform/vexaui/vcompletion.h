#ifndef VCOMPLETION_H
#define VCOMPLETION_H

// Completion of typed text from a list of items: the longest text that every
// matching item starts with, and the list of matches. Subclasses adjust the
// text to complete and the matches through the virtual operations.

#include "vcompletionmatches.h"

#include <QObject>
#include <QScopedPointer>
#include <QStringList>

class VCompletionPrivate;

class VCompletion : public QObject
{
    Q_OBJECT
public:
    enum CompOrder { Sorted, Insertion, Weighted };
    Q_ENUM(CompOrder)

    explicit VCompletion(QObject *parent = nullptr);
    ~VCompletion() override;

    // The completion of text: the one match, or the longest prefix common to
    // every match (at least text itself); empty when nothing matches.
    virtual QString makeCompletion(const QString &text);
    QStringList allMatches();
    QStringList allMatches(const QString &text);
    VCompletionMatches allWeightedMatches();
    VCompletionMatches allWeightedMatches(const QString &text);
    QString lastMatch() const;
    QString nextMatch();
    QString previousMatch();

    void setItems(const QStringList &items);
    QStringList items() const;
    bool isEmpty() const;
    void addItem(const QString &item);
    void addItem(const QString &item, uint weight);
    void removeItem(const QString &item);
    void clear();

    void setIgnoreCase(bool ignoreCase);
    bool ignoreCase() const;
    void setOrder(CompOrder order);
    CompOrder order() const;

Q_SIGNALS:
    void match(const QString &item);
    void matches(const QStringList &matchList);

protected:
    virtual void postProcessMatch(QString *match) const;
    virtual void postProcessMatches(QStringList *matchList) const;
    virtual void postProcessMatches(VCompletionMatches *matchList) const;

private:
    QScopedPointer<VCompletionPrivate> d;
};

#endif
