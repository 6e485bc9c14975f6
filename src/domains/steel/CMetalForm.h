#pragma once

#include "dialogs/DomainForm.h"

class QCheckBox;
class QTabWidget;

// The Steel dialog: layer, colour and line type of the profile, its axis, its
// visible and its hidden edges, and the switch to one single layer.
class CMetalForm : public DomainForm
{
    Q_OBJECT

public:
    explicit CMetalForm(Session &session);

private:
    void setTabCaptions();
    // With one single layer the layer fields of the other rows are hidden;
    // their texts are kept and written either way.
    void showLayerFields();

    QTabWidget *m_tab;
    QCheckBox *m_single = nullptr;
};
