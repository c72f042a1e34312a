#ifndef VUSERGROUP_H
#define VUSERGROUP_H

// A user group of the system as its group database records it. An unknown
// group gives an invalid one.

#include "vuser.h"

#include <QString>
#include <sys/types.h>

class VUserGroup
{
public:
    // The group of the process's effective (or real) group id.
    explicit VUserGroup(VUser::UIDMode mode = VUser::UseEffectiveUID);
    explicit VUserGroup(gid_t gid);

    bool isValid() const { return m_valid; }
    gid_t gid() const { return m_gid; }
    QString name() const { return m_name; }

private:
    void load(gid_t gid);

    bool m_valid = false;
    gid_t m_gid = 0;
    QString m_name;
};

#endif
