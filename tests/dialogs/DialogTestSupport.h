#pragma once

// What the dialog tests share: seams that record instead of showing, an
// installation laid out in a temporary directory (velmor.ini found through
// VELMOR_WINDIR), and a session with the program's dialogs registered.

#include "TestSupport.h"

#include "app/DialogRegistry.h"
#include "dialogs/FormBase.h"
#include "dialogs/Seams.h"
#include "dialogs/Session.h"
#include "dialogs/WindowSizes.h"
#include "lang/Language.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>

// Dialogs as rows of a data-driven test.
Q_DECLARE_METATYPE(DialogKind)

namespace dialogtest {

struct ShownMessage
{
    QString text;
    QString title;
    MessageSeam::Icon icon;
};

class FakeMessages : public MessageSeam
{
public:
    void show(QWidget *, const QString &text, const QString &title, Icon icon) override
    {
        shown << ShownMessage{text, title, icon};
    }
    QList<ShownMessage> shown;
};

class FakeOpenFile : public OpenFileSeam
{
public:
    QString chooseFile(QWidget *, const QString &title, const QString &startName, const QStringList &filters,
                       int selectedFilter) override
    {
        titles << title;
        startNames << startName;
        filterLists << filters;
        selectedFilters << selectedFilter;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    QStringList titles;
    QStringList startNames;
    QList<QStringList> filterLists;
    QList<int> selectedFilters;
};

class FakeEnd : public EndSeam
{
public:
    void end() override { ++count; }
    int count = 0;
    bool ended() const { return count > 0; }
};

// Lets queued work (the rule message) and deferred deletions run.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A Windows directory with velmor.ini, a variables directory and an
// installation directory in one temporary directory. The labels come from
// tests/dialogs/data/Lang unless told otherwise.
class Installation
{
public:
    explicit Installation(const QString &installPath = testsupport::sourcePath("tests/dialogs/data"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("windows"));
        QDir(m_dir.path()).mkpath(QStringLiteral("vars"));
        qputenv("VELMOR_WINDIR", windowsDir().toLocal8Bit());
        writeSettings(installPath, varPath(), QStringLiteral("Default"));
    }

