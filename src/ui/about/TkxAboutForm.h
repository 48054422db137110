#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class LinkLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TdpStringListArray;

// The program's about box, in English or Swedish: product name, logo and the maker's links on the
// left; a payment page, the executable's version information and the credits on the right; the
// copyright along the bottom. The host fills in the links and the credits.
class TkxAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TkxAboutForm(QWidget* owner);
    ~TkxAboutForm() override;

    // The "mailto:" address (with its query, such as ?subject=) the e-mail link opens.
    QString MailTo() const { return mailTo_; }
    void setMailTo(const QString& value) { mailTo_ = value; }

    // The address the Pay button opens.
    QString URLPayment() const { return urlPayment_; }
    void setURLPayment(const QString& value) { urlPayment_ = value; }

    // The address the home-page link opens.
    QString URLHomePage() const { return urlHomePage_; }
    void setURLHomePage(const QString& value) { urlHomePage_ = value; }

    // The text of the home-page link.
    QString HomePageTXT() const { return homePageTXT_; }
    void setHomePageTXT(const QString& value);

    // 0 English, 1 Swedish; a text missing in the chosen language is shown in English.
    int Language() const { return language_; }
    void setLanguage(int value);

    // The credited names; the host adds the items. Never shown itself: each time the dialog is
    // shown, the credits page lists them sorted alphabetically in the user's locale.
    QListWidget* lbCredits = nullptr;

    // Fills the version page, the product name and the copyright from the version information of
    // `fileName`. Runs for the running executable when the dialog is first shown, unless it has
    // been called before.
    void ShowVersionInfo(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void BuildTextTable();
    void FormShow();
    void CompleteOnFirstShow();

    void lbLinkMouseEnter(QObject* sender);
    void lbLinkMouseLeave(QObject* sender);
    void lbURLHomePageClick(QObject* sender);
    void lbMailToClick(QObject* sender);
    void btPayClick();

    QString mailTo_;
    QString urlPayment_;
    QString urlHomePage_;
    QString homePageTXT_;
    int language_ = 0;
    bool completed_ = false;
    bool versionShown_ = false;
    std::unique_ptr<TdpStringListArray> textTable_;

    QLabel* lbCopyright = nullptr;
    QWidget* pnVantorGB = nullptr;
    QLabel* lbProjectName = nullptr;
    QLabel* imLogo = nullptr;
    LinkLabel* lbMailTo = nullptr;
    LinkLabel* lbURLHomePage = nullptr;
    QFrame* pnText = nullptr;
    QTabWidget* pcAbout = nullptr;
    QWidget* tsPayment = nullptr;
    QWidget* tsVersion = nullptr;
    QWidget* tsCredits = nullptr;
    QGroupBox* gbPayment = nullptr;
    QLabel* lbPayment = nullptr;
    QGroupBox* gbVersion = nullptr;
    QLabel* lblEXE = nullptr;
    QLabel* lblVersionEXE = nullptr;
    QLabel* lblDateEXE = nullptr;
    QGroupBox* gbCredits = nullptr;
    QLabel* lblCredits = nullptr;
    QPushButton* btPay = nullptr;
    QPushButton* btClose = nullptr;
};
