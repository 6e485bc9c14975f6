#pragma once

#include "dialogs/DialogKind.h"
// Every dialog lays itself out in twips.
#include "dialogs/Twips.h"

#include <QDialog>
#include <QSize>

#include <functional>

class QLayout;
class Session;

// Of the window widths least.width(), least.width() + step, ... up to
// least.width() + widerBy, the one whose height for it (heightFor(width), at
// least least.height()) gives the least area, the narrowest of equal areas;
// with that height. heightFor must not grow with the width, as wrapping
// captions never take more lines in a wider window: then only the widths
// where the height steps down need measuring, not every one.
QSize LeastAreaSize(QSize least, int widerBy, int step, const std::function<int(int width)> &heightFor);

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
    // Fixes the window as small as its content lets it be: wrapping captions
    // take more lines in a narrower window, so of the widths from the
    // narrowest the content allows (or the design width) to widerBy pixels
    // more, the one of least area (every caption whole).
    void fixLeastArea(QSize design, int widerBy);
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
