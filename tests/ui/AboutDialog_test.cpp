#include "ui/about/AboutDialog.h"
#include "core/version/FileVersionBlock.h"
#include "core/version/FixedFileInfo.h"
#include "core/version/VersionBlockBuilder.h"
#include "support/ErrorRecorder.h"
#include "support/UnderWine.h"
#include "ui/about/FileDateText.h"
#include "ui/about/MakerData.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString PaymentNotice = QStringLiteral(
    "Vantor Velt is not free of charge.\n\nIf you use it, please pay its price of 5\u00A0US "
    "dollars.\n\nYou pay through an online payment service that accepts all major credit "
    "cards: the button below takes you there.\n\nThank you, and happy encoding!");

class AboutFormTest : public ::testing::Test {
  protected:
    // Searches the dialog's children at any depth. A widget of another type under the same name
    // counts as missing. ASSERT cannot be used in a function that returns a value, so a miss is
    // recorded as a failure with the name and null is returned.
    template <class Widget = QWidget>
    Widget* Find(const char* name)
    {
        auto* widget = form.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString Text(const char* label) { return Find<QLabel>(label)->text(); }

    QString TabText(const char* page)
    {
        auto* pages = Find<QTabWidget>("pages");
        return pages->tabText(pages->indexOf(Find(page)));
    }

    void AddCredits(const std::vector<const char*>& names)
    {
        for (const char* name : names) credits << QString::fromUtf8(name);
        form.setCredits(credits);
    }

    // Shows the dialog again, as the About command does each time.
    void Reshow()
    {
        // Hiding comes first because show() on a visible window does nothing, and the dialog would
        // get no new show event.
        form.hide();
        form.show();
        // A failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    ErrorRecorder errors;
    AboutDialog form{nullptr};
    QStringList credits;
};

// ---- Captions -----------------------------------------------------------------------------

struct Captions {
    // 0 is English and 1 Swedish. The numbers 2 and 5 are used as well, to check languages without
    // texts.
    int language;
    const char* caption;
    const char* paymentGroup;
    const char* versionGroup;
    const char* creditsTab;
    const char* creditsGroup;
};

class AboutFormCaptionTest : public AboutFormTest,
                             public ::testing::WithParamInterface<Captions> {};

TEST_P(AboutFormCaptionTest, CaptionsComeFromTheLanguageWithEnglishWhereATextIsMissing)
{
    const Captions& expected = GetParam();
    form.setLanguage(1);  // a language switch must not leave texts of the previous one behind
    form.setLanguage(expected.language);
    EXPECT_EQ(form.language(), expected.language);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(expected.caption));
    EXPECT_EQ(TabText("paymentPage"), QStringLiteral("$ £ € ¥"));
    EXPECT_EQ(Find<QGroupBox>("paymentBox")->title(), QString::fromUtf8(expected.paymentGroup));
    EXPECT_EQ(Text("paymentText"), PaymentNotice);
    EXPECT_EQ(TabText("versionPage"), QStringLiteral("Version"));
    EXPECT_EQ(Find<QGroupBox>("versionBox")->title(), QString::fromUtf8(expected.versionGroup));
    EXPECT_EQ(TabText("creditsPage"), QString::fromUtf8(expected.creditsTab));
    EXPECT_EQ(Find<QGroupBox>("creditsBox")->title(), QString::fromUtf8(expected.creditsGroup));
}

constexpr Captions English{0,
                           "About ",
                           "Do you use it? - Pay for it!",
                           "File information",
                           "Thank you",
                           " for your support "};
constexpr Captions Swedish{
    1, "Om ", "Använder du det? - Betala för det!", "Filinformation", "Tack", " för er medverkan "};

INSTANTIATE_TEST_SUITE_P(
    Languages, AboutFormCaptionTest,
    ::testing::Values(English, Swedish,
                      // Languages with room in the table but no texts.
                      Captions{2, English.caption, English.paymentGroup, English.versionGroup,
                               English.creditsTab, English.creditsGroup},
                      Captions{5, English.caption, English.paymentGroup, English.versionGroup,
                               English.creditsTab, English.creditsGroup}));

TEST_F(AboutFormTest, CaptionsAreEnglishBeforeTheHostPicksALanguage)
{
    EXPECT_EQ(form.language(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About "));
    EXPECT_EQ(Find<QGroupBox>("creditsBox")->title(), QStringLiteral(" for your support "));
}

// ---- Showing --------------------------------------------------------------------------------

TEST_F(AboutFormTest, EveryShowingOpensOnThePaymentPage)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* pages = Find<QTabWidget>("pages");
    EXPECT_EQ(pages->currentWidget(), Find("paymentPage"));

    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(pages->indexOf(Find("creditsPage"))).center());
    ASSERT_EQ(pages->currentWidget(), Find("creditsPage"));
    Reshow();
    EXPECT_EQ(pages->currentWidget(), Find("paymentPage"));

    pages->setCurrentWidget(Find("versionPage"));
    Reshow();
    EXPECT_EQ(pages->currentWidget(), Find("paymentPage"));
}

TEST_F(AboutFormTest, CreditsAreListedAlphabeticallyOnePerLineAndRebuiltOnEachShowing)
{
    AddCredits({"Qt", "GoogleTest", "CMake", "Debian"});
    EXPECT_TRUE(Text("creditsText").isEmpty()) << "the credits page is built when it is shown";
    form.show();
    EXPECT_EQ(Text("creditsText"), QStringLiteral("CMake\nDebian\nGoogleTest\nQt\n"));

    AddCredits({"Boost"});
    credits.removeOne(QStringLiteral("GoogleTest"));
    form.setCredits(credits);
    Reshow();
    EXPECT_EQ(Text("creditsText"), QStringLiteral("Boost\nCMake\nDebian\nQt\n"));

    form.setCredits({});
    Reshow();
    EXPECT_TRUE(Text("creditsText").isEmpty());
}

// The names as added, the user's locale, and the credits page that results.
struct CreditOrder {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* locale;
    std::vector<const char*> added;
    const char* listed;
};

class AboutFormCreditOrderTest : public AboutFormTest,
                                 public ::testing::WithParamInterface<CreditOrder> {
  protected:
    // The default locale is shared by the whole process; without this the next test would start
    // with the locale of the last case.
    ~AboutFormCreditOrderTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(AboutFormCreditOrderTest, CreditsAreSortedAsTheUsersLanguageSortsIgnoringCase)
{
    const CreditOrder& c = GetParam();
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    AddCredits(c.added);
    form.show();
    EXPECT_EQ(Text("creditsText"), QString::fromUtf8(c.listed));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, AboutFormCreditOrderTest,
    ::testing::Values(
        CreditOrder{"CaseDoesNotCount",
                    "C",
                    {"Zorro", "beta", "Alpha", "alpha2"},
                    "Alpha\nalpha2\nbeta\nZorro\n"},
        CreditOrder{"EnglishPutsAccentsWithTheirLetter",
                    "en_GB",
                    {"Zorro", "Émile", "eva", "Anna"},
                    "Anna\nÉmile\neva\nZorro\n"},
        // The same names, two languages, two orders: Swedish puts Ä after Z, German beside A.
        CreditOrder{"SwedishAfterZ", "sv_SE", {"Zorro", "ärlig", "Anna"}, "Anna\nZorro\närlig\n"},
        CreditOrder{"GermanBesideA", "de_DE", {"Zorro", "ärlig", "Anna"}, "Anna\närlig\nZorro\n"}),
    [](const ::testing::TestParamInfo<CreditOrder>& info) { return info.param.name; });

TEST_F(AboutFormTest, NoCreditsLeaveTheCreditsPageEmpty)
{
    form.show();
    EXPECT_TRUE(Text("creditsText").isEmpty());
    EXPECT_FALSE(Find<QListWidget>("credits")->isVisible())
        << "the store of names is never shown itself";
}

// ---- Version page -------------------------------------------------------------------------

// A copy of this test program with a version block in its version section.
class AboutFormVersionTest : public AboutFormTest {
  protected:
    QString ProgramWithVersion(quint32 flags, quint32 mask = 0x3F)
    {
        FixedFileInfo fixed;
        fixed.FileFlagsMask = mask;
        fixed.FileFlags = flags;
        fixed.FileType = FileTypeValue::Application;
        VersionBlockContent content;
        content.Fixed = fixed;
        const VersionTranslation english{0x0409, 1252};
        content.Translations = std::vector<VersionTranslation>{english};
        content.StringTables.push_back(
            {english,
             {{QStringLiteral("ProductName"), QStringLiteral("Vantor Velt")},
              {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")},
              {QStringLiteral("LegalCopyright"),
               QStringLiteral("© 2024 The Vantor Velt makers")}}});

        const QString block = dir.filePath(QStringLiteral("version.bin"));
        QFile blockFile(block);
        EXPECT_TRUE(blockFile.open(QIODevice::WriteOnly));
        blockFile.write(version::buildVersionBlock(content));
        blockFile.close();

        QString program = dir.filePath(QStringLiteral("vantor-velt"));
        QFile::remove(program);
        QProcess objcopy;
        objcopy.start(QStringLiteral("objcopy"),
                      {QStringLiteral("--add-section"),
                       QStringLiteral(VELT_VERSION_SECTION "=") + block,
                       QCoreApplication::applicationFilePath(), program});
        EXPECT_TRUE(objcopy.waitForFinished(60000)) << "objcopy (binutils) is needed";
        EXPECT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().toStdString();
        return program;
    }

    // Made anew for each test and deleted with its files when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(AboutFormVersionTest, PreReleaseBuildsAreMarkedAfterTheFileName)
{
#ifdef _WIN32
    GTEST_SKIP() << "the program here is an ELF copy made with objcopy";
#endif
    form.showVersionInfo(ProgramWithVersion(FileFlag::PreRelease | FileFlag::Debug));
    EXPECT_EQ(Text("executableName"), QStringLiteral("vantor-velt (Pre-ßeta)"));
    EXPECT_EQ(Text("projectName"), QStringLiteral("Vantor Velt"));
    EXPECT_EQ(Text("copyright"), QStringLiteral("© 2024 The Vantor Velt makers"));
    EXPECT_EQ(Text("executableVersion"), QStringLiteral("  1.2.3.4"));
}

TEST_F(AboutFormVersionTest, AReleaseBuildShowsTheBareFileName)
{
#ifdef _WIN32
    GTEST_SKIP() << "the program here is an ELF copy made with objcopy";
#endif
    form.showVersionInfo(ProgramWithVersion(FileFlag::Debug));
    EXPECT_EQ(Text("executableName"), QStringLiteral("vantor-velt"));
    // A pre-release flag outside the flags mask does not count.
    form.showVersionInfo(ProgramWithVersion(FileFlag::PreRelease, FileFlag::Debug));
    EXPECT_EQ(Text("executableName"), QStringLiteral("vantor-velt"));
    EXPECT_EQ(Text("executableVersion"), QStringLiteral("  1.2.3.4"));
}

TEST_F(AboutFormVersionTest, AFileWithoutVersionInformationShowsOnlyItsNameAndDate)
{
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no version here\n");
    ASSERT_TRUE(file.flush());
    const QDateTime afternoon(QDate(2023, 11, 28), QTime(14, 5, 9));
    ASSERT_TRUE(file.setFileTime(afternoon, QFileDevice::FileModificationTime));
    file.close();

    form.showVersionInfo(path);
    const QLocale locale = QLocale::system();
    EXPECT_EQ(Text("executableName"), QStringLiteral("notes.txt"));
    EXPECT_TRUE(Text("projectName").isEmpty());
    EXPECT_TRUE(Text("copyright").isEmpty());
    EXPECT_EQ(Text("executableVersion"), QStringLiteral("  "));
    // The time in the user's long format, which has no time zone here (C on Linux; on Windows
    // the user's own locale, whatever LANG says).
#ifdef _WIN32
    const QString time = locale.toString(afternoon.time(), locale.timeFormat(QLocale::LongFormat));
#else
    const QString time = QStringLiteral("14:05:09");
#endif
    EXPECT_EQ(Text("executableDate"), QStringLiteral("  ") +
                                          locale.toString(afternoon.date(), QLocale::ShortFormat) +
                                          u' ' + time);
}

struct ZoneFormat {
    // A time format in Qt's notation, where an unquoted t stands for the time zone.
    const char* format;
    const char* withoutZone;
};

class TimeFormatTest : public ::testing::TestWithParam<ZoneFormat> {};

TEST_P(TimeFormatTest, TheTimeZoneFieldIsDropped)
{
    EXPECT_EQ(withoutTimeZone(QString::fromUtf8(GetParam().format)),
              QString::fromUtf8(GetParam().withoutZone));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TimeFormatTest,
    ::testing::Values(ZoneFormat{"HH:mm:ss t", "HH:mm:ss"},
                      ZoneFormat{"h:mm:ss\u202FAP t", "h:mm:ss\u202FAP"},
                      ZoneFormat{"t AP h:mm:ss", "AP h:mm:ss"},
                      ZoneFormat{"H:mm:ss (t)", "H:mm:ss"},
                      ZoneFormat{"APh:mm:ss [t]", "APh:mm:ss"},
                      ZoneFormat{"HH:mm:ss tttt", "HH:mm:ss"}, ZoneFormat{"H'h'mm t", "H'h'mm"},
                      // Quoted text is no field, even where it holds a 't'.
                      ZoneFormat{"HH 'et' mm 'o''t' ss t", "HH 'et' mm 'o''t' ss"},
                      ZoneFormat{"HH:mm:ss", "HH:mm:ss"}));

// The long time formats of every language the platform knows: what the zone leaves behind is a
// clean format, with no empty brackets and no stray spaces.
TEST(FileDateTextTest, EveryLanguagesTimeFormatLosesItsZoneCleanly)
{
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const QString format = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
        const std::string where = locale.name().toStdString() + ": \"" + format.toStdString() + '"';
        EXPECT_FALSE(format.isEmpty()) << where;
        EXPECT_EQ(format, format.trimmed()) << where;
        for (const char* leftover : {"()", "[]", "  "})
            EXPECT_FALSE(format.contains(QLatin1String(leftover))) << where;
    }
}

TEST_F(AboutFormVersionTest, AFileDatedExactlyAtMidnightShowsTheDateAlone)
{
    const QString path = dir.filePath(QStringLiteral("midnight.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime midnight(QDate(2024, 2, 29), QTime(0, 0));
    ASSERT_TRUE(file.setFileTime(midnight, QFileDevice::FileModificationTime));
    file.close();

    form.showVersionInfo(path);
    EXPECT_EQ(Text("executableDate"),
              QStringLiteral("  ") +
                  QLocale::system().toString(midnight.date(), QLocale::ShortFormat));

    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(midnight.addSecs(1), QFileDevice::FileModificationTime));
    file.close();
    form.showVersionInfo(path);
    EXPECT_NE(Text("executableDate"),
              QStringLiteral("  ") +
                  QLocale::system().toString(midnight.date(), QLocale::ShortFormat))
        << "one second past midnight shows the time";
}

// ---- Links --------------------------------------------------------------------------------

TEST_F(AboutFormTest, HomePageTextChangesTheLinkAtOnceWhileMailToLeavesTheAddressShown)
{
    form.setHomePageText(QStringLiteral("www.example.net/velt"));
    EXPECT_EQ(Text("homePageLink"), QStringLiteral("www.example.net/velt"));
    EXPECT_EQ(form.homePageText(), QStringLiteral("www.example.net/velt"));

    form.setMailTo(QStringLiteral("mailto:someone@example.net?subject=Vantor Velt"));
    EXPECT_EQ(form.mailTo(), QStringLiteral("mailto:someone@example.net?subject=Vantor Velt"));
    EXPECT_EQ(Text("mailToLink"), QString::fromUtf8(MakerData::ContactMail));
}

TEST_F(AboutFormTest, LinksTurnBoldUnderThePointerAndRegularWhenItLeaves)
{
    form.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"mailToLink", "homePageLink"}) {
        QLabel* link = Find<QLabel>(name);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
        QTest::mouseMove(link, link->rect().center());
        EXPECT_TRUE(link->font().bold()) << name;
        QTest::mouseMove(Find("logo"), QPoint(100, 100));
        EXPECT_FALSE(link->font().bold()) << name;
    }
}

// The brightness of everything drawn: a bold text puts more ink on the black background.
qint64 Ink(const QImage& image)
{
    // Black adds 0 and white 255 per pixel, so one white pixel on black gives 255. The sum has 64
    // bits because 32 signed bits would overflow at about 8.4 million white pixels.
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    return sum;
}

TEST_F(AboutFormTest, ALinkUnderThePointerIsDrawnVisiblyBold)
{
    if (UnderWine()) GTEST_SKIP() << "Wine's fonts are not the Windows fonts this measures";
    form.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"mailToLink", "homePageLink"}) {
        QLabel* link = Find<QLabel>(name);
        const QImage regular = link->grab().toImage();
        QTest::mouseMove(link, link->rect().center());
        const QImage hovered = link->grab().toImage();
        EXPECT_GT(Ink(hovered), Ink(regular) * 11 / 10) << name << ": no heavier under the pointer";
        QTest::mouseMove(Find("logo"), QPoint(100, 100));
        EXPECT_EQ(link->grab().toImage(), regular) << name << ": not drawn as before once left";
    }
}

