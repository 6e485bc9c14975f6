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

namespace {

// The grid's headings: its rows (the elements), its columns (layer, colour,
// line type), with the least width of a column's fields in twips.
const Caption kRows[] = {{"Label1(1)", 1924}, {"Label1(0)", 717}, {"Label1(2)", 1421}, {"Label1(3)", 1420}};
const Caption kColumns[] = {{"Frame1(1)", 1419}, {"Frame1(2)", 785}, {"Frame1(0)", 1047}};
const int kFieldWidths[] = {1650, 690, 1500};

// The table's field named by the two headings, or none.
const VarDef *fieldAt(int row, int column)
{
    for (const VarDef &var : SteelDomain().vars) {
        if (var.caption == row && var.columnCaption == column)
            return &var;
    }
    return nullptr;
}

} // namespace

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

    // Each field of the table lies at its row and column headings; the
    // fields are made down each column, in the order the Tab key visits them.
    QList<QWidget *> fields;
    for (int column = 0; column < 3; ++column) {
        auto *frame = new QGroupBox(page);
        frame->setObjectName(QLatin1String(kColumns[column].control));
        const int left = 2 + column * 4;
        grid->addWidget(frame, 0, left, 6, 3);
        grid->setColumnMinimumWidth(left, Twips(120));
        grid->setColumnMinimumWidth(left + 2, Twips(120));
        if (column < 2)
            grid->setColumnMinimumWidth(left + 3, Twips(120));
        for (int row = 0; row < 4; ++row) {
            const VarDef *var = fieldAt(kRows[row].label, kColumns[column].label);
            if (!var)
                continue;
            auto *field = new QLineEdit(page);
            field->setObjectName(var->control);
            field->setMinimumWidth(Twips(kFieldWidths[column]));
            // A hidden layer field keeps its place in the grid.
            QSizePolicy policy = field->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            field->setSizePolicy(policy);
            grid->addWidget(field, row + 1, left + 1);
            fields << field;
        }
    }
    for (int row = 0; row < 4; ++row) {
        auto *heading = new QLabel(page);
        heading->setObjectName(QLatin1String(kRows[row].control));
        grid->addWidget(heading, row + 1, 0);
    }
    grid->setColumnMinimumWidth(0, Twips(900));
    grid->setColumnMinimumWidth(1, Twips(120));
    // Room for the frames' titles above the first row and their border below the last.
    grid->setRowMinimumHeight(0, fontMetrics().height());
    grid->setRowMinimumHeight(5, Twips(15));

    // The table's switches under the grid, each on a line of its own.
    int line = 6;
    for (const VarDef &var : SteelDomain().vars) {
        if (var.kind != VarKind::Flag)
            continue;
        auto *box = new QCheckBox(page);
        box->setObjectName(var.control);
        grid->addWidget(box, line, 0, 1, 13);
        grid->setRowMinimumHeight(line, Twips(375));
        ++line;
        fields << box;
        if (var.readKey == QLatin1String("xm_typ_layer"))
            m_single = box;
    }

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

    // Down each column, then the check boxes and the buttons.
    QWidget *previous = nullptr;
    for (QWidget *field : std::as_const(fields)) {
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    for (QWidget *next : {static_cast<QWidget *>(buttons.menu),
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
    const auto legendOf = [this](int n) { return legend(n); };
    QList<Caption> headings(std::begin(kRows), std::end(kRows));
    headings.append(QList<Caption>(std::begin(kColumns), std::end(kColumns)));
    SetCaptions(this, legendOf, headings);
    // The fields are named by their row and column headings, the check box by its row.
    CaptionBound(m_binding, legendOf);
    AddMnemonics(m_tab->widget(0));
}

void CMetalForm::showLayerFields()
{
    const bool perElement = !m_single->isChecked();
    for (const char *key : {"xm_lay_axes", "xm_lay_vu", "xm_lay_cach"})
        m_binding.control<QLineEdit>(QLatin1String(key))->setVisible(perElement);
}
