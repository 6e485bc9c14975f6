#include "domains/steel/CMetalForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/steel/SteelVariables.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

CMetalForm::CMetalForm(Session &session) : DomainForm(session, DialogKind::Steel, SteelDomain(), SaveVarMetal)
{
    setObjectName(QStringLiteral("CMetalForm"));
    // The title in the user's language; the design's without a language file.
    const QString title = legend(711);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Métal") : title);

    m_tab = formkit::tabControl(this, "SSTab1");
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1Page0"));

    const Buttons buttons = createButtons("Command1", Enter::Cancel);

    // The grid: row headings, then one frame per column of four fields. The
    // frames lie under their fields in one grid, so that every row lines up
    // with its heading whatever the style's frame margins.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(Twips(150), Twips(150), Twips(150), Twips(150));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(Twips(90));

    const char *frameNames[] = {"Frame1(1)", "Frame1(2)", "Frame1(0)"};
    const int fieldWidths[] = {Twips(1650), Twips(690), Twips(1500)};
    for (int column = 0; column < 3; ++column) {
        auto *frame = new QGroupBox(page);
        frame->setObjectName(QLatin1String(frameNames[column]));
        const int left = 2 + column * 4;
        grid->addWidget(frame, 0, left, 6, 3);
        grid->setColumnMinimumWidth(left, Twips(120));
        grid->setColumnMinimumWidth(left + 2, Twips(120));
        if (column < 2)
            grid->setColumnMinimumWidth(left + 3, Twips(120));
        for (int row = 0; row < 4; ++row) {
            auto *field = new QLineEdit(page);
            field->setObjectName(QStringLiteral("Text%1").arg(column * 4 + row + 1));
            field->setMinimumWidth(fieldWidths[column]);
            // A hidden layer field keeps its place in the grid.
            QSizePolicy policy = field->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            field->setSizePolicy(policy);
            grid->addWidget(field, row + 1, left + 1);
        }
    }
    const char *headingNames[] = {"Label1(1)", "Label1(0)", "Label1(2)", "Label1(3)"};
    for (int row = 0; row < 4; ++row) {
        auto *heading = new QLabel(page);
        heading->setObjectName(QLatin1String(headingNames[row]));
        grid->addWidget(heading, row + 1, 0);
    }
    grid->setColumnMinimumWidth(0, Twips(900));
    grid->setColumnMinimumWidth(1, Twips(120));
    // Room for the frames' titles above the first row and their border below the last.
    grid->setRowMinimumHeight(0, fontMetrics().height());
    grid->setRowMinimumHeight(5, Twips(15));

    m_single = new QCheckBox(page);
    m_single->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_single, 6, 0, 1, 13);
    grid->setRowMinimumHeight(6, Twips(375));

    m_tab->addTab(page, QString());
    // A single tab has nothing to choose: the focus goes straight to the fields.
    m_tab->tabBar()->setFocusPolicy(Qt::NoFocus);
    setTabCaptions();
    connect(m_tab, &QTabWidget::currentChanged, this, &CMetalForm::setTabCaptions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    layout->addWidget(m_tab);
    layout->addLayout(buttons.row);

    // Down each column, then the check box and the buttons.
    QWidget *previous = nullptr;
    for (int n = 1; n <= 12; ++n) {
        QWidget *field = findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n));
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    for (QWidget *next : {static_cast<QWidget *>(m_single), static_cast<QWidget *>(buttons.menu),
                          static_cast<QWidget *>(buttons.about), static_cast<QWidget *>(buttons.ok),
                          static_cast<QWidget *>(buttons.cancel)}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_single, &QCheckBox::toggled, this, &CMetalForm::showLayerFields);
    openDomain({.load = LoadVarMetal, .filled = [this] { showLayerFields(); }});
}

void CMetalForm::setTabCaptions()
{
    m_tab->setTabText(0, legend(715));
    SetCaptions(this, [this](int n) { return legend(n); },
                {{"Label1(1)", 1924}, {"Label1(0)", 717}, {"Label1(2)", 1421}, {"Label1(3)", 1420},
                 {"Frame1(1)", 1419}, {"Frame1(2)", 785}, {"Frame1(0)", 1047}, {"Check1", 1418}});
    // Each field is named by its row (the element) and its column (layer, colour, line type).
    const char *rows[] = {"Label1(1)", "Label1(0)", "Label1(2)", "Label1(3)"};
    const char *columns[] = {"Frame1(1)", "Frame1(2)", "Frame1(0)"};
    for (int column = 0; column < 3; ++column) {
        const QString columnText = findChild<QGroupBox *>(QLatin1String(columns[column]))->title();
        for (int row = 0; row < 4; ++row)
            NameGridField(findChild<QLineEdit *>(QStringLiteral("Text%1").arg(column * 4 + row + 1)),
                          findChild<QLabel *>(QLatin1String(rows[row]))->text(), columnText);
    }
    AddMnemonics(m_tab->widget(0));
}

void CMetalForm::showLayerFields()
{
    const bool perElement = !m_single->isChecked();
    for (const char *name : {"Text2", "Text3", "Text4"})
        findChild<QLineEdit *>(QLatin1String(name))->setVisible(perElement);
}
