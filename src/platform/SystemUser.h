#pragma once

#include <QString>

// The name of the system account this process runs as: on Linux the name of
// the effective user (its number when the system knows no name for it), on
// Windows the account's logon name. Who made a change, for the change log.
QString SystemUserName();
