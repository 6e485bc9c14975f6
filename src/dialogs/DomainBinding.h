#pragma once

#include "dialogs/FormKit.h"
#include "store/Domain.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class FieldRules;

// Binds a domain's table to a dialog's controls by their object names:
// QLineEdit for a text (a QComboBox for a text out of a fixed list), QCheckBox
// for a flag, checkable buttons (option buttons, pictures) for the options of a
// choice, QComboBox for a list. A variable whose control the dialog does not
// have keeps the state it was filled with and is written back as loaded.
class DomainBinding
{
public:
    // The controls under root, found by an index of its own.
    DomainBinding(const DomainDef &def, QWidget *root);
    // The controls of a window's index (a dialog's, shared by its other look-ups).
    DomainBinding(const DomainDef &def, const formkit::ControlIndex &controls);
    DomainBinding(const DomainBinding &) = delete;
    DomainBinding &operator=(const DomainBinding &) = delete;

    void fill(const DomainState &state);
    DomainState collect() const;

    // One variable at a time: row i of the table, as fill and collect do it.
    void fillVar(qsizetype i, const VarState &state);
    VarState collectVar(qsizetype i) const;
    // The state the dialog was last filled with (its values at opening).
    const DomainState &filled() const { return m_filled; }
    // The controls of row i the dialog has: its field, box or list, or the
    // buttons of its options.
    QList<QWidget *> controlsOf(qsizetype i) const;

    // Gives every entry field whose variable has a rule that rule; with
    // within, only the fields inside it.
    void bindRules(FieldRules &rules, const QWidget *within = nullptr) const;
    // Fills the variables that have a control inside page with the state the
    // dialog was filled with (a page built after the others were filled).
    void fillWithin(const QWidget *page);
    // The control of the variable written or read under key, or nullptr.
    QWidget *controlFor(const QString &key) const;
    // The same as a T: control<QLineEdit>("xm_lay_vu").
    template<typename T> T *control(const QString &key) const { return qobject_cast<T *>(controlFor(key)); }
    // The dialog's control of a name the table binds (a row's or an option's).
    QWidget *controlNamed(const QString &name) const;

    const DomainDef &def() const { return m_def; }

    // The rows the office locks (LockedControls): collect gives them as the
    // dialog was filled, whatever their controls hold.
    void setLocked(QList<qsizetype> rows) { m_locked = std::move(rows); }
    bool isLocked(qsizetype row) const { return m_locked.contains(row); }
    const QList<qsizetype> &lockedRows() const { return m_locked; }

private:
    template<typename T> T *named(const QString &name) const { return m_controls.find<T>(name); }

    const DomainDef &m_def;
    std::optional<formkit::ControlIndex> m_own;
    const formkit::ControlIndex &m_controls;
    DomainState m_filled;
    QList<qsizetype> m_locked;
};
