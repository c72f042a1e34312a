#ifndef VUSER_H
#define VUSER_H

// A user account of the system as its password database records it: login
// name, ids, full name and the other personal fields, home folder and shell.
// An implicitly shared value; an unknown user gives an invalid one.

#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

#include <sys/types.h>

class VUserPrivate;

class VUser
{
public:
    enum UIDMode { UseEffectiveUID, UseRealUserID };
    enum UserProperty { FullName, RoomNumber, WorkPhone, HomePhone };

    // The user the process runs as.
    explicit VUser(UIDMode mode = UseEffectiveUID);
    explicit VUser(uid_t uid);
    explicit VUser(const QString &loginName);
    VUser(const VUser &other);
    VUser &operator=(const VUser &other);
    ~VUser();

    bool isValid() const;
    uid_t uid() const;
    gid_t gid() const;
    bool isSuperUser() const;
    QString loginName() const;
    // The first part of the account's comment field.
    QString fullName() const;
    QString homeDir() const;
    QString shell() const;
    // A personal field of the comment field, or an invalid value when the
    // account has none.
    QVariant property(UserProperty which) const;

    // For tests: while a login name is set, the two process-user forms
    // (UseEffectiveUID, UseRealUserID) give this account instead of the
    // password database's record: the current ids, home and shell, with the
    // login name and comment field ("Full Name,Room,Work Phone,Home Phone")
    // given here. An empty login name goes back to the database.
    static void setTestAccount(const QString &loginName, const QString &comment = QString());

    bool operator==(const VUser &other) const;
    bool operator!=(const VUser &other) const { return !(*this == other); }

private:
    QSharedDataPointer<VUserPrivate> d;
};

#endif
