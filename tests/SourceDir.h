#pragma once

#include <QString>

namespace testsupport {

// A path under the source tree, where the fixtures and language files lie.
// Only one file knows where the tree is, so that the others compile to the
// same object in every clone (the compiler cache then serves them).
QString sourcePath(const char *relative);

} // namespace testsupport