// Run at 1x and again at 1.5x and 2x (QT_SCALE_FACTOR): a face that has bitmaps only cannot
// draw at a scaled size, so on a scaled screen every text is in an outline face, while at 1x
// the classic face keeps its crisp bitmaps.
TEST_F(AboutFormTest, EveryTextIsInAFaceThatDrawsAtTheScreensScale)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatioF();
    int texts = 0;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool hasText = (label && !label->text().isEmpty()) ||
                             qobject_cast<QTabBar*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                             qobject_cast<QPushButton*>(widget);
        if (!hasText || !widget->isVisible()) continue;
        ++texts;
        const QFontInfo face(widget->font());
        if (ratio > 1) {
            EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(face.family(), face.styleName()))
                << widget->objectName().toStdString() << ": " << face.family().toStdString()
                << " at " << ratio;
        }
    }
    EXPECT_GE(texts, 5);
    // At 1x the regular texts keep the classic face where it is installed.
    if (ratio == 1 && QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
        EXPECT_EQ(QFontInfo(Find<QLabel>("paymentText")->font()).family(), "MS Sans Serif");
    }
}

// Records the addresses handed to the desktop for the schemes the dialog opens.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    // Qt finds the slot by the text "Open" at run time, so renaming it or moving it out of the
    // slots would still compile but catch nothing. While the handlers are set, https and mailto
    // addresses come here instead of starting a browser or mail program; other schemes are not
    // caught.
    UrlRecorder()
    {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // The handlers are shared by the whole process and point at this object, so they are removed
    // before it is gone.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // In the order of opening, which the tests rely on when they index it.
    std::vector<QUrl> Urls;

  public slots:
    void Open(const QUrl& url) { Urls.push_back(url); }
};

