/*
 * Builds the About dialog from labels, PictureBox widgets and two buttons, then arranges them in a
 * grid: a column of five subject pictures, the centre block, a column of four, and a bottom row of
 * version lines and OK. Caption texts come from legend numbers, and the two version lines are
 * completed with the application and CAD version strings or fixed fallbacks. The system
 * information button starts a platform program detached, and is enabled only when that file
 * exists.
 */
#include "app/CAboutForm.h"

#include "app/AboutPictures.h"
#include "dialogs/FormKit.h"
#include "dialogs/Pictures.h"
#include "dialogs/Session.h"
#include "lang/MainModule.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *addText(QWidget *parent, int index, const QString &text)
{
    // Object names follow the pattern txt_about(N), e.g. index 4 gives txt_about(4); the temporary
    // QByteArray lives until the call returns, so constData() stays valid for it.
    return formkit::label(parent, QByteArray("txt_about(" + QByteArray::number(index) + ')').constData(), text);
}

// A column of subject pictures, from the first given subject on.
QVBoxLayout *pictureColumn(QWidget *parent, int first, int count)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(Twips(150));
    // Subject(i) casts the index to the enum, so first and count must stay within the nine
    // subjects: the form asks for 0-4 and 5-8.
    for (int i = first; i < first + count; ++i) {
        auto *picture = new PictureBox(
            [subject = Subject(i)](QPainter &p, const QRectF &r) { PaintSubject(p, r, subject); }, parent);
        picture->setObjectName(QStringLiteral("Image2(%1)").arg(i));
        picture->setFixedSize(Twips(465), Twips(495));
        column->addWidget(picture);
    }
    column->addStretch();
    return column;
}

} // namespace

QString CAboutForm::systemInfoProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\Fichiers Communs\\Microsoft Shared\\MSinfo\\Msinfo32.exe");
#else
    return QStringLiteral("/usr/bin/hardinfo");
#endif
}

CAboutForm::CAboutForm(Session &session) : FormBase(session, DialogKind::About)
{
    setObjectName(QStringLiteral("CAboutForm"));
    setWindowTitle(QStringLiteral("About"));
    const MainModule &m = m_session.m;

    auto *name = addText(this, 0, QStringLiteral("Variables"));
    QFont nameFont(QStringLiteral("Arial"), 18);
    nameFont.setStyleHint(QFont::SansSerif);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    name->setFont(nameFont);

    auto *logo = new PictureBox(PaintLogo, this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setFixedSize(Twips(3525), Twips(795));

    QPushButton *systemInfo = formkit::button(this, "Command1", legend(698), 1455);
    auto *credit = addText(this, 4, legend(700));
    auto *productLine = addText(this, 8, legend(702));
    auto *cadLine = addText(this, 9, legend(703));

    // The version lines: label, one blank, version text. The fallbacks are
    // the dialog's own: the installation settings stay as read.
    const QString appVersion = m.m_sAppVersion.isEmpty() ? QStringLiteral("2020") : m.m_sAppVersion;
    const QString cadVersion = m.m_sCadVersion.isEmpty() ? QStringLiteral("202x") : m.m_sCadVersion;
    // The captions from legend 702 and 703 get a blank and the version appended, e.g. the caption
    // followed by " 2020" when no application version is set.
    productLine->setText(productLine->text() + QLatin1Char(' ') + appVersion);
    cadLine->setText(cadLine->text() + QLatin1Char(' ') + cadVersion);

    const QString program = systemInfoProgram();
    // The file is checked once, when the dialog is built; the click handler keeps its own copy of
    // the path.
    systemInfo->setEnabled(QFileInfo(program).isFile());
    connect(systemInfo, &QPushButton::clicked, this, [program] { QProcess::startDetached(program, {}); });

    auto *developer = addText(this, 5, QStringLiteral("Velmor Engineering"));
    auto *reseller = addText(this, 6, QStringLiteral("www.velmor.example\nsupport@velmor.example"));
    auto *years = addText(this, 7, QStringLiteral("1998 - 2026"));

    QPushButton *ok = formkit::button(this, "cmdOK", QStringLiteral("OK"), formkit::kButtonWidth);
    // Enter presses OK, which closes the dialog window.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Ligne1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    line->setMinimumWidth(Twips(3240));

    // Centre: name, logo, credits left, reseller and the system button right.
    auto *credits = new QVBoxLayout;
    credits->setSpacing(Twips(30));
    credits->addWidget(credit);
    credits->addWidget(developer);
    credits->addSpacing(Twips(120));
    credits->addWidget(years);
    auto *right = new QVBoxLayout;
    right->addWidget(reseller, 0, Qt::AlignRight);
    right->addStretch();
    right->addWidget(systemInfo, 0, Qt::AlignRight);
    auto *middle = new QHBoxLayout;
    middle->addLayout(credits);
    middle->addStretch();
    middle->addSpacing(Twips(120));
    middle->addLayout(right);

    auto *centre = new QVBoxLayout;
    centre->setSpacing(Twips(90));
    centre->addWidget(name);
    centre->addWidget(logo);
    centre->addSpacing(Twips(60));
    centre->addLayout(middle);
    centre->addStretch();

    auto *versions = new QVBoxLayout;
    versions->setSpacing(Twips(30));
    versions->addWidget(line);
    versions->addWidget(productLine);
    versions->addWidget(cadLine);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(135));
    grid->setVerticalSpacing(Twips(120));
    // Columns 0 and 2 hold subject pictures 0-4 and 5-8; only column 1 stretches, so any extra
    // width goes to the centre block.
    grid->addLayout(pictureColumn(this, 0, 5), 0, 0);
    grid->addLayout(centre, 0, 1);
    grid->addLayout(pictureColumn(this, 5, 4), 0, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(versions);
    bottom->addStretch();
    bottom->addSpacing(Twips(240));
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    // The bottom row spans all three columns under the pictures and the centre.
    grid->addLayout(bottom, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    // Tab goes from the system information button to OK.
    setTabOrder(systemInfo, ok);
    fixSize(QSize(Twips(4920), Twips(4080)));
    // Focus starts on OK, so Enter or Space acts on it at once.
    ok->setFocus();
}
