// The application icon as the program itself draws it for its windows: Qt's SVG renderer reads
// it without complaint (malformed XML or a reference to a missing gradient only shows as a
// warning and a wrong picture), and at each size a panel or task bar asks for, the rounded tile
// fills the square with clear corners.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kIconResource = QStringLiteral(":/desktop/org.example.VantorVelt.svg");

std::vector<std::string>* g_messages = nullptr;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_messages != nullptr) g_messages->push_back(message.toStdString());
}

TEST(AppIcon, QtReadsItWithoutComplaint)
{
    std::vector<std::string> messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    QSvgRenderer renderer(kIconResource);
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    qInstallMessageHandler(previous);
    g_messages = nullptr;

    ASSERT_TRUE(renderer.isValid()) << "the icon is not compiled into the program";
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 128, 128));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

class AppIconSize : public ::testing::TestWithParam<int> {};

TEST_P(AppIconSize, TileFillsTheSquareWithClearCorners)
{
    const int size = GetParam();
    const QIcon icon(kIconResource);
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));

    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();

    // The tile is opaque from edge to edge across the middle, a pixel in from the margin.
    const int margin = size / 16 + 1;
    for (int x = margin; x < size - margin; ++x)
        EXPECT_EQ(qAlpha(image.pixel(x, size / 2)), 255) << "x " << x;
    for (int y = margin; y < size - margin; ++y)
        EXPECT_EQ(qAlpha(image.pixel(size / 2, y)), 255) << "y " << y;
}

INSTANTIATE_TEST_SUITE_P(PanelAndMenuSizes, AppIconSize, ::testing::Values(16, 24, 32, 48, 256),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
