#pragma once

#include "dialogs/Captions.h"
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
    // The tabs, one file per group: the steel and placing fields
    // (ArmatureFieldTabs.cpp), the symbols (ArmatureSymbolTabs.cpp), the
    // bubbles, layers and bar list (ArmatureListTabs.cpp).
    QWidget *generalTab();
    QWidget *fieldTab();
    QWidget *arrowTab();
    QWidget *markTab();
    QWidget *roundTab(bool joint);
    QWidget *bubbleTab();
    QWidget *layerTab();
    QWidget *barListTab();
    // The captions of the arrow, mark, tie and joint tabs.
    static QList<QList<Caption>> symbolCaptions();

    // The key of a zone row's colour ("co") or index ("i"), row 0 to 3.
    static QString zoneKey(const char *column, int row);

    // The fixed texts of the zone rows for Roman (true) or Arabic numerals.
    void showNumerals(bool roman);
    // Accessible names that no caption gives: grid fields, unlabelled options,
    // the lists, the preview fields, the file pickers.
    void nameControls(int tab);

    QTabWidget *m_tab;
    TabCaptions *m_captions;
};
