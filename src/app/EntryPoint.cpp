#include "app/DialogRegistry.h"
#include "dialogs/FormBase.h"
#include "dialogs/Seams.h"
#include "dialogs/Session.h"
#include "dialogs/WindowSizes.h"
#include "app/Main.h"
#include "lang/MainModule.h"
#include "app/QuitAfterPaint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#endif

int main(int argc, char *argv[])
{
    // The command line as given, before the toolkit takes its own options out.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // --help, --version and an unknown option answer on the terminal and need
    // no display.
    const CommandLineRequest request = RequestForArguments(arguments);
    if (request.kind != CommandLineRequest::Kind::Dialog) {
#ifdef Q_OS_WIN
        // A windowed program has no console of its own: answer on the one
        // it was started from, if any.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            if (!std::freopen("CONOUT$", "w", stdout) || !std::freopen("CONOUT$", "w", stderr))
                return 1;
        }
#endif
        if (const auto info = InfoForRequest(request, QStringLiteral(VELMOR_VERSION))) {
            QTextStream(stdout) << *info;
            return 0;
        }
        MainModule m;
        QTextStream(stderr) << UnknownOptionMessage(m, request.option) << '\n';
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Variables"));
    // Lets the desktop match the windows with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor-variables"));
    // The navigator ends the program when its last dialog closes.
    QApplication::setQuitOnLastWindowClosed(false);

    MainModule m;
    QtMessages messages;
    QtOpenFile openFile;
    QtEnd ending;
    Session session(m, messages, openFile, ending);
    WindowSizeFile sizes(WindowSizeFile::defaultPath());
    session.sizes = &sizes;
    RegisterDialogs(session.navigator);
    FormBase *shown = Main(session, ArgumentText(arguments));
    // Without a dialog nothing would ever end the program.
    if (!shown) {
        QTextStream(stderr) << "No dialog to show\n";
        return 1;
    }

    // VELMOR_SCREENSHOT=file.png: saves a picture of the dialog once it is
    // drawn, then ends (for machines without a screen); VELMOR_TAB=N shows
    // the dialog's tab N (from 0) first.
    const QString screenshot = qEnvironmentVariable("VELMOR_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        auto *tabs = shown->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        if (tabs && qEnvironmentVariableIsSet("VELMOR_TAB"))
            tabs->setCurrentIndex(qEnvironmentVariableIntValue("VELMOR_TAB"));
        QTimer::singleShot(1000, shown, [&session, shown, screenshot] {
            if (!shown->grab().save(screenshot))
                QTextStream(stderr) << "Cannot save " << screenshot << "\n";
            session.navigator.endProgram();
        });
    }
    // VELMOR_CLICK=NAME: clicks the dialog's button of that object name once
    // the dialog is up, as a user would (the Windows end-to-end run presses
    // OK in the installed program that way).
    const QString click = qEnvironmentVariable("VELMOR_CLICK");
    if (!click.isEmpty()) {
        QTimer::singleShot(500, shown, [shown, click] {
            auto *button = shown->findChild<QAbstractButton *>(click);
            if (!button) {
                QTextStream(stderr) << "No button " << click << "\n";
                QCoreApplication::exit(2);
                return;
            }
            button->click();
        });
    }
    // VELMOR_QUIT_AFTER_PAINT=1: ends as soon as the dialog has been drawn
    // once (./bench measures start-up that way).
    if (qEnvironmentVariableIsSet("VELMOR_QUIT_AFTER_PAINT") && shown)
        QuitAfterFirstPaint(shown);
    return app.exec();
}
