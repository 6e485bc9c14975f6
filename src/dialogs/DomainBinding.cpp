/*
 * Moves a domain's state between its table of variables and the dialog's controls, found by object
 * name through a control index (its own, or a dialog's shared one). fill keeps the state it is
 * given and writes each row into its control according to the row's kind. collect starts from that
 * kept state and overwrites only editable, unlocked rows with what their controls hold, so rows
 * without a control come back as filled. The same row-to-control lookup serves late pages,
 * entry-field rules and messages that name a key.
 */
#include "dialogs/DomainBinding.h"

#include "dialogs/FieldRules.h"
#include "platform/ProfileFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

// m_own is built in place from root before m_controls binds to it, which relies on m_own being
// declared first.
DomainBinding::DomainBinding(const DomainDef &def, QWidget *root)
    : m_def(def), m_own(std::in_place, root), m_controls(*m_own)
{
}

// Only a reference to the index is kept, so the index must outlive this binding.
DomainBinding::DomainBinding(const DomainDef &def, const formkit::ControlIndex &controls)
    : m_def(def), m_controls(controls)
{
}

namespace {

// Checks the button of option `choice` among buttons, or none at all, which
// an exclusive group would otherwise not allow.
void checkOnly(const QList<QAbstractButton *> &buttons, int choice)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QAbstractButton *button = buttons[i];
        // A missing button leaves a null slot, so i still matches the option's index; a choice of
        // -1 or past the end unchecks every button.
        if (!button)
            continue;
        QButtonGroup *group = button->group();
        const bool groupExclusive = group && group->exclusive();
        const bool autoExclusive = button->autoExclusive();
        // An exclusive group or auto-exclusive button refuses to uncheck its checked button, so
        // both are lifted around setChecked and restored as found.
        if (groupExclusive)
            group->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(i == choice);
        button->setAutoExclusive(autoExclusive);
        if (groupExclusive)
            group->setExclusive(true);
    }
}

} // namespace

// Rows past either the table or the state are not touched, but the whole state is kept, because
// collect starts from it.
void DomainBinding::fill(const DomainState &state)
{
    m_filled = state;
    for (qsizetype i = 0; i < m_def.vars.size() && i < state.size(); ++i)
        fillVar(i, state[i]);
}

void DomainBinding::fillVar(qsizetype i, const VarState &value)
{
    const VarDef &var = m_def.vars[i];
    switch (var.kind) {
    case VarKind::Text:
        if (auto *edit = named<QLineEdit>(var.control)) {
            // A longer stored value is shown whole, never cut by the field:
            // OK then refuses it, naming the key, as every other path does.
            edit->setMaxLength(int(std::max<qsizetype>(kMaxValueLength, value.text.size())));
            edit->setText(value.text);
            edit->setReadOnly(!var.editable);
        } else if (auto *combo = named<QComboBox>(var.control)) {
            if (combo->isEditable()) {
                combo->lineEdit()->setMaxLength(int(std::max<qsizetype>(kMaxValueLength, value.text.size())));
                combo->setEditText(value.text);
            } else {
                // Matches case-insensitively; a text not in the list gives -1, which leaves no
                // item selected.
                combo->setCurrentIndex(combo->findText(value.text, Qt::MatchFixedString));
            }
            combo->setEnabled(var.editable);
        }
        break;
    case VarKind::Flag:
        // Only choice 1 checks the box; any other value unchecks it.
        if (auto *box = named<QCheckBox>(var.control))
            box->setChecked(value.choice == 1);
        break;
    case VarKind::Choice: {
        QList<QAbstractButton *> buttons;
        // A null pointer is kept for an option without a button, so positions match option
        // indexes.
        for (const ChoiceOption &option : var.options)
            buttons << named<QAbstractButton>(option.control);
        checkOnly(buttons, value.choice);
        break;
    }
    case VarKind::List:
        if (auto *combo = named<QComboBox>(var.control)) {
            combo->clear();
            combo->addItems(value.items);
            // The first item shows, or none when the list is empty.
            combo->setCurrentIndex(value.items.isEmpty() ? -1 : 0);
        }
        break;
    }
}

