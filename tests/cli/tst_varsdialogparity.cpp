// The same edits made in the Steel dialog and given to velmor-vars set leave
// the same bytes in VAR_MET.LSP and var.ini.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"
#include "dialogs/DialogTestSupport.h"

#include "domains/steel/SteelVariables.h"
#include "lang/Language.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace dialogtest;
using testsupport::readBytes;

namespace {

// An edit: the control and the text typed into it ("0"/"1" for a check box).
using ControlEdits = QList<QPair<QString, QString>>;

} // namespace

// ControlEdits must be declared a metatype so addColumn and QFETCH can carry it as test data.
Q_DECLARE_METATYPE(ControlEdits)

class TestVarsDialogParity : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsOK_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<ControlEdits>("edits");
        const QStringList none;
        // A var.ini with a comment line, a lower-case section name and an unrelated section, so
        // both paths must keep what they don't own byte for byte.
        const QStringList stored{"; kept", "[Var_metal]", "xm_co_metal=9", "xm_lay_vu=Vu", "[Autre]", "k=v"};
        QTest::newRow("negative colour") << none << ControlEdits{{"Text5", "-3"}};
        QTest::newRow("emptied colour and layer") << stored << ControlEdits{{"Text5", ""}, {"Text1", ""}};
        QTest::newRow("leading point kept") << stored << ControlEdits{{"Text6", ".5"}};
        QTest::newRow("exponent kept") << none << ControlEdits{{"Text7", "1E3"}};
        QTest::newRow("texts with blanks and accents") << stored
                                                       << ControlEdits{{"Text2", "Axes métal"}, {"Text12", "Caché 2"}};
        QTest::newRow("check box off") << stored << ControlEdits{{"Check1", "0"}, {"Text8", "300"}};
    }
    void sameBytesAsOK()
    {
        QFETCH(QStringList, stored);
        QFETCH(ControlEdits, edits);

        // Through the dialog: type, leave the field, OK.
        QByteArray dialogLisp, dialogIni;
        {
            // The dialog half lives in its own block so its installation and app are gone before
            // the command line runs; only the bytes read at its end outlive it.
            Installation install;
            if (!stored.isEmpty())
                install.writeVarIni(stored);
            App app;
            ReadInstallSettings(app.m);
            FormBase *steel = app.open(DialogKind::Steel);
            QVERIFY(steel);
            for (const auto &[name, text] : edits) {
                // Check boxes take the edit directly and need no leave-field step, so the loop
                // moves on to the next edit.
                if (auto *box = steel->findChild<QCheckBox *>(name)) {
                    box->setChecked(text == "1");
                    continue;
                }
                auto *edit = steel->findChild<QLineEdit *>(name);
                QVERIFY(edit);
                edit->setFocus(Qt::OtherFocusReason);
                edit->setText(text);
                // Tab moves focus out so the field's leave handling runs before the next edit, and
                // settle lets the queued events finish.
                QTest::keyClick(edit, Qt::Key_Tab);
                settle();
            }
            click(steel->findChild<QPushButton *>("cmdOK"));
            settle();
            // OK must succeed without any message box and end the dialog exactly once; otherwise
            // the captured bytes would not be the saved result.
            QVERIFY(app.messages.shown.isEmpty());
            QCOMPARE(app.ending.count, 1);
            dialogLisp = readBytes(install.lispFile("VAR_MET.LSP"));
            dialogIni = readBytes(install.varIni());
        }

        // Through the command line, keyed by the controls' variables.
        clitest::Seat seat;
        if (!stored.isEmpty())
            seat.writeVarIni(stored);
        QStringList args{"set", "steel"};
        for (const auto &[name, text] : edits)
            args << SteelDomain().vars[SteelDomain().indexOfControl(name)].iniKey() + '=' + text;
        const clitest::Run run = clitest::runTool(args);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, int(kExitOk));
        // Compared as raw bytes, so formatting, order and kept lines must match as well as values.
        QCOMPARE(readBytes(seat.file("VAR_MET.LSP")), dialogLisp);
        QCOMPARE(readBytes(seat.varIni()), dialogIni);
    }
};

VELMOR_TEST_MAIN(TestVarsDialogParity)
#include "tst_varsdialogparity.moc"
