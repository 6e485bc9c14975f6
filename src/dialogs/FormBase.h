#pragma once

#include "dialogs/DialogKind.h"

#include <QDialog>
#include <QSize>

class QLayout;
class Session;

// Layout measures are designed in twips: 15 twips make one pixel at 96 dpi.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

// What every dialog of the program shares: a fixed-size window without
// minimise and maximise buttons, centred on the screen, whose closing tells
// the navigator. Escape closes it like the title-bar close box.
class FormBase : public QDialog
{
    Q_OBJECT

public:
    FormBase(Session &session, DialogKind kind);

    DialogKind kind() const { return m_kind; }
    Session &session() { return m_session; }
    void centre();

protected:
    // The caption of label n (the one way captions are looked up).
    QString legend(int n);
    // Fixes the window at its design size, grown where the content needs more
    // room (long captions in some languages).
    void fixSize(QSize design);
    // The domain dialogs' layout: content (their tab control) above the row
    // of buttons, with the margins of every dialog.
    void layOutAbove(QWidget *content, QLayout *buttons);
    // Makes the window sizable, with minimise and maximise buttons: it opens at
    // its design size (or larger, as for fixSize) and cannot be made smaller
    // than its content needs.
    void makeSizable(QSize design);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    Session &m_session;

private:
    DialogKind m_kind;
};
