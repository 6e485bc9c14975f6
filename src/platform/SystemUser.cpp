/*
 * Finds the name of the account the process runs as. On Windows it returns "?" when the lookup
 * fails. Elsewhere it looks up the effective uid in the password database and returns the uid as a
 * number when no name is found.
 */
#include "platform/SystemUser.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <lmcons.h>
#else
#include <QFile>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

QString SystemUserName()
{
#ifdef Q_OS_WIN
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size - 1)); // size counts the terminating NUL
    return QStringLiteral("?");
#else
    const uid_t uid = ::geteuid();
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(hint > 0 ? hint : 1024));
    for (;;) {
        struct passwd entry{};
        struct passwd *found = nullptr;
        const int error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        // The buffer starts at the sysconf hint or 1024 bytes and doubles on ERANGE while it is
        // under 1 MiB, for example 1024, 2048, 4096. Past that size it gives up, and the uid is
        // returned as a number.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found && found->pw_name && *found->pw_name)
            return QFile::decodeName(found->pw_name);
        return QString::number(uid);
    }
#endif
}
