/*
 * Tests the generic domain store: turning a stored setting into a variable state (choice, text or
 * items), writing that state as LISP lines and ini values, and saving a whole domain to its LISP
 * file and var.ini. sampleDomain supplies one variable of each kind and reading rule, and the data
 * slots feed rows that the matching slot checks one by one. Save tests work in a QTemporaryDir:
 * they load with LoadDomain, build a state with StateFromValues, change it, call SaveDomain and
 * compare file bytes or directory listings. Every failing save is expected to report ok and
 * partial as false and leave no file changed.
 */
#include "runner/TestRegistry.h"
#include "LispReader.h"
#include "DomainList.h"
#include "TestSupport.h"

#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileLock.h"
#include "store/DomainTable.h"

#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace testsupport;
using namespace table;

// A small table exercising each kind and reading rule of the generic store.
static const DomainDef &sampleDomain()
{
    // Built once on first call and shared by every test. Tests reach variables by position (6 is
    // style, 7 is path, 8 is lst), and the save test expects LISP lines and new ini keys in this
    // order, so inserting or reordering entries changes what they check. Each option pairs a
    // stored value with the LISP line saved for it; the save test shows num = 1 writing "(setq num
    // 1) ;one".
    static const DomainDef def{
        QStringLiteral("Sample"),
        QStringLiteral("Var_smp"),
        QStringLiteral("Var_Smp"),
        QStringLiteral("VAR_SMP.LSP"),
        {
            ChoiceVar("num", "1", ChoiceMatch::Number,
                      {{"1", "(setq num 1) ;one", "Option1"}, {"0", "(setq num 0) ;zero", "Option2"}}, 1, 1),
            ChoiceVar("upper", "Inf", ChoiceMatch::TextNoCase,
                      {{"Inf", "(setq upper \"Inf\") ;i", "Option3"}, {"Sup", "(setq upper \"Sup\") ;s", "Option4"}}, 1),
            ChoiceVar("two", "Actif", ChoiceMatch::FirstTwoNoCase,
                      {{"Actif", "(setq two \"Actif\") ;a", "Option5"}, {"Inactif", "(setq two \"Inactif\") ;n", "Option6"}},
                      kNoOption),
            ChoiceVar("exact", "P", ChoiceMatch::Text,
                      {{"P", "(setq exact \"P\") ;p", "Option7"}, {"M", "(setq exact \"M\") ;m", "Option8"}}, 0),
            ChoiceVar("pic", "3", ChoiceMatch::Number,
                      {{"1", "(setq pic 1) ;1", "Image1"}, {"2", "(setq pic 2) ;2", "Image2"}, {"3", "(setq pic 3) ;3", "Image3"}},
                      kNoOption, kDefaultOption),
            FlagVar("flag", "0", "Check1", "(setq flag 0) ;off", "(setq flag 1) ;on"),
            TextVar("style", "Gc2", LispForm::Quoted, ") ;style", "Combo1", std::nullopt),
            TextVar("path", "C:\\x", LispForm::Path, ") ;path", "Text1", Text("C:\\x"), "path_sym"),
            ListVar("lst", "a;b", "LstModif1", ";Liste"),
        },
        {},
    };
    return def;
}

// Returns a copy, so the shared sample keeps no fixed list; the copy gives style (position 6) a
// list of allowed texts for fixedListText.
static DomainDef styleDomain()
{
    DomainDef def = sampleDomain();
    def.vars[6].textChoices = QStringList{QStringLiteral("Gc1"), QStringLiteral("Gc10")};
    return def;
}

class TestDomain : public QObject
{
    Q_OBJECT

private slots:
    void readingRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choice");

