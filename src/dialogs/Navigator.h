#pragma once

#include "dialogs/DialogKind.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <map>

class FormBase;
class QWidget;
class Session;

// Owns the lifetimes of the dialogs: at most one instance per kind, shown
// modeless and created afresh once closed; the program ends when the last one
// closes or a dialog ends it.
class Navigator
{
public:
    using Factory = std::function<FormBase *(Session &)>;

    explicit Navigator(Session &session);
    ~Navigator();
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    // Makes a kind of dialog available; kinds without a factory cannot be shown.
    void add(DialogKind kind, Factory factory);

    // Shows the dialog of kind: an open one is brought forward, otherwise a new
    // one is created and loaded. nullptr when the kind has no factory.
    FormBase *show(DialogKind kind);
    // Shows the dialog of kind over opener, which stays open and usable.
    FormBase *showOver(DialogKind kind, QWidget *opener);
    // Closes from and shows the dialog of kind (the menu's domain buttons and
    // the domain dialogs' menu button).
    FormBase *switchTo(FormBase *from, DialogKind kind);

    // Ends the program: the end seam, then every dialog closes.
    void endProgram();
    bool ending() const { return m_ending; }

    // The open dialog of kind, or nullptr.
    FormBase *dialog(DialogKind kind) const;
    QList<FormBase *> openDialogs() const;

    // Called by a dialog that has just been closed.
    void closed(FormBase *form);

private:
    void keepAboutOnTop(FormBase *shown);

    Session &m_session;
    std::map<DialogKind, Factory> m_factories;
    std::map<DialogKind, QPointer<FormBase>> m_open;
    QList<QPointer<FormBase>> m_created; // every dialog not yet deleted
    bool m_ending = false;
};