DomainState DomainBinding::collect() const
{
    DomainState state = m_filled;
    // Pads a short state with default rows or drops rows past the table, giving one row per
    // variable.
    state.resize(m_def.vars.size());
    for (qsizetype i = 0; i < m_def.vars.size(); ++i) {
        // Read-only and locked rows keep their filled value, whatever their control shows.
        if (m_def.vars[i].editable && !isLocked(i))
            state[i] = collectVar(i);
    }
    return state;
}

VarState DomainBinding::collectVar(qsizetype i) const
{
    const VarDef &var = m_def.vars[i];
    // value gives a default row past the end of m_filled; the parts a kind does not read keep
    // their filled values.
    VarState value = m_filled.value(i);
    switch (var.kind) {
    case VarKind::Text:
        if (const auto *edit = named<QLineEdit>(var.control))
            value.text = edit->text();
        else if (const auto *combo = named<QComboBox>(var.control))
            value.text = combo->currentText();
        break;
    case VarKind::Flag:
        if (const auto *box = named<QCheckBox>(var.control))
            value.choice = box->isChecked() ? 1 : 0;
        break;
    case VarKind::Choice: {
        // found means at least one option has a button; without one, the filled choice stays. If
        // none is checked the choice becomes -1, and the first checked option wins, e.g. options 0
        // to 2 with 1 and 2 checked give 1.
        bool found = false;
        int checked = -1;
        for (int o = 0; o < var.options.size(); ++o) {
            if (const auto *button = named<QAbstractButton>(var.options[o].control)) {
                found = true;
                if (button->isChecked() && checked < 0)
                    checked = o;
            }
        }
        if (found)
            value.choice = checked;
        break;
    }
    case VarKind::List:
        if (const auto *combo = named<QComboBox>(var.control)) {
            // Only the combo's items are collected, in order; text typed in its edit box but not
            // added is not.
            value.items.clear();
            for (int item = 0; item < combo->count(); ++item)
                value.items << combo->itemText(item);
        }
        break;
    }
    return value;
}

QList<QWidget *> DomainBinding::controlsOf(qsizetype i) const
{
    QList<QWidget *> controls;
    const VarDef &var = m_def.vars[i];
    // The row's own control comes first, then each option's button that exists.
    if (QWidget *own = named<QWidget>(var.control))
        controls << own;
    for (const ChoiceOption &option : var.options) {
        if (QWidget *button = named<QWidget>(option.control))
            controls << button;
    }
    return controls;
}

void DomainBinding::bindRules(FieldRules &rules, const QWidget *within) const
{
    for (const VarDef &var : m_def.vars) {
        // A text shown in a combo box gets no rule: only a QLineEdit does, and only on an editable
        // row.
        if (var.kind != VarKind::Text || !var.rule || !var.editable)
            continue;
        auto *edit = named<QLineEdit>(var.control);
        if (edit && (!within || within->isAncestorOf(edit)))
            rules.bind(edit, *var.rule);
    }
}

void DomainBinding::fillWithin(const QWidget *page)
{
    // Rows with any control inside page are filled from m_filled, the values at opening, not from
    // the other controls' current values.
    for (qsizetype i = 0; i < m_def.vars.size() && i < m_filled.size(); ++i) {
        const QList<QWidget *> controls = controlsOf(i);
        if (std::any_of(controls.cbegin(), controls.cend(), [page](QWidget *c) { return page->isAncestorOf(c); }))
            fillVar(i, m_filled[i]);
    }
}

QWidget *DomainBinding::controlFor(const QString &key) const
{
    for (const VarDef &var : m_def.vars) {
        // The key may be the written or the read key, in any case. The first matching row that has
        // a control wins, its own control before its options.
        if (var.iniKey().compare(key, Qt::CaseInsensitive) != 0 && var.readKey.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (QWidget *widget = named<QWidget>(var.control))
            return widget;
        for (const ChoiceOption &option : var.options) {
            if (QWidget *widget = named<QWidget>(option.control))
                return widget;
        }
    }
    return nullptr;
}

QWidget *DomainBinding::controlNamed(const QString &name) const
{
    // Any widget type, bound by the table or not.
    return named<QWidget>(name);
}
