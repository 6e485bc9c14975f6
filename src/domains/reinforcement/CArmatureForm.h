#pragma once

#include "dialogs/DomainForm.h"

class PictureSelector;
class QLabel;
class QLineEdit;
class QTabWidget;
class TabCaptions;

// The Reinforcement dialog: nine tabs of steel, placing-field, symbol, bubble,
// layer and bar-list settings, with picture selectors and their previews for
// the arrow, mark, tie and joint symbols.
class CArmatureForm : public DomainForm
{
    Q_OBJECT

public:
    explicit CArmatureForm(Session &session);

private:
    QWidget *generalTab();
    QWidget *fieldTab();
    QWidget *arrowTab();
    QWidget *markTab();
    QWidget *roundTab(bool joint);
    QWidget *bubbleTab();
    QWidget *layerTab();
    QWidget *barListTab();

    // The fixed texts of the zone rows for Roman (true) or Arabic numerals.
    void showNumerals(bool roman);
    // Accessible names that no caption gives: grid fields, unlabelled options,
    // the lists, the preview fields, the file pickers.
    void nameControls(int tab);

    QTabWidget *m_tab;
    TabCaptions *m_captions;
};
