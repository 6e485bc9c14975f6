#pragma once

// The settings the office locks (store/OfficePolicy.h), as a domain dialog
// shows them: every control of a locked row (its field, box, list and the
// buttons that edit the list, or each option of its group) holds the office's
// value, disabled, and says why in its tool tip and its accessible
// description (label 3360). Whatever the dialog enables later stays disabled
// if it is locked. The binding knows the locked rows, so that OK writes the
// office's value for them and nothing restores another one.

#include "platform/Outcome.h"

#include <QObject>

class DomainBinding;
class DomainValues;
class Session;
class QWidget;

class LockedControls : public QObject
{
    Q_OBJECT

public:
    LockedControls(Session &session, DomainBinding &binding, QWidget *dialog);

    // Reads the office's policy for the dialog's values: the rows it locks
    // take its values and the binding learns which they are. A policy that
    // cannot be read locks nothing, so that the seat can go on working with
    // its own values; the dialog warns once it shows, naming the file and why.
    void open(DomainValues &values);

    // Disables and describes the controls of the locked rows that exist;
    // with within, only those inside it (a page built late).
    void lockControls(const QWidget *within = nullptr);

    // Whether control holds a value the office locks.
    static bool isLocked(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lock(QWidget *control, const QString &reason);

    Session &m_session;
    DomainBinding &m_binding;
    QWidget *m_dialog;
};
