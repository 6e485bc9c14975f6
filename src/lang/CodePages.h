#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmor::lang {

// windows-1252 and windows-1251 by table, for Qt builds whose converters do not
// know them (builds without ICU). Bytes that the code page leaves undefined map
// to the control character of the same number, as the platform converters do.
// Any other character set name gives nothing.
std::optional<QString> decodeByTable(const QByteArray &bytes, const QString &charset);

} // namespace velmor::lang
