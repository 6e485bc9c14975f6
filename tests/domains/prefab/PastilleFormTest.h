#pragma once

// What the Prefab and Do-Rizo dialog tests share: the dialog opened on an
// installation that holds the program's own French labels, its controls by
// designer name, the files OK wrote.

#include "dialogs/DialogTestSupport.h"

#include "lang/Language.h"
#include "startup/Paths.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QTabWidget>

namespace pastilletest {

using namespace dialogtest;

class Fixture
{
public:
    Fixture(DialogKind kind, const QString &lispName) : m_kind(kind), m_lispName(lispName)
    {
        // The labels the program ships, so that the captions checked are
        // those a user sees.
        QDir(m_labels.path()).mkpath(QStringLiteral("Lang"));
        for (const char *name : {"VelmorMsg_FRA.txt", "VelmorMsg2_FRA.txt"}) {
            QVERIFY(QFile::copy(QStringLiteral(VELMOR_SOURCE_DIR "/data/lang/") + QLatin1String(name),
                                m_labels.filePath(QStringLiteral("Lang/")) + QLatin1String(name)));
        }
        install = new Installation(m_labels.path());
        app = new App;
        ReadInstallSettings(app->m);
        LoadLanguage(app->m, LanguageDirectory(app->m));
    }
    ~Fixture()
    {
        delete app;
        delete install;
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    FormBase *open() { return app->open(m_kind); }
    FormBase *form() const { return app->session.navigator.dialog(m_kind); }

    template<typename T = QLineEdit> T *control(const QString &name) const
    {
        T *found = app->find<T>(m_kind, name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    // Makes the tab holding w current, as a user would before using it.
    void showTabOf(QWidget *w) const
    {
        auto *tabs = control<QTabWidget>(QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
        }
    }
    void clickControl(const QString &name) const
    {
        QWidget *w = control<QWidget>(name);
        showTabOf(w);
        click(w);
    }

    void pressOK() const
    {
        click(control<QAbstractButton>(QStringLiteral("cmdOK")));
        settle();
    }

    QByteArray lispBytes() const { return testsupport::readBytes(install->lispFile(m_lispName)); }
    QStringList lispLines() const { return testsupport::fromAnsi(lispBytes()).split(QStringLiteral("\r\n")); }
    QString iniText() const { return testsupport::fromAnsi(testsupport::readBytes(install->varIni())); }

    Installation *install = nullptr;
    App *app = nullptr;

private:
    QTemporaryDir m_labels;
    DialogKind m_kind;
    QString m_lispName;
};

// The name screen readers and UI automation find w by: its accessible name,
// or what its accessible interface makes of its text (the pictures).
inline QString accessibleName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

inline QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace pastilletest