    QString windowsDir() const { return m_dir.filePath(QStringLiteral("windows")); }
    QString varPath() const { return m_dir.filePath(QStringLiteral("vars")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString varIni() const { return QDir(varPath()).filePath(QStringLiteral("var.ini")); }
    QString lispFile(const QString &name) const { return QDir(varPath()).filePath(name); }

    void writeSettings(const QString &installPath, const QString &varPath, const QString &user,
                       const QStringList &versions = {})
    {
        QStringList lines{QStringLiteral("[Chemins]"), QStringLiteral("Velmor=") + installPath,
                          QStringLiteral("Variables=") + varPath, QStringLiteral("[Users]"),
                          QStringLiteral("actuel=") + user, QStringLiteral("[VVelmor]")};
        lines << versions;
        QVERIFY(testsupport::writeBytes(QDir(windowsDir()).filePath(QStringLiteral("velmor.ini")),
                                        testsupport::ansiLines(lines)));
    }

    void writeVarIni(const QStringList &lines) const
    {
        QVERIFY(testsupport::writeBytes(varIni(), testsupport::ansiLines(lines)));
    }

private:
    QTemporaryDir m_dir;
};

// An installation directory whose Lang folder holds a copy of the program's
// own language files (data/lang), every language and every block.
class ProgramLanguages
{
public:
    ProgramLanguages()
    {
        const QDir source(testsupport::sourcePath("data/lang"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Lang"));
        for (const QString &name : source.entryList({QStringLiteral("VelmorMsg*.txt")}, QDir::Files))
            QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("Lang/") + name));
    }
    QString installPath() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The entry fields and buttons under root (those the user acts on; hidden
// ones included, since another tab or style shows them) that a screen reader
// would meet without a name.
inline QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    QList<QWidget *> controls;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        controls << edit;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // The tab bar's scroll arrows belong to the toolkit.
        if (!button->objectName().startsWith(QLatin1String("qt_")) && button->parent()->metaObject()->className()
                                                                         != QByteArray("QTabBar"))
            controls << button;
    }
    for (QWidget *w : controls) {
        // An editable combo box's own line edit is named through the combo box.
        if (w->objectName().isEmpty() && qobject_cast<QLineEdit *>(w))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

// Whether w lies among the controls kept outside the visible area (they write
// back what they load).
inline bool outsideTheView(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("Outside"))
            return true;
    }
    return false;
}

// Types text into field (which gets the focus) and leaves it with Tab, so its
// rule runs as when the user moves on.
inline void typeAndLeave(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Waits until window is the active window (activation is asynchronous).
inline bool waitActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The program's dialogs on fake seams.
class App
{
public:
    App() { RegisterDialogs(session.navigator); }

    template<typename T = QWidget> T *find(DialogKind kind, const QString &name)
    {
        FormBase *form = session.navigator.dialog(kind);
        return form ? form->findChild<T *>(name) : nullptr;
    }

    FormBase *open(DialogKind kind)
    {
        FormBase *form = session.navigator.show(kind);
        if (form)
            waitActive(form);
        return form;
    }

    MainModule m;
    FakeMessages messages;
    FakeOpenFile openFile;
    FakeEnd ending;
    Session session{m, messages, openFile, ending};
};

// Stands in for a domain dialog, so that tests of the keywords and the menu
// buttons hold whichever real dialogs the program has.
class StubForm : public FormBase
{
public:
    StubForm(Session &session, DialogKind kind) : FormBase(session, kind)
    {
        setObjectName(QStringLiteral("StubForm"));
    }
};

// The domain dialogs, each opened by a keyword and (except Maps) a menu button.
inline const QList<DialogKind> &domainKinds()
{
    static const QList<DialogKind> kinds = [] {
        QList<DialogKind> all;
        for (int i = 0; i < kDomainCount; ++i)
            all << DialogOf(DomainId(i));
        return all;
    }();
    return kinds;
}

inline void useStubsForDomains(Navigator &navigator)
{
    for (DialogKind kind : domainKinds())
        navigator.add(kind, [kind](Session &s) { return new StubForm(s, kind); });
}

// Window sizes kept in memory, as the program keeps them between openings.
class KeptSizes : public WindowSizes
{
public:
    QSize find(const QString &key) override { return kept.value(key); }
    void keep(const QString &key, QSize size) override { kept.insert(key, size); }
    QHash<QString, QSize> kept;
};

// Clicks a widget in its middle, as the user would.
inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A domain dialog's tests: the dialog opened on an installation that holds
// the program's own labels (French unless told otherwise), so that the
// captions checked are those a user sees; its controls by designer name; the
// files OK wrote.
class DomainDialog
{
public:
    DomainDialog(DialogKind kind, const QString &lispName) : m_kind(kind), m_lispName(lispName)
    {
        install = new Installation(labels.installPath());
        app = new App;
        ReadInstallSettings(app->m);
        useLanguage("FRA");
    }
    ~DomainDialog()
    {
        delete app;
        delete install;
    }
    DomainDialog(const DomainDialog &) = delete;
    DomainDialog &operator=(const DomainDialog &) = delete;

    void useLanguage(const char *code)
    {
        app->m.m_sLang = QLatin1String(code);
        LoadLanguage(app->m, LanguageDirectory(app->m));
    }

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
    // Types text into the field named, on its tab, and leaves it with Tab.
    QLineEdit *typeAndLeave(const QString &name, const QString &text) const
    {
        QLineEdit *field = control(name);
        showTabOf(field);
        dialogtest::typeAndLeave(field, text);
        return field;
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
    QStringList lispLines() const { return testsupport::ansiFileLines(install->lispFile(m_lispName)); }
    QString iniText() const { return testsupport::fromAnsi(testsupport::readBytes(install->varIni())); }

    ProgramLanguages labels;
    Installation *install = nullptr;
    App *app = nullptr;

private:
    DialogKind m_kind;
    QString m_lispName;
};

} // namespace dialogtest
