#pragma once

#include <QString>

// Qt draws some texts of its own: an entry field's context menu (Undo, Cut,
// Copy, Paste, Select All...), the buttons of its standard boxes. They follow
// the dialogs' language (a language code of the language files: "FRA",
// "ENG", "DEU", "ITA") through Qt's own translations, where installed: beside
// the program in "translations" (as on Windows), else in Qt's own folder.
// English, or a language Qt has no file for, leaves Qt's texts English. Only
// a change of language loads anything.
void FollowLanguageInQt(const QString &languageCode);

// The code Qt's translation files name a language by ("fr"), empty for
// English and for a code the program does not know.
QString QtLanguageOf(const QString &languageCode);
