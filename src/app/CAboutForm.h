#pragma once

#include "dialogs/FormBase.h"

// The About dialog: the program's name, the logo, credits, the version texts
// and a button that starts the system's information program.
class CAboutForm : public FormBase
{
    Q_OBJECT

public:
    explicit CAboutForm(Session &session);

    // Where the system information program is looked for.
    static QString systemInfoProgram();
};
