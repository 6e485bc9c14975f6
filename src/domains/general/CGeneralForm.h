#pragma once

#include "dialogs/DomainForm.h"

class QTabWidget;
class TabCaptions;

// The General dialog: the user frame, units, zoom colours, text styles, level
// symbols, the office, the range of free bar marks, display flags, the
// program's language and the paths of six external programs, on six tabs.
class CGeneralForm : public DomainForm
{
    Q_OBJECT

public:
    explicit CGeneralForm(Session &session);

    // The language options: index 0 French, 1 English, 2 German, 3 Italian.
    static QString languageCode(int option);

private:
    // The tabs, one file per group: what the drawings look like
    // (GeneralDrawingTabs.cpp), the office, other settings and programs
    // (GeneralOfficeTabs.cpp).
    QWidget *buildStartTab();
    QWidget *buildStyleTab();
    QWidget *buildLevelTab();
    QWidget *buildOfficeTab();
    QWidget *buildOtherTab();
    QWidget *buildProgramTab();
    // The fields that lie outside the visible area: never shown, they carry
    // their loaded values to OK. Holds the default button, which does nothing.
    void buildOutside();

    void setWindowCaptions();
    // Accessible names the caption table cannot give: fields named by several
    // headings, fields without a label, the pictures.
    void nameControls(int tab);
    void nameDrawingControls(int tab);
    void nameOfficeControls(int tab);
    // A language option is offered when the installation has its labels.
    void offerLanguages();
    // The user picked a language: it takes effect at once for the whole run.
    void chooseLanguage(int option);
    // The user asks for a program's file through the open-file dialog.
    void choosePath(int row);
    // A long path shows its beginning: the drive and the first folders.
    void showPathStarts();

    QTabWidget *m_tab;
    TabCaptions *m_captions;
};
