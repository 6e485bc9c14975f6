#pragma once

#include <QString>

class MainModule;

// The separator of the paths the program builds: '\' on Windows, '/' elsewhere.
// Two separators in a row name the same place as one.
QChar PathSeparator();

// Where velmor.ini lies: the Windows directory on Windows; elsewhere the value
// of VELMOR_WINDIR when set, otherwise /etc/velmor.
QString GetWindowsDir();

// Reads velmor.ini into the installation values of m; missing values are empty.
void ReadInstallSettings(MainModule &m);

QString InstallSettingsPath();
// m_sInstallPath + sep + "Lang" + sep, as handed to LoadLanguage.
QString LanguageDirectory(const MainModule &m);
// m_sVarPath + sep + m_sUserName: holds var.ini and the LISP variable files.
QString UserDirectory(const MainModule &m);
QString VarIniPath(const MainModule &m);
QString LispFilePath(const MainModule &m, const QString &fileName);
