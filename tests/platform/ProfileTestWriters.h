#pragma once

// A profile write by path, whole: the program itself writes var.ini through
// its user's folder (store/Domain), so only the tests, the fuzz targets and
// the comparison with Windows' own functions write a file by its path.

#include "platform/Outcome.h"
#include "platform/ProfileWriter.h"

#include <QList>
#include <QString>

// The writes (ProfileWriter.h) into file, which they create when missing.
// The file is replaced atomically. Refuses (and writes nothing) what
// CheckProfileWrites refuses; the failure names the key. Failures to read or
// write the file carry the system's error text. A read-only file is not
// replaced. The read-modify-replace holds the file's ProfileLock so that
// saves in several processes at once all land; a lock that cannot be had
// within seconds fails the write. The writes go in order, all checked first
// and written in one replace: either all entries land or none.
Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file);
