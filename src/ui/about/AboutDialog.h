#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class LinkLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class StringListArray;

// The program's about box, in English or Swedish: product name, logo and the maker's links on the
// left; a payment page, the executable's version information and the credits on the right; the
// copyright along the bottom. The host fills in the links and the credits.
class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* owner);
    ~AboutDialog() override;

    // The "mailto:" address (with its query, such as ?subject=) the e-mail link opens.
    QString mailTo() const { return m_mailTo; }
    void setMailTo(const QString& value) { m_mailTo = value; }

    // The address the Pay button opens.
    QString paymentUrl() const { return m_paymentUrl; }
    void setPaymentUrl(const QString& value) { m_paymentUrl = value; }

    // The address the home-page link opens.
    QString homePageUrl() const { return m_homePageUrl; }
    void setHomePageUrl(const QString& value) { m_homePageUrl = value; }

    // The text of the home-page link.
    QString homePageText() const { return m_homePageText; }
    void setHomePageText(const QString& value);

    // 0 English, 1 Swedish; a text missing in the chosen language is shown in English.
    static constexpr int English = 0;
    int language() const { return m_language; }
    void setLanguage(int value);

    // The credited names, in any order: each time the dialog is shown, the credits page lists
    // them sorted alphabetically in the user's locale.
    void setCredits(const QStringList& names);

    // Fills the version page, the product name and the copyright from the version information of
    // `fileName`. Runs for the running executable when the dialog is first shown, unless it has
    // been called before.
    void showVersionInfo(const QString& fileName);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void createControls();
    void buildTextTable();
    void prepareShow();
    void completeOnFirstShow();
    // The regular texts' face for the screen the dialog is on: the classic bitmap face at its
    // own size, an outline face where the screen is scaled.
    void useFacesForScreen();

    void onHomePageClicked();
    void onMailToClicked();
    void onPayClicked();

    QString m_mailTo;
    QString m_paymentUrl;
    QString m_homePageUrl;
    QString m_homePageText;
    int m_language = 0;
    bool m_completed = false;
    qreal m_facesRatio = 0;  // the pixel ratio the faces were chosen for; 0 before the first show
    bool m_versionShown = false;
    std::unique_ptr<StringListArray> m_textTable;

    // Holds the credited names; never shown itself.
    QListWidget* m_credits = nullptr;
    QLabel* m_copyright = nullptr;
    QWidget* m_makerPanel = nullptr;
    QLabel* m_projectName = nullptr;
    QLabel* m_logo = nullptr;
    LinkLabel* m_mailToLink = nullptr;
    LinkLabel* m_homePageLink = nullptr;
    QFrame* m_textFrame = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_paymentPage = nullptr;
    QWidget* m_versionPage = nullptr;
    QWidget* m_creditsPage = nullptr;
    QGroupBox* m_paymentBox = nullptr;
    QLabel* m_paymentText = nullptr;
    QGroupBox* m_versionBox = nullptr;
    QLabel* m_executableName = nullptr;
    QLabel* m_executableVersion = nullptr;
    QLabel* m_executableDate = nullptr;
    QGroupBox* m_creditsBox = nullptr;
    QLabel* m_creditsText = nullptr;
    QPushButton* m_payButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
