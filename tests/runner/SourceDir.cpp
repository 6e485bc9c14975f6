/*
 * Joins a path relative to the source tree onto that tree's directory.
 */
#include "SourceDir.h"

QString testsupport::sourcePath(const char *relative)
{
    // The directory macro must be a string literal, joined to "/" at compile time.
    return QStringLiteral(VELMOR_SOURCE_DIR "/") + QString::fromUtf8(relative);
}
