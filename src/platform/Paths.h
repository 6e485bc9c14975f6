#pragma once

#include <QString>
#include <QStringView>

struct InstallSettings;

// The separator of the paths the program builds: '\' on Windows, '/' elsewhere.
// Two separators in a row name the same place as one.
QChar PathSeparator();

// Where velmor.ini lies: the Windows directory on Windows; elsewhere the value
// of VELMOR_WINDIR when set, otherwise /etc/velmor.
QString GetWindowsDir();

// Reads velmor.ini into the installation values of m; missing values are empty.
void ReadInstallSettings(InstallSettings &m);

QString InstallSettingsPath();
// The installation's Lang directory, ending in a separator: m_sInstallPath
// cleaned and ended by a separator (nothing when empty), then "Lang". Both the
// main language file and the block files are read from it.
QString LanguageDirectory(const InstallSettings &m);
// m_sVarPath + sep + m_sUserName: holds var.ini and the LISP variable files.
QString UserDirectory(const InstallSettings &m);
QString VarIniPath(const InstallSettings &m);
QString LispFilePath(const InstallSettings &m, const QString &fileName);

// Whether name can name one user's directory in the variables directory and
// nothing else: not empty, no separator, not "." or "..". A user given on
// the command line and the current user of velmor.ini (where the empty text
// stands for the shared user) must be one, so that no user leads out.
bool IsUserDirectoryName(const QString &name);

// A path as the user reads it: the doubled separator of the shared user's
// files made single, the system's separators.
QString ShownPath(const QString &path);

// The text without the spaces at both ends: only the space character counts,
// tabs and other white space stay.
QStringView TrimSpaces(QStringView text);
// Removes every NUL, CR and LF and trims spaces (not tabs) at both ends.
QString CleanText(const QString &text);
// Cleans the text and ends it with one path separator (empty stays empty).
QString WithTrailingBackslash(const QString &text);
