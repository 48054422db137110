/*
 * Parses the maker's link constants with QUrl and compares the decoded parts with the other
 * constants, so the payment link and the mail address, or the two forms of the home page, cannot
 * drift apart unnoticed.
 */
#include "ui/about/MakerData.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TEST(MakerDataTest, PaymentAddressAsksForFiveDollarsToTheContactAddressForTheProgram)
{
    // StrictMode rejects a malformed link that QUrl's default mode would repair.
    const QUrl url(QString::fromUtf8(MakerData::PaymentURL), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("business"), QUrl::FullyDecoded),
              QString::fromUtf8(MakerData::ContactMail));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("item_name"), QUrl::FullyDecoded),
              QStringLiteral("Vantor Velt"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("amount")), QStringLiteral("5.00"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("currency_code")), QStringLiteral("USD"));
    // Encoded, so that a mail address with "+" or "&" stays one value.
    EXPECT_FALSE(QString::fromUtf8(MakerData::PaymentURL).contains(QLatin1Char('@')));
    EXPECT_FALSE(QString::fromUtf8(MakerData::PaymentURL).contains(QLatin1Char(' ')));
}

TEST(MakerDataTest, HomePageIsShownWithoutItsScheme)
{
    const QUrl url(QString::fromUtf8(MakerData::HomePageURL), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_FALSE(url.scheme().isEmpty());
    // RemoveScheme leaves "//host/path", so mid(2) drops the two slashes; a slash that ends a
    // longer path is dropped too.
    EXPECT_EQ(QString::fromUtf8(MakerData::HomePageText),
              url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2));
}

}  // namespace
