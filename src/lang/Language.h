#pragma once

#include <QString>
#include <QStringList>

class MainModule;

// Language files: VelmorMsg_<CODE>.txt (labels 1 to 2000) and the block files
// VelmorMsg<b>_<CODE>.txt (labels (b-1)*2000+1 to b*2000, b = 2 to 10), in the
// installation's Lang directory. Every reader here gives the empty text for a
// missing, unreadable or unusable file; none of them reports an error.

// UTF-8 after the byte-order mark EF BB BF; otherwise windows-1252, or
// windows-1251 when the windows-1252 reading holds ÿ, Ð or Õ.
QString ReadTextFileAuto(const QString &path);

// Loads labels 1 to 2000 of m_sLang from directory; a missing or empty file
// leaves the former table in place.
void LoadLanguage(MainModule &m, const QString &directory);
void ResetExtraLabels(MainModule &m);
// Empties the extra tables when the installation path or language changed.
void CheckExtraLabels(MainModule &m);
QString LangBlockFileName(const MainModule &m, int block);
// Loads block 2 to 10; a missing file leaves the block unloaded, to be tried again.
void LoadExtraLangChunk(MainModule &m, int block);

// The text of label n in the current language, trimmed; empty when unknown.
QString GetLegend(MainModule &m, int n);