class AboutFormLinkTest : public AboutFormTest {
  protected:
    // Sets each address before the form is shown, so a test that needs one missing clears it
    // afterwards. A constructor cannot use ASSERT, hence the EXPECT at the end.
    AboutFormLinkTest()
    {
        form.setMailTo(QStringLiteral("mailto:") + QString::fromUtf8(MakerData::ContactMail) +
                       QStringLiteral("?subject=Vantor Velt"));
        form.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
        form.setHomePageUrl(QString::fromUtf8(MakerData::HomePageURL));
        form.setPaymentUrl(QString::fromUtf8(MakerData::PaymentURL));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Press and release both land on the middle of the widget, which counts as a click for a label
    // as well as for a button.
    void Click(const char* name)
    {
        QWidget* widget = Find(name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Members are built before the constructor's body runs, so the handlers are in place by the
    // time the form is shown.
    UrlRecorder opened;
};

TEST_F(AboutFormLinkTest, EachLinkAndPayOpensItsAddress)
{
    Click("homePageLink");
    Click("mailToLink");
    Click("payButton");
    ASSERT_EQ(opened.Urls.size(), 3u);
    EXPECT_EQ(opened.Urls[0], QUrl(QString::fromUtf8(MakerData::HomePageURL)));
    EXPECT_EQ(opened.Urls[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened.Urls[1].path(), QString::fromUtf8(MakerData::ContactMail));
    EXPECT_EQ(opened.Urls[1].query(QUrl::FullyDecoded), QStringLiteral("subject=Vantor Velt"));
    EXPECT_EQ(opened.Urls[2], QUrl(QString::fromUtf8(MakerData::PaymentURL)));
    EXPECT_TRUE(errors.Messages().isEmpty());
    EXPECT_TRUE(form.isVisible()) << "the links leave the dialog open";
}

TEST_F(AboutFormLinkTest, AClickThatEndsOffTheLinkOpensNothing)
{
    QWidget* link = Find("homePageLink");
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(30, 30));
    EXPECT_TRUE(opened.Urls.empty());
}

TEST_F(AboutFormLinkTest, EmptyWebAddressesOpenNothingAndReportNothing)
{
    form.setHomePageUrl(QString());
    form.setPaymentUrl(QString());
    Click("homePageLink");
    Click("payButton");
    EXPECT_TRUE(opened.Urls.empty());
    EXPECT_TRUE(errors.Messages().isEmpty());
}

TEST_F(AboutFormLinkTest, AMailLinkThatCannotBeOpenedIsReported)
{
    form.setMailTo(QString());
    Click("mailToLink");
    EXPECT_TRUE(opened.Urls.empty());
    ASSERT_EQ(errors.Messages().size(), 1);
    EXPECT_TRUE(errors.Messages().first().contains(QStringLiteral("mail program")));
    EXPECT_TRUE(form.isVisible());
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(AboutFormTest, OkEnterAndTheCloseBoxEachCloseTheDialog)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* ok = Find<QPushButton>("closeButton");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    Reshow();
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    Reshow();
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

// Enter presses the button that has the focus; OK is the default whenever no other button has it.
TEST_F(AboutFormTest, EnterPaysOnTheFocusedPayButtonAndClosesWhereNoOtherButtonHasTheFocus)
{
    UrlRecorder opened;
    form.setPaymentUrl(QString::fromUtf8(MakerData::PaymentURL));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* pay = Find<QPushButton>("payButton");
    pay->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pay, Qt::Key_Return);
    ASSERT_EQ(opened.Urls.size(), 1u);
    EXPECT_EQ(opened.Urls[0], QUrl(QString::fromUtf8(MakerData::PaymentURL)));
    EXPECT_TRUE(form.isVisible()) << "paying leaves the dialog open";

    QTabBar* tabs = Find<QTabWidget>("pages")->tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(opened.Urls.size(), 1u) << "Enter away from the Pay button pays nothing";
}

// ---- Layout -------------------------------------------------------------------------------

TEST_F(AboutFormTest, TextsFitTheirBoxesInEitherLanguage)
{
    if (UnderWine()) GTEST_SKIP() << "Wine's fonts are not the Windows fonts this measures";
    for (int language : {0, 1}) {
        form.setLanguage(language);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QLabel* notice = Find<QLabel>("paymentText");
        EXPECT_LE(notice->heightForWidth(notice->width()), notice->height());
        auto* pages = Find<QTabWidget>("pages");
        for (const char* box : {"paymentBox", "versionBox", "creditsBox"}) {
            auto* group = Find<QGroupBox>(box);
            pages->setCurrentWidget(group->parentWidget());  // lays the page out
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
                << box << " in language " << language;
        }
    }
    form.setHomePageText(QString::fromUtf8(MakerData::HomePageText));
    for (const char* name : {"mailToLink", "homePageLink"}) {
        QLabel* link = Find<QLabel>(name);
        QFont bold = link->font();
        bold.setBold(true);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(link->text()), link->width()) << name;
    }
}

}  // namespace

#include "AboutDialog_test.moc"
