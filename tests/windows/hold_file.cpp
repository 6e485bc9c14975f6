// Holds a file the way another program on the network would, for the share
// test: "open" keeps it open without delete sharing (a reader in another
// application), "lock" holds a lock file as another save holds var.ini's.
//
//   hold_file open|lock PATH MILLISECONDS
//
// Prints "held" once it holds, lets go after MILLISECONDS and ends with 0;
// ends with 1 when it could not take hold.

#include <QLockFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <string>

#include <windows.h>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: hold_file open|lock PATH MILLISECONDS\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    const unsigned long ms = std::stoul(argv[3]);
    const auto held = [] {
        std::fputs("held\n", stdout);
        std::fflush(stdout);
    };
    if (mode == "lock") {
        QLockFile lock(path);
        if (!lock.tryLock(0)) {
            std::fprintf(stderr, "cannot lock (%d)\n", int(lock.error()));
            return 1;
        }
        held();
        QThread::msleep(ms);
        return 0;
    }
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open (%lu)\n", GetLastError());
        return 1;
    }
    held();
    Sleep(ms);
    CloseHandle(h);
    return 0;
}
