/*
 * Reads an account from the password database once, in the constructor, and serves the getters
 * from that snapshot. The constructors pass an id or a name to lookUp(), which hands the record to
 * fill() for copying. The process-user constructor then lays the test account, if set, over the
 * result. Copies of a VUser share one VUserPrivate.
 */
#include "vuser.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace
{

// Process-wide override; the mutex guards both strings, so a reader never pairs a new name with an
// old comment.
struct TestAccount {
    QMutex mutex;
    QString loginName;
    QString comment;
};

TestAccount &testAccount()
{
    static TestAccount account;
    return account;
}

}

class VUserPrivate : public QSharedData
{
public:
    bool valid = false;
    uid_t uid = 0;
    gid_t gid = 0;
    QString loginName;
    QString homeDir;
    QString shell;
    QStringList gecos; // full name, room, work phone, home phone

    // A null record leaves the defaults, including uid 0, so the uid means nothing unless valid is
    // set.
    void fill(const passwd *pw)
    {
        if (!pw)
            return;
        valid = true;
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        loginName = QString::fromLocal8Bit(pw->pw_name);
        homeDir = QFile::decodeName(pw->pw_dir);
        shell = QFile::decodeName(pw->pw_shell);
        // Splitting an empty comment still gives one empty entry, so a valid user has a full name
        // field, if a blank one. "Ann,12" gives two entries and no phones.
        gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").split(QLatin1Char(','));
    }

    // Looks the account up by id or, when name is given, by name.
    void lookUp(uid_t id, const QByteArray *name)
    {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf() gives -1 when the system sets no limit.
        if (size <= 0)
            size = 16384;
        std::vector<char> buffer(static_cast<size_t>(size));
        passwd entry;
        passwd *result = nullptr;
        for (;;) {
            const int err = name ? getpwnam_r(name->constData(), &entry, buffer.data(), buffer.size(), &result)
                                 : getpwuid_r(id, &entry, buffer.data(), buffer.size(), &result);
            // Doubles a buffer that is too small until it reaches 1 MiB: from 16384 bytes that
            // takes six steps. Past that the result stays null and the user invalid.
            if (err == ERANGE && buffer.size() < (1u << 20)) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            break;
        }
        // The record's strings point into buffer, so they must be copied before it goes out of
        // scope.
        fill(result);
    }
};

VUser::VUser(UIDMode mode)
    : d(new VUserPrivate)
{
    // The database lookup comes first because the override leaves gid, home folder and shell
    // untouched.
    d->lookUp(mode == UseEffectiveUID ? geteuid() : getuid(), nullptr);
    TestAccount &account = testAccount();
    QMutexLocker lock(&account.mutex);
    if (!account.loginName.isEmpty()) {
        d->valid = true;
        d->uid = mode == UseEffectiveUID ? geteuid() : getuid();
        d->loginName = account.loginName;
        d->gecos = account.comment.split(QLatin1Char(','));
    }
}

void VUser::setTestAccount(const QString &loginName, const QString &comment)
{
    TestAccount &account = testAccount();
    QMutexLocker lock(&account.mutex);
    account.loginName = loginName;
    account.comment = comment;
}

VUser::VUser(uid_t uid)
    : d(new VUserPrivate)
{
    d->lookUp(uid, nullptr);
}

VUser::VUser(const QString &loginName)
    : d(new VUserPrivate)
{
    if (loginName.isEmpty())
        return;
    const QByteArray name = loginName.toLocal8Bit();
    d->lookUp(0, &name);
}

VUser::VUser(const VUser &other) = default;
VUser &VUser::operator=(const VUser &other) = default;
VUser::~VUser() = default;

bool VUser::isValid() const
{
    return d->valid;
}

uid_t VUser::uid() const
{
    return d->uid;
}

gid_t VUser::gid() const
{
    return d->gid;
}

bool VUser::isSuperUser() const
{
    // Checking valid keeps an unknown user, whose uid is also 0, from passing as root.
    return d->valid && d->uid == 0;
}

QString VUser::loginName() const
{
    return d->loginName;
}

QString VUser::fullName() const
{
    return d->gecos.value(0);
}

QString VUser::homeDir() const
{
    return d->homeDir;
}

QString VUser::shell() const
{
    return d->shell;
}

QVariant VUser::property(UserProperty which) const
{
    // Missing trailing fields give an invalid value, whereas a field present but blank gives an
    // empty string.
    if (!d->valid || int(which) >= d->gecos.size())
        return QVariant();
    return d->gecos.at(int(which));
}

// Two invalid users compare equal, since both hold the defaults.
bool VUser::operator==(const VUser &other) const
{
    return d->valid == other.d->valid && d->uid == other.d->uid && d->loginName == other.d->loginName;
}
