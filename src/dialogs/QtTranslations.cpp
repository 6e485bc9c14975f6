/*
 * Maps the program's language codes to Qt's and keeps a single translator, owned by the
 * application and found again by its object name, loaded with Qt's base translations for the
 * dialogs' language. The language it holds is stored as a property, so a call with the same
 * language does nothing.
 */
#include "dialogs/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString QtLanguageOf(const QString &languageCode)
{
    if (languageCode == QLatin1String("FRA"))
        return QStringLiteral("fr");
    if (languageCode == QLatin1String("DEU"))
        return QStringLiteral("de");
    if (languageCode == QLatin1String("ITA"))
        return QStringLiteral("it");
    return {};
}

void FollowLanguageInQt(const QString &languageCode)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    const QString language = QtLanguageOf(languageCode);
    // The translator lives as long as the application, as its child.
    auto *translator = app->findChild<QTranslator *>(QStringLiteral("velmorQtTranslations"),
                                                     Qt::FindDirectChildrenOnly);
    // This also covers English requested while English is already held.
    if (translator && translator->property("velmorLanguage").toString() == language)
        return;
    if (!translator) {
        // With no translator yet and English requested there is nothing to undo, so no translator
        // is created.
        if (language.isEmpty())
            return;
        translator = new QTranslator(app);
        translator->setObjectName(QStringLiteral("velmorQtTranslations"));
    }
    // The translator is removed before the new load, so a load that fails leaves Qt's texts
    // English rather than in the previous language.
    QCoreApplication::removeTranslator(translator);
    // The property is recorded even when no file loads, so a later call with the same language
    // does not search again.
    translator->setProperty("velmorLanguage", language);
    if (language.isEmpty())
        return;
    // The program's folder is tried first, then Qt's own; the first folder that loads wins.
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_") + language, folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
}
