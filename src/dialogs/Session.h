#pragma once

#include "dialogs/Navigator.h"
#include "dialogs/Seams.h"

#include <QString>

#include <functional>

class MainModule;
class WindowSizes;

// Everything a dialog needs, handed to each one: the program state, the seams
// to the user and the process, and the navigator that opens and closes the
// dialogs.
class Session
{
public:
    Session(MainModule &module, MessageSeam &messageSeam, OpenFileSeam &openFileSeam, EndSeam &endSeam);
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    MainModule &m;
    MessageSeam &messages;
    OpenFileSeam &openFile;
    EndSeam &ending;
    Navigator navigator;

    // The window sizes kept from earlier openings; none: every dialog is
    // measured as it opens.
    WindowSizes *sizes = nullptr;

    // Sees every label number a dialog asks for (tests record them).
    std::function<void(int)> legendObserver;

    // The text of label n in the current language; the one way dialogs get
    // their captions.
    QString legend(int n);
};
