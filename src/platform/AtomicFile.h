#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// A save killed between writing its temporary file and renaming it over the
// target leaves the temporary file behind, named like the target plus "." and
// six letters. Leftovers younger than this may belong to a save
// that is running right now in another process, so they are kept.
inline constexpr std::chrono::minutes kLeftoverAge{5};

// Removes the leftover temporary files of target that are older than age.
// Errors are ignored: a leftover that cannot be removed now is tried again by
// the next save.
void RemoveLeftoverTemporaries(const QString &target, std::chrono::milliseconds age = kLeftoverAge);

// Replaces path with bytes, whole or not at all: the bytes are written to a
// temporary file beside it, flushed and renamed over it, so that a failure or
// a crash at any moment leaves either the old or the new file. Removes the
// target's old leftovers first. Returns the empty text on success, otherwise
// the system's reason.
QString ReplaceFileAtomically(const QString &path, const QByteArray &bytes);
