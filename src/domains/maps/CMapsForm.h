#pragma once

#include "dialogs/DomainForm.h"

class QTabWidget;

// The Maps dialog: the line width of the Maps file, the drawing's colours and
// upper line type, the field arrows and the attachments. The only sizable
// window of the program; reached only through its keyword.
class CMapsForm : public DomainForm
{
    Q_OBJECT

public:
    explicit CMapsForm(Session &session);

private:
    QWidget *creationPage();
    QWidget *drawingPage();
    QWidget *arrowPage();
    QWidget *tiePage();

    QTabWidget *m_tab;
};
