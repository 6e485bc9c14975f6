#pragma once

#include <QString>
#include <QStringList>

class MainModule;

// Language files: VelmorMsg_<CODE>.txt (labels 1 to 2000) and the block files
// VelmorMsg<b>_<CODE>.txt (labels (b-1)*2000+1 to b*2000, b = 2 to 10).

QString ReadTextWithCharset(const QString &path, const QString &charset);
QString ReadTextFileAuto(const QString &path);
QStringList SplitLines(const QString &text);
QString CleanText(const QString &text);
// Cleans the text and ends it with one path separator (empty stays empty).
QString WithTrailingBackslash(const QString &text);
int ParseLabelNumber(const QString &line);

void LoadLanguage(MainModule &m, const QString &directory);
void ResetExtraLabels(MainModule &m);
void CheckExtraLabels(MainModule &m);
QString LangBlockFileName(const MainModule &m, int block);
void LoadExtraLangChunk(MainModule &m, int block);

// The text of label n in the current language, trimmed; empty when unknown.
QString GetLegend(MainModule &m, int n);