        // Rows trace each match kind. num compares numbers, so "1.0" still meets option "1"
        // (choice 0). upper ignores case, so "inf" meets "Inf". two compares only the first two
        // letters without case, so "inactive" meets "Inactif" (choice 1), while a one-letter text
        // meets nothing. An unmatched text gives 1 for num and upper, 0 for exact and -1 (none)
        // for two.
        QTest::newRow("number match") << "num" << "1" << 0;
        QTest::newRow("number written otherwise") << "num" << "1.0" << 0;
        QTest::newRow("other number") << "num" << "7" << 1;
        QTest::newRow("no number as unmatched") << "num" << "x" << 1;
        QTest::newRow("text without case") << "upper" << "inf" << 0;
        QTest::newRow("text unmatched") << "upper" << "Superieur" << 1;
        QTest::newRow("first two") << "two" << "inactive" << 1;
        QTest::newRow("first two unmatched is none") << "two" << "oui" << -1;
        QTest::newRow("one character is none") << "two" << "a" << -1;
        QTest::newRow("exact case counts") << "exact" << "m" << 0;
        QTest::newRow("exact") << "exact" << "M" << 1;
        // pic reads "2" as its second option (choice 1), a number with no option as none, and a
        // text that is no number as choice 2, the index of its default "3".
        QTest::newRow("picture in range") << "pic" << "2" << 1;
        QTest::newRow("picture out of range none") << "pic" << "9" << -1;
        QTest::newRow("picture no number default") << "pic" << "abc" << 2;
        // The flag reads "0" as off and any other number, even "-1", as on; a text that is no
        // number reads as choice 0.
        QTest::newRow("flag off") << "flag" << "0" << 0;
        QTest::newRow("flag other number on") << "flag" << "-1" << 1;
        QTest::newRow("flag no number default") << "flag" << "yes" << 0;
    }
    void readingRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, choice);
        const DomainDef &def = sampleDomain();
        // indexOf maps the row's key to the variable's position in vars; only the choice of the
        // resulting state is compared.
        QCOMPARE(StateFromStored(def.vars[def.indexOf(key)], stored).choice, choice);
    }

    void fixedListText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // Matching against the fixed list ignores case and takes the list's spelling ("gc10" gives
        // "Gc10"). A text absent from the list, even a prefix of an entry such as "Gc", reads as
        // empty.
        QTest::newRow("other case") << "gc10" << "Gc10";
        QTest::newRow("not in the list") << "Standard" << "";
        QTest::newRow("prefix only") << "Gc" << "";
    }
    void fixedListText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        const DomainDef def = styleDomain();
        QCOMPARE(StateFromStored(def.vars[6], stored).text, text);
    }

    void emptyTextShowsItsRuleDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << "Prefa_";
        QTest::newRow("a blank is kept") << " " << " ";
        QTest::newRow("stored text") << "Plan2" << "Plan2";
    }
    void emptyTextShowsItsRuleDefault()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        // The variable is copied, so giving it a rule leaves the shared sample unchanged for the
        // second check, where the rule stays std::nullopt.
        VarDef var = sampleDomain().vars[6];
        var.rule = table::Text(QStringLiteral("Prefa_"));
        QCOMPARE(StateFromStored(var, stored).text, text);
        // Without a rule an empty text stays empty.
        QCOMPARE(StateFromStored(sampleDomain().vars[6], QString()).text, QString());
    }

    void lists_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ini");
        // Items split on ';' and keep empty ones, so "a;" gives {"a", ""}. Each item becomes a
        // quoted string in a (list ...) form, with a quote inside an item written as \", and the
        // ini value joins the items back into the stored text unchanged.
        QTest::newRow("two") << "a;b" << QStringList{"a", "b"} << "(setq lst (list \"a\" \"b\" ))" << "a;b";
        QTest::newRow("empty middle") << "a;;b" << QStringList{"a", "", "b"} << "(setq lst (list \"a\" \"\" \"b\" ))" << "a;;b";
        QTest::newRow("trailing") << "a;" << QStringList{"a", ""} << "(setq lst (list \"a\" \"\" ))" << "a;";
        QTest::newRow("quote in an item") << "say \"x\"" << QStringList{"say \"x\""} << "(setq lst (list \"say \\\"x\\\"\" ))" << "say \"x\"";
    }
    void lists()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, items);
        QFETCH(QString, line);
        QFETCH(QString, ini);
        const VarDef &var = sampleDomain().vars[8];
        const VarState state = StateFromStored(var, stored);
        QCOMPARE(state.items, items);
        // The list variable writes two lines: its ";Liste" comment, then the setq form.
        QCOMPARE(LispLinesFor(var, state), (QStringList{";Liste", line}));
        QCOMPARE(IniValueFor(var, state).value(), ini);
    }

    void saveWritesLinesAndKeysInOrder()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // var.ini starts with "two=oui", which matches no option of two (choice -1), and a path of
        // the form \\srv\d\.
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[VAR_SMP]", "two=oui", "path=\\\\srv\\d\\"})));
        DomainState state = StateFromValues(LoadDomain(m, sampleDomain()));
        // An emptied list is expected to be saved as the single item "Aucun", in both files.
        state[8].items.clear(); // the user deleted every item
        QVERIFY(SaveDomain(m, sampleDomain(), state));

        QCOMPARE(readBytes(LispFilePath(m, "VAR_SMP.LSP")),
                 ansiLines({"(setq num 1) ;one", "(setq upper \"Inf\") ;i", "(setq exact \"P\") ;p",
                            "(setq pic 3) ;3", "(setq flag 0) ;off", "(setq style \"Gc2\") ;style",
                            "(setq path_sym \"\\\\\\\\srv\\\\d\\\\\") ;path", ";Liste",
                            "(setq lst (list \"Aucun\" ))"}));
        // "two" had no option: its stored text stays as it was.
        QCOMPARE(readBytes(VarIniPath(m)),
                 ansiLines({"[VAR_SMP]", "two=oui", "path=\\\\srv\\d\\", "num=1", "upper=Inf", "exact=P",
                            "pic=3", "flag=0", "style=Gc2", "lst=Aucun"}));
    }

    // var.ini exists and cannot be read, cannot be replaced or stays locked:
    // the save fails before either file is replaced, so that the LISP file
    // keeps the bytes of the last save, as var.ini does.
    void iniFailureLeavesBothFilesOld_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named"); // in the message
        // Each fault row names the text that the error message must contain; only the oversized
        // file is reported by its size.
        for (const char *kind : {"directory", "fifo", "unreadable"})
            QTest::newRow(kind) << kind << "var.ini";
        QTest::newRow("too large") << "too large" << "16 MiB";
        QTest::newRow("read-only") << "read-only" << "var.ini";
        QTest::newRow("lock held") << "lock held" << "var.ini.lock";
    }
    void iniFailureLeavesBothFilesOld()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The first save writes both files with their defaults, and its LISP bytes become the
        // reference.
        DomainState state = StateFromValues(LoadDomain(m, sampleDomain()));
        QVERIFY(SaveDomain(m, sampleDomain(), state));
        const QByteArray lisp = readBytes(LispFilePath(m, "VAR_SMP.LSP"));
        // Num moves to its second option, so any LISP file written by the failing save would
        // differ from the reference.
        state[0].choice = 1; // another line: a save would show

        const ProfileLockTimes timing = ProfileLockTiming();
        // The guard restores the lock timing even when a QVERIFY or QSKIP leaves early, so the
        // timing set for the lock row reaches no later test.
        const auto restore = qScopeGuard([timing] { ProfileLockTiming() = timing; });
        // Declared after dir, so it is destroyed first: the lock is released before the temporary
        // directory is removed.
        std::optional<QLockFile> held;
        if (fault == "read-only") {
            QVERIFY(QFile::setPermissions(VarIniPath(m), QFile::ReadOwner));
            // If the owner-read-only file still opens for writing, this user can write any file
            // and the fault cannot be made, so the row is skipped.
            if (QFile(VarIniPath(m)).open(QIODevice::ReadWrite))
                QSKIP("this user writes any file");
        } else if (fault == "lock held") {
            ProfileLockTiming() = {std::chrono::milliseconds(200), std::chrono::milliseconds(10'000)};
            held.emplace(VarIniPath(m) + ".lock");
            // tryLock(0) takes the lock at once or fails, so the save meets a lock that is already
            // held.
            QVERIFY(held->tryLock(0));
        } else {
            // Other rows replace var.ini with a directory, a fifo, an unreadable file or an
            // oversized one; a non-empty skip text means that entry cannot be made here.
            QVERIFY(QFile::remove(VarIniPath(m)));
            QString skip;
            QVERIFY(makeUnreadable(VarIniPath(m), fault, &skip));
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
        }
        // Modification time and size are taken before the save and must match afterwards, proving
        // var.ini was not rewritten.
        const QFileInfo iniBefore(VarIniPath(m));

        const Outcome result = SaveDomain(m, sampleDomain(), state);
        QVERIFY(!result.ok);
        QVERIFY(!result.partial);
        QVERIFY2(result.message.contains(named), qPrintable(result.message));
        QCOMPARE(readBytes(LispFilePath(m, "VAR_SMP.LSP")), lisp);
        QCOMPARE(QFileInfo(VarIniPath(m)).lastModified(), iniBefore.lastModified());
        QCOMPARE(QFileInfo(VarIniPath(m)).size(), iniBefore.size());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                            QDir::Name),
                 QStringList({"VAR_SMP.LSP", "var.ini"}) // the defaults saved changed nothing: no log
                     + (held ? QStringList{"var.ini.lock"} : QStringList()));
    }

    // Backslash runs of 1 to 4 before a quote, at the end and inside a text,
    // in a quoted value, a path and a list item: each line stays one
    // (setq NAME VALUE) form whose strings close where they should. A text
    // without a backslash before an ordinary character reads back as typed;
    // a path always does.
    void quotedValuesReadBack_data()
    {
        // For 1 to 4 backslashes, five placements are tried. Only the "inside" rows, where a
        // backslash precedes an ordinary letter, skip the exact text check for the quoted and list
        // forms; the path form is always compared exactly.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        for (int n = 1; n <= 4; ++n) {
            const QString run(n, u'\\');
            QTest::addRow("%d before a quote", n) << "a" + run + "\"b" << true;
            QTest::addRow("%d at the end", n) << "a" + run << true;
            QTest::addRow("%d alone", n) << run << true;
            QTest::addRow("%d before a closing quote", n) << "x" + run + "\"" << true;
            QTest::addRow("%d inside", n) << "C:" + run + "dir" << false;
        }
        // The text tries to close the string early and append another form; reading the line back
        // must still give one string equal to the text.
        QTest::newRow("injected form") << "x\\\\\") (princ 666) ;\\\\" << true;
        QTest::newRow("quotes only") << "\"\"" << true;
        QTest::newRow("no backslash") << "Metal coupe" << true;
    }
    void quotedValuesReadBack()
    {
        using lispreader::Form;
        QFETCH(QString, text);
        QFETCH(bool, exact);
        const DomainDef &def = sampleDomain();
        QString error;

        const VarDef &quotedVar = def.vars[6];
        // Only the first generated line is parsed, and setqValue must find exactly one string
        // value for the symbol style; error carries the reader's reason for the failure message.
        const auto quoted = lispreader::setqValue(LispLinesFor(quotedVar, VarState{text, -1, {}}).value(0), "style", &error);
        QVERIFY2(quoted && quoted->kind == Form::String, qPrintable(error));
        if (exact)
            QCOMPARE(quoted->text, text);

        const VarDef &pathVar = def.vars[7];
        // The path variable is read back under its LISP symbol path_sym, not under its key.
        const auto path = lispreader::setqValue(LispLinesFor(pathVar, VarState{text, -1, {}}).value(0), "path_sym", &error);
        QVERIFY2(path && path->kind == Form::String, qPrintable(error));
        QCOMPARE(path->text, text);

        const VarDef &listVar = def.vars[8];
        const QStringList lines = LispLinesFor(listVar, VarState{{}, -1, {text, QStringLiteral("b")}});
        const auto list = lispreader::setqValue(lines.value(1), "lst", &error);
        QVERIFY2(list && list->kind == Form::List, qPrintable(error));
        QCOMPARE(list->items.size(), 3);
        QCOMPARE(list->items[1].kind, Form::String);
        if (exact)
            QCOMPARE(list->items[1].text, text);
        QCOMPARE(list->items[2].text, QStringLiteral("b"));
    }

    // A value that either file would refuse is refused before anything is
    // written, with the variable named: neither the LISP file nor var.ini
    // appears, in every domain and for every text and list variable.
    void refusedValuesWriteNothing_data()
    {
        // Each row pairs a domain index with one bad value. plainOnly marks the decimal comma,
        // which the rows expect to be refused only for a text written bare (LispForm::Plain).
        QTest::addColumn<int>("domain");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<bool>("plainOnly"); // refused only where the value stands bare
        const QList<std::tuple<const char *, QString, bool>> bads{
            {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
            {"not windows-1252", QStringLiteral("Ligne \u4e00"), false},
            {"line break", QStringLiteral("a\r\nb"), false},
            {"decimal comma", QStringLiteral("2,5"), true},
            {"terminal escape", QStringLiteral("a\x1B[2J"), false},
            {"undefined windows-1252 byte", QStringLiteral("a\u0081"), false},
            {"longer than a setting holds", QString(kMaxValueLength + 1, u'x'), false},
        };
        // Rows cover the first seven entries of AllDomains, each with every bad value.
        for (int d = 0; d < 7; ++d) {
            for (const auto &[name, bad, plainOnly] : bads)
                QTest::addRow("%s, %s", qPrintable(testsupport::AllDomains()[d]->name), name) << d << bad << plainOnly;
        }
    }
    void refusedValuesWriteNothing()
    {
        QFETCH(int, domain);
        QFETCH(QString, bad);
        QFETCH(bool, plainOnly);
        const DomainDef &def = *testsupport::AllDomains()[domain];
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        int checked = 0;
        // Each saved text or list variable is tried alone with a freshly loaded state, so one
        // refusal cannot hide another.
        for (qsizetype i = 0; i < def.vars.size(); ++i) {
            const VarDef &var = def.vars[i];
            if (!var.saved || (var.kind != VarKind::Text && var.kind != VarKind::List))
                continue;
            if (plainOnly && (var.kind != VarKind::Text || var.form != LispForm::Plain))
                continue;
            DomainState state = StateFromValues(LoadDomain(m, def));
            if (var.kind == VarKind::Text)
                state[i].text = bad;
            else
                state[i].items = QStringList{QStringLiteral("ok"), bad};
            const Outcome result = SaveDomain(m, def, state);
            QVERIFY2(!result.ok, qPrintable(var.iniKey()));
            QVERIFY(!result.partial);
            QCOMPARE(result.variable, var.iniKey());
            QVERIFY(result.message.contains(var.iniKey()));
            // Nothing was saved before, so any entry in the directory would mean the refusal came
            // after a write.
            QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
            ++checked;
        }
        // Fails the row if the filters skipped every variable, so each domain needs at least one
        // variable the row applies to.
        QVERIFY(checked > 0);
    }

    void stateOfTheWrongShapeIsRefused()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // An empty state has no entry for the sample's variables; SaveDomain must refuse it and
        // create no LISP file.
        DomainState state;
        const Outcome result = SaveDomain(m, sampleDomain(), state);
        QVERIFY(!result.ok);
        QVERIFY(!result.partial);
        QVERIFY(!QFile::exists(LispFilePath(m, "VAR_SMP.LSP")));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestDomain)
#include "tst_domain.moc"
