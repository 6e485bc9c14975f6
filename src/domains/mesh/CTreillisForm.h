#pragma once

#include "dialogs/DomainForm.h"

class QTabWidget;

// The Mesh dialog: the orientation of the sheet number, the overlaps between
// sheets, the mesh type and the mesh layer.
class CTreillisForm : public DomainForm
{
    Q_OBJECT

public:
    explicit CTreillisForm(Session &session);

private:
    QWidget *bubblePage();
    QWidget *overlapPage();
    QWidget *makePage();
    QWidget *generalPage();

    QTabWidget *m_tab;
};
