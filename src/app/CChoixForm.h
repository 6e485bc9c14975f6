#pragma once

#include "dialogs/FormBase.h"

class QPushButton;

// The main menu: the editable domains, About and the exit.
class CChoixForm : public FormBase
{
    Q_OBJECT

public:
    explicit CChoixForm(Session &session);

private:
    QPushButton *addButton(const char *name, int label);
    // The button closes the menu and shows the dialog of kind.
    QPushButton *opens(QPushButton *button, DialogKind kind);
};
