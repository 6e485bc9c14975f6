#include "dialogs/CommentList.h"

#include "dialogs/Session.h"
#include "store/FieldRule.h"

#include <QAbstractButton>
#include <QComboBox>

CommentList::CommentList(Session &session, QComboBox *list, QAbstractButton *add, QAbstractButton *erase,
                         Number number)
    : QObject(list), m_session(session), m_list(list), m_add(add), m_erase(erase), m_number(number)
{
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setDuplicatesEnabled(true);
    connect(add, &QAbstractButton::clicked, this, &CommentList::add);
    connect(erase, &QAbstractButton::clicked, this, &CommentList::erase);
}

void CommentList::add()
{
    const QString text = m_list->currentText();
    if (text.contains(QLatin1Char(';')))
        return refuse(1980, 791);
    if (m_number == Number::Required && !ParseNumber(text))
        return refuse(790, 791);
    // A first item would become current by itself; only Effacer's choice of
    // the first item, or the user's, selects one.
    const int current = m_list->currentIndex();
    m_list->addItem(text);
    if (m_list->currentIndex() != current) {
        m_list->setCurrentIndex(current);
        m_list->setEditText(text);
    }
    m_erase->setEnabled(true);
}

void CommentList::erase()
{
    // An item is selected while the edit box shows it; a text typed over it
    // selects nothing.
    const int current = m_list->currentIndex();
    if (current >= 0 && m_list->currentText() == m_list->itemText(current))
        m_list->removeItem(current);
    if (m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        m_list->setEditText(m_list->itemText(0));
    } else {
        m_list->setEditText(QString());
    }
    m_erase->setEnabled(m_list->count() > 0);
}

void CommentList::refuse(int textLabel, int titleLabel)
{
    m_session.messages.show(m_list->window(), m_session.legend(textLabel), m_session.legend(titleLabel),
                            MessageSeam::Icon::Information);
    m_list->setFocus();
}
