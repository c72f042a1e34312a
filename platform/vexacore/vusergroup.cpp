/*
 * Looks a group up by id in the constructor and keeps a copy of its name.
 */
#include "vusergroup.h"

#include <cerrno>
#include <grp.h>
#include <unistd.h>

#include <vector>

VUserGroup::VUserGroup(VUser::UIDMode mode)
{
    load(mode == VUser::UseEffectiveUID ? getegid() : getgid());
}

VUserGroup::VUserGroup(gid_t gid)
{
    load(gid);
}

void VUserGroup::load(gid_t gid)
{
    // Set before the lookup, so gid() reports the requested id even for an unknown group.
    m_gid = gid;
    long size = sysconf(_SC_GETGR_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    struct group entry;
    group *found = nullptr;
    while (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found)
        return;
    m_valid = true;
    // gr_name points into buffer, hence the copy.
    m_name = QString::fromLocal8Bit(found->gr_name);
}
