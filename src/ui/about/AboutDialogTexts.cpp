// The dialog's captions in each of its languages.
#include "ui/about/AboutDialog.h"

#include "ui/about/StringListArray.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// Languages 0 to 5 have room in the text table; 1 is Swedish.
constexpr int LanguageCount = 5;
constexpr int Swedish = 1;

// The text table entries the captions come from.
namespace Text {
constexpr int Caption = 1;
constexpr int PaymentTab = 2;
constexpr int PaymentGroup = 3;
constexpr int PaymentNotice = 4;
constexpr int VersionTab = 7;
constexpr int VersionGroup = 8;
constexpr int CreditsTab = 11;
constexpr int CreditsGroup = 12;
}  // namespace Text

}  // namespace

void AboutDialog::buildTextTable()
{
    m_textTable = std::make_unique<StringListArray>(LanguageCount);
    StringListArray& table = *m_textTable;

    table.setText(English, Text::Caption, QStringLiteral("About "));
    table.setText(English, Text::PaymentTab, QStringLiteral("$ £ € ¥"));
    table.setText(English, Text::PaymentGroup, QStringLiteral("Do you use it? - Pay for it!"));
    table.setText(English, Text::PaymentNotice,
                  QStringLiteral("Vantor Velt is not free of charge.\n"
                                 "\n"
                                 "If you use it, please pay its price of 5\u00A0US dollars.\n"
                                 "\n"
                                 "You pay through an online payment service that accepts all major "
                                 "credit cards: the button below takes you there.\n"
                                 "\n"
                                 "Thank you, and happy encoding!"));
    table.setText(English, Text::VersionTab, QStringLiteral("Version"));
    table.setText(English, Text::VersionGroup, QStringLiteral("File information"));
    table.setText(English, Text::CreditsTab, QStringLiteral("Thank you"));
    table.setText(English, Text::CreditsGroup, QStringLiteral(" for your support "));

    table.setText(Swedish, Text::Caption, QStringLiteral("Om "));
    table.setText(Swedish, Text::PaymentGroup,
                  QStringLiteral("Använder du det? - Betala för det!"));
    table.setText(Swedish, Text::VersionTab, QStringLiteral("Version"));
    table.setText(Swedish, Text::VersionGroup, QStringLiteral("Filinformation"));
    table.setText(Swedish, Text::CreditsTab, QStringLiteral("Tack"));
    table.setText(Swedish, Text::CreditsGroup, QStringLiteral(" för er medverkan "));
}

void AboutDialog::setLanguage(int value)
{
    m_language = value;
    const auto text = [this](int index) { return listArrayText(m_language, *m_textTable, index); };
    setWindowTitle(text(Text::Caption));
    m_pages->setTabText(m_pages->indexOf(m_paymentPage), text(Text::PaymentTab));
    m_paymentBox->setTitle(text(Text::PaymentGroup));
    m_paymentText->setText(text(Text::PaymentNotice));
    m_pages->setTabText(m_pages->indexOf(m_versionPage), text(Text::VersionTab));
    m_versionBox->setTitle(text(Text::VersionGroup));
    m_pages->setTabText(m_pages->indexOf(m_creditsPage), text(Text::CreditsTab));
    m_creditsBox->setTitle(text(Text::CreditsGroup));
}
