/*
 * Declares a small value class that receives its texts on construction and has no setters, so an
 * existing person changes only by assignment.
 */
#ifndef VABOUTPERSON_H
#define VABOUTPERSON_H

// One author, credited helper or translator of a program's about data.

#include <QSharedDataPointer>
#include <QString>

class VAboutPersonPrivate;

class VAboutPerson
{
public:
    // Gives a person whose four texts are null strings.
    VAboutPerson();
    VAboutPerson(const QString &name, const QString &task, const QString &emailAddress = QString(),
                 const QString &webAddress = QString());
    VAboutPerson(const VAboutPerson &other);
    VAboutPerson &operator=(const VAboutPerson &other);
    ~VAboutPerson();

    QString name() const;
    QString task() const;
    QString emailAddress() const;
    QString webAddress() const;

private:
    QSharedDataPointer<VAboutPersonPrivate> d;
};

#endif
