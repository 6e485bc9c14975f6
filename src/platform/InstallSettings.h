#pragma once

#include <QString>

// Installation values read from velmor.ini (empty when missing): what the
// platform's paths are built from. The language layer's MainModule adds the
// language and its labels to them.
struct InstallSettings
{
    QString m_sInstallPath;
    QString m_sVarPath;
    QString m_sUserName;
    QString m_sAppVersion;
    QString m_sCadVersion;
};
